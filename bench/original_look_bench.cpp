// Frames per second of the original-look presentation of the largest map in
// Debian's OpenArena archives at 1280x720, a plain timed run (needs a
// display: run it under xvfb-run). The map is turned into a render manifest
// here, its surfaces lit by their lightmap pages, as an export would hand
// them over.
#include "bench_gl.h"

#include "Game/Quake3/Content/Tests/ZvkQ3PlayerStart.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Game/Quake3/Public/ZvkPk3Archives.h"
#include "Game/Quake3/Public/ZvkQ3Bsp.h"
#include "Game/Quake3/Public/ZvkQ3BspManifest.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace
{
const char* const OpenArenaFolder = "/usr/share/games/openarena/baseoa";
constexpr int32_t Width = 1280;
constexpr int32_t Height = 720;
constexpr int Frames = 60;
constexpr float WorldScale = 1.0f;
// A player's eye above the start, in map units.
constexpr double EyeHeight = 40.0;

// The map's surfaces as an export would hand them over, lit by their
// lightmap pages; the middle of their bounds is where the first view
// stands, the eye over the first player start (engine units) the second.
bool ManifestFromBsp(const std::vector<uint8_t>& Bytes, FZvkPk3Archives& Archives, FZvkOriginalManifest& Out, hv::Vector3& OutCentre,
                     std::optional<hv::Vector3>& OutStart)
{
    FZvkQ3Bsp Bsp;
    std::string Error;
    FZvkQ3BspManifestSource Source;
    Source.Archives = &Archives;
    Source.WorldScale = WorldScale;
    if (!ZvkReadQ3Bsp(Bytes, Bsp, Error) || !ZvkManifestFromQ3Bsp(Bsp, Source, Out, Error))
        return false;
    hv::Vector3 Low{1e30, 1e30, 1e30}, High{-1e30, -1e30, -1e30};
    for (const FZvkOriginalVertex& Vertex : Out.Vertices)
    {
        Low = {std::min(Low.X, Vertex.Position[0]), std::min(Low.Y, Vertex.Position[1]), std::min(Low.Z, Vertex.Position[2])};
        High = {std::max(High.X, Vertex.Position[0]), std::max(High.Y, Vertex.Position[1]), std::max(High.Z, Vertex.Position[2])};
    }
    OutCentre = (Low + High) * 0.5;
    hv::Vector3 Start;
    double Yaw = 0.0;
    if (ZvkQ3FirstPlayerStart(Bsp.Entities, Start, Yaw))
        OutStart = hv::Vector3{Start.X * WorldScale, -Start.Y * WorldScale, (Start.Z + EyeHeight) * WorldScale};
    return true;
}

// The map named (a member such as maps/ctf_compromise.bsp), or else the
// largest of the archives, by its uncompressed size.
bool ChosenMap(FZvkPk3Archives& Archives, const std::string& Wanted, std::string& OutName, std::vector<uint8_t>& OutBytes)
{
    std::string Error;
    for (const auto& Entry : std::filesystem::directory_iterator(OpenArenaFolder))
        if (Entry.path().extension() == ".pk3" && !Archives.OpenArchive(Entry.path().string(), Error))
            return false;
    uint32_t Largest = 0;
    if (!Wanted.empty())
        OutName = Wanted;
    for (const std::string& Name : Wanted.empty() ? Archives.ListMembers("maps/", ".bsp") : std::vector<std::string>{})
        if (const FZvkPk3Member* Member = Archives.FindMember(Name); Member && Member->UncompressedSize > Largest)
        {
            Largest = Member->UncompressedSize;
            OutName = Name;
        }
    return !OutName.empty() && Archives.ReadMember(OutName, OutBytes, Error);
}
}

