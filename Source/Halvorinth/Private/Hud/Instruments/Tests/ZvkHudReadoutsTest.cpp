#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

#include <malloc.h>

// All layouts below are on 1920 x 1080, so the unit u and the scale are 1;
// the readout font is 40 px, the small font 14 px.

TEST(ZvkHudSpeedometer, EachLayoutPlacesDigitsCaptionAndBar)
{
    struct FCase
    {
        int32_t Layout;
        double FirstDigitX;
        double Y;
        double Scale;
        bool bCaption;
        double CaptionX;
        double BarLeft;
    };
    // Signal: 88 px digits (scale 2.2, 44 px cells), "320" 132 wide,
    // centred: x = (1920 - 132) / 2, y = 1018 - 36 - 88. Caption 5 x 7 x 1.2
    // = 42 wide centred on 960 at 1018 - 34; bar 108 wide centred on 960.
    // Corner: 64 px (scale 1.6, 96 wide) right at 1896; caption ends at
    // 1896; bar centred on 1896 - 54. Focus: 28 px (scale 0.7, 42 wide)
    // at 540 + 22, no caption and no bar.
    const std::vector<FCase> Cases = {{0, 894, 894, 2.2, true, 939, 906}, {2, 1800, 918, 1.6, true, 1854, 1788}, {1, 939, 562, 0.7, false, 0, 0}};
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        Scene.Prefs.speedometerLayout = Case.Layout;
        FZvkHudFrame Frame;
        Frame.Speed = 320.0f;
        Scene.Hud.DrawSpeedometer(Frame);
        const std::vector<hv::CanvasItem> Three = Scene.Texts("3");
        ASSERT_EQ(Three.size(), 1u) << Case.Layout;
        EXPECT_DOUBLE_EQ(Three[0].X, Case.FirstDigitX) << Case.Layout;
        EXPECT_DOUBLE_EQ(Three[0].Y, Case.Y) << Case.Layout;
        EXPECT_DOUBLE_EQ(Three[0].Scale, Case.Scale) << Case.Layout;
        EXPECT_EQ(Scene.TextRowAt(Case.Y), "320") << Case.Layout;
        EXPECT_EQ(Three[0].FontSize, 40.0);
        EXPECT_EQ(Three[0].OutlineSize, 0.0) << "the speed has no outline";
        ZvkExpectColour(Three[0].Color, ZvkHexDisplay(0xC5EEF3), "320 u/s is the second stop");

        const std::vector<hv::CanvasItem> Caption = Scene.Texts("U P S");
        ASSERT_EQ(Caption.size(), Case.bCaption ? 1u : 0u) << Case.Layout;
        const std::vector<hv::CanvasItem> Bars = Scene.Items(hv::CanvasItem::Kind::Rect);
        ASSERT_EQ(Bars.size(), Case.bCaption ? 1u : 0u) << Case.Layout;
        if (!Case.bCaption)
            continue;
        EXPECT_DOUBLE_EQ(Caption[0].X, Case.CaptionX);
        EXPECT_DOUBLE_EQ(Caption[0].Y, 984);
        ZvkExpectColour(Caption[0].Color, ZvkHexDisplay(0xA6B9C6), "caption in HudDim");
        EXPECT_DOUBLE_EQ(Bars[0].X, Case.BarLeft);
        EXPECT_DOUBLE_EQ(Bars[0].Y, 1018);
        EXPECT_DOUBLE_EQ(Bars[0].W, 108);
        EXPECT_DOUBLE_EQ(Bars[0].H, 3);
        ZvkExpectColour(Bars[0].Color, ZvkHexDisplay(0xC5EEF3), "bar in the readout colour");
    }
}

// The number styles are 0..10; a preference outside them draws with the
// race font, a style inside with its own face at 40.
TEST(ZvkHudSpeedometer, FontStyleOutsideTheTableDrawsWithTheRaceFont)
{
    struct FCase
    {
        int32_t Style;
        const char* Face;
    };
    const std::vector<FCase> Cases = {{11, nullptr}, {-1, nullptr}, {3, "/Game/UI/FF_DejaVuSansMono.FF_DejaVuSansMono"}, {9, "/Game/UI/FF_ZenDots.FF_ZenDots"}};
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        Scene.Prefs.speedometerFont = Case.Style;
        FZvkHudFrame Frame;
        Frame.Speed = 320.0f;
        Scene.Hud.DrawSpeedometer(Frame);
        const std::vector<hv::CanvasItem> Three = Scene.Texts("3");
        ASSERT_EQ(Three.size(), 1u) << Case.Style;
        EXPECT_EQ(Three[0].FontPath, Case.Face ? std::string(Case.Face) : Scene.Fonts.RaceFont->GetPath()) << Case.Style;
        EXPECT_EQ(Three[0].FontSize, 40.0) << Case.Style;
    }
}

