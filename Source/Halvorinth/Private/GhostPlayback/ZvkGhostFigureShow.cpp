/*
 * Passes a ghost's replay on to its figure: weapon events with the buttons held at the cursor's
 * tick, movement samples, seeks and the view fade.
 */
#include "GhostPlayback/ZvkGhostFigureShow.h"

#include "Figures/ZvkFigures.h"

void FZvkGhostFigureShow::ResetWeaponEvents()
{
    Figure.ResetWeaponEvents();
}

void FZvkGhostFigureShow::PlayWeaponEventsTo(const zvk_player_state& State, double TickSeconds)
{
    // Tick n is the state after command n - 1; before the first there is none.
    const zvk_replay* Replay = Cursor.replay;
    const int32_t Tick = Cursor.tick;
    // With 10 commands, ticks 1 to 10 read commands 0 to 9; another tick, or no replay, plays with
    // no buttons. Tick 0 would pass the upper bound, so the test for 1 keeps the index from being
    // -1.
    const bool bHasCommand = Replay && Tick >= 1 && static_cast<uint32_t>(Tick) <= Replay->command_count;
    Figure.PlayTickEvents(State, Tick, TickSeconds, bHasCommand ? Replay->commands[Tick - 1].buttons : 0u);
}

void FZvkGhostFigureShow::SeekWeaponEvents(double Seconds)
{
    Figure.SeekWeaponEvents(Seconds);
}

void FZvkGhostFigureShow::ApplyFrame(const FZvkFigureMotionSample& Sample, const zvk_player_state& State)
{
    Figure.SetMovementState(State.weapon_section.state);
    Figure.ApplyFrame(Sample);
}

void FZvkGhostFigureShow::UpdateViewFade(const hv::Vector3& CameraLocation)
{
    Figure.UpdateViewFade(CameraLocation);
}

bool FZvkGhostFigureShow::IsBodyVisible() const
{
    const hv::PrimitiveComponent* Body = Figure.GetBodyComponent();
    return Body && Body->IsVisible();
}
