/*
 * Checks the race HUD's instruments by their recorded drawing, without rendering a picture. Each
 * test sets preferences or frame values on a test scene, calls one drawing method, and compares
 * the recorded triangles, rectangles, textures or texts with positions worked out by hand. These
 * positions assume a 1920 x 1080 canvas with its centre at (960, 540). Items pile up on a canvas
 * in drawing order, so cases use a new scene or clear the old one, and the indices in the checks
 * rely on that order. The tabular text tests put in a font with uneven digit widths, since equal
 * widths would hide a wrong cell.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

namespace
{
// Corner i of the four triangles of a thick line, as their bounding box.
void LineBox(const std::vector<FZvkDrawnTriangle>& Triangles, size_t First, double& MinX, double& MinY, double& MaxX, double& MaxY)
{
    // The box starts inside out, so the first point sets all four sides.
    MinX = MinY = 1e9;
    MaxX = MaxY = -1e9;
    // A thick line is recorded as four triangles, so line L starts at triangle 4 * L. The caller
    // must have checked that all four exist, as nothing here tests the bounds.
    for (size_t T = First; T < First + 4; ++T)
        for (const hv::Vector2& P : Triangles[T].Points)
        {
            MinX = std::min(MinX, P.X);
            MinY = std::min(MinY, P.Y);
            MaxX = std::max(MaxX, P.X);
            MaxY = std::max(MaxY, P.Y);
        }
}

// A stand-in proportional font: each character's width in fortieths of
// the pixel size, and the pixel size high.
class FWidthsByCharacter : public hv::CanvasTextMeasurer
{
public:
    // Takes a plain function pointer, so a lambda given here must capture nothing.
    explicit FWidthsByCharacter(double (*InWidthOf)(char)) : WidthOf(InWidthOf) {}
    bool Measure(const std::string& Text, const std::string&, double PixelSize, double& OutWidth, double& OutHeight) const override
    {
        OutWidth = 0.0;
        for (char C : Text)
            OutWidth += WidthOf(C);
        // The widths add up as they are at 40 px and are then scaled: a character of 10 is 10 px
        // wide at pixel size 40 and 20 px at 80.
        OutWidth *= PixelSize / 40.0;
        OutHeight = PixelSize;
        return true;
    }

private:
    double (*WidthOf)(char);
};
}

// A line reaches half its thickness past both ends, which the expected boxes include. The plus at
// 100 % spans 960 - 6 - 0.5 = 953.5 to 966.5, and at 250 % 960 - 15 - 1.25 = 943.75 to 976.25. The
// dot runs v = 1.85 to each side with a half thickness of v, hence 3.7 across and 1.85 up and
// down.
TEST(ZvkHudCrosshair, StylesAndSizes)
{
    struct FCase
    {
        int32_t Style;
        float Size;
        bool bShown;
        // Bounding boxes of the lines drawn, x0 y0 x1 y1 each.
        std::vector<std::array<double, 4>> Lines;
    };
    // Plus at 100 %: arms of 6 px, 1 px thick. 300 % counts as 250: arms
    // of 15 px, 2.5 px thick. Dot at 100 %: v = 1.35 + 0.5, a line 2v
    // thick. Line: only the upright arm.
    const std::vector<FCase> Cases = {
        {0, 100, true, {{953.5, 539.5, 966.5, 540.5}, {959.5, 533.5, 960.5, 546.5}}},
        {0, 300, true, {{943.75, 538.75, 976.25, 541.25}, {958.75, 523.75, 961.25, 556.25}}},
        {1, 100, true, {{960 - 3.7, 540 - 1.85, 960 + 3.7, 540 + 1.85}}},
        {2, 100, true, {{959.5, 533.5, 960.5, 546.5}}},
        {0, 100, false, {}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        Scene.Prefs.crosshairStyle = Case.Style;
        Scene.Prefs.crosshairSize = Case.Size;
        Scene.Prefs.showCrosshair = Case.bShown;
        Scene.Hud.DrawCrosshair();
        const std::vector<FZvkDrawnTriangle> Triangles = Scene.Triangles();
        // Has to hold before LineBox indexes the triangles. The hidden crosshair expects no lines
        // and so no triangles at all.
        ASSERT_EQ(Triangles.size(), 4 * Case.Lines.size()) << Case.Style;
        for (size_t L = 0; L < Case.Lines.size(); ++L)
        {
            double Box[4];
            LineBox(Triangles, 4 * L, Box[0], Box[1], Box[2], Box[3]);
            for (int I = 0; I < 4; ++I)
                EXPECT_NEAR(Box[I], Case.Lines[L][I], 1e-9) << "style " << Case.Style << " size " << Case.Size << " line " << L;
            ZvkExpectColour(Triangles[4 * L].Colors[0], ZvkHexDisplay(0xE9F4F8, 0.85f), "crosshair colour");
        }
    }
}

TEST(ZvkHudMovementKeys, ArrowsLightAndFadeOverATenthOfASecond)
{
    FZvkHudTestScene Scene;
    const auto Arrow = std::make_shared<hv::Texture>();
    FZvkKeyFades Fades{};
    // Forward held, Left released from full.
    Fades[1] = 1.0f;
    Scene.Hud.DrawMovementKeys(0b0001, 0.05f, Fades, Arrow);
    EXPECT_FLOAT_EQ(Fades[0], 1.0f);
    EXPECT_FLOAT_EQ(Fades[1], 0.5f);
    EXPECT_FLOAT_EQ(Fades[2], 0.0f);

    const std::vector<hv::CanvasItem> Tiles = Scene.Items(hv::CanvasItem::Kind::Texture);
    ASSERT_EQ(Tiles.size(), 12u) << "four arrows drawn three times each";
    struct FArrow
    {
        double X;
        double Y;
        double Rotation;
        float Alpha;
    };
    // 14 px arrows 12 px from the centre (960, 540).
    const std::vector<FArrow> Arrows = {{953, 521, 135, 1.0f}, {941, 533, 45, 0.6f}, {953, 545, 315, 0.2f}, {965, 533, 225, 0.2f}};
    for (size_t I = 0; I < 4; ++I)
        for (size_t Pass = 0; Pass < 3; ++Pass)
        {
            const hv::CanvasItem& Tile = Tiles[3 * I + Pass];
            EXPECT_DOUBLE_EQ(Tile.X, Arrows[I].X) << I;
            EXPECT_DOUBLE_EQ(Tile.Y, Arrows[I].Y) << I;
            EXPECT_DOUBLE_EQ(Tile.W, 14);
            EXPECT_DOUBLE_EQ(Tile.Rotation, Arrows[I].Rotation) << I;
            EXPECT_NEAR(Tile.Color.A, Arrows[I].Alpha, 1e-6) << I;
        }
    ZvkExpectColour(Tiles[0].Color, ZvkHexDisplay(0xE9F4F8), "held arrow in HudText");
    // Tile 6 is the first pass of the third arrow, whose key was neither held nor fading.
    ZvkExpectColour(Tiles[6].Color, ZvkHexDisplay(0xA6B9C6, 0.2f), "idle arrow in HudDim");

    Scene.Hud.DrawMovementKeys(0, 0.05f, Fades, Arrow);
    EXPECT_FLOAT_EQ(Fades[1], 0.0f) << "gone after 0.1 s";

    // Every fade is full and every key held, so zeros afterwards can come only from the missing
    // texture.
    Fades.fill(1.0f);
    Scene.Hud.DrawMovementKeys(0b1111, 0.01f, Fades, nullptr);
    EXPECT_EQ(Fades, (FZvkKeyFades{0, 0, 0, 0})) << "no arrow texture hides the keys and clears the fades";
}

TEST(ZvkHudSpeedLines, DrawnOnlyOnTheGroundOrWithForceJumpReady)
{
    struct FCase
    {
        bool bGrounded;
        bool bReady;
        float Speed;
        size_t Lines;
    };
    // The first and last cases fix the lower limit on the ground: 220 draws five lines and 219
    // none. The middle two are in the air, where even 2000 draws nothing unless the force jump is
    // ready.
    const std::vector<FCase> Cases = {{true, false, 220, 5}, {false, false, 2000, 0}, {false, true, 1320, 16}, {true, false, 219, 0}};
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        FZvkHudFrame Frame;
        Frame.bGrounded = Case.bGrounded;
        Frame.bForceJumpReady = Case.bReady;
        Frame.Speed = Case.Speed;
        Scene.Hud.DrawSpeedLines(Frame, 1.0f, 3.1f);
        EXPECT_EQ(Scene.Triangles().size(), 4 * Case.Lines) << Case.Speed;
    }
}

TEST(ZvkHudMessages, SavePointCapAndItsMessage)
{
    struct FCase
    {
        bool bHolding;
        uint8_t Kind;
        float Fill;
        std::string Key;
        hv::LinearColor Accent;
    };
    // While holding, the accent is the text colour; otherwise the kind picks it, so kind 0 appears
    // once each way. The empty key stands for an unbound one and must show "?".
    const std::vector<FCase> Cases = {{true, 0, 0.5f, "F", HudText}, {false, 0, 0.0f, "", HudAccent}, {false, 1, 1.0f, "F", HudAmber}, {false, 2, 0.0f, "F", HudWarn}};
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        FZvkHudFrame Frame;
        Frame.SavePoint.bShown = true;
        Frame.SavePoint.bHolding = Case.bHolding;
        Frame.SavePoint.Kind = Case.Kind;
        Frame.SavePoint.Fill = Case.Fill;
        Frame.SavePoint.Alpha = 1.0f;
        Frame.SavePoint.bMessage = !Case.bHolding;
        Frame.SavePoint.Message = "Save point set";
        Frame.SavePointKey = Case.Key;
        Scene.Hud.DrawSavePointPanel(Frame);
        // A one-letter key (8 x 16 in the 16 px label font) gets a square
        // cap of 6 + 16 = 22, centred on 1080 - 46.
        const std::vector<hv::CanvasItem> Rects = Scene.Items(hv::CanvasItem::Kind::Rect);
        // The fill adds one rectangle, and only when it is above zero. It is drawn right after the
        // cap's background, and the border comes last, which is why the checks use Rects[1] and
        // Rects.back().
        ASSERT_EQ(Rects.size(), Case.Fill > 0.0f ? 6u : 5u);
        EXPECT_DOUBLE_EQ(Rects[0].X, 48);
        EXPECT_DOUBLE_EQ(Rects[0].Y, 1034 - 11);
        EXPECT_DOUBLE_EQ(Rects[0].W, 22);
        EXPECT_DOUBLE_EQ(Rects[0].H, 22);
        if (Case.Fill > 0.0f)
        {
            EXPECT_DOUBLE_EQ(Rects[1].H, 22 * Case.Fill);
            // Half full is 11 px high and starts at 1023 + 22 - 11 = 1034, so its lower edge stays
            // on the cap's.
            EXPECT_DOUBLE_EQ(Rects[1].Y, 1023 + 22 - 22 * Case.Fill) << "fills from the bottom";
        }
        ZvkExpectColour(Rects.back().Color, ZvkHudToDisplay(ZvkWithAlpha(Case.Accent, 0.9f)), "border in the accent");
        const std::vector<hv::CanvasItem> Key = Scene.Texts(Case.Key.empty() ? "?" : Case.Key);
        ASSERT_EQ(Key.size(), 1u);
        // The 8 x 16 letter is centred in the cap: (22 - 8) / 2 = 7 across and (22 - 16) / 2 = 3
        // down.
        EXPECT_DOUBLE_EQ(Key[0].X, 48 + 7);
        EXPECT_DOUBLE_EQ(Key[0].Y, 1023 + 3);
        const std::vector<hv::CanvasItem> Message = Scene.Texts("Save point set");
        ASSERT_EQ(Message.size(), Case.bHolding ? 0u : 1u);
        if (!Message.empty())
        {
            // The cap ends at 48 + 22 = 70 and the message follows after a gap of 10.
            EXPECT_DOUBLE_EQ(Message[0].X, 58 + 22);
        }
    }
}

TEST(ZvkHudMessages, CentreMessagePlateAccentAndText)
{
    FZvkHudTestScene Scene;
    Scene.Hud.DrawCenterMessage("GO", 0.5f);
    // Label font 16 at 1.25: "GO" 20 x 20; plate 56 x 34 with its bottom
    // at 540 - 132.
    const std::vector<hv::CanvasItem> Rects = Scene.Items(hv::CanvasItem::Kind::Rect);
    // The plate is the text with 18 px at each side and 7 px above and below: 20 + 36 = 56 by 20 +
    // 14 = 34. Centred, it starts at 960 - 28 = 932. Its alpha is 0.55 times the message's 0.5,
    // and the 2 px accent lies along its lower edge, from 406 to 408.
    ASSERT_EQ(Rects.size(), 2u);
    EXPECT_DOUBLE_EQ(Rects[0].X, 932);
    EXPECT_DOUBLE_EQ(Rects[0].Y, 408 - 34);
    EXPECT_DOUBLE_EQ(Rects[0].W, 56);
    EXPECT_NEAR(Rects[0].Color.A, 0.275, 1e-6);
    EXPECT_DOUBLE_EQ(Rects[1].Y, 406);
    EXPECT_DOUBLE_EQ(Rects[1].H, 2);
    const std::vector<hv::CanvasItem> Text = Scene.Texts("GO");
    ASSERT_EQ(Text.size(), 1u);
    EXPECT_DOUBLE_EQ(Text[0].X, 950);
    EXPECT_DOUBLE_EQ(Text[0].Y, 374 + 7);
    EXPECT_NEAR(Text[0].Color.A, 0.5, 1e-6);
}

TEST(ZvkHudText, TabularFiguresKeepDigitCellsWithAProportionalFont)
{
    // "1" 5 px, other digits 10, ":" 4.
    FZvkHudTestScene Scene;
    Scene.Canvas.SetTextMeasurer(std::make_shared<FWidthsByCharacter>([](char C) { return C == '1' ? 5.0 : (C == ':' ? 4.0 : 10.0); }));
    EXPECT_DOUBLE_EQ(Scene.Hud.MeasureTabularText(Scene.Fonts.RaceFont, "1111", 1.0), Scene.Hud.MeasureTabularText(Scene.Fonts.RaceFont, "8888", 1.0));
    // A digit takes the widest digit's cell of 10 and the colon keeps its own 4: 10 + 4 + 10 + 10
    // = 34.
    EXPECT_DOUBLE_EQ(Scene.Hud.MeasureTabularText(Scene.Fonts.RaceFont, "1:11", 1.0), 34.0);
    EXPECT_DOUBLE_EQ(Scene.Hud.MeasureTabularText(Scene.Fonts.RaceFont, "8:88", 2.0), 68.0);
    Scene.Hud.DrawTabularText(Scene.Fonts.RaceFont, "1:1", 100, 0, HudText, 1.0, true);
    const std::vector<hv::CanvasItem> Drawn = Scene.Items(hv::CanvasItem::Kind::Text);
    ASSERT_EQ(Drawn.size(), 3u);
    // The 5 px "1" sits (10 - 5) / 2 = 2.5 into its cell. The colon starts where that cell ends,
    // at 110, and the last cell starts at 114, which puts its "1" at 116.5.
    EXPECT_DOUBLE_EQ(Drawn[0].X, 102.5) << "a narrow one is centred in its cell";
    EXPECT_DOUBLE_EQ(Drawn[1].X, 110);
    EXPECT_DOUBLE_EQ(Drawn[2].X, 116.5);

    FZvkHudTestScene Faint;
    Faint.Hud.DrawText(Faint.Fonts.SmallFont, "x", 0, 0, ZvkWithAlpha(HudText, 0.5f), 1.0, true);
    EXPECT_NEAR(Faint.Canvas.GetItems()[0].OutlineColor.A, 0.4, 1e-6) << "outline at 0.8 of the text's alpha";

    FZvkHudFonts NoFonts;
    FZvkHudCanvas Bare(&Faint.Canvas, NoFonts, Faint.Prefs);
    EXPECT_EQ(Bare.MeasureTabularText(NoFonts.RaceFont, "123", 1.0), 0.0) << "no font measures 0";
}

// The digits measured once for a font and scale: more scales than are kept
// at once, and a font whose size changes between two texts, must each lay
// out with their own widths.
TEST(ZvkHudText, TabularDigitsFollowEachScaleAndTheFontsSize)
{
    // Digit d is d + 1 fortieths of the pixel size wide, others three.
    FZvkHudTestScene Scene;
    Scene.Canvas.SetTextMeasurer(std::make_shared<FWidthsByCharacter>([](char C) { return C >= '0' && C <= '9' ? C - '0' + 1.0 : 3.0; }));
    auto Font = std::make_shared<hv::Font>();
    Font->SetPath("/Game/UI/F_Stand_In.F_Stand_In");
    Font->Size = 40.0f;
    // At size 40 and scale S: "1" is 2 S wide in a cell of 10 S (the
    // nine's), ":" 3 S; so "1:9" puts its characters at 4 S, 10 S, 13 S.
    const auto CheckRun = [&](double Scale, double One, double Colon, double Nine, const char* When) {
        // Without this the earlier runs' items would stay and the count of three would fail.
        Scene.Canvas.Clear();
        Scene.Hud.DrawTabularText(Font, "1:9", 0, 0, HudAccent, Scale, true);
        const std::vector<hv::CanvasItem> Drawn = Scene.Items(hv::CanvasItem::Kind::Text);
        ASSERT_EQ(Drawn.size(), 3u) << When;
        EXPECT_DOUBLE_EQ(Drawn[0].X, One) << When;
        EXPECT_DOUBLE_EQ(Drawn[1].X, Colon) << When;
        EXPECT_DOUBLE_EQ(Drawn[2].X, Nine) << When;
        for (const hv::CanvasItem& Item : Drawn)
        {
            EXPECT_EQ(Item.Color, ZvkHudToDisplay(HudAccent)) << When;
            EXPECT_EQ(Item.OutlineSize, 1.0) << When;
            EXPECT_EQ(Item.OutlineColor, (hv::LinearColor{0.0f, 0.0f, 0.0f, 0.8f})) << When;
        }
    };
    for (int32_t Scale = 1; Scale <= 12; ++Scale)
        CheckRun(Scale, 4.0 * Scale, 10.0 * Scale, 13.0 * Scale, ("scale " + std::to_string(Scale)).c_str());
    // Scale 1 was measured first, so its kept widths are the likeliest to have made way for later
    // scales. It must come out the same whether they were kept or measured again.
    CheckRun(1.0, 4.0, 10.0, 13.0, "scale 1 again, after eleven others");
    EXPECT_DOUBLE_EQ(Scene.Hud.MeasureTabularText(Font, "1:9", 1.0), 23.0);
    // At size 80 every width doubles.
    Font->Size = 80.0f;
    // The font object, path and scale are unchanged and only the size differs, so widths kept
    // without regard to size would still give 4, 10 and 13 here.
    CheckRun(1.0, 8.0, 20.0, 26.0, "the font grown to 80");
    EXPECT_DOUBLE_EQ(Scene.Hud.MeasureTabularText(Font, "1:9", 1.0), 46.0);
}
