// The original-look component's operations that follow the game once a
// presentation has handed over its inline models, materials and sky.
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"

#include "Platform/Public/Services/ZvkConsoleManager.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture for each test, so scale, registrations and counts do not carry
// over from one test to the next. The unique_ptrs own the meshes and the component is handed only
// raw pointers from get(), so a mesh must stay alive through each call that moves or rebuilds it.
class FZvkOriginalMapOperationsTest : public testing::Test
{
protected:
    std::unique_ptr<UZvkOriginalMapComponent> Component = hv::NewObject<UZvkOriginalMapComponent>(nullptr, "OriginalMap");
    std::unique_ptr<hv::ProceduralMeshComponent> Door = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Door");
    std::unique_ptr<hv::ProceduralMeshComponent> Sky = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Sky");
    std::unique_ptr<hv::ProceduralMeshComponent> Map = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Map");
};
}

// A door of origin (10, 0, 0) at scale 2: at rest it stands at (20, 0, 0);
// a yaw of 90 about the map origin takes it to the engine's (0, -20, 0).
TEST_F(FZvkOriginalMapOperationsTest, MoversPlaceTheirInlineModels)
{
    Component->SetWorldScale(2.0f);
    FZvkOriginalInlineModel Rest;
    Rest.Origin = {10, 0, 0};
    // The 3 is the key by which PlaceInlineModel finds the door below; 4 is left unregistered for
    // the failing lookup.
    Component->AddInlineModel(3, Rest, {Door.get()});
    Component->PlaceInlineModelsAtRest();
    EXPECT_NEAR(Door->GetComponentLocation().X, 20.0, 1e-9);
    EXPECT_TRUE(Door->IsVisible());
    // The rest origin swings with the turn: (10, 0, 0) becomes (0, 10, 0) in map axes, then scale
    // 2 and the negated y give (0, -20, 0). Negating y also reverses the sense of the turn, hence
    // the yaw of -90. The last argument becomes the door's visibility.
    ASSERT_TRUE(Component->PlaceInlineModel(3, {}, {}, {0, 90, 0}, false));
    EXPECT_NEAR(Door->GetComponentLocation().X, 0.0, 1e-9);
    EXPECT_NEAR(Door->GetComponentLocation().Y, -20.0, 1e-9);
    EXPECT_NEAR(Door->GetComponentRotation().Yaw, -90.0, 1e-6);
    EXPECT_FALSE(Door->IsVisible());
    EXPECT_FALSE(Component->PlaceInlineModel(4, {}, {}, {}, true)) << "no such inline model";
    // Index 3 is still registered here, so this refusal comes from the huge coordinate and not
    // from the lookup.
    EXPECT_FALSE(Component->PlaceInlineModel(3, {10000001, 0, 0}, {}, {}, true));
    EXPECT_NEAR(Door->GetComponentLocation().Y, -20.0, 1e-9) << "a refused move leaves the door";
    Component->Clear();
    EXPECT_FALSE(Component->PlaceInlineModel(3, {}, {}, {}, true)) << "cleared with the presentation";
}

// Full-bright swaps lightmaps for white and refuses weapon light; the same
// setting twice refreshes once.
TEST_F(FZvkOriginalMapOperationsTest, FullbrightRefreshesOnlyOnChange)
{
    const auto Master = hv::NewSharedObject<hv::Material>(nullptr, "M_OriginalStack");
    const auto Instance = hv::MaterialInstanceDynamic::Create(Master, nullptr);
    const auto Lightmap = hv::Texture2D::CreateTransient(1, 1);
    // White and the lightmap have the same size but are separate objects, so comparing pointers
    // tells which one the instance shows.
    const auto White = hv::Texture2D::CreateTransient(1, 1);
    FZvkOriginalMaterialSet Set;
    Set.Materials = {Instance};
    Set.LightingBindings = {{Instance, "Stage0Texture", "Stage0A", Lightmap, {1, 0, 0, 0}, false}};
    Component->SetMaterials(std::move(Set), White);
    // Read after SetMaterials, so a refresh made while handing over the set is not counted against
    // the two calls below.
    const int32_t Before = Component->GetMaterialRefreshCount();
    Component->SetFullbright(true);
    Component->SetFullbright(true);
    EXPECT_EQ(Component->GetMaterialRefreshCount(), Before + 1);
    std::shared_ptr<hv::Texture> Shown;
    // Starts at -1 so that the expected 0 can only have been written by the parameter lookup.
    float Weapon = -1.0f;
    ASSERT_TRUE(Instance->GetTextureParameterValue("Stage0Texture", Shown));
    EXPECT_EQ(Shown, White);
    ASSERT_TRUE(Instance->GetScalarParameterValue("ReceiveWeaponLight", Weapon));
    EXPECT_EQ(Weapon, 0.0f);
    // The way back relies on the lighting binding, which still names the lightmap that white
    // replaced.
    Component->SetFullbright(false);
    ASSERT_TRUE(Instance->GetTextureParameterValue("Stage0Texture", Shown));
    EXPECT_EQ(Shown, Lightmap);
    // 3 lies above the upper limit and is stored as 2.
    Component->SetGammaMultiplier(3.0f);
    EXPECT_FLOAT_EQ(Component->GetGammaMultiplier(), 2.0f);
}

