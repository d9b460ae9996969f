/*
 * Puts the pawn back at its start in two depths. ResetToStart begins another attempt on the same
 * course and keeps the timer's map and the spawn. ResetRun also rebuilds what hangs on the level
 * and the rules: the timer's map, the kill height, the spawn, the loadout and the board's best.
 * Both let a practice save point replace the start before the simulation is set up from it.
 */
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Lobby/Public/ZvkPawnShotChannel.h"
#include "Game/Pawn/Public/ZvkPawn.h"

namespace
{
constexpr float NoKillHeight = -100000.0f;
// How far below the course's lowest brush a fall ends the attempt.
constexpr float KillDepth = 2048.0f;
}

void AZvkPawn::ResetToStart()
{
    // Read before the mode is left, since the choice of start below still needs it.
    const bool bWasNoclip = Mode().Is(EZvkPawnMode::Noclip);
    PawnMode.Leave(EZvkPawnMode::Noclip);
    Demos->RestartRecording();
    // In the editor only noclip and the recording are touched; the run's state stays as it was.
    if (Mode().Is(EZvkPawnMode::Editor))
        return;
    bRunMarkedTas = false;
    bPositionAltered = false;
    bTasRun = false;
    Weapons->ResetForRestart();
    InputPart.SetHeld(EZvkHeldKey::Fire, false);
    InputPart.SetPendingWeaponSlot(0);
    // A practice save point takes the start's place unless noclip was on.
    float Start[3] = {SpawnOrigin[0], SpawnOrigin[1], SpawnOrigin[2]};
    if (PracticeTools->PlaceRestart(false, !bWasNoclip, Start, ViewPitch, ViewYaw))
        ViewRoll = 0.0f;
    InitSimulation(Start, true);
    ++RunRestartCount;
    ZvkResetPawnShotEvents(*this);
    zvk_timer_reset(&Timer);
    ClearSplitNotice();
    ++ViewResetCount;
    Sounds->PrimeMovement();
}

void AZvkPawn::ResetRun()
{
    bRunMarkedTas = false;
    bPositionAltered = false;
    bTasRun = false;
    Weapons->ResetForRestart();
    Demos->RestartRecording();
    InputPart.SetHeld(EZvkHeldKey::Fire, false);
    InputPart.SetPendingWeaponSlot(0);

    AZvkLevel* Course = Level.Get();
    const bool bCourseLoaded = Course && Course->CollisionWorld && Course->bHasMapEntities;
    zvk_timer_clear(&Timer);
    if (bCourseLoaded)
        zvk_timer_load_map(&Timer, Course->CollisionWorld, &Course->MapEntities);
    KillHeight = NoKillHeight;
    float Mins[3];
    float Maxs[3];
    // Without a loaded course, brushes or bounds the height stays at NoKillHeight. A lowest brush
    // at -512 gives -512 - 2048 = -2560.
    if (bCourseLoaded && zvk_world_brush_count(Course->CollisionWorld) > 0 && zvk_world_bounds(Course->CollisionWorld, Mins, Maxs))
        KillHeight = Mins[2] - KillDepth;
    if (Course && Course->bHasPlayerStart)
        Course->FindPlayerStart(Rules.style, SpawnOrigin, ViewYaw);
    BindLoadoutToLevel();
    // Taken after FindPlayerStart, which may have moved the spawn. It is a copy, so a save point
    // changes this start and not SpawnOrigin.
    float Start[3] = {SpawnOrigin[0], SpawnOrigin[1], SpawnOrigin[2]};
    if (PracticeTools->PlaceRestart(true, true, Start, ViewPitch, ViewYaw))
        ViewRoll = 0.0f;
    InitSimulation(Start, false);
    ++RunRestartCount;
    ++ViewResetCount;

    zvk_replay_free(&RunReplay);
    ClearSplitNotice();
    EmptyTargets();
    // Cleared before the load, so the earlier board's best does not count when none is found for
    // this one.
    bHasBest = false;
    LoadPersonalBest();
    StoreAbandonedRun();
    RefreshBoardBest();
}
