#include "ZvkCanvasTestFrame.h"

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkImageFiles.h"

// Canvas colours are display values: they reach the picture as they are,
// after the scene went through the display gamma, and are blended there.

// A rectangle fills exactly the pixels whose centres it covers; the rest
// stays the cleared black, and a later item covers an earlier one.
TEST_F(CanvasTest, RectanglesFillTheirPixelsExactlyInOrder)
{
    hv::Canvas Drawn = MakeCanvas();
    Drawn.DrawRect(10, 12, 20, 16, {1.0f, 0.5f, 0.25f, 1.0f});
    Drawn.DrawRect(40, 40, 10, 10, {0.0f, 0.0f, 1.0f, 1.0f});
    Drawn.DrawRect(45, 45, 10, 10, {1.0f, 0.0f, 0.0f, 1.0f});
    DrawCanvasFrame(Drawn);
    const std::vector<uint8_t> Rgba = Picture();
    for (int Y = 0; Y < Size; ++Y)
        for (int X = 0; X < Size; ++X)
        {
            const uint8_t* Seen = &Rgba[4 * (static_cast<size_t>(Y) * Size + X)];
            std::array<int, 3> Expected{0, 0, 0};
            if (X >= 10 && X < 30 && Y >= 12 && Y < 28)
                Expected = {255, 128, 64};
            if (X >= 40 && X < 50 && Y >= 40 && Y < 50)
                Expected = {0, 0, 255};
            if (X >= 45 && X < 55 && Y >= 45 && Y < 55)
                Expected = {255, 0, 0};
            ASSERT_NEAR(Seen[0], Expected[0], 1) << X << ", " << Y;
            ASSERT_NEAR(Seen[1], Expected[1], 1) << X << ", " << Y;
            ASSERT_NEAR(Seen[2], Expected[2], 1) << X << ", " << Y;
            ASSERT_EQ(Seen[3], 255) << X << ", " << Y;
        }
}

// Over a grey scene at gamma 2.2 (linear 0.5 shows as 255 x 0.5^(1/2.2) =
// 186), half-transparent blue gives source x 0.5 + picture x 0.5 on each
// channel: (93, 93, 220) over the scene, (128, 0, 128) over opaque red. An
// opaque 0.5 grey on the canvas shows as 128: the gamma does not touch it.
TEST_F(CanvasTest, HalfTransparentRectangleBlendsOverThePicture)
{
    WriteMaterial("M_Grey", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0.5, 0.5, 0.5, 1]}}})");
    AddQuad(100, 0, 0, 200, Material("M_Grey"));
    Family.DisplayGamma = 2.2f;
    hv::Canvas Drawn = MakeCanvas();
    Drawn.DrawRect(0, 0, 16, 64, {1.0f, 0.0f, 0.0f, 1.0f});
    Drawn.DrawRect(48, 0, 16, 64, {0.5f, 0.5f, 0.5f, 1.0f});
    Drawn.DrawRect(8, 8, 24, 24, {0.0f, 0.0f, 1.0f, 0.5f});
    DrawCanvasFrame(Drawn);
    const int Scene = Encoded(0.5f, 2.2f);
    ASSERT_EQ(Scene, 186);
    ExpectColor(PixelAt(24, 40), Scene, Scene, Scene, "the scene alone");
    ExpectColor(PixelAt(24, 20), 93, 93, 220, "blue over the scene");
    ExpectColor(PixelAt(12, 20), 128, 0, 128, "blue over red");
    ExpectColor(PixelAt(56, 20), 128, 128, 128, "canvas grey");
    EXPECT_EQ(PixelAt(24, 20)[3], 255) << "the picture stays opaque";
}

