// Keys pressed in the Controls page's slots: binds, swaps, refusals and the
// warning for movement left without a key.
#include "Game/Settings/Public/ZvkControlsModel.h"

#include <gtest/gtest.h>

namespace
{
using hv::FZvkKey;

// Keys come back in slot order, so a comparison checks which keys are bound and in which slot. An
// action without keys gives an empty vector.
std::vector<std::string> KeyNames(const FZvkPreferences& Preferences, const char* Action)
{
    std::vector<std::string> Names;
    for (const FZvkKey& Key : Preferences.GetActionKeys(Action))
        Names.push_back(Key.GetName());
    return Names;
}

using FNames = std::vector<std::string>;

// Saved and Pending both start from the defaults. GoogleTest builds a new fixture for each test,
// so edits to Pending never reach the next one.
class FZvkControlsModelTest : public testing::Test
{
protected:
    FZvkKeyEditResult Press(const char* Action, int32_t Slot, const char* Key)
    {
        return ZvkAssignActionKey(Pending, Saved, Action, Slot, FZvkKey(Key));
    }

    const FZvkPreferences Saved = FZvkPreferences::MakeDefault();
    FZvkPreferences Pending = FZvkPreferences::MakeDefault();
};
}

TEST_F(FZvkControlsModelTest, AUsedKeySwapsWithTheActionThatHadIt)
{
    // The two asserts pin the default keys first: the swap below means something only while
    // Forward holds W and Back holds S.
    ASSERT_EQ(KeyNames(Pending, "Forward"), FNames{"W"});
    ASSERT_EQ(KeyNames(Pending, "Back"), FNames{"S"});
    const FZvkKeyEditResult Result = Press("Back", 0, "W");
    EXPECT_TRUE(Result.bChanged);
    // After the trade both movement actions still have a key, so ZvkUnboundMoveKeysWarning returns
    // an empty text.
    EXPECT_EQ(Result.Status, "");
    EXPECT_EQ(KeyNames(Pending, "Back"), FNames{"W"});
    EXPECT_EQ(KeyNames(Pending, "Forward"), FNames{"S"});
}

TEST_F(FZvkControlsModelTest, DeleteClearsABindableSlotAndWarnsForMovement)
{
    FZvkKeyEditResult Result = Press("Forward", 0, "Delete");
    EXPECT_TRUE(Result.bChanged);
    EXPECT_TRUE(KeyNames(Pending, "Forward").empty());
    EXPECT_EQ(Result.Status, "Warning: forward has no key. Bind one before Apply, or Restore puts the defaults back.");
    // bChanged and bStatusIsError are both true here: the slot is cleared, and the sentence is a
    // warning about it, not a refusal.
    EXPECT_TRUE(Result.bStatusIsError);

    // Pending keeps the earlier edit, so the warning names every movement action without a key,
    // not just the one cleared last. Right is cleared before Left, yet the last message reads
    // "forward, left and right": the order comes from GetUnboundMoveActions, not from the presses.
    Result = Press("Right", 0, "Delete");
    EXPECT_EQ(Result.Status, "Warning: forward and right have no key. Bind one before Apply, or Restore puts the defaults back.");
    Press("Left", 0, "Delete");
    // The mouse wheel still jumps, so Jump keeps a key.
    Result = Press("Jump", 0, "Delete");
    EXPECT_TRUE(Pending.GetActionKeys("Jump").empty());
    EXPECT_EQ(Result.Status,
              "Warning: forward, left and right have no key. Bind one before Apply, or Restore puts the defaults back.");

    // A weapon of the game's own has no slot to clear: Delete is its key.
    Result = Press("Reload", 0, "Delete");
    EXPECT_TRUE(Result.bChanged);
    EXPECT_EQ(Pending.ActionKeys.KeyOf("Reload").GetName(), "Delete");
}

