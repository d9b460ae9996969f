// The run record taken at the start, the finished run filed and posted, and
// the personal best read back.

#include "Game/Pawn/Actor/ZvkPawnReplayImport.h"
#include "Game/Pawn/Public/ZvkOwnBoardRow.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Pawn/Public/ZvkRaceRun.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
// Two times this close are the same run.
constexpr double SameRunSeconds = 0.0002;
// A replay may be this much slower than the history's best and still drive the ghost.
constexpr double ReplaySlack = 0.0005;
}

std::string FZvkRaceRun::CurrentPersonalReplayPath() const
{
    // The path follows bOnlineBoard, so that has to be settled before the path is asked for.
    return ZvkRecordGhostReplayPath(Pawn.GetMapHash(), GetRulesHash(), bOnlineBoard);
}

// Compares the present board with the one BeginRunRecord noted. A map, rules or loadout changed in
// mid-run makes this false, and the run is then neither filed nor added to the stored splits.
bool FZvkRaceRun::IsOnStartedBoard() const
{
    return RunRulesHash == GetRulesHash() && RunMapHash == Pawn.GetMapHash() && hv::ZvkEqualsIgnoreCase(RunLoadout, GetLoadoutName());
}

// Notes who runs, and on which map, rules and loadout, at the moment of the start. The finish is
// filed from these values, so a later change of the profile's name does not rename the run.
void FZvkRaceRun::BeginRunRecord()
{
    RunId = hv::FZvkGuid::NewGuid().ToHyphenatedLower();
    RunPlayer = FZvkLocalProfile::Get().GetPreferences().player;
    RunRulesHash = GetRulesHash();
    RunMapHash = Pawn.GetMapHash();
    RunLoadout = GetLoadoutName();
    bRunStartedPostable = IsRunPostable(false);
    const FZvkPawnMode& Mode = Pawn.Mode();
    const bool bNotRacing =
        Mode.Is(EZvkPawnMode::Editor) || Mode.Is(EZvkPawnMode::Noclip) || Mode.Is(EZvkPawnMode::Posed) || Pawn.Input().AutoDrive().bActive;
    // A loadout with RL or PG does not count on a course that brings weapon rules of its own.
    const bool bWeaponsOnWeaponCourse =
        (Rules.loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) != 0 && zvk_course_weapon_rules(Pawn.GetLoadedCourse()) != nullptr;
    // A run marked as TAS counts only while it is really run as one; the mark without bTasRun
    // rules it out.
    bRunCounts = !bNotRacing && !Pawn.IsMenuHolding() && !bRunTurnedToPractice && !(bRunMarkedTas && !bTasRun) && !bWeaponsOnWeaponCourse;
}

void FZvkRaceRun::RefreshBoardBest()
{
    // Emptied first, so that the early returns below leave no record to beat instead of the last
    // board's.
    RecordTarget = FZvkRunTarget{};
    // On the server's board its fastest record is the one to beat.
    if (Pawn.ServerTakesLoadout() && HasBoardRecords())
    {
        // The server's rows are searched for the lowest time and not taken to be sorted. An empty
        // list ends here without a target, and this PC's rows do not step in for it.
        const auto Fastest = std::min_element(BoardRecords.begin(), BoardRecords.end(),
                                              [](const FZvkRunRecord& A, const FZvkRunRecord& B) { return A.seconds < B.seconds; });
        if (Fastest == BoardRecords.end())
            return;
        RecordTarget.Seconds = Fastest->seconds;
        RecordTarget.Splits = Fastest->splits;
        RecordTarget.Holder = Fastest->player;
        RecordTarget.bHeldBySelf = ZvkIsOwnBoardRow(Pawn.LobbyClient.Get(), FZvkLocalProfile::Get().GetPreferences().player,
                                                    Fastest->player, Fastest->IdentityKey);
        return;
    }
    const std::vector<FZvkRunRecord> Rows = GetRunStore().GetBoardRunsByOrigin(false, Pawn.GetCourseId(), GetStyleName(), Pawn.GetMapHash(),
                                                                               GetRulesHash(), GetLoadoutName(), false);
    if (Rows.empty())
        return;
    // The store's first row is taken as the fastest, as LoadPersonalBest does too; a store that
    // orders its rows otherwise would break both.
    const FZvkRunRecord& Best = Rows.front();
    RecordTarget.Seconds = Best.seconds;
    RecordTarget.Splits = Best.splits;
    RecordTarget.Holder = Best.player;
    RecordTarget.bHeldBySelf = true;
    // A row without splits borrows those found for the best, provided it is the same run. The
    // small tolerance is needed because BoardBestSeconds is a float, which can be off from a time
    // such as 61.2345 by a few millionths.
    if (Best.splits.empty() && BoardBestSeconds > 0.0f && std::fabs(Best.seconds - BoardBestSeconds) <= SameRunSeconds)
        RecordTarget.Splits = BestSplits;
}

