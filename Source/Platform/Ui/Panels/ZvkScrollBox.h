#pragma once

#include "Platform/Ui/Panels/ZvkScrollBar.h"

namespace hv
{
// Children one after another along an axis, seen through the box's own
// rectangle and scrolled by the wheel or by a linked scroll bar.
class ScrollBox : public PanelWidget
{
public:
    explicit ScrollBox(Orientation InAxis = Orientation::Vertical) : Axis(InAxis) { bClipToBounds = true; }

    float WheelStep = 48.0f;

    // The bar shows this box's view and scrolls it; it lies wherever the
    // caller puts it.
    void SetExternalScrollBar(const std::shared_ptr<ScrollBar>& Bar) { Scroll.Link(Bar, weak_from_this()); }
    void SetScrollOffset(float Offset) { Scroll.SetOffset(Offset); }
    float GetScrollOffset() const { return Scroll.Offset; }
    // Scrolls so that Descendant, as last painted, is wholly in view; false
    // when it was not painted inside this box.
    bool ScrollDescendantIntoView(const std::shared_ptr<Widget>& Descendant);

    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;
    Reply OnMouseWheel(const UiGeometry& Where, const PointerEvent& Event) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;

private:
    Orientation Axis;
    ScrollState Scroll;
};
}
