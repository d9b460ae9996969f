/*
 * Paints a row's content first and, while the row is selected, the focus mark one layer above the
 * highest layer the content reported, so the mark is not hidden by the children.
 */
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"

#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiPainters.h"

SZvkPlainRow::SZvkPlainRow(FArguments InArguments)
    : hv::SingleChildWidget(std::move(InArguments.Content)), IsSelected(std::move(InArguments.IsSelected)), bBevelFocus(InArguments.bBevelFocus)
{
}

int32_t SZvkPlainRow::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const int32_t Top = PaintChildren(Context, Geometry, Clip, Layer);
    if (!IsSelected.Get())
        return Top;
    return ZvkPaintRowFocus({Geometry, Context.Out, Clip}, Top + 1, bBevelFocus);
}
