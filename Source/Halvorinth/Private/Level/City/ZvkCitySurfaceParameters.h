#pragma once

#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <string_view>

// A city section's material takes the palette by its shader's kind: floor,
// ramp and landing their own colours and the palette's pattern; towers,
// glass and every other kind (wall-like) a wall look with calmer detail.
void ZvkApplyCitySurfaceParameters(hv::MaterialInstanceDynamic& Material, std::string_view ShaderName, const FZvkCityPalette& Palette);