// Arguments, each optional: a map member ending in .bsp (else the largest
// map), "whole" to draw every section as if the map had no visibility, and
// a file name the last frame of each view is saved to as a PNG (the
// second's with "start" before its extension), to look at.
int main(int ArgumentCount, char** Arguments)
{
    std::string Wanted;
    std::string PictureFile;
    bool bWhole = false;
    for (int Index = 1; Index < ArgumentCount; ++Index)
    {
        const std::string Argument = Arguments[Index];
        if (Argument == "whole")
            bWhole = true;
        else
            (Argument.size() > 4 && Argument.compare(Argument.size() - 4, 4, ".bsp") == 0 ? Wanted : PictureFile) = Argument;
    }
    if (!std::filesystem::is_directory(OpenArenaFolder))
    {
        std::printf("original look: skipped, Debian's openarena-085-data is not installed (%s)\n", OpenArenaFolder);
        return 0;
    }
    std::string Name;
    std::vector<uint8_t> Bytes;
    FZvkOriginalManifest Manifest;
    hv::Vector3 Centre;
    std::optional<hv::Vector3> Start;
    FZvkPk3Archives Archives;
    if (!ChosenMap(Archives, Wanted, Name, Bytes) || !ManifestFromBsp(Bytes, Archives, Manifest, Centre, Start))
    {
        std::printf("original look: skipped, no readable map in the OpenArena archives\n");
        return 0;
    }
    std::string Error;
    FZvkBenchWindow Window = ZvkOpenBenchWindow("original look bench", Width, Height, Error);
    if (!Window.Renderer)
    {
        std::printf("original look: skipped, no OpenGL context: %s\n", Error.c_str());
        return 0;
    }
    if (!hv::ClassRegistry::Get().ProcessRecords(Error))
    {
        std::printf("original look: %s\n", Error.c_str());
        return 1;
    }
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
    hv::World World;
    hv::Actor* Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
    auto* Presentation = Owner->NewComponent<UZvkOriginalMapComponent>("OriginalMap");
    Presentation->RegisterComponent();
    World.BeginPlay();
    if (!Presentation->ShowManifest(Manifest, WorldScale, Error))
    {
        std::printf("original look: %s\n", Error.c_str());
        return 1;
    }
    hv::SceneContents Scene;
    size_t Triangles = 0;
    for (hv::ActorComponent* Part : Owner->GetComponents())
        if (const auto* Mesh = dynamic_cast<const hv::ProceduralMeshComponent*>(Part); Mesh && Mesh->ShouldRender())
        {
            Scene.Primitives.push_back({"", Mesh->GetName(), "", Mesh->GetComponentTransform(), 0, 0, {}, Mesh});
            Triangles += static_cast<size_t>(Mesh->GetTriangleCount());
        }
    std::printf("original look: %s, %zu triangles in %zu sections%s\n", Name.c_str(), Triangles, Manifest.Sections.size(),
                bWhole ? ", every section drawn" : "");
    // Each view turns about its eye, 6 degrees a frame.
    const auto TimeView = [&](const char* Title, const hv::Vector3& Eye, const std::string& Picture)
    {
        if (!bWhole)
            Presentation->UpdateVisibility(Eye);
        size_t Kept = 0;
        for (const hv::ScenePrimitive& Primitive : Scene.Primitives)
            Kept += static_cast<size_t>(Primitive.Component->GetTriangleCount());
        hv::SceneViewFamily Family;
        Family.Views.push_back({Eye, {-10, 0, 0}, 90.0f});
        const auto Turn = [&](int Frame)
        {
            Presentation->SetShaderTime(static_cast<float>(Frame) / 60.0f);
            Family.Views[0].Rotation.Yaw = Frame * 6.0;
        };
        const FZvkFrameRun Run = ZvkTimeSceneFrames(*Window.Renderer, Family, Scene, Frames, Turn);
        std::printf(
            "%s: cluster %d, %zu triangles kept: %.1f frames per second at %dx%d, %.3f CPU seconds a frame; last frame %d sections drawn, "
            "%d left out of view\n",
            Title, Presentation->GetViewCluster(), Kept, Frames / Run.Seconds, Run.Width, Run.Height, Run.CpuSeconds / Frames,
            Run.SectionsDrawn, Run.SectionsCulled);
        ZvkPrintFrameCosts(Title, *Window.Renderer, Family, Scene, Frames, Turn);
        hv::Image Saved;
        if (!Picture.empty() &&
            (!Window.Renderer->ReadPixels(Saved.Rgba, Saved.Width, Saved.Height) || !hv::WritePngFile(Picture, Saved, Error)))
            std::printf("%s: the last frame was not saved to %s: %s\n", Title, Picture.c_str(), Error.c_str());
    };
    TimeView("original look, middle", Centre, PictureFile);
    if (Start)
    {
        const std::filesystem::path Named(PictureFile);
        TimeView("original look, first start", *Start,
                 PictureFile.empty() ? std::string()
                                     : (Named.parent_path() / (Named.stem().string() + "start" + Named.extension().string())).string());
    }
    World.EndPlay(hv::EndPlayReason::Quit);
    return 0;
}
