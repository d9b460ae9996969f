/*
 * Feeds tables of CSS colour texts to ZvkParseCssColor and to the cached lookup, and checks the
 * colour, the refusal or the number of parses that results. Expected channels are linear, so bytes
 * are compared after the sRGB curve, while alpha skips the curve. The parse tests start from a
 * colour that is already filled, which makes a write, or the lack of one, visible.
 */
#include "Game/Kit/Public/ZvkCssColor.h"

#include <gtest/gtest.h>

namespace
{
// Channel bytes through the sRGB curve, worked by hand:
// 232/255 = 0.90980 -> ((0.90980 + 0.055) / 1.055)^2.4 = 0.8070,
// 236 -> 0.8388, 242 -> 0.8879, 128 -> 0.2159, 10 -> 10/255/12.92 = 0.003035.
struct FParsedCase
{
    const char* Text;
    hv::LinearColor Expected;
};

// Out-of-range numbers are clamped: 300 counts as 255, -5 as 0, alpha 1.5 as 1. The fraction of
// 232.9 is cut, not rounded, so it gives the 0.8070 of 232. An empty piece between commas is
// skipped, and "transparent" is white with alpha 0.
const FParsedCase ParsedCases[] = {
    {"#fff", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"#e8ecf2", {0.8070f, 0.8388f, 0.8879f, 1.0f}},
    {"  #E8ECF2 ", {0.8070f, 0.8388f, 0.8879f, 1.0f}},
    {"#0a0a0a", {0.003035f, 0.003035f, 0.003035f, 1.0f}},
    {"transparent", {1.0f, 1.0f, 1.0f, 0.0f}},
    {"TRANSPARENT", {1.0f, 1.0f, 1.0f, 0.0f}},
    {"rgba(0,0,0,.6)", {0.0f, 0.0f, 0.0f, 0.6f}},
    {"rgba(300,-5,128,1.5)", {1.0f, 0.0f, 0.2159f, 1.0f}},
    {"RGBA( 255 , 255 , 255 , 0.5 )", {1.0f, 1.0f, 1.0f, 0.5f}},
    {"rgba(232.9,0,0,+1)", {0.8070f, 0.0f, 0.0f, 1.0f}},
    {"rgba(0,,0,0,.25)", {0.0f, 0.0f, 0.0f, 0.25f}},
};

const char* const RefusedTexts[] = {
    "#ffff", "#ffffffff", "#ggg", "#", "rgb(1,2,3)", "rgba(1,2,3)", "rgba(1,2,3,4,5)", "rgba(1.2.3,0,0,1)", "rgba(a,0,0,1)",
    "rgba(0,0,0,1", "red", "", "rgba(-,0,0,1)",
};
}

TEST(CssColor, ParsesHexRgbaAndTransparentIntoLinearColours)
{
    for (const FParsedCase& Case : ParsedCases)
    {
        // No row expects 9, so a channel the parser leaves unwritten fails its comparison.
        hv::LinearColor Color{9.0f, 9.0f, 9.0f, 9.0f};
        ASSERT_TRUE(ZvkParseCssColor(Case.Text, Color)) << Case.Text;
        // The looser tolerance allows for expected values worked to four decimals.
        EXPECT_NEAR(Color.R, Case.Expected.R, 2e-4) << Case.Text;
        EXPECT_NEAR(Color.G, Case.Expected.G, 2e-4) << Case.Text;
        EXPECT_NEAR(Color.B, Case.Expected.B, 2e-4) << Case.Text;
        EXPECT_NEAR(Color.A, Case.Expected.A, 1e-6) << Case.Text;
    }
}

TEST(CssColor, RefusedTextsLeaveTheColourAsItWas)
{
    const hv::LinearColor Before{0.25f, 0.5f, 0.75f, 0.125f};
    for (const char* Text : RefusedTexts)
    {
        hv::LinearColor Color = Before;
        EXPECT_FALSE(ZvkParseCssColor(Text, Color)) << Text;
        EXPECT_EQ(Color, Before) << Text;
    }
}

TEST(CssColor, CachedColoursParseOnceAndUnknownTextsAreWhite)
{
    // The cache is the process's: the texts are ones no look of the game
    // uses, so no earlier test has parsed them.
    const uint64_t Before = ZvkCachedCssColorParseCount();
    EXPECT_EQ(ZvkCachedCssColor("no such colour"), (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(ZvkCachedCssColor("NO SUCH COLOUR"), (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}));
    const hv::LinearColor Shadow = ZvkCachedCssColor("rgba(0,0,0,.43)");
    EXPECT_NEAR(Shadow.A, 0.43f, 1e-6);
    EXPECT_EQ(ZvkCachedCssColor("RGBA(0,0,0,.43)"), Shadow);
    // The two spellings of the unknown text cost one parse and the two of the shadow another, so a
    // refused text is remembered too.
    EXPECT_EQ(ZvkCachedCssColorParseCount() - Before, 2u) << "each text parsed once, letter case ignored";
}
