/*
 * Passes a replayed ghost's frames and weapon events on to its figure. ApplyFrame and
 * PlayWeaponEventsTo set the projectile looks afresh before anything else, while fading, seeking
 * and resetting go straight to the figure. A frame without a replay state is posed from its own
 * placement.
 */
#include "Game/Figures/Ghosts/ZvkPlayedGhostFrames.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkGhostEffectLooks.h"
#include "Game/Figures/Public/ZvkGhostFigureShow.h"
#include "Game/Figures/Public/ZvkOwnFigure.h"

namespace
{
// The still life has no replay state: it stands on the ground as placed.
FZvkFigureMotionSample StillSample(const FZvkGhostFrame& Frame)
{
    FZvkFigureMotionSample Sample;
    Sample.Position = Frame.Position;
    Sample.Yaw = static_cast<float>(Frame.Rotation.Yaw);
    Sample.Velocity = Frame.Velocity;
    Sample.bHasFlags = 1;
    Sample.bGrounded = Frame.bOnGround ? 1 : 0;
    Sample.bCrouched = Frame.bCrouched ? 1 : 0;
    return Sample;
}
}

void FZvkPlayedGhostFrames::ApplyFrame(AZvkGhostFigure& Ghost, const FZvkGhostFrame& Frame)
{
    Ghost.SetProjectileLooks(ZvkGhostProjectileLooksIn(Ghost.GetWorld(), View.Level));
    if (!Frame.State)
        return Ghost.ApplyFrame(StillSample(Frame));
    const zvk_player_state& State = *Frame.State;
    Ghost.SetMovementState(State.weapon_section.state);
    Ghost.ApplyFrame(ZvkOwnFigureSample(Frame.Position, State, State.view_angles[0], State.view_angles[1], Ghost.FigureScale));
}

void FZvkPlayedGhostFrames::UpdateViewFade(AZvkGhostFigure& Ghost, const hv::Vector3& CameraLocation)
{
    Ghost.UpdateViewFade(CameraLocation);
}

void FZvkPlayedGhostFrames::PlayWeaponEventsTo(AZvkGhostFigure& Ghost, const zvk_player_state& State, double TickSeconds)
{
    // The looks must be set before the events play, because the show reads them from the figure to
    // decide whether to spawn Quake III impacts.
    Ghost.SetProjectileLooks(ZvkGhostProjectileLooksIn(Ghost.GetWorld(), View.Level));
    // GhostCursor must not be null and must already stand at State's tick, since the command's
    // buttons are looked up by the cursor's tick.
    FZvkGhostFigureShow(Ghost, *View.GhostCursor).PlayWeaponEventsTo(State, TickSeconds);
}

void FZvkPlayedGhostFrames::SeekWeaponEvents(AZvkGhostFigure& Ghost, double Seconds)
{
    Ghost.SeekWeaponEvents(Seconds);
}

void FZvkPlayedGhostFrames::ResetWeaponEvents(AZvkGhostFigure& Ghost)
{
    Ghost.ResetWeaponEvents();
}
