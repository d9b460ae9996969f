/*
 * Checks blending, mirroring, comparing and presets of figure poses, partly on the fields and
 * partly on the evaluated bones. A deliberately lopsided pose serves the blend and mirror tests,
 * so a left-right swap or a missed sign cannot go unnoticed through symmetry. Equality has two
 * levels here: ZvkFigurePosesEqual skips fields that have no visible effect, while ExpectIdentical
 * adds checks on exact values.
 */
#include "Game/Figures/Body/Tests/ZvkRelayTestSupport.h"

#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace
{
// A pose with every kind of field away from its default and no symmetry.
FZvkFigurePose LopsidedPose()
{
    FZvkFigurePose Pose;
    Pose.PoseWeight = 0.6f;
    Pose.RootOffset = {0.5, 1.5, -0.25};
    Pose.BoneRotations[2] = ZvkQx(10.0) * ZvkQz(20.0);
    Pose.BoneRotations[6] = ZvkQy(-35.0);
    Pose.BoneRotations[12] = ZvkQx(5.0) * ZvkQy(40.0);
    Pose.BaseOffset = {-1.0, 2.0, 0.5};
    Pose.HoldOffset = {0.25, -0.75, 1.0};
    Pose.PelvisYaw = 12.0f;
    Pose.PelvisRoll = -4.0f;
    Pose.TorsoYaw = 7.0f;
    Pose.TorsoRoll = 3.0f;
    Pose.HeadYaw = -9.0f;
    Pose.HeadRoll = 2.0f;
    Pose.UpperArmLSwing = 25.0f;
    Pose.UpperArmLSpread = 10.0f;
    Pose.ElbowL = 60.0f;
    Pose.ThighRSwing = 40.0f;
    Pose.KneeR = 70.0f;
    Pose.AnkleR = -15.0f;
    Pose.AimRotation = {10.0, 20.0, 5.0};
    Pose.bMirrorCycle = 1;
    return Pose;
}

void ExpectIdentical(const FZvkFigurePose& A, const FZvkFigurePose& B)
{
    EXPECT_TRUE(ZvkFigurePosesEqual(A, B));
    // The flag, the phase and the raw rotations are compared separately because pose equality can
    // ignore differences in values that do not show.
    EXPECT_EQ(A.bMirrorCycle, B.bMirrorCycle);
    EXPECT_EQ(A.CyclePhaseA, B.CyclePhaseA);
    for (int Bone = 0; Bone < 17; ++Bone)
    {
        // Comparing bytes is stricter than comparing numbers: it tells 0.0 from -0.0, so a
        // rotation that was recomputed rather than copied can fail.
        EXPECT_EQ(std::memcmp(&A.BoneRotations[Bone], &B.BoneRotations[Bone], sizeof(hv::Quat)), 0) << Bone;
    }
}
}

TEST(ZvkFigurePoseOps, BlendEndsGiveEachInputExactly)
{
    const FZvkFigurePose A = LopsidedPose();
    const FZvkFigurePose B = ZvkPresetFigurePose(1);
    // Negative fractions and NaN must behave like 0 and return the first pose untouched.
    const double Fractions[] = {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()};
    for (const double Fraction : Fractions)
    {
        ExpectIdentical(ZvkBlendFigurePoses(A, B, Fraction), A);
    }
    ExpectIdentical(ZvkBlendFigurePoses(A, B, 1.0), B);
    ExpectIdentical(ZvkBlendFigurePoses(A, B, 3.0), B);
}

TEST(ZvkFigurePoseOps, BlendFadesTheExplicitPartByItsWeight)
{
    FZvkFigurePose Channels;
    Channels.KneeL = 40.0f;
    Channels.HeadCeiling = 0.0f;
    FZvkFigurePose Explicit;
    Explicit.PoseWeight = 1.0f;
    Explicit.BoneRotations[12] = ZvkQy(90.0);
    Explicit.HeadCeiling = 27.0f;
    Explicit.bHoldWeapon = 1;
    const FZvkFigurePose Half = ZvkBlendFigurePoses(Channels, Explicit, 0.5);
    EXPECT_FLOAT_EQ(Half.PoseWeight, 0.5f);
    // y = 0.5 x 1 / 0.5 = 1: the rotations are all b's.
    EXPECT_NEAR(Half.BoneRotations[12].Y, std::sin(std::numbers::pi / 4.0), 1e-12);
    // Ordinary channels mix linearly, here 40 with the default 0. The ceiling below does not: a
    // plain mix would give 13.5 instead of 27.
    EXPECT_FLOAT_EQ(Half.KneeL, 20.0f);
    // Only one ceiling is set, so it is kept; flags switch at one half.
    EXPECT_FLOAT_EQ(Half.HeadCeiling, 27.0f);
    EXPECT_EQ(Half.bHoldWeapon, 1);
    EXPECT_EQ(ZvkBlendFigurePoses(Channels, Explicit, 0.49).bHoldWeapon, 0);
}

