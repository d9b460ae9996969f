/*
 * Places a chase camera behind the player without letting it pass through walls. A probe sweeps a
 * cube up to a pivot above the eye and then back along the view; ZvkPlaceChaseCamera eases the
 * last frame's points towards that result and sweeps again. What must last between frames lives in
 * the caller's FZvkChaseSmoothing, which has to be passed back on each call. The other functions
 * keep no state.
 */
#include "Game/Pawn/Public/ZvkPawnCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float CubeHalfSize = 10.0f;
constexpr double PivotRise = 16.0;
constexpr double CameraPitchLimit = 80.0;
constexpr double AimReach = 16384.0;
constexpr double RestartJump = 400.0;
constexpr double LongestSmoothedFrame = 0.25;

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

double Length(const hv::Vector3& V)
{
    return std::sqrt(V.X * V.X + V.Y * V.Y + V.Z * V.Z);
}

hv::Vector3 Times(const hv::Vector3& V, double S)
{
    return {V.X * S, V.Y * S, V.Z * S};
}

hv::Vector3 Vec(const float V[3])
{
    return {V[0], V[1], V[2]};
}

bool IsClear(const zvk_trace_result& Trace)
{
    return !Trace.startsolid && !Trace.allsolid;
}

// Brings an angle into -180 to 180: a turn from 179 to -179 is -358 and becomes 2, not almost a
// full circle.
double WrapDegrees(double Degrees)
{
    return std::remainder(Degrees, 360.0);
}

zvk_trace_result Trace(const zvk_world* World, const zvk_player_state* State, const hv::Vector3& Start, const hv::Vector3& End, float HalfSize)
{
    const float From[3] = {static_cast<float>(Start.X), static_cast<float>(Start.Y), static_cast<float>(Start.Z)};
    const float To[3] = {static_cast<float>(End.X), static_cast<float>(End.Y), static_cast<float>(End.Z)};
    const float Mins[3] = {-HalfSize, -HalfSize, -HalfSize};
    const float Maxs[3] = {HalfSize, HalfSize, HalfSize};
    zvk_trace_result Result{};
    zvk_trace(World, &Result, From, To, Mins, Maxs, ZVK_CONTENTS_SOLID, State, 0);
    return Result;
}

// Aims from the eye with the unclamped pitch, not from the camera. Without a world, or with the
// eye in solid, the far point stands.
void AimAlongView(const FZvkChaseRequest& Request, FZvkChasePose& Pose)
{
    const hv::Vector3 Eye = Request.Origin + hv::Vector3{0.0, 0.0, Request.EyeHeight};
    Pose.AimPoint = Eye + Times(ZvkYawPitchToDirection(Request.Pitch, Request.Yaw), AimReach);
    if (!Request.World)
        return;
    const zvk_trace_result Ray = Trace(Request.World, Request.State, Eye, Pose.AimPoint, 0.0f);
    if (IsClear(Ray))
        Pose.AimPoint = Vec(Ray.endpos);
}
}

zvk_trace_result ZvkTraceCube(const zvk_world* World, const zvk_player_state* State, const hv::Vector3& Start, const hv::Vector3& End, float HalfSize)
{
    return Trace(World, State, Start, End, HalfSize);
}

// A trace of no length tests the cube in place. Without a world no point is clear.
bool ZvkIsPointClear(const zvk_world* World, const zvk_player_state* State, const hv::Vector3& Point)
{
    return World && IsClear(ZvkTraceCube(World, State, Point, Point, CubeHalfSize));
}

double ZvkDistanceToPlayerBox(const hv::Vector3& Camera, const hv::Vector3& Origin, bool bCrouched)
{
    const hv::Vector3 Min = Origin + hv::Vector3{-15.0, -15.0, -24.0};
    const hv::Vector3 Max = Origin + hv::Vector3{15.0, 15.0, bCrouched ? 16.0 : 32.0};
    // Each axis gives the distance outside the box, or 0 within it. A camera 40 units from the
    // origin along X alone is 25 away.
    const hv::Vector3 Outside{std::max({Min.X - Camera.X, 0.0, Camera.X - Max.X}), std::max({Min.Y - Camera.Y, 0.0, Camera.Y - Max.Y}),
                              std::max({Min.Z - Camera.Z, 0.0, Camera.Z - Max.Z})};
    return Length(Outside);
}