TEST_F(FZvkControlsModelTest, RefusedKeysChangeNothing)
{
    // MouseX and NoSuchKey are not in the sentence's list but get it too, because any key that
    // fails ZvkIsBindableKey is answered with this one text.
    const char* const Reserved = "That key is reserved (Esc, Tab, Enter, Y, ~, F1, F2). Choose another key.";
    struct FCase
    {
        const char* Key;
        const char* Status;
    };
    const FCase Cases[] = {
        {"Escape", Reserved}, {"Tab", Reserved}, {"Enter", Reserved}, {"Y", Reserved},
        {"Tilde", Reserved},  {"F1", Reserved},  {"F2", Reserved},    {"MouseX", Reserved},
        {"NoSuchKey", Reserved},
        {"F11", "F11 switches fullscreen, as Alt+Enter does. Choose another key."},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkKeyEditResult Result = Press("Forward", 0, Case.Key);
        EXPECT_FALSE(Result.bChanged) << Case.Key;
        EXPECT_EQ(Result.Status, Case.Status) << Case.Key;
        EXPECT_TRUE(Result.bStatusIsError) << Case.Key;
        // No case may alter Pending, so the comparison with Saved holds through the whole loop. A
        // case that did change something would make the later ones fail as well.
        EXPECT_TRUE(Pending == Saved) << Case.Key;
    }
}

TEST_F(FZvkControlsModelTest, AKeyThatOpensChatIsRefusedByName)
{
    ASSERT_TRUE(ZvkAssignChatKey(Pending, "QuickChat", FZvkKey("K")).bChanged);
    // Taken after K has gone to Quick chat, so the comparison below covers only what the refused
    // press does.
    const FZvkPreferences Before = Pending;
    const FZvkKeyEditResult Result = Press("Forward", 0, "K");
    EXPECT_FALSE(Result.bChanged);
    EXPECT_EQ(Result.Status, "K opens Quick chat. Choose another key, or change Quick chat under Chat first.");
    EXPECT_TRUE(Result.bStatusIsError);
    EXPECT_TRUE(Pending == Before);
    EXPECT_EQ(KeyNames(Pending, "Forward"), FNames{"W"});
}

TEST_F(FZvkControlsModelTest, ChatRowsTakeEnterYAndF11ButNotAnotherActionsKey)
{
    // An action slot swaps a used key, but a chat row refuses one that belongs to an action
    // outside chat. W therefore stays with Forward.
    FZvkKeyEditResult Result = ZvkAssignChatKey(Pending, "QuickChat", FZvkKey("W"));
    EXPECT_FALSE(Result.bChanged);
    EXPECT_EQ(Result.Status, "W is bound to Move forward. Choose another key, or change Move forward first.");
    EXPECT_TRUE(Pending == Saved);

    // This list is shorter than the one for action slots: Enter and Y are missing because chat
    // rows accept them.
    Result = ZvkAssignChatKey(Pending, "QuickChat", FZvkKey("Tab"));
    EXPECT_EQ(Result.Status, "That key is reserved (Esc, Tab, ~, F1, F2). Choose another key.");
    EXPECT_FALSE(Result.bChanged);

    // Y held by Quick chat goes to the chat window, which hands over Enter.
    Result = ZvkAssignChatKey(Pending, "Chat", FZvkKey("Y"));
    EXPECT_TRUE(Result.bChanged);
    EXPECT_EQ(Pending.GetActionKey("Chat").GetName(), "Y");
    EXPECT_EQ(Pending.GetActionKey("QuickChat").GetName(), "Enter");

    EXPECT_TRUE(ZvkAssignChatKey(Pending, "QuickChat", FZvkKey("F11")).bChanged);
    EXPECT_EQ(Pending.GetActionKey("QuickChat").GetName(), "F11");
}

TEST_F(FZvkControlsModelTest, RestoreBringsBackKeysAndMouseOnly)
{
    // This swap changes two actions, so Restore has to bring back both W for Forward and S for
    // Back.
    Press("Back", 0, "W");
    Press("Reload", 0, "K");
    Pending.sensitivity = 7.5f;
    Pending.invertY = true;
    Pending.scrollJump = false;
    // The field of view is no control setting. It is changed here to show that Restore leaves it
    // alone: 120 must survive.
    Pending.fov = 120.0f;
    ZvkRestoreDefaultControls(Pending);
    EXPECT_EQ(KeyNames(Pending, "Forward"), FNames{"W"});
    EXPECT_EQ(KeyNames(Pending, "Back"), FNames{"S"});
    EXPECT_EQ(Pending.ActionKeys.KeyOf("Reload").GetName(), "R");
    EXPECT_EQ(Pending.sensitivity, 2.0f);
    EXPECT_FALSE(Pending.invertY);
    EXPECT_TRUE(Pending.scrollJump);
    EXPECT_TRUE(Pending.UseKeyTable);
    EXPECT_EQ(Pending.fov, 120.0f);
}

