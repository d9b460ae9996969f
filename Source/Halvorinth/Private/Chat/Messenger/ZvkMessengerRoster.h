#pragma once

#include "Game/Online/Public/ZvkPrivateMessages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One row of the Messenger's list: a racer, or a room heading (empty
// fingerprint, the heading text as the name).
struct FZvkOnlineRacer
{
    std::string Fingerprint;
    std::string Name;
    std::string Room;
    std::string Course;
    std::string Mode;
    std::string Status;
    bool bAcceptsMessages = false;
    bool bIsSelf = false;
    bool bLiveHidden = false;

    bool IsHeading() const { return Fingerprint.empty(); }
};

struct FZvkRosterRows
{
    std::vector<std::shared_ptr<FZvkOnlineRacer>> Rows;
    // Per row: the repeat number shown after the name, 0 for none.
    std::vector<int32_t> Repeats;
};

// A name as orders and repeats see it: no colour codes, no U+FE0F, no
// surrounding blanks, ASCII letters in lower case.
std::string ZvkRacerNameKey(std::string_view Name);
// Per name, how many earlier names share its key: 0, 1, 2, ...
std::vector<int32_t> ZvkDuplicateNameIndices(const std::vector<std::string>& Names);
bool ZvkCompareOnlineRacers(const FZvkOnlineRacer& A, const FZvkOnlineRacer& B);
// Sorted by room then name (stable), a heading "<room> (<n> online)" before
// each room's racers, racers of no room first under none; names repeated in
// one room numbered in roster order.
FZvkRosterRows ZvkBuildRosterRows(const std::vector<FZvkRosterPlayer>& Roster);
const FZvkRosterPlayer* ZvkFindRosterPlayer(const FZvkPrivateMessages* Messages, std::string_view Fingerprint);
// Whether the Messenger offers an action ("Message", "Join", "Spectate",
// "Info", "Block") on the racer of that fingerprint.
bool ZvkIsRacerActionEnabled(const FZvkPrivateMessages* Messages, std::string_view Fingerprint, std::string_view Action);
