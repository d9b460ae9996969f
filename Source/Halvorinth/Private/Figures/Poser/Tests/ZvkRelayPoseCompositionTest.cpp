#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Poser/ZvkRelayFixedPoses.h"
#include "Game/Figures/Public/ZvkCrowdMotion.h"
#include "Game/Figures/Public/ZvkHoldPoses.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
FZvkFigureMotionSample Standing()
{
    FZvkFigureMotionSample Made;
    Made.bHasFlags = 1;
    Made.bGrounded = 1;
    Made.bExactGround = 1;
    return Made;
}

FZvkRelayPoser StandingPoser()
{
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Standing(), 0.0, 1.0f);
    return Poser;
}
}

TEST(ZvkRelayPoseComposition, LookPitchSplitsBetweenTorsoAndHead)
{
    // Pitch p: torso 0.3p within [-12, 20], the head the rest within [-50, 55].
    const struct
    {
        float ViewPitch;
        float Torso;
        float Head;
    } Rows[] = {{30.0f, 9.0f, 21.0f}, {80.0f, 20.0f, 55.0f}, {-60.0f, -12.0f, -48.0f}, {-89.0f, -12.0f, -50.0f}, {120.0f, 20.0f, 55.0f}};
    for (const auto& Row : Rows)
    {
        FZvkFigureMotionSample Look = Standing();
        Look.ViewPitch = Row.ViewPitch;
        FZvkRelayPoser Poser;
        Poser.UpdateFromMotion(Look, 0.0, 1.0f);
        const FZvkFigurePose Pose = Poser.ComputePose();
        EXPECT_NEAR(Pose.TorsoPitch, Row.Torso, 1e-5) << Row.ViewPitch;
        EXPECT_NEAR(Pose.HeadPitch, Row.Head, 1e-5) << Row.ViewPitch;
        EXPECT_EQ(Pose.HeadCeiling, 0.0f);
    }
}

TEST(ZvkRelayPoseComposition, StandingPoseCarriesTheStandingCycle)
{
    FZvkRelayPoser Poser = StandingPoser();
    Poser.UpdateFromMotion(Standing(), 0.25, 1.0f);
    const FZvkFigurePose Pose = Poser.ComputePose();
    // F = 1 standing still: cycle A fully on at 0.4 cycles a second.
    EXPECT_FLOAT_EQ(Pose.CycleWeightA, 1.0f);
    EXPECT_FLOAT_EQ(Pose.CycleWeightB, 0.0f);
    EXPECT_DOUBLE_EQ(Pose.CyclePhaseA, 0.1);
    EXPECT_FLOAT_EQ(Pose.UpperArmLSwing, 2.0f) << "the standing preset's arms";
}

TEST(ZvkRelayPoseComposition, FlipsTuckAndTurnOverThePelvis)
{
    // Halfway through a forward flip (275 of 550 ms): d = 1, the turn 180.
    const struct
    {
        int32_t Move;
        int32_t Ms;
        bool bSpin;
        float PelvisPitch;
        float PelvisRoll;
        float TorsoRoll;
        float ThighSwing;
    } Rows[] = {
        {1, 275, false, 180.0f, 0.0f, 0.0f, -65.0f},
        {2, 275, false, -180.0f, 0.0f, 0.0f, -65.0f},
        {3, 400, true, 0.0f, 180.0f, 180.0f, -65.0f},
        {4, 800, false, 0.0f, -360.0f, 0.0f, 0.0f},
    };
    for (const auto& Row : Rows)
    {
        FZvkFigureMotionSample Flip = Standing();
        Flip.SpecialMove = Row.Move;
        Flip.SpecialMoveMs = Row.Ms;
        Flip.bSpinTorso = Row.bSpin ? 1 : 0;
        FZvkRelayPoser Poser;
        Poser.UpdateFromMotion(Flip, 0.0, 1.0f);
        const FZvkFigurePose Pose = Poser.ComputePose();
        EXPECT_NEAR(Pose.PelvisPitch, Row.PelvisPitch, 1e-4) << Row.Move;
        EXPECT_NEAR(Pose.PelvisRoll, Row.PelvisRoll, 1e-4) << Row.Move;
        EXPECT_NEAR(Pose.TorsoRoll, Row.TorsoRoll, 1e-4) << Row.Move;
        EXPECT_NEAR(Pose.ThighLSwing, Row.ThighSwing, 1e-4) << Row.Move;
        EXPECT_EQ(Pose.GroundWeight, 0.0f) << Row.Move;
        EXPECT_EQ(Pose.CycleWeightA, 0.0f) << "a move stops the cycle";
    }

    // With the action record active the move shows only through its hold pose.
    FZvkFigureMotionSample Held = Standing();
    Held.SpecialMove = 1;
    Held.SpecialMoveMs = 275;
    Held.Action.bActive = 1;
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Held, 0.0, 1.0f);
    EXPECT_NE(Poser.ComputePose().ThighLSwing, -65.0f);
}

