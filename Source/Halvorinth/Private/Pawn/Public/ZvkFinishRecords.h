#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The finishes the pawn is told of: as the server announced each, and as
// the list of recent finishes keeps them.

// A finish the server announced.
struct FZvkRecordMessage
{
    std::string Player;
    std::string Course;
    std::string Mode;
    double Seconds = 0.0;
    // -1 for none.
    double PreviousSeconds = -1.0;
    uint8_t bPersonalBest = 0;
    uint8_t bRecord = 0;
    int32_t Rank = 0;
    int32_t Ranked = 0;
    std::string Loadout;
    std::string Fingerprint;
};

// One row of the list of recent finishes the pawn keeps.
struct FZvkFinishFeedEntry
{
    std::string Name;
    std::string Mode;
    double Seconds = 0.0;
    double PreviousSeconds = -1.0;
    uint8_t bPersonalBest = 0;
    uint8_t bRecord = 0;
    int32_t Rank = 0;
    double ArrivalTime = 0.0;
    std::string Loadout;
};

inline constexpr size_t ZvkMostFinishFeedRows = 5;
