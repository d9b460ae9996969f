/*
 * Blends, mirrors and compares whole figure poses and supplies four preset ones. Tables of member
 * pointers drive the loops, so an angle or flag missing from them would be neither blended nor
 * compared. Parts of a pose follow different rules: explicit bone rotations count in a comparison
 * only while PoseWeight is positive, and cycles only with native proportions. The presets are
 * filled through SetLimbs, and the crouch is solved against ZvkRelayEyePoint on first use and then
 * kept.
 */
#include "Game/Figures/Body/ZvkFigurePoseOps.h"

#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
// The 25 angle channels; left and right limb groups sit at the same places
// of their rows so mirroring can exchange them.
constexpr float FZvkFigurePose::* AngleChannels[] = {
    &FZvkFigurePose::PelvisYaw,       &FZvkFigurePose::PelvisPitch,     &FZvkFigurePose::PelvisRoll,
    &FZvkFigurePose::TorsoPitch,      &FZvkFigurePose::TorsoYaw,        &FZvkFigurePose::TorsoRoll,
    &FZvkFigurePose::HeadRoll,        &FZvkFigurePose::HeadYaw,         &FZvkFigurePose::HeadPitch,
    &FZvkFigurePose::UpperArmLSwing,  &FZvkFigurePose::UpperArmLSpread, &FZvkFigurePose::ElbowL,
    &FZvkFigurePose::WristL,          &FZvkFigurePose::UpperArmRSwing,  &FZvkFigurePose::UpperArmRSpread,
    &FZvkFigurePose::ElbowR,          &FZvkFigurePose::WristR,          &FZvkFigurePose::ThighLSwing,
    &FZvkFigurePose::ThighLSpread,    &FZvkFigurePose::KneeL,           &FZvkFigurePose::AnkleL,
    &FZvkFigurePose::ThighRSwing,     &FZvkFigurePose::ThighRSpread,    &FZvkFigurePose::KneeR,
    &FZvkFigurePose::AnkleR};

// Entry n here and entry n of RightLimbChannels are the same joint on opposite sides. Entries 0 to
// 3 are the arm and 4 to 7 the leg, an order that SetLimbs relies on too.
constexpr float FZvkFigurePose::* LeftLimbChannels[] = {
    &FZvkFigurePose::UpperArmLSwing, &FZvkFigurePose::UpperArmLSpread, &FZvkFigurePose::ElbowL, &FZvkFigurePose::WristL,
    &FZvkFigurePose::ThighLSwing,    &FZvkFigurePose::ThighLSpread,    &FZvkFigurePose::KneeL,  &FZvkFigurePose::AnkleL};
constexpr float FZvkFigurePose::* RightLimbChannels[] = {
    &FZvkFigurePose::UpperArmRSwing, &FZvkFigurePose::UpperArmRSpread, &FZvkFigurePose::ElbowR, &FZvkFigurePose::WristR,
    &FZvkFigurePose::ThighRSwing,    &FZvkFigurePose::ThighRSpread,    &FZvkFigurePose::KneeR,  &FZvkFigurePose::AnkleR};

constexpr uint8_t FZvkFigurePose::* Flags[] = {&FZvkFigurePose::bHoldWeapon, &FZvkFigurePose::bForearmAim,
                                               &FZvkFigurePose::bCompactArms, &FZvkFigurePose::bNativeProportions,
                                               &FZvkFigurePose::bAltGrip};

float LerpFloat(float A, float B, double X)
{
    return static_cast<float>(A + (B - A) * X);
}

double LerpDouble(double A, double B, double X)
{
    return A + (B - A) * X;
}

bool QuatsEqual(const hv::Quat& A, const hv::Quat& B)
{
    // Exact comparison: a quaternion and its negation describe the same rotation but count as
    // different here.
    return A.X == B.X && A.Y == B.Y && A.Z == B.Z && A.W == B.W;
}

