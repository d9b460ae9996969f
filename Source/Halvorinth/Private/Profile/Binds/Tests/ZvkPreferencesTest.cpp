/*
 * Checks how a preferences value is constructed, given defaults, rebuilt, copied and compared. Key
 * maps and the key table are turned into ordered lists of name pairs, so a test fails on a changed
 * order as well as on a changed key. Plain construction and MakeDefault are tested apart because
 * they give different values: the first leaves the action map and the key table empty, the second
 * fills both. The later tests start from MakeDefault, change a few members and look at what a
 * rebuild, a copy or a comparison makes of them.
 */
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <gtest/gtest.h>

namespace
{
// Flattens a map into plain strings in iteration order, so EXPECT_EQ compares the order too and
// prints readable pairs when it fails.
std::vector<std::pair<std::string, std::string>> KeyNames(const FZvkKeyMap& Map)
{
    std::vector<std::pair<std::string, std::string>> Names;
    for (const auto& [Action, Key] : Map)
        Names.emplace_back(Action, Key.GetName());
    return Names;
}
}

TEST(Preferences, ConstructionAloneHasNoActionKeys)
{
    const FZvkPreferences Value;
    EXPECT_EQ(Value.ActionKeys.Num(), 0u);
    EXPECT_FALSE(Value.weaponStyle);
    EXPECT_TRUE(Value.keyTable.empty());
    // The Quake weapon and chat maps are filled by construction itself. RepairChatKeys depends on
    // that: it takes its default chat keys from a freshly constructed value, not from MakeDefault.
    EXPECT_EQ(KeyNames(Value.q3Keys), (std::vector<std::pair<std::string, std::string>>{{"Q3Gauntlet", "One"},
                                                                                      {"Q3Machinegun", "Two"},
                                                                                      {"Q3Grenade", "Four"},
                                                                                      {"Q3Rocket", "Five"},
                                                                                      {"Q3Plasma", "Eight"},
                                                                                      {"Q3Bfg", "Nine"}}));
    EXPECT_EQ(KeyNames(Value.chatKeys), (std::vector<std::pair<std::string, std::string>>{{"QuickChat", "Y"}, {"Chat", "Enter"}}));
}

TEST(Preferences, DefaultValueHasTheTwentySixActionKeysAndTheQuakeStyle)
{
    const FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // One, Two and Four appear here for Gun, Rocket and Grenade and again in q3Keys for Quake
    // weapons. The overlap does no harm in the key table, since the game's own weapons have no
    // command row and so add no bind.
    const std::vector<std::pair<std::string, std::string>> Expected = {
        {"Forward", "W"},
        {"Back", "S"},
        {"Left", "A"},
        {"Right", "D"},
        {"Jump", "SpaceBar"},
        {"Crouch", "LeftControl"},
        {"Restart", "Z"},
        {"Fire", "LeftMouseButton"},
        {"Rocket", "Two"},
        {"Plasma", "Three"},
        {"Grenade", "Four"},
        {"Gun", "One"},
        {"Reload", "R"},
        {"Camera", "P"},
        {"Walk", "LeftShift"},
        {"SavePoint", "X"},
        {"Hook", "E"},
        {"Zoom", "MiddleMouseButton"},
        {"ClipBrushes", "H"},
        {"SavePosition", "F5"},
        {"RestorePosition", "F6"},
        {"Noclip", "N"},
        {"TasSlow", "F7"},
        {"TasPause", "F8"},
        {"TasStep", "F9"},
        {"TasRewind", "F10"},
    };
    EXPECT_EQ(KeyNames(Value.ActionKeys), Expected);
    EXPECT_TRUE(Value.weaponStyle) << "the Quake-arsenal switch is on";
    EXPECT_EQ(Value.classicLines, 542);
    EXPECT_EQ(Value.classicActiveColor, (hv::Color{0xE9, 0xF4, 0xF8, 235}));
    EXPECT_EQ(ZvkGetActionNames().size(), 26u);
    // Index 11 is the first action after the primary ones, where RepairActionKeys begins to
    // resolve clashes. An action inserted before Gun would shift that boundary.
    EXPECT_EQ(ZvkGetActionNames()[11], "Gun");
}

