#include "Game/Demos/Public/ZvkWeaponSway.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Actor/ZvkReplayCopy.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Pawn/Public/ZvkPawnTickInput.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Platform/Public/Text/ZvkNumberText.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
bool IsOnGround(const zvk_player_state& State)
{
    return State.walking != 0;
}
}

void AZvkPawn::OnSimulationTick(const zvk_usercmd& Command, const zvk_player_state& State, const zvk_player_state& Previous, uint64_t Tick)
{
    if (Mode().Is(EZvkPawnMode::Noclip))
        return;
    RecordJumpSpeed(Command, State, Previous, Tick);
    Weapons->HandleGunEvents(Command, State, Tick);
    UpdateMotionFlags(LobbyMotion, State);
    UpdateMotionFlags(FigureMotion, State);
    NoteLobbyMovement(State);
    if (State.pm_flags & ZVK_PMF_TELEPORTED)
    {
        ViewPitch = State.view_angles[0];
        ViewYaw = State.view_angles[1];
        ViewRoll = State.view_angles[2];
        ++ViewResetCount;
        InputPart.HoldTickAngles(State.view_angles);
    }
    Weapons->HandleWeaponEvents(State);
    if (FZvkPawnQ3Effects* Q3Effects = ZvkPawnQ3EffectsOf(*this))
        Q3Effects->HandleTick(State);
    const bool bRespawnHandled = MapGameplay && MapGameplay->ProcessEvents(State);

    if (KillHeight > State.origin[2])
    {
        if (bRogueRunActive)
            return RogueRun->ApplyFall();
        Sounds->PlayRespawn();
        ResetToStart();
        return;
    }

    int32_t HitBefore[ZVK_TIMER_MAX_CHECKPOINTS];
    std::memcpy(HitBefore, Timer.checkpoint_hit, sizeof HitBefore);
    if (LobbyClient->IsRunTopActive() && Timer.state != ZVK_TIMER_RUNNING)
        LobbyClient->FlushRunTop();
    const uint32_t Events = zvk_timer_update(&Timer, &State, Previous.origin, Tick);

    if (Events & ZVK_TIMER_EV_RESET)
    {
        BroadcastRunEvent(EZvkRunEventKind::Reset, Tick, -1, 0.0);
        if (bRogueRunActive)
            return RogueRun->ApplyFall();
        if (!bRespawnHandled)
            Sounds->PlayRespawn();
        ResetToStart();
        return;
    }

    UpdateViewmodelMotion(Command, State);
    Sounds->UpdateMovement(State);
    if (Events & ZVK_TIMER_EV_STARTED)
        HandleStartEvent(State);
    const bool bFinished = (Events & ZVK_TIMER_EV_FINISHED) != 0;
    SpeedTracker().AddSample(&State, Command.msec, Timer.state == ZVK_TIMER_RUNNING || bFinished);
    bool bRecordTick = true;
    if (LobbyClient->IsRunTopActive())
    {
        bRecordTick = Timer.state == ZVK_TIMER_RUNNING;
        if (bRecordTick)
            LobbyClient->NoteRunSpeed(zvk_ps_horizontal_speed(&State), IsRunPostable(false));
    }
    if (bRecordTick && Timer.state == ZVK_TIMER_RUNNING && !bSkipRunReplay)
        zvk_replay_append(&RunReplay, &Command, &State);
    if (Events & ZVK_TIMER_EV_CHECKPOINT)
        HandleCheckpointEvent(HitBefore, bFinished, Tick);
    Demos->RecordFrame(Command, State, Events, Tick);
    if (bFinished)
        HandleFinishEvent(Tick);
    if (bFinished && bRogueRunActive)
        RogueRun->ClearRoom();
}

void AZvkPawn::UpdateMotionFlags(FZvkMotionFlags& Flags, const zvk_player_state& State) const
{
    const bool bOnGround = ::IsOnGround(State);
    const bool bSurfing = State.ground_plane != 0 && !bOnGround && State.rail < 0;
    const bool bLeft = State.ground_normal[0] * State.velocity[1] - State.ground_normal[1] * State.velocity[0] < 0.0f;
    if (Flags.bGrounded && !bOnGround && State.velocity[2] > 0.0f)
        ++Flags.JumpCount;
    Flags.bGrounded = bOnGround;
    Flags.bSurfing = bSurfing;
    Flags.bGroundedSinceRead |= bOnGround;
    if (bSurfing)
    {
        Flags.bSurfedSinceRead = true;
        Flags.bLastSurfLeft = bLeft;
        Flags.bSurfingLeft = bLeft;
    }
    else
        Flags.bSurfingLeft = false;
}