bool CyclesEqual(const FZvkFigurePose& A, const FZvkFigurePose& B)
{
    if (A.CycleWeightA != B.CycleWeightA || A.CycleWeightB != B.CycleWeightB)
    {
        return false;
    }
    // Phase and mirroring matter only while a cycle has weight, so two poses with both weights at
    // 0 match even at phases 0.2 and 0.7.
    if (A.CycleWeightA > 0.0f || A.CycleWeightB > 0.0f)
    {
        if (A.bMirrorCycle != B.bMirrorCycle)
        {
            return false;
        }
    }
    return !(A.CycleWeightA > 0.0f && A.CyclePhaseA != B.CyclePhaseA) && !(A.CycleWeightB > 0.0f && A.CyclePhaseB != B.CyclePhaseB);
}

bool ExplicitPartEqual(const FZvkFigurePose& A, const FZvkFigurePose& B)
{
    if (A.PoseWeight != B.PoseWeight || A.AimBlend != B.AimBlend)
    {
        return false;
    }
    // The weights are known to be equal by now, so testing A covers both. Without weight the root
    // offset and bone rotations are ignored.
    if (A.PoseWeight <= 0.0f)
    {
        return true;
    }
    if (!(A.RootOffset == B.RootOffset))
    {
        return false;
    }
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        if (!QuatsEqual(A.BoneRotations[Bone], B.BoneRotations[Bone]))
        {
            return false;
        }
    }
    return true;
}

// The four angles of one limb: Bend goes to the elbow or knee, End to the wrist or ankle.
struct FLimbPreset
{
    float Swing;
    float Spread;
    float Bend;
    float End;
};

void SetLimbs(FZvkFigurePose& Pose, const FLimbPreset& ArmL, const FLimbPreset& ArmR, const FLimbPreset& LegL,
              const FLimbPreset& LegR)
{
    const FLimbPreset* Groups[] = {&ArmL, &LegL};
    const FLimbPreset* RightGroups[] = {&ArmR, &LegR};
    for (int Group = 0; Group < 2; ++Group)
    {
        const float LeftValues[] = {Groups[Group]->Swing, Groups[Group]->Spread, Groups[Group]->Bend, Groups[Group]->End};
        const float RightValues[] = {RightGroups[Group]->Swing, RightGroups[Group]->Spread, RightGroups[Group]->Bend,
                                     RightGroups[Group]->End};
        for (int Channel = 0; Channel < 4; ++Channel)
        {
            // Group 0 is the arms and group 1 the legs, so group 1, channel 2 lands on entry 6,
            // the knee.
            Pose.*LeftLimbChannels[Group * 4 + Channel] = LeftValues[Channel];
            Pose.*RightLimbChannels[Group * 4 + Channel] = RightValues[Channel];
        }
    }
}
FZvkFigurePose CrouchPose(float TorsoPitch)
{
    FZvkFigurePose Pose;
    Pose.BaseOffset = {-4.2, 0.0, 0.0};
    Pose.TorsoPitch = TorsoPitch;
    // The head takes the opposite pitch to cancel the torso's.
    Pose.HeadPitch = -TorsoPitch;
    SetLimbs(Pose, {34, 9, 42, 0}, {34, 9, 42, 0}, {72, 7, 104, 32}, {72, 7, 104, 32});
    return Pose;
}

// The crouch bends exactly so far that the eyes sit at height 12.
double CrouchTorsoPitch()
{
    // Bisection, which relies on the eyes sinking as the torso pitch grows. The first try is 35;
    // if the eyes are still above 12 the range becomes 35 to 70 and the next try is 52.5. After 40
    // halvings the range is about 6e-11 wide, finer than the float the pitch is stored in.
    double Low = 0.0;
    double High = 70.0;
    for (int Halving = 0; Halving < 40; ++Halving)
    {
        if (ZvkRelayEyePoint(CrouchPose(static_cast<float>((Low + High) * 0.5))).Z > 12.0)
        {
            Low = (Low + High) * 0.5;
        }
        else
        {
            High = (Low + High) * 0.5;
        }
    }
    return (Low + High) * 0.5;
}
}

