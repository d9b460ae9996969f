#pragma once

// The record ghost playback driving a ghost figure: the weapon events of
// each replay tick with the buttons of the command that made it, the weapon
// record of the shown tick, and the figure's frame and fade.
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"

class AZvkGhostFigure;

class FZvkGhostFigureShow final : public IZvkRecordGhostShow
{
public:
    // The cursor is the playback's: its tick names the events played.
    FZvkGhostFigureShow(AZvkGhostFigure& InFigure, const zvk_replay_cursor& InCursor) : Figure(InFigure), Cursor(InCursor) {}

    void ResetWeaponEvents() override;
    void PlayWeaponEventsTo(const zvk_player_state& State, double TickSeconds) override;
    void SeekWeaponEvents(double Seconds) override;
    void ApplyFrame(const FZvkFigureMotionSample& Sample, const zvk_player_state& State) override;
    void UpdateViewFade(const hv::Vector3& CameraLocation) override;
    bool IsBodyVisible() const override;

private:
    AZvkGhostFigure& Figure;
    const zvk_replay_cursor& Cursor;
};
