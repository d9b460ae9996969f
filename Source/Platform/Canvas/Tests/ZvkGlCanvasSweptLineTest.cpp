#include "ZvkCanvasTestFrame.h"

#include <string>
#include <vector>

namespace
{
struct SweptLineCase
{
    const char* What;
    hv::Vector2 From;
    hv::Vector2 To;
    double HalfSize;
};

// The hexagon the square sweeps, as the fan of four triangles from the
// corner behind the start: the shape as triangles would draw it.
std::vector<hv::CanvasCorner> SweptSquareFan(const SweptLineCase& Line, const hv::LinearColor& Color)
{
    const double Hx = Line.From.X <= Line.To.X ? Line.HalfSize : -Line.HalfSize;
    const double Hy = Line.From.Y <= Line.To.Y ? Line.HalfSize : -Line.HalfSize;
    const hv::Vector2 P[6] = {{Line.From.X - Hx, Line.From.Y - Hy}, {Line.From.X + Hx, Line.From.Y - Hy}, {Line.To.X + Hx, Line.To.Y - Hy},
                              {Line.To.X + Hx, Line.To.Y + Hy},     {Line.To.X - Hx, Line.To.Y + Hy},     {Line.From.X - Hx, Line.From.Y + Hy}};
    std::vector<hv::CanvasCorner> Corners;
    for (int Each = 1; Each <= 4; ++Each)
        Corners.insert(Corners.end(), {{P[0], Color}, {P[Each], Color}, {P[Each + 1], Color}});
    return Corners;
}
}

// The GL canvas draws a batch's swept lines in one quad each in place of
// their triangles; the pixels must be the ones the triangles give. Centres
// on the square's edges (a 1-wide line on a whole row or column) show
// which edges count. Half-transparent white shows a pixel blended twice.
TEST_F(CanvasTest, SweptLinesCoverTheirTrianglesPixels)
{
    const SweptLineCase Cases[] = {
        {"across on a pixel edge, 1 wide", {6, 20}, {58, 20}, 0.5},
        {"down on a pixel edge, 1 wide", {20, 4}, {20, 60}, 0.5},
        {"across, 3 wide", {5.3, 33.7}, {50.2, 33.7}, 1.5},
        {"backwards and up", {60, 50}, {8, 12.5}, 1.0},
        {"shallow", {2, 10}, {62, 17}, 0.75},
        {"steep", {30, 2}, {35.5, 62}, 0.6},
        {"diagonal through pixel corners", {4, 4}, {60, 60}, 0.5},
        {"diagonal the other way", {60, 4}, {4, 60}, 2.0},
        {"a point", {31, 31}, {31, 31}, 3.0},
        {"thin, through pixel centres", {3, 40.5}, {61, 40.5}, 0.005},
    };
    const hv::LinearColor HalfWhite{1.0f, 1.0f, 1.0f, 0.5f};
    for (const SweptLineCase& Line : Cases)
    {
        hv::Canvas AsTriangles = MakeCanvas();
        AsTriangles.DrawTriangleBatch(SweptSquareFan(Line, HalfWhite));
        DrawCanvasFrame(AsTriangles);
        const std::vector<uint8_t> Expected = Picture();

        hv::Canvas AsLine = MakeCanvas();
        AsLine.DrawTriangleBatch(SweptSquareFan(Line, HalfWhite), {{0, 12, Line.From, Line.To, Line.HalfSize, HalfWhite}});
        ASSERT_EQ(AsLine.GetItems()[0].SweptLines.size(), 1u);
        DrawCanvasFrame(AsLine);
        const std::vector<uint8_t> Seen = Picture();

        int32_t Covered = 0;
        for (int32_t Y = 0; Y < Size; ++Y)
            for (int32_t X = 0; X < Size; ++X)
            {
                const size_t At = 4 * (static_cast<size_t>(Y) * Size + X);
                Covered += Expected[At] != 0;
                EXPECT_NEAR(Seen[At], Expected[At], 1) << Line.What << " at " << X << ", " << Y;
            }
        EXPECT_GT(Covered, 0) << Line.What;
    }
}

// Worked by hand: a 4-wide line from (8, 20) to (56, 20) sweeps the
// rectangle 6..58 across and 18..22 down, so columns 6 to 57 of rows 18
// to 21 hold the colour. Triangles after the line keep their place.
TEST_F(CanvasTest, SweptLinesFillTheirRectangleAndKeepTheBatchOrder)
{
    const hv::LinearColor Red{1, 0, 0, 1};
    const hv::LinearColor Green{0, 1, 0, 1};
    std::vector<hv::CanvasCorner> Corners = SweptSquareFan({"", {8, 20}, {56, 20}, 2.0}, Red);
    // A green triangle over the line's middle, drawn after it.
    Corners.insert(Corners.end(), {{{28, 16}, Green}, {{34, 16}, Green}, {{28, 24}, Green}});
    hv::Canvas Drawn = MakeCanvas();
    Drawn.DrawTriangleBatch(Corners, {{0, 12, {8, 20}, {56, 20}, 2.0, Red}});
    DrawCanvasFrame(Drawn);
    for (int32_t Y = 16; Y <= 23; ++Y)
        for (int32_t X = 0; X < Size; ++X)
        {
            if (X >= 27 && X <= 35)
                continue;
            const bool bInside = X >= 6 && X <= 57 && Y >= 18 && Y <= 21;
            EXPECT_EQ(PixelAt(X, Y)[0], bInside ? 255 : 0) << X << ", " << Y;
        }
    EXPECT_EQ(PixelAt(28, 19)[1], 255) << "the later triangle covers the line";
    EXPECT_EQ(PixelAt(28, 19)[0], 0);
}

// A line that names corners the batch does not hold is left to them.
TEST_F(CanvasTest, SweptLinesOutsideTheBatchAreDropped)
{
    hv::Canvas Drawn = MakeCanvas();
    Drawn.DrawTriangleBatch(SweptSquareFan({"", {8, 8}, {40, 8}, 1.0}, {1, 1, 1, 1}), {{6, 12, {8, 8}, {40, 8}, 1.0, {1, 1, 1, 1}}});
    ASSERT_EQ(Drawn.GetItems().size(), 1u);
    EXPECT_TRUE(Drawn.GetItems()[0].SweptLines.empty());
}
