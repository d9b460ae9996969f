#pragma once

#include "Game/Hud/StrafeHelper/ZvkHelperTypes.h"

// The strafe band's angles from the Quake movement formulas: between the
// minimum and maximum strafe angle a wish direction gains speed, most at
// the optimal one.
struct FZvkCgazModel
{
    bool bValid = false;
    float Speed = 0.0f;
    float SpeedAfterFriction = 0.0f;
    float WishSpeed = 0.0f;
    float Accel = 0.0f;
    float VelocityYaw = 0.0f;
    float WishAngle = 0.0f;
    float MinAngle = 0.0f;
    float OptAngle = 0.0f;
    float MaxCosAngle = 0.0f;
    float MaxAngle = 0.0f;

    void Build(const FZvkHelperInput& Input);
    void SolveAngles(float GravityTerm, bool bAirControl);
};

float ZvkCgazMaxAngle(float A, float B, float C, float D);
// The edge between From, where the gain does not beat the loss, and To,
// where it does; From itself when it already gains.
float ZvkCgazBisectEdge(const zvk_strafe_model& Model, float Loss, float From, float To);
// The band's x of an angle (radians) left of the view's centre.
double ZvkCgazAngleToScreenX(double Angle, double HalfFov, double Width);
FZvkHelperReadout ZvkDrawCgazLines(const FZvkHelperInput& Input, const FZvkHelperView& View, FZvkHelperPainter& Painter);
