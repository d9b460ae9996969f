/*
 * Turns the city_traffic entities of a map into lanes and vehicles, supplies the boxes that cars
 * and ships are made of, and places a vehicle for a given time. Reading checks and clamps the
 * entity values once, and the placing code relies on that, above all on a lane length above zero.
 * A vehicle keeps only its lane's index and a starting fraction; its position follows from the
 * clock alone.
 */
#include "Game/Level/Ambience/ZvkCityTraffic.h"

#include "Game/Level/Architecture/ZvkCityMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

namespace
{
constexpr double LargestCoordinate = 1000000.0;

// These numbers pick the component and material in BuildTraffic, so the two have to stay in step.
enum : int32_t
{
    Wall = 0,
    Glass = 1,
    White = 2,
    Trim = 3,
    Amber = 4,
    EngineTrim = 5,
    Beacon = 6,
};

// Centre and size are in units of the vehicle's own frame; MakeParts turns the size into a scale
// of the 100-unit cube.
struct FBox
{
    int32_t Group;
    hv::Vector3 Centre;
    hv::Vector3 Size;
    hv::Rotator Rotation;
};

bool ParseWhole(const std::string& Text, double& Out)
{
    if (Text.empty())
        return false;
    char* End = nullptr;
    const double Value = std::strtod(Text.c_str(), &End);
    // The whole text must be used up, so "12a" fails although strtod reads 12 from it, while "1e3"
    // passes.
    if (End != Text.c_str() + Text.size() || !std::isfinite(Value))
        return false;
    Out = Value;
    return true;
}

// Rows with a mirrored side are made for -y first, then for +y, each side's
// rows together; a mirrored yaw turns with its side.
std::vector<FZvkTrafficPart> MakeParts(const std::vector<FBox>& Single, const std::vector<FBox>& Sided)
{
    std::vector<FZvkTrafficPart> Parts;
    const auto Add = [&](const FBox& Box, double Side)
    {
        const hv::Vector3 Centre{Box.Centre.X, Box.Centre.Y * Side, Box.Centre.Z};
        const hv::Rotator Rotation{Box.Rotation.Pitch, Box.Rotation.Yaw * Side, Box.Rotation.Roll};
        Parts.push_back({Box.Group, hv::Transform(Centre, Rotation, Box.Size * 0.01)});
    };
    for (const FBox& Box : Single)
        Add(Box, 1.0);
    for (const double Side : {-1.0, 1.0})
        for (const FBox& Box : Sided)
            Add(Box, Side);
    return Parts;
}
}

bool ZvkReadEntityNumber(const zvk_map_entity& Entity, const char* Key, double& Out)
{
    const char* Value = zvk_entity_value(&Entity, Key);
    return Value && ParseWhole(Value, Out);
}

bool ZvkReadEntityVector(const zvk_map_entity& Entity, const char* Key, hv::Vector3& Out)
{
    const char* Value = zvk_entity_value(&Entity, Key);
    if (!Value)
        return false;
    std::vector<std::string> Pieces;
    std::string Piece;
    // The closing zero counts as a separator too, which lets the last piece be stored before the
    // loop ends.
    for (const char* Walk = Value;; ++Walk)
    {
        if (*Walk == ' ' || *Walk == '\t' || *Walk == '\r' || *Walk == '\n' || *Walk == '\0')
        {
            if (!Piece.empty())
                Pieces.push_back(Piece);
            Piece.clear();
            if (*Walk == '\0')
                break;
        }
        else
            Piece += *Walk;
    }
    if (Pieces.size() != 3)
        return false;
    double* Components[3] = {&Out.X, &Out.Y, &Out.Z};
    for (size_t Index = 0; Index < 3; ++Index)
    {
        double Number = 0.0;
        if (!ParseWhole(Pieces[Index], Number) || std::abs(Number) > LargestCoordinate)
            return false;
        *Components[Index] = Number;
    }
    return true;
}

