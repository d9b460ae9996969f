#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

namespace hv
{
// How a stack box shares its length: Auto takes the child's desired size,
// Fill a share of what is left in proportion to its weight.
enum class SizeRule : unsigned char
{
    Auto,
    Fill,
};

struct PanelSlot
{
    std::shared_ptr<Widget> Child;
    UiMargin Padding;
    HAlign HorizontalAlignment = HAlign::Fill;
    VAlign VerticalAlignment = VAlign::Fill;
    SizeRule Sizing = SizeRule::Auto;
    float FillWeight = 1.0f;
    // Upper bound of a slot's length along the box, 0 for none.
    float MaxSize = 0.0f;

    PanelSlot& Pad(UiMargin Value)
    {
        Padding = Value;
        return *this;
    }
    PanelSlot& Align(HAlign H, VAlign V)
    {
        HorizontalAlignment = H;
        VerticalAlignment = V;
        return *this;
    }
    PanelSlot& AutoSize()
    {
        Sizing = SizeRule::Auto;
        return *this;
    }
    PanelSlot& Fill(float Weight = 1.0f)
    {
        Sizing = SizeRule::Fill;
        FillWeight = Weight;
        return *this;
    }
};

// A widget with slots of children: the base of the game's own panels too.
class PanelWidget : public Widget
{
public:
    PanelSlot& AddSlot(std::shared_ptr<Widget> Child);
    void RemoveSlot(const std::shared_ptr<Widget>& Child);
    void ClearChildren() { Slots.clear(); }
    size_t GetSlotCount() const { return Slots.size(); }
    PanelSlot& GetSlot(size_t Index) { return Slots[Index]; }
    void ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const override;
    void PrepassChildren(const LayoutContext& Context) override;

protected:
    // At arrange and paint: the child takes space by its visibility now.
    bool IsArranged(const PanelSlot& Slot) const { return Slot.Child && Slot.Child->GetVisibility() != Visibility::Collapsed; }
    // In ComputeDesiredSize: by the visibility its prepass, just before, found
    // (PrepassChildren prepasses every slot's child).
    bool IsMeasured(const PanelSlot& Slot) const { return Slot.Child && Slot.Child->GetPrepassVisibility() != Visibility::Collapsed; }
    std::vector<PanelSlot> Slots;
};
}
