#include "Platform/Ui/Controls/ZvkKeySelector.h"

#include <algorithm>

namespace hv
{
KeySelector::KeySelector() : Label(MakeWidget<TextBlock>())
{
    // The label lives inside this widget and reads it through this pointer.
    Label->Text = Attribute<std::string>::Bind([this] { return GetShownText(); });
    Label->Font = Attribute<UiFontSpec>::Bind([this] { return Font.Get(); });
    Label->ColorAndOpacity = Attribute<LinearColor>::Bind([this] { return TextColor.Get(); });
    SetContent(Label);
}

std::string KeySelector::GetShownText() const
{
    if (bSelecting)
        return KeySelectionText;
    const InputChord Chord = SelectedKey.Get();
    return Chord.IsValid() ? ChordDisplayText(Chord) : NoKeySpecifiedText;
}

InputChord KeySelector::ChordOf(const std::string& Key, const ModifierKeys& Modifiers) const
{
    InputChord Chord;
    Chord.Key = Key;
    if (bAllowModifierKeys)
    {
        Chord.bShift = Modifiers.bShift;
        Chord.bControl = Modifiers.bControl;
        Chord.bAlt = Modifiers.bAlt;
    }
    return Chord;
}

void KeySelector::Click()
{
    if (bSelecting)
        return;
    bSelecting = true;
    PendingModifier.clear();
    OnIsSelectingKeyChanged.Execute();
}

void KeySelector::StopSelecting()
{
    bSelecting = false;
    PendingModifier.clear();
    OnIsSelectingKeyChanged.Execute();
}

void KeySelector::Select(InputChord Chord)
{
    StopSelecting();
    if (!SelectedKey.IsBound())
        SelectedKey = Chord;
    OnKeySelected.Execute(Chord);
}

Reply KeySelector::OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event)
{
    if (!bSelecting)
        return Button::OnMouseButtonDown(Where, Event);
    Select(ChordOf(Event.Button, Event.Modifiers));
    return Reply::Handled();
}

Reply KeySelector::OnMouseWheel(const UiGeometry&, const PointerEvent& Event)
{
    if (!bSelecting || Event.WheelDelta == 0.0f)
        return Reply::Unhandled();
    Select(ChordOf(Event.WheelDelta > 0.0f ? "MouseScrollUp" : "MouseScrollDown", Event.Modifiers));
    return Reply::Handled();
}

Reply KeySelector::OnKeyDown(const UiGeometry& Where, const KeyEvent& Event)
{
    if (!bSelecting)
        return Button::OnKeyDown(Where, Event);
    if (Event.bRepeat)
        return Reply::Handled();
    const bool bEscape = std::find(EscapeKeys.begin(), EscapeKeys.end(), Event.Key) != EscapeKeys.end();
    if (bEscape && bEscapeCancelsSelection)
        StopSelecting();
    else if (IsModifierKeyName(Event.Key))
    {
        if (bAllowModifierKeys)
            PendingModifier = Event.Key;
    }
    else if (bAllowGamepadKeys || !IsGamepadKeyName(Event.Key))
        Select(ChordOf(Event.Key, Event.Modifiers));
    return Reply::Handled();
}

Reply KeySelector::OnKeyUp(const UiGeometry&, const KeyEvent& Event)
{
    if (!bSelecting)
        return Reply::Unhandled();
    if (!PendingModifier.empty() && Event.Key == PendingModifier)
    {
        InputChord Alone;
        Alone.Key = Event.Key;
        Select(Alone);
    }
    return Reply::Handled();
}

void KeySelector::OnFocusLost(FocusCause)
{
    if (bSelecting)
        StopSelecting();
}
}