uint8_t FZvkRaceRun::RankFinishTime(bool bCounts, double Seconds, const FZvkRunTarget& Target) const
{
    // The board's records are the server's; offline only the own best ranks.
    const double OwnBest = BoardBestSeconds > 0.0f ? BoardBestSeconds : -1.0;
    const bool bAgainstRecord = HasBoardRecords() && IsRunPostable(true);
    return ZvkClassifyFinishTime(bCounts, Seconds, OwnBest, bAgainstRecord, Target.Seconds);
}

// Files the finished run in the history, then sends it to the server or, failing that, tells of a
// new best on this PC. A run that does not count, or whose board changed on the way, is dropped
// without a word.
void FZvkRaceRun::SubmitFinishedRun(double Seconds, const std::vector<double>& Splits)
{
    if (!bRunCounts || !IsOnStartedBoard())
        return;
    // Each run is filed once.
    bRunCounts = false;
    const FZvkRunSpeedStats Speeds = SpeedTracker().GetStats(Seconds);
    IZvkRunStore& Store = GetRunStore();
    // Asked once, so that the previous best, the filed row and the posting go by the same answer.
    const bool bPostable = IsRunPostable(true);
    // Read before the run is filed; afterwards the run would be among the rows and could not beat
    // itself.
    const double PreviousBest = PreviousBestForFinish(bPostable);
    // Map, rules, player and loadout are those noted at the start; IsOnStartedBoard has just found
    // the board to be the same.
    const bool bFiled = Store.AddCompletedRun({.Course = Pawn.GetCourseId(),
                                               .Mode = GetStyleName(),
                                               .MapHash = RunMapHash,
                                               .RulesHash = RunRulesHash,
                                               .PlayerName = RunPlayer,
                                               .Seconds = Seconds,
                                               .RunId = RunId,
                                               .Splits = Splits,
                                               .Loadout = RunLoadout,
                                               .RawSpeeds = Speeds,
                                               .bSegmented = bTasRun || !Pawn.PracticeTools->RunMayFilePersonalBest(),
                                               .bOnline = bPostable});
    // A failed filing is reported but does not hold back the posting below.
    if (!bFiled)
        Pawn.PostNotice("SYSTEM", Store.GetLastError());
    if (bTasRun)
        Pawn.PracticeTools->SubmitSegmentedRun(Seconds, Splits, Speeds);
    else if (!PostFinishedRun(Seconds, Splits, Speeds, bPostable) && bFiled &&
             (PreviousBest < 0.0 || ZvkTimeDeltaMs(Seconds, PreviousBest) < 0))
    {
        // A best kept on this PC makes a row of the finish feed only: rank 0 has no chat line.
        FZvkRecordMessage Finish;
        Finish.Player = RunPlayer;
        Finish.Course = Pawn.GetCourseId();
        Finish.Mode = GetStyleName();
        Finish.Seconds = Seconds;
        Finish.PreviousSeconds = PreviousBest;
        Finish.bPersonalBest = 1;
        Finish.Loadout = RunLoadout;
        Pawn.PostPersonalBestNotice(Finish);
    }
    // Comes after the filing, so that a new best on this PC's board is found as the record.
    RefreshBoardBest();
}

