#pragma once

#include "zvk.h"

// The replay as its file keeps it, made in memory: what zvk_replay_read of
// the file zvk_replay_write made would give, without going back to the disk.
// Frees what Out held first.
void ZvkCopyReplayAsFiled(const zvk_replay& From, zvk_replay& Out);
