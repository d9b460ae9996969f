/*
 * Works out where a trial weapon model sits against the camera from speed, bob, view turn, raise
 * and recoil. ZvkEaseSwayFactors moves the caller's factors one step toward their targets, and
 * ZvkComputeViewmodelSway then reads them to build the transform. The factors carry over from
 * frame to frame, so they must be stored with the model they sway.
 */
#include "Game/Weapons/Viewmodel/ZvkViewmodelSway.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
double LandingDip(const FZvkSwayBob& Bob)
{
    const double T = Bob.SinceLanding;
    const double Depth = Bob.LandingDepth;
    // The dip runs linearly to its full depth over 0.15 s and back to zero at 0.45 s. A depth of
    // -4 gives -2 at 0.075 s, -4 at 0.15 s and -2 again at 0.3 s.
    if (T >= 0.45)
        return 0.0;
    if (T >= 0.15)
        return (0.45 - T) * 3.3333333 * Depth;
    return T * 6.6666665 * Depth;
}

float Eased(float Value, float Target, float Share)
{
    return Value + (Target - Value) * Share;
}
}

void ZvkEaseSwayFactors(FZvkSwayFactors& Factors, double HorizontalSpeed, bool bOnGround, bool bSlick, float DeltaSeconds)
{
    const float Share = 1.0f - std::exp(-12.0f * std::clamp(DeltaSeconds, 0.0f, 0.1f));
    const float RunTarget = bOnGround ? static_cast<float>(std::clamp(HorizontalSpeed / 320.0, 0.0, 1.0)) : 0.0f;
    const float SlideTarget = bOnGround && bSlick ? static_cast<float>(std::clamp((HorizontalSpeed - 480.0) / 1120.0, 0.0, 1.0)) : 0.0f;
    Factors.Run = Eased(Factors.Run, RunTarget, Share);
    Factors.Slide = Eased(Factors.Slide, SlideTarget, Share);
}

hv::Transform ZvkComputeViewmodelSway(const FZvkSwayFactors& Factors, const FZvkSwayBob& Bob, const hv::Quat& CameraRotation, double Raise,
                                      double Recoil, const hv::Vector2& ViewTurn, const hv::Transform& Mount)
{
    const double G = Factors.Run, P = Factors.Slide;
    // The mask wraps the phase into one turn of 256 steps, negative values included: 320 becomes
    // 64, a quarter turn.
    const double Phase = (Bob.Phase & 255) * 2.0 * std::numbers::pi / 256.0;
    const double E = std::sin(Phase), C2 = std::cos(2.0 * Phase);
    const hv::Quat Sway = hv::Quat::FromRotator({-0.08 * (1.0 - C2) * G - (0.245 + 0.455 * std::abs(E)) * P, 0.22 * G * E + 2.2 * P * E,
                                                 0.3 * G * E + 1.1 * P * E});
    const double RaiseHalf = 11.0 * Raise * std::numbers::pi / 180.0;
    // A quaternion takes half the angle, so a raise of 1 pitches the model by 22 degrees, not 11.
    const hv::Quat Lowered{0.0, std::sin(RaiseHalf), 0.0, std::cos(RaiseHalf)};
    const hv::Quat Kicked = hv::Quat::FromRotator({3.0 * Recoil, 0.0, 0.0});

    const double T1 = -0.25 * std::clamp(ViewTurn.X, -0.6, 0.6);
    const double T2 = -0.25 * std::clamp(ViewTurn.Y, -0.5, 0.5);
    // The sway turns the model about a point behind and below the mount.
    const hv::Vector3 Pivot{28.0, 0.0, 14.0};
    const hv::Vector3 Moved{-6.0 * Raise - 2.5 * Recoil, 0.14 * G * E - 0.25 * G + 3.3 * P * E + T1,
                            -0.12 * (1.0 - C2) * G - (0.63 + 1.17 * std::abs(E)) * P + T2 - 32.0 * Raise};

    hv::Transform Placed;
    Placed.Rotation = Kicked * Lowered * Sway * Mount.Rotation;
    Placed.Location = Mount.Location + (Sway.Rotate(Pivot) - Pivot) + Moved + CameraRotation.Inverse().Rotate({0.0, 0.0, LandingDip(Bob)});
    Placed.Scale = Mount.Scale;
    return Placed;
}
