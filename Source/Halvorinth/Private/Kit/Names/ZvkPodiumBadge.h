#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <cstdint>

// The medal of podium places 1 to 3, drawn in fixed units in a 28 x 30 box
// at the top left of its room; any other place draws nothing.
class SZvkPodiumBadge : public hv::Widget
{
public:
    explicit SZvkPodiumBadge(int32_t InPlace) : Place(InPlace) {}

    int32_t GetPlace() const { return Place; }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {28.0f, 30.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    int32_t Place = 0;
};

inline bool ZvkIsPodiumPlace(int32_t Place)
{
    return Place >= 1 && Place <= 3;
}
