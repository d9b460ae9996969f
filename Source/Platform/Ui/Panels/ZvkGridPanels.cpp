/*
 * Lays out children in wrapped lines or in a grid of equal cells. Measuring and arranging must
 * skip the same slots and count lines alike, so WrapBox shares Place and UniformGrid shares
 * RowCount between the two passes.
 */
#include "Platform/Ui/Panels/ZvkGridPanels.h"

#include <algorithm>

namespace hv
{
UiVec WrapBox::Place(float Width, std::vector<UiRect>* OutSlots) const
{
    float X = 0.0f;
    float Y = 0.0f;
    float LineHeight = 0.0f;
    float Widest = 0.0f;
    for (const PanelSlot& Slot : Slots)
    {
        if (!IsArranged(Slot))
            continue;
        const UiVec Size = Slot.Child->GetDesiredSize() + UiVec{Slot.Padding.Width(), Slot.Padding.Height()};
        // An empty line takes its child however wide, so no blank line comes before it. At width
        // 100 with gap 5, three children 40 wide put the third at 90, and 130 is too far, so it
        // wraps.
        if (X > 0.0f && X + Size.X > Width)
        {
            X = 0.0f;
            Y += LineHeight + InnerSlotPadding.Y;
            LineHeight = 0.0f;
        }
        if (OutSlots)
            OutSlots->push_back({X + Slot.Padding.Left, Y + Slot.Padding.Top, Size.X - Slot.Padding.Width(), Size.Y - Slot.Padding.Height()});
        X += Size.X + InnerSlotPadding.X;
        // The gap after the last child does not count towards the width.
        Widest = std::max(Widest, X - InnerSlotPadding.X);
        LineHeight = std::max(LineHeight, Size.Y);
    }
    return {Widest, Y + LineHeight};
}

UiVec WrapBox::ComputeDesiredSize(const LayoutContext&) const { return Place(PreferredWidth, nullptr); }

void WrapBox::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    std::vector<UiRect> Placed;
    // Lines are broken again at the real width, which may differ from PreferredWidth. Placed has
    // one entry per arranged slot, in slot order.
    Place(Allotted.Size.X, &Placed);
    size_t Index = 0;
    for (const PanelSlot& Slot : Slots)
        if (IsArranged(Slot))
            Out.push_back({Slot.Child, Allotted.Child(Placed[Index++])});
}

int32_t UniformGrid::RowCount() const
{
    const int32_t Count = static_cast<int32_t>(std::count_if(Slots.begin(), Slots.end(), [this](const PanelSlot& Slot) { return IsArranged(Slot); }));
    const int32_t PerRow = std::max(1, Columns);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and none give 0.
    return (Count + PerRow - 1) / PerRow;
}

UiVec UniformGrid::ComputeDesiredSize(const LayoutContext&) const
{
    UiVec Cell;
    for (const PanelSlot& Slot : Slots)
        if (IsArranged(Slot))
        {
            const UiVec Desired = Slot.Child->GetDesiredSize();
            // Width and height may come from different children: 50 by 10 and 20 by 30 make a cell
            // of 50 by 30.
            Cell = {std::max(Cell.X, Desired.X + Slot.Padding.Width()), std::max(Cell.Y, Desired.Y + Slot.Padding.Height())};
        }
    return {Cell.X * static_cast<float>(std::max(1, Columns)), Cell.Y * static_cast<float>(RowCount())};
}

void UniformGrid::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    const int32_t PerRow = std::max(1, Columns);
    // At least one row, so the division below is defined without children.
    const int32_t Rows = std::max(1, RowCount());
    const UiVec Cell{Allotted.Size.X / static_cast<float>(PerRow), Allotted.Size.Y / static_cast<float>(Rows)};
    int32_t Index = 0;
    for (const PanelSlot& Slot : Slots)
    {
        if (!IsArranged(Slot))
            continue;
        UiRect Placed = AlignInside(Cell, Slot.Child->GetDesiredSize(), Slot.HorizontalAlignment, Slot.VerticalAlignment, Slot.Padding);
        // Index counts arranged children only, so skipped slots leave no hole. In 3 columns, index
        // 4 lands in column 1, row 1.
        Placed.X += Cell.X * static_cast<float>(Index % PerRow);
        Placed.Y += Cell.Y * static_cast<float>(Index / PerRow);
        Out.push_back({Slot.Child, Allotted.Child(Placed)});
        ++Index;
    }
}
}
