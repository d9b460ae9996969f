#pragma once

#include "zvk.h"

#include <cstdint>
#include <string>

// The personal-best replay of a board in the profile's folder "replays":
// best_<map hash>_<rules hash>.zvkr, with "online_" in front for the
// online best replay.
std::string ZvkRecordGhostReplayPath(uint32_t MapHash, uint32_t RulesHash, bool bOnline);

// Writes the replay beside the target, keeps a copy of the file it replaces
// (and of that file's appearance) under ".previous-" and a GUID, then
// renames the new file onto the target. False with a sentence.
bool ZvkWritePersonalReplayFile(const zvk_replay& Replay, const std::string& TargetPath, std::string& OutError);
