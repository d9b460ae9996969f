/*
 * Checks fixed and computed figure poses against numbers worked out by hand, from single joint
 * angles up to whole blended poses. Closed-form poses are compared field by field, while clip
 * samples are compared with stored frames and must keep unit bone rotations. The gait tests treat
 * the legs as two-link chains and the pelvis lean as a quaternion. The blending test rebuilds the
 * expected floor weight or pelvis height from plain blends and eye points, so it depends on the
 * eye height reacting to the floor weight. The tests share no state, and the two helpers only
 * shorten comparisons.
 */
#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Poser/ZvkCycleClips.h"
#include "Game/Figures/Poser/ZvkRelayFixedPoses.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Left leg joint angles in degrees, in the order the expected values are listed.
struct FLegValues
{
    double Swing;
    double Knee;
    double Ankle;
};

void ExpectLeft(const FZvkFigurePose& Pose, const FLegValues& Leg, const char* What)
{
    EXPECT_NEAR(Pose.ThighLSwing, Leg.Swing, 1e-4) << What;
    EXPECT_NEAR(Pose.KneeL, Leg.Knee, 1e-4) << What;
    EXPECT_NEAR(Pose.AnkleL, Leg.Ankle, 1e-4) << What;
}

// Turns the three stored root numbers into a vector, so that two frames can be passed to ZvkLerp.
hv::Vector3 Root(const FZvkCycleClipFrame& Frame)
{
    return {Frame.Root[0], Frame.Root[1], Frame.Root[2]};
}
}

TEST(ZvkRelayFixedPoses, LandingCrouchAndFallFollowTheirFormulas)
{
    // Landing crouch at impact 0.5: x offset -2.5 - 1.25, pitch 24 + 14, legs 44 + 14 / 6 / 90 + 27 / 46 + 13.
    const FZvkFigurePose Crouch = ZvkLandingCrouchPose(0.5);
    EXPECT_DOUBLE_EQ(Crouch.BaseOffset.X, -3.75);
    EXPECT_FLOAT_EQ(Crouch.TorsoPitch, 38.0f);
    EXPECT_FLOAT_EQ(Crouch.HeadPitch, -27.0f);
    // The crouch is held by the floor at full weight, whereas the fall below must have none.
    EXPECT_FLOAT_EQ(Crouch.GroundWeight, 1.0f);
    for (const float Value : {Crouch.ThighLSwing, Crouch.ThighRSwing})
        EXPECT_FLOAT_EQ(Value, 58.0f);
    EXPECT_FLOAT_EQ(Crouch.KneeR, 117.0f);
    EXPECT_FLOAT_EQ(Crouch.AnkleL, 59.0f);
    EXPECT_FLOAT_EQ(Crouch.UpperArmLSpread, 26.0f);
    EXPECT_FLOAT_EQ(Crouch.ElbowR, 68.0f);

    // Halfway between the light and the hard fall: pitch (6 + 34) / 2, left thigh (22 + 60) / 2, knee (42 + 110) / 2.
    const FZvkFigurePose Fall = ZvkFallPose(0.5);
    EXPECT_FLOAT_EQ(Fall.TorsoPitch, 20.0f);
    EXPECT_FLOAT_EQ(Fall.HeadPitch, -15.0f);
    EXPECT_FLOAT_EQ(Fall.ThighLSwing, 41.0f);
    EXPECT_FLOAT_EQ(Fall.KneeL, 76.0f);
    EXPECT_FLOAT_EQ(Fall.GroundWeight, 0.0f);

    // The row values follow the member order: torso pitch, right arm swing, left knee, floor
    // weight. Only the surf row expects the feet to hold; the four jump poses stay loose.
    const struct
    {
        const char* What;
        FZvkFigurePose Pose;
        float TorsoPitch;
        float ArmRSwing;
        float LegLKnee;
        float GroundWeight;
    } Rows[] = {
        {"rise", ZvkJumpRisePose(), 19, 35, 120, 0},    {"apex", ZvkJumpApexPose(), 12, 22, 88, 0},
        {"descent", ZvkJumpDescentPose(), 10, 8, 42, 0}, {"stride", ZvkJumpStridePose(), 18, 24, 22, 0},
        {"surf", ZvkSurfPose(), 10, 5, 12, 1},
    };
    for (const auto& Row : Rows)
    {
        EXPECT_FLOAT_EQ(Row.Pose.TorsoPitch, Row.TorsoPitch) << Row.What;
        EXPECT_FLOAT_EQ(Row.Pose.UpperArmRSwing, Row.ArmRSwing) << Row.What;
        EXPECT_FLOAT_EQ(Row.Pose.KneeL, Row.LegLKnee) << Row.What;
        EXPECT_FLOAT_EQ(Row.Pose.GroundWeight, Row.GroundWeight) << Row.What;
    }
}