TEST(ZvkRelayPoseComposition, RollsCurlAndOpen)
{
    const struct
    {
        int32_t Move;
        int32_t Ms;
        double K;
        double Turn;
    } Rows[] = {
        // h = 0.1: k = min(4.5, 0.625); s = 0, no turn yet.
        {5, 60, 0.625, 0.0},
        // h = 0.47: k = 1; s = 0.5, the turn 180.
        {6, 282, 1.0, -180.0},
        {7, 282, 1.0, 180.0},
    };
    for (const auto& Row : Rows)
    {
        FZvkFigureMotionSample Roll = Standing();
        Roll.SpecialMove = Row.Move;
        Roll.SpecialMoveMs = Row.Ms;
        FZvkRelayPoser Poser;
        Poser.UpdateFromMotion(Roll, 0.0, 1.0f);
        const FZvkFigurePose Pose = Poser.ComputePose();
        EXPECT_NEAR(Pose.BaseOffset.Z, -6.0 * Row.K, 1e-5) << Row.Move;
        EXPECT_NEAR(Pose.TorsoPitch, 38.0 * Row.K, 1e-4) << Row.Move;
        EXPECT_NEAR(Pose.KneeR, 145.0 * Row.K, 1e-4) << Row.Move;
        EXPECT_NEAR(Pose.ElbowL, 100.0 * Row.K, 1e-4) << Row.Move;
        EXPECT_NEAR(Row.Move >= 7 ? Pose.PelvisRoll : Pose.PelvisPitch, Row.Turn, 1e-3) << Row.Move;
        const FZvkFigurePose Hand = Poser.GetHandFrame(10.0, {6.0, -1.0, 1.0});
        EXPECT_EQ(Hand.AimBlend, 1.0f);
        EXPECT_EQ(Hand.AimRotation, hv::Rotator(35.0, -12.0, 0.0));
        EXPECT_EQ(Hand.HoldOffset, hv::Vector3(-2.0, 0.0, 1.0));
    }
    // Done (h = 1): the pose it started from.
    FZvkFigureMotionSample Done = Standing();
    Done.SpecialMove = 8;
    Done.SpecialMoveMs = 600;
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Done, 0.0, 1.0f);
    const FZvkFigurePose Pose = Poser.ComputePose();
    EXPECT_EQ(Pose.PelvisRoll, 0.0f);
    EXPECT_EQ(Pose.KneeL, 0.0f);
    EXPECT_EQ(Pose.GroundWeight, 1.0f);
}

