/*
 * Checks the translation between the words a player types and the keys and actions of the game, in
 * both directions. Parsing is forgiving, so many spellings lead to one key or action, while naming
 * goes back to one fixed spelling. The completion list is drawn from the same key rows, which ties
 * its size and order to the table. A word that names nothing gives an empty key or no action.
 */
#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"

#include <gtest/gtest.h>

TEST(ConsoleKeyNames, WordsNameKeys)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"space", "SpaceBar"},     {"  SHIFT ", "Shift"},      {"control", "Ctrl"},     {"lctrl", "LeftControl"},
        {"mouse4", "ThumbMouseButton"}, {"mwheeldown", "MouseScrollDown"}, {"0", "Zero"}, {"kp_del", "Decimal"},
        {"kp_enter", "Enter"},     {"`", "Tilde"},             {"~", "Tilde"},           {";", "Semicolon"},
        {"kp_5", "NumPadFive"},    {"kp_star", "Multiply"},    {"a", "A"},               {"F12", "F12"},
        {"numpadfive", "NumPadFive"}, {"left", "Left"},        {"leftmousebutton", "LeftMouseButton"},
        // Display names with their blanks removed.
        {"num5", "NumPadFive"},    {"leftctrl", "LeftControl"}, {"capslock", "CapsLock"},
    };
    // The false flag lets bare left, right, up and down count as arrow keys. The next loop passes
    // true, which refuses those four words but still accepts leftarrow and its like.
    for (const auto& [Word, Key] : Cases)
        EXPECT_EQ(ZvkParseKeyName(Word, false).GetName(), Key) << Word;

    for (const char* Arrow : {"left", "RIGHT", " up ", "down"})
    {
        EXPECT_TRUE(ZvkParseKeyName(Arrow, true).IsEmpty()) << Arrow;
        EXPECT_TRUE(ZvkIsBareArrowWord(Arrow)) << Arrow;
    }
    EXPECT_EQ(ZvkParseKeyName("leftarrow", true).GetName(), "Left");
    EXPECT_FALSE(ZvkIsBareArrowWord("leftarrow"));
    EXPECT_TRUE(ZvkParseKeyName(std::string(41, 'a'), false).IsEmpty());
    EXPECT_TRUE(ZvkParseKeyName("", false).IsEmpty());
    EXPECT_TRUE(ZvkParseKeyName("hyperspace", false).IsEmpty());
    EXPECT_TRUE(ZvkParseKeyName("shift", false).IsValid()) << "registered before it is named";
}

TEST(ConsoleKeyNames, AKeyIsNamedByItsFirstRow)
{
    // The table holds more rows than there are distinct keys, because a key may have several
    // words, such as esc and escape. A new row changes this count and usually the completion count
    // below.
    EXPECT_EQ(ZvkKeyNameTable().size(), 76u);
    for (const FZvkKeyNameRow& Row : ZvkKeyNameTable())
        EXPECT_TRUE(Row.Key.IsValid()) << Row.ConsoleName << " names a key of the input layer";
    // Where several words share a key, the earliest row supplies the printed name: Escape prints
    // as esc and Ctrl as ctrl. Reordering the rows would therefore change the console's texts.
    const std::pair<const char*, const char*> Cases[] = {
        {"Escape", "esc"}, {"Tilde", "tilde"}, {"Enter", "enter"},   {"Ctrl", "ctrl"},  {"Semicolon", "semicolon"},
        {"A", "A"},        {"F5", "F5"},       {"NumPadFive", "kp_5"}, {"LeftControl", "lctrl"}, {"Decimal", "kp_del"},
        {"SpaceBar", "space"}, {"Hyphen", "-"},
    };
    for (const auto& [Key, Name] : Cases)
        EXPECT_EQ(ZvkKeyName(hv::FZvkKey(Key)), Name) << Key;
}

TEST(ConsoleKeyNames, TheCompletionListHoldsKeysThatMayCarryAnAction)
{
    const std::vector<std::string> Names = ZvkKeyNameList();
    // The table's 76 rows less these 8 give 68. The word kp_enter is left out because it names the
    // same key as enter.
    EXPECT_EQ(Names.size(), 68u) << "every row but esc, escape, tab, enter, tilde, `, ~ and kp_enter";
    ASSERT_GE(Names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(Names.begin(), Names.begin() + 4), (std::vector<std::string>{"space", "shift", "lshift", "rshift"}));
    for (const char* Never : {"esc", "escape", "tab", "enter", "tilde", "`", "~", "kp_enter"})
        EXPECT_EQ(std::find(Names.begin(), Names.end(), Never), Names.end()) << Never;
    EXPECT_NE(std::find(Names.begin(), Names.end(), "mwheelup"), Names.end());
    // Alternative spellings stay in the list, so control is offered although the key itself prints
    // as ctrl.
    EXPECT_NE(std::find(Names.begin(), Names.end(), "control"), Names.end());
}

TEST(ConsoleKeyNames, ActionWordsWithTheQuakeArsenal)
{
    // Commands, action words and weapon names all lead to an action, whatever their case. A null
    // action marks a word that must give nothing: ++jump fails although jump alone is known.
    const std::pair<const char*, const char*> Cases[] = {
        {"+attack", "Fire"},      {"gauntlet", "Q3Gauntlet"}, {"LIVEWIRE", "Q3Gauntlet"}, {"gun", "Q3Machinegun"},
        {"weapon", "Q3Machinegun"}, {"bfg", "Q3Bfg"},         {"rocket", "Q3Rocket"},     {"jump", "Jump"},
        {"+moveup", "Jump"},      {"backward", "Back"},       {" SavePosition ", "SavePosition"},
        {"reload", nullptr},      {"turnleft", nullptr},      {"quickchat", nullptr},     {"chat", nullptr},
        {"++jump", nullptr},      {"", nullptr},
    };
    for (const auto& [Word, Action] : Cases)
    {
        const std::optional<std::string> Parsed = ZvkParseActionName(Word);
        // The null case needs its own branch, because comparing a string with a null character
        // pointer is undefined behaviour.
        if (Action)
            EXPECT_EQ(Parsed, Action) << Word;
        else
            EXPECT_EQ(Parsed, std::nullopt) << Word;
    }
}

TEST(ConsoleKeyNames, ActionConsoleNamesAndGroups)
{
    // Names usually come from dropping Q3 and lowering the case, so Q3Rocket gives rocket, but
    // Q3Gauntlet has a console name of its own.
    EXPECT_EQ(ZvkActionName("Q3Gauntlet"), "livewire");
    EXPECT_EQ(ZvkActionName("Q3Rocket"), "rocket");
    EXPECT_EQ(ZvkActionName("SavePosition"), "saveposition");
    EXPECT_EQ(ZvkActionName("q3Thing"), "q3thing") << "only an upper-case Q3 is dropped";
    EXPECT_EQ(ZvkActionNamesText(), "forward back left right jump crouch walk restart savepoint saveposition restoreposition noclip "
                                    "tasslow taspause tasstep tasrewind camera zoom clipbrushes fire livewire machinegun grenade "
                                    "rocket plasma bfg hook");
    std::vector<std::string> Titles;
    for (const FZvkControlsGroup& Group : ZvkControlsGroups())
        Titles.emplace_back(Group.Title);
    EXPECT_EQ(Titles, (std::vector<std::string>{"MOVEMENT", "RUN", "TAS", "VIEW", "WEAPONS"}));
}
