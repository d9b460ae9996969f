#pragma once

#include "FigureBody/ZvkFigurePose.h"
#include "Figures/ZvkFigureMotionSample.h"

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

// One relay figure's motion state, fed a sample per update: the debounced
// ground, the layer weights and the gait phase.
class FZvkRelayPoser
{
public:
    // Returns the body's bank into turns, 0 when the update reset the poser.
    double UpdateFromMotion(const FZvkFigureMotionSample& Sample, double Time, float WorldScale);
    // 3 crouched, 2 in the air or surfing, 1 moving, 0 standing.
    int32_t GetMotionClass() const;
    // The preset pose of the motion class, the running stride mirrored on
    // the second half of each gait cycle.
    FZvkFigurePose ComputePose() const;

    bool bReady = false;
    bool bGrounded = false;
    double LastTime = 0.0;
    hv::Vector3 LastPosition;
    double Speed = 0.0;
    double VerticalSpeed = 0.0;
    float ViewPitch = 0.0f;
    double MoveAngle = 0.0;
    double GroundContactStart = -1.0;
    double LastGroundTime = -1.0;
    double AirStart = -1.0;
    double LandTime = -1.0;
    double FallSpeed = 0.0;
    double GaitPhase = 0.0;
    double Cadence = 0.0;
    double RunWeight = 0.0;
    double BackwardWeight = 0.0;
    bool bBackward = false;
    double AirWeight = 0.0;
    double CrouchWeight = 0.0;
    double SurfWeight = 0.0;
    double MoveWeight = 0.0;
    double FiringWeight = 0.0;
    double Bank = 0.0;

private:
    void ResetFromMotion(const FZvkDerivedFigureMotion& Motion, double Time);
    void UpdateGround(const FZvkDerivedFigureMotion& Motion, const FZvkFigureMotionSample& Sample, double Time);
    void UpdateWeights(const FZvkDerivedFigureMotion& Motion, double Step);
};

// Cycles per second of the gait at Speed core units per second.
double ZvkCadenceForSpeed(double Speed, double Run, double Backward, double Crouch);
