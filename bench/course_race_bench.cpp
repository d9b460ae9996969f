// Frames per second racing the bundled course at 1280x720: the pawn drives
// itself forward, jumping, and every frame is drawn from the game's own view
// (a plain timed run; it needs a display: run it under xvfb-run). Then the
// last scene again from fixed views turning about the pawn's eye, the game
// held still, for what drawing alone costs.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "bench_gl.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

// With a file name given, the last of the fixed views is also saved there
// as a PNG, to look at.
int main(int ArgumentCount, char** Given)
{
    std::string Error;
    // The window first: the game's start must find the display already open.
    const FZvkBenchWindow Window = ZvkOpenBenchWindow("course_race_bench", 1280, 720, Error);
    if (!Window.Renderer)
    {
        std::fprintf(stderr, "course_race_bench: no window to draw in: %s\n", Error.c_str());
        return 1;
    }
    hv::GlRenderer* Renderer = Window.Renderer.get();
    const std::filesystem::path Profile = std::filesystem::temp_directory_path() / "halvorinth_course_race_bench";
    std::filesystem::create_directories(Profile);
    const std::vector<std::string> Arguments = {"-ZvkProjectDir=" ZVK_SOURCE_ROOT, "-ZvkProfileDir=" + Profile.string()};
    hv::FZvkCommandLine::SetArguments(Arguments);
    hv::Harness Game(Arguments);
    hv::EngineOptions Options;
    Options.StartupMapPath = "Content/Maps/Startup.json";
    Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
    Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
    AZvkPawn* Pawn = Game.Start(Options, Error) ? Game.FindFirst<AZvkPawn>() : nullptr;
    if (!Pawn || !Game.TapKey("Escape"))
    {
        std::fprintf(stderr, "course_race_bench: the game did not start: %s\n", Error.c_str());
        return 1;
    }
    Game.Step(1, 0.0f);
    Pawn->Input().AutoDrive().bActive = true;
    const float StartX = Pawn->Run().GetSim().current.origin[0];

    constexpr int Frames = 240;
    const auto Start = std::chrono::steady_clock::now();
    const double CpuStart = ZvkProcessCpuSeconds();
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        Game.Step(1, 1.0f / 120.0f);
        Renderer->BeginFrame(static_cast<uint64_t>(Frame) + 1);
        Renderer->RenderScene(Game.GetRenderer().GetLastFamily(), Game.GetRenderer().GetLastScene());
        Renderer->EndFrame();
    }
    // Reading the last picture back waits until every frame is drawn.
    std::vector<uint8_t> Pixels;
    int32_t Width = 0;
    int32_t Height = 0;
    Renderer->ReadPixels(Pixels, Width, Height);
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    const double CpuSeconds = ZvkProcessCpuSeconds() - CpuStart;
    std::printf("course race: hv_first_steps at 1280x720: %.1f frames a second over %d frames, %.3f CPU seconds a frame, %.0f units raced\n",
                Frames / Seconds, Frames, CpuSeconds / Frames, Pawn->Run().GetSim().current.origin[0] - StartX);

    constexpr int Turns = 36;
    hv::SceneViewFamily Family = Game.GetRenderer().GetLastFamily();
    if (!Family.Views.empty())
    {
        const double Yaw = Family.Views[0].Rotation.Yaw;
        const FZvkFrameRun Run = ZvkTimeSceneFrames(*Renderer, Family, Game.GetRenderer().GetLastScene(), Turns,
                                                    [&](int Frame) { Family.Views[0].Rotation.Yaw = Yaw + Frame * 10.0; });
        std::printf("course views: %d fixed views at %dx%d: %.1f frames a second, %.3f CPU seconds a frame; last frame %d sections drawn, %d "
                    "left out of view, %d captures drawn\n",
                    Turns, Run.Width, Run.Height, Turns / Run.Seconds, Run.CpuSeconds / Turns, Run.SectionsDrawn, Run.SectionsCulled,
                    Run.CapturesDrawn);
        ZvkPrintFrameCosts("course views", *Renderer, Family, Game.GetRenderer().GetLastScene(), Turns,
                           [&](int Frame) { Family.Views[0].Rotation.Yaw = Yaw + Frame * 10.0; });
        hv::Image Picture;
        if (ArgumentCount > 1 && (!Renderer->ReadPixels(Picture.Rgba, Picture.Width, Picture.Height) || !hv::WritePngFile(Given[1], Picture, Error)))
            std::printf("course views: the last frame was not saved to %s: %s\n", Given[1], Error.c_str());
    }
    std::filesystem::remove_all(Profile);
    return 0;
}
