#pragma once

#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <memory>
#include <string>

class AZvkRacerFigure;
namespace hv
{
class Actor;
class SceneCaptureComponent2D;
class TextureRenderTarget2D;
class World;
}

struct FZvkSuitTargetSize
{
    int32_t Width = 0;
    int32_t Height = 0;
};
// The target for a widget of Width x Height: the long side 1.5 times the
// widget's (256..1024) in steps of 32, the short side by the aspect
// (0.25..4), at least 64.
FZvkSuitTargetSize ZvkSuitPreviewTargetSize(double Width, double Height);

// One racer figure on a pedestal in a lit studio, filmed into a render
// target of its own. It captures on demand only: a run of captures after
// each change, at most 30 a second, so a still figure costs nothing.
class FZvkSuitPreviewScene
{
public:
    explicit FZvkSuitPreviewScene(const std::string& CharacterId);
    ~FZvkSuitPreviewScene();
    FZvkSuitPreviewScene(const FZvkSuitPreviewScene&) = delete;
    FZvkSuitPreviewScene& operator=(const FZvkSuitPreviewScene&) = delete;

    // False, changing nothing, for a size under 1 or anything not finite.
    bool Update(double Width, double Height, float Yaw, const hv::LinearColor& Glow, double Now, const FZvkSurfaceColors& Colors, bool bTimingBand);
    void Teardown();

    const std::shared_ptr<hv::TextureRenderTarget2D>& GetRenderTarget() const { return RenderTarget; }
    int32_t GetPendingCaptures() const { return PendingCaptures; }
    int32_t GetCaptureCount() const { return CaptureCount; }
    bool IsPreparing() const { return bWasPreparing; }
    AZvkRacerFigure* GetFigure() const { return Figure; }
    hv::SceneCaptureComponent2D* GetCapture() const { return Capture; }
    hv::World* GetWorld() const { return World.get(); }
    FZvkSuitTargetSize GetRenderSize() const { return RenderSize; }

private:
    void FrameCamera();
    void CaptureOnce(double Now);

    std::unique_ptr<hv::World> World;
    hv::Actor* Holder = nullptr;
    std::shared_ptr<hv::TextureRenderTarget2D> RenderTarget;
    hv::SceneCaptureComponent2D* Capture = nullptr;
    AZvkRacerFigure* Figure = nullptr;
    bool bWasPreparing = true;
    FZvkSuitTargetSize RenderSize;
    FZvkSurfaceColors LastColors;
    hv::LinearColor LastGlow{0.0f, 0.0f, 0.0f, 0.0f};
    float LastYaw = 3.402823466e38f;
    double LastCaptureTime = -1.0;
    int32_t PendingCaptures = 0;
    int32_t CaptureCount = 0;
};
