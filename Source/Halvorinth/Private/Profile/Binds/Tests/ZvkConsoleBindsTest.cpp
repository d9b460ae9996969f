/*
 * Pins down the table that ties bindable actions to console commands, and the key table of binds
 * that rests on it. Bind text is tidied and matched to a row, and the parser uses such matching to
 * store a command in its standard spelling or drop it. Further tests build preferences from a
 * short list of binds and query them both ways, from key to command and from action to keys.
 * Shift, Ctrl and Alt are registered as keys that stand for both sides, and a bind on one side
 * comes before them.
 */
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "ZvkBindsTestSupport.h"

#include <gtest/gtest.h>

TEST(ConsoleBinds, TheActionTableInItsOrder)
{
    // The order is checked as well as the names, so adding, removing or moving a row of the table
    // needs the same change here. The game weapons Gun, Rocket, Plasma and Grenade have no row.
    const std::vector<std::string> Expected = {
        "Forward",  "Back",     "Left",       "Right",      "Jump",         "Crouch",   "Restart",     "Fire",     "Camera",
        "Walk",     "SavePoint", "Hook",      "Zoom",       "ClipBrushes",  "SavePosition", "RestorePosition", "Noclip", "TasSlow",
        "TasPause", "TasStep",  "TasRewind",  "Q3Gauntlet", "Q3Machinegun", "Q3Grenade", "Q3Rocket",   "Q3Plasma", "Q3Bfg",
        "QuickChat", "Chat",    "TurnLeft",   "TurnRight",  "LookUp",       "LookDown", "CenterView",  "WeaponNext", "WeaponPrev",
    };
    std::vector<std::string> Names;
    for (const FZvkBindableAction& Row : ZvkBindableActions())
        Names.emplace_back(Row.ActionName);
    EXPECT_EQ(Names, Expected);

    struct FCase
    {
        const char* Action;
        const char* Command;
        const char* Input;
        // Direction on a shared axis: Back drives MoveForward and Left drives MoveRight, both at
        // -1. The rows below that name a plain input have 0.
        float Scale;
        // In these cases bHeld goes with a leading plus in the command. It is independent of
        // bGameInput: TasStep is held but is no game input, CenterView is the reverse.
        int bHeld, bGame;
        // The map that stores the action's key outside the bind list; None means that the action
        // has no map entry, as with CenterView.
        EZvkKeyMap Map;
    };
    // Q3Grenade has a row name and key map of its own but feeds the input called Grenade.
    const FCase Cases[] = {
        {"Back", "+back", "MoveForward", -1.0f, 1, 1, EZvkKeyMap::ActionKeys},
        {"Left", "+moveleft", "MoveRight", -1.0f, 1, 1, EZvkKeyMap::ActionKeys},
        {"Camera", "cg_thirdperson !", "Camera", 0.0f, 0, 0, EZvkKeyMap::ActionKeys},
        {"TasStep", "+tas_step", "TasStep", 0.0f, 1, 0, EZvkKeyMap::ActionKeys},
        {"Q3Grenade", "weapon 4", "Grenade", 0.0f, 0, 1, EZvkKeyMap::QuakeKeys},
        {"Chat", "chatwindow", "OpenChat", 0.0f, 0, 0, EZvkKeyMap::ChatKeys},
        {"CenterView", "centerview", "KeyCenterView", 0.0f, 0, 1, EZvkKeyMap::None},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkBindableAction* Row = ZvkFindBindableAction(Case.Action);
        // A fatal check, because the row is dereferenced right after it.
        ASSERT_NE(Row, nullptr) << Case.Action;
        EXPECT_STREQ(Row->Command, Case.Command);
        EXPECT_STREQ(Row->InputName, Case.Input);
        EXPECT_EQ(Row->AxisScale, Case.Scale) << Case.Action;
        EXPECT_EQ(Row->bHeld, Case.bHeld) << Case.Action;
        EXPECT_EQ(Row->bGameInput, Case.bGame) << Case.Action;
        EXPECT_EQ(Row->KeyMap, Case.Map) << Case.Action;
    }
    // Letter case is ignored, and both spellings must give the same row, compared by address.
    // Length still counts: the five-character view below, Chat plus a zero byte, must find
    // nothing.
    EXPECT_EQ(ZvkFindBindableAction("chat"), ZvkFindBindableAction("Chat"));
    EXPECT_EQ(ZvkFindBindableAction("Gun"), nullptr) << "the game's own weapons run no console command";
    // Only the whole name finds its row: not a part of it, nor more than it.
    for (const std::string_view Near : {std::string_view("Cha"), std::string_view("Chats"), std::string_view(""), std::string_view("Chat\0", 5),
                                        std::string_view("Q3"), std::string_view("Q3Grenade ")})
        EXPECT_EQ(ZvkFindBindableAction(Near), nullptr) << Near;
    EXPECT_EQ(ZvkFindBindableAction("q3GRENADE"), ZvkFindBindableAction("Q3Grenade"));
}

