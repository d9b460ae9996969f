#include "ZvkRenderTestScene.h"

#include "Platform/Public/World/ZvkRenderVariables.h"

#include <cmath>

namespace
{
class RenderEdgeSmoothingTest : public RenderTest
{
protected:
    void TearDown() override
    {
        hv::SetAntiAliasingMethod(hv::AntiAliasingMethod::None);
        RenderTest::TearDown();
    }

    // White below a line through the picture, black (the clear colour)
    // above. At x 100 ahead in a 90-degree view of 64 pixels, a point (y, z)
    // lands at column 32 + 0.32 y, row 32 - 0.32 z; the line z = -y / 4
    // thus runs on screen through (32, 32) with rows growing by 1 every 4
    // columns: row(x) = 32 + (x - 32) / 4.
    void BuildSlope()
    {
        WriteMaterial("M_White", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 1, 1, 1]}}})");
        hv::ProceduralMeshSection Section;
        Section.Vertices = {{100, -1000, 250}, {100, 1000, -250}, {100, 1000, -1000}, {100, -1000, -1000}};
        Section.Triangles = {0, 1, 2, 0, 2, 3};
        Section.Normals.assign(4, {-1.0, 0.0, 0.0});
        Section.UV0.assign(4, {0.0, 0.0});
        Meshes.push_back(hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Slope"));
        Meshes.back()->CreateMeshSection(0, std::move(Section));
        Meshes.back()->SetMaterial(0, Material("M_White"));
    }

    std::vector<uint8_t> Picture()
    {
        std::vector<uint8_t> Rgba;
        int32_t W = 0;
        int32_t H = 0;
        EXPECT_TRUE(Renderer->ReadPixels(Rgba, W, H));
        return Rgba;
    }

    static int Red(const std::vector<uint8_t>& Rgba, int32_t X, int32_t Y) { return Rgba[4 * (static_cast<size_t>(Y) * Size + X)]; }
    // The edge's row at a column's middle, from the top.
    static double EdgeRow(int32_t X) { return 32.0 + (X + 0.5 - 32.0) / 4.0; }
};
}

// A renderer of its own leaves the variable alone. Without smoothing every pixel is the white or the black; smoothed, the
// pixels the edge passes by take shades between, the rest stay as they
// were, and each column keeps its share of white: the area under the line,
// 64 - row(x) pixels, within one.
TEST_F(RenderEdgeSmoothingTest, ASlopingEdgeGetsShadesBetweenItsSides)
{
    BuildSlope();
    hv::SetAntiAliasingMethod(hv::AntiAliasingMethod::PostProcess);
    DrawFrame();
    EXPECT_FALSE(Renderer->GetFrameStats().bEdgesSmoothed) << "a renderer that does not follow the variable";
    Renderer->FollowAntiAliasingVariable();
    for (const bool bSmoothed : {false, true})
    {
        const std::string What = bSmoothed ? "smoothed" : "left as drawn";
        hv::SetAntiAliasingMethod(bSmoothed ? hv::AntiAliasingMethod::PostProcess : hv::AntiAliasingMethod::None);
        DrawFrame();
        SavePicture(bSmoothed ? "render_edges_smoothed" : "render_edges_jagged");
        EXPECT_EQ(Renderer->GetFrameStats().bEdgesSmoothed, bSmoothed) << What;
        const std::vector<uint8_t> Rgba = Picture();
        int32_t Shaded = 0;
        for (int32_t X = 0; X < Size; ++X)
        {
            double White = 0.0;
            for (int32_t Y = 0; Y < Size; ++Y)
            {
                const int Seen = Red(Rgba, X, Y);
                White += Seen / 255.0;
                const double FromEdge = std::abs(Y + 0.5 - EdgeRow(X));
                if (FromEdge > 2.5)
                {
                    EXPECT_EQ(Seen, Y + 0.5 > EdgeRow(X) ? 255 : 0) << What << ": far from the edge at " << X << ", " << Y;
                }
                Shaded += Seen > 8 && Seen < 247 ? 1 : 0;
            }
            EXPECT_NEAR(White, Size - EdgeRow(X), 1.0) << What << ": the white in column " << X;
        }
        if (bSmoothed)
        {
            EXPECT_GE(Shaded, Size / 2) << "shades along the edge";
        }
        else
        {
            EXPECT_EQ(Shaded, 0) << "nothing between white and black";
        }
    }
}

// An edge along the pixels' own boundary has nothing to smooth: the taps
// along it read the same colour on either side, so it stays sharp.
TEST_F(RenderEdgeSmoothingTest, AnEdgeOnThePixelGridStaysSharp)
{
    WriteMaterial("M_White", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 1, 1, 1]}}})");
    AddQuad(100, -500, 0, 500, Material("M_White"));
    Renderer->FollowAntiAliasingVariable();
    hv::SetAntiAliasingMethod(hv::AntiAliasingMethod::PostProcess);
    DrawFrame();
    const std::vector<uint8_t> Rgba = Picture();
    for (int32_t Y = 4; Y < Size - 4; Y += 9)
    {
        EXPECT_EQ(Red(Rgba, 31, Y), 255) << "left of the edge, row " << Y;
        EXPECT_EQ(Red(Rgba, 32, Y), 0) << "right of the edge, row " << Y;
    }
}
