#pragma once

#include "ZvkJson.h"

#include <cstdint>
#include <string>

// One leaderboard of a game server. Keys are equal when course and mode
// match ignoring case and both hashes match; the loadout is not compared.
struct FZvkBoardKey
{
    std::string Course;
    std::string Mode;
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    std::string Loadout;

    bool SameBoard(const FZvkBoardKey& Other) const;
};

// A whole number from 0 to 4294967295; false for anything else.
bool ZvkJsonGetUint32(const FZvkJson& Message, const char* Key, uint32_t& OutNumber);
// Absent or null: empty and true; 1 to 8 letters A to Z: that text.
bool ZvkJsonGetLoadout(const FZvkJson& Message, std::string& OutLoadout);
// "course", canonical "mode", the hashes and "loadout" when not empty.
void ZvkSetBoardFields(FZvkJson& Request, const FZvkBoardKey& Board);
// The board object of ghost, demo and presentation messages: "loadout" is
// null unless it names a known set.
FZvkJson ZvkMakeBoardJson(const FZvkBoardKey& Board);
// A board read from a message whose course passes the caller's id check.
bool ZvkReadBoardKey(const FZvkJson& Message, FZvkBoardKey& OutBoard);

bool ZvkLoadoutUsesForceJump(const std::string& Loadout);
bool ZvkLoadoutUsesHaste(const std::string& Loadout);
