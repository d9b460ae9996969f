/*
 * Checks the built-in colour of each surface and the conversion of colour texts to linear light,
 * both through one comparison helper. Text that is no colour falls back to the default of the
 * surface asked for. That is why each conversion case names a surface as well as a text.
 */
#include "Game/Figures/Look/ZvkSurfaceLinearColors.h"

#include <gtest/gtest.h>

namespace
{
void ExpectColor(const hv::LinearColor& Actual, const hv::LinearColor& Expected, float Tolerance)
{
    EXPECT_NEAR(Actual.R, Expected.R, Tolerance);
    EXPECT_NEAR(Actual.G, Expected.G, Tolerance);
    EXPECT_NEAR(Actual.B, Expected.B, Tolerance);
    // Alpha is compared exactly, as defaults and converted colours both set it to the constant 1.
    EXPECT_EQ(Actual.A, Expected.A);
}
}

TEST(ZvkSurfaceLinearColors, DefaultsPerSurface)
{
    ExpectColor(ZvkDefaultSurfaceColor(0), {0.0216f, 0.0234f, 0.0279f, 1.0f}, 0.0f);
    ExpectColor(ZvkDefaultSurfaceColor(1), {0.0384f, 0.0416f, 0.0496f, 1.0f}, 0.0f);
    ExpectColor(ZvkDefaultSurfaceColor(2), {0.005f, 0.006f, 0.008f, 1.0f}, 0.0f);
    // Surfaces outside 0 to 2 get opaque black.
    ExpectColor(ZvkDefaultSurfaceColor(3), {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    ExpectColor(ZvkDefaultSurfaceColor(-1), {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
}

TEST(ZvkSurfaceLinearColors, TextsBecomeLinearColours)
{
    const struct
    {
        int Surface;
        const char* Text;
        hv::LinearColor Expected;
    } Cases[] = {
        {0, "000000", {0.0f, 0.0f, 0.0f, 1.0f}},
        {0, "ffffff", {1.0f, 1.0f, 1.0f, 1.0f}},
        // ((128/255 + 0.055) / 1.055)^2.4
        {1, "808080", {0.2158605f, 0.2158605f, 0.2158605f, 1.0f}},
        // 1/255/12.92 on the linear toe; #F00 doubles to ff0000.
        {2, "010000", {0.000303527f, 0.0f, 0.0f, 1.0f}},
        {2, " #F00 ", {1.0f, 0.0f, 0.0f, 1.0f}},
        {1, "DEFAULT", {0.0384f, 0.0416f, 0.0496f, 1.0f}},
        {0, "12345", {0.0216f, 0.0234f, 0.0279f, 1.0f}},
        {2, "ggg", {0.005f, 0.006f, 0.008f, 1.0f}},
    };
    for (const auto& Case : Cases)
    {
        // The helper's checks report the same lines for every case, so the trace tells which text
        // failed.
        SCOPED_TRACE(Case.Text);
        ExpectColor(ZvkSurfaceColorToLinear(Case.Surface, Case.Text), Case.Expected, 1e-6f);
    }
}
