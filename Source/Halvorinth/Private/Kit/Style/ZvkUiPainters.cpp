/*
 * Turns fills, bevels, focus dots and etched lines into boxes and vertex strips on a paint target.
 * Geometry is snapped to whole screen pixels first, and the shapes are worked out in those pixels.
 * Colours are scaled by brightness and multiplied by the tint where a painter takes them, then
 * converted for display just before an element is added. Painters that return a layer give the one
 * at which the caller should go on, so calls are chained by passing each result to the next.
 */
#include "Game/Kit/Public/ZvkUiPainters.h"

#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Style/ZvkBevelLooks.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// One piece of a bevel, kept with its unscaled ring colour until ZvkPaintBevel applies brightness
// and tint.
struct FColoredRect
{
    FZvkPixelRect Rect;
    hv::LinearColor Color;
};

// The size goes into the geometry and the position into its translation, so vertices are given
// relative to the rectangle's top left. {10, 20, 110, 50} becomes 100 by 30 moved to (10, 20).
hv::UiGeometry PixelGeometry(const FZvkPixelRect& Rect)
{
    return {{static_cast<float>(Rect.Width()), static_cast<float>(Rect.Height())},
            hv::UiAffine::Translation({static_cast<float>(Rect.Left), static_cast<float>(Rect.Top)})};
}

// The ring collectors count on this to drop strips that have no area, and so need no test of their
// own for each side.
void AddIfNotEmpty(std::vector<FColoredRect>& Out, FZvkPixelRect Rect, const hv::LinearColor& Color)
{
    if (!Rect.IsEmpty())
        Out.push_back({Rect, Color});
}

// The ring is the shrunken box minus a hole, which is that box moved by Dx, Dy and narrowed by
// Spread on each side. For a 100 by 30 box at 0, 0 with InnerOffset 0, Dx 1, Dy 1 and Spread 0,
// the hole is {1, 1, 100, 30}, leaving a one-pixel strip along the top and one along the left.
void CollectInsetRing(const FZvkPixelRect& Box, const FZvkBevelRing& Ring, const hv::LinearColor& Color, std::vector<FColoredRect>& Out)
{
    const FZvkPixelRect Shrunk{Box.Left + Ring.InnerOffset, Box.Top + Ring.InnerOffset, Box.Right - Ring.InnerOffset, Box.Bottom - Ring.InnerOffset};
    if (Shrunk.IsEmpty())
        return;
    // Clamping keeps the hole inside the shrunken box, so an offset cannot push a strip past its
    // edges.
    const FZvkPixelRect Hole{std::clamp(Shrunk.Left + Ring.Dx + Ring.Spread, Shrunk.Left, Shrunk.Right),
                             std::clamp(Shrunk.Top + Ring.Dy + Ring.Spread, Shrunk.Top, Shrunk.Bottom),
                             std::clamp(Shrunk.Right + Ring.Dx - Ring.Spread, Shrunk.Left, Shrunk.Right),
                             std::clamp(Shrunk.Bottom + Ring.Dy - Ring.Spread, Shrunk.Top, Shrunk.Bottom)};
    // A spread that eats up the whole box leaves no hole, and the ring becomes one solid
    // rectangle.
    if (Hole.IsEmpty())
    {
        Out.push_back({Shrunk, Color});
        return;
    }
    // Top and bottom take the full width, left and right just the height between them, so no pixel
    // is covered twice and a translucent colour stays even at the corners.
    AddIfNotEmpty(Out, {Shrunk.Left, Shrunk.Top, Shrunk.Right, Hole.Top}, Color);
    AddIfNotEmpty(Out, {Shrunk.Left, Hole.Bottom, Shrunk.Right, Shrunk.Bottom}, Color);
    AddIfNotEmpty(Out, {Shrunk.Left, Hole.Top, Hole.Left, Hole.Bottom}, Color);
    AddIfNotEmpty(Out, {Hole.Right, Hole.Top, Shrunk.Right, Hole.Bottom}, Color);
}

