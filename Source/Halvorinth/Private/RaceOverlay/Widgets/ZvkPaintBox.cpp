/*
 * Paints a box in fixed layers: the fill on Layer, the edge bands one above it and the children
 * from two above. Colours are read at each paint and multiplied by the widget's tint.
 */
#include "Game/RaceOverlay/Public/ZvkPaintBox.h"

#include "Game/Kit/Public/ZvkUiPainters.h"

#include <cmath>

namespace
{
// Below this difference in all four channels the box gets a flat fill of the top colour instead of
// a gradient.
bool DiffersVisibly(const hv::LinearColor& A, const hv::LinearColor& B)
{
    return std::fabs(A.R - B.R) >= 1e-4f || std::fabs(A.G - B.G) >= 1e-4f || std::fabs(A.B - B.B) >= 1e-4f || std::fabs(A.A - B.A) >= 1e-4f;
}

// Sides run 0 top, 1 right, 2 bottom, 3 left. Outside, the top and bottom bands also cover the
// corners: for a box 10,10 to 50,30 and thickness 2, the top is 8,8 to 52,10 and the right 50,10
// to 52,30.
FZvkPixelRect BandRect(const FZvkPixelRect& Box, const FZvkEdgeBand& Band)
{
    const int32_t O = Band.Thickness;
    const int32_t L = Box.Left, T = Box.Top, R = Box.Right, B = Box.Bottom;
    switch (Band.Side)
    {
    case 0:
        return Band.bInside ? FZvkPixelRect{L, T, R, T + O} : FZvkPixelRect{L - O, T - O, R + O, T};
    case 1:
        return Band.bInside ? FZvkPixelRect{R - O, T, R, B} : FZvkPixelRect{R, T, R + O, B};
    case 2:
        return Band.bInside ? FZvkPixelRect{L, B - O, R, B} : FZvkPixelRect{L - O, B, R + O, B + O};
    case 3:
        return Band.bInside ? FZvkPixelRect{L, T, L + O, B} : FZvkPixelRect{L - O, T, L, B};
    default:
        return {};
    }
}
}

int32_t SZvkPaintBox::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    const FZvkPixelRect Box = ZvkSnapGeometryRect(Geometry);
    const hv::LinearColor Top = TopColor.Get();
    const hv::LinearColor Bottom = BottomColor.Get();
    const hv::LinearColor Tint = Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f});
    if (Top.A > 0.0f || Bottom.A > 0.0f)
    {
        if (DiffersVisibly(Top, Bottom))
        {
            FZvkNamedGradient Fill;
            Fill.Stops = {{Top, 0.0f}, {Bottom, 1.0f}};
            ZvkPaintGradient(Target, Layer, Box, Fill, 1.0f, Tint);
        }
        else
            ZvkPaintRect(Target, Layer, Box, hv::MultiplyColor(Top, Tint), nullptr);
    }
    Edges.With([&](const std::vector<FZvkEdgeBand>& Bands) {
        for (const FZvkEdgeBand& Band : Bands)
            ZvkPaintRect(Target, Layer + 1, BandRect(Box, Band), hv::MultiplyColor(Band.Color, Tint), nullptr);
        return 0;
    });
    // The offset stays 2 even when no fill or band was painted.
    return PaintChildren(Context, Geometry, Clip, Layer + 2);
}
