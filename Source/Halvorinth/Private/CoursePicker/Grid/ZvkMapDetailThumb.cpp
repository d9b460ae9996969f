// The selected course's picture: its thumbnail in a thin frame, or a
// placeholder drawn from the course id, so every course has a picture of its own.
#include "Game/CoursePicker/Public/ZvkMapDetailThumb.h"

#include "Game/CoursePicker/Public/ZvkMapGrid.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Paints the selected course's picture. The widget asks the grid for the selected detail and hands
// it to the frame painter, which draws two thin rings and then, two pixels further in, either the
// thumbnail brush or the placeholder. The frame and placeholder painters take the layer to start
// on and return the one to go on with, unchanged if the area is too small. Line, fill and text
// colours stay linear until ZvkUiDisplayColor converts them for drawing. The seed picks the
// placeholder's accent and the shape of its curve, so equal seeds draw alike.
constexpr FZvkRgb PlaceholderAccents[8] = {{0x3c, 0xe8, 0xff}, {0xff, 0x2f, 0xb4}, {0xff, 0xa4, 0x53}, {0xa4, 0xc9, 0xff},
                                           {0xff, 0xd0, 0x4a}, {0x7d, 0xff, 0x8f}, {0x8f, 0xa9, 0xc9}, {0xc0, 0x8a, 0xff}};

// At fraction zero the mix gives C back, so all that is left is the step from sRGB bytes to linear
// values.
hv::LinearColor Linear(FZvkRgb C, float Alpha) { return ZvkMixColor(C, C, 0.0f, Alpha); }

void Fill(const FZvkThumbPaint& Target, int32_t Layer, float X, float Y, float W, float H, const hv::LinearColor& Color)
{
    if (W > 0.0f && H > 0.0f)
        Target.Out.AddBox(Layer, Target.Where.Child({X, Y}, {W, H}), Target.Clip, hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}), ZvkUiDisplayColor(Color));
}

// A gradient that varies with y, as bands of two pixels: the platform has no
// gradient brush. The stops mix as the eye sees them, in sRGB.
void Gradient(const FZvkThumbPaint& Target, int32_t Layer, float W, float Y0, float Y1, const hv::LinearColor& LinearA, const hv::LinearColor& LinearB)
{
    // Both stops are converted before the loop, so the bands blend display values and go to AddBox
    // without a second conversion.
    const hv::LinearColor A = ZvkUiDisplayColor(LinearA);
    const hv::LinearColor B = ZvkUiDisplayColor(LinearB);
    constexpr float Band = 2.0f;
    for (float Y = Y0; Y < Y1; Y += Band)
    {
        // T is taken at the middle of the band: from 0 to 10 the five bands get 0.1, 0.3, 0.5, 0.7
        // and 0.9.
        const float T = Y1 > Y0 ? (Y + Band * 0.5f - Y0) / (Y1 - Y0) : 0.0f;
        const hv::LinearColor C{A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T, A.A + (B.A - A.A) * T};
        if (C.A > 0.0f)
            Target.Out.AddBox(Layer, Target.Where.Child({0.0f, Y}, {W, std::min(Band, Y1 - Y)}), Target.Clip, hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}), C);
    }
}

void Ring(const FZvkThumbPaint& Target, int32_t Layer, float X, float Y, float W, float H, const hv::LinearColor& Color)
{
    Fill(Target, Layer, X, Y, W, 1.0f, Color);
    Fill(Target, Layer, X, Y + H - 1.0f, W, 1.0f, Color);
    // The sides start one pixel down and are two shorter, because the top and bottom rows already
    // cover the corners; a translucent colour would otherwise blend twice there.
    Fill(Target, Layer, X, Y + 1.0f, 1.0f, H - 2.0f, Color);
    Fill(Target, Layer, X + W - 1.0f, Y + 1.0f, 1.0f, H - 2.0f, Color);
}

