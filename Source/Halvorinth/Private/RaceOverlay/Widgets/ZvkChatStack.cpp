#include "Game/RaceOverlay/Widgets/ZvkChatStack.h"

#include <algorithm>

hv::UiVec SZvkChatStack::ComputeDesiredSize(const hv::LayoutContext&) const
{
    // Most races show no line: the limit's getter is not asked for nothing.
    if (Slots.empty())
        return {};
    const float Limit = MaxHeight.Get();
    hv::UiVec Size{0.0f, 0.0f};
    for (auto Slot = Slots.rbegin(); Slot != Slots.rend(); ++Slot)
    {
        if (!IsArranged(*Slot))
            continue;
        const hv::UiVec Line = Slot->Child->GetDesiredSize();
        if (Limit != -1.0f && Size.Y + 2.0f * LineGap + Line.Y > Limit)
            break;
        Size.Y += 2.0f * LineGap + Line.Y;
        Size.X = std::max(Size.X, Line.X);
    }
    return Size;
}

void SZvkChatStack::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out)
{
    float Y = Allotted.Size.Y;
    for (auto Slot = Slots.rbegin(); Slot != Slots.rend(); ++Slot)
    {
        if (!IsArranged(*Slot))
            continue;
        const float Height = Slot->Child->GetDesiredSize().Y;
        // Half a unit of overflow still counts as fitting: rounding, not room.
        if (Y - Height - 2.0f * LineGap < -0.5f)
            break;
        Y -= LineGap + Height;
        Out.push_back({Slot->Child, Allotted.Child({0.0f, Y}, {Allotted.Size.X, Height})});
        Y -= LineGap;
    }
}
