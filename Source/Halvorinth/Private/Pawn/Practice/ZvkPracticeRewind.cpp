// The rewind history on the pawn: a snapshot after every tick, and a rewind
// that puts a run back exactly as it was that many ticks ago.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t RewindSeconds = 30;
constexpr int32_t SnapshotsPerKeyframe = 64;
constexpr int64_t HistoryBudgetBytes = 64ll * 1024 * 1024;

double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}
}

FZvkPractice::FZvkPractice(AZvkPawn& InPawn) : Pawn(InPawn), Scratch(std::make_unique<FZvkRunSnapshot>())
{
}

// Sized for a keyed history's packed snapshots, from the command duration
// the rules then have; a history of the same length keeps its ring.
void FZvkPractice::PrepareHistory()
{
    const int32_t PackedBytes = ZvkPackedRunSnapshotBytes(Tas.HistorySpans);
    if (Tas.History.GetCapacity() > 0 && Tas.History.GetSnapshotBytes() == PackedBytes)
        return;
    const int32_t CommandMs = std::max(Pawn.Run().GetRules().command_msec, 1);
    const int32_t MaxSnapshots = static_cast<int32_t>(std::lround(RewindSeconds * 1000.0 / CommandMs));
    Tas.History.Init(PackedBytes, MaxSnapshots, SnapshotsPerKeyframe, HistoryBudgetBytes);
}

void FZvkPractice::AfterTick()
{
    // Every tick run in slow motion or stepped while paused marks the run.
    if (RunTimescale < 1.0f || Tas.bPaused)
        MarkRunAsTas();
    PushRewindSnapshot();
}

void FZvkPractice::CaptureRunMarks(FZvkRunSnapshotMarks& Out) const
{
    Out.Tracker = ZvkFindRunSpeedTracker(Pawn);
    Out.Tick = Pawn.Run().GetSim().tick_count;
    Out.LastSplitIndex = Pawn.Run().GetLastSplitIndex();
    Out.LastSplitSeconds = Pawn.Run().GetLastSplitSeconds();
    Out.bGunSelected = Pawn.Input().IsGunSelected();
    Out.bRunCounts = Pawn.Run().RunCounts();
    Out.bTasRun = Pawn.Run().IsTasRun();
    Out.bRunMarkedTas = Pawn.Run().IsRunMarkedTas();
    Out.bPositionAltered = Pawn.Run().IsPositionAltered();
    Out.Recording = Pawn.GetDemoRecordingPosition();
}

bool FZvkPractice::IsRewindHistoryCurrent(const zvk_world* World) const
{
    const FZvkRewindKey& Key = Tas.HistoryKey;
    return Key.bKeyed && Key.World == World && Key.MapHash == Pawn.GetMapHash() &&
           Key.RulesHash == Pawn.Run().GetRulesHash() && Key.Loadout == static_cast<uint8_t>(Pawn.Run().GetRules().loadout) &&
           Pawn.Run().GetSim().tick_count >= Key.LastCaptureTick && Key.VolumeCount == Pawn.Run().GetTimer().volume_count;
}

void FZvkPractice::ClearRewindHistory()
{
    Tas.History.Clear();
    Tas.HistoryKey = FZvkRewindKey{};
}

void FZvkPractice::PushRewindSnapshot()
{
    const zvk_world* World = Pawn.GetCollisionWorld();
    if (!World)
        return;
    if (Pawn.Run().GetTimer().state == ZVK_TIMER_FINISHED)
    {
        if (Tas.History.GetCount() > 0)
            ClearRewindHistory();
        return;
    }
    // A capture happens every tick: it is counted, not timed, as the clock
    // read would cost about as much as the capture's own work.
    if (!IsRewindHistoryCurrent(World))
    {
        ClearRewindHistory();
        const FZvkRaceRun& Run = Pawn.Run();
        Tas.HistoryKey = FZvkRewindKey{World, Pawn.GetMapHash(), Run.GetRulesHash(), static_cast<uint8_t>(Run.GetRules().loadout), 0, true,
                                       Run.GetTimer().volume_count};
        Tas.HistorySpans = ZvkRunSnapshotTickSpans(Pawn.GetLoadedCourse(), Run.GetRules(), Run.GetTimer());
        PrepareHistory();
    }
    Tas.HistoryKey.LastCaptureTick = Pawn.Run().GetSim().tick_count;
    // Only what a tick can change goes into the history; the rest of every
    // image is its first snapshot's, kept whole.
    FZvkRunSnapshotMarks Marks;
    CaptureRunMarks(Marks);
    if (Tas.History.GetCount() == 0)
    {
        Tas.HistoryBase.resize(static_cast<size_t>(ZvkRunSnapshotBytes()));
        ZvkWriteRunSnapshot(Pawn.Run().GetSim().current, Pawn.Run().GetTimer(), Marks, Tas.HistoryBase.data());
    }
    ZvkPackRunSnapshot(Pawn.Run().GetSim().current, Pawn.Run().GetTimer(), Marks, Tas.HistorySpans, Tas.History.GetPushArea());
    Tas.History.PushArea();
    ++Tas.Captures;
}

