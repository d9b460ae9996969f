// The original-look component loading a hand-written manifest onto an actor
// of a world, and everything its clear gives back.
#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "Game/Quake3/Public/Tests/ZvkOriginalCourseFixture.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Game/Quake3/Public/ZvkOriginalMirrors.h"
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"

#include "Game/Quake3/Map/Tests/ZvkOriginalTestProject.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

namespace
{
using FColour = std::array<uint8_t, 4>;
const FColour Grey{64, 64, 64, 255};
const FColour Orange{255, 128, 0, 255};

// The component sits on Owner while the sun belongs to another actor, Level, so a load has to
// reach lights beyond the component's own actor.
class FZvkOriginalMapLoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Level = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        LevelSun = Level->NewComponent<hv::DirectionalLightComponent>("Sun");
        LevelSun->RegisterComponent();
        Component = Owner->NewComponent<UZvkOriginalMapComponent>("OriginalMap");
        Component->RegisterComponent();
        // Play begins once the sun and the component are registered, so both take part in it from
        // the start.
        World.BeginPlay();
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
    }

    // A floor and a wall of grey, a pulsing panel and an additive glow.
    void WriteRoom()
    {
        Course.SetVersion(9);
        // Two walls use this one material, so they can end in one section of 2 x 4 = 8 vertices.
        const int32_t Wall = Course.AddMaterial("textures/room/wall", {Grey});
        Course.AddWall(Wall, 2, 0, {0, -100}, {200, 100});
        Course.AddWall(Wall, 0, 200, {-100, 0}, {100, 100});
        Course.AddWall(Course.AddMaterial("textures/room/pulse", {Orange}, {6, 0, 0.5, 0.5, 0, 1, 0, 0, 0}), 0, 150, {10, 10}, {70, 70});
        // The nine zeros give the colour no wave; they are spelled out to reach the blend
        // argument. As an additive material the glow goes to a pass mesh and not to the original
        // mesh.
        Course.AddWall(Course.AddMaterial("textures/room/glow", {Orange}, std::vector<double>(9, 0.0), "add"), 0, 120, {-70, 10}, {-10, 70});
    }

    // Counts the procedural meshes on Owner, leaving out those already marked for destruction, so
    // a cleared mesh does not count even before the world flushes it.
    int32_t MeshCount() const
    {
        int32_t Count = 0;
        for (hv::ActorComponent* Each : Owner->GetComponents())
            if (dynamic_cast<hv::ProceduralMeshComponent*>(Each) && !Each->IsBeingDestroyed())
                ++Count;
        return Count;
    }

    // Members are destroyed in reverse order, so the project outlives the world and the components
    // in it.
    FZvkOriginalTestProject Project;
    hv::World World;
    hv::Actor* Owner = nullptr;
    hv::Actor* Level = nullptr;
    hv::DirectionalLightComponent* LevelSun = nullptr;
    UZvkOriginalMapComponent* Component = nullptr;
    FZvkOriginalCourseFixture Course;
};

// A missing parameter fails the test by name, so a default colour is not taken for a real value.
hv::LinearColor Vector(const hv::MaterialInstanceDynamic& Instance, const char* Name)
{
    hv::LinearColor Value;
    EXPECT_TRUE(Instance.GetVectorParameterValue(Name, Value)) << Name;
    return Value;
}
}

