/*
 * Checks the functions behind the suit light: clamping a strength, deciding whether a new strength
 * is worth showing, filling the relay body's three light slots and choosing the native glow
 * colour. Strengths and slots are plain arithmetic. The native glow cases also run through the
 * roster lookup and the surface colour conversion.
 */
#include "Game/Figures/Look/ZvkFigureGlow.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ZvkFigureGlow, StrengthSkipsSmallStepsButNotFullness)
{
    const float NotANumber = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ZvkClampGlowStrength(NotANumber), 1.0f);
    EXPECT_EQ(ZvkClampGlowStrength(-2.0f), 0.0f);
    EXPECT_EQ(ZvkClampGlowStrength(ZvkDimmedGlowStrength), 0.3f);
    // The step is measured after clamping: a request of 5 or NaN becomes 1, which equals the 1
    // already shown.
    const struct
    {
        float Shown;
        float Requested;
        bool bChanges;
    } Cases[] = {
        {1.0f, 0.995f, true},    // off full strength
        {0.995f, 1.0f, true},    // onto it
        {0.504f, 0.5f, false},   // under 1/128
        {0.5f, 0.51f, true},     // 0.01 is more
        {1.0f, NotANumber, false},
        {0.3f, 0.3f, false},
        {1.0f, 5.0f, false},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(ZvkGlowStrengthChanges(Case.Shown, Case.Requested), Case.bChanges) << Case.Shown << " to " << Case.Requested;
    }
}

TEST(ZvkFigureGlow, LightSlotsCarryTheGlowColour)
{
    // At strength 0.5 the slot factors 2, 2.2 and 5 give 1, 1.1 and 2.5.
    const auto Slots = ZvkRelayLightSlots({0.0f, 0.5f, 1.0f, 1.0f}, 0.5f);
    EXPECT_EQ(Slots[0].Color, (hv::LinearColor{0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Slots[0].Glow, 1.0f);
    EXPECT_FLOAT_EQ(Slots[1].Glow, 1.1f);
    EXPECT_FLOAT_EQ(Slots[2].Glow, 2.5f);
    // Halfway to white in sRGB: 0 gives 0.21404, 0.5 gives 0.72496, 1 stays 1.
    EXPECT_NEAR(Slots[2].Color.R, 0.21404f, 1e-5f);
    EXPECT_NEAR(Slots[2].Color.G, 0.72496f, 1e-5f);
    EXPECT_NEAR(Slots[2].Color.B, 1.0f, 1e-6f);
}

TEST(ZvkFigureGlow, NativeGlowFollowsTheCharactersSurface)
{
    // The last two rows pass the same three texts: android reads the third, the visor, and turns
    // red, while relay reads the second, the armor, and turns green.
    const struct
    {
        const char* Character;
        FZvkSurfaceColors Colors;
        hv::LinearColor Glow;
    } Cases[] = {
        {"android", {}, {0.35f, 0.06f, 1.0f, 1.0f}},
        {"relay", {}, {0.08f, 0.8f, 1.0f, 1.0f}},
        {"unknown", {}, {0.08f, 0.8f, 1.0f, 1.0f}},
        {"ANDROID", {"default", "00ff00", "ff0000"}, {1.0f, 0.0f, 0.0f, 1.0f}},
        {"relay", {"default", "00ff00", "ff0000"}, {0.0f, 1.0f, 0.0f, 1.0f}},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(ZvkNativeGlowColor(Case.Character, Case.Colors), Case.Glow) << Case.Character;
    }
}
