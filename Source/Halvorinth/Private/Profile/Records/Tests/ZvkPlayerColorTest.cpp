/*
 * Checks how name colours of three 4-bit channels are parsed, formatted, made readable, resolved
 * from a setting and derived from a player's name. A readable colour has its highest channel at
 * 15, a luminance of at least 0.28 and a hue outside amber. The sweep tests that rule on the whole
 * colour space with the plain arithmetic in the anonymous namespace, while the other tests pin
 * single colours, texts and fallbacks. The tests share no state, so their order does not matter.
 */
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// The checks of the sweep measure colours their own way: luminance from
// the WCAG 2 definition and hue from the hexcone, both in plain arithmetic.
double Channel(int Value)
{
    // One step is 1 / 15 = 0.067, already above 0.04045, so only 0 takes the linear branch. 8
    // gives 0.533 and comes out at about 0.246.
    const double C = Value / 15.0;
    return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
}

double Luminance(const FZvkNameColor& C)
{
    // The weights add up to 1, so white measures 1. Pure red (0.2126) and pure blue (0.0722) stay
    // under the 0.28 floor although their highest channel is full.
    return 0.2126 * Channel(C.R) + 0.7152 * Channel(C.G) + 0.0722 * Channel(C.B);
}

// Amber on 4-bit channels, decided in whole numbers: saturation
// chroma / max >= 0.4 and 6 <= hue < 50 with the red channel highest,
// where hue = 60 * (g - b) / chroma.
bool IsAmber(const FZvkNameColor& C)
{
    const int Max = std::max({C.R, C.G, C.B}), Min = std::min({C.R, C.G, C.B}), Chroma = Max - Min;
    // Chroma * 5 < Max * 2 is the 0.4 saturation limit without a division. Green below blue would
    // make the hue negative, on the magenta side of red, and that is not amber.
    if (Max == 0 || Chroma * 5 < Max * 2 || C.R != Max || C.G < C.B)
        return false;
    // Hue times chroma, kept whole so that the limits are exact: f80 gives 480 between 90 and 750
    // and is amber, while fd0 gives 780 and is not.
    const int Hue60 = 60 * (C.G - C.B);
    return Hue60 >= 6 * Chroma && Hue60 < 50 * Chroma;
}

FZvkNameColor Parsed(const char* Text)
{
    // A text that does not parse fails the test but does not stop it, since a gtest ASSERT cannot
    // be used in a function that returns a value.
    FZvkNameColor Color;
    EXPECT_TRUE(ZvkParseNameColor(Text, Color)) << Text;
    return Color;
}
}

TEST(PlayerColors, PresetsAreReadableAndStayAsTheyAre)
{
    const std::pair<const char*, const char*> Expected[] = {
        {"White", "fff"}, {"Sky", "0bf"},  {"Azure", "59f"}, {"Violet", "a7f"}, {"Magenta", "f3f"}, {"Pink", "f58"},
        {"Red", "f55"},   {"Gold", "fd0"}, {"Lime", "af3"},  {"Green", "0f0"},  {"Mint", "0f7"},    {"Aqua", "0fc"},
    };
    const std::vector<FZvkNameColorPreset>& Presets = ZvkNameColorPresets();
    // Has to stop the test here: the loop indexes Expected, which holds 12 pairs, by the presets'
    // own count.
    ASSERT_EQ(Presets.size(), 12u);
    for (size_t Index = 0; Index < Presets.size(); ++Index)
    {
        EXPECT_STREQ(Presets[Index].Name, Expected[Index].first);
        EXPECT_STREQ(Presets[Index].Color, Expected[Index].second);
        const FZvkNameColor Color = Parsed(Presets[Index].Color);
        EXPECT_GE(Luminance(Color), 0.28) << Presets[Index].Name;
        EXPECT_FALSE(IsAmber(Color)) << Presets[Index].Name;
        EXPECT_TRUE(ZvkIsReadableNameColor(Color)) << Presets[Index].Name;
        EXPECT_EQ(ZvkResolveNameColorSetting(Presets[Index].Color), Presets[Index].Color);
        EXPECT_EQ(ZvkNameColorPresetIndex(Presets[Index].Color), static_cast<int32_t>(Index));
    }
    // The lookup ignores case but does not trim. 123 is a valid colour and still gives -1, because
    // it is no preset.
    EXPECT_EQ(ZvkNameColorPresetIndex("0BF"), 1);
    EXPECT_EQ(ZvkNameColorPresetIndex("123"), -1);
    EXPECT_EQ(ZvkNameColorPresetIndex("auto"), -1);
    EXPECT_EQ(ZvkNameColorPresetIndex(" fff"), -1);
}

