#pragma once

#include "Game/Profile/Public/ZvkGhostAppearance.h"

#include <cstdint>
#include <string>
#include <string_view>

// A replay file holds at least its header and spawn; a ghost's is at most
// 8 MiB.
inline constexpr int64_t ZvkLeastReplayBytes = 44;
inline constexpr int64_t ZvkMostGhostReplayBytes = 8388608;

// A leaderboard board: one course version raced under one set of rules.
struct FZvkBoardKey
{
    std::string Course;
    std::string Mode;
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    // The movement-weapon set text; it names the board but does not tell
    // two boards apart.
    std::string Loadout;

    // Course and mode ignoring case, both hashes exactly.
    bool SameBoard(const FZvkBoardKey& Other) const;
};

// A server's description of the record ghost it keeps for a board.
struct FZvkGhostInfo
{
    FZvkBoardKey Board;
    FZvkGhostAppearance Appearance;
    std::string Record;
    // The holder's plain name.
    std::string Holder;
    double Seconds = 0.0;
    // 64 lower-case hexadecimal digits.
    std::string Sha256;
    int64_t Size = 0;
    std::string Fingerprint;
};

// 1 to 64 characters, each printable ASCII from 33 to 126.
bool ZvkIsValidRecordId(std::string_view Text);
// 0 for no set, 1 to 15 for the set whose name the text is exactly (case
// included), -1 for any other text.
int32_t ZvkLoadoutId(std::string_view Text);
// Equal ignoring case and every "-"; never for an empty key.
bool ZvkSameIdentityKey(std::string_view A, std::string_view B);
