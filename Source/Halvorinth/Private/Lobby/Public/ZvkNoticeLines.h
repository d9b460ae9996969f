#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Pawn/Public/ZvkChatRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines the pawn's log is told: notices, console output, finishes and
// records announced by the server, and players coming and going.

inline constexpr size_t ZvkLongestChatText = 320;
// sRGB #5CE884 as a linear colour: the time gain after a record line.
inline constexpr hv::LinearColor ZvkGainSuffixColor{0.1070f, 0.8070f, 0.2307f, 1.0f};

// Interface sound events the log plays.
inline constexpr uint8_t ZvkChatSoundEvent = 2;
inline constexpr uint8_t ZvkConnectedSoundEvent = 3;
inline constexpr uint8_t ZvkEnteredSoundEvent = 4;
inline constexpr uint8_t ZvkLeftSoundEvent = 5;
inline constexpr uint8_t ZvkStartupChimeEvent = 11;

std::string ZvkChatText(std::string_view Text);

// A notice (notice or server flag set) or a chat line. A server line that
// reports a stream watcher or a top segmented time is folded into a room
// line in the racer's name.
FZvkChatLine ZvkMakeNoticeLine(std::string_view Name, std::string_view Text, bool bNotice, bool bFromServer,
                               std::string_view Prefix, double Now);
FZvkChatLine ZvkMakeConsoleOutputLine(std::string_view Name, std::string_view Text, double Now);

// Appends a row; the oldest go so that 5 remain.
void ZvkAddFinishFeedRow(std::vector<FZvkFinishFeedEntry>& Feed, const FZvkRecordMessage& Message, double Now);
// The podium line of a personal best that is no record, ranked 1 to 3.
std::optional<FZvkChatLine> ZvkMakePersonalBestLine(const FZvkRecordMessage& Message, double Now);
FZvkChatLine ZvkMakeServerRecordLine(const FZvkRecordMessage& Message, double Now);

// A player who connected, entered, joined, went to the spectators or left.
struct FZvkPresenceNotice
{
    FZvkChatLine Line;
    // 0 for none.
    uint8_t SoundEvent = 0;
};
// Nothing for an event word outside the table.
std::optional<FZvkPresenceNotice> ZvkMakePresenceNotice(std::string_view Player, std::string_view Event,
                                                        std::string_view EventServer, std::string_view OwnServer, double Now);
