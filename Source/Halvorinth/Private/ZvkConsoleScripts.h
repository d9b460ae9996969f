#pragma once

#include "ZvkJson.h"
#include "ZvkPreferences.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The console's rules for aliases, variables and the commands a key or a
// script may keep, as far as the profile needs them. The console's own
// command table replaces the word list behind them.

// Lower-cased names.
using FZvkNameSet = std::unordered_set<std::string>;

inline constexpr size_t ZvkMostNameValues = 256;

// 0 when every command of the text (split at ';') is one the game has or an
// alias; 1 when one names nothing known; 2 when one may hold a password or
// a private message.
int ZvkCheckKeptCommands(std::string_view Text, const FZvkNameSet& AliasNames);

// The name rules of an alias or a variable; false with the reason.
bool ZvkCheckScriptName(std::string_view Name, std::string& OutReason);
// The text rules of an alias or a variable's value; false with the reason.
bool ZvkCheckScriptText(std::string_view Text, const FZvkNameSet& AliasNames, std::string& OutReason);

// At most 256 [name, value] pairs that pass both rules, the first of a
// name (ignoring case) winning; values are trimmed.
std::vector<FZvkNameValue> ZvkReadNameValueList(const FZvkJson& Array, const FZvkNameSet& AliasNames);
FZvkJson ZvkNameValueListToJson(const std::vector<FZvkNameValue>& List);
// Lower-cased name to value.
std::unordered_map<std::string, std::string> ZvkMakeNameValueMap(const std::vector<FZvkNameValue>& List);
FZvkNameSet ZvkNameSetOf(const std::unordered_map<std::string, std::string>& Map);
