// A room written as a render manifest, shown in its original look through
// OpenGL: an animated panel, a mirror with a panel standing before it, and
// a model from the OpenArena archives.
#include "Game/Quake3/Public/Tests/ZvkOriginalCourseFixture.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Game/Quake3/Public/ZvkOriginalMirrors.h"
#include "Game/Quake3/Public/ZvkQ3BspManifest.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/Tests/ZvkRenderTestScene.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"
#include "ZvkTestFolders.h"

#include <filesystem>

namespace
{
using FColour = std::array<uint8_t, 4>;
const char* const ModelPath = "models/mapobjects/cosmoflash/menhir1.md3";

class FZvkOriginalRoomPictureTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZvkSourceRootDir()});
        hv::AssetRegistry::Get().Reset();
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Component = Owner->NewComponent<UZvkOriginalMapComponent>("OriginalMap");
        Component->RegisterComponent();
        World.BeginPlay();
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
        Runtime.reset();
        RenderTest::TearDown();
    }

    // The world's contents as the game's viewport hands them over, with the
    // post-process volume of the highest priority.
    void DrawWorld()
    {
        Scene = {};
        Family.PostProcess = {};
        const hv::PostProcessComponent* Volume = nullptr;
        for (hv::Actor* Each : World.GetActors())
            for (hv::ActorComponent* Part : Each->GetComponents())
            {
                if (const auto* Primitive = dynamic_cast<const hv::PrimitiveComponent*>(Part); Primitive && Primitive->ShouldRender())
                    Scene.Primitives.push_back({"", Primitive->GetName(), "", Primitive->GetComponentTransform(), 0, 0, {}, Primitive});
                else if (const auto* Capture = dynamic_cast<const hv::SceneCaptureComponent2D*>(Part); Capture && Capture->IsRegistered())
                    Scene.Captures.push_back(Capture);
                else if (const auto* Post = dynamic_cast<const hv::PostProcessComponent*>(Part); Post && Post->ShouldRender())
                    Volume = !Volume || Post->Priority > Volume->Priority ? Post : Volume;
            }
        if (Volume)
            hv::BlendPostProcess(Family.PostProcess, Volume->Settings, Volume->BlendWeight);
        for (const auto& Values : World.GetParameterCollectionInstances())
            Scene.ParameterCollections.push_back(Values.get());
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        Renderer->EndFrame();
    }

    void SavePicture(const std::string& Name)
    {
        hv::Image Picture;
        ASSERT_TRUE(Renderer->ReadPixels(Picture.Rgba, Picture.Width, Picture.Height));
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), Picture, Error)) << Error;
    }

    // The room in map units (the engine's y is the map's -y): the camera at
    // the origin looks along +x. Pixel column c sees engine y / x =
    // (c + 0.5 - 32) / 32, row r sees z / x = (31.5 - r) / 32.
    std::string WriteRoom()
    {
        const FColour Grey{64, 64, 64, 255};
        const int32_t Wall = Course.AddMaterial("textures/room/wall", {Grey});
        Course.AddWall(Wall, 0, 200, {-100, -100}, {100, 100});
        Course.AddWall(Wall, 1, -100, {-100, -20}, {100, 200});
        Course.AddWall(Wall, 1, 100, {-100, -20}, {100, 200});
        Course.AddWall(Wall, 2, -100, {-20, -100}, {200, 100});
        Course.AddWall(Wall, 2, 100, {-20, -100}, {200, 100});
        // Behind the camera: only the mirror shows it.
        Course.AddWall(Course.AddMaterial("textures/room/back", {{0, 0, 255, 255}}), 0, -20, {-100, -100}, {100, 100});
        // rgbGen wave sin 0.5 0.5 0 1 on orange, engine y -70 to -10.
        Course.AddWall(Course.AddMaterial("textures/room/pulse", {{255, 128, 0, 255}}, {6, 0, 0.5, 0.5, 0, 1, 0, 0, 0}), 0, 150, {10, -30}, {70, 30});
        // Green, engine y 40 to 100 at x = 100: right of the mirror, before it.
        Course.AddWall(Course.AddMaterial("textures/room/green", {{0, 255, 0, 255}}), 0, 100, {-100, -30}, {-40, 30});
        // The mirror at x = 190 facing the camera, engine y 10 to 70.
        Course.AddMirror({{190, -10, -30}, {190, -70, -30}, {190, -70, 30}, {190, -10, 30}}, {0, 1, 2, 0, 2, 3}, {-1, 0, 0}, -190);
        return Course.Write();
    }

    // A wall at map x = 200 lit by a lightmap of two texels: its left half
    // on the screen (map y 0 to 100) reads (128, 64, 255), its right half
    // (0, 255, 128), each times the wall's image (255, 255, 128).
    std::string WriteLitWall()
    {
        Course.SetVersion(9);
        const int32_t Lit = Course.AddLightmappedMaterial("textures/room/lit", {255, 255, 128, 255}, 2, {{128, 64, 255, 255}, {0, 255, 128, 255}});
        const std::array<float, 2> LeftTexel{0.25f, 0.5f};
        const std::array<float, 2> RightTexel{0.75f, 0.5f};
        Course.AddWall(Lit, 0, 200, {0, -100}, {100, 100}, {LeftTexel, LeftTexel, LeftTexel, LeftTexel});
        Course.AddWall(Lit, 0, 200, {-100, -100}, {0, 100}, {RightTexel, RightTexel, RightTexel, RightTexel});
        return Course.Write();
    }

    // The room with its far wall and ceiling open to a sky whose far box
    // has a colour a face.
    std::string WriteSkyRoom()
    {
        Course.SetVersion(9);
        const int32_t Wall = Course.AddMaterial("textures/room/wall", {{64, 64, 64, 255}});
        const int32_t Sky = Course.AddSkyMaterial("textures/room/sky", SkyFaces);
        Course.AddWall(Sky, 0, 200, {-100, -100}, {100, 100});
        Course.AddWall(Sky, 2, 100, {-20, -100}, {200, 100});
        Course.AddWall(Wall, 1, -100, {-100, -20}, {100, 200});
        Course.AddWall(Wall, 1, 100, {-100, -20}, {100, 200});
        Course.AddWall(Wall, 2, -100, {-20, -100}, {200, 100});
        return Course.Write();
    }

    static constexpr std::array<std::array<uint8_t, 4>, 6> SkyFaces{
        {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}, {200, 200, 40, 255}, {40, 200, 200, 255}, {200, 40, 200, 255}}};

    hv::World World;
    hv::Actor* Owner = nullptr;
    UZvkOriginalMapComponent* Component = nullptr;
    FZvkOriginalCourseFixture Course;
    std::unique_ptr<UZvkQ3Runtime> Runtime;
};
}

