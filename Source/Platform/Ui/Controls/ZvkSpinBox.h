#pragma once

#include "Platform/Ui/Controls/ZvkEditableText.h"

#include <memory>
#include <optional>
#include <string>

namespace hv
{
// How a spin box shows its number and reads what is typed.
class SpinBoxNumberFormat
{
public:
    virtual ~SpinBoxNumberFormat() = default;
    virtual std::string ToText(double Value) const = 0;
    // Nothing when the text is no number; Existing is the value before.
    virtual std::optional<double> FromText(const std::string& Text, double Existing) const = 0;
};

// Up to MaxFractionalDigits after the point (trailing zeros dropped down to
// MinFractionalDigits); reads typed arithmetic ("2*4", "+=5").
class DefaultSpinBoxNumberFormat : public SpinBoxNumberFormat
{
public:
    int32_t MinFractionalDigits = 0;
    int32_t MaxFractionalDigits = 6;
    std::string ToText(double Value) const override;
    std::optional<double> FromText(const std::string& Text, double Existing) const override;
};

struct SpinBoxStyle
{
    UiBrush Background = UiBrush::Color({0.08f, 0.08f, 0.09f, 1.0f});
    UiBrush HoveredBackground = UiBrush::Color({0.12f, 0.12f, 0.14f, 1.0f});
    // Shows where the value lies in the slider range, when it has one.
    UiBrush RangeFill = UiBrush::Color({0.2f, 0.3f, 0.45f, 1.0f});
    LinearColor TextColor{0.92f, 0.92f, 0.92f, 1.0f};
    UiMargin Padding{6.0f, 2.0f};
};

// A number that a drag left or right moves and a click lets one type: the
// drag covers the slider range over the widget's width when both its ends
// are known, else one Delta (or 1) per PixelsPerDelta; values snap to
// multiples of Delta and are held to MinValue..MaxValue, typed ones too.
// Enter or a click away takes the typed text; Escape leaves the value.
class SpinBox : public Widget
{
public:
    SpinBox();

    Attribute<double> Value{0.0};
    std::optional<double> MinValue;
    std::optional<double> MaxValue;
    // The range a drag covers; unset ends fall back to MinValue, MaxValue.
    std::optional<double> MinSliderValue;
    std::optional<double> MaxSliderValue;
    // Above 1 the drag moves slowly near the low end of the slider range and
    // fast near the high end (value = low + range x fraction^exponent), so
    // that small values can be set finely; the range fill follows it.
    float SliderExponent = 1.0f;
    // When set inside the range, the exponent works outwards from here to
    // both ends instead (fine about a neutral value such as 0).
    std::optional<double> SliderExponentNeutralValue;
    double Delta = 0.0;
    float PixelsPerDelta = 1.0f;
    std::shared_ptr<const SpinBoxNumberFormat> Format = std::make_shared<DefaultSpinBoxNumberFormat>();
    Attribute<UiFontSpec> Font;
    Attribute<SpinBoxStyle> Style;
    // Width the number asks for at least.
    float MinDesiredWidth = 0.0f;

    Delegate<void(double)> OnValueChanged;
    Delegate<void(double, TextCommit)> OnValueCommitted;
    Delegate<void()> OnBeginSliderMovement;
    Delegate<void(double)> OnEndSliderMovement;

    double GetValue() const { return Value.Get(); }
    bool IsTyping() const { return bTyping; }
    bool IsDragging() const { return bDragging; }
    std::string GetReadableText() const override;
    // The field typed into while typing.
    const std::shared_ptr<EditableText>& GetEditor() const { return Editor; }

    bool SupportsKeyboardFocus() const override { return !bTyping; }
    void ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const override;
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;
    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseMove(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseButtonUp(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnKeyDown(const UiGeometry& Where, const KeyEvent& Event) override;
    Reply OnKeyChar(const UiGeometry& Where, const CharEvent& Event) override;
    void OnMouseCaptureLost() override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    // Snapped to Delta, held to the range, told when it changed.
    void SetValueFromUser(double NewValue, bool bSnap);
    double HeldToRange(double Candidate) const;
    // Where a value lies along the slider range, 0 to 1, by the exponent;
    // and the value at such a fraction.
    double FractionOf(double Number, double Low, double High) const;
    double ValueAtFraction(double Fraction, double Low, double High) const;
    bool IsExponential() const { return SliderExponent != 1.0f && SliderExponent > 0.0f; }
    void BeginTyping(const std::optional<std::string>& Typed);
    void TakeTypedText(const std::string& Text, TextCommit How);
    void EndDrag();

    std::shared_ptr<EditableText> Editor;
    bool bTyping = false;
    bool bPressed = false;
    bool bDragging = false;
    float PressX = 0.0f;
    double ValueAtPress = 0.0;
};
}
