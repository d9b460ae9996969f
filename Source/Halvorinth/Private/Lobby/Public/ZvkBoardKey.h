#pragma once

// The JSON forms of a board key (FZvkBoardKey) in lobby messages.

#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>

// A whole number from 0 to 4294967295; false for anything else.
bool ZvkJsonGetUint32(const hv::FZvkJson& Message, const char* Key, uint32_t& OutNumber);
// Absent or null: empty and true; 1 to 8 letters A to Z: that text.
bool ZvkJsonGetLoadout(const hv::FZvkJson& Message, std::string& OutLoadout);
// "course", canonical "mode", the hashes and "loadout" when not empty.
void ZvkSetBoardFields(hv::FZvkJson& Request, const FZvkBoardKey& Board);
// The board object of ghost, demo and presentation messages: "loadout" is
// null unless it names a known set.
hv::FZvkJson ZvkMakeBoardJson(const FZvkBoardKey& Board);
// A board read from a message whose course passes the caller's id check.
bool ZvkReadBoardKey(const hv::FZvkJson& Message, FZvkBoardKey& OutBoard);

bool ZvkLoadoutUsesForceJump(const std::string& Loadout);
bool ZvkLoadoutUsesHaste(const std::string& Loadout);