TEST_F(FZvkOriginalMapOperationsTest, TheConsoleCanFixTheShaderClock)
{
    // The variable is looked up by name, and the assertion guards the pointer before it is used.
    hv::ConsoleVariable* Fixed = hv::ConsoleManager::Get().FindVariable("zvk.OriginalShaderTime");
    ASSERT_NE(Fixed, nullptr);
    EXPECT_DOUBLE_EQ(Component->ShaderTimeAt(40.0), 40.0) << "by default the seconds since the load";
    // 12.5 is exact in a float, so the comparisons as doubles below need no tolerance.
    Fixed->Set(12.5f);
    EXPECT_DOUBLE_EQ(Component->ShaderTimeAt(40.0), 12.5);
    EXPECT_DOUBLE_EQ(Component->ShaderTimeAt(99.0), 12.5);
    // The console manager outlives this fixture; without the reset a later test in the same
    // process would still read 12.5 as its shader time.
    Fixed->ResetToDefault();
}

// The far quads follow the camera and are rebuilt only when a face's
// rectangle changes; the map's own sky sections hide.
TEST_F(FZvkOriginalMapOperationsTest, SkyFollowsTheViewAndRebuildsOnlyOnChange)
{
    EXPECT_FALSE(Component->UpdateSkyProjection({0, 0, 0})) << "a map without sky";
    Map->CreateMeshSection(0, {});
    Map->CreateMeshSection(1, {});
    // The triangle lies 10 above the first view and reaches only 1 to each side, so it is seen
    // through the top face alone. The closing list names the map sections to hide, here 1 but not
    // 0.
    Component->SetSky(Sky.get(), {{-1, -1, 10}, {1, -1, 10}, {0, 1, 10}}, Map.get(), {1});
    ASSERT_TRUE(Component->UpdateSkyProjection({0, 0, 0}));
    EXPECT_EQ(Component->GetSkyRebuildCount(), 1);
    ASSERT_NE(Sky->GetSection(0), nullptr);
    EXPECT_EQ(Sky->GetSection(0)->Vertices.size(), 4u) << "the top face alone";
    EXPECT_FALSE(Map->GetSection(1)->bVisible);
    EXPECT_TRUE(Map->GetSection(0)->bVisible);
    ASSERT_TRUE(Component->UpdateSkyProjection({0, 0, 0}));
    ASSERT_TRUE(Component->UpdateSkyProjection({0.1, 0, 0})) << "u moves by 0.01: the same quarter steps";
    EXPECT_EQ(Component->GetSkyRebuildCount(), 1);
    EXPECT_NEAR(Sky->GetComponentLocation().X, 0.1, 1e-12) << "the quads travel with the view";
    // Seen from x = 2, the corners' x / z runs from -0.3 to -0.1 instead of -0.1 to 0.1, enough to
    // change the face's rectangle.
    ASSERT_TRUE(Component->UpdateSkyProjection({2, 0, 0}));
    EXPECT_EQ(Component->GetSkyRebuildCount(), 2);
    EXPECT_FALSE(Component->UpdateSkyProjection({std::nan(""), 0, 0}));
}
