#pragma once

#include "Platform/Public/World/ZvkKeyNames.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The console's words for keys ("space", "mouse1", "kp_5") and for the
// actions a bind names ("jump", "+attack").

inline constexpr size_t ZvkKeyNameRowCount = 76;

struct FZvkKeyNameRow
{
    const char* ConsoleName;
    hv::FZvkKey Key;
};

// Built once on first use; lookups by name ignore case, and a key's name is
// its first row.
const std::vector<FZvkKeyNameRow>& ZvkKeyNameTable();

// The key a word names, or the invalid key. With bQuakeOrder (the first word
// of bind and unbind) the bare arrows left, right, up and down name no key.
hv::FZvkKey ZvkParseKeyName(std::string_view Text, bool bQuakeOrder);
// The console name of a key: its first row in the key-name table, else the
// engine's own name.
std::string ZvkKeyName(const hv::FZvkKey& Key);
// The table's names of keys an action may take or of the both-sides keys,
// in table order.
std::vector<std::string> ZvkKeyNameList();
// A key of the engine's list, or one of the both-sides keys Shift, Ctrl, Alt.
bool ZvkIsKnownKey(const hv::FZvkKey& Key);
// "left", "right", "up" or "down", trimmed, in any case.
bool ZvkIsBareArrowWord(std::string_view Word);

// The action a bind word names, or none.
std::optional<std::string> ZvkParseActionName(std::string_view Word);
// "livewire" for Q3Gauntlet, else the name without a leading Q3, lower-cased.
std::string ZvkActionName(std::string_view Action);

// The five groups of the controls, with the Quake III weapons in place of
// the game's own while the Quake arsenal is in use.
struct FZvkControlsGroup
{
    const char* Title;
    std::vector<const char*> Actions;
};

const std::vector<FZvkControlsGroup>& ZvkControlsGroups();
// The console names of every action of the groups, separated by blanks.
std::string ZvkActionNamesText();
