#pragma once

#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <vector>

// A band along one side of a paint box, inside it or just outside.
struct FZvkEdgeBand
{
    // 0 top, 1 right, 2 bottom, 3 left.
    uint8_t Side = 0;
    bool bInside = false;
    int32_t Thickness = 1;
    hv::LinearColor Color{0.0f, 0.0f, 0.0f, 1.0f};
};

// The painted strip chat rows and notice lines stand on: a fill from its
// top colour to its bottom colour on whole pixels, then its edge bands,
// then its content above both.
class SZvkPaintBox : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;

    hv::Attribute<hv::LinearColor> TopColor{hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f}};
    hv::Attribute<hv::LinearColor> BottomColor{hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f}};
    hv::Attribute<std::vector<FZvkEdgeBand>> Edges;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};
