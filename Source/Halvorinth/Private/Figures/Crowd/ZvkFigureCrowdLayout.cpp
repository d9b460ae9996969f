/*
 * Turns an origin and a count into places for figures and a camera, in course units and degrees.
 * Directions come from the origin's yaw, heights from a box dropped onto the course's collision.
 * The crowd is a block of rows of four; the lineup is one row that measures the room on both sides
 * and closes up where it is narrow. Both cameras get their pitch from the eye's height over an aim
 * point and the distance to it.
 */
#include "Game/Figures/Crowd/ZvkFigureCrowdLayout.h"

#include "Game/Profile/Public/ZvkPlayerColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr uint32_t SolidMask = 3;

struct FCrowdSpacing
{
    double Row;
    double Column;
    float Radius;
    double CameraStep;
    double CameraBase;
};

FCrowdSpacing SpacingOf(int32_t Layout)
{
    return Layout == 1 ? FCrowdSpacing{160.0, 170.0, 70.0f, 80.0, 165.0} : FCrowdSpacing{260.0, 190.0, 90.0f, 130.0, 175.0};
}

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

double Degrees(double Radians)
{
    return Radians * 180.0 / std::numbers::pi;
}

hv::Vector3 Forward(double Yaw)
{
    return {std::cos(Radians(Yaw)), std::sin(Radians(Yaw)), 0.0};
}

hv::Vector3 Rightward(double Yaw)
{
    return {std::sin(Radians(Yaw)), -std::cos(Radians(Yaw)), 0.0};
}

zvk_trace_result Trace(const zvk_world* World, const hv::Vector3& From, const hv::Vector3& To, const float Mins[3], const float Maxs[3])
{
    zvk_trace_result Result{};
    // Without a world nothing is in the way: the ground search returns the height it was given and
    // the row keeps its full spacing.
    Result.fraction = 1.0f;
    if (!World)
        return Result;
    const float Start[3] = {static_cast<float>(From.X), static_cast<float>(From.Y), static_cast<float>(From.Z)};
    const float End[3] = {static_cast<float>(To.X), static_cast<float>(To.Y), static_cast<float>(To.Z)};
    zvk_trace_box(World, &Result, Start, End, Mins, Maxs, SolidMask);
    return Result;
}

// How far a box gets along a line before something stops it.
double FreeLength(const zvk_world* World, const hv::Vector3& From, const hv::Vector3& To)
{
    // The bottom is at the box's origin, not 24 below it. Swept from 2 over standing height, it
    // covers 26 to 60 above a level floor, so low steps do not count as walls.
    static constexpr float Mins[3] = {-15.0f, -15.0f, 0.0f};
    static constexpr float Maxs[3] = {15.0f, 15.0f, 34.0f};
    const zvk_trace_result Result = Trace(World, From, To, Mins, Maxs);
    return (Result.startsolid ? 0.0 : Result.fraction) * (To - From).Length();
}
}

double ZvkCrowdGroundHeight(const zvk_world* World, const hv::Vector3& Point)
{
    // The box reaches 24 below its origin, so the result is a standing origin's height: a floor at
    // 0 gives 24.
    static constexpr float Mins[3] = {-15.0f, -15.0f, -24.0f};
    static constexpr float Maxs[3] = {15.0f, 15.0f, 32.0f};
    const zvk_trace_result Result = Trace(World, Point + hv::Vector3{0.0, 0.0, 16.0}, Point - hv::Vector3{0.0, 0.0, 512.0}, Mins, Maxs);
    if (Result.allsolid || Result.fraction >= 1.0f)
        return Point.Z;
    return Result.endpos[2];
}

hv::Vector3 ZvkCrowdGroundPoint(const zvk_world* World, const hv::Vector3& Point)
{
    return {Point.X, Point.Y, ZvkCrowdGroundHeight(World, Point)};
}

