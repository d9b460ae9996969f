// Frames per second of the original-look presentation of the largest map in
// Debian's OpenArena archives at 1280x720, a plain timed run (needs a
// display: run it under xvfb-run). The map's faces are turned into a render
// manifest here, one material a texture, as an export would hand them over.
#include "bench_gl.h"

#include "Content/ZvkPk3Archives.h"
#include "OriginalMap/ZvkOriginalMapComponent.h"
#include "ZvkActor.h"
#include "ZvkClassRegistry.h"
#include "ZvkCommandLine.h"
#include "ZvkComponents.h"
#include "ZvkWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace
{
const char* const OpenArenaFolder = "/usr/share/games/openarena/baseoa";
constexpr int32_t Width = 1280;
constexpr int32_t Height = 720;
constexpr int Frames = 60;
constexpr float WorldScale = 1.0f;

template <class T>
T Read(const std::vector<uint8_t>& Bytes, size_t At)
{
    T Value{};
    if (At + sizeof(T) <= Bytes.size())
        std::memcpy(&Value, Bytes.data() + At, sizeof(T));
    return Value;
}

struct FLump
{
    size_t Offset = 0;
    size_t Length = 0;
};

// The polygon and mesh faces of a version 46 BSP, grouped by texture;
// curved patches are left out.
bool ManifestFromBsp(const std::vector<uint8_t>& Bytes, FZvkOriginalManifest& Out, hv::Vector3& OutCentre)
{
    if (Bytes.size() < 8 + 17 * 8 || std::memcmp(Bytes.data(), "IBSP", 4) != 0 || Read<int32_t>(Bytes, 4) != 46)
        return false;
    FLump Lumps[17];
    for (size_t Lump = 0; Lump < 17; ++Lump)
    {
        Lumps[Lump] = {static_cast<size_t>(Read<int32_t>(Bytes, 8 + Lump * 8)), static_cast<size_t>(Read<int32_t>(Bytes, 12 + Lump * 8))};
        if (Lumps[Lump].Offset + Lumps[Lump].Length > Bytes.size())
            return false;
    }
    const FLump& Textures = Lumps[1];
    const FLump& Vertices = Lumps[10];
    const FLump& MeshVertices = Lumps[11];
    const FLump& Faces = Lumps[13];
    const size_t VertexCount = Vertices.Length / 44;
    hv::Vector3 Low{1e30, 1e30, 1e30}, High{-1e30, -1e30, -1e30};
    for (size_t Vertex = 0; Vertex < VertexCount; ++Vertex)
    {
        const size_t At = Vertices.Offset + Vertex * 44;
        FZvkOriginalVertex Made;
        const float X = Read<float>(Bytes, At), Y = Read<float>(Bytes, At + 4), Z = Read<float>(Bytes, At + 8);
        Made.Position = {X * WorldScale, -Y * WorldScale, Z * WorldScale};
        Made.UV0 = {Read<float>(Bytes, At + 12), Read<float>(Bytes, At + 16)};
        Made.Normal = {Read<float>(Bytes, At + 28), -Read<float>(Bytes, At + 32), Read<float>(Bytes, At + 36)};
        Made.Colour = {Bytes[At + 40], Bytes[At + 41], Bytes[At + 42], Bytes[At + 43]};
        Low = {std::min(Low.X, Made.Position[0]), std::min(Low.Y, Made.Position[1]), std::min(Low.Z, Made.Position[2])};
        High = {std::max(High.X, Made.Position[0]), std::max(High.Y, Made.Position[1]), std::max(High.Z, Made.Position[2])};
        Out.Vertices.push_back(Made);
    }
    OutCentre = (Low + High) * 0.5;
    std::map<int32_t, std::vector<uint32_t>> IndicesOfTexture;
    for (size_t Face = 0; Face < Faces.Length / 104; ++Face)
    {
        const size_t At = Faces.Offset + Face * 104;
        const int32_t Texture = Read<int32_t>(Bytes, At);
        const int32_t Type = Read<int32_t>(Bytes, At + 8);
        const int32_t First = Read<int32_t>(Bytes, At + 12);
        const int32_t FirstMeshVertex = Read<int32_t>(Bytes, At + 20);
        const int32_t MeshVertexCount = Read<int32_t>(Bytes, At + 24);
        if (Type != 1 && Type != 3)
            continue;
        for (int32_t Corner = 0; Corner < MeshVertexCount; ++Corner)
        {
            const int64_t Index = First + Read<int32_t>(Bytes, MeshVertices.Offset + static_cast<size_t>(FirstMeshVertex + Corner) * 4);
            if (Index < 0 || static_cast<size_t>(Index) >= VertexCount)
                return false;
            IndicesOfTexture[Texture].push_back(static_cast<uint32_t>(Index));
        }
    }
    for (const auto& [Texture, Indices] : IndicesOfTexture)
    {
        FZvkOriginalMaterial Material;
        const size_t NameAt = Textures.Offset + static_cast<size_t>(Texture) * 72;
        Material.Name = NameAt + 64 <= Bytes.size() ? std::string(reinterpret_cast<const char*>(&Bytes[NameAt]), strnlen(reinterpret_cast<const char*>(&Bytes[NameAt]), 64)) : "";
        Material.Passes = {EZvkOriginalPass::Opaque};
        FZvkOriginalStage Stage;
        Stage.Textures = {"$white"};
        Stage.B = {1, 0, 0, 0};
        Material.Stages = {Stage};
        Out.Sections.push_back({static_cast<int32_t>(Out.Indices.size()), static_cast<int32_t>(Indices.size()), static_cast<int32_t>(Out.Materials.size()), 0});
        Out.Materials.push_back(Material);
        Out.Indices.insert(Out.Indices.end(), Indices.begin(), Indices.end());
    }
    FZvkOriginalTexture White;
    White.Pixels.Width = 1;
    White.Pixels.Height = 1;
    White.Pixels.Rgba = {255, 255, 255, 255};
    Out.Textures.emplace("$white", White);
    Out.Version = 9;
    return !Out.Sections.empty();
}

// The largest map of the archives, by its uncompressed size.
bool LargestMap(std::string& OutName, std::vector<uint8_t>& OutBytes)
{
    FZvkPk3Archives Archives;
    std::string Error;
    for (const auto& Entry : std::filesystem::directory_iterator(OpenArenaFolder))
        if (Entry.path().extension() == ".pk3" && !Archives.OpenArchive(Entry.path().string(), Error))
            return false;
    uint32_t Largest = 0;
    for (const std::string& Name : Archives.ListMembers("maps/", ".bsp"))
        if (const FZvkPk3Member* Member = Archives.FindMember(Name); Member && Member->UncompressedSize > Largest)
        {
            Largest = Member->UncompressedSize;
            OutName = Name;
        }
    return !OutName.empty() && Archives.ReadMember(OutName, OutBytes, Error);
}
}

