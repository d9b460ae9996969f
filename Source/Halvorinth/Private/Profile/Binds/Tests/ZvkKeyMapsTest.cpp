/*
 * Checks that the list of command binds and the key maps stay in step whichever of them is edited.
 * Bind edits change the list and then refresh the maps, where an action without a bind gets a
 * fallback key. SyncQuakeBinds also works the other way: a map entry that differs from a reference
 * value becomes a bind. The wheel settings shape the wheel binds and are read back from them after
 * a bind edit. Lists are compared in order, because the order of an action's binds is the order of
 * its key slots. The last two tests change keys through the maps.
 */
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/Binds/ZvkKeyMaps.h"
#include "ZvkBindsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The rows follow the order of the action table, with the wheel at the end: 29 keys and two wheel
// binds make 31.
const FZvkBindPairs DefaultBinds = {
    {"W", "+forward"},
    {"S", "+back"},
    {"A", "+moveleft"},
    {"D", "+moveright"},
    {"SpaceBar", "+moveup"},
    {"LeftControl", "+movedown"},
    {"Z", "kill"},
    {"LeftMouseButton", "+attack"},
    {"P", "cg_thirdperson !"},
    {"LeftShift", "+speed"},
    {"X", "+savepoint"},
    {"E", "+hook"},
    {"MiddleMouseButton", "+zoom"},
    {"H", "r_showclip !"},
    {"F5", "savepos"},
    {"F6", "respos"},
    {"N", "noclip"},
    {"F7", "tas_slowmo"},
    {"F8", "tas_pause"},
    {"F9", "+tas_step"},
    {"F10", "+tas_rewind"},
    {"One", "weapon 1"},
    {"Two", "weapon 2"},
    {"Four", "weapon 4"},
    {"Five", "weapon 5"},
    {"Eight", "weapon 8"},
    {"Nine", "weapon 9"},
    {"Y", "messagemode"},
    {"Enter", "chatwindow"},
    {"MouseScrollUp", "+moveup"},
    {"MouseScrollDown", "+moveup"},
};

// The default binds with the pairs at the given places taken out.
FZvkBindPairs DefaultsWithout(std::initializer_list<const char*> Keys)
{
    // Works on a copy, and the remaining pairs keep their order. A key that is not in the list
    // removes nothing.
    FZvkBindPairs Pairs = DefaultBinds;
    for (const char* Key : Keys)
        std::erase_if(Pairs, [&](const auto& Pair) { return Pair.first == Key; });
    return Pairs;
}

// The row is dereferenced unchecked, so Action must be in the action table. Gun has no row and has
// to be read from ActionKeys directly.
std::string MapKey(const FZvkPreferences& Value, const char* Action)
{
    return Value.GetMapKey(*ZvkFindBindableAction(Action)).GetName();
}
}

TEST(KeyMaps, DefaultBindsFollowTheWheelSettings)
{
    EXPECT_EQ(ZvkTestBindPairs(FZvkPreferences::MakeDefault()), DefaultBinds);
    EXPECT_EQ(ZvkTestBindPairs(FZvkPreferences::MakeDefault()), ZvkTestBindPairs(ZvkDefaultPreferences()));

    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.scrollJump = false;
    // Setting the field alone leaves the list as it was; the rebuild applies it.
    Value.BuildDefaultBinds();
    // Jumping comes first on the wheel. Once it is off, wheelWeapon, on by default, gives the
    // wheel to the weapon commands.
    FZvkBindPairs Weapons = DefaultsWithout({"MouseScrollUp", "MouseScrollDown"});
    Weapons.insert(Weapons.end(), {{"MouseScrollUp", "weapprev"}, {"MouseScrollDown", "weapnext"}});
    EXPECT_EQ(ZvkTestBindPairs(Value), Weapons);

    Value.wheelWeapon = false;
    Value.BuildDefaultBinds();
    EXPECT_EQ(ZvkTestBindPairs(Value), DefaultsWithout({"MouseScrollUp", "MouseScrollDown"}));
    // The 31 default binds less the two of the wheel.
    EXPECT_EQ(Value.keyTable.size(), 29u);
}

