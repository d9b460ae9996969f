#pragma once

#include "Platform/Ui/Controls/ZvkButton.h"

namespace hv
{
enum class CheckState : unsigned char
{
    Unchecked,
    Checked,
    Undetermined,
};

struct CheckBoxStyle
{
    float BoxSize = 16.0f;
    float Spacing = 4.0f;
    UiBrush Box = UiBrush::Color({0.1f, 0.1f, 0.12f, 1.0f});
    UiBrush HoveredBox = UiBrush::Color({0.16f, 0.16f, 0.18f, 1.0f});
    LinearColor Mark{0.9f, 0.9f, 0.9f, 1.0f};
};

// A box with a tick and its label to the right; a click turns it over.
// With IsChecked bound, the owner keeps the state and hears of each change.
class CheckBox : public Button
{
public:
    explicit CheckBox(std::shared_ptr<Widget> Label = nullptr);

    Attribute<CheckState> IsChecked{CheckState::Unchecked};
    Attribute<CheckBoxStyle> CheckStyle;
    Delegate<void(CheckState)> OnCheckStateChanged;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;
    void Click() override;
};
}