TEST(ZvkHudSpeedometer, WhiteColourForceJumpTrackAndTheFjLoadout)
{
    FZvkHudTestScene Scene;
    Scene.Prefs.speedometerColour = 1;
    FZvkHudFrame Frame;
    Frame.Speed = 1999.6f;
    Frame.LoadoutName = "fj";
    Frame.bHasForceJump = true;
    Frame.ForceJumpCharge = 0.25f;
    Scene.Hud.DrawSpeedometer(Frame);
    EXPECT_EQ(Scene.TextRowAt(1018 - 36 - 88), "2000") << "rounded to a whole number";
    ZvkExpectColour(Scene.Texts("2")[0].Color, {1, 1, 1, 1}, "white");
    // The Signal bar is left out for an FJ loadout; the track and a quarter fill stay.
    const std::vector<hv::CanvasItem> Rects = Scene.Items(hv::CanvasItem::Kind::Rect);
    ASSERT_EQ(Rects.size(), 2u);
    EXPECT_DOUBLE_EQ(Rects[0].Y, 1018 + 12);
    EXPECT_DOUBLE_EQ(Rects[0].W, 108);
    EXPECT_NEAR(Rects[0].Color.A, 0.22, 1e-6);
    EXPECT_DOUBLE_EQ(Rects[1].W, 27);
    ZvkExpectColour(Rects[1].Color, ZvkHexDisplay(0x8CE9EE), "charging fill in HudAccent");
}

TEST(ZvkHudSpeedometer, JumpSpeedsAreColouredAgainstTheOneBefore)
{
    FZvkHudTestScene Scene;
    FZvkHudFrame Frame;
    Frame.Speed = 320.0f;
    Frame.JumpSpeeds = {300, 320, 320, 310, 400, 0, 500};
    Scene.Hud.DrawSpeedometer(Frame);
    // Cells: 28 px digits at scale 0.7, "0000" 56 wide, gap 10; seven cells
    // 7 x 56 + 6 x 10 = 452 wide from (1920 - 452) / 2 = 734. Row y:
    // number box top 894, height 88: min(894 + 67.76 - 66.42, 894 + 21.12
    // - 29.56, 1080 - 122 - 28) = 885.56.
    const double RowY = 894 + 0.24 * 88 - 29.56;
    const std::vector<uint32_t> Colours = {0xE9F4F8, 0x5CE884, 0xE9F4F8, 0xFF5C5C, 0x5CE884, 0xFF5C5C, 0x5CE884};
    const std::vector<std::string> Texts = {"300", "320", "320", "310", "400", "0", "500"};
    std::vector<hv::CanvasItem> Row;
    for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Text))
        if (std::abs(Item.Y - RowY) < 1e-9)
            Row.push_back(Item);
    ASSERT_EQ(Row.size(), 19u) << "six three-digit speeds and one zero";
    size_t At = 0;
    for (size_t I = 0; I < Texts.size(); ++I)
    {
        const double Cell = 734 + I * 66.0;
        const double TextWidth = 14.0 * Texts[I].size();
        EXPECT_NEAR(Row[At].X, Cell + (56 - TextWidth) / 2, 1e-9) << I;
        const float Alpha = static_cast<float>(0.55 + 0.45 * I / 6.0);
        ZvkExpectColour(Row[At].Color, ZvkHexDisplay(Colours[I], Alpha), "jump speed " + std::to_string(I));
        EXPECT_GT(Row[At].OutlineSize, 0.0);
        At += Texts[I].size();
    }
}

TEST(ZvkHudSpeedometer, ThirteenJumpSpeedsShowTheLastTwelve)
{
    FZvkHudTestScene Scene;
    FZvkHudFrame Frame;
    Frame.Speed = 320.0f;
    Frame.JumpSpeeds = {900, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950, 990, 999};
    Scene.Hud.DrawSpeedometer(Frame);
    const double RowY = 894 + 0.24 * 88 - 29.56;
    std::string Shown;
    hv::LinearColor FirstColour;
    for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Text))
        if (std::abs(Item.Y - RowY) < 1e-9)
        {
            if (Shown.empty())
                FirstColour = Item.Color;
            Shown += Item.Text;
        }
    EXPECT_EQ(Shown, "100200300400500600700800900950990999");
    ZvkExpectColour(FirstColour, ZvkHexDisplay(0xFF5C5C, 0.55f), "100 after the hidden 900 is a loss");
}

