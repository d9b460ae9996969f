/*
 * Builds whole figure poses from constants and formulas. The tabled air and surf poses go through
 * Fixed, which writes them over a default pose with SetArm and SetLeg. The gait solves two-bone
 * legs and counter-swinging arms in SolveLeg, then lays sampled clip rotations over them. No
 * function here keeps state between calls.
 */
#include "Game/Figures/Poser/ZvkRelayFixedPoses.h"

#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Poser/ZvkCycleClips.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double Tau = 2.0 * std::numbers::pi;

// One arm or leg: Bend is the elbow or knee, End the wrist or ankle. The tables fill it by
// position, so reordering the fields changes every row without a compile error.
struct FLimb
{
    float Swing;
    float Spread;
    float Bend;
    float End;
};

struct FFixedPose
{
    float TorsoPitch;
    float HeadPitch;
    FLimb ArmL;
    FLimb ArmR;
    FLimb LegL;
    FLimb LegR;
};

// Side picks a row unchecked: 0 is left, 1 is right. The columns must follow the order Swing,
// Spread, Bend, End.
void SetArm(FZvkFigurePose& Pose, int Side, const FLimb& Limb)
{
    float* Channels[2][4] = {{&Pose.UpperArmLSwing, &Pose.UpperArmLSpread, &Pose.ElbowL, &Pose.WristL},
                             {&Pose.UpperArmRSwing, &Pose.UpperArmRSpread, &Pose.ElbowR, &Pose.WristR}};
    *Channels[Side][0] = Limb.Swing;
    *Channels[Side][1] = Limb.Spread;
    *Channels[Side][2] = Limb.Bend;
    *Channels[Side][3] = Limb.End;
}

void SetLeg(FZvkFigurePose& Pose, int Side, const FLimb& Limb)
{
    float* Channels[2][4] = {{&Pose.ThighLSwing, &Pose.ThighLSpread, &Pose.KneeL, &Pose.AnkleL},
                             {&Pose.ThighRSwing, &Pose.ThighRSpread, &Pose.KneeR, &Pose.AnkleR}};
    *Channels[Side][0] = Limb.Swing;
    *Channels[Side][1] = Limb.Spread;
    *Channels[Side][2] = Limb.Bend;
    *Channels[Side][3] = Limb.End;
}

// Everything not named keeps the default pose's value.
FZvkFigurePose Fixed(const FFixedPose& Row, float GroundWeight)
{
    FZvkFigurePose Pose;
    Pose.GroundWeight = GroundWeight;
    Pose.TorsoPitch = Row.TorsoPitch;
    Pose.HeadPitch = Row.HeadPitch;
    SetArm(Pose, 0, Row.ArmL);
    SetArm(Pose, 1, Row.ArmR);
    SetLeg(Pose, 0, Row.LegL);
    SetLeg(Pose, 1, Row.LegR);
    return Pose;
}

constexpr FFixedPose JumpRise{19, -17, {-10, 12, 70, 0}, {35, 10, 82, 0}, {80, 4, 120, 32}, {22, 5, 128, 24}};
constexpr FFixedPose JumpApex{12, -12, {6, 16, 64, 0}, {22, 14, 72, 0}, {52, 4, 88, 24}, {4, 4, 84, 20}};
constexpr FFixedPose JumpDescent{10, -10, {20, 18, 55, 0}, {8, 16, 65, 0}, {24, 3, 42, 18}, {-2, 3, 34, 36}};
constexpr FFixedPose JumpStride{18, -16, {-12, 12, 60, 0}, {24, 12, 70, 0}, {-6, 3, 22, 6}, {-16, 3, 32, 12}};
constexpr FFixedPose LightFall{6, -6, {20, 21, 48, 0}, {8, 23, 44, 0}, {22, 4, 42, 10}, {8, 5, 22, 6}};
constexpr FFixedPose HardFall{34, -24, {20, 21, 48, 0}, {8, 23, 44, 0}, {60, 6, 110, 50}, {52, 6, 102, 50}};
constexpr FFixedPose Surf{10, -10, {15, 45, 30, 0}, {5, 30, 45, 0}, {-6, 16, 12, 0}, {10, 4, 40, 8}};

