#pragma once

#include "RemoteFigures/ZvkRemoteRacerFigures.h"
#include "Spectator/ZvkSpectatorAvatars.h"

#include <memory>

class AZvkPawn;
class FZvkPawnLandingShadows;
class FZvkPawnSpectating;
struct FZvkPreferences;
struct FZvkShadowGround;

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
    // End of play: everything goes or hides.
    void ReleaseAll();

    const FZvkRemoteRacerFigures& GetFigures() const { return Figures; }
    const FZvkSpectatorAvatars& GetAvatars() const { return Avatars; }
    const FZvkPawnLandingShadows& GetShadows() const { return *Shadows; }
    // The spectator camera the pawn's spectating slot holds.
    const std::shared_ptr<FZvkPawnSpectating>& GetSpectator() const { return Spectator; }

private:
    void UpdateRacerShadows(const FZvkShadowGround& Ground, const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer, double Now,
                            const FZvkPreferences& Preferences);

    AZvkPawn& Pawn;
    std::unique_ptr<FZvkPawnLandingShadows> Shadows;
    FZvkRemoteRacerFigures Figures;
    FZvkSpectatorAvatars Avatars;
    std::shared_ptr<FZvkPawnSpectating> Spectator;
};
