#pragma once

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <string>
#include <string_view>
#include <vector>

// The texts of help, help <command>, cmdlist, cvarlist and find: lines the
// caller prints one by one. Filters and texts arrive without the command word.

// "name hint: help" with the alias and the setting's current value.
std::string ZvkConsoleCommandHelpLine(const FZvkConsoleCommandInfo& Row, const FZvkPreferences& Preferences);
std::vector<std::string> ZvkConsoleHelpText();
std::vector<std::string> ZvkCmdList(std::string_view Filter);
std::vector<std::string> ZvkCvarList(std::string_view Filter, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context,
                                     const std::vector<FZvkNameValue>& SessionVariables);
std::vector<std::string> ZvkFind(std::string_view Text, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context);