TEST(KeyMaps, BindKeyTakesTheKeyFromItsActionWhichGetsTheOldOne)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    std::string MovedAction;
    hv::FZvkKey MovedKey;
    // Slot 0 of Jump is SpaceBar. W belongs to Forward, so the two actions swap: Jump gets W, and
    // Forward gets the SpaceBar that Jump gives up.
    Value.BindKey("Jump", 0, hv::FZvkKey("W"), &MovedAction, &MovedKey);

    // Jump's binds end up together at the end in slot order, W before the wheel, and the key
    // handed to Forward follows them.
    FZvkBindPairs Expected = DefaultsWithout({"W", "SpaceBar", "MouseScrollUp", "MouseScrollDown"});
    Expected.insert(Expected.end(),
                    {{"W", "+moveup"}, {"MouseScrollUp", "+moveup"}, {"MouseScrollDown", "+moveup"}, {"SpaceBar", "+forward"}});
    EXPECT_EQ(ZvkTestBindPairs(Value), Expected);
    EXPECT_EQ(MovedAction, "Forward");
    EXPECT_EQ(MovedKey.GetName(), "SpaceBar");
    EXPECT_EQ(MapKey(Value, "Jump"), "W");
    EXPECT_EQ(MapKey(Value, "Forward"), "SpaceBar");
    // Editing a bind puts the key table in force.
    EXPECT_TRUE(Value.UseKeyTable);
}

TEST(KeyMaps, BindKeyInASecondSlotLeavesTheLoserAFallback)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    std::string MovedAction;
    hv::FZvkKey MovedKey;
    // Forward has one key, W in slot 0, so slot 1 is empty and D is added. Right loses D and there
    // is no old key to give it in return.
    Value.BindKey("Forward", 1, hv::FZvkKey("D"), &MovedAction, &MovedKey);

    FZvkBindPairs Expected = DefaultsWithout({"D"});
    // The new bind goes directly behind W, so that the list order still gives W as slot 0 and D as
    // slot 1.
    Expected.insert(Expected.begin() + 1, {"D", "+forward"});
    EXPECT_EQ(ZvkTestBindPairs(Value), Expected);
    EXPECT_EQ(MovedAction, "Right");
    EXPECT_TRUE(MovedKey.IsEmpty()) << "slot 1 held no key to hand over";
    EXPECT_TRUE(Value.GetActionKeys("Right").empty());
    EXPECT_EQ(MapKey(Value, "Right"), "T") << "present and default key D are bound: the first spare key";
    EXPECT_EQ(Value.FallbackKeys.KeyOf("Right").GetName(), "T");
    EXPECT_EQ(ZvkTestKeyNames(Value.GetActionKeys("Forward")), (std::vector<std::string>{"W", "D"}));
}

TEST(KeyMaps, BindKeyRefusesTheWheelANegativeSlotAndUnknownActions)
{
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    for (const auto& [Action, Slot, Key] : {std::tuple{"Jump", 0, "MouseScrollUp"}, {"Jump", -1, "T"}, {"Reload", 0, "T"}})
    {
        FZvkPreferences Value = Defaults;
        // Filled beforehand to show that a refused call still clears the output.
        std::string MovedAction = "stale";
        Value.BindKey(Action, Slot, hv::FZvkKey(Key), &MovedAction);
        EXPECT_EQ(Value, Defaults) << Action << " " << Slot << " " << Key;
        EXPECT_TRUE(MovedAction.empty());
    }

    FZvkPreferences Value = Defaults;
    // An empty key is no refusal: it removes SpaceBar from slot 0, and Jump's wheel binds stay.
    Value.BindKey("Jump", 0, hv::FZvkKey());
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("SpaceBar")), nullptr) << "no key clears the slot";
    EXPECT_EQ(ZvkTestKeyNames(Value.GetActionBindKeys("Jump")), (std::vector<std::string>{"MouseScrollUp", "MouseScrollDown"}));
}

TEST(KeyMaps, SettingASideKeyMovesTheBothSidesBindToTheOtherSide)
{
    FZvkPreferences Value = ZvkTestWithBinds({{"W", "+forward"}, {"Shift", "+speed"}, {"E", "+hook"}});
    // Shift covers both sides, so giving LeftShift its own command narrows the old bind to
    // RightShift. That bind keeps its place in the list, and the new one goes to the end.
    Value.SetCommandBind(hv::FZvkKey("LeftShift"), "messagemode");
    EXPECT_EQ(ZvkTestBindPairs(Value), (FZvkBindPairs{{"W", "+forward"}, {"RightShift", "+speed"}, {"E", "+hook"}, {"LeftShift", "messagemode"}}));

    // A both-sides bind takes the place of the first side bind it replaces.
    Value = ZvkTestWithBinds({{"W", "+forward"}, {"RightControl", "say r"}, {"LeftControl", "say l"}});
    // Both side binds vanish and Ctrl takes the second place, where RightControl stood. The text
    // is stored in standard form, so /+crouch becomes +movedown.
    Value.SetCommandBind(ZvkCtrlKey(), "/+crouch");
    EXPECT_EQ(ZvkTestBindPairs(Value), (FZvkBindPairs{{"W", "+forward"}, {"Ctrl", "+movedown"}}));

    Value = ZvkTestWithBinds({{"W", "+forward"}, {"E", "+hook"}});
    Value.SetCommandBind(hv::FZvkKey("W"), "  say hi  ");
    EXPECT_EQ(ZvkTestBindPairs(Value), (FZvkBindPairs{{"W", "say hi"}, {"E", "+hook"}})) << "in place, trimmed";
}

