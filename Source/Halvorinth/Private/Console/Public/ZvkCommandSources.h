#pragma once

#include "Game/Console/Public/ZvkConsoleScripts.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Where a console command came from, what each source may run, and how
// likely a line is to carry a secret (a password, a login, an admin
// command, a private message). Lines rated above 0 are never echoed, kept
// in a history, an alias, a variable, a bind or a written cfg file.

enum class EZvkCommandSource : uint8_t
{
    Typed = 0,
    Key = 1,
    Alias = 2,
    Vstr = 3,
    Resumed = 4,
    WrittenCfg = 5,
    Autoexec = 6,
    Cfg = 7,
};

constexpr uint8_t ZvkSourceBit(EZvkCommandSource Source)
{
    return static_cast<uint8_t>(1u << static_cast<uint8_t>(Source));
}

enum class EZvkCommandClass : uint8_t
{
    General = 0,
    SettingsAndBinds = 1,
    Identity = 2,
    RunState = 3,
    Practice = 4,
    Chat = 5,
    TypedOnly = 6,
    Server = 7,
    WritesFiles = 8,
    Exec = 9,
    Quit = 10,
    DemoPlayback = 11,
    MovementAndWeapons = 12,
};

// Secrecy levels of a line.
inline constexpr uint8_t ZvkSecrecyNone = 0;
// A word that names nothing known: it may be an alias defined elsewhere.
inline constexpr uint8_t ZvkSecrecyUnknownWord = 1;
inline constexpr uint8_t ZvkSecrecyMayHoldSecret = 2;

EZvkCommandClass ZvkClassifyCommand(std::string_view Word);
bool ZvkCommandAllowedFrom(std::string_view Word, EZvkCommandSource Source, std::string& OutRefusal);
// Every source of the mask must allow it; an empty mask counts as typed.
bool ZvkCommandAllowedFromSources(std::string_view Word, uint8_t SourceMask, std::string& OutRefusal);
bool ZvkNameAllowedFrom(std::string_view Word, uint8_t SourceMask, bool bOnline, std::string& OutRefusal);

// set, seta, sets, setu: lower-cased words whose first argument names what
// they set.
bool ZvkIsSetWord(std::string_view Word);
// say, say_team, tell, msg, w, r, admin.
bool ZvkIsChatCommandWord(std::string_view Word);
// A word whose lines may carry a password, a login or a private message.
bool ZvkIsSecretCommandWord(std::string_view Word);

// The secrecy level of a line; aliases it defines join KnownAliases.
uint8_t ZvkLineMayHoldSecret(std::string_view Line, int32_t Depth, FZvkNameSet& KnownAliases, bool bChatTakesRest);
// The line as split at every ";" and as typed. ZvkCheckKeptCommands
// (declared with the script rules) rates a script text split at every ";".
uint8_t ZvkCheckKeptLine(std::string_view Line, const FZvkNameSet& KnownAliases);
// Whether a typed chat line carries a secret in a later command.
bool ZvkIsSecretAfterChat(std::string_view Line);
// The line less a single word after its last ";" outside quotes.
std::string ZvkDropTrailingWord(std::string_view Line);

// Calls Test with each command's word and rest, and with the commands bind,
// alias and set values hold; true at the first command Test accepts.
using FZvkCommandTest = std::function<bool(const std::string& Word, const std::string& Rest)>;
bool ZvkWalkCommands(std::string_view Line, int32_t Depth, const FZvkCommandTest& Test);

// The lower-cased names of the aliases of the console's preferences.
FZvkNameSet ZvkScriptNameSet();
void ZvkSetScriptNameSet(const FZvkNameSet& Names);
// Whether a line may not go into the console history or a cfg file.
bool ZvkLineMayNotBeKept(std::string_view Line);
bool ZvkLineMayNotBeKeptWith(std::string_view Line, const FZvkNameSet& KnownAliases);