TEST(ZvkFigurePoseOps, MirrorTwiceIsTheIdentity)
{
    const FZvkFigurePose Pose = LopsidedPose();
    const FZvkFigurePose Once = ZvkMirrorFigurePose(Pose);
    EXPECT_FALSE(ZvkFigurePosesEqual(Once, Pose));
    // Mirroring toggles this flag rather than copying it, which is what lets a second mirroring
    // restore it.
    EXPECT_EQ(Once.bMirrorCycle, 0);
    // The left arm's 25 moves to the right arm. Yaw changes sign under a left-right mirror, while
    // pitch stays.
    EXPECT_FLOAT_EQ(Once.UpperArmRSwing, 25.0f);
    EXPECT_FLOAT_EQ(Once.PelvisYaw, -12.0f);
    EXPECT_EQ(Once.AimRotation.Pitch, 10.0);
    ExpectIdentical(ZvkMirrorFigurePose(Once), Pose);
}

TEST(ZvkFigurePoseOps, MirroredPoseEvaluatesToTheMirroredBody)
{
    FZvkFigurePose Pose = LopsidedPose();
    Pose.bMirrorCycle = 0;
    FZvkRelayBonePose Bones;
    FZvkRelayBonePose Mirrored;
    ZvkEvaluateRelayPose(Pose, Bones);
    ZvkEvaluateRelayPose(ZvkMirrorFigurePose(Pose), Mirrored);
    // Maps each bone to its counterpart on the other side: 5 to 7 swap with 8 to 10, 11 to 13 with
    // 14 to 16, and 0 to 4 lie on the middle line and map to themselves.
    const int Partner[17] = {0, 1, 2, 3, 4, 8, 9, 10, 5, 6, 7, 14, 15, 16, 11, 12, 13};
    for (int Bone = 0; Bone < 17; ++Bone)
    {
        const hv::Vector3& Source = Bones.Positions[Partner[Bone]];
        // The mirror plane is y = 0, so x and z must match the partner bone while y is negated.
        ExpectNear(Mirrored.Positions[Bone], {Source.X, -Source.Y, Source.Z}, 1e-9, ZvkRelayBones[Bone].Name);
    }
}

TEST(ZvkFigurePoseOps, CyclePhasesCountOnlyWhereTheyShow)
{
    FZvkFigurePose A;
    A.CycleWeightA = 1.0f;
    FZvkFigurePose B = A;
    B.CyclePhaseA = 0.5;
    EXPECT_TRUE(ZvkFigurePosesEqual(A, B));
    // The phase difference starts to count once native proportions are on and the cycle has
    // weight; taking away the weight hides it again.
    A.bNativeProportions = 1;
    B.bNativeProportions = 1;
    EXPECT_FALSE(ZvkFigurePosesEqual(A, B));
    A.CycleWeightA = B.CycleWeightA = 0.0f;
    EXPECT_TRUE(ZvkFigurePosesEqual(A, B));
    // Explicit rotations without weight are not compared either.
    FZvkFigurePose C;
    FZvkFigurePose D;
    D.BoneRotations[3] = ZvkQz(30.0);
    EXPECT_TRUE(ZvkFigurePosesEqual(C, D));
    C.PoseWeight = D.PoseWeight = 0.5f;
    EXPECT_FALSE(ZvkFigurePosesEqual(C, D));
}

TEST(ZvkFigurePoseOps, PresetsFollowTheirTable)
{
    // Numbers outside the presets 0 to 3, on either side, give the default pose.
    ExpectIdentical(ZvkPresetFigurePose(4), FZvkFigurePose{});
    ExpectIdentical(ZvkPresetFigurePose(-1), FZvkFigurePose{});
    const FZvkFigurePose Stride = ZvkPresetFigurePose(1);
    EXPECT_FLOAT_EQ(Stride.UpperArmLSwing, 38.0f);
    EXPECT_FLOAT_EQ(Stride.UpperArmRSwing, -36.0f);
    EXPECT_FLOAT_EQ(Stride.AnkleL, -22.0f);
    EXPECT_FLOAT_EQ(Stride.TorsoYaw, 8.0f);
    EXPECT_FLOAT_EQ(ZvkPresetFigurePose(2).GroundWeight, 0.0f);
    EXPECT_FLOAT_EQ(ZvkPresetFigurePose(2).KneeL, 118.0f);
    EXPECT_FLOAT_EQ(ZvkPresetFigurePose(0).CycleWeightA, 1.0f);

    const FZvkFigurePose Crouch = ZvkPresetFigurePose(3);
    // A second request must match to the bit, so however the bend is found, it has to be
    // repeatable.
    ExpectIdentical(ZvkPresetFigurePose(3), Crouch);
    EXPECT_EQ(Crouch.BaseOffset.X, -4.2);
    // The head pitches back by as much as the torso leans forward, so the two cancel out.
    EXPECT_FLOAT_EQ(Crouch.HeadPitch, -Crouch.TorsoPitch);
    EXPECT_GT(Crouch.TorsoPitch, 0.0f);
    EXPECT_LT(Crouch.TorsoPitch, 70.0f);
    // Bent exactly so far that the eyes sit at height 12.
    EXPECT_NEAR(ZvkRelayEyePoint(Crouch).Z, 12.0, 1e-4);
}
