#include "Platform/Canvas/Tests/ZvkGlCanvasPainterTestFrame.h"

#include "Platform/Canvas/ZvkGlCoverageRun.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Half-transparent inks show a pixel blended twice or in another order.
const hv::LinearColor Green{0.0f, 1.0f, 0.0f, 0.5f};
const hv::LinearColor Red{1.0f, 0.0f, 0.0f, 0.5f};
const hv::LinearColor Blue{0.0f, 0.0f, 1.0f, 0.5f};

// Canvas items, each drawn by a step of its own.
using Recorder = std::vector<std::function<void(hv::Canvas&)>>;

// A HUD's tabular digits: every character its own outlined text, one
// cell apart.
Recorder TabularDigits(const std::string& Digits, double X, double Y, double Cell)
{
    Recorder Steps;
    for (size_t Each = 0; Each < Digits.size(); ++Each)
    {
        const double At = X + Cell * static_cast<double>(Each);
        Steps.push_back([=](hv::Canvas& Drawn) { Drawn.DrawOutlinedText(Digits.substr(Each, 1), At, Y, Green, 1.0, Red); });
    }
    return Steps;
}

// A deck's scanlines: rectangles of one colour, Step apart.
Recorder Scanlines(double X, double Y, double Step, const hv::LinearColor& Color)
{
    Recorder Steps;
    for (int32_t Line = 0; Line < 8; ++Line)
        Steps.push_back([=](hv::Canvas& Drawn) { Drawn.DrawRect(X, Y + Step * Line, 40.0, 1.0, Color); });
    return Steps;
}

// Rectangles of two colours in turn, each overlapping the one before.
Recorder Alternating()
{
    Recorder Steps;
    for (int32_t Line = 0; Line < 6; ++Line)
        Steps.push_back([=](hv::Canvas& Drawn) { Drawn.DrawRect(4.25, 10.25 + 2.0 * Line, 40.0, 3.0, Line % 2 ? Blue : Green); });
    return Steps;
}

Recorder Then(Recorder First, const Recorder& Second)
{
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}
}

class CoverageRunsTest : public GlCanvasPainterTest
{
protected:
    // One frame painting each canvas in turn; the picture, and the
    // triangles the paints handed to GL.
    std::vector<uint8_t> PaintFrame(const std::vector<hv::Canvas>& Canvases, size_t& OutTriangles)
    {
        DescribeScene();
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        OutTriangles = 0;
        for (const hv::Canvas& Each : Canvases)
        {
            Renderer->DrawCanvas(Each);
            OutTriangles += Painter->GetLastFrameStats().Indices / 3;
        }
        Renderer->EndFrame();
        EXPECT_EQ(glGetError(), 0u);
        return Picture();
    }

    // The items in one canvas, where runs compose.
    std::vector<uint8_t> Composed(const Recorder& Record, size_t& OutTriangles)
    {
        std::vector<hv::Canvas> One{MakeCanvas()};
        for (const auto& Step : Record)
            Step(One[0]);
        return PaintFrame(One, OutTriangles);
    }

    // The same items, each in a canvas of its own, so that no run forms:
    // the pixels of drawing them one by one.
    std::vector<uint8_t> ItemByItem(const Recorder& Record, size_t& OutTriangles)
    {
        std::vector<hv::Canvas> Singles;
        for (const auto& Step : Record)
        {
            Singles.push_back(MakeCanvas());
            Step(Singles.back());
            EXPECT_EQ(Singles.back().GetItems().size(), 1u);
        }
        return PaintFrame(Singles, OutTriangles);
    }

    static size_t Inked(const std::vector<uint8_t>& Rgba)
    {
        size_t Count = 0;
        for (size_t At = 0; At + 3 < Rgba.size(); At += 4)
            Count += Rgba[At] > 0 || Rgba[At + 1] > 0 || Rgba[At + 2] > 0;
        return Count;
    }

};

