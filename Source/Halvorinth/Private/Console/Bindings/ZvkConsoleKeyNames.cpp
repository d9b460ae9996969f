/*
 * Translates between the words typed in the console and the program's keys and actions, in both
 * directions. A fixed table of console key names is turned into key objects on first use and then
 * serves parsing, display and listing alike; parsing falls back to the full key list for names
 * outside it. Action words go through alias tables before the actions' own names. Whether the
 * Quake III arsenal is in use decides what the weapon words mean and which action groups are
 * listed.
 */
#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <iterator>

namespace
{
// Holds plain text only, because a both-sides key can be looked up only after it is registered;
// ZvkKeyNameTable makes the key objects later.
struct FKeyNameSource
{
    const char* ConsoleName;
    const char* EngineName;
};

// The order of rows matters where several names share one key: ZvkKeyName returns the first. So
// control and ctrl both parse to Ctrl, which is shown as ctrl, and kp_enter is shown as enter.
constexpr FKeyNameSource KeyNames[] = {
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

// A row added or removed here needs ZvkKeyNameRowCount changed to match, or the build stops.
static_assert(std::size(KeyNames) == ZvkKeyNameRowCount);

constexpr const char* ArrowWords[] = {"left", "right", "up", "down"};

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

// Searched after the arsenal words, so weapon means Gun here but Q3Machinegun when the Quake III
// arsenal is on.
constexpr FActionWord QuakeWords[] = {
    {"attack", "Fire"},     {"moveup", "Jump"},      {"movedown", "Crouch"}, {"moveleft", "Left"},
    {"moveright", "Right"}, {"backward", "Back"},    {"weapon", "Gun"},
};

const std::vector<FZvkControlsGroup> GameGroups = {
    {"MOVEMENT", {"Forward", "Back", "Left", "Right", "Jump", "Crouch", "Walk"}},
    {"RUN", {"Restart", "SavePoint", "SavePosition", "RestorePosition", "Noclip"}},
    {"TAS", {"TasSlow", "TasPause", "TasStep", "TasRewind"}},
    {"VIEW", {"Camera", "Zoom", "ClipBrushes"}},
    {"WEAPONS", {"Fire", "Reload", "Gun", "Rocket", "Plasma", "Grenade", "Hook"}},
};

// Differs from GameGroups in the WEAPONS row alone, so a change to another group has to be made in
// both lists.
const std::vector<FZvkControlsGroup> QuakeArsenalGroups = {
    {"MOVEMENT", {"Forward", "Back", "Left", "Right", "Jump", "Crouch", "Walk"}},
    {"RUN", {"Restart", "SavePoint", "SavePosition", "RestorePosition", "Noclip"}},
    {"TAS", {"TasSlow", "TasPause", "TasStep", "TasRewind"}},
    {"VIEW", {"Camera", "Zoom", "ClipBrushes"}},
    {"WEAPONS", {"Fire", "Q3Gauntlet", "Q3Machinegun", "Q3Grenade", "Q3Rocket", "Q3Plasma", "Q3Bfg", "Hook"}},
};

// Lets a display name of several words be typed as one: a key shown as "Page Up" would match
// pageup.
std::string WithoutBlanks(std::string_view Text)
{
    std::string Result;
    for (const char C : Text)
        if (C != ' ')
            Result += C;
    return Result;
}
}

const std::vector<FZvkKeyNameRow>& ZvkKeyNameTable()
{
    // Built once, on the first call, and shared from then on; the returned reference stays good
    // for the rest of the run.
    static const std::vector<FZvkKeyNameRow> Table = [] {
        // Shift, Ctrl and Alt resolve only once they are registered.
        ZvkEnsureBothSidesKeys();
        std::vector<FZvkKeyNameRow> Built;
        for (const FKeyNameSource& Row : KeyNames)
            Built.push_back({Row.ConsoleName, hv::FZvkKey(Row.EngineName)});
        return Built;
    }();
    return Table;
}

hv::FZvkKey ZvkParseKeyName(std::string_view Text, bool bQuakeOrder)
{
    const std::vector<FZvkKeyNameRow>& Table = ZvkKeyNameTable();
    const std::string Name = ZvkTrimConsole(Text);
    // Empty text, or more than 40 characters, gives the empty key, which callers treat as "no such
    // key".
    if (Name.empty() || ZvkConsoleTextLength(Name) > 40)
        return hv::FZvkKey();
    for (const FZvkKeyNameRow& Row : Table)
        if (hv::ZvkEqualsIgnoreCase(Row.ConsoleName, Name))
            return Row.Key;
    // Has to stand between the two searches. The table knows leftarrow but not left, while the
    // full key list has a key named Left that would otherwise match.
    if (bQuakeOrder && ZvkIsBareArrowWord(Name))
        return hv::FZvkKey();
    for (const hv::FZvkKeyDetails* Details : hv::ZvkAllKeys())
        if (hv::ZvkEqualsIgnoreCase(Details->Name, Name) || hv::ZvkEqualsIgnoreCase(WithoutBlanks(Details->DisplayName), Name))
            return hv::FZvkKey(Details->Name);
    return hv::FZvkKey();
}

std::string ZvkKeyName(const hv::FZvkKey& Key)
{
    // A key without a row, such as a letter, is shown by its engine name.
    for (const FZvkKeyNameRow& Row : ZvkKeyNameTable())
        if (Row.Key == Key)
            return Row.ConsoleName;
    return Key.GetName();
}

std::vector<std::string> ZvkKeyNameList()
{
    std::vector<std::string> Names;
    // Other names for the same key are listed too, so ctrl and control both appear. Both-sides
    // keys are tested separately, as in BindActionForm.
    for (const FZvkKeyNameRow& Row : ZvkKeyNameTable())
        if (ZvkIsBindableKey(Row.Key) || ZvkIsBothSidesKey(Row.Key))
            Names.emplace_back(Row.ConsoleName);
    return Names;
}

bool ZvkIsKnownKey(const hv::FZvkKey& Key)
{
    // The second test admits Shift, Ctrl and Alt by their both-sides index even where IsValid does
    // not.
    return Key.IsValid() || ZvkBothSidesIndex(Key) != -1;
}

bool ZvkIsBareArrowWord(std::string_view Word)
{
    const std::string Trimmed = ZvkTrimConsole(Word);
    for (const char* Arrow : ArrowWords)
        if (hv::ZvkEqualsIgnoreCase(Arrow, Trimmed))
            return true;
    return false;
}

std::optional<std::string> ZvkParseActionName(std::string_view WordIn)
{
    const std::string Trimmed = ZvkTrimConsole(WordIn);
    // Word is a view into Trimmed, which must live as long as it does. Only a leading + is
    // dropped, so +moveup is looked up as moveup and gives Jump.
    std::string_view Word = Trimmed;
    if (!Word.empty() && Word[0] == '+')
        Word.remove_prefix(1);
    if (ZvkQuakeArsenalOnly())
        for (const FActionWord& Entry : QuakeWeaponWords)
            if (hv::ZvkEqualsIgnoreCase(Entry.Word, Word))
                return *Entry.Action ? std::optional<std::string>(Entry.Action) : std::nullopt;
    for (const FActionWord& Entry : QuakeWords)
        if (hv::ZvkEqualsIgnoreCase(Entry.Word, Word))
            return std::string(Entry.Action);
    for (const FZvkActionDefault& Action : ZvkActionNames())
        if (hv::ZvkEqualsIgnoreCase(Action.Name, Word))
            return std::string(Action.Name);
    return std::nullopt;
}

std::string ZvkActionName(std::string_view Action)
{
    // This weapon has a console word of its own; the other Q3 names lose their prefix, so Q3Rocket
    // and Rocket both read as rocket. Which of them rocket parses back to depends on the arsenal
    // in use.
    if (Action == "Q3Gauntlet")
        return "livewire";
    if (Action.starts_with("Q3"))
        Action.remove_prefix(2);
    return hv::ZvkLowerAscii(Action);
}

const std::vector<FZvkControlsGroup>& ZvkControlsGroups()
{
    return ZvkQuakeArsenalOnly() ? QuakeArsenalGroups : GameGroups;
}

std::string ZvkActionNamesText()
{
    // Follows the groups in use, so the refusal that quotes this list offers the weapon words of
    // the current arsenal.
    std::vector<std::string> Names;
    for (const FZvkControlsGroup& Group : ZvkControlsGroups())
        for (const char* Action : Group.Actions)
            Names.push_back(ZvkActionName(Action));
    return ZvkJoinWords(Names, " ");
}
