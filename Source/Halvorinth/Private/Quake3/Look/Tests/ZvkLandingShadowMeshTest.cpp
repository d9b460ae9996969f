#include "Game/Quake3/Look/ZvkLandingShadowMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
using V = FZvkTreeVector;

FZvkSurfaceTriangle Triangle(V A, V B, V C, V Normal, int32_t Tag, bool bCurved = false)
{
    return {A, B, C, Normal, uint8_t(bCurved ? 1 : 0), Tag};
}

// A floor 200 across under the centre, in two triangles of one surface.
std::vector<FZvkSurfaceTriangle> Floor()
{
    return {Triangle({-100, -100, 0}, {100, -100, 0}, {100, 100, 0}, {0, 0, 1}, 1),
            Triangle({-100, -100, 0}, {100, 100, 0}, {-100, 100, 0}, {0, 0, 1}, 1)};
}

// A large triangle through the centre in the plane of the given normal.
FZvkSurfaceTriangle PlaneThroughCentre(double TiltDegrees, bool bCurved)
{
    const double Tilt = TiltDegrees * std::numbers::pi / 180.0;
    const V Normal{-std::sin(Tilt), 0, std::cos(Tilt)};
    const V Along{std::cos(Tilt), 0, std::sin(Tilt)};
    const auto At = [&](double S, double T) { return V{Along[0] * S, T, Along[2] * S}; };
    return Triangle(At(-300, -300), At(300, -300), At(0, 300), Normal, 2, bCurved);
}

double SurfaceArea(const FZvkShadowMesh& Mesh)
{
    double Area = 0.0;
    for (size_t Corner = 0; Corner < Mesh.Triangles.size(); Corner += 3)
    {
        const V& A = Mesh.Vertices[size_t(Mesh.Triangles[Corner])];
        const V& B = Mesh.Vertices[size_t(Mesh.Triangles[Corner + 1])];
        const V& C = Mesh.Vertices[size_t(Mesh.Triangles[Corner + 2])];
        const V U{B[0] - A[0], B[1] - A[1], B[2] - A[2]};
        const V W{C[0] - A[0], C[1] - A[1], C[2] - A[2]};
        const V Cross{U[1] * W[2] - U[2] * W[1], U[2] * W[0] - U[0] * W[2], U[0] * W[1] - U[1] * W[0]};
        Area += 0.5 * std::sqrt(Cross[0] * Cross[0] + Cross[1] * Cross[1] + Cross[2] * Cross[2]);
    }
    return Area;
}

// The UV of the vertex at an engine position, or (-1, -1).
std::array<double, 2> UvAt(const FZvkShadowMesh& Mesh, double X, double Y)
{
    for (size_t Index = 0; Index < Mesh.Vertices.size(); ++Index)
        if (std::abs(Mesh.Vertices[Index][0] - X) < 1e-6 && std::abs(Mesh.Vertices[Index][1] - Y) < 1e-6)
            return Mesh.UVs[Index];
    return {-1, -1};
}
}

// On flat ground the mark is the 48 x 48 square round the centre, textured
// once across: library (24, 24) is the engine's (24, -24) and takes UV
// (A . p / 48 + 0.5, B . p / 48 + 0.5), with A = (0, 1, 0), B = (1, 0, 0) at
// yaw 0 and A = (-1, 0, 0), B = (0, 1, 0) at yaw 90. The strength is
// floor((1 - h) x 255) / 255.
TEST(LandingShadowMesh, FlatGroundGetsTheSquareFadingWithHeight)
{
    struct Case
    {
        double Height, Yaw;
        float Strength;
        std::array<double, 2> CornerUv;
    } Cases[] = {
        {0.0, 0.0, 1.0f, {1.0, 1.0}},
        {0.5, 0.0, 127.0f / 255.0f, {1.0, 1.0}},
        {0.0, 90.0, 1.0f, {0.0, 1.0}},
    };
    for (const Case& Each : Cases)
    {
        const FZvkShadowMesh Mesh = ZvkBuildShadowPolygons({0, 0, 0}, {0, 0, 1}, Each.Height, Each.Yaw, 1.0, Floor());
        EXPECT_FLOAT_EQ(Mesh.Strength, Each.Strength);
        EXPECT_NEAR(SurfaceArea(Mesh), 48.0 * 48.0, 1e-6);
        for (const V& Vertex : Mesh.Vertices)
        {
            EXPECT_LE(std::abs(Vertex[0]), 24.0 + 1e-9);
            EXPECT_LE(std::abs(Vertex[1]), 24.0 + 1e-9);
        }
        const auto Uv = UvAt(Mesh, 24, -24);
        EXPECT_NEAR(Uv[0], Each.CornerUv[0], 1e-9) << "yaw " << Each.Yaw;
        EXPECT_NEAR(Uv[1], Each.CornerUv[1], 1e-9) << "yaw " << Each.Yaw;
        ASSERT_FALSE(Mesh.Normals.empty());
        EXPECT_EQ(Mesh.Normals[0], (V{0, 0, 1}));
    }
    const FZvkShadowMesh Scaled = ZvkBuildShadowPolygons({0, 0, 0}, {0, 0, 1}, 0.0, 0.0, 2.0, Floor());
    EXPECT_NEAR(SurfaceArea(Scaled), 96.0 * 96.0, 1e-6) << "engine units are library units x the scale";
    EXPECT_TRUE(ZvkBuildShadowPolygons({0, 0, 0}, {0, 0, 1}, 1.0, 0.0, 1.0, Floor()).Triangles.empty()) << "at the fade height";
    EXPECT_TRUE(ZvkBuildShadowPolygons({0, 0, std::nan("")}, {0, 0, 1}, 0.0, 0.0, 1.0, Floor()).Triangles.empty());
    EXPECT_TRUE(ZvkBuildShadowPolygons({0, 0, 0}, {0, 0, 0}, 0.0, 0.0, 1.0, Floor()).Triangles.empty());
}

