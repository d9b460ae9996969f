/*
 * Checks the HUD's colour maths and its layout helpers for sizes, speeds, loadout chips, timer
 * text, status detail and speed lines. The tables put limits and NaN beside ordinary inputs.
 * Colours expected as hex are compared after conversion for display, while the blend checks read
 * the linear channels directly.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

#include <cmath>

// Speed -5 and NaN take the colour of speed 0. Six steps of 2600 from 11200 reach 26800 and bring
// back the colour of 11200, so the cycle closes there.
TEST(ZvkHudColor, SpeedRampHitsItsStopsAndCyclesAboveTheLast)
{
    struct FCase
    {
        double Speed;
        uint32_t Colour;
    };
    // Speeds on a stop, or a whole cycle step (2600) past the last one.
    const std::vector<FCase> Cases = {{-5, 0x8B9EAC},  {0, 0x8B9EAC},    {320, 0xC5EEF3},   {1200, 0x6CDEEC},         {11200, 0x6CDEEC},
                                      {13800, 0x90A4F5}, {16400, 0xBB98ED}, {NAN, 0x8B9EAC}, {11200 + 6 * 2600, 0x6CDEEC}};
    for (const FCase& Case : Cases)
        ZvkExpectColour(ZvkHudToDisplay(ZvkSpeedColor(Case.Speed)), ZvkHexDisplay(Case.Colour), "speed " + std::to_string(Case.Speed));
}

// T = 0.5 weighs 0.5 with or without smoothstep, so the 0.25 case is the one that shows the curve:
// 3 * 0.0625 - 2 * 0.015625 = 0.15625.
TEST(ZvkHudColor, BlendsInOklabNotInRgb)
{
    // Black and white meet at OKLab L = 0.5, which is 0.5^3 = 0.125 linear
    // in every channel (an RGB blend would give 0.5).
    const hv::LinearColor Middle = ZvkMixColorsOklab(0x000000, 0xFFFFFF, 0.5);
    EXPECT_NEAR(Middle.R, 0.125, 1e-4);
    EXPECT_NEAR(Middle.G, 0.125, 1e-4);
    EXPECT_NEAR(Middle.B, 0.125, 1e-4);
    // Smoothstep weight: t = 0.25 weighs 0.15625, so L = 0.15625 and linear 0.15625^3.
    EXPECT_NEAR(ZvkMixColorsOklab(0x000000, 0xFFFFFF, 0.25).G, std::pow(0.15625, 3.0), 1e-5);
    ZvkExpectColour(ZvkHudToDisplay(ZvkMixColorsOklab(0x123456, 0xC5EEF3, 2.0)), ZvkHexDisplay(0xC5EEF3), "T above 1 gives B");
    ZvkExpectColour(ZvkHudToDisplay(ZvkMixColorsOklab(0x123456, 0xC5EEF3, NAN)), ZvkHexDisplay(0x123456), "NaN gives A");

    // White has full lightness and no hue, so both colour axes must come out as zero.
    const FZvkOklab White = ZvkSrgbToOklab(0xFFFFFF);
    EXPECT_NEAR(White.L, 1.0, 1e-4);
    EXPECT_NEAR(White.A, 0.0, 1e-4);
    EXPECT_NEAR(White.B, 0.0, 1e-4);
}

TEST(ZvkHudColor, PaletteReachesTheCanvasAsItsSrgbBytes)
{
    ZvkExpectColour(ZvkHudToDisplay(HudText), ZvkHexDisplay(0xE9F4F8), "HudText");
    ZvkExpectColour(ZvkHudToDisplay(HudDim), ZvkHexDisplay(0xA6B9C6), "HudDim");
    ZvkExpectColour(ZvkHudToDisplay(HudAccent), ZvkHexDisplay(0x8CE9EE), "HudAccent");
    ZvkExpectColour(ZvkHudToDisplay(HudGain), ZvkHexDisplay(0x5CE884), "HudGain");
    ZvkExpectColour(ZvkHudToDisplay(HudLoss), ZvkHexDisplay(0xFF5C5C), "HudLoss");
}

TEST(ZvkHudLayout, SizeHelpersAndSpeedRounding)
{
    struct FOffset
    {
        double Unit;
        double Size;
        double Expected;
    };
    // A unit of 10 gives 30 at size 150 and 90 at 250, which is 0.6 for each point above 100;
    // sizes of 100 or less and NaN give 0, and 400 gives no more than 250.
    for (const FOffset& Case : std::vector<FOffset>{{10, 100, 0}, {10, 250, 90}, {10, 400, 90}, {10, 50, 0}, {10, 150, 30}, {10, NAN, 0}})
        EXPECT_DOUBLE_EQ(ZvkHudSizeOffset(Case.Unit, Case.Size), Case.Expected) << Case.Size;
    // The results are 0.8 and 1.25 times the unit, not 0.5 and 1.8 times, so the scale moves less
    // than the size does.
    EXPECT_DOUBLE_EQ(ZvkHudSizeScale(2, 50), 1.6);
    EXPECT_DOUBLE_EQ(ZvkHudSizeScale(2, 180), 2.5);

    struct FRound
    {
        double Speed;
        int32_t Shown;
    };
    // Halves round up, 99999 is the cap even for 99999.7, and NaN gives -1 just as a speed of -1
    // does.
    for (const FRound& Case : std::vector<FRound>{{99999.7, 99999}, {-1, -1}, {320.5, 321}, {320.49, 320}, {NAN, -1}, {250000, 99999}})
        EXPECT_EQ(ZvkRoundSpeed(Case.Speed), Case.Shown) << Case.Speed;
}

TEST(ZvkHudLayout, LoadoutChipsAndIconOrder)
{
    struct FCase
    {
        const char* Loadout;
        uint8_t Chips;
    };
    // The bits are RL 1, PG 2, FJ 4, GL 8, HOOK 16 and HS 32, so GLHOOKHS is 8 + 16 + 32 = 56. A
    // repeated code counts once, and one unknown character, as in RLX, empties the whole set.
    for (const FCase& Case : std::vector<FCase>{{"RLPG", 3}, {"FJHS", 36}, {"FJ1", 0}, {"hook", 16}, {"RLRL", 1}, {"RLX", 0}, {"GLHOOKHS", 56}})
        EXPECT_EQ(ZvkBuildLoadoutChips(Case.Loadout), Case.Chips) << Case.Loadout;
    // The icons do not follow the bit order: HS, bit 32, comes before RL, bit 1.
    EXPECT_EQ(ZvkModifierIconNames(1 | 32), (std::vector<std::string>{"T_Mod_hs_16", "T_Mod_rl_16"}));
    EXPECT_EQ(ZvkModifierIconNames(63).size(), 6u);
}

TEST(ZvkHudLayout, TimerTextAndStatusDetail)
{
    // Minutes run on past 59 instead of turning into hours: 3725.5 s is 62 * 60 + 5.5. A negative
    // time shows as zero.
    EXPECT_EQ(ZvkFormatRunTimer(3725.5f), "62:05.500");
    EXPECT_EQ(ZvkFormatRunTimer(4512.345f), "75:12.345");
    EXPECT_EQ(ZvkFormatRunTimer(-3.0f), "00:00.000");
    EXPECT_EQ(ZvkFormatRunTimer(7.25f), "00:07.250");

    struct FCase
    {
        bool bNoclip;
        bool bPractice;
        bool bTas;
        const char* TasText;
        const char* Detail;
    };
    // A TAS text is enough for the TAS detail even with bTas false, and it wins over practice;
    // noclip wins over practice too.
    const std::vector<FCase> Cases = {{false, false, false, "", ""},
                                      {false, false, false, "PAUSED", "TAS \xC2\xB7 PAUSED"},
                                      {true, true, false, "", "NOCLIP"},
                                      {false, true, false, "", "PRACTICE"},
                                      {false, true, true, "50%", "TAS \xC2\xB7 50%"}};
    for (const FCase& Case : Cases)
    {
        FZvkHudFrame Frame;
        Frame.bNoclip = Case.bNoclip;
        Frame.bPractice = Case.bPractice;
        Frame.bTas = Case.bTas;
        Frame.TasText = Case.TasText;
        EXPECT_EQ(ZvkStatusDetail(Frame), Case.Detail);
    }
}

TEST(ZvkHudLayout, SpeedLineCounts)
{
    struct FCase
    {
        float Speed;
        float Strength;
        int32_t Lines;
    };
    // Strength multiplies the count: 5 lines at speed 220 become 10 at strength 2, and 16 at full
    // speed become 48 at strength 3, where the count stops growing. Below 220, at strength 0 or
    // for NaN there are none.
    const std::vector<FCase> Cases = {{219, 1, 0}, {220, 1, 5}, {220, 2, 10}, {1320, 1, 16}, {5000, 2, 32}, {5000, 3, 48}, {5000, 7, 48}, {800, 0, 0}, {NAN, 1, 0}};
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkSpeedLineCount(Case.Speed, Case.Strength), Case.Lines) << Case.Speed << " at " << Case.Strength;
}