int32_t FZvkPractice::RewindTicks(int32_t N)
{
    if (N <= 0)
        return 0;
    if (!IsRewindHistoryCurrent(Pawn.GetCollisionWorld()))
        ClearRewindHistory();
    N = std::min(N, Tas.History.GetCount() - 1);
    if (N > 0 && Tas.History.Get(N, Packed))
    {
        Image = Tas.HistoryBase;
        ZvkUnpackRunSnapshot(Packed.data(), Tas.HistorySpans, Image.data());
        ZvkReadRunSnapshot(Image.data(), *Scratch);
        if (Pawn.Run().GetSim().tick_count >= Scratch->Tick)
        {
            Tas.History.DropNewest(N);
            RestoreRunSnapshot(*Scratch);
            return N;
        }
        ClearRewindHistory();
    }
    if (!Tas.bRewindLimitShown)
    {
        Tas.bRewindLimitShown = true;
        Pawn.PostNotice("SYSTEM", Pawn.Run().GetTimer().state == ZVK_TIMER_FINISHED
                                      ? "Rewind stops at the finish: restart, or Restore a saved position (F6)."
                                      : "Rewind reaches " + std::to_string(RewindSeconds) + " seconds back within this run: nothing further.");
    }
    return 0;
}

void FZvkPractice::ResetSavePointHold()
{
    bSavePointKeyDown = false;
    bSavePointHoldUsed = false;
    SavePointHoldSeconds = 0.0f;
}

void FZvkPractice::PutBackPlayerState(const zvk_player_state& State)
{
    zvk_sim& Sim = Pawn.Run().EditSim();
    std::memcpy(&Sim.current, &State, sizeof Sim.current);
    Sim.current.event_count = 0;
    std::memcpy(&Sim.previous, &Sim.current, sizeof Sim.previous);
    Pawn.View().SetPitch(Sim.current.view_angles[0]);
    Pawn.View().SetYaw(Sim.current.view_angles[1]);
    Pawn.View().SetRoll(Sim.current.view_angles[2]);
    Sim.accumulator = 0;
    zvk_sim_set_moves(&Sim, 0, 0, 0, 0);
    zvk_sim_set_angles(&Sim, Sim.current.view_angles);
}

void FZvkPractice::PutBackTimer(const zvk_timer& Saved, uint64_t CapturedTick)
{
    // The clock goes on: the run's marks move by the ticks since the
    // capture, so that the run's elapsed time is the captured one.
    const uint64_t Shift = Pawn.Run().GetSim().tick_count - CapturedTick;
    zvk_timer& Timer = Pawn.Run().EditTimer();
    std::memcpy(&Timer, &Saved, sizeof Timer);
    if (Timer.state != ZVK_TIMER_IDLE)
        Timer.start_tick += Shift;
    if (Timer.state == ZVK_TIMER_FINISHED)
        Timer.finish_tick += Shift;
    for (int32_t Index = 0; Index < ZVK_TIMER_MAX_CHECKPOINTS; ++Index)
        if (Timer.checkpoint_hit[Index])
            Timer.checkpoint_ticks[Index] += Shift;
}

