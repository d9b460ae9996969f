#pragma once

#include <cstdint>
#include <string>

// The replay files of one board that the online best replay is kept from.
struct FZvkBoardReplayFiles
{
    // The personal-best replay; its ".previous-" copies lie beside it.
    std::string PersonalPath;
    std::string OnlinePath;
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
};

// Largest replay file the upkeep reads.
inline constexpr int64_t ZvkLargestUsableReplayBytes = 8 * 1024 * 1024;

// The run time in seconds of a replay file of the board that is 1 byte to
// ZvkLargestUsableReplayBytes long, reads whole and has a sound header with
// the board's hashes; -1 for any other file.
double ZvkUsableReplaySeconds(const std::string& Path, uint32_t MapHash, uint32_t RulesHash);

// Makes the online best replay hold a run of the server's time Seconds,
// taken from the personal-best replay or one of its kept copies within half
// a millisecond of it. An online replay already that fast stays. The one
// replaced is kept under ".previous-" with its appearance. False when
// nothing changed; the online replay is then as it was.
bool ZvkPromoteOnlineBestReplay(const FZvkBoardReplayFiles& Files, double Seconds);
