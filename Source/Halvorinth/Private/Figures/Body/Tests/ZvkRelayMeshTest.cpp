#include "Game/Figures/Body/Tests/ZvkRelayTestSupport.h"

#include "Game/Figures/Body/ZvkRelayMesh.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace
{
using FEdgeKey = std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>;

std::tuple<long, long, long> Quantised(const hv::Vector3& P)
{
    return {std::lround(P.X * 1e6), std::lround(P.Y * 1e6), std::lround(P.Z * 1e6)};
}

// Counts how many triangles use each edge, vertices told apart by position.
std::map<FEdgeKey, int> EdgeUses(const FZvkRelayMeshSection& Section)
{
    std::map<FEdgeKey, int> Uses;
    for (size_t Triangle = 0; Triangle < Section.Indices.size(); Triangle += 3)
    {
        for (int Corner = 0; Corner < 3; ++Corner)
        {
            auto A = Quantised(Section.Positions[Section.Indices[Triangle + Corner]]);
            auto B = Quantised(Section.Positions[Section.Indices[Triangle + (Corner + 1) % 3]]);
            ++Uses[std::minmax(A, B)];
        }
    }
    return Uses;
}

hv::Vector3 PartCenter(int Part)
{
    // The octagons are symmetric about their centres, so the corners' mean is the rings' mean.
    hv::Vector3 Sum;
    for (const FZvkRelayRing& Ring : ZvkRelayParts()[Part].Rings)
    {
        Sum = Sum + Ring.Center;
    }
    return Sum * (1.0 / ZvkRelayParts()[Part].Rings.size());
}

size_t QuadCount(const FZvkRelayMeshSection& Section)
{
    EXPECT_EQ(Section.Positions.size() % 4, 0u);
    EXPECT_EQ(Section.Indices.size() * 2, Section.Positions.size() * 3) << "two triangles a quad";
    return Section.Positions.size() / 4;
}
}

TEST(ZvkRelayMesh, SectionsHaveTheBodysCounts)
{
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    // Smooth parts: 8 vertices a ring, 16 x (rings - 1) + 12 triangles; 15 parts, 41 rings.
    // Feet: 32 band vertices + 16 cap vertices and 28 triangles each.
    EXPECT_EQ(Mesh.Sections[0].Positions.size(), 41u * 8 + 2 * 48);
    EXPECT_EQ(Mesh.Sections[0].Indices.size(), 3u * (16 * 26 + 12 * 15 + 2 * 28));
    EXPECT_EQ(Mesh.Sections[1].Positions.size(), 45u * 8);
    EXPECT_EQ(Mesh.Sections[1].Indices.size(), 3u * (16 * 28 + 12 * 17));
    // Visor: five bands. Trim: 336 quads counted line by line from the design, with the
    // cuts where chest, head and limb lines cross a middle ring.
    EXPECT_EQ(QuadCount(Mesh.Sections[3]), 5u);
    EXPECT_EQ(QuadCount(Mesh.Sections[2]), 336u);
    EXPECT_EQ(Mesh.SolePointsL.size(), 16u);
    EXPECT_EQ(Mesh.SolePointsR.size(), 16u);
    for (const FZvkRelayMeshSection& Section : Mesh.Sections)
    {
        const size_t Count = Section.Positions.size();
        EXPECT_EQ(Section.Normals.size(), Count);
        EXPECT_EQ(Section.UVs.size(), Count);
        EXPECT_EQ(Section.Colors.size(), Count);
        EXPECT_EQ(Section.Influences.size(), Count);
        EXPECT_EQ(Section.BoneLocalPositions.size(), Count);
    }
}

TEST(ZvkRelayMesh, BodyAndOutlineAreClosed)
{
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    for (const int Section : {0, 1})
    {
        for (const auto& [Edge, Uses] : EdgeUses(Mesh.Sections[Section]))
        {
            ASSERT_EQ(Uses, 2) << "section " << Section;
        }
    }
}

