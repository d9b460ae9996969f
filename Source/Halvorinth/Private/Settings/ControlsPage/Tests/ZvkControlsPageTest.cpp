// The Controls page driven by clicks and keys on the headless widget host:
// a key cap takes the next key, refuses reserved and chat keys with a
// sentence, swaps a used key, and a link elsewhere shows the bound key.
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/Settings/Public/Tests/ZvkSettingsMenuStage.h"
#include "Game/Settings/Public/ZvkControlsModel.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkKeySelector.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

namespace
{
// The text of the first text block under a widget.
std::string FirstText(const std::shared_ptr<hv::Widget>& Root)
{
    // The search returns a plain widget, hence the cast back. If there is no text block, the
    // marker text makes the comparison fail with something readable instead of a null access.
    const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(ZvkFirstWidget(Root, [](const hv::Widget& Each) {
        return dynamic_cast<const hv::TextBlock*>(&Each) != nullptr;
    }));
    return Block ? Block->Text.Get() : "<no text>";
}

class FZvkControlsPageTest : public FZvkSettingsMenuStage
{
protected:
    void SetUp() override
    {
        // The base stage has to be set up first, as Menu and Driver are used right after it. The
        // frame lets the page change take effect before a test looks for widgets.
        FZvkSettingsMenuStage::SetUp();
        Menu->SetPage(EZvkMenuPage::Controls);
        Driver.Frame();
    }
    // The cap's text of an action's slot.
    std::string Cap(const std::string& Action, int32_t Slot) const
    {
        return FirstText(Driver.Find("KeyCap_" + Action + "_" + std::to_string(Slot)));
    }
    // A row below the fold: its selector's key event, as a press there gives it.
    void Select(const std::string& Action, int32_t Slot, const std::string& Key)
    {
        // Calls the selector's handler directly, without a click or a waiting state, so the row
        // need not be in view. A failed ASSERT leaves only this helper; the test itself runs on.
        const auto Selector = std::dynamic_pointer_cast<hv::KeySelector>(Driver.Find("KeySlot_" + Action + "_" + std::to_string(Slot)));
        ASSERT_TRUE(Selector) << Action;
        Selector->OnKeySelected.Execute(hv::InputChord{Key});
        Driver.Frame();
    }
    void Press(const std::string& Tag)
    {
        const auto Button = std::dynamic_pointer_cast<hv::Button>(Driver.Find(Tag));
        ASSERT_TRUE(Button) << Tag;
        Button->OnClicked.Execute();
        Driver.Frame();
    }
    // The full path: click the slot, see the cap ask for a key, then press one. Checking the
    // prompt first separates a click that missed from a key that was refused.
    void PressIn(const std::string& Action, int32_t Slot, const std::string& Key)
    {
        ASSERT_TRUE(Driver.Click("KeySlot_" + Action + "_" + std::to_string(Slot))) << Action;
        ASSERT_EQ(Cap(Action, Slot), "Press a key\xE2\x80\xA6") << Action;
        Driver.PressKey(Key);
        Driver.Frame();
    }
};
}

TEST_F(FZvkControlsPageTest, AUsedKeySwapsAndTheCapsShowBothActionsKeys)
{
    ASSERT_TRUE(Driver.Find("MenuControls"));
    ASSERT_TRUE(Driver.Find("Bind_Forward"));
    EXPECT_EQ(Cap("Forward", 0), "W");
    EXPECT_EQ(Cap("Back", 0), "S");
    EXPECT_EQ(Cap("Jump", 0), "Space");
    // The caps use the short names of ZvkKeyDisplayName: LeftControl shows as Ctrl and
    // LeftMouseButton as Mouse1.
    EXPECT_EQ(Cap("Crouch", 0), "Ctrl");
    EXPECT_EQ(Cap("Fire", 0), "Mouse1");
    EXPECT_EQ(Cap("Back", 1), "\xE2\x80\x93") << "an empty second slot shows a dash";
    // Building and drawing the page must not count as an edit; the check after the swap relies on
    // this starting point.
    EXPECT_FALSE(Menu->IsSettingsDirty());

    PressIn("Back", 0, "W");
    EXPECT_EQ(Cap("Back", 0), "W");
    EXPECT_EQ(Cap("Forward", 0), "S") << "Forward, left without a key, takes Back's old one";
    EXPECT_FALSE(Menu->GetPending().IsStatusError()) << TextOf("SettingsStatus");
    EXPECT_TRUE(Menu->IsSettingsDirty());

    // Restore puts every key back; the copy then equals the stored one again.
    Press("ControlsDefaults");
    EXPECT_EQ(Cap("Forward", 0), "W");
    EXPECT_EQ(Cap("Back", 0), "S");
}