// The opposite of the inset case: the box is moved by Dx, Dy and grown by Spread, and what lies
// outside the original box is kept. A 100 by 30 box at 0, 0 with Spread 1 and no offset gives {-1,
// -1, 101, 31}, cut into four strips one pixel thick. InnerOffset plays no part here.
void CollectOutsetRing(const FZvkPixelRect& Box, const FZvkBevelRing& Ring, const hv::LinearColor& Color, std::vector<FColoredRect>& Out)
{
    const int32_t L = Box.Left + Ring.Dx - Ring.Spread;
    const int32_t T = Box.Top + Ring.Dy - Ring.Spread;
    const int32_t R = Box.Right + Ring.Dx + Ring.Spread;
    const int32_t B = Box.Bottom + Ring.Dy + Ring.Spread;
    // The side strips take the full height and own the corners. The min and max stop a strip at
    // the moved shape's own edge when the offset carries that shape clear of the box.
    AddIfNotEmpty(Out, {L, T, std::min(Box.Left, R), B}, Color);
    AddIfNotEmpty(Out, {std::max(L, Box.Right), T, R, B}, Color);
    // Limited to the box's own columns, so these two do not overlap the side strips.
    AddIfNotEmpty(Out, {std::max(Box.Left, L), T, std::min(R, Box.Right), std::min(Box.Top, B)}, Color);
    AddIfNotEmpty(Out, {std::max(Box.Left, L), std::max(T, Box.Bottom), std::min(R, Box.Right), B}, Color);
}

bool IsGrainedGradient(const std::string& Name)
{
    return hv::ZvkEqualsIgnoreCase(Name, "Metal") || hv::ZvkEqualsIgnoreCase(Name, "Taskbar");
}

// Paints the fill's known gradients from Layer up; returns the layer above them.
int32_t PaintGradients(const FZvkPaintTarget& Target, int32_t Layer, const FZvkPixelRect& Rect, const FZvkFill& Fill, float Brightness,
                       const hv::LinearColor& Tint)
{
    // The first name lies lowest. A name FindGradient does not know takes no layer: from layer 5,
    // three names of which one is unknown use 5 and 6 and return 7.
    for (const std::string& Name : Fill.Gradients)
        if (const FZvkNamedGradient* Gradient = FZvkUiStyle::FindGradient(Name))
            ZvkPaintGradient(Target, Layer++, Rect, *Gradient, Brightness, Tint);
    return Layer;
}

// Stop positions clamped to 0..1 and made non-decreasing.
std::vector<float> OrderedPositions(const FZvkNamedGradient& Gradient)
{
    // Keeps one entry per stop, so an index is good for both lists. Positions 0.2, 0.1 and 1.5
    // become 0.2, 0.2 and 1.0; the equal pair then counts as a hard edge.
    std::vector<float> Positions;
    float Highest = 0.0f;
    for (const FZvkGradientStop& Stop : Gradient.Stops)
    {
        Highest = std::max(Highest, std::clamp(Stop.Position, 0.0f, 1.0f));
        Positions.push_back(Highest);
    }
    return Positions;
}
}

// Snaps the edges rather than the size, so two geometries that share an edge coordinate also share
// the pixel edge, with no gap or overlap between them.
FZvkPixelRect ZvkSnapGeometryRect(const hv::UiGeometry& Geometry)
{
    const hv::UiRect Screen = Geometry.ScreenRect();
    return {hv::SnapToPixel(Screen.X), hv::SnapToPixel(Screen.Y), hv::SnapToPixel(Screen.X + Screen.W), hv::SnapToPixel(Screen.Y + Screen.H)};
}

hv::UiBrush ZvkToWidgetBrush(const FZvkUiBrush& Brush)
{
    switch (Brush.Kind)
    {
    case EZvkBrushKind::None:
        return hv::UiBrush::NoDrawing();
    case EZvkBrushKind::Solid:
        return hv::UiBrush::Color(ZvkUiDisplayColor(Brush.Color));
    case EZvkBrushKind::RoundedBox:
        return hv::UiBrush::Rounded(ZvkUiDisplayColor(Brush.Color), Brush.CornerRadius, Brush.OutlineWidth, ZvkUiDisplayColor(Brush.OutlineColor));
    // Image and Box differ in DrawAs alone and are filled in together below the switch.
    case EZvkBrushKind::Image:
    case EZvkBrushKind::Box:
        break;
    }
    hv::UiBrush Made;
    Made.DrawAs = Brush.Kind == EZvkBrushKind::Box ? hv::BrushDrawAs::Box : hv::BrushDrawAs::Image;
    Made.Image = Brush.Texture;
    // A brush without a texture gets an empty name.
    Made.Name = Brush.Texture ? Brush.Texture->GetName() : std::string();
    Made.ImageSize = {Brush.ImageWidth, Brush.ImageHeight};
    Made.Tint = ZvkUiDisplayColor(Brush.Color);
    Made.Margin = {Brush.Margin.Left, Brush.Margin.Top, Brush.Margin.Right, Brush.Margin.Bottom};
    Made.Tiling = Brush.bTiled ? hv::BrushTiling::Both : hv::BrushTiling::None;
    return Made;
}