TEST_F(FZvkOriginalMapLoadTest, ShowsTheRoomInPlaceOfTheLevelsLookAndGivesItBack)
{
    WriteRoom();
    std::string Error;
    // The count is shared beyond this component, so the test compares with the value before the
    // load and not with zero.
    const int32_t CountBefore = ZvkGetPresentationOverrideCount();
    ASSERT_TRUE(Component->LoadForMap(Course.Write(), 1.0f, Error)) << Error;
    EXPECT_TRUE(Component->IsActive());
    EXPECT_TRUE(Component->IsComponentTickEnabled());
    hv::ProceduralMeshComponent* Mesh = Component->GetOriginalMesh();
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->GetNumSections(), 2) << "the two grey walls share one section; the pulse has its own";
    EXPECT_EQ(Mesh->GetSection(0)->Vertices.size(), 8u);
    EXPECT_TRUE(Mesh->IsVisible());
    // The glow is the one blended draw, and the first blended priority is -30000.
    ASSERT_EQ(Component->GetPassMeshes().size(), 1u);
    EXPECT_EQ(Component->GetPassMeshes()[0]->GetTranslucentSortPriority(), -30000);
    ASSERT_NE(Component->GetShadowSurfaces(), nullptr);
    EXPECT_EQ(Component->GetShadowSurfaces()->Triangles.size(), 8u) << "four quads of two triangles";
    EXPECT_EQ(ZvkGetPresentationOverrideCount(), CountBefore + 1);
    EXPECT_FALSE(LevelSun->IsVisible()) << "the level's sun is off while the map shows";
    ASSERT_NE(Component->GetOverride().GetVolume(), nullptr);
    // Set after the load to show that the gamma reaches the live volume without loading again.
    Component->SetGammaMultiplier(1.5f);
    EXPECT_FLOAT_EQ(Component->GetOverride().GetVolume()->Settings.GammaMultiplier, 1.5f);
    ASSERT_EQ(Component->GetOverride().GetObjectLights().size(), 2u);
    EXPECT_FLOAT_EQ(Component->GetOverride().GetObjectLights()[0]->SpecularScale, 0.35f) << "the object light's sun";
    // The original mesh and the one pass mesh.
    EXPECT_EQ(MeshCount(), 2);

    // Loads the files already written, with no Clear in between: the load itself must take away
    // the old meshes, or four would be counted below.
    ASSERT_TRUE(Component->LoadForMap(Course.MapPath(), 1.0f, Error)) << Error;
    World.FlushDestroyed();
    EXPECT_EQ(MeshCount(), 2) << "a second load first clears the first one's meshes";
    EXPECT_EQ(ZvkGetPresentationOverrideCount(), CountBefore + 1);

    Component->Clear();
    World.FlushDestroyed();
    EXPECT_FALSE(Component->IsActive());
    EXPECT_EQ(MeshCount(), 0);
    EXPECT_EQ(ZvkGetPresentationOverrideCount(), CountBefore);
    EXPECT_TRUE(LevelSun->IsVisible());
    EXPECT_EQ(Component->GetShadowSurfaces(), nullptr);
}

TEST_F(FZvkOriginalMapLoadTest, AFailedLoadLeavesNothingBehind)
{
    WriteRoom();
    std::string Error;
    Course.Write();
    // Replaces the valid manifest with one that has a format and nothing else, so the map is still
    // found and the load fails on the manifest's contents.
    Course.Folder.Put("maps/room.original.json", "{\"format\": \"zvk-original-render-v9\"}");
    EXPECT_FALSE(Component->LoadForMap(Course.MapPath(), 1.0f, Error));
    EXPECT_FALSE(Error.empty());
    World.FlushDestroyed();
    EXPECT_EQ(MeshCount(), 0);
    EXPECT_FALSE(Component->IsActive());
    // A failed load must not leave the level dark: its sun is lit as before.
    EXPECT_TRUE(LevelSun->IsVisible());

    EXPECT_FALSE(Component->LoadForMap(Course.Folder.Sub("maps/none.map"), 1.0f, Error));
    EXPECT_FALSE(Error.empty());
}

