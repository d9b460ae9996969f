/*
 * Pins down how the preferences pick, repair, migrate and look up keys held in their action, chat
 * and Quake weapon maps. The repair and migration tests start from the default value, overwrite a
 * few map entries, make one call and read the maps back by key name. The last test also switches
 * to the key table, after which the same lookups follow the binds and ignore the maps.
 */
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <gtest/gtest.h>

namespace
{
// Keys are compared as names so that a failed check prints readable text.
std::string KeyName(const FZvkKeyMap& Map, const char* Action)
{
    return Map.KeyOf(Action).GetName();
}

// The default value with some action keys replaced.
FZvkPreferences WithKeys(std::initializer_list<std::pair<const char*, const char*>> Keys)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // No repair runs here, so a clashing, reserved or unknown key stays in the value until the
    // test makes its own repair call.
    for (const auto& [Action, Key] : Keys)
        Value.ActionKeys.Set(Action, hv::FZvkKey(Key));
    return Value;
}
}

TEST(Actions, WhichKeysMayHoldAnAction)
{
    for (const char* Key : {"W", "LeftShift", "LeftControl", "LeftMouseButton", "ThumbMouseButton2", "MouseScrollUp", "F3", "F12"})
        EXPECT_TRUE(ZvkIsBindableKey(hv::FZvkKey(Key))) << Key;
    // Refusal has several grounds: keys kept for other uses such as Escape and the chat key Y,
    // axes such as MouseX, devices other than keyboard and mouse buttons, and names that belong to
    // no key, such as Hyperspace.
    for (const char* Key : {"Escape", "Tab", "Enter", "Y", "Tilde", "F1", "F2", "AnyKey", "MouseX", "Mouse2D", "Tilt",
                            "Gamepad_FaceButton_Bottom", "Touch1", "Gesture_Pinch", "Virtual_Accept", "None", "Hyperspace"})
        EXPECT_FALSE(ZvkIsBindableKey(hv::FZvkKey(Key))) << Key;
    // The wider check lets in the two default chat keys, Y and Enter, but Tab stays refused.
    EXPECT_TRUE(ZvkIsBindableKeyOrExtra(hv::FZvkKey("Y")));
    EXPECT_TRUE(ZvkIsBindableKeyOrExtra(hv::FZvkKey("Enter")));
    EXPECT_FALSE(ZvkIsBindableKeyOrExtra(hv::FZvkKey("Tab")));
}

TEST(Actions, RepairGivesEveryLoadoutActionAFreeKey)
{
    struct FCase
    {
        const char* Why;
        std::initializer_list<std::pair<const char*, const char*>> Keys;
        const char* Action;
        const char* Expected;
    };
    // Five shows that the rules differ by action: Zoom loses it because the Quake rocket holds it,
    // yet Gun may take it, as game weapons may share number keys with the Quake weapons. In the
    // last case Walk clashes with Forward on W, and Crouch keeps LeftShift, so Walk moves on to
    // RightShift instead of claiming its default back.
    const FCase Cases[] = {
        {"Gun on Fire's key takes its default", {{"Gun", "LeftMouseButton"}}, "Gun", "One"},
        {"with One taken too, the next of its list", {{"Gun", "LeftMouseButton"}, {"Rocket", "One"}}, "Gun", "Five"},
        {"Zoom on the Quake rocket key", {{"Zoom", "Five"}}, "Zoom", "MiddleMouseButton"},
        {"TasSlow on a reserved chat key", {{"TasSlow", "Y"}}, "TasSlow", "F7"},
        {"a kept free key", {{"Camera", "K"}}, "Camera", "K"},
        {"an unknown key name", {{"Walk", "Hyperspace"}}, "Walk", "LeftShift"},
        {"Walk's default taken by a movement key", {{"Walk", "W"}, {"Crouch", "LeftShift"}}, "Walk", "RightShift"},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPreferences Value = WithKeys(Case.Keys);
        Value.RepairActionKeys();
        EXPECT_EQ(KeyName(Value.ActionKeys, Case.Action), Case.Expected) << Case.Why;
    }
}

