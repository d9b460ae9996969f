// Soft-edged polylines: the vertex rings worked out by hand for straight
// lines, right-angle corners and turns back, and the coverage of thin lines.
#include "Platform/Ui/Draw/ZvkPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const hv::LinearColor Red{1.0f, 0.0f, 0.0f, 1.0f};

void ExpectAt(const hv::UiVertex& Vertex, float X, float Y, float Alpha, const char* What)
{
    EXPECT_NEAR(Vertex.Position.X, X, 1e-4f) << What;
    EXPECT_NEAR(Vertex.Position.Y, Y, 1e-4f) << What;
    EXPECT_NEAR(Vertex.Color.A, Alpha, 1e-5f) << What;
}
}

TEST(ZvkPolyline, AStraightLineIsACoreOfItsWidthLessTheFadeWithAFadingPixelEachSide)
{
    const hv::UiVec Points[] = {{0.0f, 0.0f}, {10.0f, 0.0f}};
    const hv::PolylineMesh Mesh = hv::BuildAntialiasedPolyline(Points, 2.0f, Red, 1.0f);
    ASSERT_EQ(Mesh.Vertices.size(), 8u);
    // Three bands of two triangles between the two rings.
    ASSERT_EQ(Mesh.Indices.size(), 18u);
    // 2 wide: solid to 0.5 either side, clear at 1.5.
    ExpectAt(Mesh.Vertices[0], 0.0f, 1.5f, 0.0f, "left fringe");
    ExpectAt(Mesh.Vertices[1], 0.0f, 0.5f, 1.0f, "left core");
    ExpectAt(Mesh.Vertices[2], 0.0f, -0.5f, 1.0f, "right core");
    ExpectAt(Mesh.Vertices[3], 0.0f, -1.5f, 0.0f, "right fringe");
    ExpectAt(Mesh.Vertices[5], 10.0f, 0.5f, 1.0f, "far left core");
    for (const uint32_t Index : Mesh.Indices)
        EXPECT_LT(Index, Mesh.Vertices.size());
    EXPECT_EQ(Mesh.Vertices[1].Color.R, 1.0f);
}

TEST(ZvkPolyline, CornersMeetInAMitreHeldToTheLimitAndATurnBackStaysFlat)
{
    // Right angle: the left edges y = 0.5 and x = 9.5 meet at (9.5, 0.5).
    {
        const hv::UiVec Points[] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}};
        const hv::PolylineMesh Mesh = hv::BuildAntialiasedPolyline(Points, 2.0f, Red, 1.0f);
        ASSERT_EQ(Mesh.Vertices.size(), 12u);
        ASSERT_EQ(Mesh.Indices.size(), 36u);
        ExpectAt(Mesh.Vertices[4], 8.5f, 1.5f, 0.0f, "corner left fringe");
        ExpectAt(Mesh.Vertices[5], 9.5f, 0.5f, 1.0f, "corner left core");
        ExpectAt(Mesh.Vertices[6], 10.5f, -0.5f, 1.0f, "corner right core");
        ExpectAt(Mesh.Vertices[7], 11.5f, -1.5f, 0.0f, "corner right fringe");
        ExpectAt(Mesh.Vertices[9], 9.5f, 10.0f, 1.0f, "end left core");
    }
    // A hairpin would mitre out far past the corner; it is held to 4 half-widths.
    {
        const hv::UiVec Points[] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 0.5f}};
        const hv::PolylineMesh Mesh = hv::BuildAntialiasedPolyline(Points, 2.0f, Red, 1.0f);
        ASSERT_EQ(Mesh.Vertices.size(), 12u);
        const hv::UiVec Core = Mesh.Vertices[5].Position;
        EXPECT_NEAR(std::hypot(Core.X - 10.0f, Core.Y), 4.0f * 0.5f, 1e-4f);
    }
    // Straight back: the corner keeps the first segment's sides.
    {
        const hv::UiVec Points[] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 0.0f}};
        const hv::PolylineMesh Mesh = hv::BuildAntialiasedPolyline(Points, 2.0f, Red, 1.0f);
        ASSERT_EQ(Mesh.Vertices.size(), 12u);
        ExpectAt(Mesh.Vertices[5], 10.0f, 0.5f, 1.0f, "turn-back core");
    }
}

TEST(ZvkPolyline, ThinLinesKeepTheirCoverageAndUnusablePointsAreLeftOut)
{
    // Half a pixel: no core, the fade a pixel each side at half strength;
    // 2 x (1 x 0.5 / 2) = 0.5 of a pixel covered across, as its width.
    const hv::UiVec Points[] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 0.0f}};
    const hv::PolylineMesh Thin = hv::BuildAntialiasedPolyline(Points, 0.5f, Red, 1.0f);
    ASSERT_EQ(Thin.Vertices.size(), 8u) << "the repeated first point counts once";
    ExpectAt(Thin.Vertices[0], 0.0f, 1.0f, 0.0f, "thin fringe");
    ExpectAt(Thin.Vertices[1], 0.0f, 0.0f, 0.5f, "thin core");
    ExpectAt(Thin.Vertices[2], 0.0f, 0.0f, 0.5f, "thin core right");

    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct FCase
    {
        std::vector<hv::UiVec> Points;
        float Thickness;
        size_t Vertices;
    };
    const FCase Cases[] = {
        {{{0.0f, 0.0f}}, 2.0f, 0},
        {{{3.0f, 3.0f}, {3.0f, 3.0f}}, 2.0f, 0},
        {{{0.0f, 0.0f}, {5.0f, 0.0f}}, 0.0f, 0},
        {{{0.0f, 0.0f}, {5.0f, 0.0f}}, -1.0f, 0},
        {{{0.0f, 0.0f}, {5.0f, 0.0f}}, NaN, 0},
        {{{0.0f, 0.0f}, {NaN, 1.0f}, {5.0f, 0.0f}}, 1.0f, 8},
    };
    for (const FCase& Case : Cases)
    {
        const hv::PolylineMesh Mesh = hv::BuildAntialiasedPolyline(Case.Points, Case.Thickness, Red, 1.0f);
        EXPECT_EQ(Mesh.Vertices.size(), Case.Vertices) << Case.Points.size() << " points at " << Case.Thickness;
        EXPECT_EQ(Mesh.Indices.size(), Case.Vertices == 0 ? 0u : 18u);
    }
}
