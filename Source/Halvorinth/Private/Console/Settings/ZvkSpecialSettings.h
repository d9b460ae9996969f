#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <string>
#include <string_view>
#include <vector>

// The nine settings with rules of their own: getters turn the preferences
// into the value text; setters take the trimmed value, change the
// preferences (a copy the caller keeps only on success) and leave an error
// or a note.

inline constexpr int ZvkDefaultHelperLines = 542;
inline constexpr int ZvkAllHelperLines = 1023;

// "w", "wa", ... "center" by bit of the line mask.
const std::vector<std::string>& ZvkHelperLineNames();
// The suit colour words and the strafe-helper colour words, lower case, in
// their tables' order.
std::vector<std::string> ZvkSuitColorWords();
std::vector<std::string> ZvkHelperColorWords();

std::string ZvkPlayerNameText(const FZvkPreferences& Preferences);
std::string ZvkSuitLightText(const FZvkPreferences& Preferences);
std::string ZvkHelperText(const FZvkPreferences& Preferences);
std::string ZvkHelperLinesText(const FZvkPreferences& Preferences);
std::string ZvkHelperColorText(const FZvkPreferences& Preferences);
std::string ZvkHelperAlphaText(const FZvkPreferences& Preferences);
std::string ZvkMouseWheelText(const FZvkPreferences& Preferences);
std::string ZvkResolutionText(const FZvkPreferences& Preferences);
std::string ZvkFrameLimitText(const FZvkPreferences& Preferences);

bool ZvkSetPlayerNameSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote);
bool ZvkSetSuitLightSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote,
                            const std::vector<std::string>& ColorWords);
bool ZvkSetHelperSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote);
bool ZvkSetHelperLinesSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote);
bool ZvkSetHelperColorSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote,
                              const std::vector<std::string>& ColorWords);
bool ZvkSetHelperAlphaSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote);
bool ZvkSetMouseWheelSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote);
bool ZvkSetResolutionSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote);
bool ZvkSetFrameLimitSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote);

// Quake III colour codes made the game's: "^" and any character other than
// a digit 0 to 7 becomes the digit its code gives modulo 8; "^^" and whole
// "^xRGB" codes stay.
std::string ZvkNormalizeQuakeColorCodes(std::string_view Text);
