#pragma once

#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Profile/Public/ZvkText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The console's command vocabulary, the splitting of console lines and the
// measures of console text. Every word compares ignoring ASCII case. Texts
// are UTF-8; lengths and cuts count UTF-16 units, as the console window does.

enum class EZvkConsoleCategory : uint8_t
{
    Game = 0,
    Online = 1,
    Player = 2,
    Hud = 3,
    StrafeHelper = 4,
    Audio = 5,
    Controls = 6,
    Graphics = 7,
    Scripts = 8,
};

inline constexpr int ZvkConsoleCategoryCount = 9;

// "GAME", "ONLINE", ... "SCRIPTS".
const char* ZvkConsoleCategoryHeading(EZvkConsoleCategory Category);

class FZvkConsole;
struct FZvkConsoleCall;

// The console's own function for a word.
using FZvkConsoleRun = void (FZvkConsole::*)(const FZvkConsoleCall& Call);

// Who answers a row's word.
enum class EZvkConsoleRunner : uint8_t
{
    // The row's Run; a setting row without one runs as its setting.
    Console = 0,
    // The game around the console, among its general commands.
    Host = 1,
    // A later subsystem's function, which it gives the row by the row's name
    // at start-up (FZvkConsoleHandlerRegistrar).
    Registered = 2,
};

// What Tab offers for an argument after the words a row gives for it.
enum class EZvkArgumentList : uint8_t
{
    None = 0,
    // The lists the pawn gathers for each request.
    Courses,
    DemoIds,
    PlayerNames,
    CfgFiles,
    AliasNames,
    VariableNames,
    // The console's settings and the Quake III variables.
    SettingNames,
    // The values of the setting the first argument names, for this argument
    // and every later one: a value may take several words.
    NamedSettingValues,
    // Every listed row's name and every Quake III name.
    HelpWords,
    // The bindable actions.
    ActionNames,
    KeyNames,
    // After a key the bindable commands of one word, after an action the keys.
    BindTargets,
};

// The candidates of one argument before the typed prefix applies: the words,
// then the lists.
struct FZvkArgumentCompletion
{
    // Blank-separated.
    const char* Words = "";
    EZvkArgumentList List = EZvkArgumentList::None;
    EZvkArgumentList ThenList = EZvkArgumentList::None;
};

// When a typed line of the row's word goes into the console window's history.
enum class EZvkHistoryRule : uint8_t
{
    // The word alone; a setting row's lines with any value too.
    Alone = 0,
    // Never, not even alone.
    Never,
    // With any arguments.
    Always,
    // Alone, or with one argument among the row's HistoryArguments.
    OneArgument,
    // With a second word that names a setting, or for set a variable of its own.
    SettingLine,
};

// One word of the console: everything the listings, the dispatcher, the
// source rules, completion and the console window know of it.
struct FZvkConsoleCommandInfo
{
    const char* Name;
    // Null when the row has no second spelling.
    const char* Alias = nullptr;
    EZvkConsoleCategory Category = EZvkConsoleCategory::Game;
    // Empty when the command takes no argument.
    const char* ArgumentHint = "";
    const char* HelpText = "";
    // The row is also a native setting of the same name.
    uint8_t bSetting = 0;
    // Shown in help, completion and the entry hint. An unlisted row is left
    // out of every other listing too, unless bShownWithGuns.
    uint8_t bListed = 1;
    // Unlisted, yet in the other listings while the build has guns of its own
    // rather than the Quake III weapons in their place.
    bool bShownWithGuns = false;
    EZvkConsoleRunner Runner = EZvkConsoleRunner::Console;
    FZvkConsoleRun Run = nullptr;
    // The sources that may run it; a setting row without a class of its own
    // is one of the settings and binds.
    EZvkCommandClass Class = EZvkCommandClass::General;
    // The first and the second argument's candidates; a setting row offers
    // its choices before the first's.
    FZvkArgumentCompletion Completion[2] = {};
    EZvkHistoryRule History = EZvkHistoryRule::Alone;
    // Blank-separated, matched ignoring case.
    const char* HistoryArguments = "";
    // Runs while the preferences a script changed wait to be saved, as every
    // setting row does; any other word saves them first.
    bool bRunsBesidePending = false;

    // Left out of every listing; the dispatchers still run it.
    bool IsHidden() const;
};

// A read-only view of one of the console's fixed tables.
template <class FRow>
struct TZvkRowView
{
    const FRow* First = nullptr;
    size_t Count = 0;

    const FRow* begin() const { return First; }
    const FRow* end() const { return First + Count; }
    const FRow& operator[](size_t Index) const { return First[Index]; }
};

inline constexpr size_t ZvkConsoleCommandCount = 143;

TZvkRowView<FZvkConsoleCommandInfo> ZvkConsoleCommands();

// The first row whose name, then alias, equals the trimmed word; null for
// an empty word or one of more than 32 characters.
const FZvkConsoleCommandInfo* ZvkFindConsoleCommand(std::string_view Word);
// Whether the engine name is some row's name; aliases do not count.
bool ZvkIsConsoleCommand(std::string_view EngineName);

// The words of one command's arguments: blanks separate them, a double
// quote runs to the next one, "//" starting a word ends the text.
std::vector<std::string> ZvkTokenizeArgs(std::string_view Text);
// The commands of a line, split at ";" and line breaks outside quotes and
// cut at a "//" comment; with bChatTakesRest a chat command takes the rest
// of the line.
std::vector<std::string> ZvkSplitCommands(std::string_view Line, bool bChatTakesRest);
// The lower-cased word and the rest of one command.
void ZvkSplitCommandWord(std::string_view Command, std::string& OutWord, std::string& OutRest);

// The words of a text split at white space, empty words dropped.
std::vector<std::string> ZvkSplitAtSpace(std::string_view Text);
std::string ZvkJoinWords(const std::vector<std::string>& Words, std::string_view Joiner);

// "halv", and the two other spellings the console takes for that style:
// "quajk" and "vadid".
bool ZvkIsHalvStyleWord(std::string_view Word);

// Console text measures.
inline constexpr size_t ZvkConsoleLineWidth = 106;
// The first character dropped when it is "/" or "\".
std::string_view ZvkDropCommandSlash(std::string_view Text);
size_t ZvkConsoleTextLength(std::string_view Text);
// At most Units UTF-16 units from the start; a character is never split.
std::string ZvkConsoleTextLeft(std::string_view Text, size_t Units);
std::string ZvkConsolePadRight(std::string_view Text, size_t Units);
bool ZvkContainsIgnoreCase(std::string_view Text, std::string_view Needle);
