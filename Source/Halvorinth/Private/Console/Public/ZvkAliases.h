#pragma once

#include "Game/Profile/Public/Binds/ZvkScriptLists.h"

#include <string>
#include <string_view>
#include <vector>

// The rules for the names and texts of the console's aliases and variables
// (the profile keeps their lists), and the word helpers the console's
// listings share.

inline constexpr size_t ZvkMostScriptCharacters = 1024;

// The name rules of an alias or a variable; false with the reason.
bool ZvkCheckScriptName(std::string_view Name, std::string& OutReason);
// The text rules of an alias or a variable's value, on the trimmed text;
// the alias names count as commands. False with the reason.
bool ZvkCheckScriptText(std::string_view Text, const FZvkNameSet& AliasNames, std::string& OutReason);

// Whether the text runs the name, directly or in the values of bind, alias
// and set commands it holds, at most four levels deep.
bool ZvkTextRunsName(std::string_view Text, std::string_view Name);
// Equal ignoring ASCII case.
bool ZvkNamesEqual(std::string_view A, std::string_view B);

// Listing lines of at most 106 characters (unless a prefix alone is
// longer): the first starts with FirstPrefix, the next ones with
// NextPrefix; each word is cut to 100 characters. No words, no lines.
std::vector<std::string> ZvkWrapWords(std::string_view FirstPrefix, const std::vector<std::string>& Words,
                                      std::string_view NextPrefix);
