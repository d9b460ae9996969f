/*
 * Brings up a widget host, a renderer and a running game in that order, then reads frames back and
 * saves them as PNG files. Start has to succeed before Shoot, which uses the renderer unchecked.
 */
#pragma once

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkGlGameEngine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A race drawn through OpenGL with the game's widgets painted over it, the
// front end left, for the chat's pictures.
struct FZvkChatGlRace
{
    // Declared first and so destroyed last: the engine goes before the renderer reference and the
    // widget host whose painter the renderer was given.
    std::unique_ptr<hv::UiViewportHost> Widgets;
    std::shared_ptr<hv::GlRenderer> Renderer;
    hv::Engine Engine;
    AZvkPawn* Player = nullptr;

    bool Start(hv::GlContext& Gl, int32_t Width, int32_t Height, std::string& Error)
    {
        Widgets = hv::UiViewportHost::Create(Error);
        Renderer = Widgets ? hv::GlRenderer::Create(Gl, Error) : nullptr;
        // Covers both creations, since a missing widget host leaves the renderer null too.
        if (!Renderer)
            return false;
        std::unique_ptr<hv::CanvasPainter> Painter = Widgets->PaintOverHud(Error);
        if (!Painter)
            return false;
        Renderer->SetCanvasPainter(std::move(Painter));
        if (!ZvkStartGlGame(Engine, Renderer, Width, Height, Error))
            return false;
        Player = Engine.GetWorld()->FindActor<AZvkPawn>();
        if (!Player)
        {
            Error = "no pawn in the race";
            return false;
        }
        Player->SetFrontEndOpen(false, false);
        Engine.Tick(0.016f);
        return true;
    }
    // The frame as drawn, and saved opaque under the name in the test's folder.
    bool Shoot(const std::string& FileName, std::vector<uint8_t>& Rgba, int32_t& W, int32_t& H, std::string& Error)
    {
        if (!Renderer->ReadPixels(Rgba, W, H))
            return false;
        // A copy, so the caller's Rgba keeps the alpha that was read while the saved picture has
        // bytes 3, 7, 11 and so on set to 255.
        hv::Image Saved{W, H, Rgba};
        for (size_t Alpha = 3; Alpha < Saved.Rgba.size(); Alpha += 4)
            Saved.Rgba[Alpha] = 255;
        return hv::WritePngFile((std::filesystem::current_path() / FileName).string(), Saved, Error);
    }
};
