// The run inside every tick of the library's run: a fall or a reset volume
// sends it back, and the timer's events start, split and finish it.

#include "Game/Pawn/Actor/ZvkReplayCopy.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Pawn/Public/ZvkRaceRun.h"
#include "Game/Profile/Public/ZvkFilingJournal.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "Platform/Public/Text/ZvkNumberText.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>

// Drives the run from four hooks that get it back through User. Before a move the pawn sees the
// command; after it HandleMovedTick looks for a fall, HandleTimerReset then deals with a timer
// reset, and HandleTimedTick records the tick and acts on its start, checkpoint and finish events.
// MovedTick, bTickTimed and bRespawnHandled carry the tick's state from one hook to the next. A
// finish that beats the best goes through FilePersonalBest, which brings back the spilled records,
// writes the replay and makes it the best in memory.
void FZvkRaceRun::BeforeMoveHook(void* User, zvk_run*, zvk_usercmd* Command)
{
    if (User && Command)
        static_cast<FZvkRaceRun*>(User)->Pawn.OnSimulationPreTick(*Command);
}

// A null User or Command gives 0, the same answer as a tick that HandleMovedTick cut short.
int FZvkRaceRun::AfterMoveHook(void* User, zvk_run*, const zvk_usercmd* Command, uint64_t Tick)
{
    return User && Command && static_cast<FZvkRaceRun*>(User)->HandleMovedTick(*Command, Tick);
}

int FZvkRaceRun::AfterTimerHook(void* User, zvk_run*, const zvk_run_events* Events)
{
    return User && Events && static_cast<FZvkRaceRun*>(User)->HandleTimerReset(*Events);
}

void FZvkRaceRun::AfterTickHook(void* User, zvk_run*, const zvk_usercmd* Command, const zvk_run_events* Events)
{
    if (!User || !Command || !Events)
        return;
    FZvkRaceRun& Run = *static_cast<FZvkRaceRun*>(User);
    // True only if HandleMovedTick ran to its end and no timer reset followed, so a tick that sent
    // the player back is neither recorded nor split.
    if (Run.bTickTimed)
        Run.HandleTimedTick(*Command, *Events);
    Run.bTickTimed = false;
    Run.Pawn.OnSimulationTickEnd(Run.MovedTick);
}

bool FZvkRaceRun::HandleMovedTick(const zvk_usercmd& Command, uint64_t Tick)
{
    MovedTick = Tick;
    // Cleared before the first early return, so a tick that is cut short stays untimed.
    bTickTimed = false;
    bRespawnHandled = false;
    const zvk_player_state& State = Sim.current;
    if (!Pawn.OnSimulationTick(Command, State, Sim.previous, Tick, bRespawnHandled))
        return false;
    // The comparison is strict: a player exactly at KillHeight has not fallen yet.
    if (KillHeight > State.origin[2])
    {
        // In an active rogue run the fall is left to that run, and the attempt is not restarted
        // from here.
        if (Pawn.RogueRun->IsActive())
        {
            Pawn.RogueRun->ApplyFall();
            return false;
        }
        Pawn.Sounds->PlayRespawn();
        ResetToStart();
        return false;
    }

    if (Pawn.LobbyClient->IsRunTopActive() && Timer.state != ZVK_TIMER_RUNNING)
        Pawn.LobbyClient->FlushRunTop();
    bTickTimed = true;
    return true;
}

bool FZvkRaceRun::HandleTimerReset(const zvk_run_events& Events)
{
    if (!(Events.timer_bits & ZVK_TIMER_EV_RESET))
        return true;
    bTickTimed = false;
    // Sent before ResetToStart, so listeners hear of the reset while the ended attempt's split
    // notice is still in place.
    BroadcastRunEvent(EZvkRunEventKind::Reset, MovedTick, -1, 0.0);
    if (Pawn.RogueRun->IsActive())
    {
        Pawn.RogueRun->ApplyFall();
        return false;
    }
    // A respawn already handled in this tick keeps the sound from playing again; the run goes back
    // to its start either way.
    if (!bRespawnHandled)
        Pawn.Sounds->PlayRespawn();
    ResetToStart();
    return false;
}

