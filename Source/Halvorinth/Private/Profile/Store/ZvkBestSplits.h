#pragma once

#include "Game/Profile/Store/ZvkRunHistoryBoard.h"
#include "Platform/Public/Services/ZvkLocks.h"
#include "Platform/Public/Services/ZvkTaskPool.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr size_t ZvkMostBestSplits = 64;

// The seconds when they are a usable split time (finite, above 0, at most
// one week), else -1.
double ZvkCheckSplitSeconds(double Seconds);

// The threads that write best-split files.
hv::FZvkTaskPool& ZvkBestSplitWriterPool();

// One board's best time at each checkpoint; -1 where there is none.
struct FZvkBestSplitBoard : FZvkBoard
{
    std::vector<double> Splits;
};

// The best splits of every board in one file (best_splits.json or
// online_best_splits.json). Boards change on the game thread only; the file
// is merged with what is on disk and written on a worker thread, and the
// game thread never waits for the disk or for the writer.
class FZvkBestSplits : public std::enable_shared_from_this<FZvkBestSplits>
{
public:
    // Loads the file; writes run on the given pool.
    static std::shared_ptr<FZvkBestSplits> Create(const std::string& FolderPath, const std::string& FileName,
                                                  hv::FZvkTaskPool& Pool = ZvkBestSplitWriterPool());

    FZvkBestSplits(const FZvkBestSplits&) = delete;
    FZvkBestSplits& operator=(const FZvkBestSplits&) = delete;

    // Key must be normalised. True when the board improved; a write is then
    // started unless the store is read-only.
    bool Merge(const FZvkBoard& Key, const std::vector<double>& Splits);
    // Writes the latest snapshot until none is left.
    void WriteTask();
    // Merges the snapshot into the file as it is on disk now.
    bool WriteFile(const std::vector<FZvkBestSplitBoard>& Snapshot, std::string& OutError);
    // True when nothing is pending or running and the last write succeeded.
    bool WaitForPendingWrite(double TimeoutSeconds);

    // The first board that is the same board; null when none. Game thread.
    const FZvkBestSplitBoard* FindBoard(const FZvkBoard& Key) const;

    std::string FilePath;
    // Game thread only; the writer sees snapshots.
    std::vector<FZvkBestSplitBoard> Boards;
    // Never written: unreadable, or written by a newer build.
    bool bReadOnly = false;
    std::string ReadOnlyReason;

    // Guards the four fields below; never held while a file is read or written.
    hv::FZvkCriticalSection Lock;
    std::optional<std::vector<FZvkBestSplitBoard>> PendingSnapshot;
    bool bWriteScheduled = false;
    std::string LastWriteError;
    int32_t WritesDone = 0;

private:
    FZvkBestSplits(std::string InFilePath, std::string InFileName, hv::FZvkTaskPool& InPool);

    void Load();
    // Under Lock: keeps the snapshot unless a newer one was handed over;
    // true when the caller must start the write.
    bool HandOver(std::vector<FZvkBestSplitBoard>&& Snapshot, uint64_t Generation);
    void StartWriteTask();

    std::string FileName;
    hv::FZvkTaskPool& Pool;
    // Game thread: snapshots made so far.
    uint64_t SnapshotsMade = 0;
    // Under Lock: the newest snapshot handed to the writer.
    uint64_t NewestHandedOver = 0;
    // Snapshots on their way to the writer because the lock was busy.
    std::atomic<int32_t> HandoversQueued{0};
};
