/*
 * Paints the small sample picture on an option card: a speed readout for kind 0, a strafe helper
 * for the other kinds. OnPaint fits a fixed-size canvas into the widget with one scale for both
 * axes, centres it, fills the backdrop and passes an FCanvas to the painter for the kind. The
 * painters give positions in canvas units and FCanvas turns them into the widget's space, so a
 * picture keeps its proportions at any size. Everything goes to one layer, so what is added later
 * has to cover what came before.
 */
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"

#include "Game/MainMenu/Widgets/ZvkMenuPaint.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"

#include <algorithm>
#include <string>

namespace
{
constexpr hv::LinearColor Backdrop{0.002125f, 0.001214f, 0.004776f, 1.0f};
constexpr hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr hv::LinearColor SpeedPink{1.0f, 0.194618f, 0.693872f, 1.0f};
constexpr hv::LinearColor HelperCyan{0.212231f, 0.904661f, 1.0f, 1.0f};

enum class EAnchor
{
    Centre,
    Right,
};

// Draws in canvas units: Origin + Scale x a canvas point is the widget's
// own space.
struct FCanvas
{
    hv::PaintContext& Context;
    const hv::UiGeometry& Geometry;
    const hv::UiRect& Clip;
    int32_t Layer;
    hv::UiVec Origin;
    float Scale;

    hv::UiVec At(float X, float Y) const { return {Origin.X + X * Scale, Origin.Y + Y * Scale}; }
    // The inherited tint is multiplied in before the conversion to display colour. Box, Line and
    // Text pass their colour through here, so the painters give untinted colours.
    hv::LinearColor Shown(const hv::LinearColor& Color) const { return ZvkUiDisplayColor(hv::MultiplyColor(Color, Context.Tint)); }

    void Box(float X, float Y, float W, float H, const hv::LinearColor& Color) const
    {
        Context.Out.AddBox(Layer, Geometry.Child(At(X, Y), {W * Scale, H * Scale}), Clip, hv::UiBrush::Color(White), Shown(Color));
    }
    void Line(hv::UiVec From, hv::UiVec To, float Thickness, const hv::LinearColor& Color) const
    {
        Context.Out.AddLines(Layer, Geometry, Clip, {At(From.X, From.Y), At(To.X, To.Y)}, Shown(Color), Thickness * Scale);
    }
    // The text's box starts 0.8 of its height above Y, which puts its
    // baseline close to Y; the anchor is at X.
    void Text(const std::string& Words, float X, float Y, float Size, bool bBold, EAnchor Anchor, hv::UiFontSpec Font,
              const hv::LinearColor& Color) const
    {
        // Font is a copy, so the caller's keeps its size. The scaled size has to be set before
        // measuring, or the anchor would be worked out for text of another width.
        Font.Size = Size * Scale;
        Font.Typeface = bBold ? "Bold" : "Regular";
        const float Width = Context.Shaper.Width(Words, Font);
        const float Height = Context.Shaper.LineHeight(Font);
        const hv::UiVec Anchored = At(X, Y);
        const float Left = Anchored.X - (Anchor == EAnchor::Centre ? 0.5f * Width : Width);
        const float Top = Anchored.Y - 0.8f * Height;
        Context.Out.AddText(Layer, Geometry, Clip, {Left, Top, Width, Height}, Words, Font, Shown(Color));
    }
};

void PaintSpeedometer(const FCanvas& Canvas, int32_t Option, const hv::UiFontSpec& Font)
{
    // Marks the middle of the canvas's width, 73 to 77 around 75, whatever the option; an option
    // outside 0 to 2 shows nothing else over the backdrop.
    Canvas.Box(73.0f, 28.0f, 4.0f, 4.0f, White);
    const std::string Speed = "1284";
    switch (Option)
    {
    case 0:
        Canvas.Text(Speed, 75.0f, 58.0f, 16.0f, true, EAnchor::Centre, Font, SpeedPink);
        Canvas.Box(58.0f, 62.0f, 34.0f, 2.0f, SpeedPink);
        break;
    case 1:
        Canvas.Text(Speed, 75.0f, 46.0f, 10.0f, false, EAnchor::Centre, Font, SpeedPink);
        break;
    case 2:
        Canvas.Text(Speed, 140.0f, 62.0f, 14.0f, true, EAnchor::Right, Font, SpeedPink);
        break;
    default:
        break;
    }
}

void PaintStrafeHelper(const FCanvas& Canvas, int32_t Option, const hv::UiFontSpec& Font)
{
    switch (Option)
    {
    case 1:
        Canvas.Line({60.0f, 22.0f}, {30.0f, 46.0f}, 2.0f, HelperCyan);
        Canvas.Line({60.0f, 22.0f}, {60.0f, 48.0f}, 2.0f, HelperCyan);
        Canvas.Line({60.0f, 22.0f}, {92.0f, 46.0f}, 2.0f, HelperCyan);
        // Runs over the first cyan line again, wider and in white, so it must come after it to
        // pick that direction out.
        Canvas.Line({60.0f, 22.0f}, {30.0f, 46.0f}, 3.0f, White);
        break;
    case 2:
        Canvas.Box(10.0f, 20.0f, 40.0f, 8.0f, {0.0056f, 0.0056f, 0.0056f, 1.0f});
        Canvas.Box(50.0f, 20.0f, 22.0f, 8.0f, {0.8550f, 0.8550f, 0.8550f, 1.0f});
        Canvas.Box(72.0f, 20.0f, 30.0f, 8.0f, {0.0034f, 0.9463f, 0.9638f, 1.0f});
        break;
    default:
        Canvas.Text("Off", 60.0f, 30.0f, 11.0f, false, EAnchor::Centre, Font, {0.1329f, 0.1329f, 0.1329f, 1.0f});
        break;
    }
}
}

SZvkCardPicture::SZvkCardPicture(FArguments InArguments) : Arguments(std::move(InArguments))
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

hv::UiVec SZvkCardPicture::CanvasSize(uint8_t Kind)
{
    return Kind == 0 ? hv::UiVec{150.0f, 70.0f} : hv::UiVec{120.0f, 50.0f};
}

hv::UiVec SZvkCardPicture::ComputeDesiredSize(const hv::LayoutContext&) const
{
    // Kind 0 asks for 62 units of height while its canvas has 70. Given exactly 150 by 62, OnPaint
    // scales by 62/70, about 0.886, and leaves about 8.6 units free on the left and right.
    return Arguments.Kind == 0 ? hv::UiVec{150.0f, 62.0f} : hv::UiVec{120.0f, 50.0f};
}

int32_t SZvkCardPicture::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const hv::UiVec Canvas = CanvasSize(Arguments.Kind);
    const float Scale = std::min(Geometry.Size.X / Canvas.X, Geometry.Size.Y / Canvas.Y);
    // A widget without width or height has nothing to draw and uses no layer of its own.
    if (Scale <= 0.0f)
        return Layer;
    const hv::UiVec Origin{0.5f * (Geometry.Size.X - Canvas.X * Scale), 0.5f * (Geometry.Size.Y - Canvas.Y * Scale)};
    const FCanvas Drawing{Context, Geometry, Clip, Layer, Origin, Scale};
    Drawing.Box(0.0f, 0.0f, Canvas.X, Canvas.Y, Backdrop);
    if (Arguments.Kind == 0)
        PaintSpeedometer(Drawing, Arguments.Option, Arguments.Font);
    else
        PaintStrafeHelper(Drawing, Arguments.Option, Arguments.Font);
    return Layer;
}
