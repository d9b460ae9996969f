#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <array>

// The strafe helper's colour swatches, as the HUD's colour picker offers them.
struct FZvkHelperColorPreset
{
    const char* Name;
    hv::Color Color;
};

const std::array<FZvkHelperColorPreset, 6>& ZvkHelperColorPresets();
