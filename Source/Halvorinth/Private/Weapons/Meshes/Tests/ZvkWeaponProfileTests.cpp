/*
 * Pins three lookups to literal values: the viewmodel profile of a model kind, its hand points,
 * and the transform made from a profile and a motion. The first three tests walk tables of kinds,
 * and two of them include kinds outside the known range to fix the fallback. The last test starts
 * from the real profile of kind 1 and varies the motion, so changing that kind's offset or
 * rotation shifts its expected poses too.
 */
#include "Game/Weapons/Public/ZvkWeaponProfile.h"

#include <gtest/gtest.h>

namespace
{
// EXPECT_FLOAT_EQ allows four units in the last place, so rounding in single precision passes
// while a changed colour fails.
void ExpectColor(const hv::LinearColor& Actual, const hv::LinearColor& Expected)
{
    EXPECT_FLOAT_EQ(Actual.R, Expected.R);
    EXPECT_FLOAT_EQ(Actual.G, Expected.G);
    EXPECT_FLOAT_EQ(Actual.B, Expected.B);
    EXPECT_FLOAT_EQ(Actual.A, Expected.A);
}

void ExpectNear(const hv::Vector3& Actual, const hv::Vector3& Expected, double Tolerance = 1e-9)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}
}

TEST(WeaponProfile, TableKindsHaveTheirPoseColoursAndFlash)
{
    struct FCase
    {
        int32_t Kind;
        hv::Vector3 Offset;
        hv::LinearColor Accent, Body, Metal;
        bool bShard;
        float FlashLength, FlashRadius;
    };
    // Kind 0 stands apart as the one row with the shard material and a y offset of 14. Kinds 2, 3
    // and 12 have the same offset as the two fallback rows, so the accents and bodies tell them
    // apart.
    const FCase Cases[] = {
        {0, {18, 14, -15}, {0.46f, 0.16f, 1, 1}, {0.12f, 0.13f, 0.16f, 1}, {0.4f, 0.43f, 0.5f, 1}, true, 5.5f, 0.6f},
        {1, {20, 12, -16}, {1, 0.25f, 0.07f, 1}, {0.22f, 0.245f, 0.27f, 1}, {0.3f, 0.37f, 0.43f, 1}, false, 8, 1.7f},
        {2, {18, 11, -15}, {0.12f, 0.66f, 1, 1}, {0.24f, 0.31f, 0.34f, 1}, {0.3f, 0.37f, 0.43f, 1}, false, 4, 1.1f},
        {3, {18, 11, -15}, {0.52f, 1, 0.26f, 1}, {0.14f, 0.18f, 0.16f, 1}, {0.3f, 0.37f, 0.43f, 1}, false, 5.5f, 0.6f},
        {12, {18, 11, -15}, {0.22f, 1, 0.26f, 1}, {0.16f, 0.22f, 0.17f, 1}, {0.3f, 0.37f, 0.32f, 1}, false, 6, 1.8f},
        // Outside the kinds: the long gun's colours, but offset y 11, the
        // common metal and no shard material.
        {13, {18, 11, -15}, {0.46f, 0.16f, 1, 1}, {0.12f, 0.13f, 0.16f, 1}, {0.3f, 0.37f, 0.43f, 1}, false, 5.5f, 0.6f},
        {-1, {18, 11, -15}, {0.46f, 0.16f, 1, 1}, {0.12f, 0.13f, 0.16f, 1}, {0.3f, 0.37f, 0.43f, 1}, false, 5.5f, 0.6f},
    };
    for (const FCase& Case : Cases)
    {
        // Adds the kind to failures raised inside ExpectColor, whose own position says nothing
        // about the row.
        SCOPED_TRACE(Case.Kind);
        const FZvkWeaponModelProfile Profile = ZvkWeaponModelProfile(Case.Kind);
        EXPECT_EQ(Profile.Offset, Case.Offset);
        EXPECT_EQ(Profile.Rotation, (hv::Rotator{3, -5, -5}));
        EXPECT_EQ(Profile.Scale, 1.0f);
        ExpectColor(Profile.AccentColor, Case.Accent);
        ExpectColor(Profile.BodyColor, Case.Body);
        ExpectColor(Profile.MetalColor, Case.Metal);
        EXPECT_EQ(Profile.UsesShardMaterial, Case.bShard);
        EXPECT_FLOAT_EQ(Profile.FlashLength, Case.FlashLength);
        EXPECT_FLOAT_EQ(Profile.FlashRadius, Case.FlashRadius);
        EXPECT_FLOAT_EQ(Profile.EmitterGlow, 0.045f);
        EXPECT_FLOAT_EQ(Profile.StripGlow, 2.8f);
        EXPECT_EQ(Profile.EjectPoint, hv::Vector3{});
    }
}