// Appends to both lists, and the lane limit counts lanes already there, so the caller clears them
// for a fresh read. An entity that fails a check is skipped without using up a lane.
void ZvkReadTrafficLanes(const zvk_map& Map, float WorldScale, std::vector<FZvkTrafficLane>& OutLanes,
                         std::vector<FZvkTrafficVehicle>& OutVehicles)
{
    int32_t Cars = 0;
    int32_t Ships = 0;
    const double S = WorldScale;
    for (int32_t Index = 0; Index < Map.entity_count && OutLanes.size() < ZvkMostTrafficLanes; ++Index)
    {
        const zvk_map_entity& Entity = Map.entities[Index];
        const char* Kind = zvk_entity_value(&Entity, "kind");
        if (std::strcmp(Entity.classname, "city_traffic") != 0 || !Kind)
            continue;
        const bool bShip = std::strcmp(Kind, "ship") == 0;
        if (!bShip && std::strcmp(Kind, "car") != 0)
            continue;
        hv::Vector3 Origin;
        hv::Vector3 End;
        if (!ZvkReadEntityVector(Entity, "origin", Origin) || !ZvkReadEntityVector(Entity, "end", End))
            continue;
        const hv::Vector3 Span = End - Origin;
        const double SquaredLength = hv::Dot(Span, Span);
        // Compares squares to save a root: lanes must be 2000 to 200000 map units long.
        if (SquaredLength < 4000000.0 || SquaredLength > 40000000000.0)
            continue;
        double Speed = bShip ? 900.0 : 1100.0;
        double Count = bShip ? 1.0 : 6.0;
        double Phase = 0.0;
        double Bend = 0.0;
        // A missing or malformed key leaves the default above in place.
        ZvkReadEntityNumber(Entity, "speed", Speed);
        ZvkReadEntityNumber(Entity, "count", Count);
        ZvkReadEntityNumber(Entity, "phase", Phase);
        ZvkReadEntityNumber(Entity, "bend", Bend);
        const double MapLength = std::sqrt(SquaredLength);
        // Clamped before the cast, since converting a double that does not fit an int32_t is
        // undefined.
        int32_t Vehicles = static_cast<int32_t>(std::clamp(std::trunc(Count), 0.0, 64.0));
        Vehicles = std::min(Vehicles, std::max(bShip ? ZvkMostTrafficShips - Ships : ZvkMostTrafficCars - Cars, 0));
        // Leaves at least 650 map units of lane per car and 3500 per ship. A car lane of 3000 has
        // room for 4, so the default of 6 is cut; a ship lane shorter than 3500 is dropped.
        Vehicles = std::min(Vehicles, static_cast<int32_t>(std::floor(MapLength / (bShip ? 3500.0 : 650.0))));
        if (Vehicles <= 0)
            continue;

        FZvkTrafficLane Lane;
        // The Y axis is mirrored between map and engine space, so both ends need the same flip.
        Lane.Start = {Origin.X * S, -Origin.Y * S, Origin.Z * S};
        Lane.End = {End.X * S, -End.Y * S, End.Z * S};
        const hv::Vector3 Direction = ZvkCityNormal(Lane.End - Lane.Start);
        const hv::Vector3 Side = hv::Cross({0.0, 0.0, 1.0}, Direction);
        // For a vertical lane the cross product is almost zero and has no usable direction; a zero
        // Right simply cancels the bend.
        Lane.Right = Side.Length() < 1e-4 ? hv::Vector3{} : ZvkCityNormal(Side);
        Lane.Length = (Lane.End - Lane.Start).Length();
        Lane.Speed = S * std::clamp(Speed, 100.0, bShip ? 2400.0 : 2200.0);
        // The second fmod brings negative phases into 0 to 1: -0.25 becomes 0.75, and 1.25 becomes
        // 0.25.
        Lane.Phase = std::fmod(std::fmod(Phase, 1.0) + 1.0, 1.0);
        Lane.Bend = bShip ? S * std::clamp(Bend, -4000.0, 4000.0) : 0.0;
        Lane.bShip = bShip;
        OutLanes.push_back(Lane);
        // Spreads the vehicles evenly. Four with a phase of 0.25 get 0.25, 0.5, 0.75 and 1.0;
        // offsets of 1 or more are wrapped when the vehicle is placed.
        for (int32_t Vehicle = 0; Vehicle < Vehicles; ++Vehicle)
            OutVehicles.push_back({static_cast<int32_t>(OutLanes.size()) - 1, static_cast<double>(Vehicle) / Vehicles + Lane.Phase});
        (bShip ? Ships : Cars) += Vehicles;
    }
}

