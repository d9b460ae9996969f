#pragma once

#include "Platform/Ui/Panels/ZvkPanelSlot.h"

// The overlay's chat lines, stacked up from the bottom edge: the last child
// (the newest line) lowest. Lines that no longer fit above are left out,
// and with them every older one.
class SZvkChatStack : public hv::PanelWidget
{
public:
    // Above and below every line.
    float LineGap = 2.0f;
    // The desired height stops growing at this; -1 for no limit.
    hv::Attribute<float> MaxHeight{-1.0f};

    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext& Context) const override;
};
