#pragma once

#include "Game/Profile/Public/ZvkGhostAppearance.h"
#include "zvk.h"

#include <cstdint>
#include <string>

// The personal-best replay of a board in the profile's folder "replays":
// best_<map hash>_<rules hash>.zvkr, with "online_" in front for the
// online best replay.
std::string ZvkRecordGhostReplayPath(uint32_t MapHash, uint32_t RulesHash, bool bOnline);

// How many copies of replaced personal bests each board keeps.
inline constexpr size_t ZvkKeptPreviousReplays = 2;

// Files the replay and its appearance before the run history may name it:
// both complete in temporary files first, a copy of the replaced pair kept
// under ".previous-" and a GUID (made whole, then renamed), then the replay
// and the appearance renamed onto their places. A process killed at any
// moment leaves the replay of before or the new one, each whole, and an
// appearance that is its own or none. The oldest copies past
// ZvkKeptPreviousReplays go. A replay or appearance in place that is a link
// (or no plain file inside its folder) refuses the filing: nothing is copied
// or written. False with a sentence.
bool ZvkWritePersonalReplayFile(const zvk_replay& Replay, const FZvkGhostAppearance& Appearance, const std::string& TargetPath,
                                std::string& OutError);

// Removes what a filing stopped midway left in the replays folder: its
// temporary and partial files. Run at start, before any filing.
void ZvkRemoveStaleReplayFiles(const std::string& ReplaysFolder);
