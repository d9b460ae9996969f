#include "Game/Level/Architecture/Tests/ZvkCityTestCourse.h"
#include "Game/Level/Architecture/ZvkRouteEdges.h"
#include "Platform/Public/Objects/ZvkObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A course of the brushes under a worldspawn.
class FZvkCourse : public FZvkCityTestCourse
{
public:
    explicit FZvkCourse(const std::string& Brushes) : FZvkCityTestCourse(ZvkCityTestWorldspawn(Brushes)) {}

    FZvkRouteEdgeGeometry Build(float Scale = 1.0f) const { return ZvkBuildRouteEdgeGeometry(Faces, *World, Scale); }
};

// The strips along the rim at engine y = 0 (map y = 0), as (start, end)
// along x, sorted.
std::vector<std::pair<double, double>> StripsAlongTheNearRim(const hv::ProceduralMeshSection& Strips)
{
    std::vector<std::pair<double, double>> Found;
    for (size_t First = 0; First + 4 <= Strips.Vertices.size(); First += 4)
    {
        const hv::Vector3& A = Strips.Vertices[First];
        const hv::Vector3& B = Strips.Vertices[First + 1];
        if (std::abs(A.Y + 1.0) > 1e-4 || std::abs(B.Y + 1.0) > 1e-4)
            continue;
        Found.push_back({std::min(A.X, B.X), std::max(A.X, B.X)});
    }
    std::sort(Found.begin(), Found.end());
    return Found;
}

std::vector<std::pair<double, double>> Mirrored(const std::vector<std::pair<double, double>>& Strips, double Length)
{
    std::vector<std::pair<double, double>> Out;
    for (const auto& [From, To] : Strips)
        Out.push_back({Length - To, Length - From});
    std::sort(Out.begin(), Out.end());
    return Out;
}
}

TEST(ZvkRouteEdges, WalkableShadersAreExactlyTheFour)
{
    for (const char* Shader : {"city/floor", "city/landing", "city/ramp", "surf/ramp"})
        EXPECT_TRUE(ZvkIsCityWalkableShader(Shader)) << Shader;
    for (const char* Shader : {"City/floor", "city/wall", "city/floor2", "surf/ramp ", "", "hv/floor"})
        EXPECT_FALSE(ZvkIsCityWalkableShader(Shader)) << Shader;
}

