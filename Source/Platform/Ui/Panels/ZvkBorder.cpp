#include "Ui/Panels/ZvkBorder.h"

namespace hv
{
int32_t Border::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    const UiBrush Brush = Background.Get();
    if (Brush.DrawAs != BrushDrawAs::None)
    {
        Context.Out.AddBox(Layer, Geometry, Clip, Brush, Painted(Context, BackgroundTint.Get()));
        ++Layer;
    }
    return PaintChildren(Context, Geometry, Clip, Layer);
}
}
