// The profile's two best-split stores: offline boards and boards raced on a
// server. Each load replaces both; a write still running finishes on the
// store it started from.

#include "Game/Profile/Public/ZvkLocalProfile.h"

namespace
{
// Index 63 makes a vector of 64 entries, which is as many as ZvkMostBestSplits.
constexpr int32_t LastCheckpoint = 63;
constexpr double StoreWaitSeconds = 5.0;
const char* const StoreFiles[2] = {"best_splits.json", "online_best_splits.json"};
}

void FZvkLocalProfile::OpenBestSplits()
{
    for (size_t Index = 0; Index < 2; ++Index)
    {
        // Create reads the same file the old store may still be writing, so the old store gets up
        // to five seconds to finish first. The result is not looked at: the store is replaced
        // either way.
        if (BestSplits[Index])
            BestSplits[Index]->WaitForPendingWrite(StoreWaitSeconds);
        BestSplits[Index] = FZvkBestSplits::Create(ProfileDir, StoreFiles[Index]);
    }
}

// Normalises the caller's board in place, because Merge needs a normalised key; the caller must
// pass that same board on. Null when there is no store or the board cannot be normalised.
FZvkBestSplits* FZvkLocalProfile::BestSplitStoreFor(FZvkBoard& InOutBoard, bool bOnline) const
{
    FZvkBestSplits* Store = GetBestSplitStore(bOnline).get();
    return Store && ZvkNormalizeBoard(InOutBoard) ? Store : nullptr;
}

bool FZvkLocalProfile::RecordBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash,
                                        std::string_view Loadout, int32_t CheckpointIndex, double Seconds, bool bOnline)
{
    if (!bLoaded)
        Load();
    if (CheckpointIndex < 0 || CheckpointIndex > LastCheckpoint || ZvkCheckSplitSeconds(Seconds) < 0)
        return false;
    FZvkBoard Board{std::string(Course), std::string(Mode), MapHash, RulesHash, std::string(Loadout)};
    FZvkBestSplits* Store = BestSplitStoreFor(Board, bOnline);
    if (!Store)
        return false;
    // Checkpoint 2 at 31.5 seconds becomes {-1, -1, 31.5}: -1 marks the checkpoints this call has
    // no time for.
    std::vector<double> Splits(static_cast<size_t>(CheckpointIndex) + 1, -1.0);
    Splits.back() = Seconds;
    return Store->Merge(Board, Splits);
}

// Merges a whole list of splits and returns true when the board improved; FindBestSplits is the
// one that returns times.
bool FZvkLocalProfile::GetBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash,
                                     std::string_view Loadout, const std::vector<double>& Splits, bool bOnline)
{
    if (!bLoaded)
        Load();
    FZvkBoard Board{std::string(Course), std::string(Mode), MapHash, RulesHash, std::string(Loadout)};
    FZvkBestSplits* Store = BestSplitStoreFor(Board, bOnline);
    return Store && Store->Merge(Board, Splits);
}

// Being const, it does not load the profile first as the two methods above do. The result is a
// copy, empty when no board matches.
std::vector<double> FZvkLocalProfile::FindBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash,
                                                     std::string_view Loadout, bool bOnline) const
{
    FZvkBoard Board{std::string(Course), std::string(Mode), MapHash, RulesHash, std::string(Loadout)};
    const FZvkBestSplits* Store = BestSplitStoreFor(Board, bOnline);
    const FZvkBestSplitBoard* Found = Store ? Store->FindBoard(Board) : nullptr;
    return Found ? Found->Splits : std::vector<double>();
}

bool FZvkLocalProfile::WaitForBestSplitWrites()
{
    bool bAllWritten = true;
    // A failed wait does not end the loop, so the second store still gets its own five seconds.
    for (const std::shared_ptr<FZvkBestSplits>& Store : BestSplits)
        if (Store && !Store->WaitForPendingWrite(StoreWaitSeconds))
            bAllWritten = false;
    return bAllWritten;
}