// Strips of 224 (len > 420, else len) start at 10 and every 296 after,
// each ending by len - 10 and at least 24 long.
TEST(ZvkRouteEdges, StripsAreLaidAlongTheRimAtTheirSpacing)
{
    struct FCase
    {
        int Length;
        std::vector<std::pair<double, double>> Strips;
    };
    const FCase Cases[] = {
        {191, {}},
        {192, {{10, 182}}},
        {420, {{10, 410}}},
        {421, {{10, 234}, {306, 411}}},
        {1000, {{10, 234}, {306, 530}, {602, 826}, {898, 990}}},
        // The last strip, 906 to 910, is shorter than 24.
        {920, {{10, 234}, {306, 530}, {602, 826}}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkCourse Course(ZvkCityTestBox(0, 0, -16, Case.Length, 600, 0, "city/floor"));
        const FZvkRouteEdgeGeometry Built = Course.Build();
        const std::vector<std::pair<double, double>> Near = StripsAlongTheNearRim(Built.Strips);
        ASSERT_EQ(Near.size(), Case.Strips.size()) << Case.Length;
        // Which end the edge starts from is the mesh's choice.
        const bool bForward = Near.empty() || std::abs(Near.front().first - Case.Strips.front().first) < 1e-3;
        const auto Expected = bForward ? Case.Strips : Mirrored(Case.Strips, Case.Length);
        for (size_t Index = 0; Index < Near.size(); ++Index)
        {
            EXPECT_NEAR(Near[Index].first, Expected[Index].first, 1e-3) << Case.Length;
            EXPECT_NEAR(Near[Index].second, Expected[Index].second, 1e-3) << Case.Length;
        }
    }
}

// On the rim at map y = 0 the floor's normal is +z and the side's -y: out
// is -y, so the strip lies 0.65 up, from 1 to 4.5 inside (map y 1..4.5,
// engine -1..-4.5), and is drawn from both sides.
TEST(ZvkRouteEdges, AStripLiesJustInsideTheRimAboveTheFloor)
{
    FZvkCourse Course(ZvkCityTestBox(0, 0, -16, 420, 420, 0, "city/floor"));
    const FZvkRouteEdgeGeometry Built = Course.Build(2.0f);
    EXPECT_EQ(Built.TrimmedEdges, 4);
    EXPECT_EQ(Built.StripCount, 4);
    ASSERT_EQ(Built.Strips.Vertices.size(), 16u);
    ASSERT_EQ(Built.Strips.Triangles.size(), 48u);
    bool bFound = false;
    for (size_t First = 0; First < 16; First += 4)
    {
        const hv::Vector3& A = Built.Strips.Vertices[First];
        if (std::abs(A.Y + 2.0) > 1e-4)
            continue;
        bFound = true;
        EXPECT_NEAR(A.Z, 1.3, 1e-5);
        EXPECT_NEAR(Built.Strips.Vertices[First + 1].Y, -2.0, 1e-4);
        EXPECT_NEAR(Built.Strips.Vertices[First + 2].Y, -9.0, 1e-4);
        EXPECT_NEAR(Built.Strips.Vertices[First + 3].Y, -9.0, 1e-4);
        EXPECT_NEAR(Built.Strips.UV0[First + 1].X, 400.0, 1e-4);
        EXPECT_EQ(Built.Strips.UV0[First + 2].Y, 1.0);
        EXPECT_EQ(Built.Strips.Normals[First].Z, 1.0);
        const std::vector<int32_t> Expected{0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0};
        for (size_t Corner = 0; Corner < 12; ++Corner)
            EXPECT_EQ(Built.Strips.Triangles[First * 3 + Corner], static_cast<int32_t>(First) + Expected[Corner]);
    }
    EXPECT_TRUE(bFound);
}

TEST(ZvkRouteEdges, RimsWithoutADropGetNoTrim)
{
    // Two floors side by side: the shared rim has floor beyond it.
    FZvkCourse Joined(ZvkCityTestBox(0, 0, -16, 420, 420, 0, "city/floor") + ZvkCityTestBox(420, 0, -16, 840, 420, 0, "city/floor"));
    EXPECT_EQ(Joined.Build().TrimmedEdges, 6);
    // A grey floor is not a walkable city surface.
    FZvkCourse Grey(ZvkCityTestBox(0, 0, -16, 420, 420, 0, "hv/floor"));
    EXPECT_EQ(Grey.Build().TrimmedEdges, 0);
    // A floor too narrow for the probe 48 inside the rim.
    FZvkCourse Narrow(ZvkCityTestBox(0, 0, -16, 420, 40, 0, "city/floor"));
    EXPECT_EQ(Narrow.Build().TrimmedEdges, 0);
}

TEST(ZvkRouteEdges, AnEdgeTwoBrushesShareIsTrimmedOnce)
{
    FZvkCourse Twice(ZvkCityTestBox(0, 0, -16, 420, 420, 0, "city/floor") + ZvkCityTestBox(0, 0, -16, 420, 420, 0, "city/floor"));
    const FZvkRouteEdgeGeometry Built = Twice.Build();
    EXPECT_EQ(Built.TrimmedEdges, 4);
    EXPECT_EQ(Built.StripCount, 4);
}

TEST(ZvkRouteEdges, TheSectionGoesAfterTheComponentsOwn)
{
    FZvkCourse Course(ZvkCityTestBox(0, 0, -16, 420, 420, 0, "city/floor"));
    auto Mesh = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Mesh");
    EXPECT_EQ(ZvkBuildRouteEdges(Course.Faces, nullptr, Mesh.get(), 1.0f).Section, -1);
    EXPECT_EQ(ZvkBuildRouteEdges(Course.Faces, Course.World, nullptr, 1.0f).Section, -1);
    for (float Scale : {0.0f, NAN})
        EXPECT_EQ(ZvkBuildRouteEdges(Course.Faces, Course.World, Mesh.get(), Scale).TrimmedEdges, 0);
    Mesh->CreateMeshSection(2, {});
    const FZvkRouteEdgeResult Built = ZvkBuildRouteEdges(Course.Faces, Course.World, Mesh.get(), 1.0f);
    EXPECT_EQ(Built.Section, 3);
    EXPECT_EQ(Built.TrimmedEdges, 4);
    ASSERT_NE(Mesh->GetSection(3), nullptr);
    EXPECT_EQ(Mesh->GetSection(3)->Vertices.size(), 16u);
}