TEST(ZvkRelayFixedPoses, ClipsSampleTheirFramesAndWrap)
{
    // The measured root offsets of frame 0 (and the run's frame 32).
    const struct
    {
        const char* What;
        const FZvkCycleClip& Clip;
        double Phase;
        hv::Vector3 Root;
    } Rows[] = {
        {"jog frame 0", ZvkJogCycleClip(), 0.0, {0.0, 0.5611, -0.9723}},
        {"run frame 0", ZvkRunCycleClip(), 0.0, {0.0, -0.5612, -1.3231}},
        {"run frame 32", ZvkRunCycleClip(), 0.5, {0.0, 0.4994, -1.3252}},
        {"crouch frame 0", ZvkCrouchCycleClip(), 0.0, {-4.9103, -0.8797, -14.9178}},
        {"a phase of exactly 1 is frame 0", ZvkJogCycleClip(), 1.0, {0.0, 0.5611, -0.9723}},
    };
    // A phase times 64 gives the frame, so 0.5 lands exactly on frame 32 and 1.0 gives 64, which
    // wraps to 0.
    for (const auto& Row : Rows)
    {
        const FZvkFigurePose Pose = ZvkSampleCycleClip(Row.Clip, Row.Phase, 0.25);
        // The weight is carried along in the pose and does not scale the offset: at 0.25 the full
        // measured root is still expected.
        EXPECT_FLOAT_EQ(Pose.PoseWeight, 0.25f) << Row.What;
        EXPECT_NEAR(Pose.RootOffset.X, Row.Root.X, 1e-6) << Row.What;
        EXPECT_NEAR(Pose.RootOffset.Y, Row.Root.Y, 1e-6) << Row.What;
        EXPECT_NEAR(Pose.RootOffset.Z, Row.Root.Z, 1e-6) << Row.What;
    }

    // 0.999 lies 0.936 of the way from frame 63 to frame 0.
    const FZvkCycleClip& Run = ZvkRunCycleClip();
    // 64 x 0.999 = 63.936: the whole part picks frame 63, the remainder is the blend, and the next
    // frame, 64, wraps to 0.
    const hv::Vector3 Expected = ZvkLerp(Root(Run[63]), Root(Run[0]), 64.0 * 0.999 - 63.0);
    const FZvkFigurePose Late = ZvkSampleCycleClip(Run, 0.999, 1.0);
    EXPECT_NEAR(Late.RootOffset.Y, Expected.Y, 1e-9);
    EXPECT_NEAR(Late.RootOffset.Z, Expected.Z, 1e-9);
    // Blending quaternions component by component shortens them, so the sampled rotations must
    // come out at unit length between frames too.
    for (const hv::Quat& Q : Late.BoneRotations)
        EXPECT_NEAR(Q.X * Q.X + Q.Y * Q.Y + Q.Z * Q.Z + Q.W * Q.W, 1.0, 1e-9);
}

