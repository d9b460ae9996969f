#pragma once
// The view helper that hangs the camera behind the racer in third person and
// keeps the field of view, after the simulation placed the first-person view.
#include "Game/Figures/Public/Slots/ZvkOwnFigure.h"
#include "Game/Pawn/Public/ZvkPawnCamera.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Game/Pawn/View/ZvkViewHelpers.h"

class AZvkPawn;
struct FZvkPreferences;

// Racing in the original look of a course, seen by the player: the own
// figure stays in first person too, for mirrors and portals.
bool ZvkIsOriginalLookRaceView(const AZvkPawn& Pawn);

class FZvkChaseView final : public IZvkViewHelpers
{
public:
    // The own figure comes from the figures the pawn holds.
    explicit FZvkChaseView(AZvkPawn& InPawn);

    void StartVisualChecks() override {}
    void UpdateSky(float) override {}
    void UpdateAfterPlacement(float DeltaSeconds) override;

    // The stored camera choice, fields of view and chase distance.
    void ApplyPreferences(const FZvkPreferences& Preferences);
    // A change places the camera afresh.
    void SetThirdPerson(bool bOn);
    bool IsThirdPersonActive() const override;
    void ChooseCameraMode(int32_t Mode, bool bSave) override;
    void SetZoomHeld(bool bHeld) override { bZoomHeld = bHeld; }
    void RestartAtRestoredMoment() override;
    float GetViewFov() const;
    float GetZoomSensitivityScale() const override;
    std::optional<double> GetOwnFigureBodyYawOffset() const override;

    float FirstPersonFov = 100.0f;
    float ThirdPersonFov = 90.0f;
    float ChaseDistance = 150.0f;
    float ZoomFov = 40.0f;
    bool bZoomHeld = false;
    float ZoomAmount = 0.0f;
    const FZvkChasePose& GetPose() const { return Pose; }
    const IZvkOwnFigure& GetOwnFigure() const { return Figure.Get(); }

private:
    // Origin and camera in the library's units and axes.
    void UpdateOwnFigure(const hv::Vector3& Origin, const zvk_player_state& State, const hv::Vector3& Camera, bool bMirrorOnly);
    // The figure goes, and the marks it had not taken with it.
    void ReleaseOwnFigure();

    AZvkPawn& Pawn;
    TZvkSubsystemSlot<IZvkOwnFigure, FZvkNullOwnFigure> Figure;
    bool bThirdPerson = false;
    FZvkChasePose Pose;
    FZvkChaseSmoothing Smoothing;
};
