// The pawn inside every tick, before the timer reads it: its jump speeds,
// weapons, motion and view; the run's own logic follows in the race run.

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnTickInput.h"
#include "Game/Pawn/Public/ZvkWeaponSway.h"

bool AZvkPawn::OnSimulationTick(const zvk_usercmd& Command, const zvk_player_state& State, const zvk_player_state& Previous, uint64_t Tick,
                                bool& bOutRespawnHandled)
{
    if (Mode().Is(EZvkPawnMode::Noclip))
        return false;
    RecordJumpSpeed(Command, State, Previous, Tick);
    Weapons->HandleGunEvents(Command, State, Tick);
    MotionPart.NoteTick(State);
    NoteLobbyMovement(State);
    if (State.pm_flags & ZVK_PMF_TELEPORTED)
    {
        View().SetPitch(State.view_angles[0]);
        View().SetYaw(State.view_angles[1]);
        View().SetRoll(State.view_angles[2]);
        View().NoteReset();
        InputPart.HoldTickAngles(State.view_angles);
    }
    Weapons->HandleWeaponEvents(State);
    QuakeEffects->HandleTick(State);
    bOutRespawnHandled = MapGameplay && MapGameplay->ProcessEvents(State);
    return true;
}

void AZvkPawn::UpdateViewmodelMotion(const zvk_usercmd& Command, const zvk_player_state& State)
{
    ZvkAdvanceWeaponSway(MotionPart.Viewmodel(), Command, State);
}
