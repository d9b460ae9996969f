#pragma once

#include <string>
#include <string_view>

// The player's name and colour as the profile stores them.

// The name without its colour codes (^0 to ^7, ^x or ^X and three hex
// digits; ^^ is one visible caret); "Runner" when nothing visible is left.
std::string ZvkPlainName(std::string_view Name);

// "auto", or the three lower-case hex digits of a colour that stays
// readable: its brightest channel full, its luminance at least 0.28 and
// its hue out of the ghosts' amber. Every other text becomes "auto".
std::string ZvkResolveNameColorSetting(std::string_view Setting);
