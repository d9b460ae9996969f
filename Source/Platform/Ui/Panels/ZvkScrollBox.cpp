#include "Platform/Ui/Panels/ZvkScrollBox.h"

#include <algorithm>

namespace hv
{
namespace
{
bool IsBelow(const std::shared_ptr<Widget>& Descendant, const Widget* Ancestor)
{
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
    Scroll.Update(bVertical ? Content.Y : Content.X, bVertical ? Allotted.Size.Y : Allotted.Size.X);
    float Pen = -Scroll.Offset;
    for (const PanelSlot& Slot : Slots)
    {
        if (!IsArranged(Slot))
            continue;
        const UiVec Desired = Slot.Child->GetDesiredSize();
        const UiVec Cell = bVertical ? UiVec{Allotted.Size.X, Desired.Y + Slot.Padding.Height()} : UiVec{Desired.X + Slot.Padding.Width(), Allotted.Size.Y};
        UiRect Placed = AlignInside(Cell, Desired, bVertical ? Slot.HorizontalAlignment : HAlign::Fill, bVertical ? VAlign::Fill : Slot.VerticalAlignment,
                                    Slot.Padding);
        (bVertical ? Placed.Y : Placed.X) += Pen;
        Out.push_back({Slot.Child, Allotted.Child(Placed)});
        Pen += bVertical ? Cell.Y : Cell.X;
    }
}

Reply ScrollBox::OnMouseWheel(const UiGeometry&, const PointerEvent& Event)
{
    const float Before = Scroll.Offset;
    Scroll.SetOffset(Scroll.Offset - Event.WheelDelta * WheelStep);
    return Scroll.Offset != Before ? Reply::Handled() : Reply::Unhandled();
}

bool ScrollBox::ScrollDescendantIntoView(const std::shared_ptr<Widget>& Descendant)
{
    if (!Descendant || !Descendant->WasPainted() || !IsBelow(Descendant, this))
        return false;
    const UiGeometry& Box = GetLastGeometry();
    const UiRect Screen = Descendant->GetLastGeometry().ScreenRect();
    const UiVec Near = Box.ToLocal({Screen.X, Screen.Y});
    const UiVec Far = Box.ToLocal({Screen.Right(), Screen.Bottom()});
    const bool bVertical = Axis == Orientation::Vertical;
    const float Start = (bVertical ? Near.Y : Near.X) + Scroll.Offset;
    const float Length = bVertical ? Far.Y - Near.Y : Far.X - Near.X;
    Scroll.BringIntoView(Start, Length);
    return true;
}
}
