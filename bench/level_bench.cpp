// The level's own costs, as plain timed runs (the frame rate needs a
// display: run under xvfb-run):
//   1. level build: map text to mesh sections, edge strips, gates and the
//      surface tree, for the largest map in ../shared/testdata/maps;
//   2. frames per second drawing the bundled course at 1280x720 while the
//      game steps, the camera running the course from start to finish.
#include "Level/ZvkLevel.h"
#include "Level/ZvkLevelGates.h"
#include "Render/ZvkGlRenderer.h"
#include "ZvkCommandLine.h"
#include "ZvkFileSystem.h"
#include "ZvkHarness.h"
#include "ZvkNullRenderer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

std::filesystem::path LargestRealMap()
{
    std::filesystem::path Largest;
    for (const char* Folder : {"../shared/testdata/maps", "../../shared/testdata/maps"})
    {
        std::error_code Error;
        for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(ZVK_SOURCE_ROOT) / Folder, Error))
            if (Entry.path().extension() == ".map" && (Largest.empty() || Entry.file_size() > std::filesystem::file_size(Largest)))
                Largest = Entry.path();
        if (!Largest.empty())
            break;
    }
    return Largest;
}

void TimeLevelBuild()
{
    const std::filesystem::path Path = LargestRealMap();
    std::vector<uint8_t> Bytes;
    if (Path.empty() || ZvkReadFile(Path.string(), ZvkLargestCourseFile, Bytes) != EZvkFileRead::Read)
    {
        std::printf("level build: skipped, no real maps beside the source tree\n");
        return;
    }
    const std::string Text(Bytes.begin(), Bytes.end());
    constexpr int Runs = 10;
    size_t Sections = 0;
    const Clock::time_point Start = Clock::now();
    for (int Run = 0; Run < Runs; ++Run)
    {
        zvk_world* World = zvk_world_create();
        zvk_map Map{};
        zvk_face_mesh Faces;
        zvk_mesh_init(&Faces);
        char Error[256] = {0};
        if (zvk_map_read(World, Text.c_str(), &Map, &Faces, nullptr, Error, sizeof Error))
        {
            const FZvkLevelGeometry Built = ZvkBuildLevelGeometry(Faces, {});
            Sections = Built.Sections.size() + ZvkBuildGateSections(ZvkDrawnGates(Faces), 0, {}).size();
            zvk_map_free(&Map);
        }
        zvk_mesh_free(&Faces);
        zvk_world_free(World);
    }
    std::printf("level build: %s (%zu bytes, %zu sections): %.2f ms a build over %d builds\n", Path.filename().c_str(), Text.size(), Sections,
                1000.0 * SecondsSince(Start) / Runs, Runs);
}

int TimeCourseFrames()
{
    std::string Error;
    // The window first: the game's start must find the display already open.
    std::unique_ptr<hv::GlContext> Gl = hv::GlContext::Create({"level_bench", 1280, 720, true, false}, Error);
    std::unique_ptr<hv::GlRenderer> Renderer = Gl ? hv::GlRenderer::Create(*Gl, Error) : nullptr;
    if (!Renderer)
    {
        std::fprintf(stderr, "level_bench: no window to draw in: %s\n", Error.c_str());
        return 1;
    }
    Gl->SetSwapInterval(0);
    const std::filesystem::path Profile = std::filesystem::temp_directory_path() / "halvorinth_level_bench";
    std::filesystem::create_directories(Profile);
    const std::vector<std::string> Arguments = {"-ZvkProjectDir=" ZVK_SOURCE_ROOT, "-ZvkProfileDir=" + Profile.string()};
    FZvkCommandLine::SetArguments(Arguments);
    hv::Harness Game(Arguments);
    hv::EngineOptions Options;
    Options.StartupMapPath = "Content/Maps/Startup.json";
    Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
    Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
    if (!Game.Start(Options, Error))
    {
        std::fprintf(stderr, "level_bench: %s\n", Error.c_str());
        return 1;
    }
    constexpr int Frames = 300;
    const Clock::time_point Start = Clock::now();
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        Game.Step(1, 0.008f);
        hv::SceneViewFamily Family;
        // From the start (x 0) to the finish (x 2200) at eye height.
        Family.Views.push_back({{2200.0 * Frame / Frames, 0.0, 88.0}, {0.0, 0.0, 0.0}, 90.0f, -1.0f});
        Renderer->BeginFrame(static_cast<uint64_t>(Frame) + 1);
        Renderer->RenderScene(Family, Game.GetRenderer().GetLastScene());
        Renderer->EndFrame();
    }
    // Reading the last picture back waits until every frame is drawn.
    std::vector<uint8_t> Pixels;
    int32_t Width = 0;
    int32_t Height = 0;
    Renderer->ReadPixels(Pixels, Width, Height);
    const double Seconds = SecondsSince(Start);
    std::printf("course frames: hv_first_steps at 1280x720: %.1f frames a second over %d frames\n", Frames / Seconds, Frames);
    std::filesystem::remove_all(Profile);
    return 0;
}
}

int main()
{
    TimeLevelBuild();
    return TimeCourseFrames();
}
