/*
 * Paints a box around one child: an optional focus bevel, then the fill, the bevel, the child and
 * optional focus dots. The layer number returned by one step is handed to the next, so the order
 * of calls is the stacking order.
 */
#include "Game/Kit/Public/ZvkBevelBox.h"

#include "Game/Kit/Public/ZvkUiPainters.h"

SZvkBevelBox::SZvkBevelBox(FArguments InArguments)
    : hv::SingleChildWidget(std::move(InArguments.Content)), Bevel(std::move(InArguments.Bevel)), Fill(std::move(InArguments.Fill)),
      Brightness(std::move(InArguments.Brightness)), FocusDotsInset(std::move(InArguments.FocusDotsInset)),
      FocusDotsColor(std::move(InArguments.FocusDotsColor)), Focused(std::move(InArguments.Focused))
{
    Padding = std::move(InArguments.Padding);
}

int32_t SZvkBevelBox::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    // The kit shows a disabled state in its own colours, so only the
    // inherited tint applies, not the layer's fading.
    const hv::LinearColor Tint = Context.Tint;
    // Id 25 is the input.field:focus entry of the bevel table. It is drawn at brightness 1, so
    // Brightness does not change it.
    if (Focused.Get())
        Layer = ZvkPaintBevel(Target, Layer, 25, 1.0f, Tint);
    const float Shine = Brightness.Get();
    Layer = ZvkPaintFill(Target, Layer, Fill.Get(), Shine, Tint);
    Layer = ZvkPaintBevel(Target, Layer, Bevel.Get(), Shine, Tint);
    const int32_t Top = PaintChildren(Context, Geometry, Clip, Layer);
    const int32_t Inset = FocusDotsInset.Get();
    // A negative inset turns the dots off; 0 still draws them.
    if (Inset < 0)
        return Top;
    return ZvkPaintFocusDots(Target, Top + 1, Inset, hv::MultiplyColor(Tint, FocusDotsColor.Get()));
}
