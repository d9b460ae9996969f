/*
 * Turns a figure pose into placed bones. Rotations are blended first, then ZvkRelayForwardPass
 * places the bones, and the later steps correct those bones directly. The order matters: the head
 * step can push feet through the floor again after the floor step, and the arms come last because
 * they start from the final chest and shoulders. Legs and arms share one kind of two-bone solve,
 * limited by ChainReach.
 */
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"

#include "Game/Figures/Body/ZvkRelayCycles.h"
#include "Game/Figures/Body/ZvkRelayPrototypeSwitch.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
using FRotations = std::array<hv::Quat, ZvkRelayBoneTotal>;

constexpr int TrunkBones = 5;
// Keeps a chain just short of straight or fully folded, so that Reach stays above zero for two
// equally long bones and the solves can divide by it.
constexpr double ChainMargin = 0.001;

// Paired bones use 0.4 and 0.6, which make up the whole angle: a yaw of 50 becomes 20 and 30.
hv::Quat TrunkPart(double Fraction, float Yaw, float Pitch, float Roll)
{
    return ZvkQz(Fraction * Yaw) * ZvkQy(Fraction * Pitch) * ZvkQx(Fraction * Roll);
}

FRotations ChannelRotations(const FZvkFigurePose& Pose)
{
    FRotations L;
    L[0] = ZvkQx(-Pose.PelvisRoll) * ZvkQy(Pose.PelvisPitch) * ZvkQz(Pose.PelvisYaw);
    L[1] = TrunkPart(0.4, Pose.TorsoYaw, Pose.TorsoPitch, Pose.TorsoRoll);
    L[2] = TrunkPart(0.6, Pose.TorsoYaw, Pose.TorsoPitch, Pose.TorsoRoll);
    L[3] = TrunkPart(0.4, Pose.HeadYaw, Pose.HeadPitch, Pose.HeadRoll);
    L[4] = TrunkPart(0.6, Pose.HeadYaw, Pose.HeadPitch, Pose.HeadRoll);
    L[5] = ZvkQy(-Pose.UpperArmLSwing) * ZvkQx(-Pose.UpperArmLSpread);
    L[6] = ZvkQy(-Pose.ElbowL);
    L[7] = ZvkQy(-Pose.WristL);
    L[8] = ZvkQy(-Pose.UpperArmRSwing) * ZvkQx(Pose.UpperArmRSpread);
    L[9] = ZvkQy(-Pose.ElbowR);
    L[10] = ZvkQy(-Pose.WristR);
    L[11] = ZvkQy(-Pose.ThighLSwing) * ZvkQx(-Pose.ThighLSpread);
    L[12] = ZvkQy(Pose.KneeL);
    L[13] = ZvkQy(-Pose.AnkleL);
    L[14] = ZvkQy(-Pose.ThighRSwing) * ZvkQx(Pose.ThighRSpread);
    L[15] = ZvkQy(Pose.KneeR);
    L[16] = ZvkQy(-Pose.AnkleR);
    return L;
}

// The trunk layers a rotation over its channels; the limbs take it as it is.
void LayerOver(FRotations& Current, const FRotations& Channels, const FRotations& Layer, double Weight)
{
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        // The target starts from Channels, not Current, so a second layer replaces the first by
        // its weight instead of stacking on it, while the trunk keeps its channel angles.
        const hv::Quat Target = Bone < TrunkBones ? Channels[Bone] * Layer[Bone] : Layer[Bone];
        Current[Bone] = ZvkSlerp(Current[Bone], Target, Weight);
    }
}

// Returns the weight of the cycle layers (0 without native proportions).
double ApplyCycleLayers(const FZvkFigurePose& Pose, const FRotations& Channels, FRotations& Rotations, hv::Vector3& Root)
{
    if (!Pose.bNativeProportions)
    {
        return 0.0;
    }
    const double Weight = std::clamp(static_cast<double>(Pose.CycleWeightA) + Pose.CycleWeightB, 0.0, 1.0);
    if (Weight <= 0.0)
    {
        return 0.0;
    }
    const FZvkRelayCycleFrame A = ZvkSampleRelayCycle(ZvkRelayCycleA(), Pose.CyclePhaseA);
    const FZvkRelayCycleFrame B = ZvkSampleRelayCycle(ZvkRelayCycleB(), Pose.CyclePhaseB);
    // The early return keeps Weight above zero here. Cycle weights of 0.2 and 0.6 give Weight 0.8
    // and Mix 0.75.
    const double Mix = std::clamp(Pose.CycleWeightB / Weight, 0.0, 1.0);
    FZvkRelayCycleFrame Mixed;
    Mixed.Root = ZvkLerp(A.Root, B.Root, Mix);
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        Mixed.Rotations[Bone] = ZvkSlerp(A.Rotations[Bone], B.Rotations[Bone], Mix);
    }
    if (Pose.bMirrorCycle)
    {
        Mixed.Root.Y = -Mixed.Root.Y;
        ZvkMirrorRelayRotations(Mixed.Rotations);
    }
    // Root already contains BaseOffset, so the cycle root gets it too and the blend leaves that
    // offset whole.
    Root = ZvkLerp(Root, Mixed.Root + Pose.BaseOffset, Weight);
    LayerOver(Rotations, Channels, Mixed.Rotations, Weight);
    return Weight;
}

