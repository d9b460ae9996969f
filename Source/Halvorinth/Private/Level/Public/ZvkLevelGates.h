#pragma once

#include "Game/Level/Public/ZvkLevelMeshBuild.h"

// A gate before it is built: its shader name and box in map units.
struct FZvkGateEntry
{
    std::string Name;
    hv::Vector3 Min;
    hv::Vector3 Max;
    bool bFromTimer = false;
};

// Where the timer's volumes become gates.
struct FZvkTimerGateContext
{
    const zvk_timer* Timer = nullptr;
    bool bOriginalPresentation = false;
    float StartOrigin[3] = {0.0f, 0.0f, 0.0f};
    float StartYaw = 0.0f;
};

// Gates the course author drew: faces whose shader starts with "gate",
// gathered along their edges and merged where they lie close.
std::vector<FZvkGateEntry> ZvkDrawnGates(const zvk_face_mesh& Faces);
// The run timer's start, checkpoint and finish volumes as flat gates.
std::vector<FZvkGateEntry> ZvkTimerGates(const FZvkTimerGateContext& Context);

// The panels of timer gates, then one frame section per gate name, indexed
// from FirstSection on.
std::vector<FZvkGeometrySection> ZvkBuildGateSections(const std::vector<FZvkGateEntry>& Entries, int32_t FirstSection, const FZvkGeometryOptions& Options);

// One bar of a gate's corner bracket from From to To (map units).
void ZvkAppendGateBar(hv::ProceduralMeshSection& Frame, const hv::Vector3& From, const hv::Vector3& To, double HalfWidth, double U0, double Scale);
