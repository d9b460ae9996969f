#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr size_t ZvkMostTrafficLanes = 24;
inline constexpr int32_t ZvkMostTrafficCars = 64;
inline constexpr int32_t ZvkMostTrafficShips = 8;
inline constexpr int32_t ZvkTrafficGroupCount = 7;

// A lane of a city_traffic entity, in engine units.
struct FZvkTrafficLane
{
    hv::Vector3 Start;
    hv::Vector3 End;
    // Up x the lane's direction; zero for a vertical lane.
    hv::Vector3 Right;
    double Length = 0.0;
    double Speed = 0.0;
    double Phase = 0.0;
    // Ships bow sideways by this much halfway along.
    double Bend = 0.0;
    bool bShip = false;
};

struct FZvkTrafficVehicle
{
    int32_t Lane = 0;
    // Where along its lane the vehicle starts, as a fraction (0 to 2).
    double Offset = 0.0;
};

// One box of a vehicle in the vehicle's frame: its material group and its
// transform scaling the 100-unit cube.
struct FZvkTrafficPart
{
    int32_t Group = 0;
    hv::Transform Relative;
};

// The whole value as a finite number; false leaves Out as it was.
bool ZvkReadEntityNumber(const zvk_map_entity& Entity, const char* Key, double& Out);
// Exactly three finite numbers of at most 1,000,000 each; each passing one
// is stored as it is read.
bool ZvkReadEntityVector(const zvk_map_entity& Entity, const char* Key, hv::Vector3& Out);

// The lanes of the map's city_traffic entities in file order, at most 24,
// and their vehicles (at most 64 cars and 8 ships).
void ZvkReadTrafficLanes(const zvk_map& Map, float WorldScale, std::vector<FZvkTrafficLane>& OutLanes,
                         std::vector<FZvkTrafficVehicle>& OutVehicles);

// The boxes of a car (12) or a ship (19), in the order they are made.
const std::vector<FZvkTrafficPart>& ZvkTrafficParts(bool bShip);

// Where a vehicle is Seconds into the ambience: along its lane, bowed by the
// lane's bend, facing its way, scaled by the world scale.
hv::Transform ZvkTrafficVehicleTransform(const FZvkTrafficLane& Lane, double Offset, double Seconds, float WorldScale);
