// The readouts of the Graphics and Startup previews, worked by hand.
#include "Game/Settings/PreviewPane/ZvkPreviewReadouts.h"

#include <gtest/gtest.h>

#include <limits>

// A positive strength gives white and a negative one black, with its size as the alpha. Fullbright
// adds 0.12 to the signed strength before the limit of 0.6 is applied, so at gamma 0 it weakens
// the black from 0.35 to 0.23. A gamma that is not a number must leave the picture untouched.
TEST(FZvkGraphicsPreviewShade, GammaLightensOrDarkensThePictureWithinItsBounds)
{
    struct FCase
    {
        float Gamma;
        bool bFullbright;
        hv::LinearColor Shade;
    };
    const FCase Cases[] = {
        {1.0f, false, {1.0f, 1.0f, 1.0f, 0.0f}},
        // (2 - 1) x 0.35.
        {2.0f, false, {1.0f, 1.0f, 1.0f, 0.35f}},
        // 0.7 + 0.12 is held to 0.6.
        {3.0f, true, {1.0f, 1.0f, 1.0f, 0.6f}},
        {3.0f, false, {1.0f, 1.0f, 1.0f, 0.6f}},
        // (0.5 - 1) x 0.35 = -0.175: black.
        {0.5f, false, {0.0f, 0.0f, 0.0f, 0.175f}},
        {0.0f, false, {0.0f, 0.0f, 0.0f, 0.35f}},
        // -0.35 + 0.12.
        {0.0f, true, {0.0f, 0.0f, 0.0f, 0.23f}},
        {1.0f, true, {1.0f, 1.0f, 1.0f, 0.12f}},
        {-5.0f, false, {0.0f, 0.0f, 0.0f, 0.6f}},
        {std::numeric_limits<float>::quiet_NaN(), false, {1.0f, 1.0f, 1.0f, 0.0f}},
    };
    for (const FCase& Case : Cases)
    {
        const hv::LinearColor Got = ZvkGraphicsPreviewShade(Case.Gamma, Case.bFullbright);
        EXPECT_FLOAT_EQ(Got.R, Case.Shade.R) << Case.Gamma << " " << Case.bFullbright;
        EXPECT_FLOAT_EQ(Got.B, Case.Shade.B) << Case.Gamma << " " << Case.bFullbright;
        // The alpha comes out of float sums and products, so it gets a tolerance, while the colour
        // channels are plain 0 or 1.
        EXPECT_NEAR(Got.A, Case.Shade.A, 1e-6f) << Case.Gamma << " " << Case.bFullbright;
    }
}

// The setting matches whatever its case, an unknown word reads as full, and having seen the boot
// screen does not change the sentence for auto.
TEST(FZvkStartupPreviewText, AutoHasItsOwnSentenceAndTheRestFollowTheMode)
{
    struct FCase
    {
        const char* Setting;
        bool bSeen;
        const char* Text;
    };
    // The space after \xB7 ends the hex escape. Without it the "a" of "about" would be read as one
    // more hex digit.
    const FCase Cases[] = {
        {"auto", false, "Full the first time, then Fast"},
        {"AUTO", true, "Full the first time, then Fast"},
        {"off", false, "Straight to the desktop"},
        {"Fast", false, "The same stages \xC2\xB7 about 2 s"},
        {"full", true, "Self-test and splash \xC2\xB7 about 8 s"},
        {"sometimes", false, "Self-test and splash \xC2\xB7 about 8 s"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkStartupPreviewText(Case.Setting, Case.bSeen), Case.Text) << Case.Setting;
    EXPECT_EQ(ZvkStartupModeWord(0), "Full");
    EXPECT_EQ(ZvkStartupModeWord(1), "Fast");
    EXPECT_EQ(ZvkStartupModeWord(2), "Off");
}
