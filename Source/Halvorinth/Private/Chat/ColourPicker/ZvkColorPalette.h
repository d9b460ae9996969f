#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>
#include <vector>

// The colour grid: hue by column, saturation by row, one brightness for all.
inline constexpr int32_t ZvkPaletteColumns = 24;
inline constexpr int32_t ZvkPaletteRows = 5;

// Column c is hue c * 15 degrees, row r saturation 1 - r / 4; the HSV triple
// is taken as linear.
hv::LinearColor ZvkPaletteCellColor(int32_t Column, int32_t Row, float Brightness);
// A disabled cell's reason when there is one, else the cell's name code.
std::string ZvkPaletteCellToolTip(const hv::LinearColor& Color, bool bDisabled, const std::string& DisabledToolTip);

// The lines x - y = g, 4 apart, that hatch a W x H cell.
struct FZvkHatchSegment
{
    float X0, Y0, X1, Y1;
};
std::vector<FZvkHatchSegment> ZvkHatchSegments(float Width, float Height);