void MoveAllBones(FZvkRelayBonePose& Bones, double Dz)
{
    for (hv::Vector3& Position : Bones.Positions)
    {
        Position.Z += Dz;
    }
}

double FootBelowFloor(const FZvkFigurePose& Pose, const FZvkRelayBonePose& Bones, int Side)
{
    return std::max(ZvkRelayFloorZ - ZvkRelaySoleHeight(Pose, Bones, Side), 0.0);
}

// Splits the correction in two: the Explicit share bends each sunken leg on its own, and the rest
// shifts the whole body towards putting the lowest sole on the floor. At PoseWeight 1 without a
// cycle, a raised foot stays raised.
void KeepFeetOnFloor(const FZvkFigurePose& Pose, FZvkRelayBonePose& Bones, double CycleWeight)
{
    const double Ground = Pose.GroundWeight;
    const double Explicit = std::max(static_cast<double>(Pose.PoseWeight), CycleWeight);
    double Lowest = std::numeric_limits<double>::max();
    for (int Side = 0; Side < 2; ++Side)
    {
        const double Lift = Explicit * Ground * FootBelowFloor(Pose, Bones, Side);
        if (Lift > 1e-8)
        {
            ZvkLiftRelayFoot(Bones, Side, Lift);
        }
        Lowest = std::min(Lowest, ZvkRelaySoleHeight(Pose, Bones, Side));
    }
    // A fully grounded cycle must also come down when both soles hang above the floor. With
    // CycleWeight and Explicit both 0.5 and the lowest sole 3 too high, shift and pull give -1.5
    // each and land it.
    const double CyclePull = Ground >= 1.0 ? CycleWeight * std::max(Lowest - ZvkRelayFloorZ, 0.0) : 0.0;
    MoveAllBones(Bones, (ZvkRelayFloorZ - Lowest) * std::min(Ground, 1.0) * (1.0 - Explicit) - CyclePull);
}

// Lowering the body pushes standing feet through the floor, so the legs are then folded to bring
// them back. A head 2 too high moves all bones down by 2, and at GroundWeight 1 a standing foot is
// lifted by 2 again.
void KeepHeadUnderCeiling(const FZvkFigurePose& Pose, FZvkRelayBonePose& Bones)
{
    const double Over = ZvkRelayHeadTopOfBones(Pose, Bones) - Pose.HeadCeiling;
    if (Over <= 0.0)
    {
        return;
    }
    MoveAllBones(Bones, -Over);
    if (!Pose.bNativeProportions || Pose.GroundWeight <= 0.0f)
    {
        return;
    }
    for (int Side = 0; Side < 2; ++Side)
    {
        const double Lift = Pose.GroundWeight * FootBelowFloor(Pose, Bones, Side);
        if (Lift > 1e-8)
        {
            ZvkLiftRelayFoot(Bones, Side, Lift);
        }
    }
}

// Weight 0 gives the animated rotations and 1 the solved ones. Positions are rebuilt from shoulder
// to hand, since blending them directly could shorten the bones.
void BlendArmsBack(const FZvkFigurePose& Pose, const FZvkRelayBonePose& Animated, FZvkRelayBonePose& Bones, double Weight)
{
    for (int Side = 0; Side < 2; ++Side)
    {
        const int UpperArm = ZvkRelayLimbs[0][Side];
        Bones.Positions[UpperArm] = Animated.Positions[UpperArm];
        Bones.Rotations[UpperArm] = ZvkSlerp(Animated.Rotations[UpperArm], Bones.Rotations[UpperArm], Weight);
        for (int Row = 1; Row <= 2; ++Row)
        {
            const int Bone = ZvkRelayLimbs[Row][Side];
            const int Parent = ZvkRelayLimbs[Row - 1][Side];
            Bones.Positions[Bone] = Bones.Positions[Parent] + ZvkRotate(Bones.Rotations[Parent], ZvkRelayBoneOffset(Pose, Bone));
            Bones.Rotations[Bone] = ZvkSlerp(Animated.Rotations[Bone], Bones.Rotations[Bone], Weight);
        }
    }
}

