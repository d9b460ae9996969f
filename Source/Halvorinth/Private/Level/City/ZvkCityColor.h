#pragma once

#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Public/World/ZvkMath.h"

// A palette colour as the renderer's colour, all four channels times Factor.
inline hv::LinearColor ZvkCityColor(const hv::LinearColor& Colour, float Factor = 1.0f)
{
    return {Colour.R * Factor, Colour.G * Factor, Colour.B * Factor, Colour.A * Factor};
}