// Without a brush the rectangle is plain Color. With one, Color multiplies the brush's own colour.
// Empty rectangles and fully transparent colours add no element.
void ZvkPaintRect(const FZvkPaintTarget& Target, int32_t Layer, const FZvkPixelRect& Rect, const hv::LinearColor& Color, const FZvkUiBrush* Brush)
{
    if (Rect.IsEmpty() || Color.A <= 0.0f)
        return;
    hv::UiBrush Drawn = Brush ? ZvkToWidgetBrush(*Brush) : hv::UiBrush::Color(ZvkWhite);
    if (Drawn.DrawAs == hv::BrushDrawAs::None)
        return;
    const hv::LinearColor BrushColor = Brush ? Brush->Color : ZvkWhite;
    // Replaces the tint set by ZvkToWidgetBrush. The two colours are multiplied before the display
    // conversion, so that it is applied once to the product.
    Drawn.Tint = ZvkUiDisplayColor(hv::MultiplyColor(BrushColor, Color));
    Target.Elements.AddBox(Layer, PixelGeometry(Rect), Target.Clip, Drawn, ZvkWhite);
}

// Paints from top to bottom as a strip of quads: a list of heights with colours is built first,
// then each entry becomes a left and a right vertex. Three stops at 0, 0.5 and 1 on a height of 40
// give ten points at 0, 5, 10, 15, 20, 20, 25, 30, 35 and 40; the repeated 20 makes a quad of no
// height.
void ZvkPaintGradient(const FZvkPaintTarget& Target, int32_t Layer, const FZvkPixelRect& Rect, const FZvkNamedGradient& Gradient, float Brightness,
                      const hv::LinearColor& Tint)
{
    if (Rect.IsEmpty() || Gradient.Stops.empty())
        return;
    const std::vector<float> Positions = OrderedPositions(Gradient);
    const float Height = static_cast<float>(Rect.Height());
    std::vector<std::pair<float, hv::LinearColor>> Points;
    // A lone stop has no neighbour to blend with, so its colour is set at both ends and fills the
    // whole height.
    if (Gradient.Stops.size() == 1)
    {
        const hv::LinearColor Only = hv::MultiplyColor(ZvkScaleColorBrightness(Gradient.Stops[0].Color, Brightness), Tint);
        Points = {{0.0f, Only}, {Height, Only}};
    }
    for (size_t Stop = 0; Gradient.Stops.size() > 1 && Stop + 1 < Gradient.Stops.size(); ++Stop)
    {
        const float From = Positions[Stop];
        const float To = Positions[Stop + 1];
        const auto ColorAt = [&](float Fraction) {
            return hv::MultiplyColor(ZvkLerpColorSrgb(Gradient.Stops[Stop].Color, Gradient.Stops[Stop + 1].Color, Fraction, Brightness), Tint);
        };
        // Exact comparison works because OrderedPositions copies the running maximum, so stops
        // pushed together hold the very same value.
        if (From == To)
        {
            // A hard edge: both colours at the one position.
            Points.push_back({From * Height, ColorAt(0.0f)});
            Points.push_back({From * Height, ColorAt(1.0f)});
            continue;
        }
        // Colours between two vertices are interpolated linearly, so the quarter steps keep the
        // band close to the curve of ZvkLerpColorSrgb.
        for (const float Fraction : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            Points.push_back({(From + Fraction * (To - From)) * Height, ColorAt(Fraction)});
    }
    hv::UiBrush Named;
    Named.Name = "gradient:" + Gradient.Name;
    const float Width = static_cast<float>(Rect.Width());
    std::vector<hv::UiVertex> Vertices;
    for (const auto& [Y, Color] : Points)
    {
        const hv::LinearColor Shown = ZvkUiDisplayColor(Color);
        Vertices.push_back({{0.0f, Y}, {}, Shown});
        Vertices.push_back({{Width, Y}, {}, Shown});
    }
    std::vector<uint32_t> Indices;
    for (uint32_t Point = 0; Point + 1 < Points.size(); ++Point)
    {
        const uint32_t Top = Point * 2;
        // Even indices are left vertices and odd ones right, two per point. Point 1 gives the
        // triangles 2, 3, 5 and 2, 5, 4.
        Indices.insert(Indices.end(), {Top, Top + 1, Top + 3, Top, Top + 3, Top + 2});
    }
    Target.Elements.AddVertices(Layer, PixelGeometry(Rect), Target.Clip, std::move(Vertices), std::move(Indices), Named, {1.0f, 1.0f, 1.0f, 1.0f});
}

// Gives the colour at one position without tint or display conversion, both of which
// ZvkPaintGradient adds. No stops give transparent black; positions outside the stops take the
// nearest end colour.
hv::LinearColor ZvkSampleGradient(const FZvkNamedGradient& Gradient, float Position, float Brightness)
{
    if (Gradient.Stops.empty())
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const std::vector<float> Positions = OrderedPositions(Gradient);
    if (Position <= Positions.front())
        return ZvkScaleColorBrightness(Gradient.Stops.front().Color, Brightness);
    // The first segment that ends at or after Position wins, so on a hard edge the colour above it
    // is returned. With stops at 0, 0.5 and 1, position 0.75 falls in the second segment at
    // fraction 0.5.
    for (size_t Stop = 0; Stop + 1 < Positions.size(); ++Stop)
        if (Position <= Positions[Stop + 1])
        {
            const float Span = Positions[Stop + 1] - Positions[Stop];
            const float Fraction = Span > 0.0f ? (Position - Positions[Stop]) / Span : 1.0f;
            return ZvkLerpColorSrgb(Gradient.Stops[Stop].Color, Gradient.Stops[Stop + 1].Color, Fraction, Brightness);
        }
    return ZvkScaleColorBrightness(Gradient.Stops.back().Color, Brightness);
}

// A look without rings takes no layer. One with rings takes exactly one, even when the box is
// empty, so the layer count does not depend on the widget's size.
int32_t ZvkPaintBevel(const FZvkPaintTarget& Target, int32_t Layer, uint8_t Look, float Brightness, const hv::LinearColor& Tint)
{
    const FZvkBevelLook& Rings = ZvkGetBevelStyle(Look);
    if (Rings.Rings.empty())
        return Layer;
    const FZvkPixelRect Box = ZvkSnapGeometryRect(Target.Geometry);
    if (Box.IsEmpty())
        return Layer + 1;
    std::vector<FColoredRect> Collected;
    // Last ring first: later elements of a layer cover earlier ones.
    for (auto Ring = Rings.Rings.rbegin(); Ring != Rings.Rings.rend(); ++Ring)
    {
        const hv::LinearColor Color = ZvkCachedCssColor(Ring->Color);
        if (Ring->Inset)
            CollectInsetRing(Box, *Ring, Color, Collected);
        else
            CollectOutsetRing(Box, *Ring, Color, Collected);
    }
    for (const FColoredRect& Each : Collected)
        ZvkPaintRect(Target, Layer, Each.Rect, hv::MultiplyColor(ZvkScaleColorBrightness(Each.Color, Brightness), Tint), nullptr);
    return Layer + 1;
}

// Returns the next layer to use, which depends on the kind of fill. Two known gradients from layer
// 10 use 10 and 11; grain then goes on 12 and 14 is returned, or 13 without grain.
int32_t ZvkPaintFill(const FZvkPaintTarget& Target, int32_t Layer, const FZvkFill& Fill, float Brightness, const hv::LinearColor& Tint)
{
    const FZvkPixelRect Rect = ZvkSnapGeometryRect(Target.Geometry);
    const auto PaintSolid = [&](const hv::LinearColor& Color) {
        ZvkPaintRect(Target, Layer, Rect, hv::MultiplyColor(ZvkScaleColorBrightness(Color, Brightness), Tint), nullptr);
        return Layer + 1;
    };
    switch (Fill.Kind)
    {
    case EZvkFillKind::None:
        return Layer;
    case EZvkFillKind::Solid:
        return PaintSolid(Fill.Color);
    case EZvkFillKind::Gradients:
    {
        const int32_t Current = PaintGradients(Target, Layer, Rect, Fill, Brightness, Tint);
        const FZvkUiBrush* Grain = FZvkUiStyle::GrainBrush();
        // One grained gradient among the names is enough to lay the grain over the whole stack.
        if (Grain && std::any_of(Fill.Gradients.begin(), Fill.Gradients.end(), IsGrainedGradient))
        {
            ZvkPaintRect(Target, Current, Rect, hv::MultiplyColor(ZvkScaleColorBrightness(ZvkWhite, Brightness), Tint), Grain);
            return Current + 2;
        }
        return Current + 1;
    }
    case EZvkFillKind::Checker:
    {
        // Either base returns the layer above itself, where the checker goes. Over a solid colour
        // from layer 10 the checker is on 11 and 12 is returned, with or without a checker brush.
        const int32_t Current = Fill.bCheckerOverGradients ? PaintGradients(Target, Layer, Rect, Fill, Brightness, Tint) : PaintSolid(Fill.Color);
        if (const FZvkUiBrush* Checker = FZvkUiStyle::CheckerBrush())
            ZvkPaintRect(Target, Current, Rect, hv::MultiplyColor(ZvkScaleColorBrightness(Fill.CheckerColor, Brightness), Tint), Checker);
        return Current + 1;
    }
    }
    return Layer;
}

int32_t ZvkPaintFillAndBevel(const FZvkPaintTarget& Target, int32_t Layer, uint8_t Look, const FZvkFill& Fill, float Brightness,
                             const hv::LinearColor& Tint)
{
    // The fill must come first, since the layer it returns is where the bevel starts.
    return ZvkPaintBevel(Target, ZvkPaintFill(Target, Layer, Fill, Brightness, Tint), Look, Brightness, Tint);
}

// Draws a frame one pixel thick through the checker brush. Box {0, 0, 20, 10} with Inset 3 gives
// the frame {3, 3, 17, 7}.
int32_t ZvkPaintFocusDots(const FZvkPaintTarget& Target, int32_t Layer, int32_t Inset, const hv::LinearColor& Color)
{
    const FZvkPixelRect Box = ZvkSnapGeometryRect(Target.Geometry);
    const FZvkPixelRect Frame{Box.Left + Inset, Box.Top + Inset, Box.Right - Inset, Box.Bottom - Inset};
    const FZvkUiBrush* Checker = FZvkUiStyle::CheckerBrush();
    // Below two pixels the opposite sides would fall on each other. Nothing is drawn then, and the
    // layer is handed back unused.
    if (Frame.Width() < 2 || Frame.Height() < 2 || !Checker)
        return Layer;
    ZvkPaintRect(Target, Layer, {Frame.Left, Frame.Top, Frame.Right, Frame.Top + 1}, Color, Checker);
    ZvkPaintRect(Target, Layer, {Frame.Left, Frame.Bottom - 1, Frame.Right, Frame.Bottom}, Color, Checker);
    // The sides leave out the first and last row, which the two strips above already cover,
    // corners included.
    ZvkPaintRect(Target, Layer, {Frame.Left, Frame.Top + 1, Frame.Left + 1, Frame.Bottom - 1}, Color, Checker);
    ZvkPaintRect(Target, Layer, {Frame.Right - 1, Frame.Top + 1, Frame.Right, Frame.Bottom - 1}, Color, Checker);
    return Layer + 1;
}

// A dark line beside a light one. The vertical form uses the first and last column of the box, so
// they touch when it is two pixels wide; the horizontal form sits around the middle at any height.
int32_t ZvkPaintEtchedLine(const FZvkPaintTarget& Target, int32_t Layer, bool bVertical, const hv::LinearColor& Tint)
{
    const FZvkPixelRect Box = ZvkSnapGeometryRect(Target.Geometry);
    const hv::LinearColor Dark = hv::MultiplyColor(ZvkCachedCssColor("rgba(0,0,0,.6)"), Tint);
    if (bVertical)
    {
        ZvkPaintRect(Target, Layer, {Box.Left, Box.Top, Box.Left + 1, Box.Bottom}, Dark, nullptr);
        ZvkPaintRect(Target, Layer, {Box.Right - 1, Box.Top, Box.Right, Box.Bottom}, hv::MultiplyColor(ZvkCachedCssColor("rgba(255,255,255,.18)"), Tint),
                     nullptr);
        return Layer + 1;
    }
    // Rounds the middle with halves going up: 10 and 15 give 13, so dark is row 12 and light row
    // 13. The floor keeps this true below zero, where a plain cast would turn -1.5 into -1 instead
    // of -2.
    const int32_t Middle = static_cast<int32_t>(std::floor(static_cast<float>(Box.Top) * 0.5f + static_cast<float>(Box.Bottom) * 0.5f + 0.5f));
    ZvkPaintRect(Target, Layer, {Box.Left, Middle - 1, Box.Right, Middle}, Dark, nullptr);
    ZvkPaintRect(Target, Layer, {Box.Left, Middle, Box.Right, Middle + 1}, hv::MultiplyColor(ZvkCachedCssColor("rgba(255,255,255,.14)"), Tint), nullptr);
    return Layer + 1;
}
