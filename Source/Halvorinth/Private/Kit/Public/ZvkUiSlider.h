#pragma once

#include "Platform/Ui/Controls/ZvkSlider.h"

#include <memory>
#include <string>

// The platform's slider painted as the kit's: a sunken 6 px track, the
// "SliderFill" gradient up to the value and a metal thumb that may overhang
// the ends by half its width.
class SZvkSlider : public hv::Slider
{
public:
    SZvkSlider();

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {120.0f, 24.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

std::shared_ptr<SZvkSlider> ZvkMakeSlider(std::string Tag, hv::Attribute<float> Value, hv::Delegate<void(float)> OnValueChanged, float MinValue = 0.0f,
                                          float MaxValue = 1.0f, hv::Attribute<float> StepSize = 0.01f, hv::Delegate<void()> OnMouseCaptureEnd = {});
