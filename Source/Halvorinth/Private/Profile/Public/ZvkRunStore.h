#pragma once

#include "Game/Profile/Public/ZvkFinishedRun.h"
#include "Game/Profile/Public/ZvkRunHistory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where a race run files its finished runs and split times and reads the
// bests it races against: the local profile in the game.
class IZvkRunStore
{
public:
    virtual ~IZvkRunStore() = default;

    // True when the run is in the history (or was there already); false
    // with the sentence in GetLastError.
    virtual bool AddCompletedRun(const FZvkFinishedRun& Run) = 0;
    virtual const std::string& GetLastError() const = 0;

    // The best time over every map and rules hash; -1 when none.
    virtual float GetBestSeconds(std::string_view Course, std::string_view Mode, std::string_view Loadout) const = 0;
    // One board's rows of one origin, fastest first.
    virtual std::vector<FZvkRunRecord> GetBoardRunsByOrigin(bool bOnline, std::string_view Course, std::string_view Mode, uint32_t MapHash,
                                                            uint32_t RulesHash, std::string_view Loadout, bool bSegmented) const = 0;

    // Best splits: one checkpoint's time, or a whole list merged in.
    virtual bool RecordBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash,
                                  std::string_view Loadout, int32_t CheckpointIndex, double Seconds, bool bOnline) = 0;
    virtual bool GetBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash,
                               std::string_view Loadout, const std::vector<double>& Splits, bool bOnline) = 0;
    virtual std::vector<double> FindBestSplits(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash,
                                               std::string_view Loadout, bool bOnline) const = 0;
    // True when every split time handed over is written.
    virtual bool WaitForBestSplitWrites() = 0;
};