// Holds the grid weakly, so the picture does not keep it alive, and paints nothing once the grid
// is gone or no course is found. The detail is read anew at each paint, so a new selection needs
// no call to this widget.
class SZvkMapDetailThumb final : public hv::Widget
{
public:
    explicit SZvkMapDetailThumb(std::weak_ptr<SZvkMapGrid> InGrid) : Grid(std::move(InGrid)) { VisibilityAttr = hv::Visibility::HitTestInvisible; }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {440.0f, 248.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override
    {
        // Live stays in scope until the painting is done, so the grid cannot be destroyed while
        // Detail is in use.
        const std::shared_ptr<SZvkMapGrid> Live = Grid.lock();
        if (!Live)
            return Layer;
        const FZvkMapDetail& Detail = Live->GetSelectedDetail();
        if (!Detail.bFound)
            return Layer;
        return ZvkPaintThumbFrame(FZvkThumbPaint{Context.Out, Geometry, Clip, &Context.Shaper}, Layer, Detail.Thumbnail, Detail.Caption, Detail.Seed);
    }

private:
    std::weak_ptr<SZvkMapGrid> Grid;
};
}

// Mixes each channel on the sRGB byte scale, rounds to a whole step and only then converts to
// linear. Base 0x26 (38) and accent 0x3c (60) at 0.16 give 41.52, which becomes 42. The clamp
// covers fractions outside 0 to 1; alpha passes through untouched.
hv::LinearColor ZvkMixColor(FZvkRgb Base, FZvkRgb Accent, float Fraction, float Alpha)
{
    float Out[3];
    for (int32_t Channel = 0; Channel < 3; ++Channel)
    {
        const float Mixed = std::floor(Base[Channel] + (Accent[Channel] - Base[Channel]) * Fraction + 0.5f);
        Out[Channel] = ZvkUiSrgbToLinear(std::clamp(Mixed, 0.0f, 255.0f) / 255.0f);
    }
    return {Out[0], Out[1], Out[2], Alpha};
}

// The low three bits select the accent, so no seed can run past the eight entries: seed 10 takes
// index 2.
FZvkRgb ZvkPlaceholderAccent(uint32_t Seed) { return PlaceholderAccents[Seed & 7u]; }

hv::UiVec ZvkMeasureText(const std::string& Text, const hv::UiFontSpec& Font, const hv::TextShaper* Shaper)
{
    if (Shaper)
        return {Shaper->Width(Text, Font), Shaper->LineHeight(Font)};
    // Without a shaper the size is an estimate from the number of characters, not bytes. The list
    // of starts also holds the end of the text, hence the minus one. Ten characters at size 10
    // measure 60 by 13.
    const double Characters = static_cast<double>(hv::CodePointStarts(Text).size() - 1);
    return {static_cast<float>(Characters * Font.Size * 0.6), static_cast<float>(Font.Size * 1.3)};
}

// Drops one character at a time from the end and measures again with the ellipsis added. "Halvo"
// is tried as "Halv…", "Hal…" and "Ha…"; after that the bare "H" is returned even if it is wider
// than Width, so callers cannot rely on the result fitting.
std::string ZvkFitTextWithEllipsis(const std::string& Text, const hv::UiFontSpec& Font, float Width, const hv::TextShaper* Shaper)
{
    if (ZvkMeasureText(Text, Font, Shaper).X <= Width)
        return Text;
    std::vector<size_t> Starts = hv::CodePointStarts(Text);
    // A single character is never cut.
    if (Starts.size() - 1 < 2)
        return Text;
    size_t Kept = Starts.size() - 1;
    while (Kept > 0)
    {
        --Kept;
        if (Kept < 2)
            return Text.substr(0, Starts[Kept]);
        // Cutting at a character start keeps a multi-byte UTF-8 character from being split.
        const std::string Tried = Text.substr(0, Starts[Kept]) + "\xE2\x80\xA6";
        if (ZvkMeasureText(Tried, Font, Shaper).X <= Width)
            return Tried;
    }
    return {};
}

