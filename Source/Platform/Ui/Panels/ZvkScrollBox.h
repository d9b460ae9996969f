#pragma once

#include "Platform/Ui/Panels/ZvkScrollBar.h"

namespace hv
{
// Where a descendant comes to stand when scrolled into view: moved just
// enough, at the top of the view, or at its centre.
enum class ScrollPlacement : unsigned char
{
    Least,
    Top,
    Centre,
};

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
    // At the next layout the view goes to the end of what it then holds.
    void ScrollToEnd() { bToEnd = true; }
    bool IsAtEnd() const { return Scroll.Offset >= Scroll.MaxOffset() - 0.5f; }
    // As a log: a view at the end stays at the end while content grows;
    // one scrolled back stays where it is.
    bool bFollowsEnd = false;
    // Scrolls so that Descendant, as last painted, is wholly in view; false
    // when it was not painted inside this box.
    bool ScrollDescendantIntoView(const std::shared_ptr<Widget>& Descendant);
    // The same with a placement; animated, the view eases there over
    // EaseSeconds (slowing at the end), else it jumps.
    bool ScrollDescendantIntoView(const std::shared_ptr<Widget>& Descendant, ScrollPlacement Placement, bool bAnimated);
    // The offset an animated scroll is heading for; the current one when none runs.
    float GetScrollTarget() const { return bEasing ? EaseTo : Scroll.Offset; }
    float EaseSeconds = 0.25f;

    void Tick(const UiGeometry& Geometry, double Now, float DeltaSeconds) override;

    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;
    Reply OnMouseWheel(const UiGeometry& Where, const PointerEvent& Event) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;

private:
    Orientation Axis;
    ScrollState Scroll;
    bool bEasing = false;
    bool bToEnd = false;
    float EaseFrom = 0.0f;
    float EaseTo = 0.0f;
    float EaseElapsed = 0.0f;
};
}
