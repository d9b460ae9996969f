#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// The two eased factors a trial model sways by: the run (0 standing, 1 at
// 320 units a second) and the slide (slick ground past 480 units a second).
struct FZvkSwayFactors
{
    float Run = 0.0f;
    float Slide = 0.0f;
};

// What the sway reads of a racer's view bob.
struct FZvkSwayBob
{
    // 256 steps a turn.
    int32_t Phase = 0;
    // Seconds since the last landing and how deep it dipped (0, -2, -4 or -6).
    float SinceLanding = 1.0f;
    float LandingDepth = 0.0f;
};

// Eases the factors toward their targets with 1 - exp(-12 dt), dt clamped
// to 0..0.1 s.
void ZvkEaseSwayFactors(FZvkSwayFactors& Factors, double HorizontalSpeed, bool bOnGround, bool bSlick, float DeltaSeconds);

// A trial model's transform relative to the camera (x forward, y right, z
// up): the mount turned and moved by the sway, the raise (0 up, 1 fully
// lowered), the recoil, the view's turn terms and the landing dip, which
// falls along the world's vertical whatever the camera's rotation.
hv::Transform ZvkComputeViewmodelSway(const FZvkSwayFactors& Factors, const FZvkSwayBob& Bob, const hv::Quat& CameraRotation, double Raise,
                                      double Recoil, const hv::Vector2& ViewTurn, const hv::Transform& Mount);
