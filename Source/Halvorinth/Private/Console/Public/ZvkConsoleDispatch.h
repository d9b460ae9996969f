#pragma once

#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The dispatcher's fixed rules: cooldowns, length limits, which commands run
// beside a cfg file's pending preferences, the scripted-chat rate and the
// default name.

inline constexpr int32_t ZvkLongestAdminCommand = 320;
inline constexpr int32_t ZvkLongestChatMessage = 240;
inline constexpr int32_t ZvkDefaultServerPort = 27961;
inline constexpr double ZvkChatWaitNoticeInterval = 2.0;
// The answer to a word with another game's prefix that no table names.
inline constexpr const char* ZvkNotUsedInHalvorinth = "Not used in Halvorinth: cvarlist lists the names it takes.";

// Seconds between two runs of the word from that source; 0 for none.
double ZvkCommandCooldown(std::string_view Word, EZvkCommandSource Source, bool bOnline);
// Characters of the whole command text.
int32_t ZvkMaxCommandLength(std::string_view Word);
bool ZvkRunsWithPendingPreferences(const FZvkConsoleWordLookup& Lookup);

// Drops times a minute old or more; takes a slot unless 3 fall in the last
// 5 s or 12 remain.
bool ZvkTryTakeChatSlot(std::vector<double>& InOutTimes, double Now);

// "Runner" once codes and blanks are gone, ignoring case.
bool ZvkIsDefaultPlayerName(std::string_view Name);

// An optional sign, digits and at most one point, and at least one digit.
bool ZvkIsPlainNumber(std::string_view Text);

// The setting a set, seta, sets, setu, toggle or cvar_reset command
// changes: the setting row's own name; empty for any other command. The
// setting's own source rules and cooldown apply to it, so that an alias
// cannot rename the player where name itself may not.
std::string ZvkSettingChangedBy(std::string_view RuleWord, std::string_view Rest);
