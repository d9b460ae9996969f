/*
 * Checks how a weapon kind's model sections get their geometry and material instances on a
 * procedural mesh. ZvkBuildWeaponMeshSections copies the cached model into the mesh and fills a
 * caller-owned cache with seven instances per kind, found at kind times 7 plus section. The
 * fixture puts both base materials in the global asset registry before any build and resets the
 * registry afterwards. Later builds of a kind take their instances from the cache.
 */
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include "Game/Weapons/Meshes/ZvkWeaponModelCache.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

namespace
{
// The cache is a fixture member, so it starts empty for each test and is shared by the builds
// within one test.
class FZvkWeaponFinishesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        hv::AssetRegistry::Get().Reset();
        Shard = hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponShard");
        Finish = hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponFinish");
        // The base materials are found by path, so they must be registered before the first build
        // creates instances from them.
        hv::AssetRegistry::Get().AddInMemory(ZvkWeaponShardMaterialPath, Shard);
        hv::AssetRegistry::Get().AddInMemory(ZvkWeaponFinishMaterialPath, Finish);
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Mesh = ZvkCreateProceduralMesh(*Owner, nullptr, "HeldWeapon");
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
        hv::AssetRegistry::Get().Reset();
    }

    // Reads a colour parameter and fails the test when the instance lacks it. EXPECT does not stop
    // the test, so a default colour is returned in that case.
    static hv::LinearColor Vector(const hv::MaterialInstanceDynamic& Instance, const std::string& Name)
    {
        hv::LinearColor Value;
        EXPECT_TRUE(Instance.GetVectorParameterValue(Name, Value)) << Name;
        return Value;
    }

    static float Scalar(const hv::MaterialInstanceDynamic& Instance, const std::string& Name)
    {
        // Starts at -1, which none of the expected values equals, so a missing parameter cannot
        // pass by chance.
        float Value = -1.0f;
        EXPECT_TRUE(Instance.GetScalarParameterValue(Name, Value)) << Name;
        return Value;
    }

    hv::World World;
    hv::Actor* Owner = nullptr;
    hv::ProceduralMeshComponent* Mesh = nullptr;
    std::shared_ptr<hv::Material> Shard, Finish;
    FZvkWeaponFinishCache Cache;
};

// Compares channel by channel with a small tolerance, because some expected colours are products
// of floats.
void ExpectColor(const hv::LinearColor& Actual, const hv::LinearColor& Expected, const char* What)
{
    EXPECT_NEAR(Actual.R, Expected.R, 1e-6) << What;
    EXPECT_NEAR(Actual.G, Expected.G, 1e-6) << What;
    EXPECT_NEAR(Actual.B, Expected.B, 1e-6) << What;
    EXPECT_NEAR(Actual.A, Expected.A, 1e-6) << What;
}
}

TEST_F(FZvkWeaponFinishesTest, AKindOutsideTheModelsLeavesTheMeshAlone)
{
    // A good build comes first, so that the rejected calls have sections they could damage.
    ASSERT_TRUE(ZvkBuildWeaponMeshSections(Mesh, 1, nullptr, Cache));
    const int32_t Sections = Mesh->GetNumSections();
    // The cache has room for kinds 0 to 12, so 13 is the first value past the end and -1 the first
    // below the start.
    for (const int32_t Kind : {13, -1})
        EXPECT_FALSE(ZvkBuildWeaponMeshSections(Mesh, Kind, nullptr, Cache)) << Kind;
    EXPECT_FALSE(ZvkBuildWeaponMeshSections(nullptr, 1, nullptr, Cache));
    EXPECT_EQ(Mesh->GetNumSections(), Sections);
    // The section still has kind 1's vertex count, so a refused call neither cleared nor replaced
    // the geometry.
    EXPECT_EQ(Mesh->GetSection(0)->Vertices.size(), ZvkCachedWeaponModel(1).Sections[0].Vertices.size());
}

TEST_F(FZvkWeaponFinishesTest, TheModelsSectionsTakeTheKindsSevenFinishes)
{
    ASSERT_TRUE(ZvkBuildWeaponMeshSections(Mesh, 4, nullptr, Cache));
    // 13 kinds times 7 sections gives 91 entries. The first build sizes the whole cache, not just
    // the part for its own kind.
    ASSERT_EQ(Cache.size(), 91u);
    const FZvkWeaponModel& Model = ZvkCachedWeaponModel(4);
    ASSERT_EQ(Mesh->GetNumSections(), 7);
    for (int32_t Section = 0; Section < 7; ++Section)
    {
        EXPECT_EQ(Mesh->GetSection(Section)->Vertices, Model.Sections[static_cast<size_t>(Section)].Vertices);
        EXPECT_EQ(Mesh->GetSection(Section)->Triangles, Model.Sections[static_cast<size_t>(Section)].Triangles);
        // Kind 4 uses entries 28 to 34; section 2, for example, is entry 4 * 7 + 2 = 30.
        EXPECT_EQ(Mesh->GetMaterial(Section), Cache[static_cast<size_t>(4 * 7 + Section)]);
        EXPECT_EQ(Cache[static_cast<size_t>(4 * 7 + Section)]->GetParent(), Shard);
    }
    // Entry 0 belongs to kind 0, which was not built, so instances are made only for the kind
    // asked for.
    EXPECT_EQ(Cache[0], nullptr);
}