TEST(PlayerColors, EveryColourComesOutReadable)
{
    // Black has no hue to brighten, so it is the one colour of the 16 x 16 x 16 = 4,096 that comes
    // back flagged instead of readable.
    int Black = 0;
    for (uint8_t R = 0; R < 16; ++R)
        for (uint8_t G = 0; G < 16; ++G)
            for (uint8_t B = 0; B < 16; ++B)
            {
                const FZvkNameColor In{R, G, B};
                const FZvkReadableColor Out = ZvkMakeNameColorReadable(In);
                const std::string Text = ZvkFormatNameColor(In);
                if (Out.bBlack)
                {
                    ++Black;
                    EXPECT_EQ(Text, "000");
                    continue;
                }
                const FZvkNameColor Made{Out.R, Out.G, Out.B};
                EXPECT_EQ(std::max({Made.R, Made.G, Made.B}), 15) << Text;
                EXPECT_GE(Luminance(Made), 0.28) << Text;
                EXPECT_FALSE(IsAmber(Made)) << Text;
                EXPECT_TRUE(ZvkIsReadableNameColor(Made)) << Text;
                // A full channel alone is not enough: 00f has one, but its luminance is 0.0722.
                const bool bReadable = std::max({R, G, B}) == 15 && Luminance(In) >= 0.28 && !IsAmber(In);
                EXPECT_EQ(ZvkIsReadableNameColor(In), bReadable) << Text;
                if (bReadable)
                {
                    EXPECT_TRUE(Made == In && !Out.bHueMoved) << "a readable colour stays as it is: " << Text;
                }
                EXPECT_EQ(ZvkResolveNameColorSetting(Text), ZvkFormatNameColor(Made)) << Text;
            }
    EXPECT_EQ(Black, 1);
}

TEST(PlayerColors, ColoursAreBrightenedAndMovedOutOfAmber)
{
    struct FCase
    {
        const char* In;
        const char* Out;
        // Set when the colour had to leave amber, not for brightening alone. f80 has hue 32 and
        // leaves upwards to fd0 at 52; f60 has hue 24 and leaves downwards to f55 at 0.
        bool bHueMoved;
    };
    // 00f: lifting blue to a luminance of 0.28 needs red and green at
    // 0.511, which is 8 of 15; 800: red needs the others at 0.324, 5 of 15.
    const FCase Cases[] = {
        {"00f", "88f", false}, {"800", "f55", false}, {"111", "fff", false}, {"f80", "fd0", true},
        {"f60", "f55", true},  {"fff", "fff", false}, {"0f0", "0f0", false}, {"a7f", "a7f", false},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkReadableColor Out = ZvkMakeNameColorReadable(Parsed(Case.In));
        EXPECT_EQ(ZvkFormatNameColor({Out.R, Out.G, Out.B}), Case.Out) << Case.In;
        EXPECT_EQ(Out.bHueMoved, Case.bHueMoved) << Case.In;
        EXPECT_FALSE(Out.bBlack) << Case.In;
    }
    const FZvkReadableColor Black = ZvkMakeNameColorReadable({0, 0, 0});
    EXPECT_TRUE(Black.bBlack);
    EXPECT_EQ(ZvkFormatNameColor({Black.R, Black.G, Black.B}), "000");
}

