#include "Hud/Tests/ZvkHudTestSupport.h"
#include "Hud/ZvkHudHelperPainter.h"
#include "HudDrawing/ZvkHudColor.h"

// The helper's painter keeps every corner's colour, drops what is wholly
// transparent and lays a line as the four-triangle hexagon; the HUD draws
// the whole batch as one canvas item.
TEST(ZvkHudHelperPainter, GathersOneBatchWithCornerColours)
{
    const hv::LinearColor Red{1.0f, 0.0f, 0.0f, 1.0f};
    const hv::LinearColor ClearGreen{0.0f, 1.0f, 0.0f, 0.0f};
    const hv::LinearColor HalfBlue{0.0f, 0.0f, 1.0f, 0.5f};
    FZvkHudTestScene Scene;
    FZvkHudTriangleBatch Batch;
    FZvkHudHelperPainter Painter(Batch);
    Painter.Triangle({0, 0}, {10, 0}, {0, 10}, ClearGreen, ClearGreen, ClearGreen);
    Painter.Line({0, 0}, {10, 0}, ClearGreen, 2.0f);
    EXPECT_TRUE(Batch.IsEmpty()) << "nothing visible, nothing gathered";
    Scene.Hud.DrawTriangleBatch(Batch);
    EXPECT_TRUE(Scene.Canvas.GetItems().empty()) << "an empty batch is not drawn";

    Painter.Triangle({0, 0}, {10, 0}, {0, 10}, Red, ClearGreen, HalfBlue);
    Painter.Line({20, 20}, {30, 20}, HalfBlue, 2.0f);
    Scene.Hud.DrawTriangleBatch(Batch);
    ASSERT_EQ(Scene.Canvas.GetItems().size(), 1u);
    const std::vector<FZvkDrawnTriangle> Drawn = Scene.Triangles();
    ASSERT_EQ(Drawn.size(), 5u);
    ZvkExpectColour(Drawn[0].Colors[0], ZvkHudToDisplay(Red), "first corner");
    ZvkExpectColour(Drawn[0].Colors[1], ZvkHudToDisplay(ClearGreen), "second corner");
    ZvkExpectColour(Drawn[0].Colors[2], ZvkHudToDisplay(HalfBlue), "third corner");
    // The line (20, 20) to (30, 20), 2 thick: the hexagon from (19, 19) to
    // (31, 21), fanned from its first corner.
    const hv::Vector2 Hexagon[6] = {{19, 19}, {21, 19}, {31, 19}, {31, 21}, {29, 21}, {19, 21}};
    for (size_t T = 0; T < 4; ++T)
    {
        EXPECT_EQ(Drawn[1 + T].Points[0], Hexagon[0]) << T;
        EXPECT_EQ(Drawn[1 + T].Points[1], Hexagon[T + 1]) << T;
        EXPECT_EQ(Drawn[1 + T].Points[2], Hexagon[T + 2]) << T;
        ZvkExpectColour(Drawn[1 + T].Colors[2], ZvkHudToDisplay(HalfBlue), "line");
    }
    // The canvas also learns that corners 3 to 14 are that swept square,
    // half the thickness to each side, so the GL canvas draws it in one quad.
    const std::vector<hv::CanvasSweptLine>& Lines = Scene.Canvas.GetItems()[0].SweptLines;
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].FirstCorner, 3u);
    EXPECT_EQ(Lines[0].CornerCount, 12u);
    EXPECT_EQ(Lines[0].From, (hv::Vector2{20, 20}));
    EXPECT_EQ(Lines[0].To, (hv::Vector2{30, 20}));
    EXPECT_EQ(Lines[0].HalfSize, 1.0);
    ZvkExpectColour(Lines[0].Color, ZvkHudToDisplay(HalfBlue), "swept line");

    Batch.Clear();
    Painter.Triangle({0, 0}, {10, 0}, {0, 10}, Red, Red, Red);
    Scene.Canvas.Clear();
    Scene.Hud.DrawTriangleBatch(Batch);
    ASSERT_EQ(Scene.Canvas.GetItems().size(), 1u);
    EXPECT_TRUE(Scene.Canvas.GetItems()[0].SweptLines.empty()) << "cleared with the corners";
}