// A start has restarted the map's gameplay by now.
void FZvkRaceRun::HandleTimedTick(const zvk_usercmd& Command, const zvk_run_events& RunEvents)
{
    const zvk_player_state& State = Sim.current;
    const uint64_t Tick = MovedTick;
    const uint32_t Events = RunEvents.timer_bits;
    Pawn.UpdateViewmodelMotion(Command, State);
    Pawn.Sounds->UpdateMovement(State);
    // The start comes before the sample and the append below, so the starting tick goes into a
    // fresh tracker and a fresh replay.
    if (Events & ZVK_TIMER_EV_STARTED)
        HandleStartEvent(State);
    const bool bFinished = (Events & ZVK_TIMER_EV_FINISHED) != 0;
    // bFinished keeps the finishing tick among the samples when the timer has already left its
    // running state.
    SpeedTracker().AddSample(&State, Command.msec, Timer.state == ZVK_TIMER_RUNNING || bFinished);
    bool bRecordTick = true;
    if (Pawn.LobbyClient->IsRunTopActive())
    {
        bRecordTick = Timer.state == ZVK_TIMER_RUNNING;
        if (bRecordTick)
            Pawn.LobbyClient->NoteRunSpeed(zvk_ps_horizontal_speed(&State), IsRunPostable(false));
    }
    if (bRecordTick && Timer.state == ZVK_TIMER_RUNNING && !bSkipRunReplay)
    {
        zvk_replay_append(&RunReplay, &Command, &State);
        // Follows the append: once 16 keyframes are at hand, the oldest 8 and their commands may
        // go to the disk.
        RunSpill.Relieve(RunReplay);
    }
    // Handled before the finish, which replaces the split notice if one tick brings both.
    if (Events & ZVK_TIMER_EV_CHECKPOINT)
        HandleCheckpointEvent(RunEvents, bFinished, Tick);
    // The frame must be in the demo before HandleFinishEvent, because filing a best asks for the
    // finished demo.
    Pawn.Demos->RecordFrame(Command, State, Events, Tick);
    if (bFinished)
        HandleFinishEvent(Tick);
    if (bFinished && Pawn.RogueRun->IsActive())
        Pawn.RogueRun->ClearRoom();
}

void FZvkRaceRun::HandleStartEvent(const zvk_player_state& State)
{
    FZvkRunSpeedTracker& Tracker = SpeedTracker();
    // A fresh tracker drops the last run's samples. bStartPending is set after the assignment,
    // which would otherwise wipe it.
    Tracker = FZvkRunSpeedTracker{};
    Tracker.bStartPending = true;
    BeginRunRecord();
    Pawn.LobbyClient->BeginRunTop(Pawn.GetCourseId(), GetStyleName(), RunMapHash, RunRulesHash, RunLoadout);
    Pawn.Sounds->PlayRunStart();
    const zvk_course* Loaded = Pawn.GetLoadedCourse();
    // Clearing bRunCounts keeps the finish from being filed as a personal best: these loadout bits
    // do not count on a course that has weapon rules of its own.
    if ((Rules.loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) && zvk_course_weapon_rules(Loaded))
        bRunCounts = false;
    zvk_replay_begin(&RunReplay, &Rules, Pawn.GetMapHash(), State.origin);
    RunSpill.Reset();
    // HandleTimedTick appends nothing while this is set. The finish tests bRunMarkedTas afresh
    // instead of relying on this flag.
    bSkipRunReplay = bRunTurnedToPractice || bRunMarkedTas;
    if (bBestReplayLoaded)
        zvk_replay_cursor_begin(&BestCursor, &BestReplay);
    ClearSplitNotice();
    PersonalBestTarget = FZvkRunTarget{};
    // The finish tile compares with this target, fixed at the start. It stays empty for a TAS run,
    // or when no best is known and BoardBestSeconds is not above 0.
    if (!bTasRun && BoardBestSeconds > 0.0f)
    {
        PersonalBestTarget.Seconds = BoardBestSeconds;
        PersonalBestTarget.Splits = BestSplits;
    }
    RefreshBoardBest();
    TakeSplitTarget();
    // A best from either the board or the run store will do. Without one, the checkpoint tile is
    // given an empty target.
    bHasBest = BoardBestSeconds > 0.0f || GetRunStore().GetBestSeconds(Pawn.GetCourseId(), GetStyleName(), GetLoadoutName()) > 0.0f;
    BroadcastRunEvent(EZvkRunEventKind::Start, Sim.tick_count, -1, 0.0);
}

