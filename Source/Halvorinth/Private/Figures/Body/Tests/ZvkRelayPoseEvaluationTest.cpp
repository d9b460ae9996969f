#include "Game/Figures/Body/Tests/ZvkRelayTestSupport.h"

#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
FZvkRelayBonePose Evaluate(const FZvkFigurePose& Pose)
{
    FZvkRelayBonePose Bones;
    ZvkEvaluateRelayPose(Pose, Bones);
    return Bones;
}

void ExpectSameBones(const FZvkRelayBonePose& A, const FZvkRelayBonePose& B, double Tolerance)
{
    for (int Bone = 0; Bone < 17; ++Bone)
    {
        ExpectNear(A.Positions[Bone], B.Positions[Bone], Tolerance, ZvkRelayBones[Bone].Name);
        EXPECT_NEAR(std::abs(A.Rotations[Bone].X * B.Rotations[Bone].X + A.Rotations[Bone].Y * B.Rotations[Bone].Y +
                             A.Rotations[Bone].Z * B.Rotations[Bone].Z + A.Rotations[Bone].W * B.Rotations[Bone].W),
                    1.0, Tolerance)
            << ZvkRelayBones[Bone].Name;
    }
}
}

TEST(ZvkRelayPoseEvaluation, BentKneesLowerAChannelPoseOntoTheFloorOnly)
{
    FZvkFigurePose Channels;
    Channels.KneeL = 90.0f;
    Channels.KneeR = 90.0f;
    // Each foot swings to (-11.9, -/+3.4, -8.2) turned 90 degrees about +y; its toe corners,
    // 5.1 ahead of the foot at rest, end 5.1 under it at -13.3, so the body drops 10.7.
    const FZvkRelayBonePose Lowered = Evaluate(Channels);
    ExpectNear(Lowered.Positions[0], {0.0, 0.0, 4.5 - 10.7}, 1e-9);
    ExpectNear(Lowered.Positions[13], {-11.9, -3.4, -8.2 - 10.7}, 1e-9);
    EXPECT_NEAR(ZvkRelaySoleHeight(Channels, Lowered, 0), -24.0, 1e-9);

    FZvkFigurePose Explicit;
    Explicit.PoseWeight = 1.0f;
    Explicit.BoneRotations[12] = ZvkQy(90.0);
    Explicit.BoneRotations[15] = ZvkQy(90.0);
    const FZvkRelayBonePose Kept = Evaluate(Explicit);
    ExpectNear(Kept.Positions[0], {0.0, 0.0, 4.5}, 1e-9);
    ExpectNear(Kept.Positions[16], {-11.9, 3.4, -8.2}, 1e-9);
}

TEST(ZvkRelayPoseEvaluation, ZeroGroundWeightLeavesTheRestPoseAlone)
{
    FZvkFigurePose Floating;
    Floating.GroundWeight = 0.0f;
    ExpectSameBones(Evaluate(Floating), Evaluate(FZvkFigurePose{}), 1e-12);
}

TEST(ZvkRelayPoseEvaluation, CycleLayersNeedNativeProportionsAndWrapTheirPhase)
{
    FZvkFigurePose Cycling;
    Cycling.CycleWeightA = 1.0f;
    Cycling.CyclePhaseA = 0.25;
    ExpectSameBones(Evaluate(Cycling), Evaluate(FZvkFigurePose{}), 1e-12);

    Cycling.bNativeProportions = 1;
    FZvkFigurePose NextLoop = Cycling;
    NextLoop.CyclePhaseA = 1.25;
    ExpectSameBones(Evaluate(Cycling), Evaluate(NextLoop), 1e-12);
    FZvkFigurePose Still = Cycling;
    Still.CycleWeightA = 0.0f;
    // The standing loop keeps the right knee bent, so the layer must show.
    EXPECT_GT(std::abs(Evaluate(Cycling).Positions[16].X - Evaluate(Still).Positions[16].X), 0.5);

    // Mirrored, the loop stands on the other leg: each bone where its partner was, y negated.
    // The native soles are not mirror images, so the floor is left out of this.
    Cycling.GroundWeight = 0.0f;
    FZvkFigurePose Mirrored = Cycling;
    Mirrored.bMirrorCycle = 1;
    const FZvkRelayBonePose Plain = Evaluate(Cycling);
    const FZvkRelayBonePose Flipped = Evaluate(Mirrored);
    const int Partner[17] = {0, 1, 2, 3, 4, 8, 9, 10, 5, 6, 7, 14, 15, 16, 11, 12, 13};
    for (int Bone = 0; Bone < 17; ++Bone)
    {
        const hv::Vector3& Source = Plain.Positions[Partner[Bone]];
        ExpectNear(Flipped.Positions[Bone], {Source.X, -Source.Y, Source.Z}, 1e-9, ZvkRelayBones[Bone].Name);
    }
}

TEST(ZvkRelayPoseEvaluation, HeadCeilingLowersTheWholeFigure)
{
    FZvkFigurePose Ducking;
    Ducking.HeadCeiling = 25.0f;
    // Head top 30.0 at rest: everything moves 5 down, the feet stay under the floor.
    const FZvkRelayBonePose Bones = Evaluate(Ducking);
    ExpectNear(Bones.Positions[0], {0.0, 0.0, -0.5}, 1e-9);
    ExpectNear(Bones.Positions[13], {-0.4, -3.4, -26.3}, 1e-9);
    EXPECT_NEAR(ZvkRelayHeadTopOfBones(Ducking, Bones), 25.0, 1e-9);
}