int32_t ZvkPaintThumbFrame(const FZvkThumbPaint& Target, int32_t Layer, const hv::UiBrush* Thumbnail, const std::string& Caption, uint32_t Seed)
{
    const float W = Target.Where.Size.X;
    const float H = Target.Where.Size.Y;
    // The two rings use two pixels on each side, so at six pixels a picture of two is left.
    if (W < 6.0f || H < 6.0f)
        return Layer;
    Ring(Target, Layer, 0.0f, 0.0f, W, H, {1.0f, 1.0f, 1.0f, 0.14f});
    Ring(Target, Layer, 1.0f, 1.0f, W - 2.0f, H - 2.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    const FZvkThumbPaint Picture{Target.Out, Target.Where.Child({2.0f, 2.0f}, {std::max(W - 4.0f, 1.0f), std::max(H - 4.0f, 1.0f)}), Target.Clip,
                                 Target.Shaper};
    if (Thumbnail)
    {
        Target.Out.AddBox(Layer + 1, Picture.Where, Target.Clip, *Thumbnail, {1.0f, 1.0f, 1.0f, 1.0f});
        return Layer + 2;
    }
    // The placeholder wants at least four pixels each way, so a frame six or seven pixels wide
    // shows its rings alone.
    return ZvkPaintMapPlaceholder(Picture, Layer + 1, Caption, Seed, 1.0f);
}

// Positions are fractions of the area, so the drawing scales with it, while minimum thicknesses
// keep small ones visible. Opacity is multiplied into each alpha. From the given layer upwards
// come the background, the lines and curve, the LED and bottom shade, and at +4 the caption.
int32_t ZvkPaintMapPlaceholder(const FZvkThumbPaint& Area, int32_t Layer, const std::string& Caption, uint32_t Seed, float Opacity)
{
    const float W = Area.Where.Size.X;
    const float H = Area.Where.Size.Y;
    if (W < 4.0f || H < 4.0f)
        return Layer;
    const float U = std::clamp(Opacity, 0.0f, 1.0f);
    const FZvkRgb Accent = ZvkPlaceholderAccent(Seed);

    Gradient(Area, Layer, W, 0.0f, 0.55f * H, ZvkMixColor({0x26, 0x58, 0x87}, Accent, 0.16f, U), ZvkMixColor({0x13, 0x31, 0x52}, Accent, 0.07f, U));
    // Starts with the colour the upper gradient ends on, so no seam shows at 0.55 of the height.
    Gradient(Area, Layer, W, 0.55f * H, H, ZvkMixColor({0x13, 0x31, 0x52}, Accent, 0.07f, U), ZvkMixColor({0x07, 0x12, 0x21}, Accent, 0.04f, U));

    const hv::LinearColor GridColor = Linear({0x8a, 0xbe, 0xd0}, 0.28f * U);
    auto Line = [&](float X0, float Y0, float X1, float Y1, const hv::LinearColor& Color, float Thickness, int32_t At)
    { Area.Out.AddLines(At, Area.Where, Area.Clip, {{X0, Y0}, {X1, Y1}}, ZvkUiDisplayColor(Color), Thickness); };
    Line(0.04f * W, 0.56f * H, 0.96f * W, 0.56f * H, GridColor, 1.0f, Layer + 1);
    Line(0.5f * W, 0.08f * H, 0.5f * W, 0.96f * H, GridColor, 1.0f, Layer + 1);
    // The fifth tick is left out because it would fall on the vertical axis at half the width.
    for (int32_t Tick = 1; Tick <= 9; ++Tick)
        if (Tick != 5)
            Line(0.1f * Tick * W, 0.535f * H, 0.1f * Tick * W, 0.585f * H, GridColor, 1.0f, Layer + 1);

    const float Cx = 0.76f * W;
    const float Cy = 0.5f * H;
    // The smaller limit keeps the outer ticks, which reach 1.22 R, inside the area: 0.76 + 1.22 *
    // 0.19 is about 0.992 of the width, 0.5 + 1.22 * 0.33 about 0.903 of the height.
    const float R = std::min(0.33f * H, 0.19f * W);
    const float Radians = std::numbers::pi_v<float> / 180.0f;
    std::vector<hv::UiVec> Circle;
    // 48 steps of 7.5 degrees make a full turn; the 49th point repeats the first and closes the
    // circle.
    for (int32_t Step = 0; Step <= 48; ++Step)
        Circle.push_back({Cx + R * std::cos(Step * 7.5f * Radians), Cy + R * std::sin(Step * 7.5f * Radians)});
    Area.Out.AddLines(Layer + 1, Area.Where, Area.Clip, std::move(Circle), ZvkUiDisplayColor(Linear({0xb3, 0xbd, 0xcb}, 0.22f * U)), std::max(0.02f * H, 1.0f));
    for (int32_t Tick = 0; Tick < 12; ++Tick)
    {
        const float A = Tick * 30.0f * Radians;
        Line(Cx + 1.08f * R * std::cos(A), Cy + 1.08f * R * std::sin(A), Cx + 1.22f * R * std::cos(A), Cy + 1.22f * R * std::sin(A),
             Linear({0xb3, 0xbd, 0xcb}, 0.3f * U), std::max(0.018f * H, 1.0f), Layer + 1);
    }

    // Phase runs from 0 to 6.27, just short of a full turn, and Periods from 3.2 to 5.5. Seed
    // 0x00640A03 gives 100 and so a phase of 1.00, then 25610 % 24 = 2 and so 3.4 periods, with
    // accent 3.
    const float Phase = static_cast<float>((Seed >> 16) % 628u) * 0.01f;
    const float Periods = static_cast<float>((Seed >> 8) % 24u) * 0.1f + 3.2f;
    std::vector<hv::UiVec> Curve;
    for (int32_t J = 0; J <= 96; ++J)
    {
        const float F = J / 96.0f;
        const float Amplitude = H * (0.05f + 0.14f * F);
        // The swing grows from 0.05 to 0.19 of the height along the curve. The sine is subtracted
        // because y runs downwards.
        Curve.push_back({W * (0.06f + 0.84f * F), 0.56f * H - Amplitude * std::sin(2.0f * std::numbers::pi_v<float> * Periods * F + Phase)});
    }
    // The same points are drawn twice, a wide faint stroke first and a narrow bright one after it.
    // Curve is not moved into either call, since the LED still needs its last point.
    Area.Out.AddLines(Layer + 1, Area.Where, Area.Clip, Curve, ZvkUiDisplayColor(ZvkMixColor({0x8a, 0xbe, 0xd0}, Accent, 0.35f, 0.35f * U)), std::max(0.07f * H, 2.0f));
    Area.Out.AddLines(Layer + 1, Area.Where, Area.Clip, Curve, ZvkUiDisplayColor(ZvkMixColor({0xbf, 0xe3, 0xef}, Accent, 0.35f, 0.95f * U)),
                      std::max(0.024f * H, 1.0f));

    // The LED at the curve's end; without its skin picture the placeholder goes without it.
    if (const FZvkUiBrush* Led = FZvkUiStyle::SkinImageBrush("T_Led_cyan", false))
    {
        const float Side = std::max(0.075f * H, 3.0f);
        Area.Out.AddBox(Layer + 2, Area.Where.Child({Curve.back().X - Side * 0.5f, Curve.back().Y - Side * 0.5f}, {Side, Side}), Area.Clip,
                        ZvkToWidgetBrush(*Led), {1.0f, 1.0f, 1.0f, U});
    }

    Gradient(Area, Layer + 2, W, 0.62f * H, H, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.55f * U});

    if (!Caption.empty() && H >= 40.0f)
    {
        const hv::UiFontSpec Font = ZvkUiWidgetFont(std::max(std::round(std::max(0.1f * H, 9.0f)), 6.0f), false);
        const float Margin = std::max(0.055f * W, 3.0f);
        // The margin is taken off on both sides, so a shortened caption ends as far from the right
        // edge as it starts from the left.
        const std::string Shown = ZvkFitTextWithEllipsis(Caption, Font, W - 2.0f * Margin, Area.Shaper);
        const hv::UiVec Size = ZvkMeasureText(Shown, Font, Area.Shaper);
        Area.Out.AddText(Layer + 4, Area.Where, Area.Clip, {Margin, H - Size.Y - 0.05f * H, Size.X + 1.0f, Size.Y}, Shown, Font,
                         ZvkUiDisplayColor(Linear({0xbf, 0xe3, 0xef}, 0.9f * U)));
    }
    // One past the caption's layer, whether or not a caption or LED was drawn.
    return Layer + 5;
}

std::shared_ptr<hv::Widget> ZvkMakeMapDetailThumb(std::weak_ptr<SZvkMapGrid> Grid) { return hv::MakeWidget<SZvkMapDetailThumb>(std::move(Grid)); }