// A surface receives the mark while its normal . the ground's is at least
// 0.5 (0.1 for a curved one): a 60 degree ramp does, a wall does not, an 84
// degree curve does (cos 84 = 0.105) where a flat 84 degree face does not.
TEST(LandingShadowMesh, OnlySurfacesFacingTheGroundReceive)
{
    struct Case
    {
        const char* What;
        double Tilt;
        bool bCurved, bReceives;
    } Cases[] = {
        {"ramp of 60", 59.9, false, true}, {"steeper ramp", 61.0, false, false}, {"wall", 90.0, false, false},
        {"curve of 84", 84.0, true, true}, {"flat face of 84", 84.0, false, false},
    };
    for (const Case& Each : Cases)
    {
        const FZvkSurfaceTriangle Candidates[] = {PlaneThroughCentre(Each.Tilt, Each.bCurved)};
        const FZvkShadowMesh Mesh = ZvkBuildShadowPolygons({0, 0, 0}, {0, 0, 1}, 0.0, 0.0, 1.0, Candidates);
        EXPECT_EQ(!Mesh.Triangles.empty(), Each.bReceives) << Each.What;
    }
}

// Seventy small triangles of seventy surfaces: the first 64 surfaces only.
TEST(LandingShadowMesh, AtMostSixtyFourSurfacesReceive)
{
    std::vector<FZvkSurfaceTriangle> Tiles;
    for (int32_t Index = 0; Index < 70; ++Index)
    {
        const double X = -20.0 + (Index % 10) * 4.0;
        const double Y = -20.0 + (Index / 10) * 4.0;
        Tiles.push_back(Triangle({X, Y, 0}, {X + 2, Y, 0}, {X, Y + 2, 0}, {0, 0, 1}, 100 + Index));
    }
    const FZvkShadowMesh Mesh = ZvkBuildShadowPolygons({0, 0, 0}, {0, 0, 1}, 0.0, 0.0, 1.0, Tiles);
    EXPECT_EQ(Mesh.Triangles.size(), 64u * 3u);
}

// Clipping keeps what lies within the distance (with half a unit of slack)
// and cuts the crossing edges where the distance is 0.
TEST(LandingShadowMesh, ClippingCutsAtThePlane)
{
    std::vector<V> Square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    ZvkClipPolygonToPlane(Square, {1, 0, 0}, 4.0, {0, 0, 0});
    ASSERT_EQ(Square.size(), 4u);
    for (const V& Point : Square)
        EXPECT_LE(Point[0], 4.0);
    std::vector<V> Slack{{0, 0, 0}, {4.4, 0, 0}, {0, 4, 0}};
    ZvkClipPolygonToPlane(Slack, {1, 0, 0}, 4.0, {0, 0, 0});
    EXPECT_EQ(Slack.size(), 3u) << "0.4 past the plane is still inside";
    EXPECT_DOUBLE_EQ(Slack[1][0], 4.4);
    std::vector<V> Gone{{10, 0, 0}, {11, 0, 0}, {10, 1, 0}};
    ZvkClipPolygonToPlane(Gone, {1, 0, 0}, 4.0, {0, 0, 0});
    EXPECT_TRUE(Gone.empty());
    const FZvkShadowAxes Wall = ZvkShadowAxes({1, 0, 0}, 0.0);
    EXPECT_EQ(Wall.B, (V{0, 1, 0})) << "a normal along x takes y as its reference";
    EXPECT_EQ(Wall.A, (V{0, 0, 1}));
}
