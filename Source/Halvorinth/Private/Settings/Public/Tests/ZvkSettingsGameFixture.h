#pragma once

// The running game with its settings window: console words open pages,
// widgets are found by tag and driven through their handlers, and the
// profile's files are read back as JSON.
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Ui/Controls/ZvkSpinBox.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkWidgetGameFixture.h"

#include <fstream>
#include <sstream>

class FZvkSettingsGameTest : public FZvkWidgetGameTest
{
protected:
    void Type(const std::string& Line)
    {
        Pawn->ExecuteConsoleLine(Line, EZvkCommandSource::Typed);
        Game->Step(1, 0.016f);
    }
    std::shared_ptr<SZvkMainMenu> Menu() const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = std::dynamic_pointer_cast<SZvkMainMenu>(Root))
                return Found;
        return nullptr;
    }
    FZvkPreferences& Pending() const { return Menu()->GetPending().PendingPreferences; }
    std::shared_ptr<hv::Widget> Find(const std::string& Tag) const
    {
        return ZvkFirstWidget(Menu(), [&](const hv::Widget& Each) { return Each.Tag == Tag; });
    }
    // The first widget tagged Inner inside the one tagged Outer.
    std::shared_ptr<hv::Widget> FindIn(const std::string& Outer, const std::string& Inner) const
    {
        const std::shared_ptr<hv::Widget> Root = Find(Outer);
        return Root ? ZvkFirstWidget(Root, [&](const hv::Widget& Each) { return Each.Tag == Inner; }) : nullptr;
    }
    std::string TextOf(const std::string& Tag) const
    {
        const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(Find(Tag));
        return Block ? Block->Text.Get() : "<no text " + Tag + ">";
    }
    void Press(const std::string& Tag)
    {
        const auto Button = std::dynamic_pointer_cast<hv::Button>(Find(Tag));
        ASSERT_TRUE(Button) << Tag;
        Button->OnClicked.Execute();
        Game->Step(1, 0.016f);
    }
    // A check box inside Row (the one tagged Inner, or with Inner empty the
    // first) set as a click would.
    void Check(const std::string& Row, bool bOn, const std::string& Inner = "RowCheck")
    {
        const std::shared_ptr<hv::Widget> Root = Find(Row);
        const auto Box = std::dynamic_pointer_cast<SZvkCheckBox>(
            !Root ? nullptr : ZvkFirstWidget(Root, [&](const hv::Widget& Each) {
                return Inner.empty() ? dynamic_cast<const SZvkCheckBox*>(&Each) != nullptr : Each.Tag == Inner;
            }));
        ASSERT_TRUE(Box) << Row;
        Box->OnChanged(bOn);
        Game->Step(1, 0.016f);
    }
    // A value handed to a row's value box, as a drag or a typed number would.
    void SetValue(const std::string& Row, double Value)
    {
        const auto Box = std::dynamic_pointer_cast<hv::SpinBox>(FindIn(Row, "RowValue"));
        ASSERT_TRUE(Box) << Row;
        Box->OnValueChanged.Execute(Value);
        Game->Step(1, 0.016f);
    }
    std::string StoredFile(const std::string& Name) const
    {
        std::ifstream File(Profile(Name));
        std::ostringstream Text;
        Text << File.rdbuf();
        return Text.str();
    }
    hv::FZvkJson StoredJson(const std::string& Name) const
    {
        const std::string Text = StoredFile(Name);
        return hv::FZvkJson::parse(Text, nullptr, false);
    }
    // A row by its title, or any tagged widget, and not collapsed.
    bool IsShown(const std::string& Tag) const
    {
        std::shared_ptr<hv::Widget> Found = Find("Row." + Tag);
        if (!Found)
            Found = Find(Tag);
        return Found && Found->GetVisibility() != hv::Visibility::Collapsed;
    }

};