TEST(ZvkRelayMesh, BodyWindsClockwiseFromOutsideAndTheOutlineFromInside)
{
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    for (const int Section : {0, 1})
    {
        const FZvkRelayMeshSection& S = Mesh.Sections[Section];
        for (size_t Triangle = 0; Triangle < S.Indices.size(); Triangle += 3)
        {
            const hv::Vector3& P0 = S.Positions[S.Indices[Triangle]];
            const hv::Vector3& P1 = S.Positions[S.Indices[Triangle + 1]];
            const hv::Vector3& P2 = S.Positions[S.Indices[Triangle + 2]];
            const hv::Vector3 Geometric = hv::Cross(P1 - P0, P2 - P0);
            const hv::Vector3 Outward = (P0 + P1 + P2) * (1.0 / 3.0) - PartCenter(S.VertexParts[S.Indices[Triangle]]);
            const double Facing = hv::Dot(Geometric, Outward);
            ASSERT_TRUE(Section == 0 ? Facing < 0.0 : Facing > 0.0) << "section " << Section << " triangle " << Triangle / 3;
        }
    }
}

TEST(ZvkRelayMesh, VerticesWorkedFromThePartTable)
{
    const FZvkRelayMeshSection& Body = ZvkRelayMesh().Sections[0];
    // Pelvis ring 0 corner 0: (0.1, 0, 0.6) + (2.6, 4.0 - 1.1). Its normal sums the front
    // face (42.92, 0, 1.74) and the corner face (8.14, 8.14, 0.66) of the first segment.
    ExpectNear(Body.Positions[0], {2.7, 2.9, 0.6}, 1e-12);
    ExpectNear(Body.Normals[0], {0.98646765, 0.15726296, 0.04636746}, 1e-8);
    EXPECT_NEAR(Body.UVs[0].X, 0.725, 1e-12);
    EXPECT_NEAR(Body.UVs[0].Y, 0.0, 1e-12);
    // The left foot's first facet starts after 27 smooth rings: heel corner 0 upright,
    // (-1.9, -3.4 + 0.75, -22.4 + 1.6); its face normal is (0.8325, 2.97, 2.97) normalised.
    ExpectNear(Body.Positions[216], {-1.9, -2.65, -20.8}, 1e-12);
    ExpectNear(Body.Normals[216], {0.19442, 0.69361, 0.69361}, 1e-5);
    EXPECT_EQ(Body.VertexParts[216], 10);
    EXPECT_EQ(Body.VertexBones[216], 13);
    // The right foot follows 14 more smooth rings; its corner 0 lies at y 3.4 + 0.75.
    ExpectNear(Body.Positions[216 + 48 + 14 * 8], {-1.9, 4.15, -20.8}, 1e-12);
    ExpectNear(ZvkRelayMesh().Sections[0].BoneLocalPositions[0], {2.7, 2.9, -3.9}, 1e-12);
}

TEST(ZvkRelayMesh, ColoursMarkHeadAndSuit)
{
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    const FZvkRelayMeshSection& Body = Mesh.Sections[0];
    for (size_t Vertex = 0; Vertex < Body.Colors.size(); ++Vertex)
    {
        const hv::Color Expected = Body.VertexParts[Vertex] == 4 ? hv::Color{255, 0, 0, 255} : hv::Color{0, 0, 0, 255};
        ASSERT_EQ(Body.Colors[Vertex], Expected) << Vertex;
    }
    for (const int Section : {1, 2, 3})
    {
        for (const hv::Color& Color : Mesh.Sections[Section].Colors)
        {
            ASSERT_EQ(Color, (hv::Color{255, 255, 255, 255}));
        }
    }
}

TEST(ZvkRelayMesh, SoleAndHeadPointsComeFromTheBody)
{
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    double LowestL = 0.0;
    for (const hv::Vector3& Point : Mesh.SolePointsL)
    {
        LowestL = std::min(LowestL, Point.Z);
    }
    EXPECT_NEAR(LowestL, -24.0, 1e-12);
    ExpectNear(Mesh.SolePointsR[0], {-1.9, 4.15, -20.8}, 1e-12);
    // Head vertices of body, trim and visor, never the outline: 4 rings of 8, 2 head lines,
    // the top strip and 5 visor bands.
    size_t HeadTrimQuads = 0;
    for (const uint8_t Part : Mesh.Sections[2].VertexParts)
    {
        HeadTrimQuads += Part == 4 ? 1 : 0;
    }
    EXPECT_EQ(HeadTrimQuads / 4, 4u);
    EXPECT_EQ(Mesh.HeadPoints.size(), 32u + 16 + 20);
    double Highest = -1e9;
    for (const hv::Vector3& Point : Mesh.HeadPoints)
    {
        Highest = std::max(Highest, Point.Z + 22.6);
    }
    EXPECT_NEAR(Highest, 29.5, 1e-12);
}