TEST(KeyMaps, RemovingKeysHandlesBothSides)
{
    FZvkPreferences Value = ZvkTestWithBinds({{"Shift", "+speed"}, {"LeftShift", "say l"}, {"W", "+forward"}, {"RightShift", "say r"}});
    // Removing the key for both sides also removes the separate binds of its left and right keys.
    Value.RemoveCommandBind(ZvkShiftKey());
    EXPECT_EQ(ZvkTestBindPairs(Value), (FZvkBindPairs{{"W", "+forward"}}));

    std::vector<FZvkCommandBind> Binds = {{ZvkShiftKey(), "+speed"}, {hv::FZvkKey("W"), "+forward"}};
    ZvkRemoveKeyBinds(Binds, hv::FZvkKey("LeftShift"));
    ASSERT_EQ(Binds.size(), 2u);
    EXPECT_EQ(Binds[0].Key.GetName(), "RightShift") << "the other side keeps the command";
    EXPECT_EQ(Binds[0].Command, "+speed");

    // RightShift already has a command, so what is left of the Shift bind has no key to go to and
    // is dropped; the side's own command wins.
    Binds = {{ZvkShiftKey(), "+speed"}, {hv::FZvkKey("RightShift"), "say r"}};
    ZvkRemoveKeyBinds(Binds, hv::FZvkKey("LeftShift"));
    ASSERT_EQ(Binds.size(), 1u);
    EXPECT_EQ(Binds[0].Key.GetName(), "RightShift");
    EXPECT_EQ(Binds[0].Command, "say r");
}

TEST(KeyMaps, RebuildCleansUpBothSidesBinds)
{
    std::vector<FZvkCommandBind> Binds = {{ZvkShiftKey(), "+speed"},
                                          {hv::FZvkKey("LeftShift"), "say l"},
                                          {hv::FZvkKey("RightShift"), "say r"},
                                          {ZvkAltKey(), "say a"},
                                          {hv::FZvkKey("LeftAlt"), "say la"},
                                          {ZvkCtrlKey(), "say c"}};
    // A side's own bind beats the shared one. Shift is dropped because both sides are bound, Alt
    // shrinks in place to RightAlt because LeftAlt is bound, and Ctrl stays whole. Six binds
    // become five.
    ZvkNormalizeBothSidesBinds(Binds);
    FZvkBindPairs Pairs;
    for (const FZvkCommandBind& Bind : Binds)
        Pairs.emplace_back(Bind.Key.GetName(), Bind.Command);
    EXPECT_EQ(Pairs, (FZvkBindPairs{{"LeftShift", "say l"}, {"RightShift", "say r"}, {"RightAlt", "say a"}, {"LeftAlt", "say la"}, {"Ctrl", "say c"}}));
}

TEST(KeyMaps, ClearingEveryBindLeavesFallbackKeysOnly)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.ClearCommandBinds();
    EXPECT_TRUE(Value.keyTable.empty());
    // The empty list is in force, so the absence of binds does not bring the default binds back.
    EXPECT_TRUE(Value.UseKeyTable);
    for (const FZvkBindableAction& Row : ZvkBindableActions())
    {
        EXPECT_TRUE(Value.GetActionKeys(Row.ActionName).empty()) << Row.ActionName;
        // Rows without a map have no entry to compare. For the others the map key must be the
        // recorded fallback, since no bind supplies one.
        if (Row.KeyMap != EZvkKeyMap::None)
        {
            EXPECT_EQ(Value.GetMapKey(Row), Value.FallbackKeys.KeyOf(Row.ActionName)) << Row.ActionName;
        }
    }
    EXPECT_EQ(MapKey(Value, "Forward"), "W") << "its present key is free";
    EXPECT_EQ(MapKey(Value, "Chat"), "Enter");
    // The setting follows the binds: no wheel bind jumps any more.
    EXPECT_FALSE(Value.scrollJump);
}

