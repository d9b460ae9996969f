/*
 * Checks by number what ZvkLayOutFigurePicture returns on a bare floor, where no wall squeezes the
 * row. The fixture builds the collision world anew for each test and frees it afterwards; both
 * tests share the origin Start. The first covers mode 1 with its posed figures, ghost and camera,
 * the second the turned pair of mode 2 and the crowd of mode 3.
 */
#include "Game/Figures/Crowd/ZvkFigurePicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
double Degrees(double Radians)
{
    return Radians * 180.0 / std::numbers::pi;
}

class ZvkFigurePicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        World = zvk_world_create();
        // A slab 64 thick whose top face is z = 0. A standing box has its origin 24 over that
        // face, which is why Start and the ground level in the rows are at z = 24.
        const zvk_plane Floor[6] = {{{1, 0, 0}, 8192}, {{-1, 0, 0}, 8192}, {{0, 1, 0}, 8192}, {{0, -1, 0}, 8192}, {{0, 0, 1}, 0}, {{0, 0, -1}, 64}};
        zvk_world_add_brush(World, Floor, 6, 1, 0);
        zvk_world_build_index(World);
    }
    void TearDown() override { zvk_world_free(World); }

    zvk_world* World = nullptr;
    // Standing on the floor at the origin, facing +x (right is -y).
    FZvkCrowdOrigin Start{{0.0, 0.0, 24.0}, 0.0};
};
}

TEST_F(ZvkFigurePicture, ThreeFiguresAndAGhostFramedFromTheProbe)
{
    const FZvkFigurePicture Picture = ZvkLayOutFigurePicture(World, Start, 1, 0);
    // This stops the test on a wrong count, because the loop below indexes three entries.
    ASSERT_EQ(Picture.Posed.size(), 3u);
    EXPECT_TRUE(Picture.Crowd.empty());
    // Centre 250 + 90 ahead; open ground keeps the full step 65 and half width 107.5.
    const struct
    {
        int32_t Kind;
        double Y;
        double Z;
    } Rows[] = {{2, 107.5, 42.0}, {1, 42.5, 24.0}, {0, -22.5, 24.0}};
    for (size_t Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(Picture.Posed[Index].PoseKind, Rows[Index].Kind);
        EXPECT_NEAR(Picture.Posed[Index].Position.X, 340.0, 1e-9);
        EXPECT_NEAR(Picture.Posed[Index].Position.Y, Rows[Index].Y, 1e-9);
        EXPECT_NEAR(Picture.Posed[Index].Position.Z, Rows[Index].Z, 0.05) << "the tuck floats 18 over the ground";
    }
    // The first figure turns 35 toward the camera at (90, 0): atan2(-107.5, -250) + 35.
    EXPECT_NEAR(Picture.Posed[0].Yaw, Degrees(std::atan2(-107.5, -250.0)) + 35.0, 1e-9);
    ASSERT_TRUE(Picture.bGhost);
    EXPECT_NEAR(Picture.Ghost.Position.Y, -107.5, 1e-9) << "2 x 65 - 107.5 + 85 to the right";
    // View 0: from the probe 90 ahead, 70 over the ground.
    EXPECT_NEAR(Picture.Camera.Position.X, 90.0, 1e-9);
    EXPECT_NEAR(Picture.Camera.Position.Z, 44.0, 0.05);
    EXPECT_NEAR(Picture.Camera.Yaw, 0.0, 1e-9);
    EXPECT_NEAR(Picture.Camera.Pitch, Degrees(std::atan2(70.0 - 27.0, 250.0)), 0.05);
    EXPECT_NEAR(Picture.GhostViewer.Z, 24.0 + 70.0 - 24.0, 0.05);
}

TEST_F(ZvkFigurePicture, PairsShowTheirBacksAndWideLinesUpTheCrowd)
{
    const FZvkFigurePicture Pair = ZvkLayOutFigurePicture(World, Start, 2, 0);
    // The line to the camera is at about -156.7, so the figure faces -11.7: turned away, with the
    // 35 taken off instead of added.
    EXPECT_NEAR(Pair.Posed[0].Yaw, Degrees(std::atan2(-107.5, -250.0)) + 180.0 - 35.0, 1e-9);

    // Wide, view 1: eight racers at (52 i - 182) to the right, seen from 175 behind the centre.
    const FZvkFigurePicture Wide = ZvkLayOutFigurePicture(World, Start, 3, 1);
    EXPECT_TRUE(Wide.Posed.empty());
    EXPECT_FALSE(Wide.bGhost);
    ASSERT_EQ(Wide.Crowd.size(), 8u);
    for (size_t Index = 0; Index < 8; ++Index)
    {
        const FZvkCrowdFigure& Figure = Wide.Crowd[Index];
        EXPECT_EQ(Figure.Kind, Index);
        EXPECT_EQ(Figure.Radius, 0.0f) << "standing in place";
        // Index 0 lands at Y 182 and index 7 at -182, so the eight are centred on the line ahead.
        EXPECT_NEAR(Figure.Center.Y, -(52.0 * Index - 182.0), 1e-9);
        EXPECT_DOUBLE_EQ(Figure.TimeOffset, 0.37 * Index);
        const double Toward = Degrees(std::atan2(-Figure.Center.Y, 165.0 - 340.0));
        EXPECT_NEAR(Figure.Angle, Toward + 25.0, 1e-4) << "wide never mirrors";
    }
    EXPECT_NEAR(Wide.Camera.Position.X, 165.0, 1e-9);
    EXPECT_EQ(Wide.CrowdGlows.size(), 8u);
}
