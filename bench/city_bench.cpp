// The city's build time (the seeded skyline round a 20,000-unit course) and
// the frame rate drawing it with the storm's bolt at 1280x720 into a hidden
// window (llvmpipe under Xvfb), a plain timed run.
#include "CityAmbience/ZvkCityAmbience.h"
#include "CityBuild/ZvkCityBackdrop.h"
#include "bench_gl.h"
#include "ZvkClassRegistry.h"

#include <chrono>
#include <cstdio>

int main()
{
    std::string Error;
    if (!hv::ClassRegistry::Get().ProcessRecords(Error))
    {
        std::fprintf(stderr, "city_bench: %s\n", Error.c_str());
        return 1;
    }
    FZvkCityPalette Palette = ZvkDefaultCityPalette();
    Palette.Key = "vector";
    const FZvkCityBounds Bounds{{0.0, 0.0, 0.0}, {20000.0, 12000.0, 1500.0}, true};

    constexpr int Builds = 20;
    FZvkBackdropGeometry Skyline;
    const auto BuildStart = std::chrono::steady_clock::now();
    for (int Build = 0; Build < Builds; ++Build)
        Skyline = ZvkBuildCityBackdropGeometry(Bounds, 1.0f, Palette);
    const double BuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - BuildStart).count() / Builds;
    std::printf("city_bench: skyline of %d towers, %d triangles built in %.2f ms\n", Skyline.Towers, Skyline.Triangles, BuildSeconds * 1000.0);

    const FZvkBenchWindow Window = ZvkOpenBenchWindow("city_bench", 1280, 720, Error);
    if (!Window.Renderer)
    {
        std::fprintf(stderr, "city_bench: %s\n", Error.c_str());
        return 1;
    }

    std::unique_ptr<hv::ProceduralMeshComponent> Mesh = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "CityBackdrop");
    for (int32_t Section = 0; Section < ZvkBackdropSectionCount; ++Section)
    {
        Mesh->CreateMeshSection(Section, Skyline.Sections[static_cast<size_t>(Section)]);
        Mesh->SetMaterial(Section, ZvkMakeBackdropMaterial(Section, Palette, Mesh.get()));
    }
    std::unique_ptr<hv::InstancedStaticMeshComponent> Bolt = hv::NewObject<hv::InstancedStaticMeshComponent>(nullptr, "Lightning");
    Bolt->SetStaticMesh(ZvkCityCubeMesh());
    for (int Segment = 0; Segment < 22; ++Segment)
        Bolt->AddInstance({{10000.0, -2000.0 + 200.0 * Segment, 6000.0 - 250.0 * Segment}, {0.0, 90.0, 0.0}, {2.0, 0.15, 0.15}});
    std::unique_ptr<hv::DirectionalLightComponent> Sun = hv::NewObject<hv::DirectionalLightComponent>(nullptr, "Sun");
    Sun->SetRelativeRotation({-35.0, -32.0, 0.0});
    std::unique_ptr<hv::ExponentialHeightFogComponent> Fog = hv::NewObject<hv::ExponentialHeightFogComponent>(nullptr, "Fog");
    Fog->FogDensity = Palette.Numbers[8];

    hv::SceneContents Scene;
    for (const hv::PrimitiveComponent* Primitive : {static_cast<const hv::PrimitiveComponent*>(Mesh.get()), static_cast<const hv::PrimitiveComponent*>(Bolt.get())})
    {
        hv::ScenePrimitive Entry;
        Entry.Component = Primitive;
        Entry.Triangles = Primitive->GetTriangleCount();
        Scene.Primitives.push_back(Entry);
    }
    hv::SceneLight Light;
    Light.Component = Sun.get();
    Scene.Lights.push_back(Light);
    Scene.Fogs.push_back(Fog.get());
    hv::SceneViewFamily Family;
    Family.Views.push_back({{10000.0, 6000.0, 800.0}, {5.0, 90.0, 0.0}, 90.0f, -1.0f});

    constexpr int Frames = 60;
    const FZvkFrameRun Run = ZvkTimeSceneFrames(*Window.Renderer, Family, Scene, Frames, [&](int Frame) { Family.Views[0].Rotation.Yaw = 90.0 + 3.0 * Frame; });
    std::printf("city_bench: %dx%d, %d frames in %.2f s: %.1f frames per second\n", Run.Width, Run.Height, Frames, Run.Seconds, Frames / Run.Seconds);
    return 0;
}
