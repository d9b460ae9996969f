/*
 * Lays out a row in two passes over its slots. The first adds up the widths of the Auto slots and
 * the weights of the others; the second moves a pen from the left edge and gives each slot its
 * length, never more than is left.
 */
#include "Game/MainMenu/Rows/ZvkSegmentLine.h"

#include <algorithm>

void SZvkSegmentLine::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out)
{
    const auto Wanted = [](const hv::PanelSlot& Slot) { return Slot.Child->GetDesiredSize().X + Slot.Padding.Width(); };
    float AutoLength = 0.0f;
    float Weights = 0.0f;
    for (const hv::PanelSlot& Slot : Slots)
        if (IsArranged(Slot))
        {
            if (Slot.Sizing == hv::SizeRule::Auto)
                AutoLength += Wanted(Slot);
            else
                Weights += Slot.FillWeight;
        }
    const float Width = Allotted.Size.X;
    const float Spare = std::max(0.0f, Width - AutoLength);
    float Pen = 0.0f;
    for (const hv::PanelSlot& Slot : Slots)
    {
        if (!IsArranged(Slot))
            continue;
        const float Asked = Slot.Sizing == hv::SizeRule::Auto ? Wanted(Slot) : (Weights > 0.0f ? Spare * Slot.FillWeight / Weights : 0.0f);
        // With a width of 100, the pen at 70 and 50 asked, the slot gets the 30 that are left. The
        // pen therefore never passes the right edge.
        const float Length = std::clamp(Width - Pen, 0.0f, Asked);
        hv::UiRect Placed = hv::AlignInside({Length, Allotted.Size.Y}, Slot.Child->GetDesiredSize(), Slot.HorizontalAlignment,
                                            Slot.VerticalAlignment, Slot.Padding);
        // No room left past the edge: a text given no width at all would
        // be drawn whole, so it is not painted.
        if (Placed.W <= 0.0f && Slot.Child->GetDesiredSize().X > 0.0f)
            break;
        Placed.X += Pen;
        Out.push_back({Slot.Child, Allotted.Child(Placed)});
        Pen += Length;
    }
}
