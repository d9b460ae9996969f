#pragma once

#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "Game/Figures/Public/ZvkFigurePose.h"

#include <optional>

// A sample in core units with the ground, crouch and surf state it implies.
struct FZvkDerivedFigureMotion
{
    hv::Vector3 Position;
    hv::Vector3 Velocity;
    double Speed = 0.0;
    double VerticalSpeed = 0.0;
    float Yaw = 0.0f;
    float ViewPitch = 0.0f;
    double MoveDir = 0.0;
    double MoveAngle = 0.0;
    bool bFiring = false;
    bool bGrounded = false;
    bool bJumped = false;
    bool bCrouched = false;
    bool bSurfing = false;
    bool bExactGround = false;
    int32_t SurfSide = 0;
};

// Into [-180, 180] by whole turns.
double ZvkWrapDegrees(double Degrees);
// 0 below Lower, 1 at or above Upper, a cubic smoothstep between.
double ZvkSmoothStep(double Lower, double Upper, double X);
FZvkDerivedFigureMotion ZvkDeriveFigureMotion(const FZvkFigureMotionSample& Sample, float WorldScale);

double ZvkMoveWeightOf(double Speed);
double ZvkFallWeightOf(double DownwardSpeed);
double ZvkLandingImpactOf(double FallSpeed);

// One relay figure's motion state, fed a sample per update: the debounced
// ground, jumps and landings, the layer weights, the gait phase, the lower
// body's yaw, the bank into turns and the Force Jump action it shows.
class FZvkRelayPoser
{
public:
    // Returns the body's bank into turns, 0 when the update reset the poser.
    double UpdateFromMotion(const FZvkFigureMotionSample& Sample, double Time, float WorldScale);
    // 3 crouched, 2 in the air or surfing, 1 moving, 0 standing.
    int32_t GetMotionClass() const;
    // How far the hold pose drives the arms instead of the held weapon.
    double GetHoldWeight() const;

    // The full pose of the current state.
    FZvkFigurePose ComputePose() const;
    // The pose before the crouch, surf, look, move and hold layers.
    FZvkFigurePose ComputeLocomotionPose() const;
    // ComputePose with the weapon stance and aim of a figure holding a gun.
    FZvkFigurePose GetHandFrame(double AimPitch, const hv::Vector3& GripPoint) const;
    // The hold pose of the current action over Pose.
    FZvkFigurePose ApplyHoldPose(const FZvkFigurePose& Pose) const;

    int32_t SpecialMove = 0;
    int32_t SpecialMoveMs = 0;
    bool bSpinTorso = false;
    FZvkFigureActionState Action;
    int32_t HoldKeyId = 0;
    int32_t HoldKeyMs = 0;
    FZvkFigurePose HoldFromPose;
    double HoldBlendStart = -1.0;
    double HoldBlendTime = 0.15;
    double HoldWeightFrom = 0.0;
    double ForceYaw = 0.0;
    bool bActionAllowed = false;
    int32_t ActionCounterMark = -1;
    bool bActionGrounded = true;

    bool bReady = false;
    double LastTime = 0.0;
    hv::Vector3 LastPosition;
    double Speed = 0.0;
    double VerticalSpeed = 0.0;
    float ViewPitch = 0.0f;
    double MoveAngle = 0.0;
    bool bGrounded = false;
    double GroundContactStart = -1.0;
    double LastGroundTime = -1.0;
    double AirStart = -1.0;
    double FallSpeed = 0.0;
    double LowerYaw = 0.0;
    double LowerYawOffset = 0.0;
    double GaitPhase = 0.0;
    double Cadence = 0.0;
    double RunWeight = 0.0;
    double BackwardWeight = 0.0;
    double FiringWeight = 0.0;
    bool bBackward = false;
    FZvkFigurePose JumpFromPose;
    double JumpStart = 0.0;
    double JumpPeakSpeed = 270.0;
    double JumpProgress = 0.0;
    double JumpImpact = 0.0;
    double LandingImpact = 0.0;
    int32_t LeadFoot = 0;
    bool bJumpFromFall = false;
    bool bJumpRepeatGuard = false;
    bool bJumpWaitingRise = false;
    bool bFalling = false;
    FZvkFigurePose LandFromPose;
    double LandTime = -1.0;
    bool bJumpFlag = false;
    bool bInJump = false;
    double AirWeight = 0.0;
    double CrouchWeight = 0.0;
    double SurfWeight = 0.0;
    double MoveWeight = 0.0;
    double FallWeight = 0.0;
    double SurfSide = 1.0;
    double TurnRate = 0.0;
    double LastMoveDir = 0.0;
    double Bank = 0.0;
    bool bTurnValid = false;
    double DipStrength = 0.0;

private:
    // The locomotion pose of the state an update began from, kept as it
    // stood, worked out only when a jump's start or a landing takes it.
    class FPoseBefore
    {
    public:
        explicit FPoseBefore(const FZvkRelayPoser& InBefore) : Before(InBefore) {}
        const FZvkFigurePose& Get();

    private:
        const FZvkRelayPoser& Before;
        std::optional<FZvkFigurePose> Pose;
    };

    void ResetFromMotion(const FZvkDerivedFigureMotion& Motion, double Time);
    void UpdateActionLatch(const FZvkFigureMotionSample& Sample, const FZvkDerivedFigureMotion& Motion, double Time);
    // Returns whether a jump started in this update.
    bool UpdateJump(const FZvkDerivedFigureMotion& Motion, const FZvkFigureMotionSample& Sample, double Time, FPoseBefore& Pose);
    void UpdateGround(const FZvkDerivedFigureMotion& Motion, const FZvkFigureMotionSample& Sample, double Time, FPoseBefore& Pose,
                      bool bJumpStarted);
    void UpdateWeights(const FZvkDerivedFigureMotion& Motion, double Step);
    void UpdateYaws(const FZvkDerivedFigureMotion& Motion, const FZvkFigureMotionSample& Sample, double Step);
    void UpdateGait(const FZvkDerivedFigureMotion& Motion, double Step);
    FZvkFigurePose ApplyForceJumpMove(const FZvkFigurePose& Pose) const;
    bool HoldBlendRunning() const;
    const FZvkFigurePose& LocomotionCycle(double Phase, double Run, double Forward) const;

    // The gait cycle of the last phase, run and direction asked for: an
    // update snapshots the pose of the state the last frame's pose showed,
    // so the two share one evaluation.
    struct FCycleMemo
    {
        bool bValid = false;
        double Phase = 0.0;
        double Run = 0.0;
        double Forward = 0.0;
        FZvkFigurePose Pose;
    };
    mutable FCycleMemo CycleMemo;
};

// Cycles per second of the gait at Speed core units per second.
double ZvkCadenceForSpeed(double Speed, double Run, double Backward, double Crouch);