TEST(ZvkRelayPoseComposition, HandFrameStandingWorkedByHand)
{
    // Standing still: no bob, turn 18; aim level k = 1: (22, -12, -12).
    const FZvkRelayPoser Poser = StandingPoser();
    const FZvkFigurePose Level = Poser.GetHandFrame(0.0, {5.0, -1.0, 2.0});
    EXPECT_EQ(Level.bHoldWeapon, 1);
    EXPECT_FLOAT_EQ(Level.HoldIkWeight, 1.0f);
    EXPECT_FLOAT_EQ(Level.HeadYaw, -18.0f);
    EXPECT_FLOAT_EQ(Level.TorsoYaw, 18.0f);
    EXPECT_FLOAT_EQ(Level.AimBlend, 1.0f);
    EXPECT_NEAR(Level.AimRotation.Pitch, 22.0, 1e-12);
    EXPECT_NEAR(Level.AimRotation.Yaw, -12.0, 1e-12);
    EXPECT_NEAR(Level.AimRotation.Roll, -12.0, 1e-12);
    EXPECT_EQ(Level.GripPoint, hv::Vector3(5.0, -1.0, 2.0));
    // Aiming 60 up: k = cos^2 60 = 0.25.
    const FZvkFigurePose Up = Poser.GetHandFrame(60.0, {6.0, -1.0, 1.0});
    EXPECT_NEAR(Up.AimBlend, 0.25, 1e-6);
    EXPECT_NEAR(Up.AimRotation.Pitch, 22.0 * 0.25 + 60.0, 1e-9);
    EXPECT_NEAR(Up.AimRotation.Yaw, -3.0, 1e-9);
}

TEST(ZvkRelayPoseComposition, SteppingOffALedgeSettlesIntoTheFall)
{
    FZvkRelayPoser Poser = StandingPoser();
    FZvkFigureMotionSample Off = Standing();
    Off.bGrounded = 0;
    Off.Velocity.Z = -600.0;
    Poser.UpdateFromMotion(Off, 0.01, 1.0f);
    ASSERT_FALSE(Poser.bGrounded);
    ASSERT_FALSE(Poser.bInJump);
    // 0.3 s later the take-off blend (0.265 s) is over: the fall pose at its weight.
    for (int Step = 1; Step <= 30; ++Step)
    {
        Off.Position.Z -= 6.0;
        Poser.UpdateFromMotion(Off, 0.01 + 0.01 * Step, 1.0f);
    }
    const FZvkFigurePose Expected = ZvkFallPose(Poser.FallWeight);
    const FZvkFigurePose Pose = Poser.ComputeLocomotionPose();
    EXPECT_TRUE(ZvkFigurePosesEqual(Pose, Expected));
    // Fall weight of 600: smoothstep(350, 850, 600) = 0.5.
    EXPECT_NEAR(Poser.FallWeight, 0.5, 1e-9);
}

TEST(ZvkRelayPoseComposition, HoldPoseReplacesThePoseAndBlendsBack)
{
    FZvkRelayPoser Poser = StandingPoser();
    FZvkFigureMotionSample Flip = Standing();
    Flip.Action.bActive = 1;
    Flip.Action.FlipMove = 1;
    Flip.Action.FlipMoveMs = 100;
    Poser.UpdateFromMotion(Flip, 0.05, 1.0f);
    EXPECT_EQ(Poser.HoldKeyId, 17);
    EXPECT_EQ(Poser.HoldBlendStart, 0.05);
    EXPECT_DOUBLE_EQ(Poser.HoldBlendTime, 0.12);
    Flip.Action.FlipMoveMs = 250;
    Poser.UpdateFromMotion(Flip, 0.2, 1.0f);
    // After its 0.12 s blend: the flip clip's pose, the cycle off.
    const FZvkFigurePose Held = Poser.ComputePose();
    EXPECT_TRUE(ZvkFigurePosesEqual(Held, ZvkBuildHoldPose({1, 1, 250}, 4)));
    EXPECT_EQ(Held.CycleWeightA, 0.0f);
    EXPECT_DOUBLE_EQ(Poser.GetHoldWeight(), 1.0) << "a forward flip moves the arms itself";

    // The key drops to none with the record still active: back over 0.15 s.
    FZvkFigureMotionSample Ended = Standing();
    Ended.Action.bActive = 1;
    Poser.UpdateFromMotion(Ended, 0.3, 1.0f);
    EXPECT_EQ(Poser.HoldKeyId, 0);
    Poser.UpdateFromMotion(Ended, 0.375, 1.0f);
    // Halfway from the flip to standing still, which is the standing preset.
    const double Fraction = (Poser.LastTime - Poser.HoldBlendStart) / Poser.HoldBlendTime;
    ASSERT_NEAR(Fraction, 0.5, 1e-9);
    EXPECT_TRUE(ZvkFigurePosesEqual(Poser.ComputePose(), ZvkBlendFigurePoses(Poser.HoldFromPose, ZvkPresetFigurePose(0), Fraction)));
    EXPECT_GT(std::abs(Poser.HoldFromPose.PelvisPitch), 10.0f) << "blending from the flip";

    // The record going inactive stops the hold layer at once.
    Poser.UpdateFromMotion(Standing(), 0.39, 1.0f);
    EXPECT_TRUE(ZvkFigurePosesEqual(Poser.ComputePose(), ZvkPresetFigurePose(0)));
}

