#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

namespace hv
{
// A brush as a leaf: an image (stretched, tiled, cut to its UV region), a
// nine-slice box or a plain colour, tinted.
class ImageWidget : public Widget
{
public:
    explicit ImageWidget(Attribute<UiBrush> InBrush = UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f})) : Brush(std::move(InBrush)) {}

    Attribute<UiBrush> Brush;
    Attribute<LinearColor> ColorAndOpacity{LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};
    // The size it asks for; a negative axis takes the brush's image size.
    Attribute<UiVec> DesiredSizeOverride{UiVec{-1.0f, -1.0f}};

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;
};
}
