#pragma once

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkGlGameEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game drawn for real through OpenGL with the widget host over the HUD,
// and what its frame read back holds.
namespace ZvkConsolePicture
{
inline constexpr int32_t Width = 960;
inline constexpr int32_t Height = 540;

struct FPicture
{
    std::vector<uint8_t> Rgba;
    int32_t W = 0;
    int32_t H = 0;

    const uint8_t* At(int32_t X, int32_t Y) const { return &Rgba[(static_cast<size_t>(Y) * W + X) * 4]; }
    bool Near(int32_t X, int32_t Y, int32_t R, int32_t G, int32_t B, int32_t Slack) const
    {
        const uint8_t* P = At(X, Y);
        return std::abs(P[0] - R) <= Slack && std::abs(P[1] - G) <= Slack && std::abs(P[2] - B) <= Slack;
    }
    int32_t Count(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, const std::function<bool(const uint8_t*)>& Test) const
    {
        int32_t Found = 0;
        for (int32_t Y = Top; Y < Bottom; ++Y)
            for (int32_t X = Left; X < Right; ++X)
                Found += Test(At(X, Y)) ? 1 : 0;
        return Found;
    }
    int32_t CountNear(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t R, int32_t G, int32_t B, int32_t Slack) const
    {
        return Count(Left, Top, Right, Bottom, [&](const uint8_t* P) {
            return std::abs(P[0] - R) <= Slack && std::abs(P[1] - G) <= Slack && std::abs(P[2] - B) <= Slack;
        });
    }
};

// The game with its widgets; Player is null when it could not start.
struct FGameWithWidgets
{
    std::unique_ptr<hv::UiViewportHost> Widgets;
    std::shared_ptr<hv::GlRenderer> Renderer;
    hv::Engine Engine;
    AZvkPawn* Player = nullptr;

    ~FGameWithWidgets()
    {
        if (Player)
            Engine.Stop();
    }

    bool Start(hv::GlContext& Gl, std::string& Error)
    {
        Widgets = hv::UiViewportHost::Create(Error);
        if (!Widgets || !(Renderer = hv::GlRenderer::Create(Gl, Error)))
            return false;
        std::unique_ptr<hv::CanvasPainter> Painter = Widgets->PaintOverHud(Error);
        if (!Painter)
            return false;
        Renderer->SetCanvasPainter(std::move(Painter));
        if (!ZvkStartGlGame(Engine, Renderer, Width, Height, Error))
            return false;
        Player = Engine.GetWorld()->FindActor<AZvkPawn>();
        // Signed in and racing: the sign-in window leaves the desktop.
        if (Player)
            Player->SetFrontEndOpen(false, false);
        Engine.Tick(0.016f);
        return Player != nullptr;
    }

    // The slide runs on the wall clock: frames for at least its 0.21 s.
    void TickFor(double Seconds)
    {
        const double Until = hv::MonotonicSeconds() + Seconds;
        for (int32_t Frame = 0; Frame < 600 && (Frame < 10 || hv::MonotonicSeconds() < Until); ++Frame)
            Engine.Tick(0.016f);
    }

    // The frame read back, also written as an opaque PNG under Name.
    FPicture Shoot(const std::string& Name)
    {
        FPicture Shot;
        EXPECT_TRUE(Renderer->ReadPixels(Shot.Rgba, Shot.W, Shot.H));
        EXPECT_EQ(Shot.W, Width);
        hv::Image Saved{Shot.W, Shot.H, Shot.Rgba};
        for (size_t Alpha = 3; Alpha < Saved.Rgba.size(); Alpha += 4)
            Saved.Rgba[Alpha] = 255;
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / Name).string(), Saved, Error)) << Error;
        return Shot;
    }
};
}