// Tabular digits and a deck's scanlines compose into one outline quad and
// one fill quad with exactly the pixels of drawing them item by item.
// Where composing would change a pixel (glyph rings sharing pixels, an
// outline over an earlier item's fill, an edge on pixel centres, another
// colour), the items are drawn as before.
TEST_F(CoverageRunsTest, RunsDrawTheItemByItemPixels)
{
    struct Case
    {
        const char* Name;
        Recorder Record;
        // Composed into two quads (a single quad without outlines), or
        // drawn as before.
        bool bComposes;
    };
    const Case Cases[] = {
        {"tabular digits, outlined", TabularDigits("1234", 2, 4, 12), true},
        {"one-pixel scanlines", Scanlines(4.25, 10.25, 3.0, Green), true},
        {"digits then scanlines of their fill", Then(TabularDigits("90", 2, 30, 12), Scanlines(3.75, 52.2, 1.0, Green)), true},
        {"digits whose rings share pixels", TabularDigits("8888", 2, 4, 7), false},
        {"scanlines on one another", Scanlines(4.25, 10.25, 0.5, Green), false},
        {"edges on pixel centres", Scanlines(4.5, 10.5, 3.0, Green), false},
        {"edges within a 64th of a pixel centre", Scanlines(4.25, 10.49, 3.0, Green), false},
        {"a colour change after each item", Alternating(), false},
    };
    for (const Case& Each : Cases)
    {
        size_t Singles = 0;
        size_t Runs = 0;
        const std::vector<uint8_t> Expected = ItemByItem(Each.Record, Singles);
        const std::vector<uint8_t> Seen = Composed(Each.Record, Runs);
        EXPECT_GT(Inked(Expected), 40u) << Each.Name;
        EXPECT_TRUE(Seen == Expected) << Each.Name;
        if (Each.bComposes)
            EXPECT_LT(Runs, Singles / 2) << Each.Name;
        else
            EXPECT_EQ(Runs, Singles) << Each.Name;
    }
}

// A colour change ends a run and the next item starts one: green, green,
// blue, blue, green, green are three runs of two, the last green over the
// blues, where the order shows.
TEST_F(CoverageRunsTest, AnotherColourEndsTheRunAndStartsTheNext)
{
    const hv::LinearColor Colors[] = {Green, Green, Blue, Blue, Green};
    Recorder Record;
    for (int32_t Each = 0; Each < 5; ++Each)
        Record.push_back([=](hv::Canvas& Drawn) { Drawn.DrawRect(4.25, 4.25 + 3.0 * Each, 30.0 + Each, 2.0, Colors[Each]); });
    Record.push_back([](hv::Canvas& Drawn) { Drawn.DrawRect(10.25, 8.25, 10.0, 8.0, Green); });
    size_t Singles = 0;
    size_t Runs = 0;
    const std::vector<uint8_t> Expected = ItemByItem(Record, Singles);
    EXPECT_TRUE(Composed(Record, Runs) == Expected);
    EXPECT_EQ(Singles, 12u);
    EXPECT_EQ(Runs, 3u * 2u);
}

// An outline inking a pixel an earlier item of the run filled would be
// blended under that fill, not over it: such a run is drawn as before. The
// other way round, a fill over an earlier outline, composes.
TEST_F(CoverageRunsTest, AnOutlineOverAnEarlierFillIsDrawnAsBefore)
{
    // A pixel of the digit's ring that its fill leaves clear, found by
    // drawing the digit alone in opaque colours.
    const Recorder Digit{[](hv::Canvas& Drawn) { Drawn.DrawOutlinedText("7", 20, 20, {0, 1, 0, 1}, 2.0, {1, 0, 0, 1}); }};
    size_t Triangles = 0;
    const std::vector<uint8_t> Alone = Composed(Digit, Triangles);
    int32_t RingX = -1;
    int32_t RingY = -1;
    for (int32_t Y = 0; Y < Size && RingX < 0; ++Y)
    {
        for (int32_t X = 0; X < Size && RingX < 0; ++X)
        {
            const uint8_t* Pixel = &Alone[(static_cast<size_t>(Y) * Size + X) * 4];
            if (Pixel[0] == 255 && Pixel[1] == 0)
            {
                RingX = X;
                RingY = Y;
            }
        }
    }
    ASSERT_GE(RingX, 0) << "the digit's ring shows nowhere";
    const auto Dot = [=](hv::Canvas& Drawn) { Drawn.DrawRect(RingX + 0.25, RingY + 0.25, 0.5, 0.5, Green); };
    const auto Ringed = [](hv::Canvas& Drawn) { Drawn.DrawOutlinedText("7", 20, 20, Green, 2.0, Red); };
    struct Case
    {
        const char* Name;
        Recorder Record;
        bool bComposes;
    };
    const Case Cases[] = {
        {"the digit's ring over an earlier dot", {Dot, Ringed}, false},
        {"a dot over the digit's earlier ring", {Ringed, Dot}, true},
    };
    for (const Case& Each : Cases)
    {
        size_t Singles = 0;
        size_t Runs = 0;
        const std::vector<uint8_t> Expected = ItemByItem(Each.Record, Singles);
        EXPECT_TRUE(Composed(Each.Record, Runs) == Expected) << Each.Name;
        EXPECT_EQ(Runs < Singles, Each.bComposes) << Each.Name << ": " << Runs << " triangles, " << Singles << " one by one";
    }
}