TEST_F(FZvkWeaponFinishesTest, ASecondBuildReusesTheInstancesWithoutSettingThemAgain)
{
    ASSERT_TRUE(ZvkBuildWeaponMeshSections(Mesh, 1, nullptr, Cache));
    // Entry 7 is kind 1, section 0. Its parent is the finish material, while kind 4 above uses the
    // shard.
    const std::shared_ptr<hv::MaterialInstanceDynamic> First = Cache[7];
    EXPECT_EQ(First->GetParent(), Finish);
    // A marker value: if the second build set the parameters again, 0.99 would be overwritten and
    // the last check would fail.
    First->SetScalarParameterValue("Roughness", 0.99f);
    ASSERT_TRUE(ZvkBuildWeaponMeshSections(Mesh, 1, nullptr, Cache));
    EXPECT_EQ(Cache[7], First);
    EXPECT_FLOAT_EQ(Scalar(*Cache[7], "Roughness"), 0.99f);
}

TEST_F(FZvkWeaponFinishesTest, FinishesFollowTheKindsStyle)
{
    // Both kinds go through the same mesh and cache. The second build replaces the mesh's
    // sections, but the first kind's instances stay readable in the cache.
    ASSERT_TRUE(ZvkBuildWeaponMeshSections(Mesh, 1, nullptr, Cache));
    ASSERT_TRUE(ZvkBuildWeaponMeshSections(Mesh, 0, nullptr, Cache));
    // Rocket launcher: accent (1, 0.25, 0.07, 1), body (0.22, 0.245, 0.27, 1), not a gun.
    const auto Rocket = [&](size_t Slot) -> const hv::MaterialInstanceDynamic& { return *Cache[7 + Slot]; };
    ExpectColor(Vector(Rocket(1), "BaseColor"), {0.22f, 0.245f, 0.27f, 1}, "body");
    // The factor applies to alpha as well: 1, 0.25, 0.07 and 1 times 0.27 give 0.27, 0.0675,
    // 0.0189 and 0.27.
    ExpectColor(Vector(Rocket(4), "BaseColor"), {0.27f, 0.0675f, 0.0189f, 0.27f}, "accent times 0.27");
    ExpectColor(Vector(Rocket(6), "LightColor"), {0.1f, 0.5f, 0.65f, 1}, "emitter light");
    EXPECT_FLOAT_EQ(Scalar(Rocket(2), "Metallic"), 0.95f);
    EXPECT_FLOAT_EQ(Scalar(Rocket(5), "Glow"), 2.8f);
    EXPECT_FLOAT_EQ(Scalar(Rocket(6), "Glow"), 0.045f);
    EXPECT_FLOAT_EQ(Scalar(Rocket(0), "SurfacePattern"), 1.0f);
    EXPECT_FLOAT_EQ(Scalar(Rocket(3), "SurfacePattern"), 2.0f);
    // The long gun is a gun: accent light on the emitters, low metal.
    const hv::MaterialInstanceDynamic& Gun6 = *Cache[6];
    ExpectColor(Vector(Gun6, "LightColor"), {0.46f, 0.16f, 1, 1}, "gun emitter light");
    EXPECT_FLOAT_EQ(Scalar(*Cache[2], "Metallic"), 0.9f);
    EXPECT_FLOAT_EQ(Scalar(*Cache[0], "SurfacePattern"), 0.0f);
    EXPECT_EQ(Cache[0]->GetParent(), Shard);
}

TEST_F(FZvkWeaponFinishesTest, TheCityWhiteStandsInWhenNeitherBaseLoads)
{
    // Drops the two bases that SetUp registered. The fixture still holds the materials, but a
    // lookup by path no longer finds them.
    hv::AssetRegistry::Get().Reset();
    const std::shared_ptr<hv::Material> White = hv::NewSharedObject<hv::Material>(nullptr, "MI_city_white");
    hv::AssetRegistry::Get().AddInMemory(ZvkWeaponFallbackMaterialPath, White);
    // Kind 1 normally takes the finish and kind 4 the shard, so both routes are shown to end at
    // the same fallback.
    EXPECT_EQ(ZvkWeaponBaseMaterial(1), White);
    EXPECT_EQ(ZvkWeaponBaseMaterial(4), White);
}
