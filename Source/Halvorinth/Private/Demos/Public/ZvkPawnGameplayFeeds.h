#pragma once
// What the pawn's map gameplay reads of the game around it: the clock of
// the demo that plays, the states of the ghosts on show and the player's
// sound scale.
#include "Game/Pawn/Public/ZvkMapGameplay.h"

class AZvkPawn;

class FZvkPawnGameplayFeeds final : public IZvkGameplayFeeds
{
public:
    explicit FZvkPawnGameplayFeeds(const AZvkPawn& InPawn) : Pawn(InPawn) {}

    double GetDemoSeconds() const override;
    bool IsDemoPaused() const override;
    // The personal-best ghost while its replay is loaded and its figure
    // shows; the record ghost while its playback runs and its figure shows.
    const zvk_player_state* GetShownGhostState(int32_t Who) const override;
    float GetSoundScale() const override;

private:
    const AZvkPawn& Pawn;
};

// The pawn's map gameplay reads its feeds from here on.
void ZvkInstallGameplayFeeds(AZvkPawn& Pawn);
