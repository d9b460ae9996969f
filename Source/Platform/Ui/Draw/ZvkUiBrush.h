#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "Platform/Ui/Core/ZvkUiGeometry.h"

#include <memory>
#include <string>

namespace hv
{
class Texture;

// How a brush fills its rectangle.
enum class BrushDrawAs : unsigned char
{
    None,
    // Stretched over the whole rectangle, or tiled at the image size.
    Image,
    // Nine slices: Margin (fractions of the image) keeps its corners unscaled.
    Box,
    // Only the nine-slice edges, the middle left empty.
    Border,
    // Corners rounded by CornerRadius, with an outline.
    RoundedBox,
};

enum class BrushTiling : unsigned char
{
    None,
    Horizontal,
    Vertical,
    Both,
};

struct UiBrush
{
    BrushDrawAs DrawAs = BrushDrawAs::Image;
    // Names the image in dumps; Image is what is drawn (none: plain colour).
    std::string Name;
    std::shared_ptr<Texture> Image;
    UiVec ImageSize{32.0f, 32.0f};
    LinearColor Tint{1.0f, 1.0f, 1.0f, 1.0f};
    UiMargin Margin;
    // The part of the image used, 0 to 1.
    UiRect UvRegion{0.0f, 0.0f, 1.0f, 1.0f};
    BrushTiling Tiling = BrushTiling::None;
    float CornerRadius = 0.0f;
    float OutlineWidth = 0.0f;
    LinearColor OutlineColor{0.0f, 0.0f, 0.0f, 0.0f};

    static UiBrush Color(const LinearColor& Fill)
    {
        UiBrush Made;
        Made.Tint = Fill;
        return Made;
    }
    static UiBrush NoDrawing()
    {
        UiBrush Made;
        Made.DrawAs = BrushDrawAs::None;
        return Made;
    }
    static UiBrush Rounded(const LinearColor& Fill, float Radius, float Outline = 0.0f, const LinearColor& OutlineFill = {})
    {
        UiBrush Made;
        Made.DrawAs = BrushDrawAs::RoundedBox;
        Made.Tint = Fill;
        Made.CornerRadius = Radius;
        Made.OutlineWidth = Outline;
        Made.OutlineColor = OutlineFill;
        return Made;
    }
};

// Colour times colour, channel by channel.
inline LinearColor MultiplyColor(const LinearColor& X, const LinearColor& Y) { return {X.R * Y.R, X.G * Y.G, X.B * Y.B, X.A * Y.A}; }
}