TEST(PlayerColors, SettingsResolveToAutoOrAReadableColour)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"auto", "auto"}, {"AUTO", "auto"}, {"  auto\t", "auto"}, {" f80 ", "fd0"}, {"F80", "fd0"}, {"ff", "auto"},
        {"ffff", "auto"}, {"000", "auto"},  {"zzz", "auto"},      {"", "auto"},     {"00f", "88f"},
    };
    // What is stored is the readable colour in lower case, not what was typed. Black and texts
    // that do not parse both fall back to auto.
    for (const auto& [Setting, Stored] : Cases)
        EXPECT_EQ(ZvkResolveNameColorSetting(Setting), Stored) << Setting;

    FZvkNameColor Color;
    EXPECT_FALSE(ZvkParseNameColor(" f80 ", Color)) << "no blanks";
    EXPECT_TRUE(ZvkParseNameColor("F8a", Color));
    EXPECT_EQ(Color, (FZvkNameColor{15, 8, 10}));
    EXPECT_EQ(ZvkNormalizeNameColor("F8A"), "f8a");
    EXPECT_EQ(ZvkNormalizeNameColor("f8"), "");

    // This one neither trims nor falls back to auto: an unusable text gives an empty string, which
    // leaves the choice to the caller.
    EXPECT_EQ(ZvkReadableNameColor("00f"), "88f");
    EXPECT_EQ(ZvkReadableNameColor("000"), "");
    EXPECT_EQ(ZvkReadableNameColor(" 00f"), "") << "no trimming";
    EXPECT_EQ(ZvkReadableNameColor("auto"), "");
}

TEST(PlayerColors, AutoColoursComeFromTheNameCodesOrItsHash)
{
    // FNV-1a of "Bob" modulo 12 is 4, of "Runner" and "d" 7, of "abc" 11.
    const std::pair<const char*, const char*> Cases[] = {
        {"^1Bob", "f55"},     {"^7Bob", "f3f"},          {"Bob", "f3f"},  {"", "fd0"},     {"^1 ", "fd0"},
        {"abc", "0fc"},       {"^7a^0b^xcccc^4d", "88f"}, {"^x9aad", "fd0"}, {"^xf80a", "fd0"},
    };
    // A hash result is an index into the presets, so 4 is Magenta f3f and 7 is Gold fd0. ^7Bob
    // hashes like Bob, because white does not decide and the code is not part of the hashed text.
    // ^xf80a gets fd0 by another way: its own colour f80 is amber and moves there.
    for (const auto& [Name, Color] : Cases)
        EXPECT_EQ(ZvkAutoNameColor(Name), Color) << Name;

    FZvkNameColor Dominant;
    // Blue and red colour one letter each here, and the earlier of the two wins.
    ASSERT_TRUE(ZvkDominantNameColor("^7a^0b^xcccc^4d^1e", Dominant));
    EXPECT_EQ(Dominant, (FZvkNameColor{0, 0, 15})) << "white, black and grey never decide";
    EXPECT_FALSE(ZvkDominantNameColor("^x9aad", Dominant)) << "saturation 0.1";
    EXPECT_FALSE(ZvkDominantNameColor("plain", Dominant));
    EXPECT_FALSE(ZvkDominantNameColor("^1", Dominant)) << "a code that colours nothing";
}

TEST(PlayerColors, EffectiveAndFigureColours)
{
    EXPECT_EQ(ZvkEffectiveNameColor("auto", "^1Bob"), "f55");
    EXPECT_EQ(ZvkEffectiveNameColor(" F80 ", "^1Bob"), "fd0");
    EXPECT_EQ(ZvkEffectiveNameColor("000", "abc"), "0fc");
    EXPECT_EQ(ZvkReadableOrAutoNameColor("00f", "^1Bob"), "88f");
    EXPECT_EQ(ZvkReadableOrAutoNameColor("000", "^1Bob"), "f55");
    EXPECT_EQ(ZvkReadableOrAutoNameColor(" 00f", "abc"), "0fc") << "the figure does not trim";
    EXPECT_EQ(ZvkReadableOrAutoNameColor("auto", "abc"), "0fc");
}

