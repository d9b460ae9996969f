/*
 * Paints the background brush, if it draws at all, and then the content one layer above it;
 * without a brush the content keeps the given layer.
 */
#include "Platform/Ui/Panels/ZvkBorder.h"

namespace hv
{
int32_t Border::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    const bool bDrawn = Background.With([&](const UiBrush& Brush) {
        if (Brush.DrawAs == BrushDrawAs::None)
            return false;
        Context.Out.AddBox(Layer, Geometry, Clip, Brush, Painted(Context, BackgroundTint.Get()));
        return true;
    });
    return PaintChildren(Context, Geometry, Clip, bDrawn ? Layer + 1 : Layer);
}
}