void ZvkRestoreMotionFlags(FZvkMotionFlags& Flags, const zvk_player_state& State)
{
    Flags.bGrounded = State.walking != 0;
    Flags.bSurfing = State.ground_plane != 0 && !Flags.bGrounded && State.rail < 0;
    Flags.bSurfingLeft = Flags.bSurfing && State.ground_normal[0] * State.velocity[1] - State.ground_normal[1] * State.velocity[0] < 0.0f;
    Flags.bGroundedSinceRead = false;
    Flags.bSurfedSinceRead = false;
}

void FZvkPractice::PresentRestoredState(uint64_t CapturedTick)
{
    // The view jumps to the restored moment: no blend from where it was, no
    // landing sound, and the motion the state lines and the figure read is
    // the restored state's, not what the undone ticks latched.
    Pawn.View().NoteReset();
    ZvkRestoreMotionFlags(Pawn.Motion().Lobby(), Pawn.Run().GetSim().current);
    ZvkRestoreMotionFlags(Pawn.Motion().Figure(), Pawn.Run().GetSim().current);
    Pawn.Sounds->PrimeMovement();
    // Jumps of the undone ticks leave the HUD's jump speeds.
    Pawn.TrimJumpSpeeds(CapturedTick);
    // The personal-best ghost races on from the restored run time.
    const zvk_course* Loaded = Pawn.GetLoadedCourse();
    if (Pawn.Run().IsBestReplayLoaded() && Loaded)
    {
        const int32_t Elapsed = Pawn.Run().GetTimer().state == ZVK_TIMER_RUNNING
                                    ? static_cast<int32_t>(Pawn.Run().GetSim().tick_count - Pawn.Run().GetTimer().start_tick)
                                    : 0;
        zvk_replay_cursor_seek(&Pawn.Run().GetGhostCursor(), Loaded, &Pawn.Run().GetRules(), Elapsed);
    }
    Pawn.ShotWatchers->PushRestored();
    Pawn.LevelCourse->UpdateClipBrushMovers(Pawn.Run().GetSim().current);
    // Nothing drawn for the undone ticks stays: the chase camera and own
    // figure start afresh, the trails are emptied, and the record ghost
    // stands at the restored run time.
    Pawn.ViewHelpers->RestartAtRestoredMoment();
    Pawn.Figures->ClearTrails();
    Pawn.PlaceRecordGhost();
}

void FZvkPractice::RestoreRunSnapshot(const FZvkRunSnapshot& Snapshot)
{
    const auto Start = std::chrono::steady_clock::now();
    ResetSavePointHold();
    Pawn.Input().SetPendingWeaponSlot(0);
    Pawn.Weapons->ResetForRestart();

    // The undone ticks leave the demo too; an entry from before the run
    // start abandons the attempt and its frames become pre-roll again. A
    // refused cut leaves the recording alone, unless an attempt is still
    // being recorded: it would keep ticks that no longer happened.
    const bool bBeforeRunStart = Snapshot.Timer.state == ZVK_TIMER_IDLE;
    if (!Pawn.RewindDemoRecording(Snapshot.Recording.FrameCounter, Snapshot.Recording.Generation, bBeforeRunStart) &&
        Pawn.GetDemoRecordingPosition().bCanCut)
        Pawn.Demos->RestartRecording();
    Pawn.Run().DropRunReplay();
    if (Snapshot.bRunMarkedTas)
        Pawn.Run().SetRunMarkedTas(true);
    if (Snapshot.bPositionAltered)
        Pawn.Run().SetPositionAltered(true);

    PutBackPlayerState(Snapshot.State);
    PutBackTimer(Snapshot.Timer, Snapshot.Tick);
    // Marked as the restored run state has it: a timed run goes on as a
    // segmented one, a moment before the start makes the next run TAS.
    MarkRunAsTas();

    Pawn.Input().SetGunSelected(Snapshot.bGunSelected);
    Pawn.Run().ClearSplitNotice();
    ZvkFindRunSpeedTracker(Pawn) = Snapshot.Tracker;
    Pawn.Run().SetLastSplit(Snapshot.LastSplitIndex, Snapshot.LastSplitSeconds);
    PresentRestoredState(Snapshot.Tick);
    Tas.RestoreSeconds += SecondsSince(Start);
    ++Tas.Restores;
}
