// The run back at its start: a restart of the attempt, or a new run on the
// course's board with its bests read again.

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkRaceRun.h"

namespace
{
// Puts a run back at its start in two ways. ResetToStart restarts the attempt on the same board,
// and returns before touching the run if the pawn is in the editor mode. ResetRun also reloads the
// course timer, the kill height, the start and the bests. Both clear the practice and TAS marks,
// let PlaceRestart replace the start and the view angles, and hand the resulting position to
// InitSimulation.
constexpr float NoKillHeight = -100000.0f;
// How far below the course's lowest brush a fall ends the attempt.
constexpr float KillDepth = 2048.0f;
}

void FZvkRaceRun::ResetToStart()
{
    // Read before LeaveMode, since afterwards the mode no longer tells whether noclip was on.
    const bool bWasNoclip = Pawn.Mode().Is(EZvkPawnMode::Noclip);
    Pawn.LeaveMode(EZvkPawnMode::Noclip);
    Pawn.Demos->RestartRecording();
    if (Pawn.Mode().Is(EZvkPawnMode::Editor))
        return;
    bRunMarkedTas = false;
    bPositionAltered = false;
    bTasRun = false;
    Pawn.Weapons->ResetForRestart();
    Pawn.Input().SetHeld(EZvkHeldKey::Fire, false);
    Pawn.Input().SetPendingWeaponSlot(0);
    // A practice save point takes the start's place unless noclip was on.
    float Start[3] = {SpawnOrigin[0], SpawnOrigin[1], SpawnOrigin[2]};
    float Pitch = Pawn.View().Pitch();
    float Yaw = Pawn.View().Yaw();
    const bool bPlaced = Pawn.PracticeTools->PlaceRestart(false, !bWasNoclip, Start, Pitch, Yaw);
    Pawn.View().SetPitch(Pitch);
    Pawn.View().SetYaw(Yaw);
    if (bPlaced)
        Pawn.View().SetRoll(0.0f);
    InitSimulation(Start, true);
    ++RunRestartCount;
    Pawn.ResetShotEvents();
    zvk_timer_reset(&Timer);
    ClearSplitNotice();
    Pawn.View().NoteReset();
    Pawn.Sounds->PrimeMovement();
}

void FZvkRaceRun::ResetRun()
{
    bRunMarkedTas = false;
    bPositionAltered = false;
    bTasRun = false;
    Pawn.Weapons->ResetForRestart();
    Pawn.Demos->RestartRecording();
    Pawn.Input().SetHeld(EZvkHeldKey::Fire, false);
    Pawn.Input().SetPendingWeaponSlot(0);

    const zvk_world* World = Pawn.GetCollisionWorld();
    const zvk_map* Entities = Pawn.GetCourseEntities();
    LoadCourseTimer(Pawn.GetLoadedCourse(), Entities);
    KillHeight = NoKillHeight;
    float Mins[3];
    float Maxs[3];
    // With the lowest brush at -512 the kill height is -512 - 2048 = -2560. Without entities,
    // brushes or bounds it stays at NoKillHeight.
    if (Entities && zvk_world_brush_count(World) > 0 && zvk_world_bounds(World, Mins, Maxs))
        KillHeight = Mins[2] - KillDepth;
    float StartYaw = Pawn.View().Yaw();
    Pawn.FindCourseStart(Rules.style, SpawnOrigin, StartYaw);
    Pawn.View().SetYaw(StartYaw);
    BindLoadoutToLevel();
    float Start[3] = {SpawnOrigin[0], SpawnOrigin[1], SpawnOrigin[2]};
    float Pitch = Pawn.View().Pitch();
    float Yaw = Pawn.View().Yaw();
    const bool bPlaced = Pawn.PracticeTools->PlaceRestart(true, true, Start, Pitch, Yaw);
    Pawn.View().SetPitch(Pitch);
    Pawn.View().SetYaw(Yaw);
    if (bPlaced)
        Pawn.View().SetRoll(0.0f);
    InitSimulation(Start, false);
    ++RunRestartCount;
    Pawn.View().NoteReset();

    zvk_replay_free(&RunReplay);
    // The parts set aside belong to the replay just freed; kept, they would be restored in front
    // of the next run's records.
    RunSpill.Reset();
    ClearSplitNotice();
    EmptyTargets();
    bHasBest = false;
    LoadPersonalBest();
    StoreAbandonedRun();
    RefreshBoardBest();
}

void FZvkRaceRun::ClearSplitNotice()
{
    SplitNotice = FZvkSplitNotice{};
    // Index 0 is a real checkpoint, so -1 stands for none.
    SplitNotice.CheckpointIndex = -1;
    LastSplitIndex = -1;
    LastSplitSeconds = -1.0f;
}

void FZvkRaceRun::EmptyTargets()
{
    PersonalBestTarget = FZvkRunTarget{};
    SplitTarget = FZvkRunTarget{};
}
