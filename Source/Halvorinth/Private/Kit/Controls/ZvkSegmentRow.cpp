/*
 * Lays out segments side by side at the full height of the row. The arranged children's desired
 * widths go through ZvkShareSegmentWidths, and the results are placed from left to right. The
 * desired size is the sum of the widths and the greatest height.
 */
#include "Game/Kit/Controls/ZvkSegmentRow.h"

#include <algorithm>
#include <numeric>

std::vector<float> ZvkShareSegmentWidths(const std::vector<float>& Needs, float Width)
{
    // With room to spare, a segment that needs more than an equal share of
    // what is left takes its need; squeezed, a segment that needs less
    // keeps its need. The others share the rest equally.
    const bool bRoomy = std::accumulate(Needs.begin(), Needs.end(), 0.0f) <= Width;
    std::vector<bool> Keeps(Needs.size(), false);
    float Left = Width;
    size_t Sharing = Needs.size();
    // Every segment that keeps its need changes the share of the others, so the pass repeats until
    // none is added. Needs 20, 30, 100 in 180: the share is 60, 100 is kept, and the other two get
    // 40 each. Needs 20, 100, 120 in 180: 20 is kept and the others get 80 each.
    for (bool bKeptMore = true; bKeptMore && Sharing > 0;)
    {
        bKeptMore = false;
        const float Share = Left / static_cast<float>(Sharing);
        for (size_t Each = 0; Each < Needs.size(); ++Each)
            if (!Keeps[Each] && (bRoomy ? Needs[Each] > Share : Needs[Each] <= Share))
            {
                Keeps[Each] = true;
                Left -= Needs[Each];
                --Sharing;
                bKeptMore = true;
            }
    }
    // Sharing is 0 for an empty list, which would otherwise divide by zero.
    const float Share = Sharing > 0 ? std::max(0.0f, Left) / static_cast<float>(Sharing) : 0.0f;
    std::vector<float> Widths(Needs.size());
    for (size_t Each = 0; Each < Needs.size(); ++Each)
        Widths[Each] = Keeps[Each] ? Needs[Each] : Share;
    return Widths;
}

hv::UiVec SZvkSegmentRow::ComputeDesiredSize(const hv::LayoutContext&) const
{
    hv::UiVec Size;
    for (const hv::PanelSlot& Slot : Slots)
        if (IsArranged(Slot))
        {
            Size.X += Slot.Child->GetDesiredSize().X;
            Size.Y = std::max(Size.Y, Slot.Child->GetDesiredSize().Y);
        }
    return Size;
}

void SZvkSegmentRow::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out)
{
    std::vector<float> Needs;
    for (const hv::PanelSlot& Slot : Slots)
        if (IsArranged(Slot))
            Needs.push_back(Slot.Child->GetDesiredSize().X);
    const std::vector<float> Widths = ZvkShareSegmentWidths(Needs, Allotted.Size.X);
    float Pen = 0.0f;
    // Counts arranged slots only, so this loop must filter exactly as the one that filled Needs.
    size_t Index = 0;
    for (const hv::PanelSlot& Slot : Slots)
        if (IsArranged(Slot))
        {
            Out.push_back({Slot.Child, Allotted.Child({Pen, 0.0f}, {Widths[Index], Allotted.Size.Y})});
            Pen += Widths[Index++];
        }
}
