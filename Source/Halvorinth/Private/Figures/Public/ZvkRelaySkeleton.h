#pragma once

#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <vector>

// The relay figure's fixed 17-bone skeleton. Figure space: x forward, y to
// the figure's right, z up; the floor is the plane z = -24.
struct FZvkRelayBone
{
    const char* Name;
    int Parent;
    hv::Vector3 StandardRest;
    hv::Vector3 NativeRest;
};

extern const std::array<FZvkRelayBone, ZvkRelayBoneTotal> ZvkRelayBones;
// Rows upper arm, forearm, hand, thigh, shin, foot; columns left, right.
extern const uint8_t ZvkRelayLimbs[6][2];

inline constexpr double ZvkRelayFloorZ = -24.0;

struct FZvkRelayBonePose
{
    std::array<hv::Vector3, ZvkRelayBoneTotal> Positions{};
    std::array<hv::Quat, ZvkRelayBoneTotal> Rotations{};
};

int ZvkRelayBoneCount();
hv::Vector3 ZvkRelayRestPosition(const FZvkFigurePose& Pose, int Bone);
hv::Vector3 ZvkRelayBoneOffset(const FZvkFigurePose& Pose, int Bone);
// Places every bone from its local rotation, parents first.
void ZvkRelayForwardPass(const FZvkFigurePose& Pose, const std::array<hv::Quat, ZvkRelayBoneTotal>& LocalRotations,
                         const hv::Vector3& RootOffset, FZvkRelayBonePose& OutBones);

void ZvkRelayBoneTransforms(const FZvkFigurePose& Pose, std::vector<hv::Transform>& InOutTransforms);
hv::Vector3 ZvkRelayGripPoint(const FZvkFigurePose& Pose, int Side);
hv::Transform ZvkRelayHandFrame(const FZvkFigurePose& Pose);
double ZvkRelayHeadTop(const FZvkFigurePose& Pose);
double ZvkRelayHeadTopOfBones(const FZvkFigurePose& Pose, const FZvkRelayBonePose& Bones);
double ZvkRelaySoleHeight(const FZvkFigurePose& Pose, const FZvkRelayBonePose& Bones, int Side);
hv::Vector3 ZvkRelayEyePoint(const FZvkFigurePose& Pose);
// Mirrors local rotations left to right: the trunk's x and z negated, each
// left bone exchanged with its right partner, negated the same way.
void ZvkMirrorRelayRotations(std::array<hv::Quat, ZvkRelayBoneTotal>& Rotations);
// The grip offset of one hand in the hand's frame.
hv::Vector3 ZvkRelayGripOffset(const FZvkFigurePose& Pose, int Side);
