#pragma once

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Platform/Ui/Core/ZvkWidget.h"

#include <cstdint>

// What the menu's painted widgets share: whole-pixel rectangles and
// one-pixel frames in a colour times the inherited tint.
struct FZvkMenuPaint
{
    FZvkPaintTarget Target;
    hv::LinearColor Tint;

    FZvkMenuPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip)
        : Target{Geometry, Context.Out, Clip}, Tint(Context.Tint)
    {
    }

    FZvkPixelRect Box() const { return ZvkSnapGeometryRect(Target.Geometry); }
    // The tint itself at Alpha times its own alpha.
    hv::LinearColor TintAt(float Alpha) const { return {Tint.R, Tint.G, Tint.B, Tint.A * Alpha}; }

    void Rect(int32_t Layer, const FZvkPixelRect& Rect, const hv::LinearColor& Color) const
    {
        ZvkPaintRect(Target, Layer, Rect, hv::MultiplyColor(Color, Tint), nullptr);
    }
    // Color already carries the tint.
    void TintedRect(int32_t Layer, const FZvkPixelRect& Rect, const hv::LinearColor& Color) const { ZvkPaintRect(Target, Layer, Rect, Color, nullptr); }
    // A one-pixel outline Grow pixels outside Around (inside when negative).
    void Frame(int32_t Layer, const FZvkPixelRect& Around, int32_t Grow, const hv::LinearColor& Color) const
    {
        const FZvkPixelRect R{Around.Left - Grow, Around.Top - Grow, Around.Right + Grow, Around.Bottom + Grow};
        if (R.IsEmpty())
            return;
        Rect(Layer, {R.Left, R.Top, R.Right, R.Top + 1}, Color);
        if (R.Height() > 1)
            Rect(Layer, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, Color);
        Rect(Layer, {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Color);
        if (R.Width() > 1)
            Rect(Layer, {R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, Color);
    }
};
