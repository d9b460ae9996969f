#include "Game/Figures/Body/Tests/ZvkRelayTestSupport.h"

#include "Game/Figures/Body/ZvkRelayMesh.h"
#include "Game/Figures/Body/ZvkRelayTrim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
FZvkRelayMeshBuilder BodyOnlyBuilder()
{
    FZvkRelayMeshBuilder Builder;
    Builder.RingPoints.assign(ZvkRelayPartCount, {});
    Builder.PartCenters.assign(ZvkRelayPartCount, {});
    for (int Part = 0; Part < ZvkRelayPartCount; ++Part)
    {
        ZvkBuildRelayPartShell(Builder, Part);
    }
    return Builder;
}

size_t TrimVertices(const FZvkRelayMeshBuilder& Builder)
{
    return Builder.Mesh.Sections[2].Positions.size();
}
}

TEST(ZvkRelayTrim, VisorBandLiesOnTheFaceFront)
{
    const FZvkRelayMeshSection& Visor = ZvkRelayMesh().Sections[3];
    ASSERT_EQ(Visor.Positions.size(), 20u);
    // The third band covers edge 7 of the head's middle segment: ring 1 corners 7 and 0 at
    // (2.9, -/+1.25, 24.4), ring 2's at (2.9, -/+1.2, 27.6), so the face is the plane x = 2.9.
    // Heights 25.72 and 26.28 are fractions 0.4125 and 0.5875 of the segment; lifted 0.1.
    const hv::Vector3 Expected[4] = {{3.0, -1.229375, 25.72}, {3.0, 1.229375, 25.72}, {3.0, 1.220625, 26.28}, {3.0, -1.220625, 26.28}};
    for (int Corner = 0; Corner < 4; ++Corner)
    {
        ExpectNear(Visor.Positions[8 + Corner], Expected[Corner], 1e-12);
        ExpectNear(Visor.Normals[8 + Corner], {1.0, 0.0, 0.0}, 1e-12);
    }
    for (const hv::Vector3& Point : Visor.Positions)
    {
        EXPECT_GT(Point.Z, 25.72 - 0.1);
        EXPECT_LT(Point.Z, 26.28 + 0.1);
    }
}

TEST(ZvkRelayTrim, LinesAreCutWhereTheyCrossAMiddleRing)
{
    const struct
    {
        int Part;
        int Ring;
        FZvkSurfacePoint Start;
        FZvkSurfacePoint End;
        size_t Quads;
    } Cases[] = {
        // The chest's three rings meet at u 0.5: cut at t = 0.24 / 0.35.
        {2, -1, {0.74, 0.31}, {0.39, 0.5}, 2},
        {2, -1, {0.94, 0.5}, {0.74, 0.31}, 1},
        // A given trunk segment is never cut.
        {2, 0, {0.1, 0.5}, {0.9, 0.5}, 1},
        // Limbs always run the whole part; the upper arm's middle ring is at u 0.5.
        {5, 0, {0.27, 0.55}, {0.97, 0.55}, 2},
        // The head's four rings meet at 1/3 and 2/3.
        {4, -1, {0.1, 0.5}, {0.9, 0.5}, 3},
        // Across the edge at one u: never cut.
        {6, -1, {0.5, 0.0}, {0.5, 1.0}, 1},
    };
    for (const auto& Case : Cases)
    {
        FZvkRelayMeshBuilder Builder = BodyOnlyBuilder();
        ZvkAddSurfaceLine(Builder, EZvkRelaySection::Trim, Case.Part, Case.Ring, 7, Case.Start, Case.End, 0.2);
        EXPECT_EQ(TrimVertices(Builder), 4 * Case.Quads) << "part " << Case.Part << " from u " << Case.Start.U;
    }
}

TEST(ZvkRelayTrim, ChestLineQuadStandsOffTheFrontFace)
{
    FZvkRelayMeshBuilder Builder = BodyOnlyBuilder();
    // Edge 7 of the chest's first segment: ring 0 corners (2.95, -/+3.1, 11.4), ring 1
    // corners (3.6, -/+3.9, 17.0). Its outward normal is (5.6, 0, -0.65) normalised.
    ZvkAddSurfaceLine(Builder, EZvkRelaySection::Trim, 2, 0, 7, {0.0, 0.5}, {1.0, 0.5}, 0.2);
    const FZvkRelayMeshSection& Trim = Builder.Mesh.Sections[2];
    ASSERT_EQ(Trim.Positions.size(), 4u);
    const double Length = std::sqrt(5.6 * 5.6 + 0.65 * 0.65);
    const hv::Vector3 Normal{5.6 / Length, 0.0, -0.65 / Length};
    const hv::Vector3 Lift = Normal * 0.1;
    // The centre line runs from (2.95, 0, 11.4) to (3.6, 0, 17.0); N x (E - S) points to -y,
    // so the first corner, S minus that side, lies at +0.2.
    const hv::Vector3 Expected[4] = {{2.95, 0.2, 11.4}, {2.95, -0.2, 11.4}, {3.6, -0.2, 17.0}, {3.6, 0.2, 17.0}};
    for (int Corner = 0; Corner < 4; ++Corner)
    {
        ExpectNear(Trim.Positions[Corner], Expected[Corner] + Lift, 1e-9);
        ExpectNear(Trim.Normals[Corner], Normal, 1e-12);
    }
}

TEST(ZvkRelayTrim, RingLineCirclesTheTubeInItsSegment)
{
    FZvkRelayMeshBuilder Builder = BodyOnlyBuilder();
    // u 1.0 on the forearm lies in its last segment, on the last ring at z 1.8.
    ZvkAddRingLine(Builder, 6, 1.0, 0.15);
    const FZvkRelayMeshSection& Trim = Builder.Mesh.Sections[2];
    ASSERT_EQ(Trim.Positions.size(), 32u);
    for (size_t Vertex = 0; Vertex < Trim.Positions.size(); ++Vertex)
    {
        const hv::Vector3 OnSurface = Trim.Positions[Vertex] - Trim.Normals[Vertex] * 0.1;
        EXPECT_NEAR(OnSurface.Z, 1.8, 0.16) << Vertex;
    }
}
