#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

namespace hv
{
// A brush for each state a button shows.
struct ButtonStyle
{
    UiBrush Normal = UiBrush::Color({0.25f, 0.25f, 0.28f, 1.0f});
    UiBrush Hovered = UiBrush::Color({0.32f, 0.32f, 0.36f, 1.0f});
    UiBrush Pressed = UiBrush::Color({0.18f, 0.18f, 0.2f, 1.0f});
    UiBrush Disabled = UiBrush::Color({0.2f, 0.2f, 0.2f, 0.6f});
    UiMargin NormalPadding{4.0f, 2.0f};
    UiMargin PressedPadding{4.0f, 3.0f, 4.0f, 1.0f};
};

enum class ButtonState : unsigned char
{
    Normal,
    Hovered,
    Pressed,
    Disabled,
};

// Clicks when the left button goes down and comes up over it (or, while
// focused, on Enter, space or a controller's bottom face button); holds the
// mouse while pressed.
class Button : public SingleChildWidget
{
public:
    explicit Button(std::shared_ptr<Widget> InContent = nullptr);

    Attribute<ButtonStyle> Style;
    bool bIsFocusable = true;
    Delegate<void()> OnClicked;
    Delegate<void()> OnPressed;
    Delegate<void()> OnReleased;
    Delegate<void()> OnHovered;
    Delegate<void()> OnUnhovered;

    ButtonState GetState() const;
    bool IsPressed() const { return bPressed; }

    bool SupportsKeyboardFocus() const override { return bIsFocusable; }
    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseDoubleClick(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseButtonUp(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnKeyDown(const UiGeometry& Where, const KeyEvent& Event) override;
    void OnMouseEnter(const PointerEvent& Event) override;
    void OnMouseLeave(const PointerEvent& Event) override;
    void OnMouseCaptureLost() override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;
    // Called on a click, after the state is back to unpressed.
    virtual void Click() { OnClicked.Execute(); }

private:
    bool bPressed = false;
};
}
