#pragma once

#include "zvk.h"

#include <cstdint>
#include <string>

// Where the older layout kept the replay that is now at Target: the same
// name in Replays of the game's saved folder.
std::string ZvkLegacyPersonalReplayPath(const std::string& TargetPath);

// Brings the source replay to the target when it is valid for the board
// (map hash, rules, a run time above 0, states the world allows) and the
// target does not stand against it (readable, same board, as fast or
// faster); its appearance comes along. Errors are not shown.
void ZvkSavePersonalReplay(const std::string& SourcePath, const std::string& TargetPath, uint32_t MapHash, const zvk_course* Course,
                           const zvk_rules& Rules);

// The older layout's replays of an offline board: the one of the board's
// own rules, then those of the same rules under each rules revision 1 to 3
// whose hash differs, each to the profile's replay of its own hash.
void ZvkImportLegacyPersonalReplays(uint32_t MapHash, const zvk_course* Course, const zvk_rules& Rules);
