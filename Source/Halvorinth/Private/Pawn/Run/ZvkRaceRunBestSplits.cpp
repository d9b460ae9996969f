// The split times a run is compared with and those it leaves behind.

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkRaceRun.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkRunStore.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int32_t SplitSlots = ZVK_TIMER_MAX_CHECKPOINTS;
// A run of another origin this close to the best is the same run.
constexpr double SameRunSeconds = 0.0005;

// The limit is inclusive: 12.3454 is near 12.3450, 12.3460 is not.
bool IsNear(double Seconds, double Best)
{
    return std::fabs(Seconds - Best) <= SameRunSeconds;
}
}

std::string FZvkRaceRun::GetSessionBoardKey() const
{
    // Two 32-bit numbers of up to ten digits, the bar and the closing zero take 22 characters at
    // most.
    char Hashes[32];
    std::snprintf(Hashes, sizeof Hashes, "%u|%u", static_cast<unsigned>(Pawn.GetMapHash()), static_cast<unsigned>(GetRulesHash()));
    // The last part keeps postable runs apart from those that stay on this PC, so the key can
    // change when the connection does.
    return Pawn.GetCourseId() + "|" + GetStyleName() + "|" + Hashes + "|" + GetLoadoutName() + "|" + (IsRunPostable(true) ? "1" : "0");
}

// Looks for the splits of the very run that holds BoardBestSeconds: first in the board's rows,
// then in the player's own server record, and last by playing the best replay again. It therefore
// has to follow LoadBestReplay, which can still lower the best time. BestSplits stays empty when
// no source has them.
void FZvkRaceRun::LoadBestSplits()
{
    BestSplits.clear();
    if (BoardBestSeconds <= 0.0f || Timer.checkpoint_total <= 0)
        return;
    IZvkRunStore& Store = GetRunStore();
    const std::string CourseId = Pawn.GetCourseId();
    std::vector<FZvkRunRecord> Rows =
        Store.GetBoardRunsByOrigin(bOnlineBoard, CourseId, GetStyleName(), Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName(), false);
    // On the server's board, rows filed on this PC join in only when their time matches the best,
    // as they may hold the splits of the same run.
    if (bOnlineBoard)
        for (FZvkRunRecord& Row :
             Store.GetBoardRunsByOrigin(false, CourseId, GetStyleName(), Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName(), false))
            if (IsNear(Row.seconds, BoardBestSeconds))
                Rows.push_back(std::move(Row));
    if (ZvkFindRunSplits(Rows, BoardBestSeconds, BestSplits))
        return;
    if (bOnlineBoard)
    {
        const std::optional<FZvkRunRecord> Own = FindOwnBoardRecord();
        if (Own && !Own->splits.empty() && IsNear(Own->seconds, BoardBestSeconds))
        {
            BestSplits = Own->splits;
            return;
        }
    }
    const zvk_course* Loaded = Pawn.GetLoadedCourse();
    if (!bBestReplayLoaded || !Loaded || BestReplay.map_hash != Pawn.GetMapHash())
        return;
    float SplitMs[SplitSlots];
    if (!zvk_replay_resimulate(&Timer, &BestReplay, Loaded, &Rules, SplitMs))
        return;
    // A negative split marks a checkpoint without a time and becomes -1.0; 12500 ms becomes 12.5
    // seconds.
    for (int32_t Index = 0; Index < std::min(Timer.checkpoint_total, SplitSlots); ++Index)
        BestSplits.push_back(SplitMs[Index] < 0.0f ? -1.0 : SplitMs[Index] * 0.001);
}

// Merges the best run's splits with those of the board's other rows and hands the outcome to the
// store, whose answer is not used here. Nothing is handed over when no row has splits.
void FZvkRaceRun::SeedBestSplits()
{
    const std::string CourseId = Pawn.GetCourseId();
    if (Pawn.RogueRun->IsActive() || !Pawn.GetCourseEntities() || CourseId.empty())
        return;
    IZvkRunStore& Store = GetRunStore();
    std::vector<double> Merged = BestSplits;
    for (const FZvkRunRecord& Row :
         Store.GetBoardRunsByOrigin(bOnlineBoard, CourseId, GetStyleName(), Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName(), false))
        Merged = ZvkMergeBestSplits(Merged, Row.splits);
    if (!Merged.empty())
        Store.GetBestSplits(CourseId, GetStyleName(), Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName(), Merged, bOnlineBoard);
}

void FZvkRaceRun::RecordCheckpointSplit(int32_t Index, double Seconds)
{
    // Checked before anything is stored, because the index sizes the session's list below.
    const bool bValid = Index >= 0 && Index < SplitSlots && std::isfinite(Seconds) && Seconds > 0.0;
    if (!bValid || Pawn.RogueRun->IsActive())
        return;
    if (bRunCounts || bTasRun)
    {
        std::vector<double>& Session = SessionSplitBests[GetSessionBoardKey()];
        // New slots hold -1.0 for no time: a first split at index 2 leaves -1, -1 and the time.
        // The test below takes any value up to zero as an empty slot.
        if (Session.size() <= static_cast<size_t>(Index))
            Session.resize(static_cast<size_t>(Index) + 1, -1.0);
        if (Session[Index] <= 0.0 || Seconds < Session[Index])
            Session[Index] = Seconds;
    }
    // The session's bests above also take TAS runs, but the store takes only a counting run that
    // is still on the map, rules and loadout it started with.
    if (bRunMarkedTas || !bRunCounts || !IsOnStartedBoard())
        return;
    GetRunStore().RecordBestSplits(Pawn.GetCourseId(), GetStyleName(), Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName(), Index, Seconds,
                                   IsRunPostable(true));
}

std::vector<double> FZvkRaceRun::GetBestSplits() const
{
    if (Pawn.RogueRun->IsActive())
        return {};
    if (bTasRun)
    {
        // Looked up with find, so that asking for a board without splits adds no entry.
        const auto Found = SessionSplitBests.find(GetSessionBoardKey());
        return Found == SessionSplitBests.end() ? std::vector<double>() : Found->second;
    }
    return GetRunStore().FindBestSplits(Pawn.GetCourseId(), GetStyleName(), Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName(),
                                        bOnlineBoard);
}
