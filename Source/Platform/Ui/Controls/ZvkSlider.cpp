/*
 * Lets the mouse, arrow keys or a controller pick a number on a bar, and paints the bar with its
 * handle. Presses and drags turn a point into a value through ValueAt, keys add a signed step, and
 * both end in CommitValue, which holds the range and reports changes. ValueAt and OnPaint use the
 * same indent, so the handle is drawn under the pointer that set it. A drag lasts from the press
 * until EndDrag, reached by release or by loss of capture.
 */
#include "Platform/Ui/Controls/ZvkSlider.h"

#include "Platform/Ui/Controls/ZvkKeyNames.h"

#include <algorithm>
#include <cmath>

namespace hv
{
namespace
{
constexpr const char* PrimaryButton = "LeftMouseButton";
}

// An empty or reversed range gives 0 and avoids the division by zero. The clamp is needed because
// Value can be set or bound outside the range.
float Slider::GetNormalizedValue() const
{
    const float Low = MinValue.Get();
    const float High = MaxValue.Get();
    if (High <= Low)
        return 0.0f;
    return std::clamp((Value.Get() - Low) / (High - Low), 0.0f, 1.0f);
}

UiVec Slider::ComputeDesiredSize(const LayoutContext&) const
{
    const SliderStyle Looks = Style.Get();
    const float Across = std::max(Looks.BarThickness, Looks.HandleSize.Y);
    // Room for two handle lengths, so the handle can still travel. The default style asks for 24
    // by 24 in both orientations.
    const float Along = 2.0f * Looks.HandleSize.X;
    return SliderOrientation == Orientation::Horizontal ? UiVec{Along, Across} : UiVec{Across, Along};
}

// Inverse of the handle placement in OnPaint. With length 212 and a handle 12 long, Indent is 6
// and Usable 200: a horizontal Local.X of 56 gives fraction 0.25, a vertical Local.Y of 56 gives
// 0.75.
float Slider::ValueAt(UiVec Local, UiVec Size) const
{
    const bool bHorizontal = SliderOrientation == Orientation::Horizontal;
    const float Length = bHorizontal ? Size.X : Size.Y;
    const float Indent = bIndentHandle ? 0.5f * Style.Get().HandleSize.X : 0.0f;
    const float Usable = std::max(1.0f, Length - 2.0f * Indent);
    // Vertical sliders grow upwards.
    const float Offset = bHorizontal ? Local.X - Indent : Length - Indent - Local.Y;
    const float Fraction = std::clamp(Offset / Usable, 0.0f, 1.0f);
    const float Low = MinValue.Get();
    const float High = MaxValue.Get();
    float Picked = Low + Fraction * (High - Low);
    const float Step = StepSize.Get();
    // The grid starts at Low, not at 0: Low 1, step 0.5 and 2.3 picked give 2.5. Rounding can pass
    // High, as with range 0 to 1 and step 0.6, where 1 becomes 1.2; CommitValue brings it back.
    if (bMouseUsesStep && Step > 0.0f)
        Picked = Low + Step * std::floor((Picked - Low) / Step + 0.5f);
    return Picked;
}

void Slider::CommitValue(float NewValue)
{
    const float Low = MinValue.Get();
    // std::clamp requires that the upper bound is not below the lower one, so a reversed range
    // collapses to Low.
    const float High = std::max(Low, MaxValue.Get());
    NewValue = std::clamp(NewValue, Low, High);
    if (NewValue == Value.Get())
        return;
    // Assigning would replace the owner's binding, so a bound Value is left alone and the owner
    // learns the new number from the delegate.
    if (!Value.IsBound())
        Value = NewValue;
    OnValueChanged.Execute(NewValue);
}

Reply Slider::OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event)
{
    if (Event.Button != PrimaryButton || bLocked || !IsEnabled())
        return Reply::Unhandled();
    bDragging = true;
    // Runs before the first CommitValue, so a listener hears of the drag before the value it
    // changes.
    OnMouseCaptureBegin.Execute();
    CommitValue(ValueAt(Where.ToLocal(Event.ScreenPosition), Where.Size));
    return Reply::Handled().CaptureMouse(shared_from_this());
}

Reply Slider::OnMouseMove(const UiGeometry& Where, const PointerEvent& Event)
{
    if (!bDragging)
        return Reply::Unhandled();
    CommitValue(ValueAt(Where.ToLocal(Event.ScreenPosition), Where.Size));
    return Reply::Handled();
}

