/*
 * Checks the traffic lanes without a game world. The first two tests build map text with Lane and
 * send it through the real course loader and ZvkReadTrafficLanes by way of ReadLanes. The last one
 * fills lanes by hand, so it tests vehicle placement independently of the reader.
 */
#include "Game/Level/Ambience/ZvkCityTraffic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The lanes read from map text made of city_traffic entities.
struct FReadLanes
{
    // A vehicle names its lane by index into this vector, so the two lists belong together.
    std::vector<FZvkTrafficLane> Lanes;
    std::vector<FZvkTrafficVehicle> Vehicles;
};

// Loads a whole course because the lane reader works on the parsed map. The lanes are read before
// the map is freed, and a failed load is only reported with EXPECT, so the frees below still run.
FReadLanes ReadLanes(const std::string& Entities, float Scale = 1.0f)
{
    const std::string Text = "{\n\"classname\" \"worldspawn\"\n}\n" + Entities;
    zvk_course Course{};
    zvk_map Map{};
    zvk_face_mesh Mesh;
    zvk_mesh_init(&Mesh);
    zvk_face_options Options{};
    Options.default_size = 64;
    char Error[256] = {0};
    FReadLanes Read;
    EXPECT_TRUE(zvk_course_load(&Course, Text.c_str(), &Map, &Mesh, &Options, Error, sizeof Error)) << Error;
    ZvkReadTrafficLanes(Map, Scale, Read.Lanes, Read.Vehicles);
    zvk_map_free(&Map);
    zvk_mesh_free(&Mesh);
    zvk_course_free(&Course);
    return Read;
}

// The origin is fixed at 0 0 0, so the end alone gives the lane's length. Extra must consist of
// whole key and value lines, each with its newline, because the closing brace follows directly.
std::string Lane(const std::string& Kind, const std::string& End, const std::string& Extra = "")
{
    return "{\n\"classname\" \"city_traffic\"\n\"kind\" \"" + Kind + "\"\n\"origin\" \"0 0 0\"\n\"end\" \"" + End + "\"\n" + Extra + "}\n";
}

