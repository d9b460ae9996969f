/*
 * Zooms the field of view, hangs the third-person camera behind the racer and feeds the racer's
 * own figure. UpdateAfterPlacement does the work once the simulation has placed the view: it steps
 * the zoom, sets the field, then places the camera and passes the same origin to the figure. Pose
 * and Smoothing carry the camera from frame to frame and are cleared when the mode changes or a
 * moment is restored. The player's choice of camera is kept apart from whether it applies in the
 * pawn's present mode.
 */
#include "Game/Pawn/Public/ZvkChaseView.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
double Degrees(double Radians)
{
    return Radians * 180.0 / std::numbers::pi;
}
}

// True in a race with the original look active. A menu over the race rules it out unless the race
// has been entered and no rogue run is active.
bool ZvkIsOriginalLookRaceView(const AZvkPawn& Pawn)
{
    if (!Pawn.HasBegunPlay() || !Pawn.Mode().Is(EZvkPawnMode::Race))
        return false;
    if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && (!Pawn.FrontEndState().IsRaceEntered() || Pawn.RogueRun->IsActive()))
        return false;
    return Pawn.OriginalLook->IsActive();
}

FZvkChaseView::FZvkChaseView(AZvkPawn& InPawn) : Pawn(InPawn)
{
    Figure.Set(InPawn.Figures->MakeOwnFigure());
}

void FZvkChaseView::ApplyPreferences(const FZvkPreferences& Preferences)
{
    FirstPersonFov = Preferences.fov;
    ThirdPersonFov = Preferences.thirdPersonFov;
    ChaseDistance = Preferences.thirdPersonDistance;
    ZoomFov = Preferences.zoomFov;
    SetThirdPerson(Preferences.camera == 1);
}

// Setting the same mode again keeps the smoothing, so applying preferences does not jolt the
// camera. A real change drops it, or the camera would glide in from an old place.
void FZvkChaseView::SetThirdPerson(bool bOn)
{
    if (bOn == bThirdPerson)
        return;
    bThirdPerson = bOn;
    Pose = {};
    Smoothing = {};
}

// Clears the pose even when the mode stays the same, since the racer may now be somewhere else
// entirely.
void FZvkChaseView::RestartAtRestoredMoment()
{
    Pose = {};
    Smoothing = {};
    ReleaseOwnFigure();
}

// These modes only suspend the choice: bThirdPerson stays set and applies again once the pawn
// leaves them.
bool FZvkChaseView::IsThirdPersonActive() const
{
    return bThirdPerson && !Pawn.Mode().Is(EZvkPawnMode::Spectate) && !Pawn.Mode().Is(EZvkPawnMode::Posed) &&
           !Pawn.Mode().Is(EZvkPawnMode::Editor);
}

float FZvkChaseView::GetViewFov() const
{
    return ZvkZoomedFov(IsThirdPersonActive() ? ThirdPersonFov : FirstPersonFov, ZoomFov, ZoomAmount);
}

// For example, a base of 100 zoomed to 70 gives 0.7. A base of zero or less gives 1, which avoids
// the division.
float FZvkChaseView::GetZoomSensitivityScale() const
{
    const float Base = IsThirdPersonActive() ? ThirdPersonFov : FirstPersonFov;
    return Base > 0.0f ? GetViewFov() / Base : 1.0f;
}

std::optional<double> FZvkChaseView::GetOwnFigureBodyYawOffset() const
{
    if (!IsThirdPersonActive() || !Figure->GetFigure())
        return std::nullopt;
    return Figure->GetBodyYawOffset();
}

