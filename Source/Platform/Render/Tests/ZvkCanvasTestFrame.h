#pragma once

#include "ZvkRenderTestScene.h"

#include "Platform/Public/World/ZvkCanvas.h"

// A renderer test that paints a canvas over the frame's scene.
class CanvasTest : public RenderTest
{
protected:
    void DrawCanvasFrame(const hv::Canvas& Drawn)
    {
        DescribeScene();
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        Renderer->DrawCanvas(Drawn);
        Renderer->EndFrame();
        EXPECT_EQ(glGetError(), 0u);
    }

    hv::Canvas MakeCanvas() const
    {
        hv::Canvas Made(Size, Size);
        Made.SetTextMeasurer(Renderer->GetTextMeasurer());
        return Made;
    }

    // The whole picture, rows from the top.
    std::vector<uint8_t> Picture()
    {
        std::vector<uint8_t> Rgba;
        int32_t W = 0;
        int32_t H = 0;
        EXPECT_TRUE(Renderer->ReadPixels(Rgba, W, H));
        EXPECT_EQ(W, Size);
        EXPECT_EQ(H, Size);
        return Rgba;
    }
};
