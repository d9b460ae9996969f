#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace hv
{
// A track with a thumb that shows which part of some content is in view;
// dragging the thumb or clicking the track scrolls whoever listens.
class ScrollBar : public Widget
{
public:
    explicit ScrollBar(Orientation InAxis = Orientation::Vertical) : Axis(InAxis) {}

    float Thickness = 12.0f;
    UiBrush Track = UiBrush::Color({0.08f, 0.08f, 0.09f, 1.0f});
    UiBrush Thumb = UiBrush::Color({0.45f, 0.45f, 0.5f, 1.0f});
    // The fraction (0 to 1) of the content the thumb's top is at.
    Delegate<void(float)> OnUserScrolled;

    // Offset and size of the view as fractions of the content.
    void SetState(float InOffsetFraction, float InViewFraction);
    float GetOffsetFraction() const { return OffsetFraction; }
    float GetViewFraction() const { return ViewFraction; }
    bool IsNeeded() const { return ViewFraction < 1.0f; }

    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseMove(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseButtonUp(const UiGeometry& Where, const PointerEvent& Event) override;
    void OnMouseCaptureLost() override { bDragging = false; }

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    float AlongOf(UiVec Local) const { return Axis == Orientation::Vertical ? Local.Y : Local.X; }
    float TrackLength(const UiGeometry& Where) const { return Axis == Orientation::Vertical ? Where.Size.Y : Where.Size.X; }
    void ScrollTo(float Fraction);

    Orientation Axis;
    float OffsetFraction = 0.0f;
    float ViewFraction = 1.0f;
    bool bDragging = false;
    float GrabFraction = 0.0f;
};

// The scrolled length of a scroll box or list, kept inside its content and
// shown on a scroll bar when one is linked.
struct ScrollState
{
    float Offset = 0.0f;
    float ContentLength = 0.0f;
    float ViewLength = 0.0f;
    std::weak_ptr<ScrollBar> Bar;

    bool bLaidOut = false;

    float MaxOffset() const { return std::max(0.0f, ContentLength - ViewLength); }
    // Before the first layout the offset is kept as asked and bounded then.
    void SetOffset(float Value) { Offset = bLaidOut ? std::clamp(Value, 0.0f, MaxOffset()) : std::max(0.0f, Value); }
    // Moves just enough for [Start, Start + Length) to be in view.
    void BringIntoView(float Start, float Length);
    // After a new layout: clamps the offset and tells the bar.
    void Update(float InContentLength, float InViewLength);
    // The bar's drags and clicks move this state while Owner, who holds
    // the state, lives.
    void Link(const std::shared_ptr<ScrollBar>& InBar, std::weak_ptr<Widget> Owner);
};
}
