/*
 * Computes a scripted figure's place, velocity and facing from its record and the time alone.
 * Nothing is carried from one call to the next, so times can be skipped or asked for in any order.
 * The work is done in course units and degrees; the last lines scale it and mirror Y for the
 * world.
 */
#include "Game/Figures/Public/ZvkCrowdMotion.h"

#include <cmath>
#include <numbers>

namespace
{
struct FMotionKind
{
    double Speed;
    double FacingOffset;
};

constexpr FMotionKind MotionKinds[] = {{0.0, 0.0}, {320.0, 0.0}, {320.0, 90.0}, {250.0, 180.0}, {650.0, 20.0}, {700.0, 30.0}, {100.0, 0.0}, {800.0, 0.0}};

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

double Fraction(double Value)
{
    return Value - std::floor(Value);
}

double Weave(uint8_t Kind, double Time)
{
    if (Kind == 4)
        return 15.0 * std::sin(2.0 * std::numbers::pi * Fraction(Time / 2.1));
    if (Kind == 5)
        return 25.0 * std::sin(2.0 * std::numbers::pi * Fraction(Time / 1.35));
    return 0.0;
}
}

FZvkFigureMotionSample ZvkCrowdFigureMotion(const FZvkCrowdFigure& Figure, double Time, float WorldScale)
{
    const FMotionKind Motion = MotionKinds[Figure.Kind < 8 ? Figure.Kind : 0];
    const double At = Time + Figure.TimeOffset;
    hv::Vector3 Position = Figure.Center;
    double Facing = Figure.Angle;
    double Travel = Figure.Angle - Motion.FacingOffset;
    // A radius of zero keeps a figure at its centre, yet the velocity below still carries its
    // kind's speed.
    if (Figure.Radius > 0.0f && Motion.Speed > 0.0)
    {
        const double Theta = Motion.Speed * Figure.Direction * At / Figure.Radius + Radians(Figure.Angle);
        Position = Figure.Center + hv::Vector3{Figure.Radius * std::cos(Theta), Figure.Radius * std::sin(Theta), 0.0};
        // Travel follows the tangent, 90 degrees on from the angle on the circle.
        Travel = Figure.Direction * 90.0 + std::fmod(Theta, 2.0 * std::numbers::pi) * 180.0 / std::numbers::pi;
        Facing = Travel + Motion.FacingOffset;
    }
    const double W = Weave(Figure.Kind, At);

    FZvkFigureMotionSample Sample;
    Sample.bHasFlags = 1;
    Sample.bGrounded = 1;
    Sample.ViewPitch = 4.0f;
    double VerticalSpeed = 0.0;
    if (Figure.Kind == 5)
    {
        // The second fmod brings negative times into 0 to 0.675. The arc 270 t - 400 t^2 is back
        // at zero at t = 0.675, so the hops join without a jump; it peaks at 45.6 halfway.
        const double Hop = std::fmod(std::fmod(At, 0.675) + 0.675, 0.675);
        Sample.bGrounded = Hop < 0.008;
        VerticalSpeed = 270.0 - 800.0 * Hop;
        Position.Z += 270.0 * Hop - 400.0 * Hop * Hop;
    }
    else if (Figure.Kind == 6)
        Sample.bCrouched = 1;
    else if (Figure.Kind == 7)
    {
        Sample.bGrounded = 0;
        Sample.bSurfing = 1;
        // On a circle this undoes the 90 degrees in Travel for either direction, so the normal
        // leans outward from the centre.
        const double Phi = Radians(Travel + W + (Figure.Direction < 0.0f ? 90.0 : -90.0));
        Sample.SurfNormal = {0.7071 * std::cos(Phi), -0.7071 * std::sin(Phi), 0.7071};
    }
    const double S = WorldScale;
    const double Heading = Radians(Travel + W);
    Sample.Position = {S * Position.X, -S * Position.Y, S * Position.Z};
    Sample.Velocity = {S * Motion.Speed * std::cos(Heading), -S * Motion.Speed * std::sin(Heading), S * VerticalSpeed};
    Sample.Yaw = static_cast<float>(-(Facing + W));
    return Sample;
}
