#include "Game/Weapons/Public/ZvkGrenadeModel.h"

#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

TEST(GrenadeModel, ThePartsHaveTheirVertexAndTriangleCounts)
{
    // Shell: 12 panels of 5 x 5 points and two caps of a centre and 18 x 3
    // spoke points; 12 x 16 x 2 panel triangles and 2 x 18 x 5 cap triangles.
    EXPECT_EQ(ZvkGrenadeShell().Positions.size(), 12u * 25u + 2u * 55u);
    EXPECT_EQ(ZvkGrenadeShell().Triangles.size() / 3, 384u + 180u);
    // Core: 7 rings of 24 and six lights of 9; 6 x 24 x 2 and 6 x 8 triangles.
    EXPECT_EQ(ZvkGrenadeCore().Positions.size(), 168u + 54u);
    EXPECT_EQ(ZvkGrenadeCore().Triangles.size() / 3, 288u + 48u);
}

TEST(GrenadeModel, AGrenadeIsPlacedAtFourTimesTheWorldScale)
{
    hv::ProceduralMeshSection Shell, Core;
    const hv::Vector3 At{100, -50, 30};
    ZvkPlaceGrenadeModel(At, {0, 1, 1}, 2.0, 0.4, Shell, Core);
    ZvkPlaceGrenadeModel(At, {0, 0, 0}, 2.0, 0.0, Shell, Core);
    ASSERT_EQ(Shell.Vertices.size(), 2u * 410u);
    ASSERT_EQ(Core.Vertices.size(), 2u * 222u);
    // The core sphere has radius 0.9, so 7.2 at scale 8; every shell point
    // lies within the unit sphere, 8 here.
    for (size_t Vertex = 0; Vertex < 168; ++Vertex)
        EXPECT_NEAR((Core.Vertices[Vertex] - At).Length(), 7.2, 1e-9);
    for (const hv::Vector3& Vertex : Shell.Vertices)
        ASSERT_LE((Vertex - At).Length(), 8.0 + 1e-9);
    for (size_t Index = 0; Index < Shell.Triangles.size(); ++Index)
        ASSERT_EQ(Shell.Triangles[Index] >= 410, Index >= ZvkGrenadeShell().Triangles.size());
}

TEST(GrenadeModel, ATriangleTakesTheWindingItsNormalsAskFor)
{
    for (const double Up : {1.0, -1.0})
    {
        FZvkMeshBuilder Builder;
        Builder.AddVertex({0, 0, 0}, {0, 0, Up});
        Builder.AddVertex({1, 0, 0}, {0, 0, Up * 2});
        Builder.AddVertex({0, 1, 0}, {0, 0, Up});
        Builder.AddTriangle(0, 1, 2);
        // (P1 - P0) x (P2 - P0) is +z: a +z normal turns the order round.
        EXPECT_EQ(Builder.Triangles, Up > 0 ? (std::vector<int32_t>{0, 2, 1}) : (std::vector<int32_t>{0, 1, 2}));
        EXPECT_EQ(Builder.Normals[1], (hv::Vector3{0, 0, Up}));
        EXPECT_EQ(Builder.UV0[2], (hv::Vector2{1.0, 0.5}));
    }
}

TEST(GrenadeModel, AMeshSectionIsMadeAgainOnlyWhenItsCountsChange)
{
    hv::World World;
    hv::Actor* Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
    hv::ProceduralMeshComponent* Mesh = Owner->NewComponent<hv::ProceduralMeshComponent>("Effects");
    const std::shared_ptr<hv::Material> First = hv::NewSharedObject<hv::Material>(nullptr, "First");
    const std::shared_ptr<hv::Material> Second = hv::NewSharedObject<hv::Material>(nullptr, "Second");
    auto Grenades = [](int32_t Count, double X) {
        hv::ProceduralMeshSection Shell, Core;
        for (int32_t Each = 0; Each < Count; ++Each)
            ZvkPlaceGrenadeModel({X + 20.0 * Each, 0, 0}, {1, 0, 0}, 1.0, 0.0, Shell, Core);
        return Shell;
    };
    EXPECT_TRUE(ZvkSetMeshSection(*Mesh, 3, Grenades(1, 0), First));
    EXPECT_EQ(Mesh->GetMaterial(3), First);
    EXPECT_FALSE(ZvkSetMeshSection(*Mesh, 3, Grenades(1, 5), Second));
    EXPECT_EQ(Mesh->GetMaterial(3), First);
    EXPECT_NEAR(Mesh->GetSection(3)->Vertices[0].X - Grenades(1, 0).Vertices[0].X, 5.0, 1e-9);
    EXPECT_TRUE(ZvkSetMeshSection(*Mesh, 3, Grenades(2, 0), Second));
    EXPECT_EQ(Mesh->GetSection(3)->Vertices.size(), 820u);
    EXPECT_TRUE(ZvkSetMeshSection(*Mesh, 3, {}, Second));
    EXPECT_FALSE(ZvkSetMeshSection(*Mesh, 3, {}, Second));
    World.EndPlay(hv::EndPlayReason::Quit);
}

TEST(GrenadeModel, AFuseBarSitsAboveItsGrenade)
{
    struct FCase
    {
        const char* Name;
        hv::Vector2 Grenade, Top;
        double Fuse;
        bool bShown;
        double X, Y, Width, FillWidth;
        bool bRed;
    };
    // At 720 rows u = 1: border 1, bar 2, so the frame is 4 high and the
    // fill 2 less than the width wide at a full fuse.
    const FCase Cases[] = {
        // Height 5: width max(13, min(10, 24)) = 13; x = round(93.5) = 94;
        // y = round(295 - 2) - 4 = 289; fill ceil(0.8 x 11) = 9.
        {"a far grenade", {100, 300}, {100, 295}, 2000, true, 94, 289, 13, 9, false},
        // Height 20: width min(40, 24) = 24; x = 88; fill ceil(0.25 x 22) = 6, red.
        {"a near grenade", {100, 300}, {100, 280}, 625, true, 88, 274, 24, 6, true},
        {"off the left edge", {3, 300}, {3, 295}, 2000, false, 0, 0, 0, 0, false},
        {"above the top", {100, 4}, {100, 2}, 2000, false, 0, 0, 0, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkFuseBar Bar = ZvkFuseBarLayout(Case.Grenade, Case.Top, 1280, 720, Case.Fuse);
        ASSERT_EQ(Bar.bShown, Case.bShown) << Case.Name;
        if (!Case.bShown)
            continue;
        EXPECT_EQ(Bar.X, Case.X) << Case.Name;
        EXPECT_EQ(Bar.Y, Case.Y) << Case.Name;
        EXPECT_EQ(Bar.Width, Case.Width) << Case.Name;
        EXPECT_EQ(Bar.Height, 4) << Case.Name;
        EXPECT_EQ(Bar.FillX, Case.X + 1) << Case.Name;
        EXPECT_EQ(Bar.FillWidth, Case.FillWidth) << Case.Name;
        EXPECT_EQ(Bar.FillHeight, 2) << Case.Name;
        EXPECT_FLOAT_EQ(Bar.Fill.G, Case.bRed ? 0.16f : 0.67f) << Case.Name;
    }
}
