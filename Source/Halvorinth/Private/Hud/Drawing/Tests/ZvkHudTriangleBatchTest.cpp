#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Hud/Public/ZvkHudHelperPainter.h"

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
    const std::vector<hv::CanvasCorner>& Shown = Batch.GetCorners();
    ASSERT_EQ(Shown.size(), Colours.size());
    for (size_t At = 0; At < Colours.size(); ++At)
    {
        EXPECT_EQ(Shown[At].Color, ZvkHudToDisplay(Colours[At])) << "corner " << At;
        EXPECT_EQ(Shown[At].Color.A, Colours[At].A) << "corner " << At;
    }
    EXPECT_NEAR(Shown[0].Color.G, ZvkLinearChannelToSrgb(0.6), 1e-6);
    EXPECT_NEAR(Shown[4].Color.B, ZvkLinearChannelToSrgb(0.71), 1e-6);
}

// A batch drawn frame after frame trades its storage with the canvas's
// cleared items, a short-lived one takes what an earlier one left: every
// frame must still show exactly the corners and lines it gathered, nothing
// of an earlier frame's, whatever the sizes did.
TEST(ZvkHudTriangleBatch, KeptAcrossFramesShowsEachFramesOwnCorners)
{
    const hv::LinearColor Teal{0.05f, 0.6f, 0.7f, 1.0f};
    const hv::LinearColor Amber{0.9f, 0.5f, 0.1f, 0.5f};
    const auto Gather = [&](FZvkHudTriangleBatch& Batch, int32_t Frame) {
        for (int32_t Line = 0; Line < (Frame * 5) % 7; ++Line)
            Batch.AddLine({10.0 * Line, 1.0 * Frame}, {10.0 * Line + 5.0, 2.0 * Frame}, ZvkWithAlpha(Teal, 0.1f * Line), 1.5);
        for (int32_t Triangle = 0; Triangle < Frame % 3; ++Triangle)
            Batch.AddTriangle({0, 0}, {1.0 * Frame, 0}, {0, 1.0 * Triangle}, Teal, Amber, ZvkWithAlpha(Amber, 0.25f));
    };
    FZvkHudTestScene Kept;
    FZvkHudTriangleBatch Persistent;
    for (int32_t Frame = 0; Frame < 12; ++Frame)
    {
        Kept.Canvas.Clear();
        // Some frames draw a text first, so that the batch's place in the
        // canvas moves between frames.
        if (Frame % 4 == 1)
            Kept.Canvas.DrawText("x", 0, 0, {1, 1, 1, 1});
        Gather(Persistent, Frame);
        Kept.Hud.DrawTriangleBatch(Persistent);
        EXPECT_TRUE(Persistent.IsEmpty()) << "drawing leaves the batch empty";
        {
            FZvkHudTriangleBatch Passing;
            Gather(Passing, Frame + 3);
            Kept.Hud.DrawTriangleBatch(Passing);
        }

        // The same frame on a canvas of its own, batches made for it alone.
        FZvkHudTestScene Fresh;
        if (Frame % 4 == 1)
            Fresh.Canvas.DrawText("x", 0, 0, {1, 1, 1, 1});
        std::vector<hv::CanvasCorner> Corners;
        std::vector<hv::CanvasSweptLine> Lines;
        for (int32_t Made : {Frame, Frame + 3})
        {
            FZvkHudTriangleBatch Own;
            Gather(Own, Made);
            Fresh.Hud.DrawTriangleBatch(Own);
        }
        const std::vector<hv::CanvasItem>& Want = Fresh.Canvas.GetItems();
        const std::vector<hv::CanvasItem>& Got = Kept.Canvas.GetItems();
        ASSERT_EQ(Got.size(), Want.size()) << "frame " << Frame;
        for (size_t Item = 0; Item < Want.size(); ++Item)
        {
            ASSERT_EQ(Got[Item].Corners.size(), Want[Item].Corners.size()) << "frame " << Frame << " item " << Item;
            for (size_t Corner = 0; Corner < Want[Item].Corners.size(); ++Corner)
            {
                EXPECT_EQ(Got[Item].Corners[Corner].Position, Want[Item].Corners[Corner].Position) << "frame " << Frame << " corner " << Corner;
                EXPECT_EQ(Got[Item].Corners[Corner].Color, Want[Item].Corners[Corner].Color) << "frame " << Frame << " corner " << Corner;
            }
            ASSERT_EQ(Got[Item].SweptLines.size(), Want[Item].SweptLines.size()) << "frame " << Frame << " item " << Item;
            for (size_t Line = 0; Line < Want[Item].SweptLines.size(); ++Line)
            {
                const hv::CanvasSweptLine& A = Got[Item].SweptLines[Line];
                const hv::CanvasSweptLine& B = Want[Item].SweptLines[Line];
                EXPECT_EQ(A.FirstCorner, B.FirstCorner);
                EXPECT_EQ(A.CornerCount, B.CornerCount);
                EXPECT_EQ(A.From, B.From);
                EXPECT_EQ(A.To, B.To);
                EXPECT_EQ(A.HalfSize, B.HalfSize);
                EXPECT_EQ(A.Color, B.Color);
            }
        }
    }
}
