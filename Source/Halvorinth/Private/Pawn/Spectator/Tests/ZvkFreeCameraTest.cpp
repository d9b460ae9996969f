#include "Game/Pawn/Spectator/ZvkFreeCamera.h"

#include "ZvkPawnTestFixture.h"
#include "zvk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
FZvkLobbyPlayer Player(const char* Id, bool bSpectating = false, bool bLiveHidden = false)
{
    FZvkLobbyPlayer Made;
    Made.Id = Id;
    Made.bSpectating = bSpectating;
    Made.bLiveHidden = bLiveHidden;
    return Made;
}

// A floor brush under the camera's flight: the top face at z = 0. The
// caller frees the course.
zvk_course FloorCourse()
{
    zvk_course Floor{};
    const std::string Map = "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-1024, -1024, -64, 1024, 1024, 0) + "}\n";
    zvk_map Parsed{};
    char Error[256] = {0};
    EXPECT_TRUE(zvk_course_load(&Floor, Map.c_str(), &Parsed, nullptr, nullptr, Error, sizeof Error)) << Error;
    zvk_map_free(&Parsed);
    return Floor;
}
}

TEST(ZvkFreeCamera, FollowTakesTheNextRacerInRosterOrder)
{
    const FZvkLobbyPlayer Roster[] = {Player("me"), Player("a"), Player("watcher", true), Player("b"), Player("hidden", false, true), Player("c")};
    const struct
    {
        const char* Current;
        const char* Next;
    } Steps[] = {{"", "a"}, {"a", "b"}, {"b", "c"}, {"c", "a"}, {"gone", "a"}, {"watcher", "a"}};
    for (const auto& Step : Steps)
        EXPECT_EQ(ZvkNextFollowTarget(Roster, "me", Step.Current), Step.Next) << Step.Current;

    const FZvkLobbyPlayer Alone[] = {Player("me"), Player("a")};
    EXPECT_EQ(ZvkNextFollowTarget(Alone, "me", "a"), "a") << "one racer keeps being followed";
    const FZvkLobbyPlayer Nobody[] = {Player("me"), Player("w", true)};
    EXPECT_EQ(ZvkNextFollowTarget(Nobody, "me", ""), "");
    // An empty own id matches only another empty id.
    const FZvkLobbyPlayer Unnamed[] = {Player(""), Player("x")};
    EXPECT_EQ(ZvkNextFollowTarget(Unnamed, "", ""), "x");
}

TEST(ZvkFreeCamera, FollowByNameTakesTheWholeNameBeforeABeginning)
{
    const auto Named = [](const char* Id, const char* Name, bool bSpectating = false, bool bLiveHidden = false) {
        FZvkLobbyPlayer Made = Player(Id, bSpectating, bLiveHidden);
        Made.Name = Name;
        return Made;
    };
    const FZvkLobbyPlayer Roster[] = {Named("me", "Al"),          Named("w", "Alan", true),   Named("h", "Alba", false, true),
                                      Named("a", "^1Al^7ina"),    Named("b", "  Al  "),       Named("c", "Bob")};
    const struct
    {
        const char* Name;
        const char* Id;
    } Cases[] = {
        {"al", "b"},      // the whole name, spaces and case aside, before "Alina" that starts with it
        {"ALI", "a"},     // colour codes are no part of the name
        {" bob ", "c"},
        {"alan", ""},     // spectating
        {"alba", ""},     // hiding its live route
        {"alb", ""},
        {"", ""},
        {"   ", ""},
        {"z", ""},
    };
    for (const auto& Case : Cases)
    {
        const FZvkLobbyPlayer* Found = ZvkFollowTargetNamed(Roster, "me", Case.Name);
        EXPECT_EQ(Found ? Found->Id : std::string(), Case.Id) << "'" << Case.Name << "'";
    }
    const FZvkLobbyPlayer OnlyMe[] = {Named("me", "Al")};
    EXPECT_EQ(ZvkFollowTargetNamed(OnlyMe, "me", "al"), nullptr) << "never the player's own entry";
}

