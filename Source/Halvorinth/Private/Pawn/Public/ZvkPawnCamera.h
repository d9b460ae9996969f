#pragma once
// The third-person chase camera and the view field, in movement-library
// units and axes; the pawn converts to the game's axes when it places the
// camera component.
#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

struct FZvkChasePose
{
    // The eye raised by 16, clipped by ceilings: what the camera looks at.
    hv::Vector3 Pivot;
    hv::Vector3 Camera;
    // From the camera to the pivot (the view forward when they meet).
    hv::Vector3 Direction{1.0, 0.0, 0.0};
    // Where the view ray from the eye meets the world; the crosshair goes there.
    hv::Vector3 AimPoint;
    float DesiredDistance = 0.0f;
    float ProbeDistance = 0.0f;
    float Distance = 0.0f;
    bool bPulledIn = false;
    bool bPivotOnly = false;
};

// What the smoothing remembers of the last placement.
struct FZvkChaseSmoothing
{
    float Distance = 0.0f;
    hv::Vector3 Camera;
    hv::Vector3 Pivot;
    hv::Vector3 PlayerOrigin;
    hv::Vector3 ProbePivot;
    hv::Vector3 DesiredCamera;
    float Yaw = 0.0f;
    bool bValid = false;
};

// A cube of half size HalfSize traced against solid brushes, movers placed
// for the state (which may be null).
zvk_trace_result ZvkTraceCube(const zvk_world* World, const zvk_player_state* State, const hv::Vector3& Start, const hv::Vector3& End, float HalfSize);
bool ZvkIsPointClear(const zvk_world* World, const zvk_player_state* State, const hv::Vector3& Point);
// From a point to the player's box (15 each side, 24 below to 32 above the
// origin, 16 crouched); 0 inside.
double ZvkDistanceToPlayerBox(const hv::Vector3& Camera, const hv::Vector3& Origin, bool bCrouched);
// Clear beyond 16 units, not below 12, else as before.
bool ZvkCameraClearOfPlayer(double Distance, bool bPrevious);
hv::Vector3 ZvkYawPitchToDirection(double PitchDegrees, double YawDegrees);
hv::Vector3 ZvkYawToRight2D(double YawDegrees);
// Following at Rate per 8 ms tick a target that moved linearly from
// PreviousTarget to Target during the frame; exact for any frame length.
hv::Vector3 ZvkSmoothTowards(const hv::Vector3& PreviousSmoothed, const hv::Vector3& PreviousTarget, const hv::Vector3& Target, double Rate,
                             double DeltaSeconds);

struct FZvkChaseRequest
{
    const zvk_world* World = nullptr;
    const zvk_player_state* State = nullptr;
    hv::Vector3 Origin;
    float EyeHeight = 0.0f;
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    float Distance = 0.0f;
};

// Where the camera may hang: pulled in by walls, on the pivot without room.
FZvkChasePose ZvkChaseCameraProbe(const FZvkChaseRequest& Request);
// The probe smoothed over frames, never through walls; restarts after a
// long frame or a jump of more than 400 units.
FZvkChasePose ZvkPlaceChaseCamera(const FZvkChaseRequest& Request, float DeltaSeconds, FZvkChaseSmoothing& Smoothing);

// The field of view with the zoom ZoomAmount (0..1) of the way to ZoomFov;
// a zoom wider than the base changes nothing.
float ZvkZoomedFov(float BaseFov, float ZoomFov, float ZoomAmount);
// The zoom moves end to end in 0.15 s while held or released.
float ZvkStepZoom(float ZoomAmount, bool bHeld, float DeltaSeconds);
