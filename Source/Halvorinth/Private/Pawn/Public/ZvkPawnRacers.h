#pragma once

#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Game/Pawn/Spectator/ZvkSpectatorAvatars.h"
#include "Game/Weapons/Public/Slots/ZvkRacersShots.h"

#include "Platform/Public/Objects/ZvkObject.h"

#include <memory>
#include <optional>
#include <span>

class AZvkPawn;
class FZvkPawnHudRacers;
class FZvkPawnLandingShadows;
class FZvkPawnSpectating;
class FZvkRelayPoser;
struct FZvkPreferences;
struct FZvkShadowGround;

namespace hv
{
class Actor;
}

// The racers the pawn shows: made as they are first needed each frame,
// released when the lobby goes, the course changes or play ends.
class FZvkPawnRacers
{
public:
    explicit FZvkPawnRacers(AZvkPawn& InPawn);
    ~FZvkPawnRacers();
    FZvkPawnRacers(const FZvkPawnRacers&) = delete;
    FZvkPawnRacers& operator=(const FZvkPawnRacers&) = delete;

    // Once a frame after the run branch.
    void Update(float DeltaSeconds);
    // The other racers' figures, avatars and shadows go.
    void Release();
    // The racing figures go; the spectator avatars stand in for them.
    void DestroyRaceFigures() { Figures.Destroy(); }
    // The racers' landing shadows go; the next frame places them again.
    void ClearRacerShadows();
    // End of play: everything goes or hides.
    void ReleaseAll();
    // Live racers and their shots do not stand frozen in a demo: they go
    // while one plays; true then.
    bool ReleaseDuringDemo();
    // Other racers are drawn (the racers command).
    bool AreShown() const { return bShown; }
    void SetShown(bool bOn) { bShown = bOn; }
    // Chat bubbles over typing racers (the chatbubbles command); not saved.
    bool ShowsChatBubbles() const { return bChatBubbles; }
    void SetChatBubbles(bool bOn) { bChatBubbles = bOn; }
    // 1 character bodies, 0 plain ones, for every racer figure made from now.
    void SetFigureKind(uint8_t Kind);
    uint8_t GetFigureKind() const { return Avatars.FigureKind; }

    const FZvkRemoteRacerFigures& GetFigures() const { return Figures; }
    const FZvkSpectatorAvatars& GetAvatars() const { return Avatars; }
    const FZvkPawnLandingShadows& GetShadows() const { return *Shadows; }
    const IZvkRacersShots& GetShots() const { return Shots.Get(); }
    // The spectator camera the pawn's spectating slot holds.
    const std::shared_ptr<FZvkPawnSpectating>& GetSpectator() const { return Spectator; }

private:
    // The player's HUD reads the labels and the followed racer from here.
    void ShowOnHud();
    // A changed "Show other racers" setting switches the racers as the
    // racers command does.
    void FollowRacersSetting(const FZvkPreferences& Preferences);
    // Outlines fitted to the camera first, then the crowd's posing.
    void PoseFigures(std::span<AZvkRacerFigure* const> Shown, float DeltaSeconds);
    void UpdateRacerShadows(const FZvkShadowGround& Ground, const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer, double Now,
                            const FZvkPreferences& Preferences);
    // The yaw the own shadow's mark turns to: the view yaw less the lower
    // body's turn, the own figure's while the chase camera shows it, else
    // the shadow's own motion's at the origin (library units).
    float OwnShadowYaw(const float Origin[3]);

    AZvkPawn& Pawn;
    std::unique_ptr<FZvkPawnLandingShadows> Shadows;
    // The player's motion as a figure would move, for the own shadow while
    // no own figure is shown.
    std::unique_ptr<FZvkRelayPoser> ShadowMotion;
    FZvkRemoteRacerFigures Figures;
    FZvkSpectatorAvatars Avatars;
    std::shared_ptr<FZvkPawnSpectating> Spectator;
    std::shared_ptr<FZvkPawnHudRacers> HudRacers;
    TZvkSubsystemSlot<IZvkRacersShots, FZvkNullRacersShots> Shots;
    hv::Handle<hv::Actor> ToldHud;
    std::optional<bool> SettingApplied;
    bool bShown = true;
    bool bChatBubbles = true;
};