TEST(WeaponProfile, CatalogueGunKindsSharePoseAndFlashByFamily)
{
    struct FCase
    {
        int32_t Kind;
        hv::Rotator Rotation;
        float FlashLength, FlashRadius;
    };
    // Rotation and flash change together in three runs: 4 to 6, 7 to 9, and 10 to 11. The first
    // and last run share a flash size and differ in rotation.
    const FCase Cases[] = {
        {4, {3, -5, -5}, 7, 1.35f}, {5, {3, -5, -5}, 7, 1.35f}, {6, {3, -5, -5}, 7, 1.35f},
        {7, {1, -8, 6}, 5, 1.0f},   {8, {1, -8, 6}, 5, 1.0f},   {9, {1, -8, 6}, 5, 1.0f},
        {10, {4, -4, -8}, 7, 1.35f}, {11, {4, -4, -8}, 7, 1.35f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Kind);
        const FZvkWeaponModelProfile Profile = ZvkWeaponModelProfile(Case.Kind);
        EXPECT_EQ(Profile.Rotation, Case.Rotation);
        EXPECT_FLOAT_EQ(Profile.FlashLength, Case.FlashLength);
        EXPECT_FLOAT_EQ(Profile.FlashRadius, Case.FlashRadius);
        EXPECT_TRUE(Profile.UsesShardMaterial);
        EXPECT_FLOAT_EQ(Profile.EmitterGlow, 0.01f);
        EXPECT_FLOAT_EQ(Profile.StripGlow, 1.2f);
        EXPECT_EQ(Profile.Scale, 1.0f);
        EXPECT_NE(Profile.EjectPoint, hv::Vector3{});
    }
    // One kind from each run is checked for offset, accent and eject point. The vectors are
    // compared exactly, so an eject point of 2.15 has to be held as a double: the same literal
    // widened from single precision would not be equal.
    const std::tuple<int32_t, hv::Vector3, hv::LinearColor, hv::Vector3> Rows[] = {
        {4, {22, 13, -13.5}, {1, 0.08f, 0.45f, 1}, {15.5, 2.15, 1.0}},
        {8, {18, 11, -9}, {0.03f, 0.75f, 1, 1}, {15, 1.65, 0.4}},
        {11, {26, 14.5, -17}, {1, 0.08f, 0.1f, 1}, {25, 1.4, 0.2}},
    };
    for (const auto& [Kind, Offset, Accent, Eject] : Rows)
    {
        const FZvkWeaponModelProfile Profile = ZvkWeaponModelProfile(Kind);
        EXPECT_EQ(Profile.Offset, Offset) << Kind;
        ExpectColor(Profile.AccentColor, Accent);
        EXPECT_EQ(Profile.EjectPoint, Eject) << Kind;
    }
}