TEST_F(FZvkOriginalRoomPictureTest, TheMirrorReflectsAndTheShaderClockAnimates)
{
    std::string Error;
    ASSERT_TRUE(Component->LoadForMap(WriteRoom(), 1.0f, Error)) << Error;
    UZvkOriginalMirrors* Mirrors = Component->GetMirrors();
    ASSERT_NE(Mirrors, nullptr);
    Mirrors->UpdateCaptures({0, 0, 0}, hv::Quat(), 90.0f, Size, Size);
    struct FCase
    {
        float Time;
        std::array<int, 3> Pulse;
    } Cases[] = {{0.25f, {255, 128, 0}}, {1.0f, {128, 64, 0}}};
    for (const FCase& Case : Cases)
    {
        Component->SetShaderTime(Case.Time);
        DrawWorld();
        SavePicture("original_room_" + std::to_string(static_cast<int>(Case.Time * 100)));
        const std::string What = "t = " + std::to_string(Case.Time);
        // The pulse at engine y -40: column 23.
        ExpectColor(PixelAt(23, 32), Case.Pulse[0], Case.Pulse[1], Case.Pulse[2], What + ": the pulse");
        ExpectColor(PixelAt(32, 20), 64, 64, 64, What + ": the far wall");
        ExpectColor(PixelAt(50, 32), 0, 255, 0, What + ": the green panel itself");
        // Column 40 meets the mirror at y 50.5; the reflected ray is at y
        // 74.4 when it crosses x = 100: the green panel.
        ExpectColor(PixelAt(40, 32), 0, 255, 0, What + ": the green panel in the mirror");
        // Column 34 meets the mirror at y 14.8; the reflected ray passes the
        // panel at y 21.9 and ends on the back wall at y 31.2.
        ExpectColor(PixelAt(34, 32), 0, 0, 255, What + ": the back wall in the mirror");
    }
    // A gamma multiplier of 2 shows the pulse's linear 0.5 as 0.5^(1/2).
    Component->SetGammaMultiplier(2.0f);
    DrawWorld();
    ExpectColor(PixelAt(23, 32), 180, 128, 0, "the pulse through the presentation's gamma");
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}

