#pragma once

#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Platform/Public/World/ZvkMath.h"

// Turns a figure pose into bone positions and rotations: angle channels,
// explicit rotations, cycle layers, then feet on the floor, the head under
// its ceiling and the arms on the held weapon.
void ZvkEvaluateRelayPose(const FZvkFigurePose& Pose, FZvkRelayBonePose& OutBones);

hv::Quat ZvkFigureAimQuat(const FZvkFigurePose& Pose);
void ZvkRelayHoldArms(FZvkRelayBonePose& Bones, const FZvkFigurePose& Pose);
// The hands' rotation round a weapon aimed by Aim; the prototype body holds
// long guns (a support grip 4 or more ahead) rolled a quarter onto its side.
hv::Quat ZvkRelayHoldHandRotation(const FZvkFigurePose& Pose, const hv::Quat& Aim, bool bPrototypeBody);
void ZvkSolveRelayArm(const FZvkFigurePose& Pose, FZvkRelayBonePose& Bones, int Side, const hv::Vector3& Target,
                      const hv::Quat& HandRotation, const hv::Vector3& GripOffset);
hv::Vector3 ZvkClampToReach(const hv::Vector3& Point, const hv::Vector3& A, const hv::Vector3& B, double Reach);
// Lifts one foot by Lift along z with a two-bone leg solve.
void ZvkLiftRelayFoot(FZvkRelayBonePose& Bones, int Side, double Lift);