// "Metal" is #464c58 at 0, #383d48 at 30 % and #2d313b at 100 %: on a
// rectangle 40 high at y 100, a band from 100 to 112 and one from 112 to
// 140, each two triangles with their top corners in the upper stop's
// colour and their bottom corners in the lower's.
TEST(ZvkHudGradientRect, OneBandBetweenEachPairOfStops)
{
    FZvkHudTestScene Scene;
    Scene.Hud.DrawGradientRect("Metal", 10.0, 100.0, 50.0, 40.0);
    ASSERT_EQ(Scene.Canvas.GetItems().size(), 1u);
    const std::vector<FZvkDrawnTriangle> Drawn = Scene.Triangles();
    ASSERT_EQ(Drawn.size(), 4u);
    struct FBand
    {
        double Top;
        double Bottom;
        uint32_t Upper;
        uint32_t Lower;
    };
    const FBand Bands[2] = {{100.0, 112.0, 0x464C58, 0x383D48}, {112.0, 140.0, 0x383D48, 0x2D313B}};
    for (size_t Band = 0; Band < 2; ++Band)
        for (size_t T = 2 * Band; T < 2 * Band + 2; ++T)
            for (int C = 0; C < 3; ++C)
            {
                const hv::Vector2& P = Drawn[T].Points[C];
                EXPECT_TRUE(P.X == 10.0 || P.X == 60.0) << T << " " << C;
                ASSERT_TRUE(std::abs(P.Y - Bands[Band].Top) < 1e-4 || std::abs(P.Y - Bands[Band].Bottom) < 1e-4) << T << " " << C;
                const bool bTop = std::abs(P.Y - Bands[Band].Top) < 1e-4;
                ZvkExpectColour(Drawn[T].Colors[C], ZvkHexDisplay(bTop ? Bands[Band].Upper : Bands[Band].Lower), "band " + std::to_string(Band));
            }

    FZvkHudTestScene Unknown;
    Unknown.Hud.DrawGradientRect("NoSuchGradient", 10.0, 100.0, 50.0, 40.0);
    EXPECT_TRUE(Unknown.Canvas.GetItems().empty());
}

// Corners that share a colour, or its channels under another alpha, are
// encoded once for the run; each corner must still show its own colour
// encoded, with its own alpha, and a changed channel breaks the run.
TEST(ZvkHudTriangleBatch, EveryCornerShowsItsOwnColourEncoded)
{
    const hv::LinearColor Teal{0.05f, 0.6f, 0.7f, 1.0f};
    const std::vector<hv::LinearColor> Colours = {
        Teal,
        Teal,
        ZvkWithAlpha(Teal, 0.25f),
        ZvkWithAlpha(Teal, 0.0f),
        {0.05f, 0.6f, 0.71f, 0.0f},
        {0.05f, 0.6f, 0.71f, 0.5f},
        {0.0f, 0.6f, 0.71f, 0.5f},
        {-0.0f, 0.6f, 0.71f, 0.5f},
        {-0.0f, 0.6f, 0.71f, 0.75f},
        Teal,
        {1.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 0.1f},
    };
    FZvkHudTriangleBatch Batch;
    for (size_t At = 0; At < Colours.size(); At += 3)
        Batch.AddTriangle({0, 0}, {1, 0}, {0, 1}, Colours[At], Colours[At + 1], Colours[At + 2]);
    const std::vector<hv::CanvasCorner> Shown = Batch.ToDisplay();
    ASSERT_EQ(Shown.size(), Colours.size());
    for (size_t At = 0; At < Colours.size(); ++At)
    {
        EXPECT_EQ(Shown[At].Color, ZvkHudToDisplay(Colours[At])) << "corner " << At;
        EXPECT_EQ(Shown[At].Color.A, Colours[At].A) << "corner " << At;
    }
    EXPECT_NEAR(Shown[0].Color.G, ZvkLinearChannelToSrgb(0.6), 1e-6);
    EXPECT_NEAR(Shown[4].Color.B, ZvkLinearChannelToSrgb(0.71), 1e-6);
}
