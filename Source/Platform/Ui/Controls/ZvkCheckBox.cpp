#include "Platform/Ui/Controls/ZvkCheckBox.h"

#include <algorithm>

namespace hv
{
CheckBox::CheckBox(std::shared_ptr<Widget> Label) : Button(std::move(Label))
{
    HorizontalAlignment = HAlign::Left;
    VerticalAlignment = VAlign::Center;
}

UiVec CheckBox::ComputeDesiredSize(const LayoutContext&) const
{
    const CheckBoxStyle Looks = CheckStyle.Get();
    const UiVec Label = ContentDesiredSize();
    const float Gap = Content ? Looks.Spacing : 0.0f;
    // With a box of 16, spacing of 4 and a label of 50 by 20, this gives 70 by 20.
    return {Looks.BoxSize + Gap + Label.X, std::max(Looks.BoxSize, Label.Y)};
}

void CheckBox::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    if (!Content || Content->GetVisibility() == Visibility::Collapsed)
        return;
    const CheckBoxStyle Looks = CheckStyle.Get();
    const float Left = Looks.BoxSize + Looks.Spacing;
    // The label is aligned within the width left of the box and gap, clamped at zero, then shifted
    // right past them.
    UiRect Slot = AlignInside({std::max(0.0f, Allotted.Size.X - Left), Allotted.Size.Y}, Content->GetDesiredSize(), HAlign::Left, VAlign::Center, {});
    Slot.X += Left;
    Out.push_back({Content, Allotted.Child(Slot)});
}

int32_t CheckBox::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    const CheckBoxStyle Looks = CheckStyle.Get();
    const float Top = 0.5f * (Geometry.Size.Y - Looks.BoxSize);
    const UiGeometry Box = Geometry.Child({0.0f, Top}, {Looks.BoxSize, Looks.BoxSize});
    Context.Out.AddBox(Layer, Box, Clip, IsHovered() ? Looks.HoveredBox : Looks.Box, Painted(Context, {1, 1, 1, 1}));
    const float S = Looks.BoxSize;
    const CheckState State = IsChecked.Get();
    if (State == CheckState::Checked)
        Context.Out.AddLines(Layer + 1, Box, Clip, {{0.2f * S, 0.5f * S}, {0.42f * S, 0.72f * S}, {0.8f * S, 0.28f * S}}, Painted(Context, Looks.Mark),
                             2.0f);
    else if (State == CheckState::Undetermined)
        Context.Out.AddLines(Layer + 1, Box, Clip, {{0.25f * S, 0.5f * S}, {0.75f * S, 0.5f * S}}, Painted(Context, Looks.Mark), 2.0f);
    // The mark may use Layer + 1, so at least that is reported even if the children end lower.
    return std::max(Layer + 1, Widget::PaintChildren(Context, Geometry, Clip, Layer));
}

void CheckBox::Click()
{
    // Undetermined goes to Checked, as Unchecked does.
    const CheckState Next = IsChecked.Get() == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
    // A bound state is not overwritten; its source has to change in response to the delegate for
    // the new state to show.
    if (!IsChecked.IsBound())
        IsChecked = Next;
    OnCheckStateChanged.Execute(Next);
}
}