bool ZvkCameraClearOfPlayer(double Distance, bool bPrevious)
{
    if (Distance > 16.0)
        return true;
    if (Distance < 12.0)
        return false;
    // Between 12 and 16 the last answer holds, so a camera hovering near one limit does not
    // flicker.
    return bPrevious;
}

// Positive pitch looks down: a pitch of 90 gives a Z of -1.
hv::Vector3 ZvkYawPitchToDirection(double PitchDegrees, double YawDegrees)
{
    const double P = Radians(PitchDegrees);
    const double Y = Radians(YawDegrees);
    return {std::cos(P) * std::cos(Y), std::cos(P) * std::sin(Y), -std::sin(P)};
}

hv::Vector3 ZvkYawToRight2D(double YawDegrees)
{
    const double Y = Radians(YawDegrees);
    return {std::sin(Y), -std::cos(Y), 0.0};
}

// Eases towards a target that moves evenly during the frame, so the result depends little on frame
// rate. Rate must be above 0 and at most 1. At rate 0.5 and 8 ms, Ticks is 1 and Lambda and Beta
// are 0.5, which gives the midpoint of the old smoothed point and the new target.
hv::Vector3 ZvkSmoothTowards(const hv::Vector3& PreviousSmoothed, const hv::Vector3& PreviousTarget, const hv::Vector3& Target, double Rate,
                             double DeltaSeconds)
{
    // Also keeps Ticks from being zero in the division below.
    if (DeltaSeconds <= 1e-8)
        return PreviousSmoothed;
    const double Ticks = DeltaSeconds * 125.0;
    const double Lambda = std::pow(1.0 - Rate, Ticks);
    const double Beta = ((1.0 - Rate) / Rate) * (1.0 - Lambda) / Ticks;
    return Target + Times(PreviousSmoothed - PreviousTarget, Lambda) - Times(Target - PreviousTarget, Beta);
}

FZvkChasePose ZvkChaseCameraProbe(const FZvkChaseRequest& Request)
{
    FZvkChasePose Pose;
    Pose.DesiredDistance = std::isfinite(Request.Distance) && Request.Distance > 0.0f ? Request.Distance : 0.0f;
    const hv::Vector3 Eye = Request.Origin + hv::Vector3{0.0, 0.0, Request.EyeHeight};
    // The fallback puts camera and pivot at the eye when there is no world or the sweep starts in
    // solid.
    const auto OnPivot = [&] {
        Pose.Pivot = Pose.Camera = Eye;
        Pose.bPivotOnly = true;
        Pose.bPulledIn = Pose.DesiredDistance > 0.0f;
        return Pose;
    };
    if (!Request.World)
        return OnPivot();
    const zvk_trace_result Head = ZvkTraceCube(Request.World, Request.State, Request.Origin, Eye + hv::Vector3{0.0, 0.0, PivotRise}, CubeHalfSize);
    if (!IsClear(Head))
        return OnPivot();
    Pose.Pivot = Vec(Head.endpos);

    const hv::Vector3 D = ZvkYawPitchToDirection(std::clamp<double>(Request.Pitch, -CameraPitchLimit, CameraPitchLimit), Request.Yaw);
    const zvk_trace_result Back = ZvkTraceCube(Request.World, Request.State, Pose.Pivot, Pose.Pivot - Times(D, Pose.DesiredDistance), CubeHalfSize);
    // A sweep that starts in solid allows no distance, so the camera stays on the pivot.
    const double Allowed = IsClear(Back) ? std::clamp<double>(Length(Vec(Back.endpos) - Pose.Pivot), 0.0, Pose.DesiredDistance) : 0.0;
    Pose.ProbeDistance = Pose.Distance = static_cast<float>(Allowed);
    Pose.Camera = Pose.Pivot - Times(D, Allowed);
    Pose.Direction = D;
    Pose.bPulledIn = Pose.Distance < Pose.DesiredDistance - 0.5f;
    return Pose;
}

