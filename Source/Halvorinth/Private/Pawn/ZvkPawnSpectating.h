#pragma once

#include "PawnConsole/ZvkSpectating.h"
#include "Pawn/ZvkPawn.h"
#include "Spectator/ZvkFreeCamera.h"

#include <string>

class AZvkPawn;
struct FZvkRacerState;

// Watching a server's racers: the free camera flying through the course,
// or the eyes of the racer followed. The avatars are the pawn's racers'.
class FZvkPawnSpectating final : public IZvkSpectating
{
public:
    static constexpr float FreeCameraSpeed = 1600.0f;

    explicit FZvkPawnSpectating(AZvkPawn& InPawn) : Pawn(InPawn) {}

    void StartSpectating() override;
    void StopSpectating() override;
    bool IsFollowingRacer() const override { return !Pawn.FollowedRacer.empty(); }
    void FollowNextRacer() override;
    void StopFollowing() override;

    // Once a frame while spectating.
    void Tick(float DeltaSeconds);
    // The followed racer's state now; false without one to show.
    bool GetFollowedRacerState(FZvkRacerState& OutState) const;
    const FZvkFreeCameraState& GetFreeCamera() const { return Camera; }

private:
    void ResetFreeCamera();
    void TickFreeCamera(float DeltaSeconds);
    void ShowFollowedRacer(const FZvkRacerState& State);
    // The pawn and its camera at Position (library units), looking the view's way.
    void PlaceView(const hv::Vector3& Position, double EyeHeight);

    AZvkPawn& Pawn;
    FZvkFreeCameraState Camera;
    FZvkFreeCameraBounds Bounds;
};