TEST(ConsoleBinds, BindTextsFindTheirAction)
{
    // Outer blanks and one leading slash or backslash are dropped, letter case is ignored, and a
    // tab or a run of blanks counts as one space. So the first text becomes +backward, another
    // spelling of +back. In the last one a slash remains after the first is dropped, and nothing
    // matches. A command list is no action even when it begins with one, and weapon 3 has no row.
    const std::pair<const char*, const char*> Cases[] = {
        {"  /+BACKWARD  ", "Back"},
        {"+back", "Back"},
        {"toggle  cg_thirdperson", "Camera"},
        {"\\kill", "Restart"},
        {"restart", "Restart"},
        {"+jump", "Jump"},
        {"weapon 5", "Q3Rocket"},
        {"weapon\t9", "Q3Bfg"},
        {"R_RenderClipBrushes !", "ClipBrushes"},
        {"tas_step", "TasStep"},
        {"", nullptr},
        {"/", nullptr},
        {"weapon 3", nullptr},
        {"+moveup; say x", nullptr},
        {"//kill", nullptr},
    };
    for (const auto& [Text, Action] : Cases)
    {
        const FZvkBindableAction* Row = ZvkFindBindableActionByCommand(Text);
        if (Action)
        {
            ASSERT_NE(Row, nullptr) << Text;
            EXPECT_STREQ(Row->ActionName, Action) << Text;
        }
        else
            EXPECT_EQ(Row, nullptr) << Text;
    }
}

TEST(ConsoleBinds, BothSidesKeysAreRegisteredKeysNoActionMayHold)
{
    // Must come first: the names Shift, Ctrl and Alt give valid keys once they are registered.
    ZvkEnsureBothSidesKeys();
    for (const char* Name : {"Shift", "ctrl", "ALT"})
    {
        const hv::FZvkKey Key(Name);
        ASSERT_TRUE(Key.IsValid()) << Name;
        // These keys may carry a command bind but may not be stored as an action's key in the
        // maps.
        EXPECT_FALSE(Key.IsBindableToActions()) << Name;
        EXPECT_FALSE(ZvkIsBindableKey(Key)) << Name;
        EXPECT_TRUE(ZvkIsCommandBindableKey(Key)) << Name;
        // The whole flag value is compared, so one flag more or fewer on these keys fails here.
        EXPECT_EQ(hv::ZvkFindKeyDetails(Name)->Flags, 272u) << Name;
    }
    EXPECT_EQ(ZvkBothSidesIndex(ZvkShiftKey()), 0);
    EXPECT_EQ(ZvkBothSidesIndex(ZvkCtrlKey()), 1);
    EXPECT_EQ(ZvkBothSidesIndex(ZvkAltKey()), 2);
    EXPECT_EQ(ZvkBothSidesIndex(hv::FZvkKey("LeftShift")), -1);
    // The reverse direction: a side key leads to the key for both sides, and a key without sides
    // gives an empty key.
    EXPECT_EQ(ZvkBothSidesKeyOf(hv::FZvkKey("RightControl")), ZvkCtrlKey());
    EXPECT_EQ(ZvkBothSidesKeyOf(hv::FZvkKey("LeftAlt")), ZvkAltKey());
    EXPECT_TRUE(ZvkBothSidesKeyOf(hv::FZvkKey("A")).IsEmpty());

    hv::FZvkKey Left, Right;
    // Left and Right may be read only after a true result; a key that is itself one side cannot be
    // split.
    ASSERT_TRUE(ZvkSplitBothSidesKey(ZvkAltKey(), Left, Right));
    EXPECT_EQ(Left.GetName(), "LeftAlt");
    EXPECT_EQ(Right.GetName(), "RightAlt");
    EXPECT_FALSE(ZvkSplitBothSidesKey(hv::FZvkKey("LeftAlt"), Left, Right));
}

