#pragma once

#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkKeyNames.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

#include <vector>

namespace hv
{
// A button showing a key; clicked, it waits for the next key or mouse
// button pressed on it and selects that, with the modifiers held. An escape
// key cancels the wait; so does focus leaving. A modifier pressed alone is
// selected when it is let go.
class KeySelector : public Button
{
public:
    KeySelector();

    Attribute<InputChord> SelectedKey;
    Attribute<UiFontSpec> Font;
    Attribute<LinearColor> TextColor{LinearColor{0.92f, 0.92f, 0.92f, 1.0f}};
    std::string KeySelectionText = "...";
    std::string NoKeySpecifiedText = "Empty";
    bool bAllowModifierKeys = true;
    bool bAllowGamepadKeys = false;
    bool bEscapeCancelsSelection = true;
    std::vector<std::string> EscapeKeys{"Escape"};

    Delegate<void(const InputChord&)> OnKeySelected;
    Delegate<void()> OnIsSelectingKeyChanged;

    bool IsSelectingKey() const { return bSelecting; }
    // What the button shows now.
    std::string GetShownText() const;
    std::string GetReadableText() const override { return GetShownText(); }

    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnMouseWheel(const UiGeometry& Where, const PointerEvent& Event) override;
    Reply OnKeyDown(const UiGeometry& Where, const KeyEvent& Event) override;
    Reply OnKeyUp(const UiGeometry& Where, const KeyEvent& Event) override;
    void OnFocusLost(FocusCause Cause) override;

protected:
    void Click() override;

private:
    void Select(InputChord Chord);
    void StopSelecting();
    InputChord ChordOf(const std::string& Key, const ModifierKeys& Modifiers) const;

    std::shared_ptr<TextBlock> Label;
    bool bSelecting = false;
    std::string PendingModifier;
};
}