// A line covers half its thickness to each side and ends at its points.
TEST_F(CanvasTest, LinesCoverTheirThickness)
{
    struct Case
    {
        const char* What;
        double X1, Y1, X2, Y2, Thickness;
        // Pixels across the line (rows or columns) that are covered, and
        // where along it they are probed.
        bool bHorizontal;
        int FirstCovered, LastCovered, Along, FirstAlong, LastAlong;
    } Cases[] = {
        {"horizontal, 4 wide", 8, 20, 56, 20, 4, true, 18, 21, 30, 8, 55},
        {"vertical, 6 wide", 40, 4, 40, 60, 6, false, 37, 42, 30, 4, 59},
        {"horizontal, 1 wide", 8, 50.5, 56, 50.5, 1, true, 50, 50, 30, 8, 55},
    };
    for (const Case& Each : Cases)
    {
        hv::Canvas Drawn = MakeCanvas();
        Drawn.DrawLine(Each.X1, Each.Y1, Each.X2, Each.Y2, {1, 1, 1, 1}, Each.Thickness);
        DrawCanvasFrame(Drawn);
        const auto At = [&](int Across, int Along) { return Each.bHorizontal ? PixelAt(Along, Across) : PixelAt(Across, Along); };
        for (int Across = Each.FirstCovered - 2; Across <= Each.LastCovered + 2; ++Across)
        {
            const int Expected = Across >= Each.FirstCovered && Across <= Each.LastCovered ? 255 : 0;
            EXPECT_EQ(At(Across, Each.Along)[0], Expected) << Each.What << " across " << Across;
        }
        EXPECT_EQ(At(Each.FirstCovered, Each.FirstAlong)[0], 255) << Each.What << ": first pixel along";
        EXPECT_EQ(At(Each.FirstCovered, Each.FirstAlong - 1)[0], 0) << Each.What << ": before the start";
        EXPECT_EQ(At(Each.FirstCovered, Each.LastAlong)[0], 255) << Each.What << ": last pixel along";
        EXPECT_EQ(At(Each.FirstCovered, Each.LastAlong + 1)[0], 0) << Each.What << ": past the end";
    }
}