std::vector<FZvkCrowdFigure> ZvkLayOutFigureCrowd(const zvk_world* World, const FZvkCrowdOrigin& Origin, int32_t Count, int32_t Layout)
{
    const FCrowdSpacing Spacing = SpacingOf(Layout);
    const hv::Vector3 F = Forward(Origin.Yaw);
    const hv::Vector3 R = Rightward(Origin.Yaw);
    std::vector<FZvkCrowdFigure> Crowd;
    for (int32_t Index = 0; Index < std::min(Count, ZvkMostCrowdFigures); ++Index)
    {
        FZvkCrowdFigure Figure;
        Figure.Kind = static_cast<uint8_t>(Index % 8);
        // Index 5 in the wide layout is row 1, column 1: 260 + 220 = 480 ahead and -0.5 x 190 =
        // -95 to the right, that is 95 to the left.
        const hv::Vector3 Flat = Origin.Position + F * ((Index / 4) * Spacing.Row + 220.0) + R * (((Index % 4) - 1.5) * Spacing.Column);
        // The ground is looked for from the origin's height.
        Figure.Center = {Flat.X, Flat.Y, ZvkCrowdGroundHeight(World, {Flat.X, Flat.Y, Origin.Position.Z})};
        Figure.Radius = Figure.Kind == 0 ? 0.0f : Spacing.Radius;
        // The standing kind faces back against the origin's yaw. For the others this is the
        // starting angle on the circle, and steps of 47 degrees set neighbours apart.
        Figure.Angle = static_cast<float>(Figure.Kind == 0 ? Origin.Yaw + 180.0 : 47.0 * Index);
        // Kinds repeat every eight, so a kind keeps one direction: even ones circle one way, odd
        // ones the other.
        Figure.Direction = Index % 2 == 0 ? 1.0f : -1.0f;
        Figure.TimeOffset = 0.29 * Index;
        Crowd.push_back(Figure);
    }
    return Crowd;
}

FZvkCrowdCamera ZvkFigureCrowdCamera(const zvk_world* World, const FZvkCrowdOrigin& Origin, int32_t Count, int32_t Layout)
{
    const FCrowdSpacing Spacing = SpacingOf(Layout);
    const int32_t Figures = std::clamp(Count, 0, ZvkMostCrowdFigures);
    const hv::Vector3 Flat = Origin.Position + Forward(Origin.Yaw) * 90.0;
    FZvkCrowdCamera Camera;
    Camera.Position = {Flat.X, Flat.Y, ZvkCrowdGroundHeight(World, {Flat.X, Flat.Y, Origin.Position.Z}) + 20.0};
    // Twelve figures make three rows, and the wide layout aims 2 x 130 + 175 = 435 away, so a drop
    // of 43 gives about 5.6 degrees. CameraStep is half of Row, so the aim moves back with the
    // middle of the block.
    Camera.Pitch = Degrees(std::atan2(43.0, ((Figures + 3) / 4 - 1) * Spacing.CameraStep + Spacing.CameraBase));
    Camera.Yaw = Origin.Yaw;
    return Camera;
}

std::vector<std::string> ZvkSuitLineupColors(std::string_view Colors)
{
    std::vector<std::string> Entries;
    if (Colors.empty())
    {
        for (const FZvkNameColorPreset& Preset : ZvkNameColorPresets())
            Entries.emplace_back(Preset.Color);
        return Entries;
    }
    std::string Entry;
    for (const char C : Colors)
    {
        if (C == ',' || C == '/' || C == '+')
        {
            if (!Entry.empty())
                Entries.push_back(std::move(Entry));
            // A moved-from string has no promised content, so it is emptied before the next entry.
            Entry.clear();
            continue;
        }
        Entry += C;
    }
    if (!Entry.empty())
        Entries.push_back(std::move(Entry));
    return Entries;
}

