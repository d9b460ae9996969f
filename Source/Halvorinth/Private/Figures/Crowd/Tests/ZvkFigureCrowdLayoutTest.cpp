/*
 * Builds small worlds out of solid boxes and compares the crowd's and the lineup's layout with
 * numbers worked out by hand. Each world gets its boxes first, then its index, and is queried
 * after that. The origin faces +x, so ahead adds to x and right subtracts from y. Heights that
 * come from the ground get a tolerance of 0.05, while purely computed positions are held to 1e-9.
 */
#include "Game/Figures/Crowd/ZvkFigureCrowdLayout.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// An axis-aligned solid box.
void AddBox(zvk_world* World, const hv::Vector3& Min, const hv::Vector3& Max)
{
    // Each plane is an outward normal and its distance, with the solid where normal · point <=
    // distance. The lower sides therefore negate both: a floor from z = -64 gets normal (0, 0, -1)
    // and distance 64.
    const zvk_plane Planes[6] = {
        {{1, 0, 0}, static_cast<float>(Max.X)},  {{-1, 0, 0}, static_cast<float>(-Min.X)}, {{0, 1, 0}, static_cast<float>(Max.Y)},
        {{0, -1, 0}, static_cast<float>(-Min.Y)}, {{0, 0, 1}, static_cast<float>(Max.Z)},  {{0, 0, -1}, static_cast<float>(-Min.Z)},
    };
    zvk_world_add_brush(World, Planes, 6, 1, 0);
}

// A floor at height 0; the player's origin stands 24 above it.
class ZvkFigureCrowdLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        World = zvk_world_create();
        AddBox(World, {-8192, -8192, -64}, {8192, 8192, 0});
    }
    void TearDown() override { zvk_world_free(World); }
    // Called once a test has added its last box, which is why SetUp adds the floor but leaves the
    // index unbuilt.
    void Build() { zvk_world_build_index(World); }

    zvk_world* World = nullptr;
    FZvkCrowdOrigin Origin{{100.0, 50.0, 24.0}, 0.0};
};
}

TEST_F(ZvkFigureCrowdLayout, GroundIsFoundUnderEachPoint)
{
    AddBox(World, {500, -100, 0}, {700, 100, 40});
    Build();
    EXPECT_NEAR(ZvkCrowdGroundHeight(World, {0, 0, 24}), 24.0, 0.05) << "standing on the floor";
    EXPECT_NEAR(ZvkCrowdGroundHeight(World, {600, 0, 60}), 64.0, 0.05) << "standing on the step";
    // Where no ground is found the given height comes back unchanged, so this and the next two
    // checks compare exactly.
    EXPECT_EQ(ZvkCrowdGroundHeight(World, {0, 0, 9000}), 9000.0) << "nothing within 512 below";
    EXPECT_EQ(ZvkCrowdGroundHeight(World, {0, 0, -30}), -30.0) << "inside the floor";
    EXPECT_EQ(ZvkCrowdGroundHeight(nullptr, {0, 0, 5}), 5.0);
}

TEST_F(ZvkFigureCrowdLayout, CrowdStandsInRowsOfFour)
{
    Build();
    EXPECT_EQ(ZvkLayOutFigureCrowd(World, Origin, 100, 0).size(), 64u);
    EXPECT_TRUE(ZvkLayOutFigureCrowd(World, Origin, 0, 0).empty());
    const std::vector<FZvkCrowdFigure> Crowd = ZvkLayOutFigureCrowd(World, Origin, 9, 0);
    ASSERT_EQ(Crowd.size(), 9u);
    // Figure 5, facing +x: row 1 (260 + 220 ahead), column 1 ((1 - 1.5) x 190 to the right, right being -y).
    const FZvkCrowdFigure& Fifth = Crowd[5];
    EXPECT_EQ(Fifth.Kind, 5);
    EXPECT_NEAR(Fifth.Center.X, 100.0 + 480.0, 1e-9);
    EXPECT_NEAR(Fifth.Center.Y, 50.0 + 95.0, 1e-9);
    EXPECT_NEAR(Fifth.Center.Z, 24.0, 0.05);
    EXPECT_FLOAT_EQ(Fifth.Radius, 90.0f);
    EXPECT_FLOAT_EQ(Fifth.Angle, 235.0f);
    EXPECT_EQ(Fifth.Direction, -1.0f);
    EXPECT_DOUBLE_EQ(Fifth.TimeOffset, 0.29 * 5);
    // Kind 0 stands facing back at the origin.
    EXPECT_EQ(Crowd[8].Kind, 0);
    EXPECT_EQ(Crowd[8].Radius, 0.0f);
    EXPECT_FLOAT_EQ(Crowd[8].Angle, 180.0f);
    EXPECT_EQ(Crowd[8].Direction, 1.0f);
    // Compact: 160 between rows, 70 circles.
    EXPECT_NEAR(ZvkLayOutFigureCrowd(World, Origin, 9, 1)[5].Center.X, 100.0 + 380.0, 1e-9);
    EXPECT_FLOAT_EQ(ZvkLayOutFigureCrowd(World, Origin, 9, 1)[5].Radius, 70.0f);

    // The parked camera: 90 ahead, 20 over the ground, pitched at atan2(43, rows x step + base).
    const FZvkCrowdCamera Camera = ZvkFigureCrowdCamera(World, Origin, 64, 0);
    EXPECT_NEAR(Camera.Position.X, 190.0, 1e-9);
    EXPECT_NEAR(Camera.Position.Z, 44.0, 0.05);
    // The row factor is the index of the last row: 64 figures in fours end in row 15, giving 15 x
    // 130 + 175 = 2125 and a pitch of about 1.16 degrees. Five compact figures end in row 1, so 80
    // + 165 = 245 and about 9.95 degrees.
    EXPECT_NEAR(Camera.Pitch, std::atan2(43.0, 15 * 130.0 + 175.0) * 180.0 / std::numbers::pi, 1e-9);
    EXPECT_NEAR(ZvkFigureCrowdCamera(World, Origin, 5, 1).Pitch, std::atan2(43.0, 80.0 + 165.0) * 180.0 / std::numbers::pi, 1e-9);
}

