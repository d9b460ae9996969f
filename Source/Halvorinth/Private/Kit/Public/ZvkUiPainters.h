#pragma once

#include "Game/Kit/Style/ZvkUiFill.h"
#include "Game/Kit/Style/ZvkUiStyleValues.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <cstdint>

// The painters every skinned surface is drawn with. Each draws whole-pixel
// rectangles of the widget's snapped screen rectangle and returns the next
// free layer unless said otherwise. Colours are linear; Tint multiplies them
// channel by channel (a faded or disabled widget).

// Where a painter draws: the widget's geometry, the frame's draw list and
// the screen clip.
struct FZvkPaintTarget
{
    const hv::UiGeometry& Geometry;
    hv::DrawList& Elements;
    const hv::UiRect& Clip;
};

// Left, top, right and bottom in whole screen pixels.
struct FZvkPixelRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const FZvkPixelRect&, const FZvkPixelRect&) = default;
};

inline constexpr hv::LinearColor ZvkWhite{1.0f, 1.0f, 1.0f, 1.0f};

FZvkPixelRect ZvkSnapGeometryRect(const hv::UiGeometry& Geometry);

// The style set's brush as the widget layer draws it.
hv::UiBrush ZvkToWidgetBrush(const FZvkUiBrush& Brush);

// Brush (white when null) tinted by Color over Rect; nothing for an empty
// rectangle or an invisible colour.
void ZvkPaintRect(const FZvkPaintTarget& Target, int32_t Layer, const FZvkPixelRect& Rect, const hv::LinearColor& Color, const FZvkUiBrush* Brush);

// Top to bottom over Rect, at Layer.
void ZvkPaintGradient(const FZvkPaintTarget& Target, int32_t Layer, const FZvkPixelRect& Rect, const FZvkNamedGradient& Gradient, float Brightness,
                      const hv::LinearColor& Tint);
hv::LinearColor ZvkSampleGradient(const FZvkNamedGradient& Gradient, float Position, float Brightness);

int32_t ZvkPaintBevel(const FZvkPaintTarget& Target, int32_t Layer, uint8_t Look, float Brightness, const hv::LinearColor& Tint);
int32_t ZvkPaintFill(const FZvkPaintTarget& Target, int32_t Layer, const FZvkFill& Fill, float Brightness, const hv::LinearColor& Tint);
// For custom widgets that paint a box themselves.
int32_t ZvkPaintFillAndBevel(const FZvkPaintTarget& Target, int32_t Layer, uint8_t Look, const FZvkFill& Fill, float Brightness,
                             const hv::LinearColor& Tint);
// A dotted one-pixel frame Inset pixels inside the edge; the layer unchanged
// when the frame would be under 2 x 2 pixels.
int32_t ZvkPaintFocusDots(const FZvkPaintTarget& Target, int32_t Layer, int32_t Inset, const hv::LinearColor& Color);
// A two-pixel separator: a dark and a light column or row.
int32_t ZvkPaintEtchedLine(const FZvkPaintTarget& Target, int32_t Layer, bool bVertical, const hv::LinearColor& Tint);
