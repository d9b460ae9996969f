#pragma once

#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

// Centres its content and scales it down, keeping its proportions, when it
// does not fit; never scales it up, never clips it.
class SZvkShrinkBox : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;
    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;
};