FZvkFigurePose ZvkBlendFigurePoses(const FZvkFigurePose& A, const FZvkFigurePose& B, double X)
{
    // Written as a negated test so that a NaN X also returns A.
    if (!(X > 0.0))
    {
        return A;
    }
    if (X >= 1.0)
    {
        return B;
    }
    // Starts from a default pose, so a field added to the pose needs its own line or table entry
    // here, or it is lost whenever X lies between 0 and 1.
    FZvkFigurePose Out;
    Out.PoseWeight = LerpFloat(A.PoseWeight, B.PoseWeight, X);
    // The weight carries the fade; the explicit part follows the pose that brings it.
    const double Explicit = Out.PoseWeight > 1e-8 ? X * B.PoseWeight / Out.PoseWeight : X;
    // With weights 0 in A and 1 in B, X 0.25 gives weight 0.25 but Explicit 1: B's rotations apply
    // in full and only their weight fades in. With the weights exchanged Explicit is 0 and A's
    // rotations stay. Equal weights give plain X.
    Out.RootOffset = ZvkLerp(A.RootOffset, B.RootOffset, Explicit);
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        Out.BoneRotations[Bone] = ZvkSlerp(A.BoneRotations[Bone], B.BoneRotations[Bone], Explicit);
    }
    // A ceiling of zero or less counts as none. Two real ceilings give the lower one, 30 and 26
    // becoming 26, while 30 and 0 keep 30; nothing is interpolated, so the blend respects the
    // limit at every X.
    Out.HeadCeiling = A.HeadCeiling > 0.0f && B.HeadCeiling > 0.0f ? std::min(A.HeadCeiling, B.HeadCeiling)
                                                                    : std::max(A.HeadCeiling, B.HeadCeiling);
    // Flags have no values in between, so they all change over together at X 0.5, which already
    // belongs to B.
    const FZvkFigurePose& Switched = X >= 0.5 ? B : A;
    Out.bMirrorCycle = Switched.bMirrorCycle;
    for (const auto Flag : Flags)
    {
        Out.*Flag = Switched.*Flag;
    }
    for (const auto Channel : AngleChannels)
    {
        Out.*Channel = LerpFloat(A.*Channel, B.*Channel, X);
    }
    Out.AimRotation = {LerpDouble(A.AimRotation.Pitch, B.AimRotation.Pitch, X), LerpDouble(A.AimRotation.Yaw, B.AimRotation.Yaw, X),
                       LerpDouble(A.AimRotation.Roll, B.AimRotation.Roll, X)};
    Out.AimBlend = LerpFloat(A.AimBlend, B.AimBlend, X);
    Out.CycleWeightA = LerpFloat(A.CycleWeightA, B.CycleWeightA, X);
    Out.CycleWeightB = LerpFloat(A.CycleWeightB, B.CycleWeightB, X);
    // Phases blend as plain numbers without wrapping: halfway from 0.9 to 1.1 is 1.0.
    Out.CyclePhaseA = LerpDouble(A.CyclePhaseA, B.CyclePhaseA, X);
    Out.CyclePhaseB = LerpDouble(A.CyclePhaseB, B.CyclePhaseB, X);
    Out.BaseOffset = ZvkLerp(A.BaseOffset, B.BaseOffset, X);
    Out.GroundWeight = LerpFloat(A.GroundWeight, B.GroundWeight, X);
    Out.HoldOffset = ZvkLerp(A.HoldOffset, B.HoldOffset, X);
    Out.GripPoint = ZvkLerp(A.GripPoint, B.GripPoint, X);
    Out.HoldIkWeight = LerpFloat(A.HoldIkWeight, B.HoldIkWeight, X);
    return Out;
}