Reply Slider::OnMouseButtonUp(const UiGeometry&, const PointerEvent& Event)
{
    if (!bDragging || Event.Button != PrimaryButton)
        return Reply::Unhandled();
    // Clears bDragging before the capture is released, so a capture-lost call that follows finds
    // no drag and OnMouseCaptureEnd runs once.
    EndDrag();
    return Reply::Handled().ReleaseMouseCapture();
}

void Slider::OnMouseCaptureLost() { EndDrag(); }

void Slider::EndDrag()
{
    if (!bDragging)
        return;
    bDragging = false;
    OnMouseCaptureEnd.Execute();
}

// Strips the controller prefix, so "Gamepad_DPad_Left" and "Left" count alike. Directions across
// the bar give 0, which leaves them unhandled.
float Slider::StepDirection(const std::string& Key) const
{
    const bool bHorizontal = SliderOrientation == Orientation::Horizontal;
    const std::string_view Less = bHorizontal ? "Left" : "Down";
    const std::string_view More = bHorizontal ? "Right" : "Up";
    std::string_view Name = Key;
    for (const std::string_view Pad : {"Gamepad_DPad_", "Gamepad_LeftStick_"})
        if (Name.starts_with(Pad))
            Name.remove_prefix(Pad.size());
    if (Name == Less)
        return -1.0f;
    if (Name == More)
        return 1.0f;
    return 0.0f;
}

Reply Slider::OnKeyDown(const UiGeometry&, const KeyEvent& Event)
{
    if (bLocked || !IsEnabled())
        return Reply::Unhandled();
    const bool bController = IsGamepadKeyName(Event.Key);
    if (bController && Event.Key == "Gamepad_FaceButton_Bottom" && bRequiresControllerLock)
    {
        bControllerLocked = !bControllerLocked;
        return Reply::Handled();
    }
    // Handled before the lock test below, so these two keys work without the controller hold.
    if (Event.Key == "Home" || Event.Key == "End")
    {
        CommitValue(Event.Key == "Home" ? MinValue.Get() : MaxValue.Get());
        return Reply::Handled();
    }
    const float Direction = StepDirection(Event.Key);
    // Unheld, the controller's directions go on to move focus.
    if (Direction == 0.0f || (bController && bRequiresControllerLock && !bControllerLocked))
        return Reply::Unhandled();
    // A step at the end of the range changes nothing after clamping, yet still counts as handled.
    CommitValue(Value.Get() + Direction * StepSize.Get());
    return Reply::Handled();
}

void Slider::OnFocusLost(FocusCause) { bControllerLocked = false; }

int32_t Slider::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    const SliderStyle Looks = Style.Get();
    const bool bHorizontal = SliderOrientation == Orientation::Horizontal;
    const float Length = bHorizontal ? Geometry.Size.X : Geometry.Size.Y;
    const float Thickness = bHorizontal ? Geometry.Size.Y : Geometry.Size.X;
    const float Indent = bIndentHandle ? 0.5f * Looks.HandleSize.X : 0.0f;
    const float Fraction = GetNormalizedValue();
    // Distances along the bar from its start (the left, or the bottom).
    const float HandleCentre = Indent + Fraction * (Length - 2.0f * Indent);
    const float BarAcross = 0.5f * (Thickness - Looks.BarThickness);
    const float HandleAcross = 0.5f * (Thickness - Looks.HandleSize.Y);
    // Flips the vertical case, since local Y grows downwards: at length 212, a handle starting 50
    // from the bottom and 12 long gets Y 150.
    const auto Place = [&](float Start, float AlongLength, float Across, float AcrossLength) {
        return bHorizontal ? Geometry.Child({Start, Across}, {AlongLength, AcrossLength})
                           : Geometry.Child({Across, Length - Start - AlongLength}, {AcrossLength, AlongLength});
    };
    const LinearColor White = Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f});
    Context.Out.AddBox(Layer, Place(Indent, Length - 2.0f * Indent, BarAcross, Looks.BarThickness), Clip, Looks.Bar, White);
    Context.Out.AddBox(Layer + 1, Place(Indent, HandleCentre - Indent, BarAcross, Looks.BarThickness), Clip, Looks.Fill, White);
    // Disabled wins over hovered, and a drag keeps the hovered look when the pointer leaves the
    // slider.
    const UiBrush& Handle = !Context.bEnabled ? Looks.DisabledHandle : (IsHovered() || bDragging) ? Looks.HoveredHandle : Looks.Handle;
    Context.Out.AddBox(Layer + 2, Place(HandleCentre - 0.5f * Looks.HandleSize.X, Looks.HandleSize.X, HandleAcross, Looks.HandleSize.Y), Clip, Handle,
                       White);
    return Layer + 2;
}
}
