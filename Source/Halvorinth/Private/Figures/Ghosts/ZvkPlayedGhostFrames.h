#pragma once

// The personal-best ghost's frames on its figure: moved and posed from the
// replay's state, its weapon events played with the buttons of the command
// that made each tick, its weapon record handed on for the projectiles.
#include "Game/Figures/Trails/ZvkGhostFigureFrames.h"

class FZvkPlayedGhostFrames final : public IZvkGhostFigureFrames
{
public:
    // The cursor the owner steps through the replay; its tick names the
    // events played.
    explicit FZvkPlayedGhostFrames(const zvk_replay_cursor& InCursor) : Cursor(InCursor) {}

    void ApplyFrame(AZvkGhostFigure& Ghost, const FZvkGhostFrame& Frame) override;
    void UpdateViewFade(AZvkGhostFigure& Ghost, const hv::Vector3& CameraLocation) override;
    void PlayWeaponEventsTo(AZvkGhostFigure& Ghost, const zvk_player_state& State, double TickSeconds) override;
    void SeekWeaponEvents(AZvkGhostFigure& Ghost, double Seconds) override;
    void ResetWeaponEvents(AZvkGhostFigure& Ghost) override;

private:
    const zvk_replay_cursor& Cursor;
};
