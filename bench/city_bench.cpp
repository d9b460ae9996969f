// The city's build time (the seeded skyline round a 20,000-unit course) and
// the frame rate drawing it with the storm's bolt and the course's traffic
// (the most cars and ships, moving every frame) at 1280x720 into a hidden
// window (llvmpipe under Xvfb), a plain timed run.
#include "Game/Level/Public/ZvkCityAmbience.h"
#include "Game/Level/Public/ZvkCityBackdrop.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "bench_gl.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Lanes for the most vehicles: cars across the course and ships above it.
std::string TrafficCourse()
{
    std::string Text = "{\n\"classname\" \"worldspawn\"\n}\n";
    // Sixteen parallel lanes along x, 700 units apart from y 0 to 10500, each asking for four
    // cars: 64 in all.
    for (int Lane = 0; Lane < 16; ++Lane)
        Text += "{\n\"classname\" \"city_traffic\"\n\"kind\" \"car\"\n\"origin\" \"0 " + std::to_string(Lane * 700) + " 400\"\n\"end\" \"20000 " +
                std::to_string(Lane * 700) + " 400\"\n\"count\" \"4\"\n\"speed\" \"1500\"\n}\n";
    // Eight lanes along y, crossing above the cars at height 3000, from x 0 to 17500, with one
    // ship asked for on each.
    for (int Lane = 0; Lane < 8; ++Lane)
        Text += "{\n\"classname\" \"city_traffic\"\n\"kind\" \"ship\"\n\"origin\" \"" + std::to_string(Lane * 2500) +
                " -3000 3000\"\n\"end\" \"" + std::to_string(Lane * 2500) + " 15000 3000\"\n\"count\" \"1\"\n\"bend\" \"600\"\n}\n";
    return Text;
}

// One instanced cube per material group, every vehicle's parts placed for
// the moment Seconds.
void PlaceTraffic(const std::vector<FZvkTrafficLane>& Lanes, const std::vector<FZvkTrafficVehicle>& Vehicles, double Seconds,
                  std::vector<std::unique_ptr<hv::InstancedStaticMeshComponent>>& Groups)
{
    // AddInstance appends, so without this the vehicles of earlier moments would stay in the scene
    // and the load would grow with every frame.
    for (const auto& Group : Groups)
        Group->ClearInstances();
    for (const FZvkTrafficVehicle& Vehicle : Vehicles)
    {
        // Vehicle.Lane is an index, so Lanes and Vehicles must come from the same
        // ZvkReadTrafficLanes call.
        const FZvkTrafficLane& Lane = Lanes[static_cast<size_t>(Vehicle.Lane)];
        const hv::Transform Body = ZvkTrafficVehicleTransform(Lane, Vehicle.Offset, Seconds, 1.0f);
        // A part's place is relative to its vehicle and is composed with the body's transform.
        // Groups needs an entry for every Part.Group; main makes ZvkTrafficGroupCount of them.
        for (const FZvkTrafficPart& Part : ZvkTrafficParts(Lane.bShip))
            Groups[static_cast<size_t>(Part.Group)]->AddInstance(Body.Compose(Part.Relative));
    }
}
}