hv::Vector3 ChainDirection(const hv::Vector3& D)
{
    const hv::Vector3 Direction = ZvkUnitOrZero(D);
    return ZvkSquaredLength(Direction) > 0.0 ? Direction : hv::Vector3{1.0, 0.0, 0.0};
}

// Clamps a two-bone chain's reach into what its lengths allow.
double ChainReach(double Distance, double Upper, double Lower)
{
    // Lengths 6 and 4 allow 2.001 to 9.999, so a distance of 12 becomes 9.999 and 1 becomes 2.001.
    return std::max(std::abs(Upper - Lower) + ChainMargin, std::min(Distance, Upper + Lower - ChainMargin));
}
}

// The hip stays put and the bone lengths are measured from the current positions. The foot keeps
// its rotation, and the ankle rises by less than Lift where ChainReach cuts the distance.
void ZvkLiftRelayFoot(FZvkRelayBonePose& Bones, int Side, double Lift)
{
    const int Thigh = ZvkRelayLimbs[3][Side];
    const int Shin = ZvkRelayLimbs[4][Side];
    const int Foot = ZvkRelayLimbs[5][Side];
    const hv::Vector3 Hip = Bones.Positions[Thigh];
    const hv::Vector3 Knee = Bones.Positions[Shin];
    const hv::Vector3 Ankle = Bones.Positions[Foot];
    const hv::Vector3 Upper = Knee - Hip;
    const hv::Vector3 Lower = Ankle - Knee;
    const double UpperSquared = ZvkSquaredLength(Upper);
    const double LowerSquared = ZvkSquaredLength(Lower);
    const hv::Vector3 ToTarget = Ankle + hv::Vector3{0.0, 0.0, Lift} - Hip;
    const double Reach = ChainReach(ToTarget.Length(), std::sqrt(UpperSquared), std::sqrt(LowerSquared));
    const hv::Vector3 Direction = ZvkUnitOrZero(ToTarget);
    // The part of the thigh at right angles to the hip-ankle line keeps the knee bending the way
    // it already did. A leg with no such part bends along +X.
    hv::Vector3 Bend = ZvkUnitOrZero(Upper - Direction * hv::Dot(Direction, Upper));
    if (ZvkSquaredLength(Bend) == 0.0)
    {
        Bend = {1.0, 0.0, 0.0};
    }
    // Law of cosines: thigh and shin of 5 with Reach 8 put the knee 4 along the hip-ankle line and
    // 3 off it.
    const double Along = (Reach * Reach + UpperSquared - LowerSquared) / (2.0 * Reach);
    const double Height = std::sqrt(std::max(UpperSquared - Along * Along, 0.0));
    const hv::Vector3 NewKnee = Hip + Direction * Along + Bend * Height;
    const hv::Vector3 NewAnkle = Hip + Direction * Reach;
    Bones.Rotations[Thigh] = ZvkBetween(Knee - Hip, NewKnee - Hip) * Bones.Rotations[Thigh];
    Bones.Rotations[Shin] = ZvkBetween(Ankle - Knee, NewAnkle - NewKnee) * Bones.Rotations[Shin];
    Bones.Positions[Shin] = NewKnee;
    Bones.Positions[Foot] = NewAnkle;
}