TEST(ZvkActionTexts, LabelsAndHintsOfActions)
{
    EXPECT_EQ(ZvkActionDisplayName("ClipBrushes"), "Show / hide clip brushes");
    EXPECT_EQ(ZvkActionDisplayName("Q3Gauntlet"), "Livewire");
    // TurnLeft has no row in the text table, so its own name comes back as the label.
    EXPECT_EQ(ZvkActionDisplayName("TurnLeft"), "TurnLeft");
    EXPECT_EQ(ZvkActionHint("Grenade"), "Weapon courses only");
    EXPECT_EQ(ZvkActionHint("Forward"), "");
}

TEST_F(FZvkControlsModelTest, SlotsShowBindsInOrderAndLinksShowTheQuakeWeaponsKeys)
{
    Press("Forward", 1, "Up");
    EXPECT_EQ(ZvkPendingKeyFor(Pending, "Forward", 0).GetName(), "W");
    EXPECT_EQ(ZvkPendingKeyFor(Pending, "Forward", 1).GetName(), "Up");
    // Back has one key, so slot 1 lies past the end of its list and gives an empty key instead of
    // repeating slot 0.
    EXPECT_TRUE(ZvkPendingKeyFor(Pending, "Back", 1).IsEmpty());
    // Without a bind of its own an action has one slot: its Quake III key, else its key.
    EXPECT_EQ(ZvkPendingKeyFor(Pending, "Reload", 0).GetName(), "R");
    EXPECT_TRUE(ZvkPendingKeyFor(Pending, "Reload", 1).IsEmpty());

    // The build carries the Quake III weapons, so the game's own weapon
    // actions stand for theirs.
    EXPECT_EQ(ZvkControlsLinkAction(Pending, "rocket"), "Q3Rocket");
    // Gun is the pair that does not follow the "Q3" plus name pattern. The lower-case "rocket"
    // above shows that case is ignored and the result takes the table's spelling.
    EXPECT_EQ(ZvkControlsLinkAction(Pending, "Gun"), "Q3Machinegun");
    EXPECT_EQ(ZvkControlsLinkAction(Pending, "Jump"), "Jump");
    EXPECT_EQ(ZvkPendingKeyFor(Pending, ZvkControlsLinkAction(Pending, "Rocket"), 0).GetName(), "Five");

    const FZvkWeaponGroup Group = ZvkControlsWeaponGroup(Pending);
    EXPECT_EQ(Group.Title, "Weapons");
    EXPECT_EQ(Group.Actions, (FNames{"Fire", "Q3Gauntlet", "Q3Machinegun", "Q3Grenade", "Q3Rocket", "Q3Plasma", "Q3Bfg", "Hook"}));
}

TEST_F(FZvkControlsModelTest, TheWheelChoiceKeepsTheWeaponsFlagWhenJumpIsChosen)
{
    // The choices are 0 for jump, 1 for weapons and 2 for off. Asking for the one already set
    // returns false, which tells the caller that there is nothing to mark as edited.
    ASSERT_EQ(ZvkWheelChoice(Pending), 0);
    EXPECT_FALSE(ZvkSetWheelChoice(Pending, Saved, 0));
    EXPECT_TRUE(ZvkSetWheelChoice(Pending, Saved, 2));
    EXPECT_FALSE(Pending.scrollJump);
    EXPECT_FALSE(Pending.wheelWeapon);
    EXPECT_EQ(ZvkWheelChoice(Pending), 2);
    EXPECT_FALSE(ZvkSetWheelChoice(Pending, Saved, 2));
    EXPECT_TRUE(ZvkSetWheelChoice(Pending, Saved, 0));
    EXPECT_TRUE(Pending.scrollJump);
    EXPECT_FALSE(Pending.wheelWeapon) << "Jump leaves the weapons flag off";
    EXPECT_TRUE(ZvkSetWheelChoice(Pending, Saved, 1));
    EXPECT_EQ(ZvkWheelChoice(Pending), 1);
    EXPECT_TRUE(Pending.wheelWeapon);
}
