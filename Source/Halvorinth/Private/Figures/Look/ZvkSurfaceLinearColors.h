#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <string>
#include <string_view>

// Linear colours of the suit's surfaces: 0 fabric, 1 armor, 2 visor.
hv::LinearColor ZvkDefaultSurfaceColor(int Surface);
// The text normalised; "default" gives the surface's own colour, six hex
// digits an sRGB colour made linear.
hv::LinearColor ZvkSurfaceColorToLinear(int Surface, std::string_view Text);
// One 8-bit sRGB channel made linear (IEC 61966-2-1).
float ZvkSrgbByteToLinear(uint8_t Value);
