/*
 * Stacks children along an axis or lays them over each other. StackBox arranges in two passes: the
 * first adds up Auto lengths and Fill weights, the second hands out what is left and moves a pen
 * along. Overlay offers each child the whole box and paints them in slot order on rising layers.
 * Measuring goes by the prepass visibility, arranging by the visibility at that moment.
 */
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace hv
{
namespace
{
// These four let the same code serve both axes: along is the stacking direction, across the other
// one.
float Along(UiVec V, Orientation Axis) { return Axis == Orientation::Horizontal ? V.X : V.Y; }
float Across(UiVec V, Orientation Axis) { return Axis == Orientation::Horizontal ? V.Y : V.X; }
float PadAlong(const UiMargin& M, Orientation Axis) { return Axis == Orientation::Horizontal ? M.Width() : M.Height(); }
float PadAcross(const UiMargin& M, Orientation Axis) { return Axis == Orientation::Horizontal ? M.Height() : M.Width(); }

// The length passed in includes the slot's padding, so the bound does too.
float SlotLength(const PanelSlot& Slot, float Length) { return Slot.MaxSize > 0.0f ? std::min(Length, Slot.MaxSize) : Length; }
}

UiVec StackBox::ComputeDesiredSize(const LayoutContext&) const
{
    float Length = 0.0f;
    float Thickness = 0.0f;
    for (const PanelSlot& Slot : Slots)
    {
        if (!IsMeasured(Slot))
            continue;
        const UiVec Desired = Slot.Child->GetDesiredSize();
        // Fill slots count with their desired length here as well; weights matter when arranging.
        Length += SlotLength(Slot, Along(Desired, Axis) + PadAlong(Slot.Padding, Axis));
        Thickness = std::max(Thickness, Across(Desired, Axis) + PadAcross(Slot.Padding, Axis));
    }
    return Axis == Orientation::Horizontal ? UiVec{Length, Thickness} : UiVec{Thickness, Length};
}

void StackBox::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    // Each child's visibility, which may be a getter, is asked once: the
    // first pass notes the slots it arranges.
    ArrangedSlots.clear();
    float AutoLength = 0.0f;
    float Weights = 0.0f;
    for (const PanelSlot& Slot : Slots)
    {
        if (!IsArranged(Slot))
            continue;
        // These point into Slots and are read in the second pass below; the next arrange clears
        // them before anything reads them again.
        ArrangedSlots.push_back(&Slot);
        if (Slot.Sizing == SizeRule::Auto)
            AutoLength += SlotLength(Slot, Along(Slot.Child->GetDesiredSize(), Axis) + PadAlong(Slot.Padding, Axis));
        else
            Weights += Slot.FillWeight;
    }
    // Auto children longer than the box leave Fill ones nothing, rather than a negative length.
    const float Left = std::max(0.0f, Along(Allotted.Size, Axis) - AutoLength);
    const float Thickness = Across(Allotted.Size, Axis);
    float Pen = 0.0f;
    for (const PanelSlot* Each : ArrangedSlots)
    {
        const PanelSlot& Slot = *Each;
        const UiVec Desired = Slot.Child->GetDesiredSize();
        // With 300 left, weights 1 and 2 give 100 and 200. A MaxSize of 150 on the second leaves
        // 50 empty at the end, as what a bound cuts off is not shared out again. Weights adding up
        // to zero give no length.
        const float Length = Slot.Sizing == SizeRule::Auto ? SlotLength(Slot, Along(Desired, Axis) + PadAlong(Slot.Padding, Axis))
                                                           : SlotLength(Slot, Weights > 0.0f ? Left * Slot.FillWeight / Weights : 0.0f);
        const UiVec Cell = Axis == Orientation::Horizontal ? UiVec{Length, Thickness} : UiVec{Thickness, Length};
        UiRect Placed = AlignInside(Cell, Desired, Slot.HorizontalAlignment, Slot.VerticalAlignment, Slot.Padding);
        if (Axis == Orientation::Horizontal)
            Placed.X += Pen;
        else
            Placed.Y += Pen;
        Out.push_back({Slot.Child, Allotted.Child(Placed)});
        Pen += Length;
    }
}

UiVec Overlay::ComputeDesiredSize(const LayoutContext&) const
{
    UiVec Size;
    for (const PanelSlot& Slot : Slots)
    {
        if (!IsMeasured(Slot))
            continue;
        const UiVec Desired = Slot.Child->GetDesiredSize();
        Size.X = std::max(Size.X, Desired.X + Slot.Padding.Width());
        Size.Y = std::max(Size.Y, Desired.Y + Slot.Padding.Height());
    }
    return Size;
}

void Overlay::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    for (const PanelSlot& Slot : Slots)
        if (IsArranged(Slot))
            Out.push_back({Slot.Child, Allotted.Child(AlignInside(Allotted.Size, Slot.Child->GetDesiredSize(), Slot.HorizontalAlignment,
                                                                  Slot.VerticalAlignment, Slot.Padding))});
}

int32_t Overlay::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    // Each child above everything the one before it painted.
    PaintArrangement Arrangement;
    std::vector<ArrangedChild>& Arranged = Arrangement.Children();
    ArrangeChildren(Geometry, LayoutContext{Context.Shaper}, Arranged);
    int32_t Top = Layer;
    // The first child paints on Layer itself, each later one a layer above the highest so far:
    // from 5, if the first returns 7, the second starts at 8. Without children Layer comes back
    // unchanged.
    for (const ArrangedChild& Each : Arranged)
        Top = Each.Child->Paint(Context, Each.Geometry, Clip, Top == Layer && &Each == &Arranged.front() ? Layer : Top + 1);
    return Top;
}
}