int main()
{
    if (!std::filesystem::is_directory(OpenArenaFolder))
    {
        std::printf("original look: skipped, Debian's openarena-085-data is not installed (%s)\n", OpenArenaFolder);
        return 0;
    }
    std::string Name;
    std::vector<uint8_t> Bytes;
    FZvkOriginalManifest Manifest;
    hv::Vector3 Centre;
    if (!LargestMap(Name, Bytes) || !ManifestFromBsp(Bytes, Manifest, Centre))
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
    FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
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
    hv::SceneViewFamily Family;
    Family.Views.push_back({Centre, {-10, 0, 0}, 90.0f});
    hv::SceneContents Scene;
    size_t Triangles = 0;
    for (hv::ActorComponent* Part : Owner->GetComponents())
        if (const auto* Mesh = dynamic_cast<const hv::ProceduralMeshComponent*>(Part); Mesh && Mesh->ShouldRender())
        {
            Scene.Primitives.push_back({"", Mesh->GetName(), "", Mesh->GetComponentTransform(), 0, 0, {}, Mesh});
            Triangles += static_cast<size_t>(Mesh->GetTriangleCount());
        }
    const FZvkFrameRun Run = ZvkTimeSceneFrames(*Window.Renderer, Family, Scene, Frames, [&](int Frame) {
        Presentation->SetShaderTime(static_cast<float>(Frame) / 60.0f);
        Family.Views[0].Rotation.Yaw = Frame * 6.0;
    });
    std::printf("original look: %s, %zu triangles in %zu sections: %.1f frames per second at %dx%d\n", Name.c_str(), Triangles,
                Manifest.Sections.size(), Frames / Run.Seconds, Run.Width, Run.Height);
    World.EndPlay(hv::EndPlayReason::Quit);
    return 0;
}