TEST(Preferences, DefaultBindsComeFromTheKeyMaps)
{
    const FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // Every action of the three maps once, in action-table order, then the
    // wheel's jump; the game's own weapons and Reload have no console command.
    const std::vector<std::pair<std::string, std::string>> Expected = {
        {"W", "+forward"},           {"S", "+back"},          {"A", "+moveleft"},     {"D", "+moveright"},
        {"SpaceBar", "+moveup"},     {"LeftControl", "+movedown"}, {"Z", "kill"},     {"LeftMouseButton", "+attack"},
        {"P", "cg_thirdperson !"},   {"LeftShift", "+speed"}, {"X", "+savepoint"},    {"E", "+hook"},
        {"MiddleMouseButton", "+zoom"}, {"H", "r_showclip !"}, {"F5", "savepos"},     {"F6", "respos"},
        {"N", "noclip"},             {"F7", "tas_slowmo"},    {"F8", "tas_pause"},    {"F9", "+tas_step"},
        {"F10", "+tas_rewind"},      {"One", "weapon 1"},     {"Two", "weapon 2"},    {"Four", "weapon 4"},
        {"Five", "weapon 5"},        {"Eight", "weapon 8"},   {"Nine", "weapon 9"},   {"Y", "messagemode"},
        {"Enter", "chatwindow"},        {"MouseScrollUp", "+moveup"}, {"MouseScrollDown", "+moveup"},
    };
    // The expected table has 31 rows: 21 of the 26 action keys, 6 Quake weapons, 2 chat keys and 2
    // wheel directions. Two therefore selects weapon 2, although ActionKeys also gives Two to
    // Rocket.
    std::vector<std::pair<std::string, std::string>> Binds;
    for (const FZvkCommandBind& Bind : Value.keyTable)
        Binds.emplace_back(Bind.Key.GetName(), Bind.Command);
    EXPECT_EQ(Binds, Expected);
    EXPECT_EQ(Value.FindActionOfBind(hv::FZvkKey("Z")), "Restart");
    EXPECT_EQ(Value.GetActionKeyText("Q3Rocket"), "5");
    EXPECT_EQ(Value.GetActionKeyText("Reload"), "R") << "a map-only action shows its map key";
    // TurnLeft has a command row but no bind, so there is no key to show and the fallback text
    // appears.
    EXPECT_EQ(Value.GetActionKeyText("TurnLeft"), "unbound");
}

TEST(Preferences, RebuildingDefaultBindsKeepsTheDefaultMaps)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.RebuildBinds();
    EXPECT_EQ(Value, FZvkPreferences::MakeDefault());

    // A row whose bind went gets its present key back when that is free.
    std::erase_if(Value.keyTable, [](const FZvkCommandBind& Bind) { return Bind.Command == "+hook"; });
    // The map now asks for W while the bind for +hook is gone, so the rebuild has to choose
    // between a key in use and the default key E.
    Value.ActionKeys.Set("Hook", hv::FZvkKey("W"));
    Value.RebuildBinds();
    EXPECT_EQ(Value.ActionKeys.KeyOf("Hook").GetName(), "E") << "W carries +forward, so the default key is taken";
}

TEST(Preferences, CopiesShareNothing)
{
    FZvkPreferences Source = FZvkPreferences::MakeDefault();
    Source.aliases = {{"flip", "cg_thirdperson !"}};
    Source.circuitPalette.Saved[2] = FZvkSurfaceColors{"ff0000", "default", "00ff00"};
    Source.weaponPosition.Overrides["rocket"] = {1, 2, 3};

    FZvkPreferences Copy = Source;
    EXPECT_EQ(Copy, Source);
    // The edits reach into the different kinds of member, namely key maps, vectors, an optional
    // and an associative container, so a shallow copy of one of them would show up in Source
    // below.
    Copy.ActionKeys.Set("Jump", hv::FZvkKey("C"));
    Copy.keyTable[0].Command = "+back";
    Copy.aliases[0].Value = "say copy";
    Copy.circuitPalette.Saved[2].reset();
    Copy.weaponPosition.Overrides.clear();
    Copy.q3Keys.Set("Q3Bfg", hv::FZvkKey("Zero"));

    EXPECT_EQ(Source.ActionKeys.KeyOf("Jump").GetName(), "SpaceBar");
    EXPECT_EQ(Source.keyTable[0].Command, "+forward");
    EXPECT_EQ(Source.aliases[0].Value, "cg_thirdperson !");
    ASSERT_TRUE(Source.circuitPalette.Saved[2].has_value());
    EXPECT_EQ(Source.circuitPalette.Saved[2]->fabric, "ff0000");
    EXPECT_EQ(Source.weaponPosition.Overrides.size(), 1u);
    EXPECT_EQ(Source.q3Keys.KeyOf("Q3Bfg").GetName(), "Nine");

    // Assignment runs other code than the copy construction above, so it gets its own check, onto
    // a value that already holds its constructed chat and weapon keys.
    FZvkPreferences Assigned;
    Assigned = Source;
    EXPECT_EQ(Assigned, Source);
}

TEST(Preferences, SameSettingsIgnoresTheBindSyncBookkeeping)
{
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    FZvkPreferences Other = Defaults;
    Other.UseKeyTable = true;
    Other.SyncedActionKeys.Set("Forward", hv::FZvkKey("W"));
    // The cast picks the comparison of FZvkPreferenceValues, which does see the two members
    // changed above, while SameSettings must pass over them.
    EXPECT_FALSE(static_cast<const FZvkPreferenceValues&>(Other) == Defaults) << "the members differ";
    EXPECT_TRUE(Other.SameSettings(Defaults));
    Other.circuitPalette.Current.fabric = "DEFAULT";
    EXPECT_TRUE(Other.SameSettings(Defaults)) << "colour texts compare ignoring case";
    // An added alias is a real setting, which shows that SameSettings does not simply accept
    // everything.
    Other.aliases.push_back({"a", "say a"});
    EXPECT_FALSE(Other.SameSettings(Defaults));
}
