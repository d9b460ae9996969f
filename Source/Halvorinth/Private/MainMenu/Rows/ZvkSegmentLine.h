#pragma once

#include "Platform/Ui/Panels/ZvkStackBox.h"

// A horizontal box that ends at its own right edge: while its pieces fit
// it arranges them as a horizontal box does; past the edge the piece that
// crosses it is cut to what is left and those after it are not painted, so
// a long text ends in its ellipsis instead of running over what lies beside.
class SZvkSegmentLine final : public hv::HorizontalBox
{
public:
    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;
};
