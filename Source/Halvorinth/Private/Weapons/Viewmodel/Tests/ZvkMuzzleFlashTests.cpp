#include "Game/Weapons/Public/ZvkMuzzleFlash.h"

#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(MuzzleFlash, AFlashQuadIsSeenFromBothSides)
{
    hv::ProceduralMeshSection Section;
    ZvkAddFlashQuad(Section, {0, 0, 0}, {0, 2, 0}, {0, 2, 2}, {0, 0, 2});
    ASSERT_EQ(Section.Vertices.size(), 4u);
    EXPECT_EQ(Section.Triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}));
    // (0, 2, 0) x (0, 2, 2) = (4, 0, 0).
    for (const hv::Vector3& N : Section.Normals)
        EXPECT_EQ(N, (hv::Vector3{1, 0, 0}));
    hv::ProceduralMeshSection Flat;
    ZvkAddFlashQuad(Flat, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(Flat.Normals[0], hv::Vector3{});
}

TEST(MuzzleFlash, TheConeFlashNarrowsAlongItsLength)
{
    hv::ProceduralMeshSection Cone;
    ZvkBuildConeFlash(Cone, {10, 0, 1}, 8.0, 1.7);
    ASSERT_EQ(Cone.Vertices.size(), 12u);
    EXPECT_EQ(Cone.Triangles.size(), 36u);
    // The first quad lies at 0 degrees: across y, from x 10.2 to 18.
    EXPECT_NEAR(Cone.Vertices[0].X, 10.2, 1e-12);
    EXPECT_NEAR(Cone.Vertices[0].Y, -1.7, 1e-12);
    EXPECT_NEAR(Cone.Vertices[1].Y, 1.7, 1e-12);
    EXPECT_NEAR(Cone.Vertices[2].X, 18.0, 1e-12);
    EXPECT_NEAR(Cone.Vertices[2].Y, 0.07 * 1.7, 1e-12);
    // The third at 120 degrees.
    EXPECT_NEAR(Cone.Vertices[9].Y, 1.7 * std::cos(2.0 * std::numbers::pi / 3.0), 1e-12);
    EXPECT_NEAR(Cone.Vertices[9].Z, 1.0 + 1.7 * std::sin(2.0 * std::numbers::pi / 3.0), 1e-12);
}

TEST(MuzzleFlash, AFlameRingsTipsReachOutInTurn)
{
    hv::ProceduralMeshSection Ring;
    ZvkAddFlameRing(Ring, 3.0, 2.0, 0.5, 4, 0.0);
    ASSERT_EQ(Ring.Vertices.size(), 16u);
    // Quad i: centre, inner corner before, tip, inner corner after; tips at
    // 2 x (1, 0.72, 0.86, 1).
    const double Reach[] = {2.0, 1.44, 1.72, 2.0};
    for (size_t Point = 0; Point < 4; ++Point)
    {
        const hv::Vector3& Tip = Ring.Vertices[4 * Point + 2];
        EXPECT_NEAR(std::hypot(Tip.Y, Tip.Z), Reach[Point], 1e-12) << Point;
        EXPECT_NEAR(Tip.X, 3.0, 1e-12);
        EXPECT_EQ(Ring.Vertices[4 * Point], (hv::Vector3{3, 0, 0}));
        EXPECT_NEAR(std::hypot(Ring.Vertices[4 * Point + 1].Y, Ring.Vertices[4 * Point + 1].Z), 1.0, 1e-12);
    }
    EXPECT_NEAR(Ring.Vertices[2].Y, 2.0, 1e-12);
    // The inner corner before tip 0 sits half a step back: -45 degrees.
    EXPECT_NEAR(Ring.Vertices[1].Z, -std::sqrt(0.5), 1e-12);
}

TEST(MuzzleFlash, EachKindGetsItsFlash)
{
    hv::World World;
    hv::Actor* Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
    hv::ProceduralMeshComponent* Mesh = Owner->NewComponent<hv::ProceduralMeshComponent>("Flash");
    // Kinds outside 4..11: the cone, three quads. Guns: 7 + 6 + 5 star
    // points and 7 spikes, then 6 + 5 in the core.
    ZvkBuildMuzzleFlash(*Mesh, 1);
    EXPECT_EQ(Mesh->GetNumSections(), 1);
    EXPECT_EQ(Mesh->GetSection(0)->Vertices.size(), 12u);
    ZvkBuildMuzzleFlash(*Mesh, 4);
    ASSERT_EQ(Mesh->GetNumSections(), 2);
    EXPECT_EQ(Mesh->GetSection(0)->Vertices.size(), 4u * 25u);
    EXPECT_EQ(Mesh->GetSection(1)->Vertices.size(), 4u * 11u);
    ZvkBuildMuzzleFlash(*Mesh, 12);
    EXPECT_EQ(Mesh->GetNumSections(), 1);
    // The BFG's flash runs to its flash length, 6.
    double Far = 0.0;
    for (const hv::Vector3& V : Mesh->GetSection(0)->Vertices)
        Far = std::max(Far, V.X);
    EXPECT_NEAR(Far, 6.0, 1e-6);
    World.EndPlay(hv::EndPlayReason::Quit);
}