TEST(PlayerColors, Conversions)
{
    // A 4-bit channel is widened by 17: 15 becomes 255 and 8 becomes 136.
    EXPECT_EQ(ZvkNameColorToFColor({15, 8, 0}), (hv::Color{255, 136, 0, 255}));
    const hv::LinearColor Orange = ZvkNameColorToLinear("f80");
    EXPECT_NEAR(Orange.R, 1.0, 1e-6);
    EXPECT_NEAR(Orange.G, 0.2462013, 1e-6);
    EXPECT_NEAR(Orange.B, 0.0, 1e-6);
    EXPECT_EQ(Orange.A, 1.0f);
    // A text that does not parse gives opaque white.
    EXPECT_EQ(ZvkNameColorToLinear("zzz"), (hv::LinearColor{1, 1, 1, 1}));
    EXPECT_EQ(ZvkFormatNameColor({10, 0, 15}), "a0f");
}

TEST(PlayerColors, HueSaturationAndLuminance)
{
    struct FCase
    {
        double R, G, B, Hue, Saturation;
    };
    const FCase Cases[] = {
        {1, 0.5, 0, 30, 1}, {0, 0, 1, 240, 1}, {1, 0, 0.5, 330, 1}, {0.5, 1, 0.5, 120, 0.5}, {0.4, 0.4, 0.4, 0, 0}, {0, 0, 0, 0, 0},
        // In binary these come out a hair under 50 and 6 degrees; the
        // rounding puts them on the boundary.
        {6.0 / 15, 5.0 / 15, 0, 50, 1},
        {13.0 / 15, 4.0 / 15, 3.0 / 15, 6, 10.0 / 13},
    };
    for (const FCase& Case : Cases)
    {
        // Neither number can be -1 in a result, so a value the call fails to write shows up.
        double Hue = -1, Saturation = -1;
        ZvkColorHueSaturation(Case.R, Case.G, Case.B, Hue, Saturation);
        EXPECT_DOUBLE_EQ(Hue, Case.Hue) << Case.R << " " << Case.G << " " << Case.B;
        EXPECT_NEAR(Saturation, Case.Saturation, 1e-9) << Case.R << " " << Case.G << " " << Case.B;
    }
    // These are the two boundary colours from the table: hue 50 is already outside amber, hue 6 is
    // still inside.
    EXPECT_FALSE(ZvkIsAmberNameColor({6, 5, 0}));
    EXPECT_TRUE(ZvkIsAmberNameColor({13, 4, 3}));
    EXPECT_DOUBLE_EQ(ZvkRelativeLuminance(1, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(ZvkRelativeLuminance(0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(ZvkRelativeLuminance(1, 0, 0), 0.2126);
}

TEST(PlayerColors, NearestReadableColour)
{
    // Worked out by a separate search over all readable colours.
    EXPECT_EQ(ZvkNearestReadableNameColor(0, 0, 0), (FZvkNameColor{0, 15, 0}));
    // Hue 30 is amber, so the answer lies beyond an edge: f54 has hue 5.5, just under 6. The next
    // case ends at fd3, whose hue is exactly 50.
    EXPECT_EQ(ZvkNearestReadableNameColor(0.5, 0.3, 0.1), (FZvkNameColor{15, 5, 4}));
    EXPECT_EQ(ZvkNearestReadableNameColor(1, 0.6, 0.2), (FZvkNameColor{15, 13, 3}));
    EXPECT_EQ(ZvkNearestReadableNameColor(0.2, 0.2, 0.2), (FZvkNameColor{3, 15, 3}));
}
