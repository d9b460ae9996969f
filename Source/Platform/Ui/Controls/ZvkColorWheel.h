#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Core/ZvkWidget.h"

namespace hv
{
// A hue and saturation disc: hue is the angle from the right going
// anticlockwise, saturation the distance from the centre (1 at the rim).
// Pressing or dragging reports the point's hue and saturation; the owner
// keeps the value and feeds it back through the attributes. The disc shows
// the hexcone's colours as display values, as every widget draws.
class ColorWheel : public Widget
{
public:
    Attribute<float> Hue{0.0f};
    Attribute<float> Saturation{0.0f};
    // Brightness of the whole disc.
    Attribute<float> Value{1.0f};
    Attribute<UiVec> DesiredSize{UiVec{146.0f, 146.0f}};
    Delegate<void(float, float)> OnPicked;

    // The hue and saturation under a local point of a wheel of Size.
    static void PickAt(UiVec Local, UiVec Size, float& OutHue, float& OutSaturation);
    // The hexcone colour of an HSV triple, alpha 1.
    static LinearColor HsvToDisplay(float Hue, float Saturation, float Value);

    bool SupportsKeyboardFocus() const override { return true; }
    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseMove(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseButtonUp(const UiGeometry& Where, const PointerEvent& Event) override;
    void OnMouseCaptureLost() override { bDragging = false; }
    bool IsDragging() const { return bDragging; }

protected:
    UiVec ComputeDesiredSize(const LayoutContext&) const override { return DesiredSize.Get(); }
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    void Pick(const UiGeometry& Where, const PointerEvent& Event);
    bool bDragging = false;
};
}
