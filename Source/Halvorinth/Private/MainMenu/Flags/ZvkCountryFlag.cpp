/*
 * Paints a small German or United States flag out of solid boxes, chosen by a country code that is
 * read at paint time; other codes draw nothing. OnPaint lays the boxes out in design units, 32
 * wide and 20 high, and PaintBox turns each into a draw-list entry placed through the widget's
 * geometry. Colours are held as linear values and converted to display colours on the way out. The
 * returned layer is the highest one used, so later painting can go above the flag.
 */
#include "Game/MainMenu/Public/ZvkCountryFlag.h"

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
constexpr hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};

// Germany: black, red and gold bands of a third each.
constexpr float GermanBand = 6.6666665f;
// Linear values, not sRGB: the red's 0.7231 encodes to byte 221 on screen.
constexpr hv::LinearColor GermanBands[3] = {{0.0030f, 0.0030f, 0.0030f, 1.0f}, {0.7231f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.6172f, 0.0f, 1.0f}};

// The United States: 13 stripes, red first; the canton over the top seven;
// 50 stars in 9 rows of 6 and 5.
constexpr int32_t StripeCount = 13;
constexpr float Stripe = 1.5384616f;
constexpr hv::LinearColor StripeRed{0.4452f, 0.0160f, 0.0343f, 1.0f};
// As high as seven stripes: 7 x 20 / 13 = 10.769.
constexpr hv::UiRect Canton{0.0f, 0.0f, 13.0f, 10.769231f};
constexpr hv::LinearColor CantonBlue{0.0452f, 0.0437f, 0.1559f, 1.0f};
constexpr int32_t StarRows = 9;
constexpr float StarSize = 0.7f;
constexpr float StarTop = 0.6f;
// Row 8 starts at 0.6 + 8 x 1.14 = 9.72 and ends at 10.42, still inside the canton.
constexpr float StarRowStep = 1.14f;
constexpr float StarStep = 2.15f;
constexpr float EvenRowLeft = 0.9675f;
// Half a star step further in than the even rows, 0.9675 + 2.15 / 2, so these stars sit between
// their neighbours' columns.
constexpr float OddRowLeft = 2.0425f;
}

SZvkCountryFlag::SZvkCountryFlag(FArguments InArguments) : CountryCode(std::move(InArguments.CountryCode)) {}

void SZvkCountryFlag::PaintBox(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer, hv::UiRect Box,
                               const hv::LinearColor& Color)
{
    const FZvkUiBrush* WhiteBrush = FZvkUiStyle::WhiteBrush();
    hv::UiBrush Brush = ZvkToWidgetBrush(*WhiteBrush);
    // Without the style set the box is still drawn, plain.
    const bool bStyled = Brush.DrawAs != hv::BrushDrawAs::None;
    if (!bStyled)
        Brush = hv::UiBrush::Color(White);
    const hv::LinearColor Tinted = hv::MultiplyColor(bStyled ? WhiteBrush->Color : White, Color);
    // The colour travels in the element's own colour, which is multiplied by the tint; any tint
    // but white would colour the box twice.
    Brush.Tint = White;
    Context.Out.AddBox(Layer, Geometry.Child(Box), Clip, Brush, Painted(Context, ZvkUiDisplayColor(Tinted)));
}

int32_t SZvkCountryFlag::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // One read serves both comparisons, so a bound getter cannot change its answer between them.
    const std::string Code = CountryCode.Get();
    if (hv::ZvkEqualsIgnoreCase(Code, "DE"))
    {
        for (int32_t Band = 0; Band < 3; ++Band)
            PaintBox(Context, Geometry, Clip, Layer, {0.0f, GermanBand * static_cast<float>(Band), DesignSize.X, GermanBand}, GermanBands[Band]);
        return Layer;
    }
    if (!hv::ZvkEqualsIgnoreCase(Code, "US"))
        return Layer;
    for (int32_t Index = 0; Index < StripeCount; ++Index)
        PaintBox(Context, Geometry, Clip, Layer, {0.0f, Stripe * static_cast<float>(Index), DesignSize.X, Stripe}, Index % 2 == 0 ? StripeRed : White);
    // The canton overlaps the top seven stripes, so it needs a layer above them, and the stars one
    // above that.
    PaintBox(Context, Geometry, Clip, Layer + 1, Canton, CantonBlue);
    for (int32_t Row = 0; Row < StarRows; ++Row)
    {
        const bool bEven = Row % 2 == 0;
        const float Top = StarTop + StarRowStep * static_cast<float>(Row);
        // Five even rows of 6 and four odd rows of 5 make 30 + 20 = 50.
        for (int32_t Star = 0; Star < (bEven ? 6 : 5); ++Star)
            PaintBox(Context, Geometry, Clip, Layer + 2, {(bEven ? EvenRowLeft : OddRowLeft) + StarStep * static_cast<float>(Star), Top, StarSize, StarSize},
                     White);
    }
    return Layer + 2;
}
