#pragma once

#include "Platform/Public/World/ZvkComponents.h"
#include "zvk.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Exactly "city/floor", "city/landing", "city/ramp" and "surf/ramp".
bool ZvkIsCityWalkableShader(std::string_view Shader);

struct FZvkRouteEdgeResult
{
    int32_t Section = -1;
    int32_t TrimmedEdges = 0;
};

// The strips in engine space, both windings, before they go to a component.
struct FZvkRouteEdgeGeometry
{
    hv::ProceduralMeshSection Strips;
    int32_t TrimmedEdges = 0;
    int32_t StripCount = 0;
};

// Narrow trim strips just inside the rims where walkable city floors drop
// away, checked with rays against the collision world.
FZvkRouteEdgeGeometry ZvkBuildRouteEdgeGeometry(const zvk_face_mesh& Mesh, const zvk_world& World, float WorldScale);

// The strips as one new section of Component with the trim material; -1 and
// nothing trimmed without a world or component, edges or a good scale.
FZvkRouteEdgeResult ZvkBuildRouteEdges(const zvk_face_mesh& Mesh, const zvk_world* World, hv::ProceduralMeshComponent* Component,
                                       float WorldScale);
