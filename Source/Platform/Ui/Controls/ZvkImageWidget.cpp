#include "Platform/Ui/Controls/ZvkImageWidget.h"

namespace hv
{
UiVec ImageWidget::ComputeDesiredSize(const LayoutContext&) const
{
    const UiVec Override = DesiredSizeOverride.Get();
    const UiVec Image = Brush.With([](const UiBrush& Now) { return Now.DrawAs == BrushDrawAs::None ? UiVec{} : Now.ImageSize; });
    return {Override.X >= 0.0f ? Override.X : Image.X, Override.Y >= 0.0f ? Override.Y : Image.Y};
}

int32_t ImageWidget::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    Brush.With([&](const UiBrush& Now) { Context.Out.AddBox(Layer, Geometry, Clip, Now, Painted(Context, ColorAndOpacity.Get())); });
    return Layer;
}
}