void FZvkChaseView::UpdateAfterPlacement(float DeltaSeconds)
{
    // Stepped before any return, so the zoom runs on even without a camera or a course.
    ZoomAmount = ZvkStepZoom(ZoomAmount, bZoomHeld, DeltaSeconds);
    if (!Pawn.Camera)
        return;
    // A posed camera keeps the field it was given.
    if (!Pawn.Mode().Is(EZvkPawnMode::Posed))
        Pawn.Camera->FieldOfView = GetViewFov();
    // First person needs the figure too when the original look is active, but only for the mirror.
    const bool bMirrorOnly = !IsThirdPersonActive() && ZvkIsOriginalLookRaceView(Pawn);
    // In first person with no mirror, as on most frames, the course is not asked.
    const zvk_world* World = IsThirdPersonActive() || bMirrorOnly ? Pawn.GetCollisionWorld() : nullptr;
    if (!World)
    {
        ReleaseOwnFigure();
        return;
    }
    float Origin[3];
    float ViewHeight = 0.0f;
    zvk_sim_lerp_origin(&Pawn.Run().GetSim(), Origin, &ViewHeight, nullptr);
    const zvk_player_state& State = Pawn.Run().GetSim().current;
    hv::Vector3 From{Origin[0], Origin[1], Origin[2]};
    // An interpolated origin inside a wall would put the pivot in it.
    if (!ZvkIsPointClear(World, &State, From))
        From = {State.origin[0], State.origin[1], State.origin[2]};
    // The camera stays where first person put it. The empty camera position is harmless, because a
    // mirror-only figure is not tested against the camera.
    if (bMirrorOnly)
        return UpdateOwnFigure(From, State, {}, true);
    Pose = ZvkPlaceChaseCamera({World, &State, From, ViewHeight, Pawn.View().Pitch(), Pawn.View().Yaw(), ChaseDistance}, DeltaSeconds, Smoothing);
    const float Camera[3] = {static_cast<float>(Pose.Camera.X), static_cast<float>(Pose.Camera.Y), static_cast<float>(Pose.Camera.Z)};
    // The clamp keeps asin from giving NaN when rounding takes Z just past 1. A Z of -0.5, looking
    // down, gives a pitch of 30, which goes to the engine as -30 because its angles turn the other
    // way.
    const double Pitch = -Degrees(std::asin(std::clamp(Pose.Direction.Z, -1.0, 1.0)));
    const double Yaw = Degrees(std::atan2(Pose.Direction.Y, Pose.Direction.X));
    const double Roll = zvk_gp_is_xonotic(Pawn.GetLoadedCourse()) ? Pawn.View().Roll() : 0.0;
    Pawn.Camera->SetWorldLocationAndRotation(Pawn.CoreToWorld(Camera), {-Pitch, -Yaw, Roll});
    UpdateOwnFigure(From, State, Pose.Camera, false);
}

void FZvkChaseView::UpdateOwnFigure(const hv::Vector3& Origin, const zvk_player_state& State, const hv::Vector3& Camera, bool bMirrorOnly)
{
    const float At[3] = {static_cast<float>(Origin.X), static_cast<float>(Origin.Y), static_cast<float>(Origin.Z)};
    FZvkOwnFigureFrame Frame;
    Frame.World = Pawn.GetWorld();
    Frame.WorldScale = Pawn.WorldScale;
    Frame.Origin = Origin;
    Frame.Camera = Camera;
    Frame.WorldOrigin = Pawn.CoreToWorld(At);
    Frame.State = &State;
    Frame.ViewPitch = Pawn.View().Pitch();
    Frame.ViewYaw = Pawn.View().Yaw();
    Frame.Clock = Pawn.View().ScaledClock();
    Frame.Marks = &Pawn.Motion().Figure();
    Frame.bMirrorOnly = bMirrorOnly;
    Figure->Update(Frame);
}

// The marks go with the figure, so a later one does not start with ground or surf contact from
// before it existed.
void FZvkChaseView::ReleaseOwnFigure()
{
    Figure->Release();
    Pawn.Motion().Figure().bGroundedSinceRead = false;
    Pawn.Motion().Figure().bSurfedSinceRead = false;
}

void FZvkChaseView::ChooseCameraMode(int32_t Mode, bool bSave)
{
    // Below zero flips the stored choice, not the active state, so a switch while spectating still
    // counts afterwards.
    const bool bOn = Mode < 0 ? !bThirdPerson : Mode > 0;
    SetThirdPerson(bOn);
    if (!IsThirdPersonActive() && !ZvkIsOriginalLookRaceView(Pawn))
        ReleaseOwnFigure();
    // Set at once, without waiting for the next placement.
    if (Pawn.Camera)
        Pawn.Camera->FieldOfView = GetViewFov();
    if (!bSave)
        return;
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    // Changes a copy, and skips the save when the profile already holds this choice.
    FZvkPreferences Changed = Profile.GetPreferences();
    if (Changed.camera == (bOn ? 1 : 0))
        return;
    Changed.camera = bOn ? 1 : 0;
    // The view has switched either way; a failed save only says so.
    if (!Profile.Save(Changed))
        Pawn.PostNotice("SYSTEM", Profile.GetLastError());
}
