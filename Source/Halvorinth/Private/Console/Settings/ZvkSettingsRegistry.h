#pragma once

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkSettingValues.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The console's native settings: one descriptor per setting row of the
// command table. Every operation works on a preferences value the caller
// hands in; nothing here reads, saves or applies the profile.

using FZvkSettingGetter = std::function<std::string(const FZvkPreferences&)>;
// Value (trimmed), preferences to change, error (out), note (out).
using FZvkSettingSetter = std::function<bool(const std::string&, FZvkPreferences&, std::string&, std::string&)>;

struct FZvkSettingInfo
{
    // Every message about the setting begins with it.
    std::string Label;
    std::string ArgumentHint;
    FZvkSettingGetter Getter;
    FZvkSettingSetter Setter;
    // When not empty, the describe line's default.
    std::string DefaultText;
    // The words toggling steps through; empty when it cannot be toggled.
    std::vector<std::string> Choices;
};

// The descriptor of a setting row; null for any other row.
const FZvkSettingInfo* ZvkFindSetting(const FZvkConsoleCommandInfo* Row);

// Each clears both out texts first and changes the preferences only on success.
bool ZvkSetSetting(const FZvkConsoleCommandInfo* Row, std::string_view Value, FZvkPreferences& Preferences, std::string& OutMessage,
                   std::string& OutError);
bool ZvkToggleSetting(const FZvkConsoleCommandInfo* Row, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutError);
bool ZvkResetSetting(const FZvkConsoleCommandInfo* Row, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutError);
// Every setting at its default; keys, binds, name, suit light, movement
// style, course, weapons and their place stay.
FZvkPreferences ZvkResetAllSettings(const FZvkPreferences& Preferences);

std::vector<std::string> ZvkGetSettingChoices(const FZvkConsoleCommandInfo* Row);

// 1 on, 0 off, 2 toggle, -1 anything else.
int ZvkSwitchWordValue(std::string_view Text);
int ZvkParseSwitchWord(std::string_view Text);
// An optional sign, digits and at most one point, 1 to 24 characters; finite.
bool ZvkParseSettingNumber(std::string_view Text, double& OutNumber);
// A setting number that is whole and lies from Min to Max.
bool ZvkParseWholeSettingNumber(std::string_view Text, double Min, double Max, int32_t& OutNumber);
// Three decimals at most, no trailing zeros or point; never "-0".
std::string ZvkFormatSettingNumber(double Number);
bool ZvkIsWordInList(std::string_view Word, const std::vector<std::string>& Words);
// "a, b or c".
std::string ZvkJoinChoiceWords(const std::vector<std::string>& Words);

// The four typed kinds. A choice is a list of accepted words, its name first.
FZvkSettingInfo ZvkMakeSwitchSetting(std::string Label, bool FZvkPreferences::*Field);
FZvkSettingInfo ZvkMakeWholeNumberSetting(std::string Label, int32_t FZvkPreferences::*Field, int32_t Min, int32_t Max);
FZvkSettingInfo ZvkMakeNumberSetting(std::string Label, float FZvkPreferences::*Field, float Min, float Max);
FZvkSettingInfo ZvkMakeChoiceSetting(std::string Label, int32_t FZvkPreferences::*Field, std::vector<std::vector<std::string>> ChoiceWords);