// The thigh (0.3, 13) and the shin (-0.8, 12.3) of the solved leg.
const double ThighLean = std::atan2(0.3, 13.0);
const double ShinLean = std::atan2(-0.8, 12.3);

double Degrees(double Radians)
{
    return Radians * 180.0 / std::numbers::pi;
}

// Floor wraps negative phases upwards: -0.25 gives 0.75.
double Fraction(double X)
{
    return X - std::floor(X);
}

double EyeHeight(const FZvkFigurePose& Pose)
{
    return ZvkRelayEyePoint(Pose).Z;
}

// Places the ankle relative to the hip and solves the leg by the law of cosines. Lift is above
// zero only in the second half of the cycle, when the foot swings. With Run and Forward 1 at Phi =
// 1.5 pi, Lift is 1, Below is 23 - 7 = 16 and Ahead is -2, so D is about 16.12.
void SolveLeg(FZvkFigurePose& Out, int Side, double Phi, double Run, double Forward)
{
    const double Lift = std::pow(std::max(-std::sin(Phi), 0.0), 2.0);
    const double Below = (24.0 - Run) - (Run * (Forward + 3.0) + 3.0) * Lift;
    const double Ahead = (5.0 * Run + 5.0) * std::cos(Phi) - 2.0 * Run * Forward * Lift;
    // The bounds lie 0.01 inside the shortest and longest reach of the two bones, 13.003 - 12.326
    // and 13.003 + 12.326. That keeps both acos arguments within [-1, 1] and D above zero.
    const double D = std::clamp(std::hypot(Below, Ahead), 0.6874722735797614, 25.319449881877237);
    // 321.02 is the sum of the squared bone lengths, 169.09 + 151.93, and the factor is 1 / (2 x
    // thigh x shin). A straight leg would give 0.
    const double Bend = std::acos((D * D - 321.02) * 0.003119530767313803);
    const double HipAngle = std::acos((D * D + 17.16) * 0.03845130131210745 / D);
    const double Swing = Degrees(std::atan2(Ahead, Below) + HipAngle - ThighLean);
    const double Knee = Degrees(Bend - ThighLean + ShinLean);
    // Knee minus Swing cancels the rotation of the leg above, so a planted foot stays level; the
    // Lift term tips it by up to 4 degrees in the air.
    const double Ankle = Lift * 4.0 * Run * Forward + (Knee - Swing);
    SetLeg(Out, Side, {static_cast<float>(Swing), 2.0f, static_cast<float>(Knee), static_cast<float>(Ankle)});
    const double C = std::cos(Phi);
    SetArm(Out, Side,
           {static_cast<float>(-(4.0 * Run * Forward + 28.0 * Run + 12.0) * C), static_cast<float>(4.0 * Run + 6.0),
            static_cast<float>(8.0 * Run * C + 65.0 * Run + 20.0 + 3.0 * Run * Forward), static_cast<float>(-4.0 * C)});
}
}

FZvkFigurePose ZvkJumpRisePose()
{
    return Fixed(JumpRise, 0.0f);
}

FZvkFigurePose ZvkJumpApexPose()
{
    return Fixed(JumpApex, 0.0f);
}

FZvkFigurePose ZvkJumpDescentPose()
{
    return Fixed(JumpDescent, 0.0f);
}

FZvkFigurePose ZvkJumpStridePose()
{
    return Fixed(JumpStride, 0.0f);
}

// Both rows have the same arms, so Hardness shows only in the torso, head and legs.
FZvkFigurePose ZvkFallPose(double Hardness)
{
    return ZvkBlendFigurePoses(Fixed(LightFall, 0.0f), Fixed(HardFall, 0.0f), Hardness);
}

FZvkFigurePose ZvkLandingCrouchPose(double Impact)
{
    const float X = static_cast<float>(Impact);
    FZvkFigurePose Pose;
    Pose.BaseOffset.X = -2.5 - 2.5 * Impact;
    Pose.TorsoPitch = 24.0f + 28.0f * X;
    Pose.HeadPitch = -20.0f - 14.0f * X;
    // The ankle equals knee minus thigh for each Impact, which keeps the sole level: 90 - 44 = 46
    // at 0 and 144 - 72 = 72 at 1.
    const FLimb Leg{44.0f + 28.0f * X, 6.0f, 90.0f + 54.0f * X, 46.0f + 26.0f * X};
    SetLeg(Pose, 0, Leg);
    SetLeg(Pose, 1, Leg);
    SetArm(Pose, 0, {34, 26, 72, 0});
    SetArm(Pose, 1, {26, 30, 68, 0});
    return Pose;
}

