#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// What the Quake-style bob reads of a racer's view bob.
struct FZvkQ3BobInput
{
    // 0..255, a step on each footfall's share of the cycle.
    int32_t Cycle = 0;
    // Horizontal speed in units a second.
    double Speed = 0.0;
    double SinceLanding = 1.0;
    // -2, -4 or -6 after a hard landing, else 0.
    double LandingDeflection = 0.0;
};

// The Quake III weapon model relative to the camera: the hand's weapon tag
// turned by the bob and the idle drift, lowered by the switch (0 raised, 1
// down), pushed 7 forward, dipped along the world's vertical after a
// landing, all times the world scale.
hv::Transform ZvkQ3WeaponBob(const FZvkQ3BobInput& Bob, const hv::Transform& Hand, const hv::Quat& CameraRotation, double Clock,
                             double FieldOfView, double Lowered, double WorldScale);