const std::vector<FZvkTrafficPart>& ZvkTrafficParts(bool bShip)
{
    // Built once on first use and then shared by reference. The first list holds single boxes, the
    // second boxes that are mirrored to both sides, giving 4 + 2 * 4 = 12 here.
    static const std::vector<FZvkTrafficPart> Car = MakeParts(
        {{Wall, {0, 0, 0}, {310, 124, 30}, {0, 0, 0}},
         {Wall, {129, 0, 7}, {74, 104, 22}, {-7, 0, 0}},
         {Glass, {-23, 0, 29}, {126, 88, 30}, {-8, 0, 0}},
         {Wall, {-40, 0, 46}, {78, 93, 7}, {0, 0, 0}}},
        {{Wall, {-22, 67, -5}, {152, 18, 22}, {0, 0, 0}},
         {White, {162, 37, 7}, {6, 30, 10}, {0, 0, 0}},
         {Amber, {-158, 40, 4}, {5, 25, 8}, {0, 0, 0}},
         {Trim, {-12, 62, -18}, {178, 4, 4}, {0, 0, 0}}});
    static const std::vector<FZvkTrafficPart> Ship = MakeParts(
        {{Wall, {0, 0, 0}, {730, 196, 92}, {0, 0, 0}},
         {Wall, {347, 0, 10}, {252, 137, 70}, {-8, 0, 0}},
         {Wall, {-95, 0, -62}, {340, 120, 40}, {0, 0, 0}},
         {Glass, {188, 0, 60}, {156, 98, 30}, {-8, 0, 0}},
         {Wall, {-138, 0, 70}, {210, 80, 54}, {0, 0, 0}}},
        {{Wall, {-100, 218, -10}, {424, 226, 28}, {0, 27, 0}},
         {Wall, {-245, 366, -8}, {268, 65, 66}, {0, 0, 0}},
         {EngineTrim, {-384, 366, -8}, {8, 49, 38}, {0, 0, 0}},
         {EngineTrim, {-373, 62, 0}, {8, 40, 39}, {0, 0, 0}},
         {White, {472, 46, 0}, {6, 24, 15}, {0, 0, 0}},
         {Beacon, {-142, 403, -6}, {30, 6, 8}, {0, 0, 0}},
         {Trim, {-95, 221, -27}, {157, 6, 5}, {0, 27, 0}}});
    return bShip ? Ship : Car;
}

hv::Transform ZvkTrafficVehicleTransform(const FZvkTrafficLane& Lane, double Offset, double Seconds, float WorldScale)
{
    // A vehicle reaching the end starts again at the beginning. At speed 1000 on a length of
    // 10000, 12 seconds and an offset of 0.5 give 1.7, which wraps to 0.7.
    const double Along = std::fmod(Lane.Speed * Seconds / Lane.Length + Offset, 1.0);
    const hv::Vector3 Span = Lane.End - Lane.Start;
    const double Angle = Along * std::numbers::pi;
    // The sine is 0 at both ends, so a bent lane still starts and finishes on its two points.
    const hv::Vector3 Position = Lane.Start + Span * Along + Lane.Right * (Lane.Bend * std::sin(Angle));
    // The derivative of the position along the lane, so the nose follows the curve. Halfway the
    // cosine is 0 and the vehicle points straight along the span.
    const hv::Vector3 Heading = Span + Lane.Right * (Lane.Bend * std::numbers::pi * std::cos(Angle));
    const double Yaw = std::atan2(Heading.Y, Heading.X) * 180.0 / std::numbers::pi;
    const double Pitch = std::atan2(Heading.Z, std::hypot(Heading.X, Heading.Y)) * 180.0 / std::numbers::pi;
    const double Scale = WorldScale;
    return hv::Transform(Position, {Pitch, Yaw, 0.0}, {Scale, Scale, Scale});
}
