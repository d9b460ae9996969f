#pragma once

#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "zvk.h"

#include <cstdint>
#include <vector>

inline constexpr int32_t ZvkCityArchitectureSectionCount = 3;
inline constexpr size_t ZvkMostCityLampAnchors = 96;

// Where a light bar of the facades may hold a lamp: engine space, the
// direction a unit vector off the wall.
struct FZvkCityLampAnchor
{
    hv::Vector3 Position;
    hv::Vector3 Direction;
    double Width = 0.0;
    double Height = 0.0;
};

// The facade panels' sections (panels, light-bar chamfers, light-bar faces)
// in engine space, before they go to a component.
struct FZvkCityArchitectureGeometry
{
    std::vector<hv::ProceduralMeshSection> Sections;
    int32_t PanelsPlaced = 0;
    int32_t Triangles = 0;
    int32_t Rejected = 0;
    // Every light bar up to the cap, in placing order.
    std::vector<FZvkCityLampAnchor> LampCandidates;
};

struct FZvkCityArchitectureResult
{
    int32_t FirstSection = -1;
    int32_t SectionsMade = 0;
    int32_t PanelsPlaced = 0;
    int32_t Triangles = 0;
    int32_t Rejected = 0;
    std::vector<FZvkCityLampAnchor> LampAnchors;
};

// Raised panels, some with a slanted light bar, over the course's city
// walls; every placement checked against the collision world. The same
// course always gives the same panels.
FZvkCityArchitectureGeometry ZvkBuildCityArchitectureGeometry(const zvk_face_mesh& Mesh, const zvk_world& World, float WorldScale);

// The panels as three new sections of Component with their materials, and
// the lamp anchors picked from the light bars. Nothing (first section -1)
// without a world or component, for an empty mesh or a bad scale.
FZvkCityArchitectureResult ZvkBuildCityArchitecture(const zvk_face_mesh& Mesh, const zvk_world* World, hv::ProceduralMeshComponent* Component,
                                                    float WorldScale, const FZvkCityPalette& Palette);

// Spread-out anchors: first the one nearest the candidates' mean, then
// always the one farthest from those picked, while it is at least 640
// units (scaled) away; at most 96.
std::vector<FZvkCityLampAnchor> ZvkPickCityLamps(const std::vector<FZvkCityLampAnchor>& Candidates, float WorldScale);

// The materials of the three sections, for the palette's road and accent.
std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> ZvkMakeCityArchitectureMaterials(const FZvkCityPalette& Palette, hv::Object* Outer);