double FZvkRaceRun::PreviousBestForFinish(bool bPostable) const
{
    // The history alone: a new best has moved the pawn's own best already,
    // since its replay is filed before the history row.
    double Best = -1.0;
    // Goes through the rows without relying on their order, and returns -1.0 when there are none.
    for (const FZvkRunRecord& Row :
         GetRunStore().GetBoardRunsByOrigin(bPostable, Pawn.GetCourseId(), GetStyleName(), RunMapHash, RunRulesHash, RunLoadout, false))
        if (Best < 0.0 || Row.seconds < Best)
            Best = Row.seconds;
    return Best;
}

// Drops the attempt under way and turns to the present board: the known best is filed, the old
// rows are cleared and, when online, the records are asked for anew. Nothing happens during a demo
// or before the front end is built.
void FZvkRaceRun::StoreAbandonedRun()
{
    if (Pawn.IsDemoActive() || !Pawn.FrontEndState().IsBuilt())
        return;
    bRunCounts = false;
    FilePreviousBest();
    ClearBoardRecords();
    if (!Pawn.IsOnline())
        return;
    if (FZvkLobbyClient* Client = Pawn.GetLobbyClient())
        Client->RequestRecords(Pawn.GetCourseId(), GetStyleName(), Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName());
    WarnNoOnlineBoard();
}

// Puts the best time held by the pawn into this PC's history, marked as imported and under a fixed
// name. On the online board, or without a best, nothing is filed.
void FZvkRaceRun::FilePreviousBest()
{
    IZvkRunStore& Store = GetRunStore();
    if (BoardBestSeconds > 0.0f && !bOnlineBoard &&
        !Store.AddCompletedRun({.Course = Pawn.GetCourseId(),
                                .Mode = GetStyleName(),
                                .MapHash = Pawn.GetMapHash(),
                                .RulesHash = GetRulesHash(),
                                .PlayerName = "Previous best",
                                .Seconds = BoardBestSeconds,
                                .bImportedBest = true,
                                .Loadout = GetLoadoutName()}))
        Pawn.PostNotice("SYSTEM", Store.GetLastError());
}

// Reads the best afresh for the present board: time, replay, ghost and splits. The order matters,
// as the later steps build on the board and the time settled by the earlier ones. Called during a
// run, it also renews the target and moves the ghost to the right tick.
void FZvkRaceRun::LoadPersonalBest()
{
    // Settled first, since the rows asked for and the replay's path both depend on it.
    bOnlineBoard = HasOnlineBoard();
    BoardBestSeconds = -1.0f;
    BestReplaySeconds = -1.0f;
    bBestReplayLoaded = false;
    // Freed before a new file is read into it; if none is found, the last board's ghost is gone
    // all the same.
    zvk_replay_free(&BestReplay);
    const std::vector<FZvkRunRecord> Rows = GetRunStore().GetBoardRunsByOrigin(bOnlineBoard, Pawn.GetCourseId(), GetStyleName(),
                                                                               Pawn.GetMapHash(), GetRulesHash(), GetLoadoutName(), false);
    if (!Rows.empty())
        BoardBestSeconds = static_cast<float>(Rows.front().seconds);
    if (bOnlineBoard)
        if (const std::optional<FZvkRunRecord> Own = FindOwnBoardRecord())
        {
            // Promoted before the replay is read below, so that a file put in the online place is
            // picked up in this same pass.
            PromoteOnlineBestReplay(Own->seconds);
            if (BoardBestSeconds < 0.0f || ZvkTimeDeltaMs(Own->seconds, BoardBestSeconds) < 0)
                BoardBestSeconds = static_cast<float>(Own->seconds);
        }

    const std::string Path = CurrentPersonalReplayPath();
    ZvkRemoveStaleReplayFiles(hv::ZvkPathFolder(Path));
    // Runs ahead of LoadBestReplay, so that an imported replay can be found at the path. The
    // online board takes no part in this.
    if (!bOnlineBoard)
        ZvkImportLegacyPersonalReplays(Pawn.GetMapHash(), Pawn.GetLoadedCourse(), Rules);
    LoadBestReplay(Path);
    Pawn.Figures->SetGhostAppearance(Pawn.GhostActor, ZvkLoadGhostAppearance(Path));

    // Needs the replay and the final best time, both settled by LoadBestReplay; the seeding then
    // builds on the splits found here.
    LoadBestSplits();
    SeedBestSplits();

    const zvk_course* Loaded = Pawn.GetLoadedCourse();
    if (Timer.state == ZVK_TIMER_RUNNING && Loaded)
    {
        PersonalBestTarget = FZvkRunTarget{};
        // A TAS run gets an empty target, so it is not measured against the personal best.
        if (!bTasRun && BoardBestSeconds > 0.0f)
        {
            PersonalBestTarget.Seconds = BoardBestSeconds;
            PersonalBestTarget.Splits = BestSplits;
        }
        // The ghost stays in step with the attempt under way.
        if (bBestReplayLoaded)
            zvk_replay_cursor_seek(&BestCursor, Loaded, &Rules, static_cast<int32_t>(Sim.tick_count - Timer.start_tick));
    }
}

