#include "Game/Profile/Public/ZvkUiColorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// The sRGB curve, written out again so the test does not lean on the code.
float ToLinear(float Encoded)
{
    return Encoded <= 0.04045f ? Encoded / 12.92f : static_cast<float>(std::pow((Encoded + 0.055) / 1.055, 2.4));
}
}

TEST(UiColorMath, BrightnessOneKeepsEveryBitAndOthersScaleInSrgb)
{
    const hv::LinearColor Odd{0.123456f, 0.987654f, 1e-7f, 0.3f};
    const hv::LinearColor Same = ZvkScaleColorBrightness(Odd, 1.0f);
    EXPECT_EQ(std::memcmp(&Same, &Odd, sizeof Odd), 0);
    // sRGB 0.5 brightened by 1.1 is 0.55; a channel at 1 stays at 1.
    const hv::LinearColor Bright = ZvkScaleColorBrightness({ToLinear(0.5f), 1.0f, 0.0f, 0.25f}, 1.1f);
    EXPECT_NEAR(Bright.R, ToLinear(0.55f), 1e-5);
    EXPECT_FLOAT_EQ(Bright.G, 1.0f);
    EXPECT_FLOAT_EQ(Bright.B, 0.0f);
    EXPECT_FLOAT_EQ(Bright.A, 0.25f);
    const hv::LinearColor Dark = ZvkScaleColorBrightness({ToLinear(0.5f), 0.0f, 0.0f, 1.0f}, 0.5f);
    EXPECT_NEAR(Dark.R, ToLinear(0.25f), 1e-5);
}

TEST(UiColorMath, MixingWithTransparentChangesOnlyTheAlpha)
{
    struct FCase
    {
        hv::LinearColor A;
        hv::LinearColor B;
        float Fraction;
        hv::LinearColor Expected;
    };
    const FCase Cases[] = {
        // "transparent" is white at alpha 0: black stays black, half seen.
        {{1, 1, 1, 0}, {0, 0, 0, 1}, 0.5f, {0, 0, 0, 0.5f}},
        {{0, 0, 0, 1}, {1, 1, 1, 0}, 0.25f, {0, 0, 0, 0.75f}},
        // Opaque black to white: sRGB 0.5 halfway.
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, {ToLinear(0.5f), ToLinear(0.5f), ToLinear(0.5f), 1}},
        // Premultiplied: white at .5 over black at 1, halfway: alpha .75,
        // channel (0 x 1 + (1 x .5 - 0) x .5) / .75 = 1/3.
        {{0, 0, 0, 1}, {1, 1, 1, 0.5f}, 0.5f, {ToLinear(1.0f / 3.0f), ToLinear(1.0f / 3.0f), ToLinear(1.0f / 3.0f), 0.75f}},
    };
    for (const FCase& Case : Cases)
    {
        const hv::LinearColor Got = ZvkLerpColorSrgb(Case.A, Case.B, Case.Fraction, 1.0f);
        EXPECT_NEAR(Got.R, Case.Expected.R, 1e-5);
        EXPECT_NEAR(Got.G, Case.Expected.G, 1e-5);
        EXPECT_NEAR(Got.B, Case.Expected.B, 1e-5);
        EXPECT_NEAR(Got.A, Case.Expected.A, 1e-6);
    }
}
