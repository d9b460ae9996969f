/*
 * Paints the menu's thin lines, frames and small marks from whole-pixel rectangles. Each OnPaint
 * builds an FZvkMenuPaint, takes its snapped box and draws on the single layer it was given, so
 * within a widget later rectangles cover earlier ones. Colours passed to Rect or Frame get the
 * inherited tint there; those passed to TintedRect must already contain it.
 */
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"

#include "Game/MainMenu/Widgets/ZvkMenuPaint.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr hv::LinearColor Black{0.0f, 0.0f, 0.0f, 1.0f};

hv::LinearColor BlackAt(float Alpha)
{
    return {0.0f, 0.0f, 0.0f, Alpha};
}

hv::LinearColor WhiteAt(float Alpha)
{
    return {1.0f, 1.0f, 1.0f, Alpha};
}
}

SZvkEdgeLine::SZvkEdgeLine(FArguments InArguments) : Arguments(std::move(InArguments))
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkEdgeLine::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    // A line thinner than a pixel still shows both bands.
    const int32_t Band = std::max(1, Box.Height());
    // Each band takes the full box height, so the light one falls below the box: a box one pixel
    // high at row 20 paints row 20 dark and row 21 light.
    Paint.Rect(Layer, {Box.Left, Box.Top, Box.Right, Box.Top + Band}, Arguments.DarkColor.Get());
    Paint.Rect(Layer, {Box.Left, Box.Top + Band, Box.Right, Box.Top + 2 * Band}, Arguments.LightColor.Get());
    return Layer;
}

SZvkPreviewFrame::SZvkPreviewFrame()
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkPreviewFrame::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    Paint.Frame(Layer, Box, 0, WhiteAt(0.14f));
    // Lies one pixel further in than the white outline. A box of two pixels or less in width or
    // height leaves no room for it, and Frame then draws nothing.
    Paint.Frame(Layer, Box, -1, Black);
    return Layer;
}

SZvkSoundRowLine::SZvkSoundRowLine(hv::Attribute<bool> InLight) : Light(std::move(InLight))
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkSoundRowLine::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    const FZvkPixelRect Top{Box.Left, Box.Top, Box.Right, Box.Top + 1};
    if (Light.Get())
    {
        Paint.TintedRect(Layer, Top, Paint.TintAt(0.07f));
        return Layer;
    }
    Paint.Rect(Layer, Top, BlackAt(0.45f));
    Paint.TintedRect(Layer, {Box.Left, Box.Top + 1, Box.Right, Box.Top + 2}, Paint.TintAt(0.05f));
    return Layer;
}

SZvkRailTree::SZvkRailTree(FArguments InArguments) : Arguments(std::move(InArguments))
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkRailTree::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    const hv::LinearColor Color = Arguments.IsSelected.Get() ? Paint.TintAt(0.75f) : hv::MultiplyColor(IdleColor, Paint.Tint);
    const int32_t Middle = Box.Top + Box.Height() / 2;
    const auto Dot = [&](int32_t X, int32_t Y) { Paint.TintedRect(Layer, {X, Y, X + 1, Y + 1}, Color); };
    // The last entry's trunk ends at the branch, the others run to the bottom edge. With a height
    // of 24 the last one gets dots at 0, 2 and so on to 12, any other up to 22.
    if (Arguments.IsLast.Get())
        for (int32_t Y = Box.Top; Y <= Middle; Y += 2)
            Dot(Box.Left, Y);
    else
        for (int32_t Y = Box.Top; Y < Box.Bottom; Y += 2)
            Dot(Box.Left, Y);
    for (int32_t X = Box.Left + 2; X < Box.Left + 16; X += 2)
        Dot(X, Middle);
    return Layer;
}

SZvkShortcutBadge::SZvkShortcutBadge()
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkShortcutBadge::UnitFor(int32_t Width)
{
    // The badge is a grid 17 units wide, and whole-pixel units keep its strokes even. A width of
    // 25 gives 1 pixel a unit, 26 gives 2, and zero still gives 1.
    return std::max(1, static_cast<int32_t>(std::lround(static_cast<double>(Width) / 17.0)));
}

int32_t SZvkShortcutBadge::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    struct FUnits
    {
        int32_t X, Y, W, H;
    };
    // The arrow's dark strokes over the face.
    static constexpr FUnits Arrow[] = {{11, 5, 1, 1}, {11, 6, 2, 1}, {6, 7, 8, 1}, {5, 8, 2, 1}, {11, 8, 2, 1}, {4, 9, 2, 1}, {11, 9, 1, 1}, {4, 10, 2, 3}};
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    // Only the width sets the unit, and the badge grows from the top left corner, so it can differ
    // from the box: a box 26 pixels wide gets a badge of 34.
    const int32_t U = UnitFor(Box.Width());
    const auto InUnits = [&](int32_t X, int32_t Y, int32_t W, int32_t H) {
        return FZvkPixelRect{Box.Left + X * U, Box.Top + Y * U, Box.Left + (X + W) * U, Box.Top + (Y + H) * U};
    };
    Paint.Rect(Layer, InUnits(0, 0, 17, 17), Black);
    Paint.TintedRect(Layer, InUnits(1, 1, 15, 15), Paint.Tint);
    for (const FUnits& Stroke : Arrow)
        Paint.Rect(Layer, InUnits(Stroke.X, Stroke.Y, Stroke.W, Stroke.H), Black);
    return Layer;
}

SZvkSwatchFace::SZvkSwatchFace(FArguments InArguments) : Arguments(std::move(InArguments)) {}

int32_t SZvkSwatchFace::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    Paint.Rect(Layer, Box, Arguments.Color.Get());
    // Light top and left edges and dark bottom and right ones give the raised look; they are
    // translucent, so the fill must come first.
    Paint.TintedRect(Layer, {Box.Left, Box.Top, Box.Right, Box.Top + 1}, Paint.TintAt(0.45f));
    Paint.TintedRect(Layer, {Box.Left, Box.Top, Box.Left + 1, Box.Bottom}, Paint.TintAt(0.45f));
    Paint.Rect(Layer, {Box.Left, Box.Bottom - 1, Box.Right, Box.Bottom}, BlackAt(0.35f));
    Paint.Rect(Layer, {Box.Right - 1, Box.Top, Box.Right, Box.Bottom}, BlackAt(0.35f));
    Paint.Frame(Layer, Box, 1, Black);
    if (Arguments.IsSelected.Get())
    {
        // Two outlines next to each other make a white ring two pixels thick outside the black
        // one, so a selected swatch reaches three pixels beyond its box.
        Paint.Frame(Layer, Box, 2, WhiteAt(1.0f));
        Paint.Frame(Layer, Box, 3, WhiteAt(1.0f));
    }
    return Layer;
}