TEST(KeyMaps, AnUnboundRowWhoseKeysAreTakenGetsTheFirstSpareKey)
{
    FZvkPreferences Value = ZvkTestWithBinds({{"E", "+forward"}});
    // Refreshes the maps from the binds. E now belongs to Forward, and as it is also Hook's usual
    // key, Hook has to take a spare.
    Value.RebuildBinds();
    EXPECT_EQ(MapKey(Value, "Forward"), "E");
    EXPECT_EQ(MapKey(Value, "Hook"), "T");
    EXPECT_EQ(MapKey(Value, "Back"), "S") << "a free present key stays";
    EXPECT_EQ(Value.ActionKeys.KeyOf("Gun").GetName(), "One") << "the game's weapons do not look at the binds";

    // The order matters as much as the content: the first free spare is handed out, so a key
    // inserted near the front changes which keys actions receive.
    std::vector<const char*> Spares(ZvkSpareKeys().begin(), ZvkSpareKeys().end());
    ASSERT_EQ(Spares.size(), 80u);
    EXPECT_STREQ(Spares.front(), "T");
    EXPECT_STREQ(Spares.back(), "Pause");
    for (const char* Never : {"Y", "F1", "F2", "F11"})
        EXPECT_EQ(std::find_if(Spares.begin(), Spares.end(), [&](const char* Key) { return std::string_view(Key) == Never; }), Spares.end());

    // Builds a test that calls just the named keys free. The captured initializer_list does not
    // own its names, so the result must be used within the statement that creates it, as below.
    const auto Only = [](std::initializer_list<const char*> Free) {
        return [Free](const hv::FZvkKey& Key) {
            return std::any_of(Free.begin(), Free.end(), [&](const char* Name) { return Key == hv::FZvkKey(Name); });
        };
    };
    // The choice goes from the present key to the default key and then to the spares in their
    // order. G beats F in the third call because it comes earlier among the spares, not because it
    // is named first. With nothing free the present key is returned, so the result may be a key
    // already in use.
    EXPECT_EQ(ZvkChooseFreeKey(hv::FZvkKey("Q"), hv::FZvkKey("E"), Only({"Q", "E"})).GetName(), "Q");
    EXPECT_EQ(ZvkChooseFreeKey(hv::FZvkKey("Q"), hv::FZvkKey("E"), Only({"E", "T"})).GetName(), "E");
    EXPECT_EQ(ZvkChooseFreeKey(hv::FZvkKey("Q"), hv::FZvkKey("E"), Only({"G", "F"})).GetName(), "G") << "spare order";
    EXPECT_EQ(ZvkChooseFreeKey(hv::FZvkKey("Q"), hv::FZvkKey("E"), Only({})).GetName(), "Q");
}

TEST(KeyMaps, AMapEditSinceTheReferenceMovesTheBind)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.UseKeyTable = true;
    const FZvkPreferences Before = Value;
    // Changes the map alone; the bind list still has Jump on SpaceBar.
    Value.ActionKeys.Set("Jump", hv::FZvkKey("V"));

    FZvkPreferences Untouched = Value;
    // With the value as its own reference no entry differs, so the maps are filled from the binds
    // and the V is lost.
    Untouched.SyncQuakeBinds(Untouched);
    EXPECT_EQ(ZvkTestBindPairs(Untouched), DefaultBinds) << "compared with itself nothing was edited: the binds decide";
    EXPECT_EQ(MapKey(Untouched, "Jump"), "SpaceBar");

    // Against Before, Jump differs, which marks V as a deliberate edit. V replaces SpaceBar in the
    // list, and Jump's wheel binds move along behind it.
    Value.SyncQuakeBinds(Before);
    FZvkBindPairs Expected = DefaultsWithout({"SpaceBar", "MouseScrollUp", "MouseScrollDown"});
    Expected.insert(Expected.end(), {{"V", "+moveup"}, {"MouseScrollUp", "+moveup"}, {"MouseScrollDown", "+moveup"}});
    EXPECT_EQ(ZvkTestBindPairs(Value), Expected);
    EXPECT_EQ(MapKey(Value, "Jump"), "V");
}