void AZvkPawn::UpdateViewmodelMotion(const zvk_usercmd& Command, const zvk_player_state& State)
{
    ZvkAdvanceWeaponSway(ViewmodelMotion, Command, State);
}

void AZvkPawn::HandleStartEvent(const zvk_player_state& State)
{
    FZvkRunSpeedTracker& Tracker = SpeedTracker();
    Tracker = FZvkRunSpeedTracker{};
    Tracker.bStartPending = true;
    BeginRunRecord();
    LobbyClient->BeginRunTop(GetCourseId(), GetStyleName(), RunMapHash, RunRulesHash, RunLoadout);
    Sounds->PlayRunStart();
    const zvk_world* World = GetCollisionWorld();
    if ((Rules.loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) && zvk_world_weapon_rules(World))
        bRunCounts = false;
    zvk_gp_restart(World, &Sim.current, &Rules);
    zvk_replay_begin(&RunReplay, &Rules, GetMapHash(), State.origin);
    bSkipRunReplay = bRunTurnedToPractice || bRunMarkedTas;
    if (bBestReplayLoaded)
        zvk_replay_cursor_begin(&BestCursor, &BestReplay);
    ClearSplitNotice();
    PersonalBestTarget = FZvkRunTarget{};
    if (!bTasRun && BoardBestSeconds > 0.0f)
    {
        PersonalBestTarget.Seconds = BoardBestSeconds;
        PersonalBestTarget.Splits = BestSplits;
    }
    RefreshBoardBest();
    TakeSplitTarget();
    bHasBest = BoardBestSeconds > 0.0f || GetRunStore().GetBestSeconds(GetCourseId(), GetStyleName(), GetLoadoutName()) > 0.0f;
    BroadcastRunEvent(EZvkRunEventKind::Start, Sim.tick_count, -1, 0.0);
}

void AZvkPawn::HandleCheckpointEvent(const int32_t HitBefore[ZVK_TIMER_MAX_CHECKPOINTS], bool bFinishedToo, uint64_t Tick)
{
    if (!bFinishedToo)
        Sounds->PlayCheckpoint();
    const double TickMs = static_cast<double>(Sim.tick_length) / 1000.0;
    int32_t Latest = -1;
    float LatestMs = 0.0f;
    for (int32_t Index = 0; Index < ZVK_TIMER_MAX_CHECKPOINTS; ++Index)
    {
        if (!Timer.checkpoint_hit[Index] || HitBefore[Index])
            continue;
        const float Ms = zvk_timer_split(&Timer, Index, TickMs);
        BroadcastRunEvent(EZvkRunEventKind::Checkpoint, Tick, Index, Ms);
        if (Latest < 0 || Ms >= LatestMs)
        {
            Latest = Index;
            LatestMs = Ms;
        }
    }
    if (Latest < 0)
        return;
    LastSplitIndex = Latest;
    LastSplitSeconds = LatestMs * 0.001f;
    RefreshBoardBest();
    TakeSplitTarget();
    SplitNotice = FZvkSplitTile::MakeCheckpoint(Latest, LastSplitSeconds, GetBestSplits(), bHasBest ? SplitTarget : FZvkRunTarget{});
    SplitNotice.ShownAt = GetWorld() ? GetWorld()->GetTimeSeconds() : 0.0;
    RecordCheckpointSplit(Latest, LastSplitSeconds);
}

