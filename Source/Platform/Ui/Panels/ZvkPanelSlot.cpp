/*
 * Keeps a panel's children in slots, in the order they were added, and walks them for visits and
 * for the prepass, passing over slots whose child is null.
 */
#include "Platform/Ui/Panels/ZvkPanelSlot.h"

#include <algorithm>

namespace hv
{
PanelSlot& PanelWidget::AddSlot(std::shared_ptr<Widget> Child)
{
    PanelSlot& Made = Slots.emplace_back();
    Made.Child = std::move(Child);
    // The reference points into Slots, so use it before slots are next added or removed.
    return Made;
}

void PanelWidget::RemoveSlot(const std::shared_ptr<Widget>& Child)
{
    std::erase_if(Slots, [&](const PanelSlot& Each) { return Each.Child == Child; });
}

void PanelWidget::ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const
{
    for (const PanelSlot& Each : Slots)
        if (Each.Child)
            Visit(Each.Child);
}

void PanelWidget::PrepassChildren(const LayoutContext& Context)
{
    for (const PanelSlot& Each : Slots)
        if (Each.Child)
            Each.Child->Prepass(Context);
}
}
