#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class SZvkMapGrid;
namespace hv
{
struct UiBrush;
}

// Where a picture is painted: the area's geometry (its top left is the origin) and clip.
struct FZvkThumbPaint
{
    hv::DrawList& Out;
    hv::UiGeometry Where;
    hv::UiRect Clip;
    // Null: text is measured by the estimate.
    const hv::TextShaper* Shaper = nullptr;
};

using FZvkRgb = std::array<uint8_t, 3>;
// Channel by channel in sRGB, rounded, then made linear with Alpha.
hv::LinearColor ZvkMixColor(FZvkRgb Base, FZvkRgb Accent, float Fraction, float Alpha);
FZvkRgb ZvkPlaceholderAccent(uint32_t Seed);
// Size of a text: the shaper's, or characters x size x 0.6 by size x 1.3 without one.
hv::UiVec ZvkMeasureText(const std::string& Text, const hv::UiFontSpec& Font, const hv::TextShaper* Shaper);
// The text, or as much of it as fits followed by "…" (a remainder under two characters goes without it).
std::string ZvkFitTextWithEllipsis(const std::string& Text, const hv::UiFontSpec& Font, float Width, const hv::TextShaper* Shaper);

int32_t ZvkPaintThumbFrame(const FZvkThumbPaint& Target, int32_t Layer, const hv::UiBrush* Thumbnail, const std::string& Caption, uint32_t Seed);
int32_t ZvkPaintMapPlaceholder(const FZvkThumbPaint& Area, int32_t Layer, const std::string& Caption, uint32_t Seed, float Opacity);

// The picture of the grid's selected course; paints nothing while none is found.
std::shared_ptr<hv::Widget> ZvkMakeMapDetailThumb(std::weak_ptr<SZvkMapGrid> Grid);
