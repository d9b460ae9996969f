#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Core/ZvkWidget.h"

namespace hv
{
// What a custom painter is handed: where to draw, in the widget's own
// space, and the colour every element must be tinted with.
struct CustomPaintArgs
{
    DrawList& Out;
    const UiGeometry& Geometry;
    const UiRect& Clip;
    int32_t Layer = 0;
    LinearColor Tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool bEnabled = true;

    // Color as this widget paints it: times the inherited tint, faded
    // while disabled.
    LinearColor Tinted(const LinearColor& Color) const;
};

// A leaf the game paints itself (lines, boxes, custom vertices) through
// OnPaintElements, which returns the highest layer it used; unbound, it
// paints nothing.
class CustomPaintLeaf : public Widget
{
public:
    Attribute<UiVec> DesiredSize;
    Delegate<int32_t(const CustomPaintArgs&)> OnPaintElements;

protected:
    UiVec ComputeDesiredSize(const LayoutContext&) const override { return DesiredSize.Get(); }
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;
};
}
