#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <vector>

// Points 128 units above the city floors, ramps and landings where a
// reflection capture may stand: one per cell of 550 x 550 x 350 at most,
// each over a floor a ray finds. Engine space.
std::vector<hv::Vector3> ZvkCollectCaptureCandidates(const zvk_face_mesh& Mesh, const zvk_world& World, float WorldScale);