TEST(KeyMaps, TheWheelSettingsReachTheBinds)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.UseKeyTable = true;
    Value.scrollJump = false;
    // Unlike a map edit, a changed wheel setting takes effect even when the value is its own
    // reference.
    Value.SyncQuakeBinds(Value);
    FZvkBindPairs Weapons = DefaultsWithout({"MouseScrollUp", "MouseScrollDown"});
    Weapons.insert(Weapons.end(), {{"MouseScrollUp", "weapprev"}, {"MouseScrollDown", "weapnext"}});
    EXPECT_EQ(ZvkTestBindPairs(Value), Weapons);

    // Both start at the opposite of the expected result, so the checks prove that both are
    // written.
    bool bJump = true, bWeapons = false;
    Value.ReadWheelBinds(bJump, bWeapons);
    EXPECT_FALSE(bJump);
    EXPECT_TRUE(bWeapons);

    Value.wheelWeapon = false;
    Value.SyncQuakeBinds(Value);
    EXPECT_EQ(ZvkTestBindPairs(Value), DefaultsWithout({"MouseScrollUp", "MouseScrollDown"}));

    // Binds decide the settings after a rebuild.
    Value.SetCommandBind(hv::FZvkKey("MouseScrollDown"), "+jump");
    // One scroll direction on jump is enough to turn the setting on, and +jump counts as +moveup.
    EXPECT_TRUE(Value.scrollJump);
}

TEST(KeyMaps, ResettingAnActionPutsItsDefaultBindsBack)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // Leaves Jump on W and Forward on SpaceBar, the swap that the reset then has to undo for Jump.
    Value.BindKey("Jump", 0, hv::FZvkKey("W"));
    Value.ResetActionBinds("Jump");
    EXPECT_EQ(ZvkTestKeyNames(Value.GetActionBindKeys("Jump")), (std::vector<std::string>{"SpaceBar", "MouseScrollUp", "MouseScrollDown"}));
    // The reset covers the named action and does not reverse the swap: W becomes free but is not
    // bound to Forward again. Forward merely shows W in its map as a fallback.
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("W")), nullptr);
    EXPECT_TRUE(Value.GetActionKeys("Forward").empty()) << "its swapped key went back to Jump";
    EXPECT_EQ(MapKey(Value, "Forward"), "W");

    const FZvkPreferences Before = Value;
    // Reload has no console command and so no default binds to restore.
    Value.ResetActionBinds("Reload");
    EXPECT_EQ(Value, Before);
    EXPECT_EQ(ZvkDefaultCommandBinds().size(), 31u);
}

TEST(KeyMaps, QuakeWeaponKeysAvoidTheOtherActions)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.ActionKeys.Set("Jump", hv::FZvkKey("One"));
    // Jump holds One, so the first Quake weapon moves to Two and the second from Two to Three,
    // while the other four stay. Rocket and Plasma of the action map sit on Two and Three by
    // default and do not stand in the way.
    ZvkProfileAddQ3WeaponKeys(Value);
    std::vector<std::string> Keys;
    for (const char* Action : ZvkQuakeWeaponActions)
        Keys.push_back(Value.q3Keys.KeyOf(Action).GetName());
    EXPECT_EQ(Keys, (std::vector<std::string>{"Two", "Three", "Four", "Five", "Eight", "Nine"}));
}

TEST(KeyMaps, TheControlsPageSwapsKeysInTheMaps)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // Forward receives Restart's old key Z, so neither action is left without a key.
    ZvkProfileBindKey(Value, "Restart", hv::FZvkKey("W"));
    EXPECT_EQ(Value.ActionKeys.KeyOf("Restart").GetName(), "W");
    EXPECT_EQ(Value.ActionKeys.KeyOf("Forward").GetName(), "Z");

    // A Quake III weapon on a key of the action map swaps with that action;
    // a game weapon on the same number follows it.
    Value = FZvkPreferences::MakeDefault();
    ZvkProfileBindKey(Value, "Q3Gauntlet", hv::FZvkKey("Z"));
    EXPECT_EQ(Value.q3Keys.KeyOf("Q3Gauntlet").GetName(), "Z");
    EXPECT_EQ(Value.ActionKeys.KeyOf("Restart").GetName(), "One");
    // Gun shared One with Q3Gauntlet. Had it stayed there, it would clash with Restart, which has
    // just received One.
    EXPECT_EQ(Value.ActionKeys.KeyOf("Gun").GetName(), "Z");

    // With the Quake III weapon style a move onto a Quake weapon's key swaps it too.
    Value = FZvkPreferences::MakeDefault();
    // The swap below depends on this default, so the test stops here if it ever changes.
    ASSERT_TRUE(Value.weaponStyle);
    ZvkProfileBindKey(Value, "Hook", hv::FZvkKey("Five"));
    EXPECT_EQ(Value.ActionKeys.KeyOf("Hook").GetName(), "Five");
    // The rocket gets E, the key that Hook gave up.
    EXPECT_EQ(Value.q3Keys.KeyOf("Q3Rocket").GetName(), "E");
}
