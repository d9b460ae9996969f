#pragma once

#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <string>
#include <string_view>
#include <vector>

// What Tab offers while the player types in the console, and the one line
// under the entry that says what the command being typed does.

// Built by the pawn for each request.
struct FZvkCompletionSources
{
    // Course ids, a leading hv_ dropped.
    std::vector<std::string> Courses;
    std::vector<std::string> DemoIds;
    // Without colour codes; a name holding a blank is in double quotes.
    std::vector<std::string> PlayerNames;
    std::vector<std::string> CfgFiles;
    std::vector<std::string> AliasNames;
    // The saved variables, then the session ones.
    std::vector<std::string> VariableNames;
};

// The command words that start with the trimmed prefix: listed commands and
// their second spellings in table order, then the Quake III names.
std::vector<std::string> ZvkCommandWordMatches(std::string_view Prefix);
// The candidates for the argument being typed in the last command of the
// line; none while the command word itself is typed.
std::vector<std::string> ZvkCompletionValues(std::string_view Line, const FZvkCompletionSources& Sources);
// Empty when there is nothing to show.
std::string ZvkConsoleEntryHint(std::string_view Line, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context);
