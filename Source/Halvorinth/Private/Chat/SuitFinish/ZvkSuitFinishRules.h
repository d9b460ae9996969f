#pragma once

#include "Game/Chat/ColourPicker/ZvkNameColorModel.h"
#include "Game/Profile/Public/ZvkSurfaceColors.h"

#include <cstdint>
#include <optional>
#include <string>

// What the suit finish picker shows and does, apart from its widgets. A
// region is a surface index: 0 fabric, 1 armor, 2 visor.

// "Suit", "Joints" or "Glow": the android's three surfaces (mask 7) are
// suit, joints and glow; on any other character the armor is its glow.
std::string ZvkSuitRegionLabel(int32_t Mask, int32_t Region);
bool ZvkSuitRegionShown(int32_t Mask, int32_t Region);
// The wanted region clamped to 0..2, or the first the mask has when it
// lacks that one; with an empty mask the clamped region.
int32_t ZvkSuitRegionFor(int32_t Mask, int32_t Wanted);
// Where the colour editor starts: the region's colour, but a glow left at
// "default" starts at the glow the character's materials show.
hv::LinearColor ZvkSuitRegionStartColor(int32_t Mask, int32_t Region, const FZvkSurfaceColors& Colors);
FZvkColor8 ZvkSuitLinearToColor8(const hv::LinearColor& Linear);
// Six lower-case hex digits, alpha dropped.
std::string ZvkSuitColorText(FZvkColor8 Color);
// The colours with the region set to Text, or none when nothing changes:
// the text is no colour (and not "default") or the region already holds it.
std::optional<FZvkSurfaceColors> ZvkSuitColorsWithRegion(const FZvkSurfaceColors& Current, int32_t Region, const std::string& Text);
bool ZvkIsOriginalFinish(const FZvkSurfaceColors& Colors);
