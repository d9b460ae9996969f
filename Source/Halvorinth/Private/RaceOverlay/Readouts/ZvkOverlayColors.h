#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string_view>

// The overlay's and the board's fixed colours, linear. Each is parsed once
// from its CSS text; a text that does not parse shows opaque magenta, so a
// misspelt colour is seen at once. They do not follow the interface skin.

hv::LinearColor ZvkOverlayTextColor();
hv::LinearColor ZvkOverlayMutedColor();
hv::LinearColor ZvkOverlayAccentColor();
hv::LinearColor ZvkOverlayPanelColor();

hv::LinearColor ZvkBoardTextColor();
hv::LinearColor ZvkBoardMutedColor();
hv::LinearColor ZvkBoardAccentColor();
hv::LinearColor ZvkBoardGoldColor();
hv::LinearColor ZvkBoardSkyColor();
hv::LinearColor ZvkBoardPanelColor();
hv::LinearColor ZvkBoardPinkColor();
hv::LinearColor ZvkBoardPickedRowColor();
hv::LinearColor ZvkBoardOwnRowColor();
hv::LinearColor ZvkBoardOddRowColor();

// Below 0 (unknown) muted; under 60 ms good, under 120 middling, else poor.
hv::LinearColor ZvkBoardPingColor(int32_t PingMs);
// By the style's stored name, ignoring case; any other the main text colour.
hv::LinearColor ZvkBoardStyleColor(std::string_view Style);

// The colour as the CSS text gives it over opaque magenta.
hv::LinearColor ZvkFixedColor(std::string_view CssText);
// The same colour with its alpha replaced.
hv::LinearColor ZvkWithAlpha(hv::LinearColor Color, float Alpha);