// A 2x2 texture (red, green over blue, white) on a 30-pixel tile: each
// texel's centre falls on a pixel centre 7.5 pixels in from its corner, so
// those pixels show the texel alone times the tint. Turned 90 degrees
// clockwise the left column moves to the top; a tile of the right half
// (31 pixels, centre column on u = 0.75) shows only green and white.
TEST_F(CanvasTest, TexturedTilesShowTheirTexels)
{
    std::shared_ptr<hv::Texture2D> Image = hv::Texture2D::CreateTransient(2, 2);
    ASSERT_TRUE(Image->WritePixels({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
    using Rgb = std::array<int, 3>;
    const Rgb Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255}, White{255, 255, 255};
    struct Probe
    {
        int X, Y;
        Rgb Expected;
    };
    struct Case
    {
        const char* What;
        double W, H;
        hv::CanvasUvRect Uv;
        hv::LinearColor Tint;
        double Rotation;
        std::vector<Probe> Probes;
    } Cases[] = {
        {"whole", 30, 30, {}, {1, 1, 1, 1}, 0, {{11, 11, Red}, {26, 11, Green}, {11, 26, Blue}, {26, 26, White}, {2, 2, {0, 0, 0}}, {34, 20, {0, 0, 0}}}},
        {"tinted", 30, 30, {}, {0.5f, 1, 0, 1}, 0, {{11, 11, {128, 0, 0}}, {26, 26, {128, 255, 0}}}},
        {"turned", 30, 30, {}, {1, 1, 1, 1}, 90, {{11, 11, Blue}, {26, 11, Red}, {11, 26, White}, {26, 26, Green}}},
        {"right half", 31, 30, {0.5, 0, 0.5, 1}, {1, 1, 1, 1}, 0, {{19, 11, Green}, {19, 26, White}}},
    };
    for (const Case& Each : Cases)
    {
        hv::Canvas Drawn = MakeCanvas();
        Drawn.DrawTile(Image, 4, 4, Each.W, Each.H, Each.Uv, Each.Tint, Each.Rotation);
        DrawCanvasFrame(Drawn);
        for (const Probe& At : Each.Probes)
            ExpectColor(PixelAt(At.X, At.Y), At.Expected[0], At.Expected[1], At.Expected[2],
                        std::string(Each.What) + " at " + std::to_string(At.X) + ", " + std::to_string(At.Y), 3);
    }
}

// The triangle (10, 10), (50, 10), (10, 50) holds the pixels whose centres
// lie right of x = 10, below y = 10 and left of x + y = 60.
TEST_F(CanvasTest, TrianglesFillInsideTheirEdges)
{
    hv::Canvas Drawn = MakeCanvas();
    Drawn.DrawTriangle({10, 10}, {50, 10}, {10, 50}, {0, 1, 0, 1});
    DrawCanvasFrame(Drawn);
    struct Probe
    {
        int X, Y;
        bool bInside;
    } Probes[] = {{10, 10, true}, {28, 28, true}, {48, 10, true}, {10, 48, true}, {30, 30, false}, {9, 20, false}, {20, 9, false}, {49, 11, false}};
    for (const Probe& At : Probes)
        EXPECT_EQ(PixelAt(At.X, At.Y)[1], At.bInside ? 255 : 0) << At.X << ", " << At.Y;
}

// A batch's corners keep their own colours, blended across each triangle:
// red on the left edge and blue on the right of a 64-pixel square give, at
// a pixel centre x + 0.5, red 255 (1 - (x + 0.5) / 64) and blue 255 (x +
// 0.5) / 64. A fourth corner short of a triangle is left out.
TEST_F(CanvasTest, TriangleBatchesBlendTheirCornerColours)
{
    hv::Canvas Drawn = MakeCanvas();
    const hv::LinearColor Red{1, 0, 0, 1};
    const hv::LinearColor Blue{0, 0, 1, 1};
    Drawn.DrawTriangleBatch({{{0, 0}, Red}, {{64, 0}, Blue}, {{64, 32}, Blue}, {{0, 0}, Red}, {{64, 32}, Blue}, {{0, 32}, Red}, {{0, 40}, Red}});
    ASSERT_EQ(Drawn.GetItems().size(), 1u);
    EXPECT_EQ(Drawn.GetItems()[0].Corners.size(), 6u);
    Drawn.DrawTriangleBatch({{{0, 40}, Red}, {{64, 40}, Blue}});
    EXPECT_EQ(Drawn.GetItems().size(), 1u) << "no triangle, no item";
    DrawCanvasFrame(Drawn);
    for (const int X : {0, 15, 31, 48, 63})
    {
        const double Across = (X + 0.5) / 64.0;
        const std::array<int, 4> Seen = PixelAt(X, 16);
        EXPECT_NEAR(Seen[0], 255.0 * (1.0 - Across), 1.5) << X;
        EXPECT_EQ(Seen[1], 0) << X;
        EXPECT_NEAR(Seen[2], 255.0 * Across, 1.5) << X;
        EXPECT_EQ(PixelAt(X, 36)[0], 0) << "nothing below the batch: " << X;
    }
}

// A small quad 100 ahead, 30 right and 20 down, seen with a 90-degree field
// of view on a 64-pixel square, is at 32 + 32 x 30 / 100 = 41.6 across and
// 32 + 32 x 20 / 100 = 38.4 down; the canvas projects it there too.
TEST_F(CanvasTest, ProjectedWorldPointsLandOnTheScene)
{
    WriteMaterial("M_White", R"({"Family": "Unlit"})");
    AddQuad(100, 30, -20, 1.5, Material("M_White"));
    hv::Canvas Drawn = MakeCanvas();
    hv::Vector2 Screen;
    ASSERT_TRUE(Drawn.Project(Family.Views[0], {100, 30, -20}, Screen));
    EXPECT_NEAR(Screen.X, 41.6, 1e-9);
    EXPECT_NEAR(Screen.Y, 38.4, 1e-9);
    EXPECT_FALSE(Drawn.Project(Family.Views[0], {-100, 30, -20}, Screen)) << "behind the eye";
    DrawFrame();
    EXPECT_EQ(PixelAt(41, 38)[0], 255);
    EXPECT_EQ(PixelAt(41, 34)[0], 0);
}

// A screenshot with the interface holds the canvas, one without does not.
TEST_F(CanvasTest, ScreenshotsWithTheInterfaceHoldTheCanvas)
{
    ASSERT_TRUE(std::filesystem::create_directories(Project / "Shots"));
    Renderer->RequestScreenshot({Project / "Shots/ui.png", true, false, 0, {}});
    Renderer->RequestScreenshot({Project / "Shots/plain.png", false, false, 0, {}});
    hv::Canvas Drawn = MakeCanvas();
    Drawn.DrawRect(0, 0, 32, 32, {1, 1, 0, 1});
    DrawCanvasFrame(Drawn);
    ASSERT_EQ(Renderer->GetScreenshots().size(), 2u);
    const auto Read = [](const std::string& File, int X, int Y) {
        hv::Image Shot;
        std::string Error;
        EXPECT_TRUE(hv::ReadImageFile(File, Shot, Error)) << Error;
        const size_t At = 4 * (static_cast<size_t>(Y) * Shot.Width + X);
        return std::array<int, 3>{Shot.Rgba[At], Shot.Rgba[At + 1], Shot.Rgba[At + 2]};
    };
    EXPECT_EQ(Read(Project / "Shots/ui.png", 10, 10), (std::array<int, 3>{255, 255, 0}));
    EXPECT_EQ(Read(Project / "Shots/ui.png", 40, 40), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Read(Project / "Shots/plain.png", 10, 10), (std::array<int, 3>{0, 0, 0}));
}