// The frame record is filled every frame: its jump speeds sit in the
// record, and a speed past the 24 it holds pushes out the oldest.
TEST(ZvkHudFrame, JumpSpeedsAreHeldWithoutAllocating)
{
    FZvkHudFrame Frame;
    const size_t Before = mallinfo2().uordblks;
    for (int32_t Jump = 1; Jump <= 30; ++Jump)
        Frame.JumpSpeeds.push_back(static_cast<float>(Jump));
    const FZvkHudFrame Copy = Frame;
    EXPECT_EQ(mallinfo2().uordblks, Before);
    ASSERT_EQ(Copy.JumpSpeeds.size(), 24u);
    EXPECT_EQ(Copy.JumpSpeeds[0], 7.0f);
    EXPECT_EQ(Copy.JumpSpeeds[23], 30.0f);
}

TEST(ZvkHudTimer, TextPipsAndTheSplitTileBelow)
{
    struct FCase
    {
        int32_t RunState;
        uint32_t Colour;
    };
    for (const FCase& Case : std::vector<FCase>{{1, 0xE9F4F8}, {0, 0xA6B9C6}})
    {
        FZvkHudTestScene Scene;
        FZvkHudFrame Frame;
        Frame.RunState = Case.RunState;
        Frame.RunSeconds = 3725.5f;
        Frame.CheckpointCount = 3;
        Frame.CheckpointMask = 0b101;
        const float Below = Scene.Hud.DrawRunTimer(Frame, true);
        // "62:05.500": nine 20 px cells centred on 960, top at 38.
        EXPECT_EQ(Scene.TextRowAt(38), "62:05.500");
        const std::vector<hv::CanvasItem> Six = Scene.Texts("6");
        ASSERT_EQ(Six.size(), 1u);
        EXPECT_DOUBLE_EQ(Six[0].X, 870);
        ZvkExpectColour(Six[0].Color, ZvkHexDisplay(Case.Colour), "timer colour by run state");
        EXPECT_GT(Six[0].OutlineSize, 0.0);
        EXPECT_NEAR(Six[0].OutlineColor.A, 0.8, 1e-6);
        EXPECT_FLOAT_EQ(Below, 40 + 62);
        EXPECT_FLOAT_EQ(Scene.Hud.TimerBottom, 40 + 50);

        // Three pips: row 88 wide, gap 8, pips 24 wide from 916, at y 90.
        const std::vector<hv::CanvasItem> Pips = Scene.Items(hv::CanvasItem::Kind::Rect);
        ASSERT_EQ(Pips.size(), 3u);
        const std::vector<double> Xs = {916, 948, 980};
        for (size_t I = 0; I < 3; ++I)
        {
            EXPECT_DOUBLE_EQ(Pips[I].X, Xs[I]);
            EXPECT_DOUBLE_EQ(Pips[I].Y, 90);
            EXPECT_DOUBLE_EQ(Pips[I].W, 24);
            EXPECT_DOUBLE_EQ(Pips[I].H, 3);
        }
        ZvkExpectColour(Pips[0].Color, ZvkHexDisplay(0x8CE9EE, 0.9f), "lit pip");
        ZvkExpectColour(Pips[1].Color, ZvkHexDisplay(0xA6B9C6, 0.3f), "unlit pip");
        ZvkExpectColour(Pips[2].Color, ZvkHexDisplay(0x8CE9EE, 0.9f), "lit pip");
    }
}

TEST(ZvkHudTimer, NoCheckpointsNoPips)
{
    FZvkHudTestScene Scene;
    FZvkHudFrame Frame;
    Frame.RunState = 1;
    Scene.Hud.DrawRunTimer(Frame, true);
    EXPECT_TRUE(Scene.Items(hv::CanvasItem::Kind::Rect).empty());
}

TEST(ZvkHudTimer, StatusLineCentresStyleAndDetail)
{
    FZvkHudTestScene Scene;
    FZvkHudFrame Frame;
    Frame.StyleName = "FLUX";
    Frame.TasText = "PAUSED";
    Scene.Hud.DrawStatusChips(Frame);
    // Small font 14 at scale 1.1: 7.7 px a byte, 15.4 high. "HALV" 30.8,
    // gap 14, "TAS · PAUSED" 13 bytes 100.1: group 144.9 centred on 960.
    const std::vector<hv::CanvasItem> Style = Scene.Texts("HALV");
    const std::vector<hv::CanvasItem> Detail = Scene.Texts("TAS \xC2\xB7 PAUSED");
    ASSERT_EQ(Style.size(), 1u);
    ASSERT_EQ(Detail.size(), 1u);
    EXPECT_NEAR(Style[0].X, (1920 - 144.9) / 2, 1e-9);
    EXPECT_NEAR(Style[0].Y, 34 - 15.4, 1e-9);
    EXPECT_NEAR(Detail[0].X, (1920 - 144.9) / 2 + 30.8 + 14, 1e-9);
    ZvkExpectColour(Style[0].Color, ZvkHexDisplay(0x8CE9EE), "FLUX in HudAccent");
    ZvkExpectColour(Detail[0].Color, ZvkHudToDisplay(HudWarn), "detail in HudWarn");
}