TEST(ZvkCityTraffic, LanesTakeTheirVehiclesWithinTheCaps)
{
    struct FCase
    {
        const char* Why;
        std::string Entities;
        size_t Lanes;
        size_t Vehicles;
    };
    std::string SevenLanes;
    // Each lane has room for its ten cars (6500 / 650 = 10), so of the 70 asked only the total cap
    // of 64 takes any away.
    for (int Index = 0; Index < 7; ++Index)
        SevenLanes += Lane("car", "6500 0 0", "\"count\" \"10\"\n");
    // A lane that ends up without vehicles is not kept either, which is why the rejected cases
    // expect 0 for both. 2600 / 650 is exactly 4, so a car that just fits is counted.
    const FCase Cases[] = {
        {"1999 long is too short", Lane("car", "1999 0 0"), 0, 0},
        {"2000 long takes 3 cars (2000 / 650)", Lane("car", "2000 0 0"), 1, 3},
        {"2600 long holds 4 of the 6 asked", Lane("car", "2600 0 0", "\"count\" \"6\"\n"), 1, 4},
        {"a ship lane under 3500 has no ship", Lane("ship", "3000 0 0"), 0, 0},
        {"a ship lane of 7000", Lane("ship", "7000 0 0"), 1, 1},
        {"seven lanes of ten cars stop at 64", SevenLanes, 7, 64},
        {"an unknown kind", Lane("boat", "7000 0 0"), 0, 0},
        {"an end of two numbers", Lane("car", "7000 0"), 0, 0},
        {"an end of text", Lane("car", "7000 zero 0"), 0, 0},
        {"a count of 0", Lane("car", "7000 0 0", "\"count\" \"0\"\n"), 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        const FReadLanes Read = ReadLanes(Case.Entities);
        EXPECT_EQ(Read.Lanes.size(), Case.Lanes) << Case.Why;
        EXPECT_EQ(Read.Vehicles.size(), Case.Vehicles) << Case.Why;
    }
    const FReadLanes Last = ReadLanes(SevenLanes);
    EXPECT_EQ(Last.Vehicles.back().Lane, 6);
    // Offsets divide by the cars placed, not by the count asked: the last of 4 is at 3/4, where
    // the ten asked would give 3/10.
    EXPECT_DOUBLE_EQ(Last.Vehicles.back().Offset, 3.0 / 4.0) << "the seventh lane gets the 4 left";
}

// A phase of -0.25 is 0.75; speeds are clamped and scaled, the map's y
// turned round.
TEST(ZvkCityTraffic, LaneValuesAreScaledAndClamped)
{
    // Values are clamped in map units and scaled afterwards: a speed of 5000 becomes 2200 and then
    // 4400, one of 50 becomes 100 and then 200, and a bend of 9000 becomes 4000 and then 8000.
    const FReadLanes Read = ReadLanes(Lane("car", "0 4000 0", "\"phase\" \"-0.25\"\n\"speed\" \"5000\"\n") +
                                          Lane("ship", "8000 0 0", "\"bend\" \"9000\"\n\"speed\" \"50\"\n"),
                                      2.0f);
    ASSERT_EQ(Read.Lanes.size(), 2u);
    const FZvkTrafficLane& Car = Read.Lanes[0];
    EXPECT_DOUBLE_EQ(Car.Phase, 0.75);
    EXPECT_DOUBLE_EQ(Car.Speed, 2.0 * 2200.0);
    EXPECT_EQ(Car.End, (hv::Vector3{0.0, -8000.0, 0.0}));
    EXPECT_DOUBLE_EQ(Car.Length, 8000.0);
    EXPECT_DOUBLE_EQ(Car.Bend, 0.0) << "cars never bend";
    const FZvkTrafficLane& Ship = Read.Lanes[1];
    EXPECT_DOUBLE_EQ(Ship.Speed, 2.0 * 100.0);
    EXPECT_DOUBLE_EQ(Ship.Bend, 2.0 * 4000.0);
    EXPECT_EQ(Ship.Right, (hv::Vector3{0.0, 1.0, 0.0})) << "up x forward";
}

// A car lane 4000 along x at 1000 a second is a quarter along after 1 s;
// a ship lane bowed by 1000 is 1000 to the right halfway, facing along it.
TEST(ZvkCityTraffic, VehiclesMoveAlongTheirLanes)
{
    // Filled by position: start, end, right, length, speed, phase, bend and whether it is a ship.
    // A field inserted in the struct would shift these values.
    FZvkTrafficLane Car{{0.0, 0.0, 0.0}, {4000.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, 4000.0, 1000.0, 0.0, 0.0, false};
    hv::Transform At = ZvkTrafficVehicleTransform(Car, 0.0, 1.0, 1.0f);
    EXPECT_NEAR(At.Location.X, 1000.0, 1e-9);
    EXPECT_NEAR(At.Rotation.ToRotator().Yaw, 0.0, 1e-9);
    At = ZvkTrafficVehicleTransform(Car, 0.5, 3.0, 1.0f);
    EXPECT_NEAR(At.Location.X, 1000.0, 1e-9) << "3/4 + 1/2 wraps to 1/4";

    FZvkTrafficLane Ship{{0.0, 0.0, 0.0}, {8000.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, 8000.0, 800.0, 0.0, 1000.0, true};
    // 800 * 5 / 8000 is 1/2, the top of the bow, where the path runs parallel to the straight lane
    // and the yaw is 0. The scale of 2 enlarges only the vehicle; the location stays at 4000
    // because lane coordinates are already scaled when read.
    At = ZvkTrafficVehicleTransform(Ship, 0.0, 5.0, 2.0f);
    EXPECT_NEAR(At.Location.X, 4000.0, 1e-9);
    EXPECT_NEAR(At.Location.Y, 1000.0, 1e-9);
    EXPECT_NEAR(At.Rotation.ToRotator().Yaw, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(At.Scale.X, 2.0);
    EXPECT_EQ(ZvkTrafficParts(false).size(), 12u);
    // 5 + 2 * 7 = 19. The single rows come first, so index 5 below is the first mirrored part.
    EXPECT_EQ(ZvkTrafficParts(true).size(), 19u) << "five single rows and seven on each side";
    // The ship's first mirrored row at -y with yaw -27.
    const hv::Transform& Wing = ZvkTrafficParts(true)[5].Relative;
    EXPECT_NEAR(Wing.Location.Y, -218.0, 1e-9);
    EXPECT_NEAR(Wing.Rotation.ToRotator().Yaw, -27.0, 1e-9);
    EXPECT_NEAR(Wing.Scale.X, 4.24, 1e-12);
}
}