TEST(ConsoleBinds, KeyClasses)
{
    struct FCase
    {
        const char* Key;
        bool bCommand;
    };
    // Commands accept more keys than actions do: Enter and F1 pass here though ZvkIsBindableKey
    // refuses them. Escape, Tilde and Tab are refused by both.
    const FCase Cases[] = {
        {"Escape", false},  {"Tilde", false},        {"Tab", false},     {"MouseScrollUp", true}, {"MouseX", false},
        {"Tilt", false},    {"Gamepad_FaceButton_Bottom", false},      {"AnyKey", false},       {"Touch1", false},
        {"Gesture_Pinch", false}, {"Virtual_Accept", false}, {"Hyperspace", false}, {"", false},
        {"F11", true},      {"Enter", true},         {"LeftShift", true}, {"F1", true},         {"ThumbMouseButton2", true},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkIsCommandBindableKey(hv::FZvkKey(Case.Key)), Case.bCommand) << Case.Key;

    // The two scroll directions count as wheel keys, the wheel's axis does not.
    EXPECT_TRUE(ZvkIsMouseWheelKey(hv::FZvkKey("mousescrolldown")));
    EXPECT_FALSE(ZvkIsMouseWheelKey(hv::FZvkKey("MouseWheelAxis")));
    EXPECT_TRUE(ZvkIsChatOnlyKey(hv::FZvkKey("Y")));
    EXPECT_TRUE(ZvkIsChatOnlyKey(hv::FZvkKey("Enter")));
    EXPECT_FALSE(ZvkIsChatOnlyKey(hv::FZvkKey("T")));
    EXPECT_TRUE(ZvkIsFullscreenKey(hv::FZvkKey("F11")));
    for (const char* Weapon : {"Gun", "rocket", "Plasma", "Grenade"})
        EXPECT_TRUE(ZvkIsGameWeaponAction(Weapon)) << Weapon;
    EXPECT_FALSE(ZvkIsGameWeaponAction("Q3Rocket"));
    EXPECT_FALSE(ZvkIsGameWeaponAction("Reload"));
}

