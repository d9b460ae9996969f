/*
 * Works out where the chat log's scroll thumb belongs and paints the whole bar. ZvkChatScrollThumb
 * turns line counts into fractions of the log, ZvkLogScrollThumbSpan turns those fractions into
 * pixel rows between the two end buttons, and OnPaint draws ground, buttons, arrows and thumb on
 * rising layers. The span and the painting each compute the button height as 18 units times the
 * scale, so the two must change together.
 */
#include "Game/Chat/Public/ZvkLogScrollBar.h"

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"

#include <algorithm>
#include <cmath>

namespace
{
// Halves go upwards on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
int32_t Round(float Value) { return static_cast<int32_t>(std::floor(Value + 0.5f)); }
}

// Back counts lines scrolled up from the end of the log. With 100 lines, 20 on screen and Back 0,
// the offset is 0.8 and the size 0.2, so the thumb touches the bottom; Back 80 gives offset 0.
FZvkScrollThumb ZvkChatScrollThumb(int32_t Shown, int32_t OnScreen, int32_t Back)
{
    // Past this test Shown - OnScreen is at least 1, which keeps the clamp's bounds in order and
    // the divisor above zero.
    if (Shown <= 0 || OnScreen <= 0 || OnScreen >= Shown)
        return {};
    const int32_t Kept = std::clamp(Back, 0, Shown - OnScreen);
    return {static_cast<float>(Shown - OnScreen - Kept) / static_cast<float>(Shown), static_cast<float>(OnScreen) / static_cast<float>(Shown)};
}

bool ZvkLogScrollThumbSpan(int32_t Top, int32_t Bottom, float Scale, const FZvkScrollThumb& Thumb, int32_t& OutTop, int32_t& OutBottom)
{
    const float S = std::max(Scale, 0.0001f);
    const int32_t Button = Round(18.0f * S);
    // A bar from 0 to 236 at scale 1 has 18 pixel buttons and a track of 200; offset 0.8 and size
    // 0.2 then span 178 to 218.
    const int32_t Track = (Bottom - Button) - (Top + Button);
    // The negated range also turns away a NaN size. The out values are left untouched on this
    // return.
    if (!(Thumb.Size > 0.0f && Thumb.Size < 1.0f) || Track <= 4)
        return false;
    OutTop = Top + Button + static_cast<int32_t>(std::floor(Thumb.Offset * static_cast<float>(Track) + 0.5f));
    // A very long log would shrink the thumb to nothing, so it keeps at least 10 scaled pixels;
    // the next step cuts it where it would run into the lower button.
    const int32_t Height = std::max(Round(10.0f * S), static_cast<int32_t>(std::floor(Thumb.Size * static_cast<float>(Track) + 0.5f)));
    OutBottom = std::min(OutTop + Height, Bottom - Button);
    return OutBottom > OutTop;
}

int32_t SZvkLogScrollBar::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const FZvkPixelRect Bar = ZvkSnapGeometryRect(Geometry);
    // Metal divides by S, so it must stay above zero.
    const float S = std::max(Geometry.ToScreen.ScaleX(), 0.0001f);
    const hv::LinearColor& Tint = Context.Tint;
    const auto Tinted = [&](const hv::LinearColor& Color) { return hv::MultiplyColor(Color, Tint); };
    ZvkPaintRect(Target, Layer, Bar, Tinted(FZvkUiStyle::GetColor("ScrollGround")), nullptr);
    ZvkPaintRect(Target, Layer + 1, Bar, Tinted(FZvkUiStyle::GetColor("ScrollChecker")), FZvkUiStyle::CheckerBrush());
    const hv::LinearColor Edge = Tinted({0.0f, 0.0f, 0.0f, 0.6f});
    ZvkPaintRect(Target, Layer + 2, {Bar.Left, Bar.Top, Bar.Right, Bar.Top + 1}, Edge, nullptr);
    ZvkPaintRect(Target, Layer + 2, {Bar.Left, Bar.Top, Bar.Left + 1, Bar.Bottom}, Edge, nullptr);

    const int32_t Button = Round(18.0f * S);
    // Takes a rectangle in screen pixels and divides by S, because Child expects the geometry's
    // own units.
    const auto Metal = [&](const FZvkPixelRect& Rect) {
        const hv::UiGeometry Part = Geometry.Child({static_cast<float>(Rect.Left - Bar.Left) / S, static_cast<float>(Rect.Top - Bar.Top) / S},
                                                   {static_cast<float>(Rect.Width()) / S, static_cast<float>(Rect.Height()) / S});
        ZvkPaintFillAndBevel(FZvkPaintTarget{Part, Context.Out, Clip}, Layer + 3, 1, FZvkFill::Gradient("MetalButton"), 1.0f, Tint);
    };
    Metal({Bar.Left, Bar.Top, Bar.Right, Bar.Top + Button});
    Metal({Bar.Left, Bar.Bottom - Button, Bar.Right, Bar.Bottom});

    // Arrows: five rows, the up one widening downwards, the down one narrowing.
    const hv::LinearColor Arrow = Tinted(FZvkUiStyle::GetColor("ScrollArrow"));
    const int32_t Row = std::max(Round(S), 1);
    const int32_t Centre = static_cast<int32_t>(std::floor(static_cast<float>(Bar.Left) / 2.0f + static_cast<float>(Bar.Right) / 2.0f + 0.5f));
    const int32_t Offset = Round(6.0f * S);
    for (int32_t Index = 0; Index < 5; ++Index)
    {
        // At scale 1 the half widths from Index 0 to 4 are 1, 2, 2, 3 and 4 pixels.
        const int32_t Half = Round(static_cast<float>(Index + 1) * 0.8f * S);
        const int32_t Up = Bar.Top + Offset + Index * Row;
        // The row order is reversed here, so the widest row is the top one.
        const int32_t Down = Bar.Bottom - Button + Offset + (4 - Index) * Row;
        ZvkPaintRect(Target, Layer + 6, {Centre - Half, Up, Centre + Half, Up + Row}, Arrow, nullptr);
        ZvkPaintRect(Target, Layer + 6, {Centre - Half, Down, Centre + Half, Down + Row}, Arrow, nullptr);
    }

    int32_t ThumbTop = 0;
    int32_t ThumbBottom = 0;
    if (ZvkLogScrollThumbSpan(Bar.Top, Bar.Bottom, S, ScrollState.Get(), ThumbTop, ThumbBottom))
        Metal({Bar.Left, ThumbTop, Bar.Right, ThumbBottom});
    // One above the arrows, the highest layer used directly here.
    return Layer + 7;
}
