#pragma once

#include <cstddef>
#include <cstdint>

namespace hv
{
// Stand-ins for a process killed midway and for a full disk, for tests of
// code that must stay whole through either. Every change this layer makes
// to the disk (a write, copy, rename, replacement, deletion or new folder)
// is counted while a fault is set.
//
// StopAfterChanges(N): the first N changes happen; the next one stops
// midway (a write leaves the part of its bytes a kill would) and fails,
// and every later one fails without touching the disk, as if the process
// were gone.
// KillAtFileChange(N): as StopAfterChanges(N), but the process is killed
// with SIGKILL where the change stops: a write after the part of its bytes,
// any other change before it happens. For a child process of a test.
// FillDiskAfterBytes(K): writes and copies take K bytes more in all; the one
// that crosses the mark writes what fits and fails, as a full disk does. A
// file deleted gives its bytes back.
void ZvkStopFileChangesAfter(int64_t Changes);
void ZvkKillAtFileChange(int64_t Changes);
void ZvkFillDiskAfterBytes(int64_t Bytes);
void ZvkClearFileFaults();
// Changes counted since the last clear.
int64_t ZvkFileChangesCounted();

namespace FileFaults
{
enum class EChange
{
    Go,
    // The process stops during this change: a write leaves half its bytes.
    Midway,
    Refused,
};
// For this layer's own changes, before each one; a write's is BeginWrite.
EChange Begin();
EChange BeginWrite();
// A write that stopped midway has left its part of the bytes.
void StoppedMidway();
// How many of Size bytes may be written now; fewer means the write then fails.
size_t WritableBytes(size_t Size);
// Bytes a deleted file gave back.
void GiveBack(int64_t Bytes);
}  // namespace FileFaults
}  // namespace hv