void AZvkPawn::HandleFinishEvent(uint64_t Tick)
{
    LobbyClient->ClearRunTop();
    const double TickMs = static_cast<double>(Sim.tick_length) / 1000.0;
    const float Ms = zvk_timer_elapsed(&Timer, Tick, TickMs);
    const float Seconds = Ms * 0.001f;
    BroadcastRunEvent(EZvkRunEventKind::Finish, Tick, -1, Ms);
    RunReplay.run_time = Ms;
    const bool bCounts = bRunCounts && !bRunMarkedTas && RunRulesHash == GetRulesHash() && RunMapHash == GetMapHash() && PracticeTools->RunMayFilePersonalBest();
    RefreshBoardBest();
    TakeSplitTarget();
    const uint8_t Rank = RankFinishTime(bCounts, Seconds, SplitTarget);

    std::vector<double> Splits;
    const int32_t Checkpoints = std::min(Timer.checkpoint_total, ZVK_TIMER_MAX_CHECKPOINTS);
    for (int32_t Index = 0; Index < Checkpoints; ++Index)
        Splits.push_back(Timer.checkpoint_hit[Index] ? std::min(zvk_timer_split(&Timer, Index, TickMs) * 0.001, static_cast<double>(Seconds)) : -1.0);
    SplitNotice = FZvkSplitTile::MakeFinish(Seconds, PersonalBestTarget.Seconds, SplitTarget);
    SplitNotice.ShownAt = GetWorld() ? GetWorld()->GetTimeSeconds() : 0.0;

    const bool bPostable = IsRunPostable(true);
    // A best whose replay went missing is filed again by a run as fast.
    const bool bReplayMissing = BoardBestSeconds > 0.0f && !bBestReplayLoaded && Seconds <= BoardBestSeconds;
    const bool bNewBest =
        bCounts && bPostable == bOnlineBoard && (BoardBestSeconds < 0.0f || Seconds < BoardBestSeconds || bReplayMissing);
    // The replay and its appearance first, the history last: a run stopped
    // between the two never leaves a best time with another run's replay.
    const bool bFiled = !bNewBest || FilePersonalBest(Seconds, Splits);
    if (bFiled)
        SubmitFinishedRun(Seconds, Splits);
    Sounds->PlayRecord(Rank);
    if (Mode().HasOverlay(EZvkPawnOverlay::Menu) && bCounts && !IsOnline())
        PostNotice("RUN", "Finished under the menu: " + hv::ZvkFormatNumberFixed(Seconds, 3) + " s" + (bNewBest ? ", a personal best" : "") + ".");
    if (!bNewBest && !bCounts && !bTasRun)
    {
        const std::string Sentence = "Practice finish: not submitted to leaderboards.";
        if (FZvkLocalProfile::Get().MarkNoticeSeen("practiceFinish"))
            PostNotice("SYSTEM", Sentence);
        else
            ConsolePrint("SYSTEM", Sentence);
    }
}

bool AZvkPawn::FilePersonalBest(float Seconds, const std::vector<double>& Splits)
{
    const std::string Path = CurrentPersonalReplayPath();
    GhostAppearance.Character = FZvkLocalProfile::Get().GetPreferences().character;
    // No gun is in hand until the weapon visuals land.
    GhostAppearance.Gun = -1;
    std::string Error;
    if (!ZvkWritePersonalReplayFile(RunReplay, GhostAppearance, Path, Error))
    {
        PostNotice("SYSTEM", "Your personal best was not filed: " + Error + ". The best before it stays as it was.");
        return false;
    }
    OnPersonalReplayFiled.Broadcast(Path);
    BoardBestSeconds = Seconds;
    BestSplits = Splits;
    if (AZvkGhostFigure* Ghost = GhostActor.Get())
        Ghost->SetAppearance(GhostAppearance);
    // The run in memory is the replay just filed; the file is not read back.
    ZvkCopyReplayAsFiled(RunReplay, BestReplay);
    bBestReplayLoaded = true;
    BestReplaySeconds = BestReplay.run_time * 0.001f;
    zvk_replay_cursor_begin(&BestCursor, &BestReplay);
    return true;
}

void AZvkPawn::ClearSplitNotice()
{
    SplitNotice = FZvkSplitNotice{};
    SplitNotice.CheckpointIndex = -1;
    LastSplitIndex = -1;
    LastSplitSeconds = -1.0f;
}

void AZvkPawn::EmptyTargets()
{
    PersonalBestTarget = FZvkRunTarget{};
    SplitTarget = FZvkRunTarget{};
}

void AZvkPawn::TakeSplitTarget()
{
    SplitTarget = bTasRun ? FZvkRunTarget{} : RecordTarget;
}

void AZvkPawn::BroadcastRunEvent(EZvkRunEventKind Kind, uint64_t Tick, int32_t Checkpoint, double Milliseconds)
{
    OnRunEvent.Broadcast(FZvkRunEvent{Kind, Tick, Checkpoint, Milliseconds});
}
