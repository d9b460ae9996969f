// A real map from Debian's OpenArena archives shown in its original look,
// from its first player start: flat (full-bright, how it looked before its
// lightmaps were drawn) and lit by its lightmap pages.
#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkQ3PlayerStart.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Game/Quake3/Public/ZvkQ3Bsp.h"
#include "Game/Quake3/Public/ZvkQ3BspManifest.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkTestFolders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace
{
const char* const MapName = "maps/am_underworks.bsp";
constexpr int32_t Width = 480;
constexpr int32_t Height = 270;
// Eye height above a player start, in map units.
constexpr double EyeHeight = 40.0;

double MeanLevel(const hv::Image& Picture)
{
    double Sum = 0.0;
    for (size_t Byte = 0; Byte < Picture.Rgba.size(); ++Byte)
        if (Byte % 4 != 3)
            Sum += Picture.Rgba[Byte];
    return Sum / (static_cast<double>(Picture.Rgba.size()) * 0.75);
}
}

TEST(FZvkOpenArenaMapPictureTest, TheMapIsLitByItsLightmaps)
{
    if (!HasOpenArena())
        GTEST_SKIP() << "Debian's openarena-085-data is not installed (" << OpenArenaFolder << "): scripts/setup installs it.";
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    std::string Error;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    std::unique_ptr<hv::GlRenderer> Renderer = hv::GlRenderer::Create(*Gl, Error);
    ASSERT_TRUE(Renderer) << Error;
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZvkSourceRootDir()});
    hv::AssetRegistry::Get().Reset();

    FContentTempFolder Folder;
    const std::filesystem::path Game = Folder.Sub("oa/baseq3");
    std::filesystem::create_directories(Game);
    for (const auto& Entry : std::filesystem::directory_iterator(OpenArenaFolder))
        if (Entry.path().extension() == ".pk3")
            std::filesystem::create_symlink(Entry.path(), Game / Entry.path().filename());
    auto Runtime = std::make_unique<UZvkQ3Runtime>();
    ASSERT_TRUE(Runtime->GetArchives().Mount(Folder.Sub("oa"), false, Error)) << Error;
    Runtime->LoadShaderScripts();
    // The map's shaders are all it needs of the runtime, not its weapon models.
    Runtime->MarkReady();
    std::vector<uint8_t> Bytes;
    ASSERT_TRUE(Runtime->GetArchives().ReadMember(MapName, Bytes, Error)) << Error;
    FZvkQ3Bsp Bsp;
    ASSERT_TRUE(ZvkReadQ3Bsp(Bytes, Bsp, Error)) << Error;
    FZvkQ3BspManifestSource Source;
    Source.Archives = &Runtime->GetArchives();
    Source.ShaderOf = [&Runtime](const std::string& Key) { return Runtime->FindShader(Key); };
    FZvkOriginalManifest Manifest;
    ASSERT_TRUE(ZvkManifestFromQ3Bsp(Bsp, Source, Manifest, Error)) << Error;
    hv::Vector3 Start;
    double Yaw = 0.0;
    ASSERT_TRUE(ZvkQ3FirstPlayerStart(Bsp.Entities, Start, Yaw)) << "the map has no player start";

    hv::World World;
    hv::Actor* Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
    auto* Presentation = Owner->NewComponent<UZvkOriginalMapComponent>("OriginalMap");
    Presentation->RegisterComponent();
    World.BeginPlay();
    ASSERT_TRUE(Presentation->ShowManifest(Manifest, 1.0f, Error)) << Error;
    hv::SceneViewFamily Family;
    Family.DisplayGamma = 1.0f;
    Family.Views.push_back({{Start.X, -Start.Y, Start.Z + EyeHeight}, {0.0, -Yaw, 0.0}, 90.0f});
    const auto Draw = [&](bool bFullbright, const std::string& Name) {
        Presentation->SetFullbright(bFullbright);
        hv::SceneContents Scene;
        for (hv::ActorComponent* Part : Owner->GetComponents())
            if (const auto* Mesh = dynamic_cast<const hv::ProceduralMeshComponent*>(Part); Mesh && Mesh->ShouldRender())
                Scene.Primitives.push_back({"", Mesh->GetName(), "", Mesh->GetComponentTransform(), 0, 0, {}, Mesh});
        Renderer->BeginFrame(bFullbright ? 1 : 2);
        Renderer->RenderScene(Family, Scene);
        Renderer->EndFrame();
        hv::Image Picture;
        EXPECT_TRUE(Renderer->ReadPixels(Picture.Rgba, Picture.Width, Picture.Height));
        std::string WriteError;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), Picture, WriteError)) << WriteError;
        return Picture;
    };
    const hv::Image Flat = Draw(true, "openarena_underworks_fullbright");
    const hv::Image Lit = Draw(false, "openarena_underworks_lightmapped");
    ASSERT_EQ(Flat.Rgba.size(), Lit.Rgba.size());
    // Light pages darken most of a map's walls and brighten a few: a lit
    // picture differs from the flat one nearly everywhere the map is seen.
    size_t Changed = 0;
    for (size_t Byte = 0; Byte + 3 < Flat.Rgba.size(); Byte += 4)
        Changed += std::abs(int(Flat.Rgba[Byte]) - int(Lit.Rgba[Byte])) > 8 || std::abs(int(Flat.Rgba[Byte + 1]) - int(Lit.Rgba[Byte + 1])) > 8;
    EXPECT_GT(Changed, Flat.Rgba.size() / 4 / 2) << "at least half the pixels change with the lightmaps";
    EXPECT_LT(MeanLevel(Lit), MeanLevel(Flat)) << "a map's light is darker than full-bright on the whole";
    // Looked up from the start: the sky above the far roof is its shader's
    // night (stars under a dark blue haze added over them), not a black
    // hole; along the floor lie the hazard stripes of a shader of their own
    // (yellow and black under their light pages), not its name's missing
    // image drawn white.
    const auto Pixel = [](const hv::Image& Picture, int32_t X, int32_t Y) {
        const size_t At = 4 * (static_cast<size_t>(Y) * static_cast<size_t>(Picture.Width) + static_cast<size_t>(X));
        return std::array<int, 3>{Picture.Rgba[At], Picture.Rgba[At + 1], Picture.Rgba[At + 2]};
    };
    for (const hv::Image* Picture : {&Flat, &Lit})
    {
        const std::array<int, 3> Sky = Pixel(*Picture, 100, 15);
        EXPECT_GT(Sky[2], Sky[0]) << "the night sky is blue";
        EXPECT_GE(Sky[2], 12) << "the night sky is not black";
        for (const std::array<int32_t, 2>& At : {std::array<int32_t, 2>{222, 148}, std::array<int32_t, 2>{30, 178}})
        {
            const std::array<int, 3> Stripe = Pixel(*Picture, At[0], At[1]);
            EXPECT_TRUE(Stripe[2] < Stripe[0] * 2 / 3 || std::max({Stripe[0], Stripe[1], Stripe[2]}) < 48)
                << "a hazard stripe at " << At[0] << ", " << At[1] << " is yellow or black: " << Stripe[0] << " " << Stripe[1] << " " << Stripe[2];
        }
    }
    // Kept to what the start's cluster sees, the map draws fewer triangles
    // and the same picture: its visibility leaves out only what is hidden.
    const auto Triangles = [&Owner]()
    {
        int32_t Count = 0;
        for (hv::ActorComponent* Part : Owner->GetComponents())
            if (const auto* Mesh = dynamic_cast<const hv::ProceduralMeshComponent*>(Part); Mesh && Mesh->ShouldRender())
                Count += Mesh->GetTriangleCount();
        return Count;
    };
    const int32_t AllTriangles = Triangles();
    ASSERT_TRUE(Presentation->UpdateVisibility(Family.Views[0].Location));
    EXPECT_GE(Presentation->GetViewCluster(), 0) << "the start stands in a cluster";
    EXPECT_LT(Triangles(), AllTriangles);
    const hv::Image Culled = Draw(false, "openarena_underworks_seen_from_the_start");
    EXPECT_TRUE(Culled.Rgba == Lit.Rgba) << "the same picture with " << Triangles() << " of " << AllTriangles << " triangles";
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
    World.EndPlay(hv::EndPlayReason::Quit);
    hv::FZvkCommandLine::SetArguments({});
}