// Each half of the lit wall shows its lightmap texel times the image;
// full-bright shows the image alone.
TEST_F(FZvkOriginalRoomPictureTest, LightmapsFilterTheWallsImage)
{
    std::string Error;
    ASSERT_TRUE(Component->LoadForMap(WriteLitWall(), 1.0f, Error)) << Error;
    struct FCase
    {
        bool bFullbright;
        std::array<int, 3> Left, Right;
    } Cases[] = {{false, {128, 64, 128}, {0, 255, 64}}, {true, {255, 255, 128}, {255, 255, 128}}, {false, {128, 64, 128}, {0, 255, 64}}};
    for (const FCase& Case : Cases)
    {
        Component->SetFullbright(Case.bFullbright);
        DrawWorld();
        SavePicture(Case.bFullbright ? "original_lightmap_fullbright" : "original_lightmap");
        const std::string What = Case.bFullbright ? "full-bright" : "lit";
        // Columns 24 and 40 meet the wall at map y 46.9 and -53.1.
        ExpectColor(PixelAt(24, 32), Case.Left[0], Case.Left[1], Case.Left[2], What + ": the left half");
        ExpectColor(PixelAt(40, 32), Case.Right[0], Case.Right[1], Case.Right[2], What + ": the right half");
    }
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}

// The weapon light (1, 0.5, 0) at engine (150, -46.9, 0) with radius 100
// reaches the wall 50 away at column 24 by 1 - 50 / 100: the lit texel
// (0.502, 0.251, 0.502) gains half of itself times the colour. Full-bright
// walls do not receive it.
TEST_F(FZvkOriginalRoomPictureTest, TheWeaponLightBrightensTheLitWalls)
{
    std::string Error;
    ASSERT_TRUE(Component->LoadForMap(WriteLitWall(), 1.0f, Error)) << Error;
    const auto Collection = hv::LoadAsset<hv::MaterialParameterCollection>("/Game/Materials/Original/MPC_OriginalShader.MPC_OriginalShader");
    ASSERT_TRUE(Collection);
    hv::MaterialParameterCollectionInstance* Values = World.GetParameterCollectionInstance(Collection);
    ASSERT_NE(Values, nullptr);
    ASSERT_TRUE(Values->SetVectorParameterValue("WeaponLightPositionRadius", {150.0f, -46.9f, 0.0f, 100.0f}));
    ASSERT_TRUE(Values->SetVectorParameterValue("WeaponLightColour", {1.0f, 0.5f, 0.0f, 1.0f}));
    struct FCase
    {
        bool bFullbright;
        std::array<int, 3> Left, Right;
    } Cases[] = {{false, {192, 80, 128}, {0, 255, 64}}, {true, {255, 255, 128}, {255, 255, 128}}};
    for (const FCase& Case : Cases)
    {
        Component->SetFullbright(Case.bFullbright);
        DrawWorld();
        const std::string What = Case.bFullbright ? "full-bright" : "lit";
        ExpectColor(PixelAt(24, 32), Case.Left[0], Case.Left[1], Case.Left[2], What + ": the left half, near the light");
        ExpectColor(PixelAt(40, 32), Case.Right[0], Case.Right[1], Case.Right[2], What + ": the right half, out of its reach");
    }
}

