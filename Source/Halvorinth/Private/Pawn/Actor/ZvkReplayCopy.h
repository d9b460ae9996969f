#pragma once

#include "zvk.h"

// The replay as its file keeps it, made in memory: what zvk_replay_read of
// the file zvk_replay_write made would give, without going back to the disk.
// From's arrays move into Out, trimmed to their counts, and From is left
// empty: a long run's records are never held twice. Frees what Out held first.
void ZvkTakeReplayAsFiled(zvk_replay& From, zvk_replay& Out);