TEST(ConsoleBinds, KeyTableElementsThatBreakARuleAreDropped)
{
    const std::string LongKey(65, 'K');
    // Four characters of "say " plus 252 make 256, the longest command that is kept; TooLong has
    // 257 and its pair is dropped.
    const std::string Longest = "say " + std::string(252, 'a');
    const std::string TooLong = Longest + "a";
    const auto Pair = [](const std::string& Key, const std::string& Command) { return hv::FZvkJson::array({Key, Command}); };
    // The first valid pair of a key wins, so the second SpaceBar pair is dropped. An invalid pair
    // does not claim its key: launchmissiles is unknown, and the later flip still gets U. Elements
    // of three parts, with a number as command or with no array at all are skipped without ending
    // the parse.
    const hv::FZvkJson Array = hv::FZvkJson::array({
        Pair("SpaceBar", "+jump"),
        Pair("SpaceBar", "+back"),
        Pair("Escape", "kill"),
        Pair("Tab", "kill"),
        Pair("Tilde", "kill"),
        Pair("Shift", "+speed"),
        hv::FZvkJson::array({"K", "say hi", "x"}),
        hv::FZvkJson::array({"L", 5}),
        Pair(LongKey, "kill"),
        Pair("J", TooLong),
        Pair("O", Longest),
        Pair("U", "launchmissiles"),
        Pair("U", "flip"),
        Pair("V", "  kill  "),
        Pair("B", "rcon say x"),
        "not a pair",
    });
    // Commands are stored in standard form: +jump becomes +moveup and the blanks around kill are
    // gone.
    const FZvkBindPairs Expected = {
        {"SpaceBar", "+moveup"}, {"Shift", "+speed"}, {"O", Longest}, {"U", "flip"}, {"V", "kill"},
    };
    // The set holds alias names that count as known commands beside the built-in ones.
    std::vector<FZvkCommandBind> Binds = ZvkParseKeyTable(Array, FZvkNameSet{"flip"});
    FZvkBindPairs Pairs;
    for (const FZvkCommandBind& Bind : Binds)
        Pairs.emplace_back(Bind.Key.GetName(), Bind.Command);
    EXPECT_EQ(Pairs, Expected);
    // Guards the access to Binds[1] below.
    ASSERT_EQ(Binds.size(), Expected.size());
    EXPECT_TRUE(Binds[1].Key.IsValid()) << "Shift resolves once registered";

    // An object in place of the array yields an empty list.
    EXPECT_TRUE(ZvkParseKeyTable(hv::FZvkJson::object(), {}).empty());
    EXPECT_EQ(ZvkParseKeyTable(hv::FZvkJson::array({Pair("U", "flip")}), {}).size(), 0u) << "without the alias the command is unknown";
}

TEST(ConsoleBinds, KeyTableIsWrittenInListOrder)
{
    const FZvkPreferences Value = ZvkTestWithBinds({{"SpaceBar", "+moveup"}, {"MouseScrollUp", "+moveup"}, {"Shift", "say hi; echo x"}});
    // Pairs in an array keep the list's order and allow one command on several keys. A text with
    // several commands is written unchanged.
    EXPECT_EQ(ZvkKeyTableToJson(Value).dump(), R"([["SpaceBar","+moveup"],["MouseScrollUp","+moveup"],["Shift","say hi; echo x"]])");
}

TEST(ConsoleBinds, ASideKeyFallsBackToItsBothSidesBind)
{
    const FZvkPreferences Value = ZvkTestWithBinds({{"Shift", "+speed"}, {"RightShift", "say r"}, {"W", "+forward"}});
    // A reference into keyTable, so that the pointer checks below prove that a lookup returns the
    // stored element and not a copy. It holds because Value is const and the list cannot change.
    const FZvkCommandBind& ShiftBind = Value.keyTable[0];
    // Shift stands for both sides, but RightShift has its own bind, so the left key is all that
    // remains for it.
    EXPECT_EQ(ZvkTestKeyNames(Value.GetBindKeyNames(ShiftBind)), std::vector<std::string>{"LeftShift"});
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("LeftShift")), &ShiftBind);
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("RightShift")), &Value.keyTable[1]);
    EXPECT_EQ(Value.FindCommandBind(ZvkShiftKey()), &ShiftBind);
    // The index lookup wants an exact key and does not fall back to Shift as FindCommandBind does.
    EXPECT_EQ(Value.FindCommandBindIndex(hv::FZvkKey("LeftShift")), -1) << "no bind of its own";
    EXPECT_FALSE(Value.HasCommandBind(hv::FZvkKey("LeftControl")));
    EXPECT_FALSE(Value.HasCommandBind(hv::FZvkKey()));
    EXPECT_EQ(Value.FindActionOfBind(hv::FZvkKey("LeftShift")), "Walk");
    EXPECT_EQ(Value.FindActionOfBind(hv::FZvkKey("RightShift")), std::nullopt);
    EXPECT_EQ(ZvkTestKeyNames(Value.GetBindHints("Walk")), std::vector<std::string>{"LeftShift"});
    EXPECT_EQ(ZvkTestKeyNames(Value.GetActionKeys("Walk")), std::vector<std::string>{"Shift"}) << "kept as stored";

    hv::FZvkKey BindKey;
    // Two keys come back: the result is a real key that a map can hold, LeftShift, and BindKey is
    // the key under which the bind is stored, Shift.
    EXPECT_EQ(Value.FindActionBindKey(*ZvkFindBindableAction("Walk"), &BindKey).GetName(), "LeftShift");
    EXPECT_EQ(BindKey, ZvkShiftKey());
}

