#include "Game/Figures/Public/ZvkGhostFigureShow.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Quake3/Public/ZvkQ3EffectsFeed.h"

namespace
{
// The Quake III look's effects of the ghost, pointed at the course and the
// replay's state for their traces; null while that look is off.
UZvkQ3Effects* QuakeEffects(AZvkGhostFigure& Figure, const zvk_player_state& State)
{
    const FZvkGhostProjectileLooks& Looks = Figure.GetProjectileLooks();
    if (!Looks.bQuake3Runtime)
        return nullptr;
    UZvkQ3Effects* Effects = Figure.GetQ3Effects();
    Effects->SetTraceWorld(Looks.CollisionWorld, &State);
    return Effects;
}
}

void FZvkGhostFigureShow::ResetWeaponEvents()
{
    Figure.ResetWeaponEvents();
}

void FZvkGhostFigureShow::PlayWeaponEventsTo(const zvk_player_state& State, double TickSeconds)
{
    // Tick n is the state after command n - 1; before the first there is none.
    const zvk_replay* Replay = Cursor.replay;
    const int32_t Tick = Cursor.tick;
    const bool bHasCommand = Replay && Tick >= 1 && static_cast<uint32_t>(Tick) <= Replay->command_count;
    Figure.PlayTickEvents(State, Tick, TickSeconds, bHasCommand ? Replay->commands[Tick - 1].buttons : 0u);
    if (UZvkQ3Effects* Effects = QuakeEffects(Figure, State))
        ZvkSpawnQ3TickImpacts(*Effects, State, Figure.FigureScale);
}

void FZvkGhostFigureShow::SeekWeaponEvents(double Seconds)
{
    Figure.SeekWeaponEvents(Seconds);
}

void FZvkGhostFigureShow::ApplyFrame(const FZvkFigureMotionSample& Sample, const zvk_player_state& State)
{
    Figure.SetMovementState(State.weapon_section.state);
    Figure.ApplyFrame(Sample);
    if (UZvkQ3Effects* Effects = QuakeEffects(Figure, State))
    {
        const FZvkGhostViewer Viewer = Figure.CurrentViewer();
        // The ghost makes no sound.
        ZvkUpdateQ3Projectiles(*Effects, State, Figure.TakeQ3Step(), {Viewer.Location, Viewer.Right, Viewer.Up}, Figure.FigureScale, 0.0f);
    }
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
