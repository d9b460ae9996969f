#pragma once

#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkMenuAnchor.h"

namespace hv
{
// A button that opens a menu below itself and closes it when clicked again.
class ComboButton : public MenuAnchor
{
public:
    explicit ComboButton(std::shared_ptr<Widget> ButtonContent = nullptr);

    std::shared_ptr<Button> GetButton() const { return Toggle; }

private:
    std::shared_ptr<Button> Toggle;
};

// A choice of one text out of a list, shown on a combo button; the list is
// shared with the caller and read again whenever it is shown.
class ComboBox : public ComboButton
{
public:
    explicit ComboBox(std::shared_ptr<const std::vector<std::string>> InOptions);

    std::shared_ptr<const std::vector<std::string>> Options;
    Attribute<int32_t> SelectedIndex{-1};
    Delegate<void(int32_t)> OnSelectionChanged;
    // The widget of one option in the list (a text by default); its tag is
    // set to the combo box's tag, ".Option" and the index.
    std::function<std::shared_ptr<Widget>(int32_t Index, const std::string& Text)> OnGenerateOption;
    UiBrush ListBackground = UiBrush::Color({0.12f, 0.12f, 0.14f, 1.0f});
    ButtonStyle OptionStyle;

    std::string GetSelectedText() const;
    std::string GetReadableText() const override { return GetSelectedText(); }
    // Up and Down move the choice while the combo box has the focus.
    Reply OnKeyDown(const UiGeometry& Where, const KeyEvent& Event) override;

private:
    std::shared_ptr<Widget> MakeList();
    void Choose(int32_t Index);
};
}