// Takes the replay at Path as the ghost if it fits the map and rules and is no slower than the
// history allows. On any refusal bBestReplayLoaded stays false, as the caller set it.
void FZvkRaceRun::LoadBestReplay(const std::string& Path)
{
    char Error[256] = {0};
    // Only a regular file is opened: the reader would wait on a FIFO for good.
    if (!hv::ZvkFileExists(Path) || !zvk_replay_read(&BestReplay, Path.c_str(), Error, sizeof Error))
        return;
    const zvk_course* Loaded = Pawn.GetLoadedCourse();
    // The run time is in milliseconds: 61234 becomes 61.234 seconds.
    const float ReplaySeconds = BestReplay.run_time * 0.001f;
    // Without a loaded course there is nothing to check against, and the replay is taken as it is.
    // With one, the hashes and the time are tested before the library's own check, which then runs
    // only for a replay of this board.
    const bool bFits = !Loaded || (BestReplay.map_hash == Pawn.GetMapHash() && BestReplay.rules_hash == GetRulesHash() &&
                                   std::isfinite(BestReplay.run_time) && BestReplay.run_time > 0.0f &&
                                   zvk_replay_check(&BestReplay, Loaded, &Rules, Error, sizeof Error));
    // Against a best of 61.2000, a replay of 61.2004 still drives the ghost and one of 61.2010 is
    // dropped.
    const bool bTooSlow = BoardBestSeconds > 0.0f && ReplaySeconds > BoardBestSeconds + ReplaySlack;
    if (!bFits || bTooSlow)
    {
        zvk_replay_free(&BestReplay);
        return;
    }
    BestReplaySeconds = ReplaySeconds;
    // A replay faster than the history lowers the best; with no history its time becomes the best.
    BoardBestSeconds = BoardBestSeconds > 0.0f ? std::fmin(BoardBestSeconds, ReplaySeconds) : ReplaySeconds;
    bBestReplayLoaded = true;
    zvk_replay_cursor_begin(&BestCursor, &BestReplay);
}

// Returns true only when the time was handed to the lobby client. On false, the caller may still
// tell of the run as a best kept on this PC.
bool FZvkRaceRun::PostFinishedRun(double Seconds, const std::vector<double>& Splits, const FZvkRunSpeedStats& Speeds, bool bPostable)
{
    if (!Pawn.ServerTakesLoadout() || !hv::ZvkEqualsIgnoreCase(Pawn.GetCourseId(), Pawn.LobbyClient->GetRoomCourseId()))
        return false;
    // A server that keeps no times from this visit is explained once, even
    // though the run was never postable.
    if (Pawn.CheckIdentityForPosting() || !bPostable)
        return false;
    FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (!Client)
        return false;
    Client->SubmitTime(Pawn.GetCourseId(), GetStyleName(), RunMapHash, RunRulesHash, Seconds, Splits, RunLoadout, Speeds);
    return true;
}