TEST(ZvkRelayPoseComposition, StancesNeedTheAirborneLatch)
{
    FZvkFigureMotionSample Jumping = Standing();
    Jumping.Action.bActive = 1;
    Jumping.Action.ActionKind = 2;
    Jumping.ActionCounter = 100;
    FZvkRelayPoser Poser;
    Poser.UpdateFromMotion(Jumping, 0.0, 1.0f);
    EXPECT_EQ(Poser.HoldKeyId, 0) << "on the ground a stance never shows";

    // In the air without spending energy: still not allowed.
    Jumping.bGrounded = 0;
    Jumping.bExactGround = 0;
    Poser.UpdateFromMotion(Jumping, 0.02, 1.0f);
    EXPECT_FALSE(Poser.bActionAllowed);
    EXPECT_EQ(Poser.ActionCounterMark, 100);
    // Energy spent in the air shows the jump stance.
    Jumping.ActionCounter = 90;
    Poser.UpdateFromMotion(Jumping, 0.04, 1.0f);
    EXPECT_TRUE(Poser.bActionAllowed);
    EXPECT_EQ(Poser.HoldKeyId, 48);
    // The boost running shows it too.
    FZvkRelayPoser Boosted;
    FZvkFigureMotionSample Boost = Jumping;
    Boost.ActionCounter = 100;
    Boosted.UpdateFromMotion(Standing(), 0.0, 1.0f);
    Boost.bForceAction = 1;
    Boosted.UpdateFromMotion(Boost, 0.02, 1.0f);
    EXPECT_TRUE(Boosted.bActionAllowed);
}

// The gait cycle an update works out is shared with the next pose: a
// poser asked for its pose every frame and one asked every third frame,
// fed the same running, hopping, crouch-walking and standing motions, show
// the same poses to the bit.
TEST(ZvkRelayPoseComposition, PosesDoNotDependOnHowOftenTheyAreAskedFor)
{
    for (const uint8_t Kind : {0, 1, 5, 6})
    {
        FZvkCrowdFigure Script;
        Script.Kind = Kind;
        Script.Radius = Kind == 0 ? 0.0f : 90.0f;
        Script.Direction = 1.0f;
        FZvkRelayPoser Often;
        FZvkRelayPoser Seldom;
        for (int Frame = 0; Frame < 90; ++Frame)
        {
            const double Time = Frame / 60.0;
            const FZvkFigureMotionSample Sample = ZvkCrowdFigureMotion(Script, Time, 1.0f);
            Often.UpdateFromMotion(Sample, Time, 1.0f);
            Seldom.UpdateFromMotion(Sample, Time, 1.0f);
            const FZvkFigurePose Shown = Often.ComputePose();
            if (Frame % 3 != 0)
                continue;
            const FZvkFigurePose Asked = Seldom.ComputePose();
            ASSERT_TRUE(ZvkFigurePosesEqual(Shown, Asked)) << "kind " << int(Kind) << ", frame " << Frame;
            for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
                ASSERT_EQ(std::memcmp(&Shown.BoneRotations[Bone], &Asked.BoneRotations[Bone], sizeof(hv::Quat)), 0)
                    << "kind " << int(Kind) << ", frame " << Frame << ", bone " << Bone;
        }
    }
}
