#pragma once

#include "ZvkConsoleScripts.h"
#include "ZvkJson.h"
#include "ZvkPreferences.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The console's binds as far as the profile needs them: the bindable
// actions with their console commands, the key table of loadout.json and
// the Quake III weapon keys. The console's own bind code replaces this.

enum class EZvkKeyMap : uint8_t
{
    None,
    ActionKeys,
    QuakeKeys,
    ChatKeys,
};

struct FZvkBindableAction
{
    const char* ActionName;
    const char* Command;
    EZvkKeyMap KeyMap;
};

inline constexpr size_t ZvkMostKeyBinds = 256;

const std::vector<FZvkBindableAction>& ZvkBindableActions();
const FZvkBindableAction* ZvkFindBindableAction(std::string_view ActionName);
// The action a bind text runs: its own command or one of the other spellings
// of it, ignoring case, a leading / or \ and the spacing between words.
const FZvkBindableAction* ZvkFindBindableActionByCommand(std::string_view Text);
// The other accepted spellings of the actions' commands.
const std::vector<std::pair<const char*, const char*>>& ZvkCommandAliases();

// Keys that may carry a console command: Escape, Tilde and Tab never.
bool ZvkIsCommandBindableKey(const FZvkKey& Key);
bool ZvkIsMouseWheelKey(const FZvkKey& Key);

// At most 256 binds from [key name, command] pairs (see loadout.json).
std::vector<FZvkCommandBind> ZvkParseKeyTable(const FZvkJson& Array, const FZvkNameSet& AliasNames);
FZvkJson ZvkKeyTableToJson(const FZvkPreferences& Preferences);

// Gives the six Quake III weapon actions keys that no other action holds.
void ZvkProfileAddQ3WeaponKeys(FZvkPreferences& Preferences);