TEST_F(FZvkOriginalRoomPictureTest, AModelFromTheOpenArenaArchivesStandsInTheRoom)
{
    if (!HasOpenArena())
        GTEST_SKIP() << "Debian's openarena-085-data is not installed (" << OpenArenaFolder << "): scripts/setup installs it.";
    std::string Error;
    ASSERT_TRUE(Component->LoadForMap(WriteRoom(), 1.0f, Error)) << Error;
    ASSERT_NE(Component->GetMirrors(), nullptr);
    Component->GetMirrors()->UpdateCaptures({0, 0, 0}, hv::Quat(), 90.0f, Size, Size);
    Component->SetShaderTime(0.25f);
    const std::filesystem::path Game = Course.Folder.Sub("oa/baseq3");
    std::filesystem::create_directories(Game);
    for (const auto& Entry : std::filesystem::directory_iterator(OpenArenaFolder))
        if (Entry.path().extension() == ".pk3")
            std::filesystem::create_symlink(Entry.path(), Game / Entry.path().filename());
    Runtime = std::make_unique<UZvkQ3Runtime>();
    ASSERT_TRUE(Runtime->GetArchives().Mount(Course.Folder.Sub("oa"), false, Error)) << Error;
    Runtime->LoadShaderScripts();
    Runtime->MarkReady();
    DrawWorld();
    const std::array<int, 4> Before = PixelAt(20, 50);
    auto* Model = Owner->NewComponent<hv::ProceduralMeshComponent>("Menhir");
    Model->RegisterComponent();
    // On the floor, left of the pulse: engine (120, -40, -100).
    ASSERT_TRUE(Runtime->BuildModelMesh(Model, ModelPath, 0.0, hv::Transform({120, -40, -100}, {0, 0, 0}), false));
    DrawWorld();
    SavePicture("original_room_model");
    const std::array<int, 4> After = PixelAt(20, 50);
    EXPECT_EQ(Before[0], 64) << "the floor before the model stands there";
    EXPECT_NE(After, Before) << "the model covers the floor at column 20, row 50";
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}

// Where the map's sky surfaces are seen, the far box shows along the view:
// ahead its +x face, above the +z one, while the walls stand in front.
TEST_F(FZvkOriginalRoomPictureTest, TheSkyShowsItsFarBox)
{
    std::string Error;
    ASSERT_TRUE(Component->LoadForMap(WriteSkyRoom(), 1.0f, Error)) << Error;
    ASSERT_TRUE(Component->UpdateSkyProjection({0, 0, 0}));
    struct FCase
    {
        const char* What;
        hv::Rotator Look;
        size_t Face;
    } Cases[] = {{"ahead", {0, 0, 0}, 0}, {"above", {90, 0, 0}, 4}};
    for (const FCase& Case : Cases)
    {
        Family.Views[0].Rotation = Case.Look;
        DrawWorld();
        SavePicture(std::string("original_sky_far_box_") + Case.What);
        const auto& Colour = SkyFaces[Case.Face];
        ExpectColor(PixelAt(32, 32), Colour[0], Colour[1], Colour[2], std::string(Case.What) + ": the far box");
    }
    Family.Views[0].Rotation = {};
    DrawWorld();
    // Column 2 sees engine y / x = -0.92: the left wall at y = -100, x 109.
    ExpectColor(PixelAt(2, 32), 64, 64, 64, "a wall before the sky");
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}

// A Xonotic surface's glow image adds to what its stages draw: the grey
// wall (64) with a glow of blue 128.
TEST_F(FZvkOriginalRoomPictureTest, AXonoticGlowShowsOverItsSurface)
{
    WriteRoom();
    Course.SetXonotic();
    const int32_t Glowing = Course.AddMaterial("textures/room/glowing", {{64, 64, 64, 255}});
    Course.AddRecipe(Glowing, {{"glow", Course.AddImage({0, 0, 128, 255})}});
    Course.AddWall(Glowing, 0, 120, {10, -30}, {70, 30});
    std::string Error;
    ASSERT_TRUE(Component->LoadForMap(Course.Write(), 1.0f, Error)) << Error;
    ASSERT_NE(Component->GetMirrors(), nullptr);
    Component->GetMirrors()->UpdateCaptures({0, 0, 0}, hv::Quat(), 90.0f, Size, Size);
    DrawWorld();
    SavePicture("original_xonotic_glow");
    // Engine y -40 at x = 120: column 21.
    ExpectColor(PixelAt(21, 32), 64, 64, 192, "the wall and its glow");
    ExpectColor(PixelAt(32, 20), 64, 64, 64, "the far wall, without a recipe");
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}

