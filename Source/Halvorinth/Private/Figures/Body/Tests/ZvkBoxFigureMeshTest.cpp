/*
 * Pins down the box figure's geometry by vertex index as well as by shape, so reordering faces or
 * tubes in the builder breaks these tests even when the figure looks the same. Section 0 holds the
 * solid box, section 1 the edge tubes followed by the visor.
 */
#include "Game/Figures/Body/Tests/ZvkRelayTestSupport.h"

#include "Game/Figures/Body/ZvkBoxFigureMesh.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ZvkBoxFigureMesh, SectionsHoldFacesTubesAndVisor)
{
    const FZvkBoxFigureMesh Mesh = ZvkBuildBoxFigureMesh(1.0, false);
    EXPECT_EQ(Mesh[0].Vertices.size(), 24u);
    EXPECT_EQ(Mesh[0].Triangles.size(), 3u * 12);
    // Twelve double-sided tubes of four quads and the double-sided visor.
    EXPECT_EQ(Mesh[1].Vertices.size(), 12u * 16 + 4);
    // Both sides share vertices, so each quad costs four triangles: 12 x 4 x 4 for the tubes plus
    // 4 for the visor is 196, or 588 indices.
    EXPECT_EQ(Mesh[1].Triangles.size(), 3u * (12 * 4 * 4 + 4));
    EXPECT_EQ(Mesh[1].Normals.size(), Mesh[1].Vertices.size());
    EXPECT_EQ(Mesh[1].UV0.size(), Mesh[1].Vertices.size());
    EXPECT_TRUE(Mesh[0].VertexColors.empty());
}

TEST(ZvkBoxFigureMesh, FacesPointOutward)
{
    const FZvkBoxFigureMesh Mesh = ZvkBuildBoxFigureMesh(2.0, false);
    // Top, bottom, y = -15, y = +15, front, back.
    const hv::Vector3 Outward[6] = {{0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}};
    // Each face owns four vertices in a row, so Face * 4 is its first corner.
    for (int Face = 0; Face < 6; ++Face)
    {
        ExpectNear(Mesh[0].Normals[Face * 4], Outward[Face], 1e-12);
    }
    // Scale 2 doubles the half width of 15 to 30, the top of 32 to 64 and the floor of -24 to -48.
    ExpectNear(Mesh[0].Vertices[0], {-30.0, -30.0, 64.0}, 1e-12);
    ExpectNear(Mesh[0].Vertices[4], {-30.0, 30.0, -48.0}, 1e-12);
}

TEST(ZvkBoxFigureMesh, EdgeTubeSitsOutsideItsEdge)
{
    const FZvkBoxFigureMesh Mesh = ZvkBuildBoxFigureMesh(1.0, false);
    // First tube, the upright edge B0-T0: outward diagonal (-1, -1, 0)/sqrt 2, pushed 0.3
    // and widened 1.2 along it, so 1.5/sqrt 2 beyond the corner on x and y.
    const double Out = 15.0 + 1.5 * std::sqrt(0.5);
    ExpectNear(Mesh[1].Vertices[0], {-Out, -Out, -24.0}, 1e-12);
    ExpectNear(Mesh[1].Vertices[1], {-Out, -Out, 32.0}, 1e-12);
    // Its texture runs by height above the floor, 0 to 56.
    EXPECT_EQ(Mesh[1].UV0[0].X, 0.0);
    EXPECT_EQ(Mesh[1].UV0[1].X, 56.0);
    EXPECT_EQ(Mesh[1].UV0[2].Y, 1.0);
}

TEST(ZvkBoxFigureMesh, CrouchingLowersTopAndVisor)
{
    const struct
    {
        bool bCrouched;
        double Top;
        double VisorLow;
        double VisorHigh;
    } Cases[] = {{false, 32.0, 18.0, 24.0}, {true, 16.0, 4.0, 10.0}};
    for (const auto& Case : Cases)
    {
        const FZvkBoxFigureMesh Mesh = ZvkBuildBoxFigureMesh(1.0, Case.bCrouched);
        EXPECT_EQ(Mesh[0].Vertices[0].Z, Case.Top);
        // The visor is appended last, so its four vertices are found from the end.
        const size_t Visor = Mesh[1].Vertices.size() - 4;
        // x = 15.6 puts the visor 0.6 in front of the box's front face. Crouching lowers it by 14
        // but the top by 16.
        ExpectNear(Mesh[1].Vertices[Visor], {15.6, -9.0, Case.VisorLow}, 1e-12);
        ExpectNear(Mesh[1].Vertices[Visor + 2], {15.6, 9.0, Case.VisorHigh}, 1e-12);
        ExpectNear(Mesh[1].Normals[Visor], {1.0, 0.0, 0.0}, 1e-12);
        EXPECT_EQ(Mesh[1].Vertices.size(), 196u);
    }
}

TEST(ZvkBoxFigureMesh, ZeroScaleCollapsesToTheOrigin)
{
    const FZvkBoxFigureMesh Mesh = ZvkBuildBoxFigureMesh(0.0, true);
    for (const hv::ProceduralMeshSection& Section : Mesh)
    {
        // An empty section would skip the loop below and pass without checking anything.
        ASSERT_FALSE(Section.Vertices.empty());
        for (size_t Vertex = 0; Vertex < Section.Vertices.size(); ++Vertex)
        {
            ExpectNear(Section.Vertices[Vertex], {}, 0.0);
            // The normals have to be zero as well, not unit length, when there is no extent to
            // derive a direction from.
            ExpectNear(Section.Normals[Vertex], {}, 0.0);
        }
    }
}
