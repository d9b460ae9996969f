/*
 * Pure functions that turn an age, a distance or a size into the look of a gun effect at that
 * moment. They keep no state, so an effect can be evaluated at any age and in any order. The shot
 * step uses the head and tail times to decide when an impact appears and when a shot record is
 * dropped.
 */
#include "Game/Weapons/Guns/ZvkGunEffectCurves.h"

#include "Game/Weapons/Guns/ZvkGunNoise.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double TracerSpeed = 6000.0;
constexpr double TracerLead = 8.0;

double TracerTailLength(double D)
{
    // The streak is 40% of the distance, capped at 72 units from a distance of 180 on.
    return std::min(std::max(0.4 * D, 0.0), 72.0);
}

double LifeFraction(double A, double L)
{
    return L <= 0.0 ? 1.0 : std::clamp(A / L, 0.0, 1.0);
}
}

double ZvkTracerHeadTime(double D)
{
    return std::max(D - TracerLead, 0.0) / TracerSpeed;
}

double ZvkTracerTailTime(double D)
{
    return std::max(D + TracerTailLength(D) - TracerLead, 0.0) / TracerSpeed;
}

FZvkTracerSegment ZvkTracerSegment(double D, double A)
{
    FZvkTracerSegment Segment;
    // Written as negated comparisons so that NaN also gives the hidden segment.
    if (!(D > 0.0) || !(A >= 0.0))
        return Segment;
    const double Travel = TracerSpeed * A + TracerLead;
    Segment.Head = std::min(Travel, D);
    // At D 608 and A 0.05 the travel is 308, so the streak runs from 236 to 308. Both ends stop at
    // D, which closes the streak at the target.
    Segment.Tail = std::min(std::max(Travel - TracerTailLength(D), 0.0), D);
    Segment.bShown = Segment.Head - Segment.Tail > 0.5;
    return Segment;
}

double ZvkMarkFade(double A)
{
    if (A <= 3.0)
        return 1.0;
    if (A >= 6.0)
        return 0.0;
    const double U = (A - 3.0) / 3.0;
    return 1.0 - (3.0 * U * U - 2.0 * U * U * U);
}

double ZvkPuffRise(double A, double L)
{
    const double Left = 1.0 - LifeFraction(A, L);
    return 0.6 * (1.0 - Left * Left);
}

double ZvkPuffGrowth(double A, double L)
{
    const double Left = 1.0 - LifeFraction(A, L);
    return 0.35 + 0.65 * (1.0 - Left * Left * Left);
}

double ZvkFlashCurve(double A, double L)
{
    if (!(L > 0.0) || !(A >= 0.0) || !(A < L))
        return 0.0;
    return std::pow(1.0 - A / L, 1.7) * std::min(A / 0.035, 1.0);
}

int32_t ZvkSparkCount(double Size)
{
    const double R = std::nearbyint(6.0 * Size + 6.5);
    // The bound is tested before the cast, so a huge size never reaches the integer conversion.
    // Size 1.2 gives R 14 and 7 sparks.
    const int32_t Count = R < 16.0 ? std::min(static_cast<int32_t>(std::floor(R / 2.0)), 8) : 8;
    return std::max(Count, 3);
}

FZvkSpark ZvkSparkVelocity(const hv::Vector3& InN, const hv::Vector3& InD, int32_t Seed, int32_t K, double Size, double S)
{
    const hv::Vector3 N = ZvkVec::UnitOr(InN, {0.0, 0.0, 1.0});
    const hv::Vector3 D = InD.Length() > 1e-8 ? InD : -N;
    // Each spark uses offsets 2 to 7 and K steps by 7, so neighbouring sparks of one seed share no
    // hash input.
    const uint32_t M = 7u * static_cast<uint32_t>(K) + 31u * static_cast<uint32_t>(Seed);
    const hv::Vector3 Reflected = D - N * (2.0 * hv::Dot(D, N));
    const hv::Vector3 Jitter{0.75 * ZvkHashSigned(M + 3), 0.75 * ZvkHashSigned(M + 4), 0.75 * ZvkHashSigned(M + 5)};
    double W = 0.55 + 0.45 * ZvkHashUnit(M + 2);
    hv::Vector3 V = Jitter + N * W + Reflected * 0.5;
    const double Along = hv::Dot(V, N);
    if (Along < 0.2)
    {
        // N has length 1, so adding the shortfall to W lifts the speed along the normal to 0.2 and
        // the spark leaves the surface.
        W += 0.2 - Along;
        V = Jitter + N * W + Reflected * 0.5;
    }
    const double Speed = S * (0.3 * Size + 0.8) * (140.0 + 300.0 * ZvkHashUnit(M + 6));
    return {ZvkVec::UnitOr(V, N) * Speed, 0.117 + 0.143 * ZvkHashUnit(M + 7)};
}