TEST(Actions, FreeKeysComeFromTheOwnListThenTheGeneralListThenNone)
{
    FZvkKeySet Used;
    for (const char* Key : {"LeftShift", "RightShift"})
        Used.Add(hv::FZvkKey(Key));
    EXPECT_EQ(ZvkPickFreeKey({"LeftShift", "RightShift"}, Used).GetName(), "T") << "the general list follows the own list";
    // Uses up the whole general list. A key added to that list must be added here too, or the pick
    // would return it and the empty result expected below would fail.
    for (const char* Key : {"T", "G", "F", "V", "B", "X", "C", "Q", "E", "Z", "H", "J", "K", "L", "U", "I", "O", "P", "N", "M",
                            "R", "W", "A", "S", "D", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine",
                            "Zero", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Home", "End", "PageUp",
                            "PageDown", "Insert", "Delete", "MiddleMouseButton", "ThumbMouseButton", "ThumbMouseButton2"})
        Used.Add(hv::FZvkKey(Key));
    EXPECT_TRUE(ZvkPickFreeKey({"LeftShift", "RightShift"}, Used).IsEmpty());
}

TEST(Actions, ChatKeys)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // Tab is not allowed even for chat, so QuickChat goes back to its default Y while Chat keeps
    // Enter.
    Value.chatKeys.Set("QuickChat", hv::FZvkKey("Tab"));
    Value.RepairChatKeys();
    EXPECT_EQ(KeyName(Value.chatKeys, "QuickChat"), "Y");
    EXPECT_EQ(KeyName(Value.chatKeys, "Chat"), "Enter");

    // Two chat actions on one key: QuickChat wins Enter, and Chat moves to Y, which QuickChat has
    // left free.
    Value.chatKeys.Set("QuickChat", hv::FZvkKey("Enter"));
    Value.chatKeys.Set("Chat", hv::FZvkKey("Enter"));
    Value.RepairChatKeys();
    EXPECT_EQ(KeyName(Value.chatKeys, "QuickChat"), "Enter") << "Enter is kept while no game action holds it";
    EXPECT_EQ(KeyName(Value.chatKeys, "Chat"), "Y") << "the first free default chat key";

    // A game action on Y: QuickChat's default is taken, Enter is too.
    FZvkPreferences Crowded = WithKeys({{"Camera", "Y"}});
    // Camera keeps Y because the action keys are not repaired here. QuickChat therefore takes
    // Enter, and Chat finds nothing free, so both chat actions may share a key even after the
    // repair.
    Crowded.chatKeys.Set("QuickChat", hv::FZvkKey("Tab"));
    Crowded.RepairChatKeys();
    EXPECT_EQ(KeyName(Crowded.chatKeys, "QuickChat"), "Enter");
    EXPECT_EQ(KeyName(Crowded.chatKeys, "Chat"), "Enter") << "both defaults taken: the default stays";
    EXPECT_EQ(Crowded.chatKeys.Num(), 2u);
}