TEST(ZvkRelayFixedPoses, GaitSolvesTheLegsAndSwingsTheArms)
{
    // Walking (run 0), phase 0: the left foot is 5 ahead and 24 below the
    // hip, the right 5 behind; neither is lifted. Values worked from the
    // law of cosines on the thigh (0.3, 13) and shin (-0.8, 12.3).
    const FZvkFigurePose Walk = ZvkLocomotionCyclePose(0.0, 0.0, 1.0);
    // Hip to foot is sqrt(5^2 + 24^2) = 24.52, which bends the two bones 29.14 degrees from
    // straight. Taking off 1.32 and 3.72 for the sideways offsets of thigh and shin leaves a knee
    // of 24.10. The ankle is the knee less the swing, 24.10 - 24.62 = -0.52.
    ExpectLeft(Walk, {24.6195019, 24.0998007, -0.5197011}, "walk, left leg");
    // The feet are mirrored about the hip, so the swings differ by twice atan(5 / 24) = 11.77
    // degrees: 24.62 - 23.54 = 1.08.
    EXPECT_NEAR(Walk.ThighRSwing, 1.0829240, 1e-4);
    EXPECT_NEAR(Walk.KneeR, 24.0998007, 1e-4) << "the same reach bends both knees alike";
    EXPECT_NEAR(Walk.AnkleR, 23.0168767, 1e-4);
    EXPECT_NEAR(Walk.UpperArmLSwing, -12.0, 1e-5) << "-(12) cos 0";
    EXPECT_NEAR(Walk.UpperArmRSwing, 12.0, 1e-5);
    EXPECT_FLOAT_EQ(Walk.UpperArmLSpread, 6.0f);
    EXPECT_NEAR(Walk.ElbowL, 20.0, 1e-5);
    EXPECT_NEAR(Walk.WristL, -4.0, 1e-5);
    EXPECT_FLOAT_EQ(Walk.PoseWeight, 1.0f);
    EXPECT_FLOAT_EQ(Walk.GroundWeight, 1.0f);
    EXPECT_FLOAT_EQ(Walk.TorsoPitch, 0.0f);

    // Running flat out at phase 0.75 the left foot is at the top of its lift
    // (l = 1): 24 - 1 - 7 = 16 below and 10 cos - 2 = -2 ahead.
    const FZvkFigurePose Sprint = ZvkLocomotionCyclePose(0.75, 1.0, 1.0);
    // The shorter reach, sqrt(2^2 + 16^2) = 16.12, folds the knee much further. Knee less swing is
    // 95.93 - 40.18 = 55.75 here, and the ankle is expected 4 degrees above that, unlike in the
    // walk.
    ExpectLeft(Sprint, {40.1822327, 95.9301415, 59.7479087}, "sprint, lifted left leg");
    // The cosine is zero at this phase, so the elbow is the constant part, 88.
    EXPECT_NEAR(Sprint.ElbowL, 8.0 * std::cos(1.5 * std::numbers::pi) + 65.0 + 20.0 + 3.0, 1e-4);
}

TEST(ZvkRelayFixedPoses, BackwardRunLeansThePelvisOnly)
{
    // Both poses share phase and run amount; only the last argument differs, so every difference
    // comes from going backward.
    const FZvkFigurePose Forward = ZvkLocomotionCyclePose(0.3, 1.0, 1.0);
    const FZvkFigurePose Back = ZvkLocomotionCyclePose(0.3, 1.0, 0.0);
    // Full lean: the pelvis turns by -26 degrees about y on top of the clip's.
    const hv::Quat Lean = Back.BoneRotations[0] * Forward.BoneRotations[0].Inverse();
    // The angle is twice the arc cosine of W. The absolute value is needed because a quaternion
    // and its negative are the same turn, and the minimum keeps rounding from pushing acos out of
    // its domain.
    EXPECT_NEAR(2.0 * std::acos(std::min(std::abs(Lean.W), 1.0)) * 180.0 / std::numbers::pi, 26.0, 1e-6);
    // A quaternion stores half the angle, hence 13 rather than 26. The sign fixes the direction of
    // the lean, which the angle check cannot show.
    EXPECT_NEAR(Lean.Y, -std::sin(13.0 * std::numbers::pi / 180.0), 1e-9);
    for (const int Thigh : {11, 14})
    {
        // Relative to the pelvis's parent the thighs do not move.
        const hv::Quat Before = Forward.BoneRotations[0] * Forward.BoneRotations[Thigh];
        // The thigh's own rotation has to undo the pelvis lean, or the legs would tilt with the
        // body.
        const hv::Quat After = Back.BoneRotations[0] * Back.BoneRotations[Thigh];
        const hv::Vector3 Axis{0.0, 0.0, -1.0};
        const hv::Vector3 A = ZvkRotate(Before, Axis);
        const hv::Vector3 B = ZvkRotate(After, Axis);
        EXPECT_NEAR((A - B).Length(), 0.0, 1e-9) << Thigh;
    }
    EXPECT_FLOAT_EQ(Back.TorsoPitch, -6.0f);
    EXPECT_FLOAT_EQ(Back.HeadPitch, 8.0f);
}

