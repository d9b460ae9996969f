/*
 * Computes a palette cell's colour and tooltip and the diagonal lines that hatch a cell, as plain
 * functions that share no state.
 */
#include "Game/Chat/ColourPicker/ZvkColorPalette.h"

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Ui/Controls/ZvkColorWheel.h"

#include <algorithm>
#include <cmath>

hv::LinearColor ZvkPaletteCellColor(int32_t Column, int32_t Row, float Brightness)
{
    const float Hue = static_cast<float>(std::clamp(Column, 0, ZvkPaletteColumns - 1)) * 15.0f;
    const float Saturation = 1.0f - static_cast<float>(std::clamp(Row, 0, ZvkPaletteRows - 1)) * 0.25f;
    // std::clamp would pass a NaN through, so a brightness that is not finite counts as 0, which
    // is black.
    const float Value = std::isfinite(Brightness) ? std::clamp(Brightness, 0.0f, 1.0f) : 0.0f;
    return hv::ColorWheel::HsvToDisplay(Hue, Saturation, Value);
}

std::string ZvkPaletteCellToolTip(const hv::LinearColor& Color, bool bDisabled, const std::string& DisabledToolTip)
{
    if (bDisabled && !DisabledToolTip.empty())
        return DisabledToolTip;
    return ZvkNameColorCode(Color);
}

std::vector<FZvkHatchSegment> ZvkHatchSegments(float Width, float Height)
{
    std::vector<FZvkHatchSegment> Segments;
    for (float G = -Height; G < Width; G += 4.0f)
    {
        // In an 8 x 8 cell G = 4 runs from (4, 0) to (8, 4), while G = -8 shrinks to the corner
        // (0, 8) and is dropped below.
        const FZvkHatchSegment Segment{std::max(G, 0.0f), std::max(-G, 0.0f), std::min(G + Height, Width),
                                       Height - std::max(0.0f, G + Height - Width)};
        if (Segment.Y0 < Segment.Y1)
            Segments.push_back(Segment);
    }
    return Segments;
}
