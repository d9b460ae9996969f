#include "Game/Pawn/SoundRecipes/ZvkSynthMath.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr double Ln2 = 0.69314718055994530942;

// sin(X) for |X| <= pi/4: Taylor terms to X^15, summed from the smallest.
double SineNearZero(double X)
{
    const double X2 = X * X;
    double Sum = -1.0 / 1307674368000.0;
    for (double Coefficient : {1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0, 1.0})
        Sum = Sum * X2 + Coefficient;
    return Sum * X;
}

// cos(X) for |X| <= pi/4, Taylor terms to X^16.
double CosineNearZero(double X)
{
    const double X2 = X * X;
    double Sum = 1.0 / 20922789888000.0;
    for (double Coefficient : {-1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0, 1.0 / 24.0, -1.0 / 2.0, 1.0})
        Sum = Sum * X2 + Coefficient;
    return Sum;
}
}

double ZvkSynthSine(double Turns)
{
    // Eighths of a turn pick the octant; the rest stays within pi/4.
    const double Eighths = (Turns - std::floor(Turns)) * 8.0;
    const double Octant = std::floor(Eighths);
    const int32_t Index = int32_t(Octant) % 8;
    // Folding to the nearest quarter turn keeps the argument small.
    const double Fraction = Eighths - Octant;
    const int32_t Quarter = (Index + 1) / 2 % 4;
    const double Offset = (Index % 2 == 0 ? Fraction : Fraction - 1.0) * (Pi / 4.0);
    switch (Quarter)
    {
    case 0:
        return SineNearZero(Offset);
    case 1:
        return CosineNearZero(Offset);
    case 2:
        return -SineNearZero(Offset);
    default:
        return -CosineNearZero(Offset);
    }
}

double ZvkSynthExp(double X)
{
    if (X < -700.0)
        return 0.0;
    if (X > 700.0)
        X = 700.0;
    // e^X = 2^K e^R with |R| <= ln2 / 2.
    const double K = std::floor(X / Ln2 + 0.5);
    const double R = X - K * Ln2;
    // Taylor terms to R^14.
    double Sum = 1.0 / 87178291200.0;
    for (double Coefficient : {1.0 / 6227020800.0, 1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0, 1.0 / 5040.0,
                               1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 1.0 / 2.0, 1.0, 1.0})
        Sum = Sum * R + Coefficient;
    return std::ldexp(Sum, int(K));
}

double ZvkSynthLog(double X)
{
    // X = M 2^E with M in [sqrt(1/2), sqrt(2)); ln M = 2 atanh((M-1)/(M+1)).
    int Exponent = 0;
    double Mantissa = std::frexp(X, &Exponent);
    if (Mantissa < 0.70710678118654752440)
    {
        Mantissa *= 2.0;
        --Exponent;
    }
    const double S = (Mantissa - 1.0) / (Mantissa + 1.0);
    const double S2 = S * S;
    double Power = S;
    double Sum = 0.0;
    for (int Odd = 1; Odd <= 25; Odd += 2)
    {
        Sum += Power / double(Odd);
        Power *= S2;
    }
    return 2.0 * Sum + double(Exponent) * Ln2;
}

double FZvkSynthNoise::Next()
{
    State = State * 1664525u + 1013904223u;
    return double(int32_t(State)) / 2147483648.0;
}
