// The colour picker's arithmetic and its answers to the hex field, the wheel
// keys and Accept, without widgets. Expected values are worked by hand.
#include "Game/Chat/ColourPicker/ZvkNameColorModel.h"

#include <gtest/gtest.h>

namespace
{
// Takes ints because braces refuse to narrow an int variable to uint8_t without a cast.
FZvkColor8 Rgb(int R, int G, int B)
{
    return {static_cast<uint8_t>(R), static_cast<uint8_t>(G), static_cast<uint8_t>(B), 255};
}
}

// The division drops the remainder: 25 gives 33 / 17 = 1 and so 17, while 26 gives 34 / 17 = 2 and
// so 34. At the top, 246 gives 254 / 17 = 14 and so 238, and 247 gives 15 and so 255.
TEST(NameColorModel, SnapsEachChannelToTheNearestSixteenthStep)
{
    // 17 * ((c + 8) / 17): the edges of the first, second and last steps.
    const struct
    {
        int In;
        int Out;
    } Cases[] = {{0, 0}, {8, 0}, {9, 17}, {25, 17}, {26, 34}, {128, 136}, {246, 238}, {247, 255}, {255, 255}};
    for (const auto& Case : Cases)
    {
        // The alpha of 10 goes in to show that it is replaced, not snapped.
        const FZvkColor8 Snapped = ZvkSnapToNameShade({static_cast<uint8_t>(Case.In), 0, 255, 10});
        EXPECT_EQ(Snapped.R, Case.Out) << Case.In;
        EXPECT_EQ(Snapped.A, 255) << "a name shade is opaque";
    }
    // The steps are 208 / 17 = 12, 108 / 17 = 6 and 58 / 17 = 3, each times 17.
    EXPECT_EQ(ZvkSnapToNameShade(Rgb(200, 100, 50)), Rgb(204, 102, 51));
    EXPECT_EQ(ZvkColor8Hex(Rgb(204, 102, 51)), "#CC6633");
}

TEST(NameColorModel, HexTextsThatParseAndThatDoNot)
{
    EXPECT_EQ(ZvkParseHexColor(" #c86432 "), Rgb(200, 100, 50));
    // Three digits are doubled: aa, bb, cc.
    EXPECT_EQ(ZvkParseHexColor("abc"), Rgb(170, 187, 204));
    EXPECT_EQ(ZvkParseHexColor("#FfF"), Rgb(255, 255, 255));
    // The last text is three accented letters of two bytes each. It has the six bytes of a full
    // hex colour but no hex digit, so a check of length alone would let it through.
    for (const char* Bad : {"#abcd", "##abc", "12345", "ggg", "", "#", "12 456", "#1234567", "\xC3\xA9\xC3\xA9\xC3\xA9"})
        EXPECT_FALSE(ZvkParseHexColor(Bad)) << Bad;
}

// Channels are rounded to the nearest value: 0.5 * 255 = 127.5 becomes 128, and at hue 359 blue is
// 255 / 60 = 4.25, which becomes 4. At saturation 0 the hue of 300 leaves no trace.
TEST(NameColorModel, HsvBothWaysWithoutAnSrgbStep)
{
    const struct
    {
        FZvkHsv Hsv;
        FZvkColor8 Rgb;
    } Cases[] = {
        {{0, 1, 1, 1}, Rgb(255, 0, 0)},     {{120, 0.5f, 1, 1}, Rgb(128, 255, 128)},
        {{30, 1, 1, 1}, Rgb(255, 128, 0)},  {{240, 1, 0.2f, 1}, Rgb(0, 0, 51)},
        {{300, 0, 0.5f, 1}, Rgb(128, 128, 128)}, {{359, 1, 1, 1}, Rgb(255, 0, 4)},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkHsvToColor8(Case.Hsv), Case.Rgb) << Case.Hsv.H << " " << Case.Hsv.S << " " << Case.Hsv.V;

    const FZvkHsv Orange = ZvkColor8ToHsv(Rgb(204, 102, 51));
    EXPECT_NEAR(Orange.H, 20.0f, 1e-3f); // (102 - 51) / (204 - 51) * 60
    // (204 - 51) / 204 is 0.75, and the value is 204 / 255 = 0.8.
    EXPECT_NEAR(Orange.S, 0.75f, 1e-6f);
    EXPECT_NEAR(Orange.V, 0.8f, 1e-6f);
    // Blue above green makes the hue negative, -51 / 255 * 60 = -12, which wraps to 348.
    EXPECT_NEAR(ZvkColor8ToHsv(Rgb(255, 0, 51)).H, 348.0f, 1e-3f);
    // Black has a largest channel of 0, so the usual division for saturation has no result and 0
    // is expected.
    EXPECT_EQ(ZvkColor8ToHsv(Rgb(0, 0, 0)).S, 0.0f);
}