TEST(ZvkFreeCamera, ReachesFullSpeedIn180MsAndStopsIn140Ms)
{
    // Rate x speed x time: 5.5555553 x 0.18 = 1 of the speed; 7.142857 x 0.14 = 1.
    const struct
    {
        const char* What;
        hv::Vector3 Start;
        hv::Vector3 Wish;
        float Seconds;
        double Speed;
    } Cases[] = {
        {"half way up", {}, {1.0, 0.0, 0.0}, 0.088f, 1600.0 * 5.5555553 * 0.088},
        {"full speed", {}, {2.0, 0.0, 0.0}, 0.2f, 1600.0},
        {"half way down", {1600.0, 0.0, 0.0}, {}, 0.072f, 1600.0 - 1600.0 * 7.142857 * 0.072},
    };
    for (const auto& Case : Cases)
    {
        FZvkFreeCameraState Camera{{0.0, 0.0, 100.0}, Case.Start};
        // Frames of at most 0.1 s, spent in 8 ms steps.
        float Left = Case.Seconds;
        int Frames = 0;
        while (Left > 1e-6f && Frames < 100)
        {
            const float Frame = std::min(Left, 0.1f);
            ZvkFreeCameraMove(Camera, Case.Wish, 1600.0f, Frame, nullptr, nullptr, {});
            Left -= Frame;
            ++Frames;
        }
        EXPECT_NEAR(Camera.Velocity.Length(), Case.Speed, 1e-3) << Case.What;
    }
    // Reaching full speed from rest covers the average of each step's velocities.
    FZvkFreeCameraState Camera{{}, {}};
    ZvkFreeCameraMove(Camera, {0.0, 1.0, 0.0}, 1000.0f, 0.016f, nullptr, nullptr, {});
    const double Rise = 1000.0 * 5.5555553 * 0.008;
    EXPECT_NEAR(Camera.Position.Y, 0.5 * Rise * 0.008 + 1.5 * Rise * 0.008, 1e-6);
}

TEST(ZvkFreeCamera, SlidesOnTheFloorAndStaysInTheBounds)
{
    zvk_course Floor = FloorCourse();
    const zvk_world* World = Floor.world;
    const FZvkFreeCameraBounds Bounds = ZvkFreeCameraBoundsOf(World);
    ASSERT_TRUE(Bounds.bValid);
    EXPECT_NEAR(Bounds.Max.Z, -10.0, 1e-3) << "the brush's top less 10";

    // Flying down and forward onto the floor: the box of 10 rests on it,
    // the forward motion goes on.
    FZvkFreeCameraState Camera{{0.0, 0.0, 30.0}, {}};
    const FZvkFreeCameraBounds Open{{-2000.0, -2000.0, -2000.0}, {2000.0, 2000.0, 2000.0}, true};
    for (int Frame = 0; Frame < 10; ++Frame)
        ZvkFreeCameraMove(Camera, {1.0, 0.0, -1.0}, 800.0f, 0.05f, World, nullptr, Open);
    EXPECT_NEAR(Camera.Position.Z, 10.0, 0.2);
    EXPECT_GT(Camera.Position.X, 100.0);
    EXPECT_NEAR(Camera.Velocity.Z, 0.0, 1e-6) << "no speed into the floor";

    // Out past the bounds' edge along x: clamped there and stopped on that axis.
    const FZvkFreeCameraBounds Narrow{{-2000.0, -2000.0, -2000.0}, {150.0, 2000.0, 2000.0}, true};
    FZvkFreeCameraState Fast{{140.0, 0.0, 500.0}, {800.0, 0.0, 0.0}};
    ZvkFreeCameraMove(Fast, {1.0, 0.0, 0.0}, 800.0f, 0.05f, World, nullptr, Narrow);
    EXPECT_EQ(Fast.Position.X, 150.0);
    EXPECT_EQ(Fast.Velocity.X, 0.0);
    zvk_course_free(&Floor);
}

// The camera's box reaches 10 units each way: it is in the floor once its
// centre is less than 10 above the top face.
TEST(ZvkFreeCamera, InSolidWhereItsBoxOverlapsABrush)
{
    zvk_course Floor = FloorCourse();
    const zvk_world* World = Floor.world;
    const struct
    {
        double Z;
        bool bInSolid;
    } Cases[] = {{-32.0, true}, {5.0, true}, {9.0, true}, {11.0, false}, {200.0, false}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkFreeCameraInSolid(World, nullptr, {0.0, 0.0, Case.Z}), Case.bInSolid) << "at z " << Case.Z;
    EXPECT_FALSE(ZvkFreeCameraInSolid(nullptr, nullptr, {0.0, 0.0, -32.0})) << "no world, nothing to be inside";
    zvk_course_free(&Floor);
}

// A frame counts for at most 0.1 s and the speed for 1 to 10,000 units a
// second; from rest the speed grows by speed x 5.5555553 a second.
TEST(ZvkFreeCamera, FrameTimeAndSpeedAreClampedBeforeTheFlight)
{
    const struct
    {
        const char* What;
        float Speed;
        float Seconds;
        double Velocity;
    } Cases[] = {
        {"a long frame counts as 0.1 s", 1600.0f, 0.5f, 1600.0 * 5.5555553 * 0.1},
        {"a speed past the top", 20000.0f, 0.008f, 10000.0 * 5.5555553 * static_cast<double>(0.008f)},
        {"no speed is one unit a second", 0.0f, 0.1f, 1.0 * 5.5555553 * 0.1},
        {"time running back does nothing", 1600.0f, -0.05f, 0.0},
    };
    for (const auto& Case : Cases)
    {
        FZvkFreeCameraState Camera{{0.0, 0.0, 100.0}, {}};
        ZvkFreeCameraMove(Camera, {1.0, 0.0, 0.0}, Case.Speed, Case.Seconds, nullptr, nullptr, {});
        EXPECT_NEAR(Camera.Velocity.X, Case.Velocity, 1e-6) << Case.What;
    }
}
