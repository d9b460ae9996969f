#pragma once

#include "Game/Figures/Public/Slots/ZvkRacerFigures.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"
#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"
#include "Game/Figures/Public/ZvkSpectatorAvatars.h"
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"

#include <span>
#include <vector>

class FZvkPawnRacers;
class IZvkPawnFigures;
struct FZvkPreferences;

namespace hv
{
class Actor;
}

// The figures of the racers the pawn shows, made as they are first needed
// each frame: the race figures or the spectator's avatars, the landing
// shadows under them and under the player's run, and every figure in view
// posed with the scene of the pawn's figures.
class FZvkPawnRacerFigures final : public IZvkRacerFigures
{
public:
    // The shadows are made on Owner.
    FZvkPawnRacerFigures(hv::Actor& Owner, IZvkPawnFigures& InScene);

    void Update(const FZvkRacerFiguresFrame& Frame) override;
    AZvkRacerFigure* FindAvatar(std::string_view Id) const override { return Avatars.FindFigure(Id); }
    const FZvkFigureHeldWeapon* FindAvatarWeapon(std::string_view Id) const override { return Avatars.GetHeldWeapons().Find(Id); }
    void Release() override;
    void DestroyRaceFigures() override { Figures.Destroy(); }
    void ClearRacerShadows() override { Shadows.ClearRacers(); }
    void ReleaseAll() override;

    const FZvkRemoteRacerFigures& GetFigures() const { return Figures; }
    const FZvkSpectatorAvatars& GetAvatars() const { return Avatars; }
    const FZvkPawnLandingShadows& GetShadows() const { return Shadows; }

private:
    void UpdateOwnShadow(const FZvkRacerFiguresFrame& Frame, const FZvkShadowGround& Ground, const FZvkPreferences& Preferences);
    // The yaw the own shadow's mark turns to: the view yaw less the lower
    // body's turn, the own figure's while the chase camera shows it, else
    // the shadow's own motion's at the origin (library units).
    float OwnShadowYaw(const FZvkRacerFiguresFrame& Frame);
    // The racers shown, sampled at Now.
    std::vector<AZvkRacerFigure*> UpdateStreamed(const FZvkRacerFiguresFrame& Frame, const FZvkRemoteFigureFrame& View);
    void UpdateRacerShadows(const FZvkRacerFiguresFrame& Frame, const FZvkShadowGround& Ground, double Now,
                            const FZvkPreferences& Preferences);
    // The avatars, then the race figures, hidden ones too.
    void AppendFigures(std::vector<AZvkRacerFigure*>& OutFigures) const;
    // Outlines fitted to the camera first, then the crowd's posing.
    void Pose(const FZvkRacerFiguresFrame& Frame, std::span<AZvkRacerFigure* const> Shown);

    IZvkPawnFigures& Scene;
    FZvkPawnLandingShadows Shadows;
    // The player's motion as a figure would move, for the own shadow while
    // no own figure is shown.
    FZvkRelayPoser ShadowMotion;
    FZvkRemoteRacerFigures Figures;
    FZvkSpectatorAvatars Avatars;
    // Released and nothing made since: the figures, the avatars and the
    // racers' shadows are all empty.
    bool bReleased = false;
};

// The racer figures the pawn's racers hold; null while another form stands in.
const FZvkPawnRacerFigures* ZvkPawnRacerFiguresOf(const FZvkPawnRacers& Racers);
