#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// Where the player's camera looks from, as figures fit their outlines to it.
struct FZvkViewInfo
{
    // Zero without a camera.
    hv::Vector3 Location;
    float FieldOfView = 100.0f;
    int32_t RenderWidth = 1920;
};

namespace hv
{
class ConsoleVariable;
}

// "r.ScreenPercentage", read once per process.
float ZvkScreenPercentage();
// 100 without the variable or with a value not above 0, else clamped to 10..400.
float ZvkScreenPercentageOf(const hv::ConsoleVariable* Variable);
float ZvkRenderWidth(float ViewWidth, float ScreenPercentage);
// The viewport's width (0 or less: unknown, taken as 1920) times the screen
// percentage over 100, in whole pixels and at least 1.
int32_t ZvkViewRenderWidth(int32_t ViewportWidth, float ScreenPercentage);