// A compiled map's wall at map x = 200 (y and z -150 to 150) stands before
// a green quad at x = 400 (y and z -50 to 50) in a room whose cluster the
// camera's cannot see. Entering the camera's cluster the quad is left out,
// and the picture stays the same pixel for pixel: the wall hides it. From
// the far room the quad is drawn again.
TEST_F(FZvkOriginalRoomPictureTest, WhatTheViewsClusterCannotSeeIsLeftOutUnseen)
{
    FZvkQ3Bsp Bsp;
    Bsp.Shaders = {{"textures/room/plain", 0, 1}};
    Bsp.Indices = {0, 1, 2, 0, 2, 3};
    const auto AddQuad = [&Bsp](float X, float Half, std::array<uint8_t, 4> Colour)
    {
        const auto First = static_cast<int32_t>(Bsp.Vertices.size());
        for (const auto& [Y, Z] : {std::pair{-Half, -Half}, std::pair{Half, -Half}, std::pair{Half, Half}, std::pair{-Half, Half}})
            Bsp.Vertices.push_back({{X, Y, Z}, {0.0f, 0.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, Colour});
        Bsp.Surfaces.push_back({0, EZvkQ3SurfaceType::Planar, First, 4, 0, 6, -1, 0, 0});
    };
    AddQuad(200.0f, 150.0f, {60, 30, 15, 255});
    AddQuad(400.0f, 50.0f, {0, 60, 0, 255});
    // The plane x = 300 parts the rooms; cluster 0 sees only itself.
    FZvkQ3BspVisibility& Tree = Bsp.Visibility;
    Tree.Planes = {{{1.0f, 0.0f, 0.0f}, 300.0f}};
    Tree.Nodes = {{0, {-2, -1}}};
    Tree.Leaves = {{0, 0, 1}, {1, 1, 1}};
    Tree.LeafSurfaces = {0, 1};
    Tree.ClusterCount = 2;
    Tree.BytesPerCluster = 1;
    Tree.ClusterSets = {0b01, 0b11};
    FZvkOriginalManifest Manifest;
    std::string Error;
    ASSERT_TRUE(ZvkManifestFromQ3Bsp(Bsp, {}, Manifest, Error)) << Error;
    ASSERT_EQ(Manifest.Sections.size(), 1u) << "one shader: both quads share a section";
    ASSERT_TRUE(Component->ShowManifest(Manifest, 1.0f, Error)) << Error;
    hv::ProceduralMeshComponent* Mesh = Component->GetOriginalMesh();
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->GetTriangleCount(), 4);
    DrawWorld();
    std::vector<uint8_t> Whole;
    int32_t W = 0;
    int32_t H = 0;
    ASSERT_TRUE(Renderer->ReadPixels(Whole, W, H));

    EXPECT_TRUE(Component->UpdateVisibility({0.0, 0.0, 0.0}));
    EXPECT_EQ(Component->GetViewCluster(), 0);
    EXPECT_EQ(Mesh->GetTriangleCount(), 2) << "the far quad is left out";
    EXPECT_FALSE(Component->UpdateVisibility({10.0, 0.0, 0.0})) << "nothing changes within the cluster";
    DrawWorld();
    SavePicture("original_cluster_culled");
    std::vector<uint8_t> Culled;
    ASSERT_TRUE(Renderer->ReadPixels(Culled, W, H));
    EXPECT_EQ(Culled, Whole) << "the same picture";
    // Rgbgen vertex on a white image: the colour brightened four times.
    ExpectColor(PixelAt(32, 32), 240, 120, 60, "the wall");
    ExpectColor(PixelAt(2, 32), 0, 0, 0, "beside the wall");

    EXPECT_TRUE(Component->UpdateVisibility({350.0, 0.0, 0.0}));
    EXPECT_EQ(Component->GetViewCluster(), 1);
    EXPECT_EQ(Mesh->GetTriangleCount(), 4) << "from the far room the quad is back";
}