FZvkFigurePose ZvkSurfPose()
{
    return Fixed(Surf, 1.0f);
}

FZvkFigurePose ZvkBlendPosesKeepingEyeHeight(const FZvkFigurePose& A, const FZvkFigurePose& B, double X)
{
    FZvkFigurePose Out = ZvkBlendFigurePoses(A, B, X);
    // At either end, or when neither pose holds the ground, the plain blend is returned. A NaN
    // weight also leaves here.
    if (!(X > 0.0 && X < 1.0) || (A.GroundWeight <= 0.0f && B.GroundWeight <= 0.0f))
        return Out;
    const double Wanted = EyeHeight(A) + (EyeHeight(B) - EyeHeight(A)) * X;
    const float Ground = static_cast<float>(A.GroundWeight + (B.GroundWeight - A.GroundWeight) * X);
    Out.GroundWeight = 0.0f;
    const double Loose = EyeHeight(Out);
    const double Want = Wanted - Loose;
    if (Out.PoseWeight > 0.0f)
    {
        // Explicit rotations move the body freely: lift it by the difference.
        Out.BaseOffset.Z += Want;
        Out.GroundWeight = Ground;
        return Out;
    }
    // Channel poses reach the wanted height through how firmly the feet hold.
    Out.GroundWeight = 1.0f;
    const double Change = EyeHeight(Out) - Loose;
    // With a loose eye height of 52, a firm one of 58 and 55 wanted, the weight is 3 / 6 = 0.5. If
    // the feet hardly move the eye, the quotient would blow up, so the interpolated weight is used
    // instead.
    Out.GroundWeight = std::abs(Change) > 0.0001 ? static_cast<float>(std::clamp(Want / Change, 0.0, 1.0)) : Ground;
    return Out;
}

FZvkFigurePose ZvkLocomotionCyclePose(double Phase, double Run, double Forward)
{
    FZvkFigurePose Out = ZvkPresetFigurePose(0);
    // The two sides run half a cycle apart.
    for (int Side = 0; Side < 2; ++Side)
        SolveLeg(Out, Side, Tau * Fraction(Phase + 0.5 * Side), Run, Forward);

    const double RunShare = ZvkSmoothStep(0.25, 0.95, Run);
    // Only a gait between jog and run samples both clips.
    const FZvkFigurePose Clips = !(RunShare > 0.0) ? ZvkSampleCycleClip(ZvkJogCycleClip(), Phase, 1.0)
                                 : RunShare >= 1.0 ? ZvkSampleCycleClip(ZvkRunCycleClip(), Phase, 1.0)
                                                   : ZvkBlendFigurePoses(ZvkSampleCycleClip(ZvkJogCycleClip(), Phase, 1.0),
                                                                         ZvkSampleCycleClip(ZvkRunCycleClip(), Phase, 1.0), RunShare);
    Out.PoseWeight = 1.0f;
    Out.RootOffset = Clips.RootOffset;
    Out.BoneRotations = Clips.BoneRotations;

    // Running backwards leans the pelvis back; the thighs keep their
    // orientation relative to the pelvis's parent.
    const double Lean = (1.0 - Forward) * RunShare;
    // Saved before the overwrite because the thighs need it: new x (new^-1 x old x thigh) is old x
    // thigh again.
    const hv::Quat OldPelvis = Out.BoneRotations[0];
    const hv::Quat NewPelvis = ZvkNormalisedRotation(ZvkAxisQuat({0.0, 1.0, 0.0}, -26.0 * Lean) * OldPelvis);
    Out.BoneRotations[0] = NewPelvis;
    for (const int Thigh : {11, 14})
        Out.BoneRotations[Thigh] = ZvkNormalisedRotation(NewPelvis.Inverse() * OldPelvis * Out.BoneRotations[Thigh]);

    Out.GroundWeight = 1.0f;
    Out.TorsoPitch = static_cast<float>(-6.0 * Lean);
    Out.HeadPitch = static_cast<float>(8.0 * Lean);
    Out.BaseOffset = {};
    return Out;
}