TEST(ZvkRelayPoseEvaluation, HoldWeightZeroKeepsTheAnimatedArms)
{
    FZvkFigurePose Animated;
    Animated.UpperArmRSwing = 30.0f;
    Animated.ElbowL = 50.0f;
    FZvkFigurePose Holding = Animated;
    Holding.bHoldWeapon = 1;
    Holding.HoldIkWeight = 0.0f;
    ExpectSameBones(Evaluate(Holding), Evaluate(Animated), 1e-9);

    Holding.HoldIkWeight = 1.0f;
    const FZvkRelayBonePose Solved = Evaluate(Holding);
    // Fully solved, the right hand turns to the aim: -90 degrees about +y, its x axis pointing up.
    ExpectNear(Solved.Rotations[10].Rotate({1.0, 0.0, 0.0}), {0.0, 0.0, 1.0}, 1e-9);
    ExpectNear(Solved.Positions[8], Evaluate(Animated).Positions[8], 1e-12);
}

TEST(ZvkRelayPoseEvaluation, ArmSolveStaysWithinTheArmsReach)
{
    const FZvkFigurePose Pose;
    // Shoulder to elbow |(-0.2, -0.7, -9.8)|, elbow to wrist |(0.5, -0.2, -8.0)|.
    const double Upper = std::sqrt(0.04 + 0.49 + 96.04);
    const double Lower = std::sqrt(0.25 + 0.04 + 64.0);
    const struct
    {
        hv::Vector3 Target;
        double Reach;
    } Cases[] = {{{100.0, -6.1, 19.2}, Upper + Lower - 0.001}, {{-0.5, -6.1, 19.2}, Upper - Lower + 0.001}};
    for (const auto& Case : Cases)
    {
        FZvkRelayBonePose Bones = Evaluate(Pose);
        ZvkSolveRelayArm(Pose, Bones, 0, Case.Target, {}, {});
        const hv::Vector3 Shoulder = Bones.Positions[5];
        EXPECT_NEAR((Bones.Positions[7] - Shoulder).Length(), Case.Reach, 1e-9);
        EXPECT_NEAR((Bones.Positions[6] - Shoulder).Length(), Upper, 1e-9);
        EXPECT_NEAR((Bones.Positions[7] - Bones.Positions[6]).Length(), Lower, 1e-9);
        // The wrist lies along the solve direction, +x in both cases.
        EXPECT_NEAR(Bones.Positions[7].X - Shoulder.X, Case.Reach, 1e-9);
    }
}

TEST(ZvkRelayPoseEvaluation, ClampToReachFindsThePointBothEndsReach)
{
    const hv::Vector3 A{-1.0, 0.0, 0.0};
    const hv::Vector3 B{1.0, 0.0, 0.0};
    ExpectNear(ZvkClampToReach({0.0, 1.0, 0.0}, A, B, 2.0), {0.0, 1.0, 0.0}, 0.0);
    // From the midpoint toward (0, 10, 0): both ends 2 away at sqrt(4 - 1).
    ExpectNear(ZvkClampToReach({0.0, 10.0, 0.0}, A, B, 2.0), {0.0, std::sqrt(3.0), 0.0}, 1e-12);
}

TEST(ZvkRelayPoseEvaluation, OnlyThePrototypeBodyRollsItsHandsOntoALongGun)
{
    constexpr double H = 0.7071067811865476;
    // Qy(-90) is (0, -H, 0, H); Qx(90) (x) Qy(-90) works out to (0.5, -0.5,
    // -0.5, 0.5); a quarter turn about z in front of that leaves a quarter
    // turn about x.
    const struct
    {
        const char* What;
        bool bPrototypeBody;
        uint8_t bAltGrip;
        double GripX;
        hv::Quat Aim;
        hv::Quat Expected;
    } Cases[] = {
        {"prototype, long gun", true, 0, 6.0, {}, {0.5, -0.5, -0.5, 0.5}},
        {"prototype, grip exactly 4 ahead", true, 0, 4.0, {}, {0.5, -0.5, -0.5, 0.5}},
        {"prototype, short gun", true, 0, 3.9, {}, {0.0, -H, 0.0, H}},
        {"prototype, other grip", true, 1, 6.0, {}, {0.0, -H, 0.0, H}},
        {"code-built body", false, 0, 6.0, {}, {0.0, -H, 0.0, H}},
        {"prototype, aimed a quarter left", true, 0, 6.0, {0.0, 0.0, H, H}, {H, 0.0, 0.0, H}},
    };
    for (const auto& Case : Cases)
    {
        FZvkFigurePose Pose;
        Pose.bAltGrip = Case.bAltGrip;
        Pose.GripPoint.X = Case.GripX;
        const hv::Quat Hand = ZvkRelayHoldHandRotation(Pose, Case.Aim, Case.bPrototypeBody);
        EXPECT_NEAR(Hand.X, Case.Expected.X, 1e-12) << Case.What;
        EXPECT_NEAR(Hand.Y, Case.Expected.Y, 1e-12) << Case.What;
        EXPECT_NEAR(Hand.Z, Case.Expected.Z, 1e-12) << Case.What;
        EXPECT_NEAR(Hand.W, Case.Expected.W, 1e-12) << Case.What;
    }
}
