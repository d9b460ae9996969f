/*
 * Translates key words to engine key names and back, and action words to action names. The lookups
 * ignore case and take the first match, so the order of the rows and of the tables searched
 * decides the result.
 */
#include "ZvkConsoleKeyNames.h"

#include "ZvkAsciiText.h"
#include "ZvkConsoleCommandTable.h"
#include "ZvkPreferences.h"
#include "ZvkQuakeArsenal.h"

#include <iterator>

namespace
{
struct FKeyNameRow
{
    const char* ConsoleName;
    const char* EngineName;
};

// Several words may share one engine name, and for the way back the first such row gives the
// printed word: Ctrl prints as "ctrl", not "control", and Escape as "esc". kp_enter leads to the
// same key as enter, so the two cannot be bound apart. Put a new spelling after the row whose word
// should be shown.
constexpr FKeyNameRow KeyNames[] = {
    {"space", "SpaceBar"},      {"shift", "Shift"},         {"lshift", "LeftShift"},          {"rshift", "RightShift"},
    {"ctrl", "Ctrl"},           {"lctrl", "LeftControl"},   {"control", "Ctrl"},              {"rctrl", "RightControl"},
    {"alt", "Alt"},             {"lalt", "LeftAlt"},        {"ralt", "RightAlt"},             {"mouse1", "LeftMouseButton"},
    {"mouse2", "RightMouseButton"}, {"mouse3", "MiddleMouseButton"}, {"mouse4", "ThumbMouseButton"}, {"mouse5", "ThumbMouseButton2"},
    {"mwheelup", "MouseScrollUp"}, {"mwheeldown", "MouseScrollDown"}, {"0", "Zero"},            {"1", "One"},
    {"2", "Two"},               {"3", "Three"},             {"4", "Four"},                    {"5", "Five"},
    {"6", "Six"},               {"7", "Seven"},             {"8", "Eight"},                   {"9", "Nine"},
    {"capslock", "CapsLock"},   {"backspace", "BackSpace"}, {"enter", "Enter"},               {"tab", "Tab"},
    {"esc", "Escape"},          {"escape", "Escape"},       {"tilde", "Tilde"},               {"`", "Tilde"},
    {"uparrow", "Up"},          {"downarrow", "Down"},      {"leftarrow", "Left"},            {"rightarrow", "Right"},
    {"pgup", "PageUp"},         {"pgdn", "PageDown"},       {"home", "Home"},                 {"end", "End"},
    {"ins", "Insert"},          {"del", "Delete"},          {"pause", "Pause"},               {"kp_home", "NumPadSeven"},
    {"kp_uparrow", "NumPadEight"}, {"kp_pgup", "NumPadNine"}, {"kp_leftarrow", "NumPadFour"},  {"kp_5", "NumPadFive"},
    {"kp_rightarrow", "NumPadSix"}, {"kp_end", "NumPadOne"}, {"kp_downarrow", "NumPadTwo"},   {"kp_pgdn", "NumPadThree"},
    {"kp_ins", "NumPadZero"},   {"kp_del", "Decimal"},      {"kp_slash", "Divide"},           {"kp_minus", "Subtract"},
    {"kp_plus", "Add"},         {"kp_star", "Multiply"},    {"kp_enter", "Enter"},            {"kp_numlock", "NumLock"},
    {"semicolon", "Semicolon"}, {";", "Semicolon"},         {"[", "LeftBracket"},             {"]", "RightBracket"},
    {"\\", "Backslash"},        {".", "Period"},            {"/", "Slash"},                   {"'", "Apostrophe"},
    {",", "Comma"},             {"-", "Hyphen"},            {"=", "Equals"},                  {"~", "Tilde"},
};

// Adding or dropping a row must change this number too, or the build stops.
static_assert(std::size(KeyNames) == 76);

// These names stand for the key on either side, next to the separate left and right names in the
// table. ZvkIsKnownKey accepts them even when the key itself does not report as valid.
constexpr const char* BothSidesKeys[] = {"Shift", "Ctrl", "Alt"};

struct FActionWord
{
    const char* Word;
    const char* Action;
};

// With the Quake III arsenal the weapon words name its weapons; an empty
// action means the word names none.
constexpr FActionWord QuakeWeaponWords[] = {
    {"livewire", "Q3Gauntlet"}, {"gauntlet", "Q3Gauntlet"}, {"machinegun", "Q3Machinegun"}, {"gun", "Q3Machinegun"},
    {"weapon", "Q3Machinegun"}, {"grenade", "Q3Grenade"},   {"rocket", "Q3Rocket"},         {"plasma", "Q3Plasma"},
    {"bfg", "Q3Bfg"},           {"reload", ""},
};

// Searched after the Quake III weapon words, so "weapon" means Gun only when that arsenal is off;
// with it on, the word has already become Q3Machinegun.
constexpr FActionWord QuakeWords[] = {
    {"attack", "Fire"},     {"moveup", "Jump"},      {"movedown", "Crouch"}, {"moveleft", "Left"},
    {"moveright", "Right"}, {"backward", "Back"},    {"weapon", "Gun"},
};

// Lets a display name be typed as one word: "Page Up" is matched by PageUp.
std::string WithoutBlanks(std::string_view Text)
{
    std::string Result;
    for (const char C : Text)
        if (C != ' ')
            Result += C;
    return Result;
}
}

