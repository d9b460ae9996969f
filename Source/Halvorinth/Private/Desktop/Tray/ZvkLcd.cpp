/*
 * Measures and paints an LCD readout: a bevelled gradient panel, one line of digit-font text and
 * dark scan lines over it. ComputeDesiredSize and OnPaint share LcdFont and LineScale, so the
 * measured size fits what is drawn. Scrolling keeps no state: the offset is worked out from the
 * paint context's clock at each paint.
 */
#include "Game/Desktop/Public/ZvkLcd.h"

#include "Game/Desktop/Public/ZvkUiMotion.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// Line height as a multiple of the font size: 20 gives 23.28.
constexpr float LineScale = 1.164f;
// The marquee moves in this many steps a cycle.
constexpr float MarqueeSteps = 220.0f;
constexpr const char* ThreeNoBreakSpaces = "\xC2\xA0\xC2\xA0\xC2\xA0";
}

// The lower limit of one second also keeps OnPaint from dividing by a zero period.
SZvkLcd::SZvkLcd(FArguments InArguments) : Arguments(std::move(InArguments))
{
    // Also a period that is not a number.
    if (!(Arguments.ScrollPeriod >= 1.0f))
        Arguments.ScrollPeriod = 1.0f;
}

// Bound rather than read once, so the sources are asked at each Get. Any one of the three is
// enough to stop the motion.
hv::Attribute<bool> SZvkLcd::ReducedMotionSetting()
{
    return hv::Attribute<bool>::Bind([] {
        const FZvkUiMotionSources Sources = ZvkCurrentUiMotionSources();
        return Sources.bReduceMotion || Sources.bNoMotionSwitch || ZvkSystemReducesMotion();
    });
}

// Spacing is rounded up to whole thousandths of an em. At size 18, 1333.3 / 18 = 74.07 becomes 75,
// or 1.35 units. The max keeps a size of zero from dividing by zero.
hv::UiFontSpec SZvkLcd::LcdFont(float FontSize)
{
    hv::UiFontSpec Font = ZvkToWidgetFont(FZvkUiStyle::DigitFont(FontSize));
    const float Thousandths = std::ceil((4000.0f / 3.0f) / std::max(FontSize, 1.0f));
    Font.LetterSpacing = Thousandths / 1000.0f * FontSize;
    return Font;
}

hv::UiVec SZvkLcd::ComputeDesiredSize(const hv::LayoutContext& Context) const
{
    const hv::UiMargin& Pad = Arguments.Padding;
    float Width = Pad.Left + Pad.Right;
    if (!Arguments.Scroll)
        Width += Context.Shaper.Width(Arguments.Text.Get(), LcdFont(Arguments.FontSize));
    return {std::max(Width, Arguments.MinWidth), Pad.Top + Arguments.FontSize * LineScale + Pad.Bottom};
}

int32_t SZvkLcd::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const hv::LinearColor Tint = Context.Tint;
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const int32_t TextLayer = ZvkPaintFillAndBevel(Target, Layer, uint8_t{6}, FZvkFill::Gradient("Lcd"), 1.0f, Tint);
    const hv::UiFontSpec Font = LcdFont(Arguments.FontSize);
    std::string Shown = Arguments.Text.Get();
    float Offset = Arguments.Padding.Left;
    if (Arguments.Scroll)
    {
        // The text twice in a row: when it has run one width left it jumps
        // back to where it started, and the second copy hides the jump.
        Shown += ThreeNoBreakSpaces;
        // Measured before the text is doubled, so Run is one copy plus its gap, exactly the
        // distance after which the picture repeats.
        const float Run = Context.Shaper.Width(Shown, Font);
        Shown += Shown;
        if (!Arguments.ReduceMotion.Get())
        {
            const double Period = Arguments.ScrollPeriod;
            const double Phase = std::fmod(std::max(Context.Now, 0.0), Period) / Period;
            // Rounds down to whole steps; a 26-second period moves about every 0.118 s.
            Offset -= static_cast<float>(std::floor(Phase * MarqueeSteps) / MarqueeSteps) * Run;
        }
    }
    const hv::UiRect Inside = Clip.Intersect(Geometry.ScreenRect());
    const float LineHeight = Arguments.FontSize * LineScale;
    // The rectangle is far wider than the LCD to leave room for both copies; Inside does the
    // cutting at the edges.
    Context.Out.AddText(TextLayer, Geometry, Inside, {Offset, (Geometry.Size.Y - LineHeight) / 2.0f, 4.0f * Geometry.Size.X + 4000.0f, LineHeight}, Shown,
                        Font, ZvkUiDisplayColor(hv::MultiplyColor(FZvkUiStyle::GetColor("LcdText"), Tint)));
    const FZvkPixelRect R = ZvkSnapGeometryRect(Geometry);
    const hv::LinearColor Scan = hv::MultiplyColor(FZvkUiStyle::GetColor("LcdScan"), Tint);
    const FZvkPaintTarget Clipped{Geometry, Context.Out, Inside};
    // Counted from the bottom row up and one layer above the text, so the lines darken the digits
    // too.
    for (int32_t Y = R.Bottom - 1; Y >= R.Top; Y -= 3)
        ZvkPaintRect(Clipped, TextLayer + 1, {R.Left, Y, R.Right, Y + 1}, Scan, nullptr);
    return TextLayer + 2;
}
