/*
 * Adds a background brush and a tint for it to a single-child widget; by default there is no
 * background and the tint is white.
 */
#pragma once

#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

namespace hv
{
// A brush behind its content.
class Border : public SingleChildWidget
{
public:
    using SingleChildWidget::SingleChildWidget;

    Attribute<UiBrush> Background{UiBrush::NoDrawing()};
    Attribute<LinearColor> BackgroundTint{LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};

protected:
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;
};
}