// sin wave 0.5 + 0.5 sin(2 pi t): 1 at t = 0.25, 0.5 at t = 1. Four frames
// at two a second: t = -0.5 is step -1, frame 3; t = 1.2 is step 2.
TEST_F(FZvkOriginalMapLoadTest, TheShaderClockStepsWavesAndFrames)
{
    Course.SetVersion(9);
    const int32_t Pulse = Course.AddMaterial("textures/room/pulse", {Orange}, {6, 0, 0.5, 0.5, 0, 1, 0, 0, 0});
    Course.AddWall(Pulse, 0, 150, {10, 10}, {70, 70});
    // Each frame has its own red value, so the red of the shown texture tells which frame is up:
    // 10 is frame 0 and 40 is frame 3.
    const int32_t Frames = Course.AddMaterial("textures/room/frames", {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}},
                                              std::vector<double>(9, 0.0), "opaque", 2.0);
    Course.AddWall(Frames, 0, 150, {-70, 10}, {-10, 70});
    std::string Error;
    ASSERT_TRUE(Component->LoadForMap(Course.Write(), 1.0f, Error)) << Error;
    const auto& Instances = Component->GetMaterials().InstancesOf;
    ASSERT_EQ(Instances.size(), 2u);
    // The first index is the material, the second its pass; both materials here have a single
    // pass.
    const hv::MaterialInstanceDynamic& Shown = *Instances[0][0];
    const hv::MaterialInstanceDynamic& Animated = *Instances[1][0];
    // Gives the red of the first pixel, or -1, which no case expects, if the layer holds no 2D
    // texture.
    const auto FrameRed = [&Animated]() {
        std::shared_ptr<hv::Texture> Texture;
        EXPECT_TRUE(Animated.GetTextureParameterValue("Layer0Texture", Texture));
        const auto* Image = dynamic_cast<const hv::Texture2D*>(Texture.get());
        return Image ? static_cast<int>(Image->GetPixels()[0]) : -1;
    };
    struct FCase
    {
        float Time;
        float Grey;
        // At 0.25 the step is floor(0.5) = 0, red 10; at 1.0 it is 2, red 30. Step -1 has to wrap
        // to frame 3, red 40, where a plain remainder would give -1. At 1.2 the wave is 0.5 + 0.5
        // x 0.951 = 0.976.
        int Red;
    } Cases[] = {{0.25f, 1.0f, 10}, {1.0f, 0.5f, 30}, {-0.5f, 0.5f, 40}, {1.2f, 0.5f + 0.5f * std::sin(2.4f * 3.14159265f), 30}};
    for (const FCase& Case : Cases)
    {
        Component->SetShaderTime(Case.Time);
        EXPECT_NEAR(Vector(Shown, "Layer0Color").R, Case.Grey, 1e-4) << "t = " << Case.Time;
        EXPECT_EQ(FrameRed(), Case.Red) << "t = " << Case.Time;
        // The collection is shared state outside the component, so setting the time must update it
        // as well as the instances.
        EXPECT_DOUBLE_EQ(ZvkOriginalShaderCollection().Time, Case.Time);
    }
}

// An autoSprite panel 60 square at map x = 150 (engine centre (150, -40,
// 40), half size 30) lies flat towards a view from above whose right is
// +x and up +y, its first corner at the top left; a clear forgets it.
TEST_F(FZvkOriginalMapLoadTest, SpritePanelsTurnToTheView)
{
    Course.SetVersion(9);
    const int32_t Flame = Course.AddMaterial("textures/room/flame", {Orange});
    // The deform goes straight into the manifest's JSON, so it has to be set before Course.Write;
    // this row makes the panel a sprite.
    Course.Root["materials"][static_cast<size_t>(Flame)]["deforms"] = {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Course.AddWall(Flame, 0, 150, {10, 10}, {70, 70});
    std::string Error;
    ASSERT_TRUE(Component->LoadForMap(Course.Write(), 1.0f, Error)) << Error;
    ASSERT_EQ(Component->GetDeformedSectionCount(), 1u);
    // Hands in the view directly, its position followed by its right and up directions, so the
    // result does not depend on a camera.
    Component->UpdateDeforms({{150, -40, 500}, {1, 0, 0}, {0, 1, 0}});
    const hv::ProceduralMeshSection* Drawn = Component->GetOriginalMesh()->GetSection(0);
    ASSERT_NE(Drawn, nullptr);
    ASSERT_EQ(Drawn->Vertices.size(), 4u);
    // Centre plus or minus 30 along the view's right and up: the top left is (150 - 30, -40 + 30,
    // 40) = (120, -10, 40). The panel stood upright in x = 150 and now lies flat, so every corner
    // has z = 40.
    const hv::Vector3 Want[4] = {{120, -10, 40}, {180, -10, 40}, {180, -70, 40}, {120, -70, 40}};
    for (size_t Corner = 0; Corner < 4; ++Corner)
        for (const auto& [Got, Expected] : {std::pair{Drawn->Vertices[Corner].X, Want[Corner].X}, std::pair{Drawn->Vertices[Corner].Y, Want[Corner].Y},
                                            std::pair{Drawn->Vertices[Corner].Z, Want[Corner].Z}})
            EXPECT_NEAR(Got, Expected, 1e-4) << "corner " << Corner;
    Component->Clear();
    EXPECT_EQ(Component->GetDeformedSectionCount(), 0u);
}
