#pragma once
// Map positions and normals in the game's axes, and the vector tests the
// mesh builders share.
#include "Platform/Public/World/ZvkMath.h"

// Map position (x, y, z) to the game's (x·s, −y·s, z·s).
hv::Vector3 ZvkMapToWorld(const float Position[3], double Scale);
hv::Vector3 ZvkMapToWorld(const hv::Vector3& Position, double Scale);
// Map normal (x, y, z) to the game's (x, −y, z).
hv::Vector3 ZvkMapNormalToWorld(const hv::Vector3& Normal);

// The unit vector, or zero when its squared length is below 1e-8.
hv::Vector3 ZvkUnitOrZero(const hv::Vector3& V);
// Some component's magnitude exceeds 0.0001.
bool ZvkHasDirection(const hv::Vector3& V);
