#include "Game/Pawn/Framework/ZvkGraphicsPreferences.h"

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkRenderVariables.h"

#include <algorithm>

namespace
{
constexpr int32_t HalfWidth = 800;
constexpr int32_t HalfHeight = 450;
constexpr int32_t FullWidth = 1600;
constexpr int32_t FullHeight = 900;
const hv::LinearColor OpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
}

void ZvkApplyRenderPreferences(const FZvkPreferences& Preferences, hv::SceneViewFamily& Family)
{
    Family.Quality = static_cast<hv::RenderQuality>(std::clamp(Preferences.quality, 0, 3));
    Family.ScreenPercentage = static_cast<float>(std::clamp(Preferences.resolutionScale, 50, 100));
    // Low spends nothing on the edges; from Medium up one pass smooths them.
    hv::SetAntiAliasingMethod(Preferences.quality >= 1 ? hv::AntiAliasingMethod::PostProcess : hv::AntiAliasingMethod::None);
}

void ZvkApplyReflections(int32_t Reflections, hv::SceneCaptureComponent2D& Capture, hv::TextureRenderTarget2D& Target)
{
    const bool bFull = Reflections >= 2;
    Target.InitAutoFormat(bFull ? FullWidth : HalfWidth, bFull ? FullHeight : HalfHeight);
    Capture.bCaptureEveryFrame = Reflections > 0;
    // Off, the capture is left out of the frame altogether, so that not even
    // the first sight of it draws a reflection that would then stand still.
    if (Reflections > 0)
    {
        if (!Capture.IsActive())
            Capture.Activate();
        return;
    }
    if (Capture.IsActive())
        Capture.Deactivate();
    Target.Clear(OpaqueBlack);
}

int32_t ZvkShownReflections(const hv::SceneCaptureComponent2D& Capture, const hv::TextureRenderTarget2D& Target)
{
    if (!Capture.IsActive() || !Capture.bCaptureEveryFrame)
        return 0;
    return Target.SizeX >= FullWidth ? 2 : 1;
}
