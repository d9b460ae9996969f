#pragma once

#include "Game/Figures/Public/Slots/ZvkRacerFigures.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Game/Weapons/Public/Slots/ZvkRacersShots.h"

#include "Platform/Public/Objects/ZvkObject.h"

#include <cstdint>
#include <memory>
#include <optional>

class AZvkPawn;
class FZvkLobbyClient;
class FZvkPawnHudRacers;
class FZvkPawnSpectating;
struct FZvkPreferences;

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
    void DestroyRaceFigures() { Figures->DestroyRaceFigures(); }
    // The racers' landing shadows go; the next frame places them again.
    void ClearRacerShadows() { Figures->ClearRacerShadows(); }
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
    uint8_t GetFigureKind() const { return FigureKind; }

    // The figures and landing shadows of the racers, as the figures keep them.
    const IZvkRacerFigures& GetFigures() const { return Figures.Get(); }
    const IZvkRacersShots& GetShots() const { return Shots.Get(); }
    // The spectator camera the pawn's spectating slot holds.
    const std::shared_ptr<FZvkPawnSpectating>& GetSpectator() const { return Spectator; }

private:
    // The player's HUD reads the labels and the followed racer from here.
    void ShowOnHud();
    // A changed "Show other racers" setting switches the racers as the
    // racers command does.
    void FollowRacersSetting(const FZvkPreferences& Preferences);
    // The player's own run and the view, as the figures take them.
    FZvkRacerFiguresFrame OwnRunFrame(float DeltaSeconds);
    // The racers the server streams, once it has welcomed the player.
    void AddStreamedRacers(FZvkRacerFiguresFrame& Frame, const FZvkLobbyClient& Client) const;

    AZvkPawn& Pawn;
    TZvkSubsystemSlot<IZvkRacerFigures, FZvkNullRacerFigures> Figures;
    std::shared_ptr<FZvkPawnSpectating> Spectator;
    std::shared_ptr<FZvkPawnHudRacers> HudRacers;
    TZvkSubsystemSlot<IZvkRacersShots, FZvkNullRacersShots> Shots;
    hv::Handle<hv::Actor> ToldHud;
    std::optional<bool> SettingApplied;
    bool bShown = true;
    bool bChatBubbles = true;
    uint8_t FigureKind = 1;
};