TEST(Actions, OldLayoutMovesToTheCurrentDefaults)
{
    // The weapons move as a chain, One to Two, Two to Three and Three to Four, where a weapon's
    // new key is still held by the next one. They must be judged as a group, not one at a time.
    FZvkPreferences Old = WithKeys({{"Restart", "R"}, {"Rocket", "One"}, {"Plasma", "Two"}, {"Grenade", "Three"}});
    const FZvkPreferences::FMovedKeys Moved = Old.MigrateOldDefaultKeys();
    EXPECT_TRUE(Moved.bRestart);
    EXPECT_TRUE(Moved.bWeapons);
    EXPECT_EQ(KeyName(Old.ActionKeys, "Restart"), "Z");
    EXPECT_EQ(KeyName(Old.ActionKeys, "Rocket"), "Two");
    EXPECT_EQ(KeyName(Old.ActionKeys, "Plasma"), "Three");
    EXPECT_EQ(KeyName(Old.ActionKeys, "Grenade"), "Four");

    // Crouch on Four blocks the end of the chain, so no weapon moves. Restart is decided
    // separately and still goes to Z.
    FZvkPreferences Blocked = WithKeys({{"Restart", "R"}, {"Rocket", "One"}, {"Plasma", "Two"}, {"Grenade", "Three"}, {"Crouch", "Four"}});
    const FZvkPreferences::FMovedKeys Partly = Blocked.MigrateOldDefaultKeys();
    EXPECT_TRUE(Partly.bRestart);
    EXPECT_FALSE(Partly.bWeapons) << "Grenade cannot move, so neither can Plasma nor Rocket";
    EXPECT_EQ(KeyName(Blocked.ActionKeys, "Rocket"), "One");

    FZvkPreferences RestartBlocked = WithKeys({{"Restart", "R"}, {"Jump", "Z"}});
    EXPECT_FALSE(RestartBlocked.MigrateOldDefaultKeys().bRestart);
    EXPECT_EQ(KeyName(RestartBlocked.ActionKeys, "Restart"), "R");
}

TEST(Actions, NewKeysNotice)
{
    const FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // The first flag stands for a moved Restart, the second for moved weapons; with neither there
    // is nothing to announce.
    EXPECT_EQ(ZvkNewKeysHint(Value, false, false), "");
    EXPECT_EQ(ZvkNewKeysHint(Value, true, false), "New keys: Restart Z. See Settings > Controls");
    // The numbers come from the Quake weapon map, where rocket is on Five and plasma on Eight, not
    // from the action map, where they are on Two and Three.
    EXPECT_EQ(ZvkNewKeysHint(Value, true, true), "New keys: Restart Z \u00B7 rocket 5 \u00B7 plasma 8. See Settings > Controls");
    EXPECT_EQ(ZvkNewKeysHint(Value, false, true), "New keys: rocket 5 \u00B7 plasma 8. See Settings > Controls");
}

TEST(Actions, WhatAKeyTriggers)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // The two lookups split the actions between them: this one reports QuickChat but not a
    // movement key, the Q3 one reports weapons and Hook but not a chat key.
    EXPECT_EQ(Value.FindActionForKey(hv::FZvkKey("Y")), "QuickChat");
    EXPECT_EQ(Value.FindActionForKey(hv::FZvkKey("W")), std::nullopt);
    EXPECT_EQ(Value.FindQ3ActionForKey(hv::FZvkKey("One")), "Q3Gauntlet") << "the Quake weapon map comes first";
    // Three is absent from the default Quake weapon map, so the action map answers.
    EXPECT_EQ(Value.FindQ3ActionForKey(hv::FZvkKey("Three")), "Plasma");
    EXPECT_EQ(Value.FindQ3ActionForKey(hv::FZvkKey("Y")), std::nullopt);
    EXPECT_EQ(Value.FindQ3ActionForKey(hv::FZvkKey("Hyperspace")), std::nullopt);

    // With the key table in force the binds decide, not the maps.
    Value.UseKeyTable = true;
    // The binds are pushed without a rebuild, so the maps still hold the defaults and a lookup
    // that read them would give itself away.
    Value.keyTable.push_back({hv::FZvkKey("K"), "messagemode"});
    Value.keyTable.push_back({hv::FZvkKey("J"), "+hook"});
    EXPECT_EQ(Value.FindActionForKey(hv::FZvkKey("K")), "QuickChat");
    EXPECT_EQ(Value.FindActionForKey(hv::FZvkKey("J")), std::nullopt);
    EXPECT_EQ(Value.FindQ3ActionForKey(hv::FZvkKey("J")), "Hook");
    EXPECT_EQ(Value.FindQ3ActionForKey(hv::FZvkKey("K")), std::nullopt);
    EXPECT_EQ(Value.FindQ3ActionForKey(hv::FZvkKey("Three")), std::nullopt) << "Three has no bind";
}
