/*
 * Draws nothing but counts frames and scenes and keeps the last scene, view family and canvas
 * items for inspection. Screenshot requests wait until EndFrame.
 */
#include "Platform/Public/World/ZvkNullRenderer.h"

namespace hv
{
void NullRenderer::BeginFrame(uint64_t FrameNumber)
{
    CurrentFrame = FrameNumber;
    ++FramesBegun;
    LastCanvasItems.clear();
}

void NullRenderer::RenderScene(const SceneViewFamily& Family, const SceneContents& Scene)
{
    ++ScenesRendered;
    LastFamily = Family;
    LastScene = Scene;
}

void NullRenderer::DrawCanvas(const Canvas& Drawn)
{
    LastCanvasItems = Drawn.GetItems();
}

void NullRenderer::EndFrame()
{
    ++FramesEnded;
    for (ScreenshotRequest& Request : Pending)
    {
        // Set before the callback and the move, so the stored request carries the frame that
        // served it.
        Request.FrameNumber = CurrentFrame;
        // There is no picture, so the callback gets zero sizes and no pixels.
        if (Request.OnCaptured)
            Request.OnCaptured(0, 0, {});
        Taken.push_back(std::move(Request));
    }
    Pending.clear();
}

void NullRenderer::RequestScreenshot(const ScreenshotRequest& Request)
{
    Pending.push_back(Request);
}
}
