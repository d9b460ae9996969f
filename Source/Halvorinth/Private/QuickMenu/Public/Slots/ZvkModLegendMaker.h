#pragma once

#include "Game/Desktop/Public/ZvkWindowManager.h"

#include <functional>
#include <string>
#include <string_view>

inline constexpr const char* ZvkModLegendWindowId = "Win.ModifierLegend";

// The window explaining the boards' modifier icons. KeyNameForAction names
// the key bound to an action; unset, the key rows point at the settings.
FZvkWindowSpec ZvkMakeModifierLegendWindow(std::function<std::string(std::string_view)> KeyNameForAction);