// The tick's checkpoint events come in the checkpoints' order, each with its split.
void FZvkRaceRun::HandleCheckpointEvent(const zvk_run_events& Events, bool bFinishedToo, uint64_t Tick)
{
    // A tick that also finishes leaves the sound to PlayRecord in HandleFinishEvent.
    if (!bFinishedToo)
        Pawn.Sounds->PlayCheckpoint();
    int32_t Latest = -1;
    float LatestMs = 0.0f;
    for (int32_t Index = 0; Index < Events.count; ++Index)
    {
        const zvk_run_event& Event = Events.events[Index];
        if (Event.kind != ZVK_RUN_EV_CHECKPOINT)
            continue;
        BroadcastRunEvent(EZvkRunEventKind::Checkpoint, Tick, Event.checkpoint, Event.time_ms);
        // Every checkpoint event is broadcast, but one split is shown: the latest by time, and the
        // later event on a tie. Checkpoints 2 and 3 both at 5000 ms give Latest = 3 and a split of
        // 5 s.
        if (Latest < 0 || Event.time_ms >= LatestMs)
        {
            Latest = Event.checkpoint;
            LatestMs = Event.time_ms;
        }
    }
    if (Latest < 0)
        return;
    LastSplitIndex = Latest;
    LastSplitSeconds = LatestMs * 0.001f;
    RefreshBoardBest();
    TakeSplitTarget();
    SplitNotice = FZvkSplitTile::MakeCheckpoint(Latest, LastSplitSeconds, GetBestSplits(), bHasBest ? SplitTarget : FZvkRunTarget{});
    SplitNotice.ShownAt = Pawn.GetWorld() ? Pawn.GetWorld()->GetTimeSeconds() : 0.0;
    RecordCheckpointSplit(Latest, LastSplitSeconds);
}

void FZvkRaceRun::HandleFinishEvent(uint64_t Tick)
{
    Pawn.LobbyClient->ClearRunTop();
    // Turns the tick length into milliseconds: 8000 gives 8.0.
    const double TickMs = static_cast<double>(Sim.tick_length) / 1000.0;
    const float Ms = zvk_timer_elapsed(&Timer, Tick, TickMs);
    const float Seconds = Ms * 0.001f;
    BroadcastRunEvent(EZvkRunEventKind::Finish, Tick, -1, Ms);
    // Set before filing, because FilePersonalBest writes this replay out and takes
    // BestReplaySeconds from its run_time.
    RunReplay.run_time = Ms;
    // The hashes held for the run must still equal the current ones, so a run whose rules or map
    // changed on the way does not count.
    const bool bCounts = bRunCounts && !bRunMarkedTas && RunRulesHash == GetRulesHash() && RunMapHash == Pawn.GetMapHash() &&
                         Pawn.PracticeTools->RunMayFilePersonalBest();
    RefreshBoardBest();
    TakeSplitTarget();
    const uint8_t Rank = RankFinishTime(bCounts, Seconds, SplitTarget);

    std::vector<double> Splits;
    const int32_t Checkpoints = std::min(Timer.checkpoint_total, ZVK_TIMER_MAX_CHECKPOINTS);
    // A checkpoint that was not hit is stored as -1, which keeps the indices aligned. A hit one is
    // capped at the finish time, since rounding Seconds to a float could leave a split on the last
    // tick slightly above it.
    for (int32_t Index = 0; Index < Checkpoints; ++Index)
        Splits.push_back(
            Timer.checkpoint_hit[Index] ? std::min(zvk_timer_split(&Timer, Index, TickMs) * 0.001, static_cast<double>(Seconds)) : -1.0);
    SplitNotice = FZvkSplitTile::MakeFinish(Seconds, PersonalBestTarget.Seconds, SplitTarget);
    SplitNotice.ShownAt = Pawn.GetWorld() ? Pawn.GetWorld()->GetTimeSeconds() : 0.0;

    const bool bPostable = IsRunPostable(true);
    // A best whose replay went missing is filed again by a run as fast.
    const bool bReplayMissing = BoardBestSeconds > 0.0f && !bBestReplayLoaded && Seconds <= BoardBestSeconds;
    // The run must belong to the kind of board whose best is loaded. Against a best of 61.2 s,
    // 61.0 is filed, 61.3 is not, and 61.2 is filed only if the best's replay is not loaded. A
    // negative best means there is none yet.
    const bool bNewBest = bCounts && bPostable == bOnlineBoard && (BoardBestSeconds < 0.0f || Seconds < BoardBestSeconds || bReplayMissing);
    // The replay and its appearance first, the history last: a run stopped
    // between the two never leaves a best time with another run's replay.
    const bool bFiled = !bNewBest || FilePersonalBest(Seconds, Splits);
    // A finish that is no new best has nothing to file and is submitted directly; a failed filing
    // is not submitted at all.
    if (bFiled)
        SubmitFinishedRun(Seconds, Splits);
    if (bNewBest && bFiled)
        ZvkFilingJournalAfterHistory(FZvkLocalProfile::Get().GetProfileFolder());
    Pawn.Sounds->PlayRecord(Rank);
    if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && bCounts && !Pawn.IsOnline())
        Pawn.PostNotice("RUN", "Finished under the menu: " + hv::ZvkFormatNumberFixed(Seconds, 3) + " s" +
                                   (bNewBest ? ", a personal best" : "") + ".");
    if (!bNewBest && !bCounts && !bTasRun)
    {
        const std::string Sentence = "Practice finish: not submitted to leaderboards.";
        if (FZvkLocalProfile::Get().MarkNoticeSeen("practiceFinish"))
            Pawn.PostNotice("SYSTEM", Sentence);
        else
            Pawn.ConsolePrint("SYSTEM", Sentence);
    }
}

