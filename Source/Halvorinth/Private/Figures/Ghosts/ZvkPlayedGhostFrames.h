#pragma once

// The personal-best ghost's frames on its figure: moved and posed from the
// replay's state, its weapon events played with the buttons of the command
// that made each tick, its weapon record handed on for the projectiles.
#include "Game/Figures/Trails/ZvkGhostFigureFrames.h"
#include "Game/Pawn/Public/ZvkRaceView.h"

class FZvkPlayedGhostFrames final : public IZvkGhostFigureFrames
{
public:
    // The view's ghost cursor, which the owner steps through the replay;
    // its tick names the events played.
    explicit FZvkPlayedGhostFrames(const FZvkRaceView& InView) : View(InView) {}

    void ApplyFrame(AZvkGhostFigure& Ghost, const FZvkGhostFrame& Frame) override;
    void UpdateViewFade(AZvkGhostFigure& Ghost, const hv::Vector3& CameraLocation) override;
    void PlayWeaponEventsTo(AZvkGhostFigure& Ghost, const zvk_player_state& State, double TickSeconds) override;
    void SeekWeaponEvents(AZvkGhostFigure& Ghost, double Seconds) override;
    void ResetWeaponEvents(AZvkGhostFigure& Ghost) override;

private:
    const FZvkRaceView& View;
};
