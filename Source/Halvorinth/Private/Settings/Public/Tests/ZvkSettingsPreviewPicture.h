/*
 * Starts the game engine on a real OpenGL context, steps it, finds widgets by tag and reads the
 * drawn picture back. SetUp builds in dependency order: context, widget host, renderer, painter,
 * engine, then the player's pawn. A test calls TickFor to let frames pass, then Shoot, which fills
 * the pixels that At reads.
 */
#pragma once

// The running game drawn through OpenGL at 1920 x 1080, the widgets painted
// through the renderer's own textures so that a render target shows what
// the renderer's captures drew into it.
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkGlGameEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

class FZvkSettingsPreviewPicture : public FZvkGameTest
{
protected:
    static constexpr int32_t Width = 1920;
    static constexpr int32_t Height = 1080;

    void SetUp() override
    {
        FZvkGameTest::SetUp();
        std::string Error;
        Gl = hv::GlContext::Create({"settings preview", Width, Height, true, false}, Error);
        // A machine without OpenGL skips the test instead of failing it; TearDown still runs, with
        // bStarted false.
        if (!Gl)
            GTEST_SKIP() << "no OpenGL context: " << Error;
        Widgets = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Widgets) << Error;
        Renderer = hv::GlRenderer::Create(*Gl, Error);
        ASSERT_TRUE(Renderer) << Error;
        std::unique_ptr<hv::CanvasPainter> Painter = Widgets->PaintOverHud(Error, &Renderer->GetTextureCache());
        ASSERT_TRUE(Painter) << Error;
        Renderer->SetCanvasPainter(std::move(Painter));
        ASSERT_TRUE(ZvkStartGlGame(Engine, Renderer, Width, Height, Error)) << Error;
        // Set only once the start has succeeded, so TearDown never stops an engine that did not
        // start.
        bStarted = true;
        Player = Engine.GetWorld()->FindActor<AZvkPawn>();
        ASSERT_TRUE(Player);
    }
    // The engine drops its renderer, the renderer its painter over the
    // widgets, and the context goes last: the members' own order.
    void TearDown() override
    {
        if (bStarted)
            Engine.Stop();
        FZvkGameTest::TearDown();
    }
    // Frames on the wall clock, which the scene's captures are spaced by.
    void TickFor(double Seconds)
    {
        const double Until = hv::MonotonicSeconds() + Seconds;
        // Runs at least 10 frames and at most 400, even if time is left. Each tick advances the
        // game by 0.016 s whatever the wall clock says: at 5 ms a tick, TickFor(0.5) runs about
        // 100 frames, or 1.6 s of game time.
        for (int32_t Frame = 0; Frame < 400 && (Frame < 10 || hv::MonotonicSeconds() < Until); ++Frame)
            Engine.Tick(0.016f);
    }
    std::shared_ptr<hv::Widget> Find(const std::string& Tag) const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = ZvkFirstWidget(Root, [&](const hv::Widget& Each) { return Each.Tag == Tag; }))
                return Found;
        return nullptr;
    }
    std::shared_ptr<SZvkMainMenu> Menu() const
    {
        // Looks at the roots alone, by type, so a menu nested inside another widget is not found.
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = std::dynamic_pointer_cast<SZvkMainMenu>(Root))
                return Found;
        return nullptr;
    }
    // Four bytes a pixel, row by row: in a picture 1920 wide, At(10, 2) starts at byte 15400.
    // Needs an earlier Shoot and a point inside the picture.
    const uint8_t* At(int32_t X, int32_t Y) const { return &Pixels[(static_cast<size_t>(Y) * PictureW + static_cast<size_t>(X)) * 4]; }
    void Shoot(const std::string& Name)
    {
        ASSERT_TRUE(Renderer->ReadPixels(Pixels, PictureW, PictureH));
        // Alpha is forced opaque in this copy only; Pixels keeps the alpha that was read.
        hv::Image Saved{PictureW, PictureH, Pixels};
        for (size_t Alpha = 3; Alpha < Saved.Rgba.size(); Alpha += 4)
            Saved.Rgba[Alpha] = 255;
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / Name).string(), Saved, Error)) << Error;
    }

    std::unique_ptr<hv::GlContext> Gl;
    std::unique_ptr<hv::UiViewportHost> Widgets;
    std::shared_ptr<hv::GlRenderer> Renderer;
    hv::Engine Engine;
    bool bStarted = false;
    AZvkPawn* Player = nullptr;
    std::vector<uint8_t> Pixels;
    int32_t PictureW = 0;
    int32_t PictureH = 0;
};
