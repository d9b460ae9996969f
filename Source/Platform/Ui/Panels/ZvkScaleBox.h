#pragma once

#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

namespace hv
{
enum class Stretch : unsigned char
{
    None,
    // As large as fits, the content's proportions kept.
    ScaleToFit,
    // As small as covers the whole box, the content's proportions kept;
    // what overflows shows unless a parent clips it.
    ScaleToFill,
    UserSpecified,
};

// Scales its content as a whole (layout and painting) and centres it.
class ScaleBox : public SingleChildWidget
{
public:
    using SingleChildWidget::SingleChildWidget;
    Stretch Stretching = Stretch::ScaleToFit;
    Attribute<float> UserScale{1.0f};
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
};

// Lays its content out at 1/DpiScale of its size and paints it DpiScale
// larger: interface sizes stay in CSS pixels on any screen.
class DpiScaler : public SingleChildWidget
{
public:
    using SingleChildWidget::SingleChildWidget;
    Attribute<float> DpiScale{1.0f};
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
};
}
