#pragma once

#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Draw/ZvkUiFontSpec.h"

#include <string>

// An LCD readout: cyan digits on a dark sunken field under scan lines; in
// marquee mode the text runs leftwards through the field, standing still
// while motion is reduced.
class SZvkLcd : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<std::string> Text;
        float FontSize = 20.0f;
        hv::UiMargin Padding{9.0f, 2.0f, 9.0f, 2.0f};
        bool Scroll = false;
        // Seconds of one whole marquee cycle.
        float ScrollPeriod = 26.0f;
        float MinWidth = 0.0f;
        // ui.json reduceMotion, the -ZvkNoUiMotion switch or the desktop's
        // own setting, asked at every paint unless given.
        hv::Attribute<bool> ReduceMotion = ReducedMotionSetting();
    };
    explicit SZvkLcd(FArguments InArguments);
    ~SZvkLcd() override = default;

    static hv::Attribute<bool> ReducedMotionSetting();
    // The digit font at FontSize, letters about 1.33 units apart at any size.
    static hv::UiFontSpec LcdFont(float FontSize);
    std::string GetReadableText() const override { return Arguments.Text.Get(); }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext& Context) const override;
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};
