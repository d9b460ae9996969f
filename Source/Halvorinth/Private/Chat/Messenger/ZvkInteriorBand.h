#pragma once

#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

// The conversation window's header: a shade from a faint white at the top
// to black at Shade opacity at the bottom, framed by the quick menu's
// header bevel, under its content.
class SZvkInteriorBand : public hv::SingleChildWidget
{
public:
    explicit SZvkInteriorBand(std::shared_ptr<hv::Widget> Content, float InShade = 0.12f) : SingleChildWidget(std::move(Content)), Shade(InShade) {}

    float Shade = 0.12f;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};
