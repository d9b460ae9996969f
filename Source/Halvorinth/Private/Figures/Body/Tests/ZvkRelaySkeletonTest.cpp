#include "Game/Figures/Body/Tests/ZvkRelayTestSupport.h"

#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The standard rest table, copied from the body's design.
const hv::Vector3 RestPositions[17] = {{0.0, 0.0, 4.5},   {-0.2, 0.0, 8.0},   {-0.3, 0.0, 11.5},  {-0.4, 0.0, 20.2},
                                       {-0.1, 0.0, 22.6}, {-0.5, -6.1, 19.2}, {-0.7, -6.8, 9.4},  {-0.2, -7.0, 1.4},
                                       {-0.5, 6.1, 19.2}, {-0.7, 6.8, 9.4},   {-0.2, 7.0, 1.4},   {0.1, -3.1, 4.0},
                                       {0.4, -3.3, -9.0}, {-0.4, -3.4, -21.3}, {0.1, 3.1, 4.0},   {0.4, 3.3, -9.0},
                                       {-0.4, 3.4, -21.3}};

FZvkRelayBonePose Evaluate(const FZvkFigurePose& Pose)
{
    FZvkRelayBonePose Bones;
    ZvkEvaluateRelayPose(Pose, Bones);
    return Bones;
}
}

TEST(ZvkRelaySkeleton, DefaultPoseStandsAtRestOnTheFloor)
{
    const FZvkFigurePose Pose;
    const FZvkRelayBonePose Bones = Evaluate(Pose);
    EXPECT_EQ(ZvkRelayBoneCount(), 17);
    for (int Bone = 0; Bone < 17; ++Bone)
    {
        ExpectNear(Bones.Positions[Bone], RestPositions[Bone], 1e-9, ZvkRelayBones[Bone].Name);
        EXPECT_NEAR(Bones.Rotations[Bone].W, 1.0, 1e-12) << ZvkRelayBones[Bone].Name;
    }
    // Heel ring z -22.4 and toe ring -23.35 stand upright with half-heights 1.6 and 0.65.
    EXPECT_NEAR(ZvkRelaySoleHeight(Pose, Bones, 0), -24.0, 1e-9);
    EXPECT_NEAR(ZvkRelaySoleHeight(Pose, Bones, 1), -24.0, 1e-9);
    // The top strip lies 0.1 over the top cap at 29.4, plus the 0.5 margin.
    EXPECT_NEAR(ZvkRelayHeadTop(Pose), 30.0, 1e-9);
    ExpectNear(ZvkRelayEyePoint(Pose), {1.8, 0.0, 26.0}, 1e-9);
}

TEST(ZvkRelaySkeleton, PelvisYawTurnsTheWholeBodyAboutThePelvis)
{
    FZvkFigurePose Pose;
    Pose.PelvisYaw = 90.0f;
    const FZvkRelayBonePose Bones = Evaluate(Pose);
    // A quarter turn about +z takes (x, y, z) to (-y, x, z) around the pelvis on the z axis.
    for (int Bone = 0; Bone < 17; ++Bone)
    {
        const hv::Vector3& Rest = RestPositions[Bone];
        ExpectNear(Bones.Positions[Bone], {-Rest.Y, Rest.X, Rest.Z}, 1e-9, ZvkRelayBones[Bone].Name);
    }
}

TEST(ZvkRelaySkeleton, ElbowBendSwingsTheHandForward)
{
    FZvkFigurePose Pose;
    Pose.ElbowL = 90.0f;
    const FZvkRelayBonePose Bones = Evaluate(Pose);
    // Hand offset (0.5, -0.2, -8.0) turned -90 degrees about +y becomes (8.0, -0.2, 0.5).
    ExpectNear(Bones.Positions[7], {7.3, -7.0, 9.9}, 1e-9);
    ExpectNear(Bones.Positions[10], RestPositions[10], 1e-9);
}

TEST(ZvkRelaySkeleton, CompactArmsShortenOnlyForearmAndHand)
{
    FZvkFigurePose Pose;
    Pose.bCompactArms = 1;
    const FZvkRelayBonePose Bones = Evaluate(Pose);
    ExpectNear(Bones.Positions[5], RestPositions[5], 1e-9);
    // Elbow 14 % closer: (-0.2, -0.7, -9.8) x 0.86 from the shoulder; wrist 12.5 % closer.
    ExpectNear(Bones.Positions[6], {-0.5 - 0.172, -6.1 - 0.602, 19.2 - 8.428}, 1e-9);
    ExpectNear(Bones.Positions[7], {-0.672 + 0.4375, -6.702 - 0.175, 10.772 - 7.0}, 1e-9);
    Pose.bNativeProportions = 1;
    ExpectNear(ZvkRelayBoneOffset(Pose, 6), {0.6, -1.35, 10.3360881986 - 18.25}, 1e-12);
}

TEST(ZvkRelaySkeleton, TransformsAlwaysHoldSeventeenBones)
{
    const FZvkFigurePose Pose;
    for (const size_t Start : {size_t{0}, size_t{30}})
    {
        std::vector<hv::Transform> Transforms(Start);
        ZvkRelayBoneTransforms(Pose, Transforms);
        ASSERT_EQ(Transforms.size(), 17u);
        ExpectNear(Transforms[13].Location, RestPositions[13], 1e-9);
        ExpectNear(Transforms[13].Scale, {1.0, 1.0, 1.0}, 0.0);
    }
}

TEST(ZvkRelaySkeleton, NativeProportionsUseTheirFixedContactPoints)
{
    FZvkFigurePose Pose;
    Pose.bNativeProportions = 1;
    const FZvkRelayBonePose Bones = Evaluate(Pose);
    // Head 23.5 + highest head point 6.5 + 0.5. The feet rest at -20.5; the right's lowest
    // sole point lies 3.5 under it, on the floor, the left's 3.49123032.
    EXPECT_NEAR(ZvkRelayHeadTop(Pose), 30.5, 1e-9);
    EXPECT_NEAR(ZvkRelaySoleHeight(Pose, Bones, 1), -24.0, 1e-9);
    EXPECT_NEAR(ZvkRelaySoleHeight(Pose, Bones, 0), -23.99123032, 1e-9);
    ExpectNear(ZvkRelayEyePoint(Pose), {2.8, 0.0, 24.4}, 1e-9);
}

TEST(ZvkRelaySkeleton, GripPointAndHandFrameAgree)
{
    FZvkFigurePose Pose;
    // Rest hand: grip (0.2, 0.1, -2.2) from the right wrist at (-0.2, 7.0, 1.4).
    ExpectNear(ZvkRelayGripPoint(Pose, 1), {0.0, 7.1, -0.8}, 1e-9);
    ExpectNear(ZvkRelayGripPoint(Pose, 0), {0.0, -7.1, -0.8}, 1e-9);
    Pose.ElbowR = 40.0f;
    Pose.bAltGrip = 1;
    Pose.bForearmAim = 1;
    const hv::Transform Frame = ZvkRelayHandFrame(Pose);
    ExpectNear(Frame.Location, ZvkRelayGripPoint(Pose, 1), 1e-12);
    // The aimed frame turns the hand a further +90 degrees about +y: its x axis points where the hand's -z does.
    const hv::Vector3 HandDown = Evaluate(Pose).Rotations[10].Rotate({0.0, 0.0, -1.0});
    ExpectNear(Frame.Rotation.Rotate({1.0, 0.0, 0.0}), HandDown, 1e-9);
}
