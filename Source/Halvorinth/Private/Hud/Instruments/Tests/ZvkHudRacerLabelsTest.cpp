#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

// At 1080 rows the unit is 1: names are small-font text at 1.1, 7.7 wide
// a byte and 15.4 high, so a label steps up by V = 5 + 15.4 = 20.4.
namespace
{
FZvkScreenLabel Label(double X, double Y, const std::string& Name, bool bTyping = false)
{
    return {{X, Y}, Name, 1.0f, bTyping};
}
}

TEST(ZvkHudRacerLabels, StackedRacersStepUpAndTheFourthIsLeftOut)
{
    FZvkHudTestScene Scene;
    Scene.Hud.DrawRacerLabels({Label(960, 540, "Ann"), Label(960, 540, "Bob"), Label(960, 540, "Cyd"), Label(960, 540, "Dee"), Label(300, 200, "Eve")}, false, 0.0);
    // Each plate: 5 left of the 23.1-wide name, 1.5 above its top; the
    // first name's bottom is 4 above the point (536), its top 520.6.
    struct FPlate
    {
        const char* Name;
        double X;
        double Top;
    };
    const std::vector<FPlate> Expected = {{"Ann", 948.45 - 5, 520.6}, {"Bob", 948.45 - 5, 500.2}, {"Cyd", 948.45 - 5, 479.8}, {"Eve", 288.45 - 5, 180.6}};
    const std::vector<hv::CanvasItem> Plates = Scene.Items(hv::CanvasItem::Kind::Rect);
    ASSERT_EQ(Plates.size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I)
    {
        EXPECT_NEAR(Plates[I].X, Expected[I].X, 1e-9) << Expected[I].Name;
        EXPECT_NEAR(Plates[I].Y, Expected[I].Top - 1.5, 1e-9) << Expected[I].Name;
        EXPECT_NEAR(Plates[I].W, 23.1 + 10, 1e-9) << Expected[I].Name;
        EXPECT_NEAR(Plates[I].H, 15.4 + 3, 1e-9) << Expected[I].Name;
        ZvkExpectColour(Plates[I].Color, ZvkHudToDisplay({0.01f, 0.025f, 0.04f, 0.5f}), Expected[I].Name);
    }
    EXPECT_TRUE(Scene.TextRowAt(520.6).find("Dee") == std::string::npos && Scene.TextRowAt(459.4).empty()) << "a fourth label there is left out";
}

TEST(ZvkHudRacerLabels, ChatBubblesOnlyWhenOn)
{
    struct FCase
    {
        bool bBubbles;
        bool bTriangles;
        double PlateTop;
    };
    // With bubbles on, the lone typing racer's label keeps its place and
    // its bubble rides above it.
    for (const FCase& Case : std::vector<FCase>{{false, false, 519.1}, {true, true, 519.1}})
    {
        FZvkHudTestScene Scene;
        Scene.Hud.DrawRacerLabels({Label(960, 540, "Ann", true)}, Case.bBubbles, 0.0);
        EXPECT_EQ(!Scene.Triangles().empty(), Case.bTriangles) << Case.bBubbles;
        ASSERT_FALSE(Scene.Items(hv::CanvasItem::Kind::Rect).empty());
        EXPECT_NEAR(Scene.Items(hv::CanvasItem::Kind::Rect)[0].Y, Case.PlateTop, 1e-9);
    }
}

TEST(ZvkHudRacerLabels, PlacementTriesThreeHeights)
{
    FZvkPlacedBoxes Placed;
    const FZvkMarkerBox Box{0, 100, 50, 120, true};
    struct FStep
    {
        bool bPlaced;
        double Offset;
    };
    // Boxes 20 high stepping by 25: each new one goes to the next free height.
    for (const FStep& Step : std::vector<FStep>{{true, 0}, {true, -25}, {true, -50}, {false, 0}})
    {
        double Offset = 99;
        EXPECT_EQ(ZvkPlaceLabelBox(Placed, Box, 25, Offset), Step.bPlaced);
        EXPECT_DOUBLE_EQ(Offset, Step.Offset);
        if (Step.bPlaced)
            Placed.Add({Box.Left, Box.Top + Offset, Box.Right, Box.Bottom + Offset, true});
    }
    // Touching edges do not overlap; ten boxes spill past the inline eight.
    FZvkPlacedBoxes Row;
    for (int32_t I = 0; I < 10; ++I)
        Row.Add({50.0 * I, 0, 50.0 * I + 50, 20, true});
    EXPECT_FALSE(Row.Overlaps({500, 0, 550, 20, true}));
    EXPECT_TRUE(Row.Overlaps({470, 19, 480, 30, true})) << "the tenth box is kept";
}

TEST(ZvkHudSpectator, WaitingTextWithoutAFollowedRacer)
{
    struct FCase
    {
        bool bChosen;
        const char* Text;
    };
    for (const FCase& Case : std::vector<FCase>{{false, "FREE CAMERA"}, {true, "WAITING FOR RACER"}})
    {
        FZvkHudTestScene Scene;
        Scene.Hud.DrawSpectatorHud(Case.bChosen);
        const std::vector<hv::CanvasItem> Shown = Scene.Texts(Case.Text);
        ASSERT_EQ(Shown.size(), 1u) << Case.Text;
        EXPECT_DOUBLE_EQ(Shown[0].X, 48);
        EXPECT_DOUBLE_EQ(Shown[0].Y, 1080 - 84);
        EXPECT_DOUBLE_EQ(Shown[0].Scale, 1.3);
        ZvkExpectColour(Shown[0].Color, ZvkHudToDisplay(HudAccent), Case.Text);
    }
}

// The player's own bubble at (960, 540) stands on (960, 536) and covers
// 945..975 across and 513..536 down: a label there would cover it at its
// place (520.6..536) and one step up (500.2..515.6), so it goes two steps
// up (479.8..495.2). The bubble is drawn even with no label about.
TEST(ZvkHudRacerLabels, TheOwnBubbleComesFirst)
{
    const hv::Vector2 Own{960, 540};
    FZvkHudTestScene Scene;
    Scene.Hud.DrawRacerLabels({Label(960, 540, "Ann"), Label(300, 200, "Eve")}, true, 0.0, &Own);
    const std::vector<hv::CanvasItem> Plates = Scene.Items(hv::CanvasItem::Kind::Rect);
    ASSERT_EQ(Plates.size(), 2u);
    EXPECT_NEAR(Plates[0].Y, 479.8 - 1.5, 1e-9);
    EXPECT_NEAR(Plates[1].Y, 180.6 - 1.5, 1e-9) << "a label elsewhere keeps its place";
    const std::vector<FZvkDrawnTriangle> Bubble = Scene.Triangles();
    ASSERT_FALSE(Bubble.empty());
    for (const FZvkDrawnTriangle& Triangle : Bubble)
        for (const hv::Vector2& P : Triangle.Points)
        {
            EXPECT_GE(P.X, 945.0 - 1e-9);
            EXPECT_LE(P.X, 975.0 + 1e-9);
            EXPECT_LE(P.Y, 536.0 + 1e-9);
        }

    FZvkHudTestScene Alone;
    Alone.Hud.DrawRacerLabels({}, true, 0.0, &Own);
    EXPECT_FALSE(Alone.Triangles().empty());
    EXPECT_TRUE(Alone.Items(hv::CanvasItem::Kind::Rect).empty());
}