// Runs that no longer find room in the scratch band are drawn as before,
// and the band starts again at the top for the next paint.
TEST_F(CoverageRunsTest, RunsPastAFullBandAreDrawnAsBefore)
{
    // Each run's box is as large as a run may be: a band holds only a few.
    constexpr int32_t RunsDrawn = 24;
    Recorder Record;
    for (int32_t Each = 0; Each < RunsDrawn; ++Each)
    {
        const hv::LinearColor Color{Each % 2 ? 1.0f : 0.0f, 0.5f, Each % 3 ? 1.0f : 0.0f, 0.25f};
        const double X = 0.25 + Each;
        Record.push_back([=](hv::Canvas& Drawn) { Drawn.DrawRect(X, 0.25 + Each, 2.0, 30.0, Color); });
        Record.push_back([=](hv::Canvas& Drawn) {
            Drawn.DrawRect(X + hv::GlCoverageRun::MostWidth - 3.0, hv::GlCoverageRun::MostHeight - 2.25, 2.0, 2.0, Color);
        });
    }
    static_assert(RunsDrawn * hv::GlCoverageRun::MostWidth * (hv::GlCoverageRun::MostHeight + 1) > 2 * hv::GlScratchBand::Width * hv::GlScratchBand::Rows);
    size_t Singles = 0;
    size_t Runs = 0;
    const std::vector<uint8_t> Expected = ItemByItem(Record, Singles);
    EXPECT_TRUE(Composed(Record, Runs) == Expected);
    EXPECT_EQ(Singles, 4u * RunsDrawn);
    EXPECT_GT(Runs, 2u * RunsDrawn) << "some runs found no room";
    EXPECT_LT(Runs, Singles) << "the first runs composed";
    // The next paint finds the band empty again.
    size_t Again = 0;
    EXPECT_TRUE(Composed(Record, Again) == Expected);
    EXPECT_EQ(Again, Runs);
}

// Several canvases painted in one frame each compose their runs; a later
// paint leaves the images an earlier one draws as they were.
TEST_F(CoverageRunsTest, ASecondPaintKeepsTheFirstsImages)
{
    const Recorder First = TabularDigits("1357", 2, 2, 12);
    const Recorder Second = TabularDigits("2468", 2, 30, 12);
    std::vector<hv::Canvas> Both{MakeCanvas(), MakeCanvas()};
    for (const auto& Step : First)
        Step(Both[0]);
    for (const auto& Step : Second)
        Step(Both[1]);
    size_t Singles = 0;
    size_t Runs = 0;
    const std::vector<uint8_t> Expected = ItemByItem(Then(First, Second), Singles);
    for (int32_t Round = 0; Round < 3; ++Round)
    {
        EXPECT_TRUE(PaintFrame(Both, Runs) == Expected) << "frame " << Round;
        EXPECT_EQ(Runs, 2u * 4u) << "frame " << Round;
    }
    SavePicture("coverage_runs_two_paints");
}

// A rectangle's pixels are those whose centres it holds, while no edge
// lies within a 64th of a pixel of a centre.
TEST(PlainRectPixels, HoldsTheCentresInsideOnlyFarFromEdges)
{
    struct Case
    {
        double X, Y, W, H;
        bool bPlain;
        int32_t X0, Y0, X1, Y1;
    };
    const double Nan = std::numeric_limits<double>::quiet_NaN();
    const Case Cases[] = {
        {10.2, 3.0, 2.7, 1.0, true, 10, 3, 13, 4},
        {-3.25, -0.75, 1.0, 2.0, true, -3, -1, -2, 1},
        {4.48, 0.0, 1.0, 1.0, true, 4, 0, 5, 1},
        {4.5, 0.0, 1.0, 1.0, false, 0, 0, 0, 0},
        {4.49, 0.0, 1.0, 1.0, false, 0, 0, 0, 0},
        {4.0, 0.51, 1.0, 1.0, false, 0, 0, 0, 0},
        {4.0, 0.0, 1.0, 1.49, false, 0, 0, 0, 0},
        {10.6, 0.0, 0.3, 1.0, false, 0, 0, 0, 0},
        {4.0, 0.0, -1.0, 1.0, false, 0, 0, 0, 0},
        {4.0, 0.0, 0.0, 1.0, false, 0, 0, 0, 0},
        {Nan, 0.0, 1.0, 1.0, false, 0, 0, 0, 0},
        {1e12, 0.0, 1.0, 1.0, false, 0, 0, 0, 0},
    };
    for (const Case& Each : Cases)
    {
        hv::CoveragePiece Pixels;
        ASSERT_EQ(hv::PlainRectPixels(Each.X, Each.Y, Each.W, Each.H, Pixels), Each.bPlain) << Each.X << ", " << Each.Y << " " << Each.W << "x" << Each.H;
        if (Each.bPlain)
        {
            EXPECT_EQ(Pixels.X0, Each.X0) << Each.X;
            EXPECT_EQ(Pixels.Y0, Each.Y0) << Each.X;
            EXPECT_EQ(Pixels.X1, Each.X1) << Each.X;
            EXPECT_EQ(Pixels.Y1, Each.Y1) << Each.X;
            EXPECT_EQ(Pixels.Texels, nullptr);
        }
    }
}
