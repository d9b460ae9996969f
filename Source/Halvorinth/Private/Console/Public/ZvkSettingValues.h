#pragma once

#include <string>

struct FZvkConsoleCommandInfo;
struct FZvkPreferences;

// What a setting row of the command table says about a preferences value;
// both empty for a row that is not a setting.
// The help line: the setting's label, a colon, its value, how to set it.
std::string ZvkDescribeSetting(const FZvkConsoleCommandInfo* Row, const FZvkPreferences& Preferences);
// The value as the setting prints it.
std::string ZvkGetSettingValue(const FZvkConsoleCommandInfo* Row, const FZvkPreferences& Preferences);
