#pragma once

#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "ZvkPawnTestFixture.h"

#include <memory>
#include <string>

// The game started on the bundled course with a renderer that draws for
// real, the view of the given size, ticked by the test itself.
inline bool ZvkStartGlGame(hv::Engine& Engine, std::shared_ptr<hv::GlRenderer> Renderer, int32_t Width, int32_t Height, std::string& OutError)
{
    hv::EngineOptions Options;
    Options.StartupMapJson = ZvkStartupMapJson(ZvkFirstStepsMap);
    Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
    Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
    Options.ViewSizeX = Width;
    Options.ViewSizeY = Height;
    Options.RendererOverride = std::move(Renderer);
    return Engine.Start(Options, OutError);
}
