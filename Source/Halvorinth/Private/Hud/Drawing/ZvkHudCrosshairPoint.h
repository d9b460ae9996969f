#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <functional>

class AZvkPawn;
struct FZvkPreferences;

// What moves the crosshair off the canvas centre: the "dynamic" placement
// while the HUD shows the live race and the chase camera hangs behind the
// racer, which aims at AimPoint (movement-library units and axes).
struct FZvkCrosshairAim
{
    bool bFollowsAim = false;
    hv::Vector3 AimPoint;
    double WorldScale = 1.0;
};

// Places a game-world point on the canvas; false at or behind the eye.
using FZvkCanvasProjector = std::function<bool(const hv::Vector3& World, hv::Vector2& OutScreen)>;

FZvkCrosshairAim ZvkCrosshairAimOf(const AZvkPawn& Pawn, const FZvkPreferences& Prefs, int32_t DemoMode);
// The canvas centre, or the aim point where it projects in front of the camera.
hv::Vector2 ZvkCrosshairPoint(double Width, double Height, const FZvkCrosshairAim& Aim, const FZvkCanvasProjector& Project);
