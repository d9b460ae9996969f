#pragma once

// What the drawing benchmarks share: a hidden window with the swap interval
// off (frames are not held to the display), and a timed run of scene frames.
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FZvkBenchWindow
{
    std::unique_ptr<hv::GlContext> Gl;
    std::unique_ptr<hv::GlRenderer> Renderer;
};

// Renderer is empty, with Error saying why, where no context can be made.
inline FZvkBenchWindow ZvkOpenBenchWindow(const char* Title, int32_t Width, int32_t Height, std::string& Error)
{
    FZvkBenchWindow Window;
    Window.Gl = hv::GlContext::Create({Title, Width, Height, true, false}, Error);
    if (Window.Gl)
        Window.Renderer = hv::GlRenderer::Create(*Window.Gl, Error);
    if (Window.Renderer)
        Window.Gl->SetSwapInterval(0);
    return Window;
}

// The process's processor time, every thread's: llvmpipe shades on many
// threads at once, so wall time alone hides what a frame costs.
inline double ZvkProcessCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct FZvkFrameRun
{
    double Seconds = 0.0;
    double CpuSeconds = 0.0;
    // Of the last frame: mesh sections drawn and left out over its passes.
    int32_t SectionsDrawn = 0;
    int32_t SectionsCulled = 0;
    int32_t CapturesDrawn = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// One frame drawn first (shaders and uploads), then Frames timed ones;
// the closing read-back waits for the rasteriser to finish them all.
inline FZvkFrameRun ZvkTimeSceneFrames(hv::GlRenderer& Renderer, hv::SceneViewFamily& Family, const hv::SceneContents& Scene, int Frames,
                                       const std::function<void(int)>& BeforeFrame = {})
{
    const auto DrawFrame = [&](int Number)
    {
        Renderer.BeginFrame(static_cast<uint64_t>(Number));
        Renderer.RenderScene(Family, Scene);
        Renderer.EndFrame();
    };
    DrawFrame(0);
    const auto Start = std::chrono::steady_clock::now();
    const double CpuStart = ZvkProcessCpuSeconds();
    for (int Frame = 1; Frame <= Frames; ++Frame)
    {
        if (BeforeFrame)
            BeforeFrame(Frame);
        DrawFrame(Frame);
    }
    FZvkFrameRun Run;
    Run.SectionsDrawn = Renderer.GetFrameStats().SectionsDrawn;
    Run.SectionsCulled = Renderer.GetFrameStats().SectionsCulled;
    Run.CapturesDrawn = Renderer.GetFrameStats().CapturesDrawn;
    std::vector<uint8_t> Pixels;
    Renderer.ReadPixels(Pixels, Run.Width, Run.Height);
    Run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    Run.CpuSeconds = ZvkProcessCpuSeconds() - CpuStart;
    return Run;
}

// The same frames again in the renderer's measuring mode, GL waited for at
// the end of every part: what each part, and each shading family of the
// main views' draws, cost a frame, printed under Title. The waits make
// these frames dearer than the timed ones; the shares are the point.
inline void ZvkPrintFrameCosts(const char* Title, hv::GlRenderer& Renderer, hv::SceneViewFamily& Family, const hv::SceneContents& Scene, int Frames,
                               const std::function<void(int)>& BeforeFrame = {})
{
    Renderer.SetMeasuring(true);
    hv::GlFrameCosts Sum;
    for (int Frame = 1; Frame <= Frames; ++Frame)
    {
        if (BeforeFrame)
            BeforeFrame(Frame);
        Renderer.BeginFrame(static_cast<uint64_t>(Frame));
        Renderer.RenderScene(Family, Scene);
        Renderer.EndFrame();
        Sum.Add(Renderer.GetFrameStats().Costs);
    }
    Renderer.SetMeasuring(false);
    const double PerFrame = 1.0 / std::max(Sum.Frames, 1);
    std::printf("%s: measured over %d frames, %.4f CPU seconds a frame with GL waited for after each part:\n", Title, Sum.Frames, Sum.Total() * PerFrame);
    for (size_t Part = 0; Part < hv::GlFramePartCount; ++Part)
        if (Sum.PartSeconds[Part] > 0.0)
            std::printf("  %-22s %.4f s  %5.1f%%\n", hv::GlFrameCosts::PartName(static_cast<hv::GlFramePart>(Part)), Sum.PartSeconds[Part] * PerFrame,
                        100.0 * Sum.PartSeconds[Part] / std::max(Sum.Total(), 1e-12));
    for (size_t Family = 0; Family < hv::GlShadingFamilyCount; ++Family)
        if (Sum.FamilyDraws[Family] > 0)
            std::printf("    draws of %-18s %.4f s  %.1f draws a frame\n", hv::GlFrameCosts::FamilyName(static_cast<hv::ShadingFamily>(Family)),
                        Sum.FamilySeconds[Family] * PerFrame, Sum.FamilyDraws[Family] * PerFrame);
}
