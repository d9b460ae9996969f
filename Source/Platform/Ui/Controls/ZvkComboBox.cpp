/*
 * Joins a button to a menu anchor, and fills the menu with one button for each option. The shown
 * text and the list are both derived from Options and SelectedIndex, and both a click on an option
 * and the arrow keys end in Choose, which alone writes the index and reports it.
 */
#include "Platform/Ui/Controls/ZvkComboBox.h"

#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Core/ZvkUiNavigation.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace hv
{
ComboButton::ComboButton(std::shared_ptr<Widget> ButtonContent) : Toggle(MakeWidget<Button>(std::move(ButtonContent)))
{
    Content = Toggle;
    Toggle->HorizontalAlignment = HAlign::Left;
    // The click goes to the anchor: the button lives as long as it does.
    Toggle->OnClicked = [this] { SetIsOpen(!IsOpen()); };
}

ComboBox::ComboBox(std::shared_ptr<const std::vector<std::string>> InOptions) : Options(std::move(InOptions))
{
    auto Shown = MakeWidget<TextBlock>();
    // Bound rather than copied, so the button's text follows later changes of the index or the
    // options.
    Shown->Text = Attribute<std::string>::Bind([this] { return GetSelectedText(); });
    GetButton()->SetContent(Shown);
    bFitAnchorWidth = true;
    OnGetMenuContent = [this] { return MakeList(); };
}

std::string ComboBox::GetSelectedText() const
{
    const int32_t Index = SelectedIndex.Get();
    if (!Options || Index < 0 || Index >= static_cast<int32_t>(Options->size()))
        return {};
    return (*Options)[Index];
}

void ComboBox::Choose(int32_t Index)
{
    // A bound index belongs to the owner, who must update it on OnSelectionChanged or the old text
    // stays. An unbound one is stored before the callback, so the handler reads the new choice.
    if (!SelectedIndex.IsBound())
        SelectedIndex = Index;
    OnSelectionChanged.Execute(Index);
}

std::shared_ptr<Widget> ComboBox::MakeList()
{
    auto Column = MakeWidget<VerticalBox>();
    const int32_t Count = Options ? static_cast<int32_t>(Options->size()) : 0;
    // The options hold the combo box weakly, so a list that outlives it does nothing when clicked.
    std::weak_ptr<Widget> Self = weak_from_this();
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        std::shared_ptr<Widget> Label = OnGenerateOption ? OnGenerateOption(Index, (*Options)[Index]) : MakeWidget<TextBlock>((*Options)[Index]);
        auto Option = MakeWidget<Button>(Label);
        Option->Tag = Tag + ".Option" + std::to_string(Index);
        Option->HorizontalAlignment = HAlign::Left;
        Option->Style = OptionStyle;
        Option->bIsFocusable = false;
        Option->OnClicked = [Self, Index] {
            if (const std::shared_ptr<Widget> Live = Self.lock())
            {
                auto* Combo = static_cast<ComboBox*>(Live.get());
                Combo->Choose(Index);
                Combo->SetIsOpen(false);
                if (Combo->GetApp())
                    Combo->GetApp()->SetKeyboardFocus(Combo->GetButton());
            }
        };
        Column->AddSlot(Option);
    }
    auto List = MakeWidget<Border>(Column);
    List->Background = ListBackground;
    List->Tag = Tag + ".List";
    return List;
}

Reply ComboBox::OnKeyDown(const UiGeometry&, const KeyEvent& Event)
{
    const int32_t Count = Options ? static_cast<int32_t>(Options->size()) : 0;
    const UiNavigation Direction = NavigationOfKey(Event.Key);
    const int32_t Step = Direction == UiNavigation::Down ? 1 : Direction == UiNavigation::Up ? -1 : 0;
    if (Step == 0 || Count == 0)
        return Reply::Unhandled();
    // With nothing chosen (-1), Down and Up both give 0. At either end the index stays put, yet
    // the choice is reported again.
    Choose(std::clamp(SelectedIndex.Get() + Step, 0, Count - 1));
    return Reply::Handled();
}
}