FZvkSuitLineup ZvkLayOutSuitLineup(const zvk_world* World, const FZvkCrowdOrigin& Origin, int32_t Count, int32_t View)
{
    const hv::Vector3 F = Forward(Origin.Yaw);
    const hv::Vector3 R = Rightward(Origin.Yaw);
    // At least one, which keeps Width at 66 or more for the division below.
    const double N = std::max(Count, 1);
    const hv::Vector3 Base = Origin.Position + F * 90.0;
    const hv::Vector3 G0 = ZvkCrowdGroundPoint(World, Base);

    double Distance = 330.0;
    if (View == 3)
    {
        // Up to the first wall ahead, kept between 300 and 900.
        static constexpr float Point[3] = {0.0f, 0.0f, 0.0f};
        const hv::Vector3 From = G0 + hv::Vector3{0.0, 0.0, 26.0};
        const zvk_trace_result Ahead = Trace(World, From, From + F * 960.0, Point, Point);
        const double Fraction = Ahead.startsolid ? 0.0 : Ahead.fraction;
        // A wall 500 ahead gives 440, 60 short of it; a start in solid gives the least, 300.
        Distance = std::clamp(Fraction * 960.0 - 60.0, 300.0, 900.0);
    }
    const hv::Vector3 C = Base + F * Distance;
    const hv::Vector3 G1 = ZvkCrowdGroundPoint(World, C);

    // Narrow places squeeze the row, to 70 % at most.
    const double Width = 22.0 * (N - 1.0) + 66.0;
    const hv::Vector3 From{C.X, C.Y, G1.Z + 2.0};
    const double Left = FreeLength(World, From, From - R * Width);
    const double Right = FreeLength(World, From, From + R * Width);
    // Twelve figures ask for 308 to each side; with 250 free on the tighter side the spacing
    // becomes 0.81.
    const double K = std::clamp(std::min(Left, Right) / Width, 0.7, 1.0);

    FZvkSuitLineup Lineup;
    Lineup.Spacing = K;
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        // Twelve at full spacing run from -277 to 207 and the ghost stands at 277, so the whole
        // row is centred on C, with a gap of 70 before the ghost instead of 44.
        const hv::Vector3 Flat = C + R * (Index * 44.0 * K - 35.0 * K - 22.0 * K * (N - 1.0));
        Lineup.Figures.push_back(ZvkCrowdGroundPoint(World, {Flat.X, Flat.Y, C.Z}));
    }
    const hv::Vector3 GhostFlat = C + R * (35.0 * K + 22.0 * K * (N - 1.0));
    Lineup.Ghost = ZvkCrowdGroundPoint(World, {GhostFlat.X, GhostFlat.Y, C.Z});

    hv::Vector3 CameraFlat = Base;
    double Term = View == 3 ? 50.0 : 70.0;
    Lineup.LookAt = C;
    if (View == 1)
    {
        // The camera stands a quarter of the way along the racers and 170 short of the row. The
        // distant LookAt straight ahead keeps it pointing along the origin's yaw.
        CameraFlat = C + R * (-35.0 * K - 11.0 * K * (N - 1.0)) - F * 170.0;
        Term = 50.0;
        Lineup.LookAt = CameraFlat + F * 1000.0;
    }
    const double G = ZvkCrowdGroundHeight(World, CameraFlat);
    Lineup.Camera.Position = {CameraFlat.X, CameraFlat.Y, G + Term - 50.0};
    const hv::Vector3 Look = Lineup.LookAt - CameraFlat;
    const double Across = std::max(std::hypot(Look.X, Look.Y), 1.0);
    // The eye is 26 over the camera position and the aim 3 over the row's standing height. On a
    // level floor view 0 has a drop of 43 over 330, about 7.4 degrees, so a positive pitch looks
    // down.
    Lineup.Camera.Pitch = Degrees(std::atan2(G + Term - 24.0 - (G1.Z + 3.0), Across));
    Lineup.Camera.Yaw = Degrees(std::atan2(Look.Y, Look.X));
    return Lineup;
}