// Tries the console words first, then the engine's own names and display names. An empty name, one
// over 40 characters or one nobody knows gives an empty key, which the caller has to test for.
FZvkKey ZvkParseKeyName(std::string_view Text, bool bQuakeOrder)
{
    const std::string Name = ZvkTrimConsole(Text);
    if (Name.empty() || Name.size() > 40)
        return FZvkKey();
    for (const FKeyNameRow& Row : KeyNames)
        if (ZvkEqualsIgnoreCase(Row.ConsoleName, Name))
            return FZvkKey(Row.EngineName);
    // In Quake order the bare arrow words are refused before the engine names are searched, where
    // "left" would match the key Left. The arrows stay reachable as leftarrow, rightarrow, uparrow
    // and downarrow, which the table has already answered above.
    if (bQuakeOrder)
        for (const char* Arrow : {"left", "right", "up", "down"})
            if (ZvkEqualsIgnoreCase(Arrow, Name))
                return FZvkKey();
    for (const FZvkKeyDetails& Details : ZvkAllKeys())
        if (ZvkEqualsIgnoreCase(Details.Name, Name) || ZvkEqualsIgnoreCase(WithoutBlanks(Details.DisplayName), Name))
            return FZvkKey(Details.Name);
    return FZvkKey();
}

// A key without a row keeps its engine name, which ZvkParseKeyName also looks for among all keys.
std::string ZvkKeyName(const FZvkKey& Key)
{
    for (const FKeyNameRow& Row : KeyNames)
        if (ZvkEqualsIgnoreCase(Row.EngineName, Key.GetName()))
            return Row.ConsoleName;
    return Key.GetName();
}

bool ZvkIsKnownKey(const FZvkKey& Key)
{
    if (Key.IsValid())
        return true;
    for (const char* Name : BothSidesKeys)
        if (ZvkEqualsIgnoreCase(Name, Key.GetName()))
            return true;
    return false;
}

// Accepts the word with or without one leading plus, so "+attack" and "attack" both give Fire. The
// result uses the table's spelling, whatever case was typed.
std::optional<std::string> ZvkParseActionName(std::string_view WordIn)
{
    const std::string Trimmed = ZvkTrimConsole(WordIn);
    std::string_view Word = Trimmed;
    if (!Word.empty() && Word[0] == '+')
        Word.remove_prefix(1);
    if (ZvkQuakeArsenalOnly())
        for (const FActionWord& Entry : QuakeWeaponWords)
            if (ZvkEqualsIgnoreCase(Entry.Word, Word))
                return *Entry.Action ? std::optional<std::string>(Entry.Action) : std::nullopt;
    for (const FActionWord& Entry : QuakeWords)
        if (ZvkEqualsIgnoreCase(Entry.Word, Word))
            return std::string(Entry.Action);
    for (const FZvkActionDefault& Action : ZvkActionNames())
        if (ZvkEqualsIgnoreCase(Action.Name, Word))
            return std::string(Action.Name);
    return std::nullopt;
}
