// Frames per second of the GL renderer drawing a 100,000-triangle lit,
// fogged scene at 1280x720 into a hidden window (llvmpipe under Xvfb).
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "bench_gl.h"

#include <cmath>
#include <cstdio>

namespace
{
// A grid of Cells x Cells quads, two triangles each, rolling in Z.
hv::ProceduralMeshSection MakeTerrain(int Cells, double Spacing)
{
    hv::ProceduralMeshSection Section;
    // Vertices go in row by row, Cells + 1 to a row, and the index arithmetic below relies on that
    // order. X starts at 0 while Y is centred: 224 cells of 50 units span 0 to 11200 in X and
    // -5600 to 5600 in Y.
    for (int Y = 0; Y <= Cells; ++Y)
        for (int X = 0; X <= Cells; ++X)
            Section.Vertices.push_back({X * Spacing, (Y - Cells / 2) * Spacing, 40.0 * std::sin(X * 0.1) * std::cos(Y * 0.13)});
    for (int Y = 0; Y < Cells; ++Y)
        for (int X = 0; X < Cells; ++X)
        {
            // A and B are neighbours in one row, C and D the vertices above them in the next. With
            // 224 cells, the cell at X = 1, Y = 0 has A = 1, B = 2, C = 226 and D = 227; its two
            // triangles share the edge from A to D.
            const int32_t A = Y * (Cells + 1) + X;
            const int32_t B = A + 1;
            const int32_t C = A + Cells + 1;
            const int32_t D = C + 1;
            Section.Triangles.insert(Section.Triangles.end(), {A, B, D, A, D, C});
        }
    return Section;
}
}

int main()
{
    std::string Error;
    if (!hv::ClassRegistry::Get().ProcessRecords(Error))
    {
        std::fprintf(stderr, "render_bench: %s\n", Error.c_str());
        return 1;
    }
    const FZvkBenchWindow Window = ZvkOpenBenchWindow("render_bench", 1280, 720, Error);
    // A null Renderer is the sign of failure, with the reason left in Error.
    if (!Window.Renderer)
    {
        std::fprintf(stderr, "render_bench: %s\n", Error.c_str());
        return 1;
    }

    // 224 x 224 cells make 100,352 triangles.
    std::unique_ptr<hv::ProceduralMeshComponent> Terrain = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Terrain");
    Terrain->CreateMeshSection(0, MakeTerrain(224, 50.0));
    std::unique_ptr<hv::DirectionalLightComponent> Sun = hv::NewObject<hv::DirectionalLightComponent>(nullptr, "Sun");
    Sun->SetRelativeRotation({-45.0, 30.0, 0.0});
    std::unique_ptr<hv::SkyLightComponent> Sky = hv::NewObject<hv::SkyLightComponent>(nullptr, "Sky");
    Sky->Intensity = 0.2f;
    std::unique_ptr<hv::ExponentialHeightFogComponent> Fog = hv::NewObject<hv::ExponentialHeightFogComponent>(nullptr, "Fog");

    hv::SceneContents Scene;
    hv::ScenePrimitive Primitive;
    // The scene takes plain pointers to the mesh, lights and fog. The unique_ptrs in main remain
    // the owners and must outlive the timed run.
    Primitive.Component = Terrain.get();
    Primitive.Triangles = Terrain->GetTriangleCount();
    Scene.Primitives.push_back(Primitive);
    // Both casts give the list one element type, without which the braced list could not be
    // deduced.
    for (const hv::LightComponentBase* Light : {static_cast<const hv::LightComponentBase*>(Sun.get()), static_cast<const hv::LightComponentBase*>(Sky.get())})
    {
        hv::SceneLight Entry;
        Entry.Component = Light;
        Scene.Lights.push_back(Entry);
    }
    Scene.Fogs.push_back(Fog.get());
    hv::SceneViewFamily Family;
    // The eye stands 500 units before the grid's X = 0 edge, on its middle line and 400 up, well
    // above swells that reach 40 at most.
    Family.Views.push_back({{-500.0, 0.0, 400.0}, {-15.0, 0.0, 0.0}, 90.0f, -1.0f});

    constexpr int Frames = 60;
    const FZvkFrameRun Run = ZvkTimeSceneFrames(*Window.Renderer, Family, Scene, Frames);
    std::printf("render_bench: %d triangles at %dx%d, %d frames in %.2f s: %.1f frames per second\n", Primitive.Triangles, Run.Width, Run.Height, Frames,
                Run.Seconds, Frames / Run.Seconds);
    return 0;
}