TEST(NameColorModel, NameModeSnapsTypedHexButLeavesTheTextAsTyped)
{
    FZvkNameColorModel Model(Rgb(200, 100, 50), false);
    EXPECT_EQ(Model.Color(), Rgb(204, 102, 51));
    EXPECT_EQ(Model.HexText(), "#CC6633");

    EXPECT_FALSE(Model.HexChanged(" #c86432 ")) << "name mode hands nothing back before Accept";
    EXPECT_TRUE(Model.IsHexValid());
    // The spaces and the unsnapped digits stay, so typing is not disturbed, while Color() already
    // holds the snapped shade that Accept() returns.
    EXPECT_EQ(Model.HexText(), " #c86432 ");
    EXPECT_EQ(Model.Color(), Rgb(204, 102, 51));
    EXPECT_EQ(Model.Accept(), Rgb(204, 102, 51));
}

TEST(NameColorModel, AnUnusableHexKeepsTheLastColourUntilTheWheelMoves)
{
    FZvkNameColorModel Model(Rgb(0, 255, 0), false);
    Model.HexChanged("#12");
    EXPECT_FALSE(Model.IsHexValid());
    EXPECT_EQ(Model.Color(), Rgb(0, 255, 0));
    EXPECT_NEAR(Model.Hsv().H, 120.0f, 1e-3f);
    EXPECT_FALSE(Model.Accept());
    // It starts with a colour so that the check below shows WheelKey() emptying it, not merely
    // leaving it alone.
    std::optional<FZvkColor8> Chosen = Rgb(1, 2, 3);
    Model.WheelKey(EZvkWheelKey::Enter, false, Chosen);
    EXPECT_FALSE(Chosen) << "Enter on the wheel hands nothing back while the hex is unusable";

    // Hue 120 - 5 = 115 at full saturation: R = (1 - |115/60 mod 2 - 1|) * 255
    // = 0.0833 * 255 = 21.25 -> 21, snapped to 17.
    Model.WheelKey(EZvkWheelKey::Left, false, Chosen);
    EXPECT_FALSE(Chosen);
    EXPECT_TRUE(Model.IsHexValid());
    EXPECT_EQ(Model.Color(), Rgb(17, 255, 0));
    EXPECT_EQ(Model.HexText(), "#11FF00");
    EXPECT_NEAR(Model.Hsv().H, 115.0f, 1e-3f) << "the wheel keeps the exact hue, not the snapped shade's";
}

// 128 snaps to 136, as 136 / 17 is 8. A grey has no hue of its own, so the model keeps the 120 it
// had instead of falling back to 0, which is red.
TEST(NameColorModel, TypingAGreyKeepsTheHue)
{
    FZvkNameColorModel Model(Rgb(0, 255, 0), false);
    Model.HexChanged("#808080");
    EXPECT_EQ(Model.Color(), Rgb(136, 136, 136));
    EXPECT_NEAR(Model.Hsv().H, 120.0f, 1e-3f);
    EXPECT_EQ(Model.Hsv().S, 0.0f);
}

// The plain hue step is 5: 358 + 5 = 363 wraps to 3, and 2 - 5 = -3 wraps to 357. With the flag
// set the steps are finer, 1 degree of hue and 0.01 of saturation. Saturation stops at 0 and 1
// instead of wrapping.
TEST(NameColorModel, WheelKeysWrapTheHueAndClampTheSaturation)
{
    FZvkNameColorModel Model(Rgb(255, 0, 0), false);
    std::optional<FZvkColor8> Chosen;
    Model.SetColor({358, 0.02f, 1, 1});
    Model.WheelKey(EZvkWheelKey::Right, false, Chosen);
    EXPECT_NEAR(Model.Hsv().H, 3.0f, 1e-3f);
    Model.WheelKey(EZvkWheelKey::Down, false, Chosen);
    EXPECT_EQ(Model.Hsv().S, 0.0f);
    Model.WheelKey(EZvkWheelKey::Left, true, Chosen);
    EXPECT_NEAR(Model.Hsv().H, 2.0f, 1e-3f);
    Model.WheelKey(EZvkWheelKey::Left, false, Chosen);
    EXPECT_NEAR(Model.Hsv().H, 357.0f, 1e-3f);
    Model.SetColor({10, 0.99f, 1, 1});
    Model.WheelKey(EZvkWheelKey::Up, false, Chosen);
    EXPECT_EQ(Model.Hsv().S, 1.0f);
    Model.WheelKey(EZvkWheelKey::Down, true, Chosen);
    EXPECT_NEAR(Model.Hsv().S, 0.99f, 1e-6f);
}

TEST(NameColorModel, MaterialModeHandsBackEveryExactChange)
{
    FZvkNameColorModel Model(Rgb(200, 100, 50), true);
    EXPECT_EQ(Model.Color(), Rgb(200, 100, 50)) << "no snapping in material mode";
    EXPECT_EQ(Model.SetColor({30, 1, 1, 1}), Rgb(255, 128, 0));
    EXPECT_EQ(Model.HexChanged("c86432"), Rgb(200, 100, 50));
    // Five digits are no colour, so nothing is handed back, yet the wheel key below still works.
    EXPECT_FALSE(Model.HexChanged("c8643"));
    std::optional<FZvkColor8> Chosen;
    Model.WheelKey(EZvkWheelKey::Up, false, Chosen);
    // This must stop the test on failure, since reading an empty optional below is undefined.
    ASSERT_TRUE(Chosen);
    EXPECT_EQ(*Chosen, Model.Color());
}
