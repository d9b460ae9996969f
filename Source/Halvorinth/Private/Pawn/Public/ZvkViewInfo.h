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
