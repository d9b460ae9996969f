#pragma once

// Where the developer commands put their figures: the crowd's rows of
// scripted racers and the suit lineup's row of posed figures with a ghost,
// both ahead of an origin, on the ground that the course's collision finds.
#include "Game/Figures/Public/ZvkCrowdMotion.h"
#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t ZvkMostCrowdFigures = 64;

// The ground under (x, y), looked for from 16 above z down to 512 below;
// z when nothing is hit or the box starts all in solid.
double ZvkCrowdGroundHeight(const zvk_world* World, const hv::Vector3& Point);
hv::Vector3 ZvkCrowdGroundPoint(const zvk_world* World, const hv::Vector3& Point);

// Where the commands stand: a course position and the yaw it faces.
struct FZvkCrowdOrigin
{
    hv::Vector3 Position;
    double Yaw = 0.0;
};

// A camera in course units: position and pitch, yaw in degrees.
struct FZvkCrowdCamera
{
    hv::Vector3 Position;
    double Pitch = 0.0;
    double Yaw = 0.0;
};

// Count figures (at most 64) in rows of four; Layout 1 is compact.
std::vector<FZvkCrowdFigure> ZvkLayOutFigureCrowd(const zvk_world* World, const FZvkCrowdOrigin& Origin, int32_t Count, int32_t Layout);
// The parked camera that frames Count figures of the layout.
FZvkCrowdCamera ZvkFigureCrowdCamera(const zvk_world* World, const FZvkCrowdOrigin& Origin, int32_t Count, int32_t Layout);

// The lineup's colour entries: "/" and "+" separate like ",", empty entries
// are dropped; the twelve name colour presets when the text is empty.
std::vector<std::string> ZvkSuitLineupColors(std::string_view Colors);

struct FZvkSuitLineup
{
    std::vector<hv::Vector3> Figures;
    hv::Vector3 Ghost;
    FZvkCrowdCamera Camera;
    // The point every figure turns toward (the camera in view 1 excepted).
    hv::Vector3 LookAt;
    double Spacing = 1.0;
};

// A row of Count figures and a ghost at its end, framed by the view's camera.
FZvkSuitLineup ZvkLayOutSuitLineup(const zvk_world* World, const FZvkCrowdOrigin& Origin, int32_t Count, int32_t View);
