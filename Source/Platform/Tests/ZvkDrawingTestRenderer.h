#pragma once

#include "Platform/Public/World/ZvkRenderer.h"

// A renderer other than the null one that draws nothing itself: the render
// side takes what it was given as drawn.
class FZvkDrawingTestRenderer : public hv::Renderer
{
public:
    void BeginFrame(uint64_t) override {}
    void RenderScene(const hv::SceneViewFamily&, const hv::SceneContents&) override {}
    void DrawCanvas(const hv::Canvas&) override {}
    void EndFrame() override {}
    void RequestScreenshot(const hv::ScreenshotRequest&) override {}
    // Its requests are dropped, so none ever waits.
    bool IsScreenshotPending() const override { return false; }
};
