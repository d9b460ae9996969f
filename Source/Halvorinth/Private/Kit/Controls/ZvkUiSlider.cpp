/*
 * Paints a slider as a thin track, a gradient fill up to the value and a thumb on top, and offers
 * a factory that sets its range and callbacks. Input handling is left to the platform's slider;
 * the code here turns the normalised value into pixels and stacks the parts by layer.
 */
#include "Game/Kit/Public/ZvkUiSlider.h"

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"

#include <algorithm>
#include <cmath>

SZvkSlider::SZvkSlider()
{
    // Fits OnPaint, where the thumb's centre runs over the full width from 0 to Width instead of
    // stopping half a thumb short.
    bIndentHandle = false;
}

int32_t SZvkSlider::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // Dimmed if either the surroundings or the slider itself is disabled, but not twice if both
    // are.
    const float Dim = Context.bEnabled && IsEnabled() ? 1.0f : 0.5f;
    const hv::LinearColor Tint{Context.Tint.R * Dim, Context.Tint.G * Dim, Context.Tint.B * Dim, Context.Tint.A * Dim};
    const float Width = Geometry.Size.X;
    const float Height = Geometry.Size.Y;
    const float Value = std::clamp(GetNormalizedValue(), 0.0f, 1.0f);

    const hv::UiGeometry Track = Geometry.Child({0.0f, 0.5f * (Height - 6.0f)}, {Width, 6.0f});
    const FZvkPaintTarget TrackTarget{Track, Context.Out, Clip};
    const int32_t AboveTrack = ZvkPaintFillAndBevel(TrackTarget, Layer, 18, FZvkFill::Palette("SliderTrack"), 1.0f, Tint);
    const FZvkPixelRect Bar = ZvkSnapGeometryRect(Track);
    // Rounds the end of the fill to the nearest pixel. With Left 10, a width of 101 and a value of
    // 0.5 the sum is 61, so the fill covers 11 up to 61. At or near 0 it would be empty or
    // reversed, which the next test excludes.
    const int32_t FillEnd = static_cast<int32_t>(std::floor(static_cast<float>(Bar.Width()) * Value + static_cast<float>(Bar.Left) + 0.5f));
    if (const FZvkNamedGradient* Fill = FZvkUiStyle::FindGradient("SliderFill"); Fill && FillEnd > Bar.Left + 1)
        ZvkPaintGradient(TrackTarget, AboveTrack, {Bar.Left + 1, Bar.Top + 1, FillEnd, Bar.Bottom - 1}, *Fill, 1.0f, Tint);

    // The thumb is centred on the value: at 0.25 of 200 it covers 44 to 56. At 0 it starts at -6,
    // outside the slider's own box.
    const hv::UiGeometry Thumb = Geometry.Child({Value * Width - 6.0f, 0.5f * (Height - 24.0f)}, {12.0f, 24.0f});
    int32_t Top = ZvkPaintFillAndBevel(FZvkPaintTarget{Thumb, Context.Out, Clip}, AboveTrack + 1, 1, FZvkFill::Gradient("MetalButton"),
                                       IsHovered() ? 1.1f : 1.0f, Tint);
    if (HasKeyboardFocus())
        Top = ZvkPaintFocusDots(FZvkPaintTarget{Geometry, Context.Out, Clip}, Top, 0, hv::MultiplyColor(FZvkUiStyle::GetColor("FocusDots"), Tint));
    return Top;
}

std::shared_ptr<SZvkSlider> ZvkMakeSlider(std::string Tag, hv::Attribute<float> Value, hv::Delegate<void(float)> OnValueChanged, float MinValue,
                                          float MaxValue, hv::Attribute<float> StepSize, hv::Delegate<void()> OnMouseCaptureEnd)
{
    auto Made = hv::MakeWidget<SZvkSlider>();
    Made->Tag = std::move(Tag);
    Made->Value = std::move(Value);
    Made->OnValueChanged = std::move(OnValueChanged);
    Made->MinValue = MinValue;
    Made->MaxValue = MaxValue;
    Made->StepSize = std::move(StepSize);
    Made->OnMouseCaptureEnd = std::move(OnMouseCaptureEnd);
    return Made;
}
