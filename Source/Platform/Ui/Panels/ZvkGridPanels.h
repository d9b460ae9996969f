#pragma once

#include "Platform/Ui/Panels/ZvkPanelSlot.h"

namespace hv
{
// Children left to right, starting a new line where the next would pass the
// width (PreferredWidth for the desired size, the arranged width after).
class WrapBox : public PanelWidget
{
public:
    float PreferredWidth = 400.0f;
    UiVec InnerSlotPadding;
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;

private:
    // Where each child goes in lines no wider than Width; returns the size.
    UiVec Place(float Width, std::vector<UiRect>* OutSlots) const;
};

// Cells of one size in Columns columns, filled row by row.
class UniformGrid : public PanelWidget
{
public:
    int32_t Columns = 2;
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;

private:
    int32_t RowCount() const;
};
}