void ZvkEvaluateRelayPose(const FZvkFigurePose& Pose, FZvkRelayBonePose& OutBones)
{
    const FRotations Channels = ChannelRotations(Pose);
    FRotations Rotations = Channels;
    const double Weight = Pose.PoseWeight;
    if (Weight > 0.0)
    {
        LayerOver(Rotations, Channels, Pose.BoneRotations, Weight);
    }
    // PoseWeight scales only RootOffset; BaseOffset applies in full even at weight 0.
    hv::Vector3 Root = Pose.RootOffset * Weight + Pose.BaseOffset;
    const double CycleWeight = ApplyCycleLayers(Pose, Channels, Rotations, Root);

    ZvkRelayForwardPass(Pose, Rotations, Root, OutBones);
    if (Pose.GroundWeight > 0.0f)
    {
        KeepFeetOnFloor(Pose, OutBones, CycleWeight);
    }
    if (Pose.HeadCeiling > 0.0f)
    {
        KeepHeadUnderCeiling(Pose, OutBones);
    }
    if (Pose.bHoldWeapon)
    {
        // Copied before the solve overwrites the arms, since a partial HoldIkWeight needs both
        // versions.
        const FZvkRelayBonePose Animated = OutBones;
        ZvkRelayHoldArms(OutBones, Pose);
        const double HoldWeight = std::clamp(static_cast<double>(Pose.HoldIkWeight), 0.0, 1.0);
        if (HoldWeight < 1.0)
        {
            BlendArmsBack(Pose, Animated, OutBones, HoldWeight);
        }
    }
}

hv::Quat ZvkFigureAimQuat(const FZvkFigurePose& Pose)
{
    return ZvkQz(Pose.AimRotation.Yaw) * ZvkQy(Pose.AimRotation.Pitch) * ZvkQx(Pose.AimRotation.Roll);
}

void ZvkRelayHoldArms(FZvkRelayBonePose& Bones, const FZvkFigurePose& Pose)
{
    const hv::Vector3 Facing = ZvkRotate(Bones.Rotations[2], {1.0, 0.0, 0.0});
    const double Heading = std::atan2(Facing.Y, Facing.X);
    // The weapon follows part of the chest's heading: at AimBlend 1, a chest turned 40 degrees
    // adds 26 about z.
    const hv::Quat Aim =
        ZvkAxisQuat({0.0, 0.0, 1.0}, 0.65 * Pose.AimBlend * Heading * 180.0 / std::numbers::pi) * ZvkFigureAimQuat(Pose);
    const double Proportion = Pose.bNativeProportions ? 4.75 / 6.1 : 1.0;
    const double SinPitch = std::sin(Pose.AimRotation.Pitch * std::numbers::pi / 180.0);
    // Before Proportion, the sideways offset shrinks from 8.5 for a level aim to 6.5 straight up
    // or down; squaring the sine treats both directions alike.
    const hv::Vector3 DefaultTarget = Bones.Positions[2] + hv::Vector3{0.0, (8.5 - 2.0 * SinPitch * SinPitch) * Proportion, 4.0} +
                                      ZvkRotate(Aim, {2.0, 0.0, -1.0});
    const hv::Vector3 ChestTarget = Bones.Positions[2] + ZvkRotate(Bones.Rotations[2], {7.5, 3.4 * Proportion, 2.0});
    hv::Vector3 Target = DefaultTarget + (ChestTarget - DefaultTarget) * Pose.AimBlend + Pose.HoldOffset;
    const hv::Vector3 RightGrip = ZvkRelayGripOffset(Pose, 1);
    const hv::Vector3 LeftGrip = ZvkRelayGripOffset(Pose, 0);
    const hv::Quat HandRotation = ZvkRelayHoldHandRotation(Pose, Aim, ZvkRelayPrototypeEnabled());
    const hv::Vector3 Support = ZvkRotate(Aim, Pose.GripPoint);
    if ((Pose.bCompactArms || Pose.bNativeProportions) && !Pose.bForearmAim)
    {
        Target = Target + ZvkRotate(Bones.Rotations[2], {-1.2, -0.7, 0.4});
        // Both wrists must be reachable from their shoulders. The grip and support offsets are
        // moved into the two centres, so one test on Target covers both hands; 0.96 leaves the
        // elbows some bend.
        const double Reach = 0.96 * (ZvkRelayBoneOffset(Pose, 9).Length() + ZvkRelayBoneOffset(Pose, 10).Length());
        Target = ZvkClampToReach(Target, Bones.Positions[8] + ZvkRotate(Aim, RightGrip),
                                 Bones.Positions[5] + ZvkRotate(HandRotation, LeftGrip) - Support, Reach);
    }
    // The right arm goes first, because the left target is built from where the right hand really
    // ended up, even if that is short of Target.
    ZvkSolveRelayArm(Pose, Bones, 1, Target, HandRotation, RightGrip);
    if (!Pose.bForearmAim)
    {
        ZvkSolveRelayArm(Pose, Bones, 0, Bones.Positions[10] + ZvkRotate(Bones.Rotations[10], RightGrip) + Support, HandRotation,
                         LeftGrip);
        return;
    }
    // Keeps the solved elbow and lays the right forearm along the aim; the left arm stays as
    // animated.
    const double HandLength = ZvkRelayBoneOffset(Pose, 10).Length();
    const hv::Vector3 Along = ZvkRotate(Aim, {HandLength, 0.0, 0.0});
    Bones.Positions[10] = Bones.Positions[9] + Along;
    Bones.Rotations[9] = ZvkBetween(ZvkRelayBoneOffset(Pose, 10), Along);
    Bones.Rotations[10] = Aim * ZvkQy(-90.0);
}