FZvkChasePose ZvkPlaceChaseCamera(const FZvkChaseRequest& Request, float DeltaSeconds, FZvkChaseSmoothing& Smoothing)
{
    FZvkChasePose Pose = ZvkChaseCameraProbe(Request);
    const double ClampedPitch = std::clamp<double>(Request.Pitch, -CameraPitchLimit, CameraPitchLimit);
    const hv::Vector3 D = ZvkYawPitchToDirection(ClampedPitch, Request.Yaw);
    // A first call, a bad or overlong frame, or a jump of more than 400 units drops the remembered
    // points, so the camera does not glide across the map.
    const bool bRestart = !Smoothing.bValid || !std::isfinite(DeltaSeconds) || DeltaSeconds > LongestSmoothedFrame || DeltaSeconds < 0.0f ||
                          Length(Request.Origin - Smoothing.PlayerOrigin) > RestartJump;
    const double Dt = std::isfinite(DeltaSeconds) && DeltaSeconds > 0.0f ? DeltaSeconds : 0.0;
    const hv::Vector3 ProbePivot = Pose.Pivot;
    const hv::Vector3 Desired = Pose.Pivot - Times(D, Pose.DesiredDistance);

    hv::Vector3 Target = Desired;
    if (!bRestart && !Pose.bPivotOnly)
    {
        // The remembered points ride along with the racer's horizontal move.
        const hv::Vector3 Shift{Request.Origin.X - Smoothing.PlayerOrigin.X, Request.Origin.Y - Smoothing.PlayerOrigin.Y, 0.0};
        const hv::Vector3 SmoothedPivot = ZvkSmoothTowards(Smoothing.Pivot + Shift, Smoothing.ProbePivot + Shift, ProbePivot, 0.5, Dt);
        // The smoothed pivot may lie behind a wall, so it is swept again from the player; a
        // blocked start keeps the probe's pivot.
        const zvk_trace_result ToPivot = ZvkTraceCube(Request.World, Request.State, Request.Origin, SmoothedPivot, CubeHalfSize);
        if (IsClear(ToPivot))
            Pose.Pivot = Vec(ToPivot.endpos);
        // Fast turns and steep views follow more tightly.
        const double YawChange = std::abs(WrapDegrees(Request.Yaw - Smoothing.Yaw));
        const double Steep = ClampedPitch * ClampedPitch * 5.293005e-5;
        // Turn is 0 up to 1000 degrees a second and reaches 0.75 at 2500. Rate thus runs from 0.3,
        // level and still, to about 0.91 at a pitch of 80, within what the smoothing accepts.
        const double Turn = std::clamp((Dt > 1e-8 ? YawChange * 0.0005 / Dt : 0.0) - 0.5, 0.0, 0.75);
        const double Rate = Steep + 0.3 + (0.7 - Steep) * Turn;
        Target = ZvkSmoothTowards(Smoothing.Camera + Shift, Smoothing.DesiredCamera + Shift, Desired, Rate, Dt);
    }
    if (Pose.bPivotOnly)
        Pose.Camera = Pose.Pivot;
    else
    {
        const zvk_trace_result Final = ZvkTraceCube(Request.World, Request.State, Pose.Pivot, Target, CubeHalfSize);
        Pose.Camera = IsClear(Final) ? Vec(Final.endpos) : Pose.Pivot;
    }
    const hv::Vector3 Between = Pose.Pivot - Pose.Camera;
    Pose.Distance = static_cast<float>(Length(Between));
    Pose.Direction = Pose.Distance <= 1e-4f ? D : Times(Between, 1.0 / Length(Between));

    // Keeps the swept points as well as the unswept targets, since the next call needs both. A
    // pivot-only frame is stored as invalid and forces a restart.
    Smoothing = {Pose.Distance, Pose.Camera, Pose.Pivot, Request.Origin, ProbePivot, Desired, Request.Yaw, !Pose.bPivotOnly};
    AimAlongView(Request, Pose);
    return Pose;
}

float ZvkZoomedFov(float BaseFov, float ZoomFov, float ZoomAmount)
{
    // The smaller view angle wins, so zooming never widens the view. Base 100, zoom 40 and amount
    // 0.5 give 70.
    return BaseFov + (std::min(ZoomFov, BaseFov) - BaseFov) * ZoomAmount;
}

float ZvkStepZoom(float ZoomAmount, bool bHeld, float DeltaSeconds)
{
    // A full zoom takes 0.15 seconds either way; a negative frame time counts as none.
    const float Step = 6.6666665f * std::max(DeltaSeconds, 0.0f);
    return std::clamp(ZoomAmount + (bHeld ? Step : -Step), 0.0f, 1.0f);
}
