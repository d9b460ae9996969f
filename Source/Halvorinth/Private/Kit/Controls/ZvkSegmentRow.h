#pragma once

#include "Platform/Ui/Panels/ZvkPanelSlot.h"

#include <vector>

// The segments of a segmented control, side by side. They share the width
// equally while their labels fit; a segment whose label needs more than an
// equal share takes what it needs and the others share the rest, so a long
// label keeps its type size. Only a row too narrow for every label shrinks
// one: the segments that fit an equal share keep their size, and the
// widest share what is left (their labels scale down, never cut).
class SZvkSegmentRow : public hv::PanelWidget
{
public:
    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext& Context) const override;
};

// The widths of segments that need Needs, across Width (see SZvkSegmentRow).
std::vector<float> ZvkShareSegmentWidths(const std::vector<float>& Needs, float Width);
