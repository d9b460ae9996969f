/*
 * Turns pointer input into scroll offsets and scroll offsets into a thumb. The bar works in
 * fractions of the content, ScrollState in lengths: Update passes the state to the bar after a
 * layout, and the callback set by Link carries the user's scrolling back. A press on the thumb
 * starts a drag that lasts until the button comes up or the capture is lost.
 */
#include "Platform/Ui/Panels/ZvkScrollBar.h"

#include <algorithm>

namespace hv
{
void ScrollBar::SetState(float InOffsetFraction, float InViewFraction)
{
    // The view comes first because it bounds the offset: with 0.25 in view the offset ends at
    // 0.75.
    ViewFraction = std::clamp(InViewFraction, 0.0f, 1.0f);
    OffsetFraction = std::clamp(InOffsetFraction, 0.0f, 1.0f - ViewFraction);
}

UiVec ScrollBar::ComputeDesiredSize(const LayoutContext&) const
{
    return Axis == Orientation::Vertical ? UiVec{Thickness, 0.0f} : UiVec{0.0f, Thickness};
}

int32_t ScrollBar::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    Context.Out.AddBox(Layer, Geometry, Clip, Track, Painted(Context, {1, 1, 1, 1}));
    if (!IsNeeded())
        return Layer;
    const float Length = TrackLength(Geometry);
    const float Start = OffsetFraction * Length;
    // At least 8 long so that it stays visible beside long content, or the whole track where that
    // is shorter.
    const float Size = std::max(ViewFraction * Length, std::min(Length, 8.0f));
    const UiGeometry ThumbGeometry = Axis == Orientation::Vertical ? Geometry.Child({0.0f, Start}, {Geometry.Size.X, Size})
                                                                   : Geometry.Child({Start, 0.0f}, {Size, Geometry.Size.Y});
    Context.Out.AddBox(Layer + 1, ThumbGeometry, Clip, Thumb, Painted(Context, {1, 1, 1, 1}));
    return Layer + 1;
}

void ScrollBar::ScrollTo(float Fraction)
{
    SetState(Fraction, ViewFraction);
    OnUserScrolled.Execute(OffsetFraction);
}

Reply ScrollBar::OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event)
{
    if (Event.Button != "LeftMouseButton" || !IsNeeded())
        return Reply::Unhandled();
    const float At = AlongOf(Where.ToLocal(Event.ScreenPosition)) / std::max(1.0f, TrackLength(Where));
    if (At >= OffsetFraction && At < OffsetFraction + ViewFraction)
    {
        bDragging = true;
        // Where on the thumb it was grabbed, so that it does not jump: pressed at 0.6 with the
        // offset at 0.5, this is 0.1, and a move to 0.7 scrolls to 0.6.
        GrabFraction = At - OffsetFraction;
        return Reply::Handled().CaptureMouse(shared_from_this());
    }
    // A click on the track moves a page towards it.
    ScrollTo(At < OffsetFraction ? OffsetFraction - ViewFraction : OffsetFraction + ViewFraction);
    return Reply::Handled();
}

Reply ScrollBar::OnMouseMove(const UiGeometry& Where, const PointerEvent& Event)
{
    if (!bDragging)
        return Reply::Unhandled();
    ScrollTo(AlongOf(Where.ToLocal(Event.ScreenPosition)) / std::max(1.0f, TrackLength(Where)) - GrabFraction);
    return Reply::Handled();
}

Reply ScrollBar::OnMouseButtonUp(const UiGeometry&, const PointerEvent& Event)
{
    if (!bDragging || Event.Button != "LeftMouseButton")
        return Reply::Unhandled();
    bDragging = false;
    return Reply::Handled().ReleaseMouseCapture();
}

void ScrollState::BringIntoView(float Start, float Length)
{
    // With 100 in view from 50, the range from 140 to 170 moves the offset to 70; one already
    // inside moves nothing.
    if (Start < Offset)
        SetOffset(Start);
    else if (Start + Length > Offset + ViewLength)
        SetOffset(Start + Length - ViewLength);
}

void ScrollState::Update(float InContentLength, float InViewLength)
{
    ContentLength = InContentLength;
    ViewLength = InViewLength;
    bLaidOut = true;
    // Bounded again by the new lengths, which is why they and bLaidOut are set first.
    SetOffset(Offset);
    if (const std::shared_ptr<ScrollBar> Shown = Bar.lock(); Shown && ContentLength > 0.0f)
        Shown->SetState(Offset / ContentLength, ViewLength / ContentLength);
}

void ScrollState::Link(const std::shared_ptr<ScrollBar>& InBar, std::weak_ptr<Widget> Owner)
{
    Bar = InBar;
    // The callback holds a bare this, so Owner is checked before it is used; being weak, Owner is
    // not kept alive by the bar.
    InBar->OnUserScrolled = [this, Owner](float Fraction) {
        if (!Owner.expired())
            SetOffset(Fraction * ContentLength);
    };
}
}
