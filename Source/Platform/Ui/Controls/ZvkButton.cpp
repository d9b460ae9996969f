/*
 * Turns mouse and key events into presses and clicks, and sizes and paints a box behind its
 * content to match. A left press sets bPressed and captures the mouse; the release clears it and
 * calls Click() if the pointer is still over the button. Keys call Click() directly and never
 * touch bPressed. Padding, state and brush are all derived from that flag.
 */
#include "Platform/Ui/Controls/ZvkButton.h"

namespace hv
{
Button::Button(std::shared_ptr<Widget> InContent) : SingleChildWidget(std::move(InContent))
{
    HorizontalAlignment = HAlign::Center;
    VerticalAlignment = VAlign::Center;
    // Bound rather than stored, so each read of the padding follows bPressed and the current
    // style.
    Cursor = CursorKind::Hand;
    // The style is read in place: a copy of its brushes would cost more than
    // the padding it is read for.
    Padding = Attribute<UiMargin>::Bind(
        [this] { return Style.With([&](const ButtonStyle& Looks) { return bPressed ? Looks.PressedPadding : Looks.NormalPadding; }); });
}

ButtonState Button::GetState() const
{
    // The order sets the priority: disabled hides a press, and a press hides hover.
    if (!IsEnabled())
        return ButtonState::Disabled;
    if (bPressed)
        return ButtonState::Pressed;
    return IsHovered() ? ButtonState::Hovered : ButtonState::Normal;
}

UiVec Button::ComputeDesiredSize(const LayoutContext&) const
{
    return Style.With([&](const ButtonStyle& Looks) {
        const UiVec Inner = ContentDesiredSize();
        // The larger of the two paddings, so that pressing does not move the layout.
        return UiVec{Inner.X + std::max(Looks.NormalPadding.Width(), Looks.PressedPadding.Width()),
                     Inner.Y + std::max(Looks.NormalPadding.Height(), Looks.PressedPadding.Height())};
    });
}

int32_t Button::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    Style.With([&](const ButtonStyle& Looks) {
        // A context painted as disabled overrides the button's own state.
        const ButtonState State = Context.bEnabled ? GetState() : ButtonState::Disabled;
        const UiBrush& Brush = State == ButtonState::Pressed   ? Looks.Pressed
                               : State == ButtonState::Hovered ? Looks.Hovered
                               : State == ButtonState::Disabled ? Looks.Disabled
                                                                : Looks.Normal;
        Context.Out.AddBox(Layer, Geometry, Clip, Brush, Context.Tint);
    });
    return PaintChildren(Context, Geometry, Clip, Layer + 1);
}

Reply Button::OnMouseButtonDown(const UiGeometry&, const PointerEvent& Event)
{
    if (Event.Button != "LeftMouseButton" || !IsEnabled())
        return Reply::Unhandled();
    bPressed = true;
    OnPressed.Execute();
    // Capture lets the release reach this button even when the pointer has left it.
    // shared_from_this() needs the button to be owned by a shared_ptr.
    return Reply::Handled().CaptureMouse(shared_from_this());
}

// Counts as another press, so the release that follows finds bPressed set and can click again.
Reply Button::OnMouseDoubleClick(const UiGeometry& Where, const PointerEvent& Event) { return OnMouseButtonDown(Where, Event); }

Reply Button::OnMouseButtonUp(const UiGeometry& Where, const PointerEvent& Event)
{
    // A release without a press that began here is left unhandled.
    if (Event.Button != "LeftMouseButton" || !bPressed)
        return Reply::Unhandled();
    // Cleared before the delegates run, so that they see the button unpressed.
    bPressed = false;
    OnReleased.Execute();
    const bool bOver = Where.ContainsScreenPoint(Event.ScreenPosition);
    Reply Answer = Reply::Handled().ReleaseMouseCapture();
    // Dragging off, or being disabled during the press, cancels the click but still fires
    // OnReleased and frees the mouse.
    if (bOver && IsEnabled())
        Click();
    return Answer;
}

Reply Button::OnKeyDown(const UiGeometry&, const KeyEvent& Event)
{
    // A controller's bottom face button presses as Enter does.
    const bool bPress = Event.Key == "Enter" || Event.Key == "SpaceBar" || Event.Key == "Gamepad_FaceButton_Bottom";
    if (!bPress || !IsEnabled())
        return Reply::Unhandled();
    Click();
    return Reply::Handled();
}

void Button::OnMouseEnter(const PointerEvent&) { OnHovered.Execute(); }
void Button::OnMouseLeave(const PointerEvent&) { OnUnhovered.Execute(); }
// No release may follow lost capture, so the press ends here without a click.
void Button::OnMouseCaptureLost() { bPressed = false; }
}