hv::Quat ZvkRelayHoldHandRotation(const FZvkFigurePose& Pose, const hv::Quat& Aim, bool bPrototypeBody)
{
    if (!Pose.bAltGrip && bPrototypeBody && Pose.GripPoint.X >= 4.0)
    {
        return Aim * ZvkQx(90.0) * ZvkQy(-90.0);
    }
    return Aim * ZvkQy(-90.0);
}

// Target is where the grip should be, so the rotated GripOffset is taken off to find the wrist.
// Out of range, the wrist stops on the same line. Arm rotations are built anew from the bone
// offsets, dropping their earlier values.
void ZvkSolveRelayArm(const FZvkFigurePose& Pose, FZvkRelayBonePose& Bones, int Side, const hv::Vector3& Target,
                      const hv::Quat& HandRotation, const hv::Vector3& GripOffset)
{
    const int UpperArm = ZvkRelayLimbs[0][Side];
    const int Forearm = ZvkRelayLimbs[1][Side];
    const int Hand = ZvkRelayLimbs[2][Side];
    const hv::Vector3 ForearmOffset = ZvkRelayBoneOffset(Pose, Forearm);
    const hv::Vector3 HandOffset = ZvkRelayBoneOffset(Pose, Hand);
    const double Upper = ForearmOffset.Length();
    const double Lower = HandOffset.Length();
    const hv::Vector3 Shoulder = Bones.Positions[UpperArm];
    const hv::Vector3 ToWrist = Target - ZvkRotate(HandRotation, GripOffset) - Shoulder;
    const double Reach = ChainReach(ToWrist.Length(), Upper, Lower);
    const hv::Vector3 Direction = ChainDirection(ToWrist);
    // Elbows bend mostly downwards and a little to opposite sides; an arm lying exactly along the
    // pole bends towards +Y.
    const hv::Vector3 Pole = Side == 1 ? hv::Vector3{0.0, 0.35, -1.0} : hv::Vector3{0.0, -0.35, -1.0};
    hv::Vector3 Bend = ZvkUnitOrZero(Pole - Direction * hv::Dot(Direction, Pole));
    if (ZvkSquaredLength(Bend) == 0.0)
    {
        Bend = {0.0, 1.0, 0.0};
    }
    const double Along = (Reach * Reach + Upper * Upper - Lower * Lower) / (2.0 * Reach);
    const hv::Vector3 Elbow = Shoulder + Direction * Along + Bend * std::sqrt(std::max(Upper * Upper - Along * Along, 0.0));
    const hv::Vector3 Wrist = Shoulder + Direction * Reach;
    Bones.Rotations[UpperArm] = ZvkBetween(ForearmOffset, Elbow - Shoulder);
    Bones.Rotations[Forearm] = ZvkBetween(HandOffset, Wrist - Elbow);
    Bones.Rotations[Hand] = HandRotation;
    Bones.Positions[Forearm] = Elbow;
    Bones.Positions[Hand] = Wrist;
}

// A point outside either range is moved to the edge of the region both share, on the line from the
// midpoint of A and B. With these 6 apart and Reach 5, a point straight out sideways stops 4 from
// the middle, and one beyond A stops at 2, which is 5 from B. If the ranges don't meet, the
// midpoint is returned.
hv::Vector3 ZvkClampToReach(const hv::Vector3& Point, const hv::Vector3& A, const hv::Vector3& B, double Reach)
{
    if ((A - Point).Length() <= Reach && (B - Point).Length() <= Reach)
    {
        return Point;
    }
    const hv::Vector3 Middle = (A + B) * 0.5;
    const hv::Vector3 Toward = ZvkUnitOrZero(Point - Middle);
    const double T = hv::Dot(A - Middle, Toward);
    const double Distance =
        std::max(std::sqrt(std::max(T * T + Reach * Reach - ZvkSquaredLength(A - Middle), 0.0)) - std::abs(T), 0.0);
    return Middle + Toward * Distance;
}
