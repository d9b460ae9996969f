/*
 * Lays children along the axis at their desired lengths, shifted back by the scroll offset.
 * Arranging measures the content, updates the scroll state and then places the children, so an
 * offset changed by the wheel, the bar or an ease shows at the next arrange. Scrolling to a
 * descendant works from the geometry of the last paint, and an animated scroll leaves its steps to
 * Tick.
 */
#include "Platform/Ui/Panels/ZvkScrollBox.h"

#include <algorithm>

namespace hv
{
namespace
{
bool IsBelow(const std::shared_ptr<Widget>& Descendant, const Widget* Ancestor)
{
    // Starts at the parent, so a widget does not count as below itself.
    for (std::shared_ptr<Widget> Each = Descendant ? Descendant->GetPaintParent() : nullptr; Each; Each = Each->GetPaintParent())
        if (Each.get() == Ancestor)
            return true;
    return false;
}
}

UiVec ScrollBox::ComputeDesiredSize(const LayoutContext&) const
{
    UiVec Size;
    for (const PanelSlot& Slot : Slots)
    {
        // ArrangeChildren calls this too, so it goes by the visibility now, and the content length
        // covers the slots that are then placed.
        if (!IsArranged(Slot))
            continue;
        const UiVec Desired = Slot.Child->GetDesiredSize();
        if (Axis == Orientation::Vertical)
            Size = {std::max(Size.X, Desired.X + Slot.Padding.Width()), Size.Y + Desired.Y + Slot.Padding.Height()};
        else
            Size = {Size.X + Desired.X + Slot.Padding.Width(), std::max(Size.Y, Desired.Y + Slot.Padding.Height())};
    }
    return Size;
}

void ScrollBox::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out)
{
    const UiVec Content = ComputeDesiredSize(Context);
    const bool bVertical = Axis == Orientation::Vertical;
    // Asked before Update replaces the lengths. At offset 300 of 500 with 200 in view, content
    // growing to 540 would no longer count as at the end; noted here, the view follows to 340.
    const bool bWasAtEnd = bFollowsEnd && !bEasing && IsAtEnd();
    Scroll.Update(bVertical ? Content.Y : Content.X, bVertical ? Allotted.Size.Y : Allotted.Size.X);
    if (bToEnd || bWasAtEnd)
    {
        bToEnd = false;
        bEasing = false;
        Scroll.SetOffset(Scroll.MaxOffset());
        // Tells the bar the offset just set.
        Scroll.Update(Scroll.ContentLength, Scroll.ViewLength);
    }
    float Pen = -Scroll.Offset;
    for (const PanelSlot& Slot : Slots)
    {
        if (!IsArranged(Slot))
            continue;
        const UiVec Desired = Slot.Child->GetDesiredSize();
        const UiVec Cell = bVertical ? UiVec{Allotted.Size.X, Desired.Y + Slot.Padding.Height()} : UiVec{Desired.X + Slot.Padding.Width(), Allotted.Size.Y};
        // The cell is exactly as long as the child and its padding, which leaves nothing to align
        // along the axis.
        UiRect Placed = AlignInside(Cell, Desired, bVertical ? Slot.HorizontalAlignment : HAlign::Fill, bVertical ? VAlign::Fill : Slot.VerticalAlignment,
                                    Slot.Padding);
        (bVertical ? Placed.Y : Placed.X) += Pen;
        Out.push_back({Slot.Child, Allotted.Child(Placed)});
        Pen += bVertical ? Cell.Y : Cell.X;
    }
}

Reply ScrollBox::OnMouseWheel(const UiGeometry&, const PointerEvent& Event)
{
    // The wheel takes over from a scroll under way.
    bEasing = false;
    const float Before = Scroll.Offset;
    Scroll.SetOffset(Scroll.Offset - Event.WheelDelta * WheelStep);
    return Scroll.Offset != Before ? Reply::Handled() : Reply::Unhandled();
}

bool ScrollBox::ScrollDescendantIntoView(const std::shared_ptr<Widget>& Descendant)
{
    return ScrollDescendantIntoView(Descendant, ScrollPlacement::Least, false);
}

bool ScrollBox::ScrollDescendantIntoView(const std::shared_ptr<Widget>& Descendant, ScrollPlacement Placement, bool bAnimated)
{
    if (!Descendant || !Descendant->WasPainted() || !IsBelow(Descendant, this))
        return false;
    const UiGeometry& Box = GetLastGeometry();
    const UiRect Screen = Descendant->GetLastGeometry().ScreenRect();
    const UiVec Near = Box.ToLocal({Screen.X, Screen.Y});
    const UiVec Far = Box.ToLocal({Screen.Right(), Screen.Bottom()});
    const bool bVertical = Axis == Orientation::Vertical;
    // Painted positions are relative to the view, so the offset is added to get the place in the
    // content: painted at 30 with the offset at 100, it starts at 130.
    const float Start = (bVertical ? Near.Y : Near.X) + Scroll.Offset;
    const float Length = bVertical ? Far.Y - Near.Y : Far.X - Near.X;
    const float Before = Scroll.Offset;
    if (Placement == ScrollPlacement::Least)
        Scroll.BringIntoView(Start, Length);
    else
        Scroll.SetOffset(Placement == ScrollPlacement::Top ? Start : Start + Length * 0.5f - Scroll.ViewLength * 0.5f);
    // Read back after SetOffset has bounded it, so that an ease heads for a place it can reach.
    const float Target = Scroll.Offset;
    bEasing = bAnimated && EaseSeconds > 0.0f && Target != Before;
    if (bEasing)
    {
        EaseFrom = Before;
        EaseTo = Target;
        EaseElapsed = 0.0f;
        // The jump is undone; Tick moves on from here.
        Scroll.SetOffset(Before);
    }
    return true;
}

void ScrollBox::Tick(const UiGeometry&, double, float DeltaSeconds)
{
    if (!bEasing)
        return;
    EaseElapsed += std::max(0.0f, DeltaSeconds);
    const float T = std::min(1.0f, EaseElapsed / EaseSeconds);
    // Cubic ease-out: quick at first, settling gently.
    const float Eased = 1.0f - (1.0f - T) * (1.0f - T) * (1.0f - T);
    // Halfway through the time T is 0.5 and Eased 0.875, so an ease from 0 to 200 is at 175; at T
    // of 1 it lands on the target.
    Scroll.SetOffset(EaseFrom + (EaseTo - EaseFrom) * Eased);
    if (T >= 1.0f)
        bEasing = false;
}
}