TEST(ZvkRelayFixedPoses, EyeHeightBlendAimsAtTheLinearHeight)
{
    // Channel poses reach the wanted eye height through how firmly the
    // feet hold: G = clamp((wanted - loose) / (planted - loose), 0, 1).
    const FZvkFigurePose Stand = ZvkPresetFigurePose(0);
    FZvkFigurePose Floating = ZvkPresetFigurePose(3);
    // Same channels as the crouch row but with no hold on the floor, so that the blend also fades
    // the floor weight.
    Floating.GroundWeight = 0.0f;
    const struct
    {
        const char* What;
        FZvkFigurePose B;
    } Rows[] = {{"to the crouch", ZvkPresetFigurePose(3)}, {"to the stride", ZvkJumpStridePose()}, {"to a floating crouch", Floating}};
    for (const auto& Row : Rows)
    {
        for (const double X : {0.25, 0.5, 0.75})
        {
            const double Wanted = ZvkRelayEyePoint(Stand).Z + (ZvkRelayEyePoint(Row.B).Z - ZvkRelayEyePoint(Stand).Z) * X;
            // The same blend is measured with the feet fully loose and fully planted; these two
            // eye heights bound what the floor weight can reach.
            FZvkFigurePose Plain = ZvkBlendFigurePoses(Stand, Row.B, X);
            Plain.GroundWeight = 0.0f;
            const double Loose = ZvkRelayEyePoint(Plain).Z;
            Plain.GroundWeight = 1.0f;
            const double Planted = ZvkRelayEyePoint(Plain).Z;
            const double Ground = std::clamp((Wanted - Loose) / (Planted - Loose), 0.0, 1.0);
            const FZvkFigurePose Kept = ZvkBlendPosesKeepingEyeHeight(Stand, Row.B, X);
            EXPECT_NEAR(Kept.GroundWeight, Ground, 1e-6) << Row.What << " " << X;
            // For channel poses the correction may go only into the floor weight, never into the
            // base offset.
            EXPECT_EQ(Kept.BaseOffset, ZvkBlendFigurePoses(Stand, Row.B, X).BaseOffset) << Row.What;
            // A clamped weight means the wanted height lies outside the reachable range, so the
            // height itself is checked only in between.
            if (Ground > 0.0 && Ground < 1.0)
            {
                EXPECT_NEAR(ZvkRelayEyePoint(Kept).Z, Wanted, 1e-3) << Row.What << " reaches the line";
            }
        }
    }

    // Explicit rotations: the pelvis is raised by the wanted height less the
    // loose one, and the floor weight is the plain blend's.
    const FZvkFigurePose Walk = ZvkLocomotionCyclePose(0.2, 0.5, 1.0);
    const FZvkFigurePose Crouch = ZvkLandingCrouchPose(1.0);
    FZvkFigurePose Loose = ZvkBlendFigurePoses(Walk, Crouch, 0.5);
    Loose.GroundWeight = 0.0f;
    // At a blend of 0.5 the linear height is the plain mean of both eye heights.
    const double Want = 0.5 * (ZvkRelayEyePoint(Walk).Z + ZvkRelayEyePoint(Crouch).Z) - ZvkRelayEyePoint(Loose).Z;
    const FZvkFigurePose Mixed = ZvkBlendPosesKeepingEyeHeight(Walk, Crouch, 0.5);
    EXPECT_NEAR(Mixed.BaseOffset.Z, Loose.BaseOffset.Z + Want, 1e-9);
    EXPECT_FLOAT_EQ(Mixed.GroundWeight, 1.0f);

    // Both poses loose from the floor: the plain blend, untouched.
    const FZvkFigurePose Rise = ZvkJumpRisePose();
    const FZvkFigurePose Apex = ZvkJumpApexPose();
    // Both poses have floor weight 0, as the table in the first test shows, so there is no hold to
    // adjust.
    EXPECT_TRUE(ZvkFigurePosesEqual(ZvkBlendPosesKeepingEyeHeight(Rise, Apex, 0.5), ZvkBlendFigurePoses(Rise, Apex, 0.5)));
}
