/*
 * Holds the synthesiser's own sine, exponential, logarithm and noise to known values and to the C
 * library, within tolerances close to the precision of a double.
 */
#include "Game/Pawn/SoundRecipes/ZvkSynthMath.h"

#include <cmath>
#include <gtest/gtest.h>

// Angles are in turns, so 3.125 is an eighth of a turn after three whole ones. The grid runs to
// 3.46 turns either way.
TEST(SynthMath, SineFollowsTheCircleInEveryOctantAndBeyondOneTurn)
{
    // Known points first, then a grid against the C library's sine.
    const std::pair<double, double> Known[] = {{0.0, 0.0}, {0.25, 1.0}, {0.5, 0.0}, {0.75, -1.0}, {1.0 / 12.0, 0.5}, {-0.25, -1.0}, {3.125, std::sqrt(0.5)}};
    for (const auto& [Turns, Expected] : Known)
        EXPECT_NEAR(ZvkSynthSine(Turns), Expected, 1e-13) << Turns;
    for (int Step = -2000; Step <= 2000; ++Step)
    {
        const double Turns = Step * 0.00173;
        EXPECT_NEAR(ZvkSynthSine(Turns), std::sin(2.0 * M_PI * Turns), 1e-13) << Turns;
    }
}

TEST(SynthMath, ExpAndLogMatchTheirDefinitions)
{
    EXPECT_DOUBLE_EQ(ZvkSynthExp(0.0), 1.0);
    EXPECT_NEAR(ZvkSynthExp(1.0), 2.718281828459045, 1e-15);
    // e^-800 is below the smallest double, while e^(1e9) on the next line is above the largest and
    // must still come back finite.
    EXPECT_DOUBLE_EQ(ZvkSynthExp(-800.0), 0.0);
    EXPECT_TRUE(std::isfinite(ZvkSynthExp(1e9)));
    EXPECT_NEAR(ZvkSynthLog(2.0), 0.6931471805599453, 1e-15);
    EXPECT_NEAR(ZvkSynthLog(1.0), 0.0, 1e-16);
    for (double X : {1e-6, 0.1, 0.5, 0.999, 1.5, 3.0, 10.0, 440.0, 20000.0})
    {
        // The error allowed grows with the logarithm once that exceeds 1.
        EXPECT_NEAR(ZvkSynthLog(X), std::log(X), 1e-14 * std::max(1.0, std::fabs(std::log(X)))) << X;
        EXPECT_NEAR(ZvkSynthExp(ZvkSynthLog(X)) / X, 1.0, 1e-14) << X;
    }
}

TEST(SynthMath, NoiseFollowsItsLinearCongruentialFormula)
{
    // State' = State * 1664525 + 1013904223 mod 2^32, as signed over 2^31:
    // from 1: 1015568748, 1586005467, 2165703038 (-2129264258 signed).
    FZvkSynthNoise Noise(1);
    EXPECT_DOUBLE_EQ(Noise.Next(), 1015568748.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(Noise.Next(), 1586005467.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(Noise.Next(), -2129264258.0 / 2147483648.0);
    // The range is half open: a signed 32-bit state over 2^31 can be -1 but not 1.
    FZvkSynthNoise Bounded(0xFFFFFFFFu);
    for (int Index = 0; Index < 100000; ++Index)
    {
        const double Value = Bounded.Next();
        ASSERT_GE(Value, -1.0);
        ASSERT_LT(Value, 1.0);
    }
}
