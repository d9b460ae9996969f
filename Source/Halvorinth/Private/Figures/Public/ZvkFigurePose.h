/*
 * Plain data handed by value from the code that works out a pose to the figure that shows it, with
 * nothing here clamping or checking a channel. A default pose has its float angles and blend
 * weights at zero, apart from the ground and hold weights, which start at one.
 */
#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>

// Sizes the rotation array; the relay bones run j0 to j16, so 16 is the last valid index.
inline constexpr int ZvkRelayBoneTotal = 17;

// One pose of the relay figure; angles in degrees. The angle channels drive
// the bones; the explicit rotations and the cycle layers blend over them.
struct FZvkFigurePose
{
    float PoseWeight = 0.0f;
    hv::Vector3 RootOffset;
    std::array<hv::Quat, ZvkRelayBoneTotal> BoneRotations{};
    float AimBlend = 0.0f;
    float CycleWeightA = 0.0f;
    float CycleWeightB = 0.0f;
    double CyclePhaseA = 0.0;
    double CyclePhaseB = 0.0;
    uint8_t bMirrorCycle = 0;
    hv::Vector3 BaseOffset;
    float GroundWeight = 1.0f;
    float HeadCeiling = 0.0f;
    float PelvisYaw = 0.0f;
    float PelvisPitch = 0.0f;
    float PelvisRoll = 0.0f;
    float TorsoPitch = 0.0f;
    float TorsoYaw = 0.0f;
    float TorsoRoll = 0.0f;
    float HeadRoll = 0.0f;
    float HeadYaw = 0.0f;
    float HeadPitch = 0.0f;
    float UpperArmLSwing = 0.0f;
    float UpperArmLSpread = 0.0f;
    float ElbowL = 0.0f;
    float WristL = 0.0f;
    float UpperArmRSwing = 0.0f;
    float UpperArmRSpread = 0.0f;
    float ElbowR = 0.0f;
    float WristR = 0.0f;
    float ThighLSwing = 0.0f;
    float ThighLSpread = 0.0f;
    float KneeL = 0.0f;
    float AnkleL = 0.0f;
    float ThighRSwing = 0.0f;
    float ThighRSpread = 0.0f;
    float KneeR = 0.0f;
    float AnkleR = 0.0f;
    uint8_t bHoldWeapon = 0;
    uint8_t bForearmAim = 0;
    // AZvkRacerFigure::SetPose puts the figure's own arm and proportion flags over the caller's.
    uint8_t bCompactArms = 0;
    uint8_t bNativeProportions = 0;
    uint8_t bAltGrip = 0;
    // Pitch, yaw, roll.
    hv::Rotator AimRotation;
    hv::Vector3 HoldOffset;
    // Not zero by default, so a pose that leaves it alone still grips off the origin.
    hv::Vector3 GripPoint{6.0, -1.0, 1.0};
    float HoldIkWeight = 1.0f;
};
