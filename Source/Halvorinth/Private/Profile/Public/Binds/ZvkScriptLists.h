#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <string>
#include <unordered_set>
#include <vector>

// The aliases and variables the profile keeps for the console: their lists,
// their JSON form and the check before they are stored. Whether a name or a
// text may be kept is the console's to say, through its script rules
// (Console/Public/Slots/ZvkScriptRules.h).

// Lower-cased names.
using FZvkNameSet = std::unordered_set<std::string>;

inline constexpr size_t ZvkMostNameValues = 256;

// At most 256 [name, value] pairs that pass both rules, the first of a
// name (ignoring case) winning; values are trimmed. Others are dropped.
std::vector<FZvkNameValue> ZvkReadNameValueList(const hv::FZvkJson& Array, const FZvkNameSet& AliasNames);
hv::FZvkJson ZvkNameValueListToJson(const std::vector<FZvkNameValue>& List);
// The entries' names, lower-cased.
FZvkNameSet ZvkMakeNameValueMap(const std::vector<FZvkNameValue>& List);
