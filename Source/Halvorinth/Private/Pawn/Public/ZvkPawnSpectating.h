#pragma once

#include "Game/Pawn/Commands/ZvkSpectating.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCamera.h"
#include "Game/Pawn/Spectator/ZvkFreeCamera.h"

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
    bool IsFollowingRacer() const override { return !Pawn.View().FollowedRacer().empty(); }
    void FollowNextRacer() override;
    bool FollowRacerByName(const std::string& Name, std::string& OutMessage) override;
    void StopFollowing() override;
    void ToggleChaseCamera() override;

    // Once a frame while spectating.
    void Tick(float DeltaSeconds);
    // A new course: the free camera at its start, nobody followed, the run
    // timer cleared; spectating goes on.
    void ResetSpectatorCamera();
    // The followed racer's state now; false without one to show.
    bool GetFollowedRacerState(FZvkRacerState& OutState) const;
    const FZvkFreeCameraState& GetFreeCamera() const { return Camera; }
    // While following: true behind the racer, false through its eyes.
    bool IsChaseCameraOn() const { return bChaseCamera; }

private:
    void ResetFreeCamera();
    void HideOwnGhost();
    // Kept with its board in the store; the frames bring it back.
    void DropRecordGhost(const std::string& Reason);
    void TickFreeCamera(float DeltaSeconds);
    void ShowFollowedRacer(const FZvkRacerState& State, float DeltaSeconds);
    // The pawn and its camera at Position (library units), looking the view's way.
    void PlaceView(const hv::Vector3& Position, double EyeHeight);
    // Behind the racer at Origin, as the player's own third person hangs it.
    void PlaceChaseCamera(const hv::Vector3& Origin, double EyeHeight, float DeltaSeconds);
    hv::Vector3 CameraInLibraryUnits() const;

    AZvkPawn& Pawn;
    FZvkFreeCameraState Camera;
    FZvkFreeCameraBounds Bounds;
    bool bChaseCamera = false;
    FZvkChaseSmoothing ChaseSmoothing;
};