bool FZvkRaceRun::FilePersonalBest(float Seconds, const std::vector<double>& Splits)
{
    const std::string Path = CurrentPersonalReplayPath();
    GhostAppearance.Character = FZvkLocalProfile::Get().GetPreferences().character;
    // No gun is in hand until the weapon visuals land.
    GhostAppearance.Gun = -1;
    std::string Error;
    // Every file of the filing is named before the first moves.
    const std::string ProfileDir = FZvkLocalProfile::Get().GetProfileFolder();
    const FZvkFinishedDemo Demo = Pawn.Demos->FinishedDemo();
    // The parts on the disk must be back in front of the replay before it is written, or the file
    // would lack the run's older commands.
    if (!RunSpill.Restore(RunReplay))
        Error = "the run's records could not be read back from the disk";
    // The order matters: a failed restore opens no journal, and a journal that does not open
    // leaves the replay unwritten. In these cases the best in memory is not touched.
    if (!Error.empty() || !ZvkOpenFilingJournal(ProfileDir, {RunId, Path, Demo.Id, Demo.Path}, Error) ||
        !ZvkWritePersonalReplayFile(RunReplay, GhostAppearance, Path, Error))
    {
        ZvkDropFilingJournal(ProfileDir);
        Pawn.PostNotice("SYSTEM", "Your personal best was not filed: " + Error + ". The best before it stays as it was.");
        OnPersonalBestRefused.Broadcast();
        return false;
    }
    OnPersonalReplayFiled.Broadcast(Path);
    BoardBestSeconds = Seconds;
    BestSplits = Splits;
    Pawn.Figures->SetGhostAppearance(Pawn.GhostActor, GhostAppearance);
    // The run in memory becomes the replay just filed; the file is not read
    // back, and the finished run's records are not kept a second time.
    ZvkTakeReplayAsFiled(RunReplay, BestReplay);
    bBestReplayLoaded = true;
    BestReplaySeconds = BestReplay.run_time * 0.001f;
    // BestReplay has just been replaced, so the cursor has to begin again on its new contents.
    zvk_replay_cursor_begin(&BestCursor, &BestReplay);
    return true;
}

void FZvkRaceRun::TakeSplitTarget()
{
    SplitTarget = bTasRun ? FZvkRunTarget{} : RecordTarget;
}

void FZvkRaceRun::BroadcastRunEvent(EZvkRunEventKind Kind, uint64_t Tick, int32_t Checkpoint, double Milliseconds)
{
    Pawn.OnRunEvent.Broadcast(FZvkRunEvent{Kind, Tick, Checkpoint, Milliseconds});
}
