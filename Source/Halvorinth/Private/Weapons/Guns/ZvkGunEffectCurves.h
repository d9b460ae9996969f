#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// The time curves of a gun shot's traces: the tracer streak, the mark's
// fade, the puff's rise and growth, the impact flash and its sparks.
// D is a tracer distance in units before world scale, A an age, L a life.

// When the tracer's head reaches the end of the shot.
double ZvkTracerHeadTime(double D);
// When its tail does.
double ZvkTracerTailTime(double D);

struct FZvkTracerSegment
{
    bool bShown = false;
    double Head = 0.0;
    double Tail = 0.0;
};
FZvkTracerSegment ZvkTracerSegment(double D, double A);

double ZvkMarkFade(double A);
double ZvkPuffRise(double A, double L);
double ZvkPuffGrowth(double A, double L);
double ZvkFlashCurve(double A, double L);
int32_t ZvkSparkCount(double Size);

struct FZvkSpark
{
    hv::Vector3 Velocity;
    double Life = 0.0;
};
// One spark of an impact: N the surface normal, D the shot direction, K the
// spark's index, Size the gun's impact size, S the world scale.
FZvkSpark ZvkSparkVelocity(const hv::Vector3& N, const hv::Vector3& D, int32_t Seed, int32_t K, double Size, double S);
