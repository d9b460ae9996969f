#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace hv
{
struct SliderStyle
{
    UiBrush Bar = UiBrush::Color({0.12f, 0.12f, 0.14f, 1.0f});
    // Drawn over the bar from its start to the handle; none by default.
    UiBrush Fill = UiBrush::NoDrawing();
    UiBrush Handle = UiBrush::Color({0.75f, 0.75f, 0.8f, 1.0f});
    UiBrush HoveredHandle = UiBrush::Color({0.9f, 0.9f, 0.95f, 1.0f});
    UiBrush DisabledHandle = UiBrush::Color({0.4f, 0.4f, 0.4f, 1.0f});
    float BarThickness = 4.0f;
    // Along the bar, then across it.
    UiVec HandleSize{12.0f, 24.0f};
};

// A value between MinValue and MaxValue picked with a handle on a bar: the
// mouse sets it where it presses and drags, the arrow keys step it. With
// Value bound the owner keeps it and hears of each change.
class Slider : public Widget
{
public:
    Attribute<float> Value{0.0f};
    Attribute<float> MinValue{0.0f};
    Attribute<float> MaxValue{1.0f};
    // What an arrow key adds or takes; also the grid the mouse snaps to
    // when bMouseUsesStep.
    Attribute<float> StepSize{0.01f};
    Orientation SliderOrientation = Orientation::Horizontal;
    // Keeps the handle inside the bar's ends; off, its centre reaches them.
    bool bIndentHandle = true;
    bool bMouseUsesStep = false;
    bool bLocked = false;
    // A controller's stick and pad move focus from control to control, so
    // they change the value only after the accept button has taken hold of
    // the slider (pressed again, or focus leaving, lets go). Off, they step
    // it at once like the arrow keys.
    bool bRequiresControllerLock = true;
    Attribute<SliderStyle> Style;

    Delegate<void(float)> OnValueChanged;
    Delegate<void()> OnMouseCaptureBegin;
    Delegate<void()> OnMouseCaptureEnd;

    float GetValue() const { return Value.Get(); }
    // 0 at MinValue, 1 at MaxValue.
    float GetNormalizedValue() const;
    bool IsDragging() const { return bDragging; }
    bool IsControllerLocked() const { return bControllerLocked; }

    bool SupportsKeyboardFocus() const override { return true; }
    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseMove(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseButtonUp(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnKeyDown(const UiGeometry& Where, const KeyEvent& Event) override;
    void OnMouseCaptureLost() override;
    void OnFocusLost(FocusCause Cause) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    // The value under a local point, by the bar's length in Size.
    float ValueAt(UiVec Local, UiVec Size) const;
    void CommitValue(float NewValue);
    void EndDrag();

    // -1 towards MinValue, 1 towards MaxValue, 0 for keys that do not step.
    float StepDirection(const std::string& Key) const;

    bool bDragging = false;
    bool bControllerLocked = false;
};
}
