#pragma once

#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include <vector>

namespace hv
{
// Accepts every drawing call without a GPU and keeps what the last frame
// drew, so tests can see it.
class NullRenderer : public Renderer
{
public:
    void BeginFrame(uint64_t FrameNumber) override;
    void RenderScene(const SceneViewFamily& Family, const SceneContents& Scene) override;
    void DrawCanvas(const Canvas& Drawn) override;
    void EndFrame() override;
    void RequestScreenshot(const ScreenshotRequest& Request) override;
    bool IsScreenshotPending() const override { return !Pending.empty(); }

    uint64_t GetFramesBegun() const { return FramesBegun; }
    uint64_t GetFramesEnded() const { return FramesEnded; }
    uint64_t GetScenesRendered() const { return ScenesRendered; }
    const SceneViewFamily& GetLastFamily() const { return LastFamily; }
    const SceneContents& GetLastScene() const { return LastScene; }
    const std::vector<CanvasItem>& GetLastCanvasItems() const { return LastCanvasItems; }
    // Requests that a finished frame has taken, in order.
    const std::vector<ScreenshotRequest>& GetScreenshots() const { return Taken; }

private:
    uint64_t CurrentFrame = 0;
    uint64_t FramesBegun = 0;
    uint64_t FramesEnded = 0;
    uint64_t ScenesRendered = 0;
    SceneViewFamily LastFamily;
    SceneContents LastScene;
    std::vector<CanvasItem> LastCanvasItems;
    std::vector<ScreenshotRequest> Pending;
    std::vector<ScreenshotRequest> Taken;
};
}