FZvkFigurePose ZvkMirrorFigurePose(const FZvkFigurePose& Pose)
{
    FZvkFigurePose Out = Pose;
    // Mirroring is a reflection across the plane Y = 0: sideways offsets, yaw and roll change
    // sign, while pitch stays.
    Out.RootOffset.Y = -Pose.RootOffset.Y;
    Out.BaseOffset.Y = -Pose.BaseOffset.Y;
    Out.HoldOffset.Y = -Pose.HoldOffset.Y;
    for (const auto Channel : {&FZvkFigurePose::PelvisYaw, &FZvkFigurePose::PelvisRoll, &FZvkFigurePose::TorsoYaw,
                               &FZvkFigurePose::TorsoRoll, &FZvkFigurePose::HeadRoll, &FZvkFigurePose::HeadYaw})
    {
        Out.*Channel = -(Pose.*Channel);
    }
    Out.AimRotation.Yaw = -Pose.AimRotation.Yaw;
    Out.AimRotation.Roll = -Pose.AimRotation.Roll;
    for (int Channel = 0; Channel < 8; ++Channel)
    {
        // Both sides read from Pose, not Out, so the first assignment cannot spoil the second.
        // Signs are kept, since matching limbs use the same numbers on either side, as in the
        // crouch.
        Out.*LeftLimbChannels[Channel] = Pose.*RightLimbChannels[Channel];
        Out.*RightLimbChannels[Channel] = Pose.*LeftLimbChannels[Channel];
    }
    ZvkMirrorRelayRotations(Out.BoneRotations);
    // Toggled rather than set, so mirroring twice brings back the original side.
    Out.bMirrorCycle = Pose.bMirrorCycle ? 0 : 1;
    return Out;
}

bool ZvkFigurePosesEqual(const FZvkFigurePose& A, const FZvkFigurePose& B)
{
    // Cycles are compared only when at least one pose uses native proportions; without the flag, a
    // differing phase does not make poses unequal. If just one has it, the flag loop below rejects
    // the pair anyway.
    if ((A.bNativeProportions || A.bNativeProportions != B.bNativeProportions) && !CyclesEqual(A, B))
    {
        return false;
    }
    if (!ExplicitPartEqual(A, B))
    {
        return false;
    }
    for (const auto Channel : AngleChannels)
    {
        if (A.*Channel != B.*Channel)
        {
            return false;
        }
    }
    for (const auto Flag : Flags)
    {
        if (A.*Flag != B.*Flag)
        {
            return false;
        }
    }
    return A.BaseOffset == B.BaseOffset && A.GroundWeight == B.GroundWeight && A.HeadCeiling == B.HeadCeiling &&
           A.AimRotation == B.AimRotation && A.HoldOffset == B.HoldOffset && A.GripPoint == B.GripPoint &&
           A.HoldIkWeight == B.HoldIkWeight;
}

namespace
{
FZvkFigurePose BuildPresetPose(int Kind)
{
    FZvkFigurePose Pose;
    switch (Kind)
    {
    case 0:
        Pose.CycleWeightA = 1.0f;
        SetLimbs(Pose, {2, 6, 12, 0}, {2, 6, 12, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
        break;
    case 1:
        Pose.TorsoPitch = 12.0f;
        Pose.TorsoYaw = 8.0f;
        Pose.HeadPitch = -12.0f;
        SetLimbs(Pose, {38, 14, 80, 0}, {-36, 8, 72, 0}, {-24, 0, 88, -22}, {40, 0, 28, 4});
        break;
    case 2:
        Pose.GroundWeight = 0.0f;
        Pose.TorsoPitch = 4.0f;
        Pose.HeadPitch = -4.0f;
        SetLimbs(Pose, {12, 7, 72, 0}, {6, 9, 70, 0}, {84, 3, 118, 8}, {62, 5, 108, 12});
        break;
    case 3:
        return CrouchPose(static_cast<float>(CrouchTorsoPitch()));
    default:
        break;
    }
    return Pose;
}
}

// Returns a copy, so callers may change it freely. ZvkRelayEyePoint runs while the table is being
// built and must therefore not ask for a preset itself, because re-entering the initialisation of
// a static is undefined.
FZvkFigurePose ZvkPresetFigurePose(int Kind)
{
    // Every pose blends from the standing one: built once, then copied.
    static const std::array<FZvkFigurePose, 4> Presets{BuildPresetPose(0), BuildPresetPose(1), BuildPresetPose(2), BuildPresetPose(3)};
    return Kind >= 0 && Kind < static_cast<int>(Presets.size()) ? Presets[static_cast<size_t>(Kind)] : FZvkFigurePose{};
}