TEST(ConsoleBinds, TheWheelIsAnActionsKeyOnlyWhenItHasNoOther)
{
    // The wheel is listed first on purpose: SpaceBar must be chosen for its kind and not for its
    // place.
    FZvkPreferences Value = ZvkTestWithBinds({{"MouseScrollUp", "+moveup"}, {"SpaceBar", "+moveup"}});
    EXPECT_EQ(ZvkTestKeyNames(Value.GetActionBindKeys("Jump")), (std::vector<std::string>{"MouseScrollUp", "SpaceBar"}));
    EXPECT_EQ(ZvkTestKeyNames(Value.GetActionKeys("Jump")), std::vector<std::string>{"SpaceBar"});
    EXPECT_EQ(Value.GetActionKey("Jump").GetName(), "SpaceBar");
    EXPECT_EQ(Value.GetActionKeyText("Jump"), "Space Bar");

    // With nothing but the wheel, the list of keys is empty while the single key and its text
    // still fall back to the wheel.
    Value = ZvkTestWithBinds({{"MouseScrollUp", "+moveup"}});
    EXPECT_TRUE(Value.GetActionKeys("Jump").empty());
    EXPECT_EQ(Value.GetActionKey("Jump").GetName(), "MouseScrollUp");
    EXPECT_EQ(Value.GetActionKeyText("Jump"), "Mouse Wheel Up");
    EXPECT_TRUE(Value.FindActionBindKey(*ZvkFindBindableAction("Jump")).IsEmpty()) << "the wheel suits no map";

    // A known action without a bind and an unknown name give the same text.
    EXPECT_EQ(Value.GetActionKeyText("Forward"), "unbound");
    EXPECT_EQ(Value.GetActionKeyText("Bogus"), "unbound");
    EXPECT_EQ(Value.GetActionKeyText("Reload"), "R") << "the map keeps the keys of actions without a command";
    EXPECT_TRUE(Value.GetActionBindKeys("Reload").empty());
}

TEST(ConsoleBinds, UnboundMoveActionsAndMapKeys)
{
    const FZvkPreferences Value = ZvkTestWithBinds({{"W", "+forward"}, {"MouseScrollDown", "+moveup"}, {"D", "+MOVERIGHT"}});
    // Forward and Right are bound, the latter despite its capitals. Crouch has no bind either but
    // is not reported, so it is not among the actions checked.
    EXPECT_EQ(Value.GetUnboundMoveActions(), (std::vector<std::string>{"Back", "Left"}));

    // The row decides which map is read: Five comes from the Quake weapon map and Y from the chat
    // map, while TurnLeft belongs to no map and gives an empty key.
    const FZvkPreferences& Defaults = ZvkDefaultPreferences();
    EXPECT_EQ(Defaults.GetMapKey(*ZvkFindBindableAction("Q3Rocket")).GetName(), "Five");
    EXPECT_EQ(Defaults.GetMapKey(*ZvkFindBindableAction("QuickChat")).GetName(), "Y");
    EXPECT_TRUE(Defaults.GetMapKey(*ZvkFindBindableAction("TurnLeft")).IsEmpty());
    EXPECT_TRUE(Defaults.GetUnboundMoveActions().empty());
}
