/*
 * Layers spectating over the racing keys: following a racer changes what jump and camera do, and
 * an editor underneath takes over boost, wheel and editor keys. Whatever neither claims falls
 * through to FZvkRaceKeys.
 */
#include "Game/Pawn/Input/ZvkModeKeys.h"
#include "Game/Pawn/Public/ZvkPawn.h"

bool FZvkSpectateKeys::IsEditorBeneath() const
{
    return Pawn.Mode().Is(EZvkPawnMode::Editor);
}

// The press that stops following does not also set the jump flag; only the next one does.
void FZvkSpectateKeys::PressJump()
{
    if (Pawn.Spectating->IsFollowingRacer())
        Pawn.Spectating->StopFollowing();
    else
        FZvkRaceKeys::PressJump();
}

void FZvkSpectateKeys::PressFire()
{
    Pawn.Spectating->FollowNextRacer();
}

void FZvkSpectateKeys::PressBoost()
{
    IsEditorBeneath() ? EditorKeys.PressBoost() : FZvkRaceKeys::PressBoost();
}

void FZvkSpectateKeys::PressCamera()
{
    if (Pawn.Spectating->IsFollowingRacer())
        Pawn.Spectating->ToggleChaseCamera();
    else
        FZvkRaceKeys::PressCamera();
}

void FZvkSpectateKeys::PressEditorKey(const char* Action)
{
    if (IsEditorBeneath())
        EditorKeys.PressEditorKey(Action);
}

void FZvkSpectateKeys::CycleWeapon(int32_t Direction)
{
    if (!IsEditorBeneath())
        FZvkRaceKeys::CycleWeapon(Direction);
}

void FZvkSpectateKeys::TurnWheel(const std::string& Key, int32_t Direction, const FZvkCommandBind* Bind)
{
    IsEditorBeneath() ? EditorKeys.TurnWheel(Key, Direction, Bind) : FZvkRaceKeys::TurnWheel(Key, Direction, Bind);
}

// With the editor beneath, TurnWheel never reached the racing keys, so there is no jump flag to
// lift.
void FZvkSpectateKeys::ReleaseWheel(const std::string& Key)
{
    if (!IsEditorBeneath())
        FZvkRaceKeys::ReleaseWheel(Key);
}