int main()
{
    std::string Error;
    // Done ahead of every NewObject call below; a failure ends the program with code 1.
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
    // The printed time is the mean of 20 builds. Each build replaces Skyline, and the last one is
    // drawn.
    for (int Build = 0; Build < Builds; ++Build)
        Skyline = ZvkBuildCityBackdropGeometry(Bounds, 1.0f, Palette);
    const double BuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - BuildStart).count() / Builds;
    std::printf("city_bench: skyline of %d towers, %d triangles built in %.2f ms\n", Skyline.Towers, Skyline.Triangles, BuildSeconds * 1000.0);

    zvk_course TrafficLoaded{};
    zvk_map Map{};
    char MapError[256] = {0};
    if (!zvk_course_load(&TrafficLoaded, TrafficCourse().c_str(), &Map, nullptr, nullptr, MapError, sizeof MapError))
    {
        std::fprintf(stderr, "city_bench: %s\n", MapError);
        return 1;
    }
    std::vector<FZvkTrafficLane> Lanes;
    std::vector<FZvkTrafficVehicle> Vehicles;
    ZvkReadTrafficLanes(Map, 1.0f, Lanes, Vehicles);
    // The map may go only after its lanes are read; from here on the two vectors are all that is
    // used.
    zvk_map_free(&Map);
    zvk_course_free(&TrafficLoaded);
    std::printf("city_bench: traffic of %zu vehicles on %zu lanes\n", Vehicles.size(), Lanes.size());

    // Declared before the components, so it is destroyed after them and the GL context outlives
    // the meshes. A missing context also leaves Renderer empty, so one check covers both failures.
    const FZvkBenchWindow Window = ZvkOpenBenchWindow("city_bench", 1280, 720, Error);
    if (!Window.Renderer)
    {
        std::fprintf(stderr, "city_bench: %s\n", Error.c_str());
        return 1;
    }

    std::unique_ptr<hv::ProceduralMeshComponent> Mesh = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "CityBackdrop");
    for (int32_t Section = 0; Section < ZvkBackdropSectionCount; ++Section)
    {
        // The same index picks geometry and material, so the two must be set in step.
        Mesh->CreateMeshSection(Section, Skyline.Sections[static_cast<size_t>(Section)]);
        Mesh->SetMaterial(Section, ZvkMakeBackdropMaterial(Section, Palette, Mesh.get()));
    }
    std::unique_ptr<hv::InstancedStaticMeshComponent> Bolt = hv::NewObject<hv::InstancedStaticMeshComponent>(nullptr, "Lightning");
    Bolt->SetStaticMesh(ZvkCityCubeMesh());
    // The bolt steps 200 units along y and 250 down per segment, from y -2000 at height 6000 to y
    // 2200 at height 750.
    for (int Segment = 0; Segment < 22; ++Segment)
        Bolt->AddInstance({{10000.0, -2000.0 + 200.0 * Segment, 6000.0 - 250.0 * Segment}, {0.0, 90.0, 0.0}, {2.0, 0.15, 0.15}});
    std::vector<std::unique_ptr<hv::InstancedStaticMeshComponent>> Traffic;
    for (int32_t Group = 0; Group < ZvkTrafficGroupCount; ++Group)
    {
        Traffic.push_back(hv::NewObject<hv::InstancedStaticMeshComponent>(nullptr, "Traffic" + std::to_string(Group)));
        Traffic.back()->SetStaticMesh(ZvkCityCubeMesh());
    }
    // Vehicles are placed before Entry.Triangles is read below. Later calls place the same number
    // of parts, only elsewhere.
    PlaceTraffic(Lanes, Vehicles, 0.0, Traffic);
    std::unique_ptr<hv::DirectionalLightComponent> Sun = hv::NewObject<hv::DirectionalLightComponent>(nullptr, "Sun");
    Sun->SetRelativeRotation({-35.0, -32.0, 0.0});
    std::unique_ptr<hv::ExponentialHeightFogComponent> Fog = hv::NewObject<hv::ExponentialHeightFogComponent>(nullptr, "Fog");
    Fog->FogDensity = Palette.Numbers[8];

    hv::SceneContents Scene;
    // These are plain pointers, as are those in Scene, so the owning unique_ptrs must live until
    // the last frame is drawn.
    std::vector<const hv::PrimitiveComponent*> Drawn{Mesh.get(), Bolt.get()};
    for (const auto& Group : Traffic)
        Drawn.push_back(Group.get());
    for (const hv::PrimitiveComponent* Primitive : Drawn)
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
    const auto TimeFrames = [&](const char* What)
    {
        // The untimed warm-up frame skips this callback and draws what was left behind: yaw 90 at
        // second 0 in the first run, yaw 270 at second 1 in the second.
        const FZvkFrameRun Run = ZvkTimeSceneFrames(*Window.Renderer, Family, Scene, Frames, [&](int Frame)
                                                {
                                                    Family.Views[0].Rotation.Yaw = 90.0 + 3.0 * Frame;
                                                    // Traffic time advances a sixtieth of a second per
                                                    // frame however long drawing takes, so every run
                                                    // draws the same scenes. Placing the vehicles falls
                                                    // inside the timed span and counts towards the frame
                                                    // rate.
                                                    PlaceTraffic(Lanes, Vehicles, Frame / 60.0, Traffic);
                                                });
        std::printf("city_bench: %s, %dx%d, %d frames in %.2f s: %.1f frames per second\n", What, Run.Width, Run.Height, Frames, Run.Seconds,
                    Frames / Run.Seconds);
    };
    // This run has to come first, because the settings below stay in Family.
    TimeFrames("no post passes");
    // The city's own post-process volume: its bloom and ambient occlusion.
    Family.PostProcess.BloomIntensity = 1.55f;
    Family.PostProcess.BloomThreshold = 0.8f;
    Family.PostProcess.VignetteIntensity = 0.05f;
    Family.PostProcess.AmbientOcclusionIntensity = 0.45f;
    Family.PostProcess.AmbientOcclusionRadius = 85.0f;
    // The lambda holds Family by reference and so sees the new settings. The camera and traffic
    // repeat the first run's path, which leaves the post passes as the difference between the two
    // printed rates.
    TimeFrames("the city's post passes");
    return 0;
}