TEST_F(FZvkControlsPageTest, RefusedKeysSayWhyAndChangeNothing)
{
    struct FCase
    {
        const char* Action;
        const char* Key;
        const char* Status;
    };
    // The Jump cases go through a real click and key press, the chat ones through the selector's
    // handler. Tab is refused on both kinds of row, but the chat sentence leaves out Enter and Y,
    // which a chat row takes.
    const FCase Cases[] = {
        {"Jump", "Y", "That key is reserved (Esc, Tab, Enter, Y, ~, F1, F2). Choose another key."},
        {"Jump", "Enter", "That key is reserved (Esc, Tab, Enter, Y, ~, F1, F2). Choose another key."},
        {"Jump", "F11", "F11 switches fullscreen, as Alt+Enter does. Choose another key."},
        {"QuickChat", "Tab", "That key is reserved (Esc, Tab, ~, F1, F2). Choose another key."},
        {"QuickChat", "W", "W is bound to Move forward. Choose another key, or change Move forward first."},
    };
    for (const FCase& Case : Cases)
    {
        // Taken again for each case, so a failure names the key that changed something.
        const FZvkPreferences Before = Pending();
        if (std::string(Case.Action) == "Jump")
            PressIn(Case.Action, 0, Case.Key);
        else
            Select(Case.Action, 0, Case.Key);
        EXPECT_EQ(TextOf("SettingsStatus"), Case.Status) << Case.Action << " " << Case.Key;
        EXPECT_TRUE(Menu->GetPending().IsStatusError()) << Case.Key;
        EXPECT_TRUE(Pending() == Before) << Case.Key;
        // A refusal sets the status text without marking an edit, so the page has nothing to
        // apply.
        EXPECT_FALSE(Menu->IsSettingsDirty()) << Case.Key;
    }
}

TEST_F(FZvkControlsPageTest, DeleteClearsABindableSlotWithTheMissingKeyWarningEscapeCancels)
{
    ASSERT_TRUE(Driver.Click("KeySlot_Forward_0"));
    // The selector handles Escape itself and ends the wait. Had the key reached the model, the
    // status would show the sentence for reserved keys.
    Driver.PressKey("Escape");
    Driver.Frame();
    EXPECT_EQ(Cap("Forward", 0), "W") << "a cancelled wait shows the key again";
    EXPECT_FALSE(Menu->IsSettingsDirty());

    PressIn("Forward", 0, "Delete");
    // An empty first slot says "unbound"; the dash is kept for an empty second slot.
    EXPECT_EQ(Cap("Forward", 0), "unbound");
    EXPECT_EQ(TextOf("SettingsStatus"), "Warning: forward has no key. Bind one before Apply, or Restore puts the defaults back.");
    EXPECT_TRUE(Menu->GetPending().IsStatusError());
    EXPECT_TRUE(Menu->IsSettingsDirty()) << "the cleared slot stays in the copy";

    // Reload has no bind command: Delete is an ordinary key for it.
    if (Driver.Find("Bind_Reload"))
    {
        // The weapon rows depend on the arsenal: the Quake III list has no Reload, so this part
        // runs only when the row was built.
        Select("Reload", 0, "Delete");
        EXPECT_EQ(Cap("Reload", 0), "Delete");
    }
}

TEST_F(FZvkControlsPageTest, TheChatRowTakesYAndTheOtherChatActionTakesItsKey)
{
    EXPECT_EQ(Cap("QuickChat", 0), "Y");
    EXPECT_EQ(Cap("Chat", 0), "Enter");
    // Y belongs to Quick chat at this point. The two chat actions trade keys, so Quick chat ends
    // up with the Enter that Chat had.
    Select("Chat", 0, "Y");
    EXPECT_EQ(Cap("Chat", 0), "Y");
    EXPECT_EQ(Cap("QuickChat", 0), "Enter");
    // F11 is refused only for action slots.
    Select("QuickChat", 0, "F11");
    EXPECT_EQ(Cap("QuickChat", 0), "F11");
}

TEST_F(FZvkControlsPageTest, TheMouseWheelChoiceKeepsTheWeaponsFlagWhenJumpIsChosen)
{
    ASSERT_TRUE(Pending().scrollJump);
    // The number in the tag is the choice passed to ZvkSetWheelChoice: 0 jump, 1 weapons, 2 off.
    Press("WheelAction_2");
    EXPECT_FALSE(Pending().scrollJump);
    EXPECT_FALSE(Pending().wheelWeapon);
    Press("WheelAction_0");
    EXPECT_TRUE(Pending().scrollJump);
    EXPECT_FALSE(Pending().wheelWeapon) << "Jump leaves the weapons flag as Off left it";
}

TEST_F(FZvkControlsPageTest, TheGraphicsPagesKeyCapShowsTheBoundKeyAndOpensItsRow)
{
    Menu->SetPage(EZvkMenuPage::Graphics);
    Driver.Frame();
    EXPECT_EQ(FirstText(Driver.Find("GraphicsClipKeyCap")), "H");
    ASSERT_TRUE(Driver.Click("GraphicsClipKeyCap"));
    Driver.Frame();
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Controls);
    // Asks whether the row is shown, not merely present: the click has to change the page and also
    // scroll to the row.
    EXPECT_TRUE(Driver.IsShown("Bind_ClipBrushes"));
}
