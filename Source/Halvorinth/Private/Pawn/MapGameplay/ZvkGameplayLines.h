#pragma once
// Camera-facing line geometry of map gameplay: grappling hooks (cable,
// chain links, head) and the expanding rings teleports leave.
#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <cstdint>
#include <vector>

struct FZvkTeleportRing;

// One mesh section of quads that face the camera along Facing.
struct FZvkLineMesh
{
    std::vector<hv::Vector3> Vertices;
    std::vector<hv::Vector3> Normals;
    std::vector<hv::Vector2> UV0;
    std::vector<int32_t> Triangles;
    hv::Vector3 Facing{0.0, 0.0, 1.0};
    int32_t QuadCount = 0;

    // A band of Width from A to B, turned across the facing axis.
    void AddSegment(const hv::Vector3& A, const hv::Vector3& B, double Width);
    void AddQuad(const hv::Vector3& C0, const hv::Vector3& C1, const hv::Vector3& C2, const hv::Vector3& C3);
};

// The hook of state Current from Start (game axes, scale S): nothing unless
// its gameplay is on and the hook is out; a flying hook's end moves between
// Previous and Current by Fraction.
void ZvkBuildHookLine(double S, FZvkLineMesh& Mesh, const hv::Vector3& Camera, const zvk_player_state& Previous, const zvk_player_state& Current,
                      double Fraction, const hv::Vector3& Start);

// Rings live this long, widening from 14 to 60 units and thinning.
inline constexpr float ZvkTeleportRingSeconds = 0.42f;
void ZvkAddTeleportRing(double S, FZvkLineMesh& Mesh, const FZvkTeleportRing& Ring);