TEST_F(ZvkFigureCrowdLayout, LineupColoursSplitOnEverySeparator)
{
    EXPECT_EQ(ZvkSuitLineupColors("f00+0f0/00f"), (std::vector<std::string>{"f00", "0f0", "00f"}));
    // Leading, doubled and trailing separators add no empty colours, and a text of nothing but
    // separators gives an empty list.
    EXPECT_EQ(ZvkSuitLineupColors(",,a,,b/"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ZvkSuitLineupColors("+/,").empty());
    const std::vector<std::string> Presets = ZvkSuitLineupColors("");
    ASSERT_EQ(Presets.size(), 12u);
    EXPECT_EQ(Presets[3], ZvkNameColorPresets()[3].Color);
}

TEST_F(ZvkFigureCrowdLayout, LineupStandsAheadAndSqueezesInNarrowPlaces)
{
    Build();
    // Open ground, three figures: C = origin + (90 + 330) ahead; figure i at (44i - 35 - 44) to the right.
    const FZvkSuitLineup Open = ZvkLayOutSuitLineup(World, Origin, 3, 0);
    ASSERT_EQ(Open.Figures.size(), 3u);
    EXPECT_DOUBLE_EQ(Open.Spacing, 1.0);
    for (int Index = 0; Index < 3; ++Index)
    {
        EXPECT_NEAR(Open.Figures[Index].X, 100.0 + 420.0, 1e-9) << Index;
        // To the right of the centre the figures stand at -79, -35 and 9, so y is 129, 85 and 41.
        EXPECT_NEAR(Open.Figures[Index].Y, 50.0 - (44.0 * Index - 79.0), 1e-9) << Index;
        EXPECT_NEAR(Open.Figures[Index].Z, 24.0, 0.05) << Index;
    }
    // The ghost stands at +79, mirroring the first figure about the centre and 70 beyond the last
    // one.
    EXPECT_NEAR(Open.Ghost.Y, 50.0 - 79.0, 1e-9);
    // The camera at the base, 70 - 50 over the ground, looking at the row.
    EXPECT_NEAR(Open.Camera.Position.X, 190.0, 1e-9);
    EXPECT_NEAR(Open.Camera.Position.Z, 44.0, 0.05);
    EXPECT_NEAR(Open.Camera.Yaw, 0.0, 1e-9);
    // Ground 24 under both: atan2(24 + 70 - 24 - (24 + 3), 330).
    EXPECT_NEAR(Open.Camera.Pitch, std::atan2(43.0, 330.0) * 180.0 / std::numbers::pi, 0.05);
}

TEST_F(ZvkFigureCrowdLayout, LineupKeepsOutOfWallsAndCorridors)
{
    // A wall 200 ahead of the base (at x = 100 + 90 + 200).
    AddBox(World, {390, -2000, 0}, {420, 2000, 400});
    Build();
    const FZvkSuitLineup Walled = ZvkLayOutSuitLineup(World, Origin, 2, 3);
    // The row of three in the open stands at 330; with the wall at 200 the distance shrinks no
    // further than 300.
    EXPECT_NEAR(Walled.Figures[0].X, 190.0 + 300.0, 1e-9) << "the row stands at 300, its least distance";

    // A world of its own, since the fixture's already holds the wall. Build and TearDown do not
    // reach it, so it is indexed and freed here; the checks in between must not return early, or
    // it would leak.
    zvk_world* Narrow = zvk_world_create();
    AddBox(Narrow, {-8192, -8192, -64}, {8192, 8192, 0});
    // A corridor 100 wide along x round the row's centre.
    AddBox(Narrow, {-8192, 50 + 50, 0}, {8192, 50 + 80, 200});
    AddBox(Narrow, {-8192, 50 - 80, 0}, {8192, 50 - 50, 200});
    zvk_world_build_index(Narrow);
    const FZvkSuitLineup Squeezed = ZvkLayOutSuitLineup(Narrow, Origin, 12, 0);
    // Twelve figures at full spacing span 11 x 44 = 484, far more than the corridor's 100, so the
    // squeeze stops at its limit: neighbours stand 44 x 0.7 = 30.8 apart.
    EXPECT_DOUBLE_EQ(Squeezed.Spacing, 0.7) << "at most 30 % narrower";
    EXPECT_NEAR(Squeezed.Figures[1].Y - Squeezed.Figures[0].Y, -44.0 * 0.7, 1e-9);
    zvk_world_free(Narrow);
}