TEST(WeaponProfile, HandPointsFollowTheKind)
{
    // Kinds 2 and 12 share both points; kinds 1 and 3 share the grip, with supports 1 apart in x.
    // Kinds 4 and 11 agree with the fallback that 13 and -3 get.
    const std::tuple<int32_t, hv::Vector3, hv::Vector3> Cases[] = {
        {0, {4, 0, -8}, {23, -1, -4}},   {1, {10, 0, -9}, {30, -1, -5}}, {2, {16, 0, -10}, {35, -1, -7}}, {12, {16, 0, -10}, {35, -1, -7}},
        {3, {10, 0, -9}, {29, -1, -5}},  {6, {27, 0, -9}, {44, -1, -4}}, {7, {7, 0, -10}, {8, -3, -11}},  {8, {7, 0, -8}, {8, -3, -9}},
        {9, {7, 0, -8}, {8, -3, -9}},    {4, {8, 0, -8}, {28, -1, -5}},  {11, {8, 0, -8}, {28, -1, -5}}, {13, {8, 0, -8}, {28, -1, -5}},
        {-3, {8, 0, -8}, {28, -1, -5}},
    };
    for (const auto& [Kind, Grip, Support] : Cases)
    {
        const FZvkWeaponHandPoints Points = ZvkWeaponHandPoints(Kind);
        EXPECT_EQ(Points.Grip, Grip) << Kind;
        EXPECT_EQ(Points.Support, Support) << Kind;
    }
}

TEST(WeaponProfile, TheViewmodelTransformMovesWithTheMotion)
{
    FZvkWeaponModelProfile Profile = ZvkWeaponModelProfile(1);
    // A scale other than 1 shows that it reaches Pose.Scale and leaves the location alone: at rest
    // the expected location is still the full offset.
    Profile.Scale = 0.5f;
    struct FCase
    {
        const char* Name;
        FZvkViewmodelMotion Motion;
        hv::Rotator Rotation;
        hv::Vector3 Location;
    };
    auto With = [](auto Set) {
        FZvkViewmodelMotion Motion;
        Set(Motion);
        return Motion;
    };
    // Profile 1: offset (20, 12, -16), rotation (3, -5, -5).
    const FCase Cases[] = {
        {"at rest", {}, {3, -5, -5}, {20, 12, -16}},
        {"tilt 1: (10, 6, 38) degrees and (-2, -1, 3.5)", With([](FZvkViewmodelMotion& M) { M.Tilt = 1; }), {13, 1, 33}, {18, 11, -12.5}},
        {"kick 2 with back 1.5, pitch 3, roll 4", With([](FZvkViewmodelMotion& M) { M.Kick = 2; M.KickBack = 1.5f; M.KickPitch = 3; M.KickRoll = 4; }), {9, -5, -1}, {17, 12, -16}},
        {"tilt jolt 0.5", With([](FZvkViewmodelMotion& M) { M.TiltJolt = 0.5f; }), {1, -5, -5}, {20, 12, -15.45}},
        {"sway (2, 1), bob (0.5, 0.25), dip 0.75",
         With([](FZvkViewmodelMotion& M) { M.Sway = {2, 1}; M.BobSide = 0.5f; M.BobUp = 0.25f; M.Dip = 0.75f; }), {3, -5, -7}, {20, 10.5, -17.5}},
    };
    // The sway row adds up as y = 12 - 2 + 0.5 = 10.5 and z = -16 - 1 + 0.25 - 0.75 = -17.5. In
    // the kick row the pitch gains 2 * 3 and x loses 2 * 1.5, while the roll gains 4.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const hv::Transform Pose = ZvkViewmodelTransform(Profile, Case.Motion);
        // Looser than the default tolerance because a single-precision 0.55, as in the jolt row,
        // is already off by about 1.2e-8.
        ExpectNear(Pose.Location, Case.Location, 1e-6);
        // Comparing components also fixes the sign: q and -q are the same rotation but would not
        // both pass.
        const hv::Quat Expected = hv::Quat::FromRotator(Case.Rotation);
        EXPECT_NEAR(Pose.Rotation.X, Expected.X, 1e-9);
        EXPECT_NEAR(Pose.Rotation.Y, Expected.Y, 1e-9);
        EXPECT_NEAR(Pose.Rotation.Z, Expected.Z, 1e-9);
        EXPECT_NEAR(Pose.Rotation.W, Expected.W, 1e-9);
        EXPECT_EQ(Pose.Scale, (hv::Vector3{0.5, 0.5, 0.5}));
    }
}
