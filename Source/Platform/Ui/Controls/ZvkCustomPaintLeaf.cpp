/*
 * Lets a bound delegate paint the widget, leaving tint and fade to the painter through Tinted.
 */
#include "Platform/Ui/Controls/ZvkCustomPaintLeaf.h"

#include <algorithm>

namespace hv
{
LinearColor CustomPaintArgs::Tinted(const LinearColor& Color) const
{
    LinearColor Out = MultiplyColor(Color, Tint);
    if (!bEnabled)
        Out.A *= 0.5f;
    return Out;
}

int32_t CustomPaintLeaf::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    if (!OnPaintElements.IsBound())
        return Layer;
    const CustomPaintArgs Args{Context.Out, Geometry, Clip, Layer, Context.Tint, Context.bEnabled};
    // A painter returning a lower layer cannot pull the result below the incoming one.
    return std::max(Layer, OnPaintElements.Execute(Args));
}
}
