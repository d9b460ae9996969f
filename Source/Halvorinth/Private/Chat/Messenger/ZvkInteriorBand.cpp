/*
 * Paints the backing in a fixed order: gradient at Layer, bevel at Layer + 1, child from Layer +
 * 2.
 */
#include "Game/Chat/Messenger/ZvkInteriorBand.h"

#include "Game/Kit/Public/ZvkUiPainters.h"

int32_t SZvkInteriorBand::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    FZvkNamedGradient Band;
    Band.Name = "interior-band";
    Band.Stops = {{{1.0f, 1.0f, 1.0f, 0.05f}, 0.0f}, {{0.0f, 0.0f, 0.0f, Shade}, 1.0f}};
    // Its own colours: a faded window does not fade the shade twice.
    ZvkPaintGradient(Target, Layer, ZvkSnapGeometryRect(Geometry), Band, 1.0f, ZvkWhite);
    ZvkPaintBevel(Target, Layer + 1, 28, 1.0f, ZvkWhite);
    // Starting the child two layers up keeps it clear of both; its result goes back to the caller
    // unchanged.
    return SingleChildWidget::OnPaint(Context, Geometry, Clip, Layer + 2);
}