TEST(ZvkHudSplitTile, RowsLabelsAndColoursOfACheckpointTile)
{
    FZvkHudTestScene Scene;
    FZvkHudFrame Frame;
    Frame.Split.bActive = true;
    Frame.Split.CheckpointIndex = 0;
    Frame.Split.Seconds = 19.845;
    Frame.Split.bHasSplitDelta = true;
    Frame.Split.SplitDeltaMs = -61234;
    Frame.Split.bHasRecordDelta = true;
    Frame.Split.RecordDeltaMs = 0;
    Frame.Split.RecordHolder = "Ada";
    Frame.SplitOpacity = 1.0f;
    Scene.Hud.DrawSplitTile(Frame, 102);

    // Row 1: the time at 0.54 (21.6 high, 10.8 cells) from 967; "CP 1"
    // (4 x 6.65 wide, 13.3 high) ends at 953 and is centred on the row.
    EXPECT_EQ(Scene.TextRowAt(102), "19.845");
    const std::vector<hv::CanvasItem> Label = Scene.Texts("CP 1");
    ASSERT_EQ(Label.size(), 1u);
    EXPECT_NEAR(Label[0].X, 953 - 26.6, 1e-9);
    EXPECT_NEAR(Label[0].Y, 102 + (21.6 - 13.3) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(Scene.Texts("1")[0].X, 967);
    // Row 2 at 102 + 21.6 + 2: the checkpoint difference, ahead.
    const double Row2 = 125.6;
    EXPECT_EQ(Scene.TextRowAt(Row2), "-1:01.234");
    ZvkExpectColour(Scene.Texts("-")[0].Color, ZvkHexDisplay(0x5CE884), "ahead in HudGain");
    // Row 3 at + 19.2 + 2: WR, even, then the holder 12 px after the value.
    const double Row3 = Row2 + 19.2 + 2;
    const std::vector<hv::CanvasItem> Wr = Scene.Texts("WR");
    ASSERT_EQ(Wr.size(), 1u);
    EXPECT_NEAR(Wr[0].Y, Row3 + (19.2 - 13.3) / 2, 1e-9);
    ZvkExpectColour(Wr[0].Color, ZvkHexDisplay(0xA6B9C6), "even in HudDim");
    const std::vector<hv::CanvasItem> Holder = Scene.Texts("Ada");
    ASSERT_EQ(Holder.size(), 1u);
    EXPECT_NEAR(Holder[0].X, 967 + 6 * 9.6 + 12, 1e-9);
    EXPECT_NEAR(Holder[0].Y, Row3, 1e-9);
    EXPECT_TRUE(Scene.Texts("PB").empty());
}

TEST(ZvkHudSplitTile, FinishTileShowsStyleAndChipsAndOpacityZeroShowsNothing)
{
    FZvkHudTestScene Scene;
    FZvkHudFrame Frame;
    Frame.Split.bActive = true;
    Frame.Split.CheckpointIndex = -1;
    Frame.Split.Seconds = 61.5;
    Frame.StyleName = "LEGACY";
    Frame.LoadoutName = "FJ1";
    Frame.SplitOpacity = 0.5f;
    Scene.Hud.DrawSplitTile(Frame, 0);
    ASSERT_EQ(Scene.Texts("FINISH").size(), 1u);
    EXPECT_NEAR(Scene.Texts("FINISH")[0].Color.A, 0.5, 1e-6);
    EXPECT_EQ(Scene.TextRowAt(0), "1:01.500");
    // The label and the style share the centred row; a loadout that is no
    // chip list shows as text between " [" and "]".
    const double ChipY = (21.6 - 13.3) / 2;
    EXPECT_EQ(Scene.TextRowAt(ChipY), "FINISHVQ3 [FJ1]");

    Frame.SplitOpacity = 0.0f;
    FZvkHudTestScene Hidden;
    Hidden.Hud.DrawSplitTile(Frame, 0);
    EXPECT_TRUE(Hidden.Canvas.GetItems().empty());
}
