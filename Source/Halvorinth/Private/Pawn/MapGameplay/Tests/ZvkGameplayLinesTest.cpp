#include "Game/Pawn/MapGameplay/ZvkGameplayLines.h"
#include "Game/Pawn/MapGameplay/ZvkMoverPoses.h"
#include "Game/Pawn/Public/ZvkMapGameplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
zvk_player_state HookState(int32_t Mode, float X, float Y, float Z)
{
    zvk_player_state State{};
    State.gameplay_section.active = 1;
    State.gameplay_section.hook_state = Mode;
    State.gameplay_section.hook_point[0] = X;
    State.gameplay_section.hook_point[1] = Y;
    State.gameplay_section.hook_point[2] = Z;
    return State;
}
}

TEST(FZvkGameplayLines, HookHasCableLinksAndAHeadOfItsMode)
{
    // A hook 100 units ahead: links at 5, 15, ..., 75 (while 100 > h + 15):
    // eight, besides the cable; a flying head is a cross of two bands, an
    // attached one a circle of ten.
    struct FCase
    {
        const char* What;
        int32_t Mode;
        float Length;
        int32_t Quads;
    };
    const FCase Cases[] = {
        {"flying", 1, 100.0f, 1 + 8 + 2},
        {"attached", 2, 100.0f, 1 + 8 + 10},
        {"short: no links", 2, 10.0f, 1 + 10},
        {"not out", 0, 100.0f, 0},
    };
    for (const FCase& Each : Cases)
    {
        FZvkLineMesh Mesh;
        const zvk_player_state State = HookState(Each.Mode, Each.Length, 0.0f, 0.0f);
        ZvkBuildHookLine(1.0, Mesh, {50.0, 0.0, 200.0}, State, State, 1.0, {0.0, 0.0, 0.0});
        EXPECT_EQ(Mesh.QuadCount, Each.Quads) << Each.What;
        EXPECT_EQ(Mesh.Vertices.size(), 4u * static_cast<size_t>(Each.Quads)) << Each.What;
        EXPECT_EQ(Mesh.Triangles.size(), 6u * static_cast<size_t>(Each.Quads)) << Each.What;
    }
}

TEST(FZvkGameplayLines, CableIsABandAcrossTheViewAndAFlyingEndFollowsTheFraction)
{
    // Flying from map x 0 to 100 between two states, drawn at fraction 0.25:
    // the end is at x 25. Seen from straight above, the cable's band of width
    // 0.9 spans y -0.45..0.45 in the game's axes.
    FZvkLineMesh Mesh;
    const zvk_player_state Previous = HookState(1, 0.0f, 40.0f, 0.0f);
    const zvk_player_state Current = HookState(1, 100.0f, 40.0f, 0.0f);
    ZvkBuildHookLine(1.0, Mesh, {0.0, -40.0, 500.0}, Previous, Current, 0.25, {-50.0, -40.0, 0.0});
    ASSERT_GE(Mesh.QuadCount, 1);
    const hv::Vector3 Expected[] = {{-50.0, -40.45, 0.0}, {-50.0, -39.55, 0.0}, {25.0, -39.55, 0.0}, {25.0, -40.45, 0.0}};
    for (size_t Corner = 0; Corner < 4; ++Corner)
    {
        EXPECT_NEAR(Mesh.Vertices[Corner].X, Expected[Corner].X, 1e-4) << Corner;
        EXPECT_NEAR(Mesh.Vertices[Corner].Y, Expected[Corner].Y, 1e-4) << Corner;
        EXPECT_NEAR(Mesh.Vertices[Corner].Z, 0.0, 1e-4) << Corner;
    }
}

TEST(FZvkGameplayLines, TeleportRingWidensAndThinsWithAge)
{
    // u = age / 0.42; inner 46u + 14, outer inner + 3(1 - u) + 0.3.
    struct FCase
    {
        float Age;
        double Inner;
        double Outer;
    };
    const FCase Cases[] = {{0.0f, 14.0, 17.3}, {0.21f, 37.0, 38.8}, {0.42f, 60.0, 60.3}};
    for (const FCase& Each : Cases)
    {
        FZvkLineMesh Mesh;
        ZvkAddTeleportRing(2.0, Mesh, {{100.0, 50.0, 10.0}, Each.Age});
        ASSERT_EQ(Mesh.QuadCount, 24);
        // Quad 0 at angles 0 and 15: inner start, inner end, outer end, outer start.
        EXPECT_NEAR(Mesh.Vertices[0].X, 100.0 + 2.0 * Each.Inner, 1e-4) << Each.Age;
        EXPECT_NEAR(Mesh.Vertices[3].X, 100.0 + 2.0 * Each.Outer, 1e-4) << Each.Age;
        EXPECT_NEAR(Mesh.Vertices[1].Y, 50.0 + 2.0 * Each.Inner * std::sin(15.0 * 3.14159265358979 / 180.0), 1e-4) << Each.Age;
        EXPECT_DOUBLE_EQ(Mesh.Vertices[2].Z, 10.0);
        EXPECT_EQ(Mesh.Normals[0], (hv::Vector3{0.0, 0.0, 1.0}));
    }
}

TEST(FZvkMoverPoses, PosesBlendLinearlyAndTurnTheShortWay)
{
    const FZvkMoverPose From{{0, 0, 0}, {10, 0, 0}, {0, 350, 10}, false};
    const FZvkMoverPose To{{0, 0, 64}, {20, 0, 0}, {0, 10, -170}, false};
    const FZvkMoverPose Half = ZvkLerpMoverPose(From, To, 0.5);
    EXPECT_DOUBLE_EQ(Half.Offset.Z, 32.0);
    EXPECT_DOUBLE_EQ(Half.Origin.X, 15.0);
    // 350 to 10 is 20 degrees on: halfway 360. 10 to -170 differs by -180,
    // already within -180..180: halfway -80.
    EXPECT_DOUBLE_EQ(Half.Angles.Y, 360.0);
    EXPECT_DOUBLE_EQ(Half.Angles.Z, -80.0);
    EXPECT_DOUBLE_EQ(ZvkLerpMoverPose(From, To, 3.0).Offset.Z, 64.0) << "the fraction stops at 1";

    FZvkMoverPose Parked = To;
    Parked.Offset = {0, 0, 2000000};
    Parked.bOutOfWorld = ZvkIsMoverOutOfWorld(Parked.Offset);
    EXPECT_TRUE(Parked.bOutOfWorld);
    EXPECT_FALSE(ZvkIsMoverOutOfWorld({1000000, -1000000, 0})) << "a million itself is inside";
    EXPECT_EQ(ZvkLerpMoverPose(From, Parked, 0.5).Offset, Parked.Offset) << "leaving the world jumps";
    EXPECT_EQ(ZvkLerpMoverPose(Parked, From, 0.5).Offset, From.Offset) << "coming back jumps";
}
