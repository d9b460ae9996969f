#pragma once
// What the graphics preferences change in the drawn picture: the
// renderer's quality and scale, read afresh for every frame, and the road
// reflections' capture, changed when the preference changes.
#include "Platform/Public/World/ZvkRenderer.h"

#include <cstdint>

namespace hv
{
class SceneCaptureComponent2D;
class TextureRenderTarget2D;
}
struct FZvkPreferences;

// The quality preset (0 low to 3 epic) and the render scale in per cent.
void ZvkApplyRenderPreferences(const FZvkPreferences& Preferences, hv::SceneViewFamily& Family);

// Road reflections 0 stop the capture and black its target; 1 capture at
// 800 x 450 and 2 at 1600 x 900, every frame.
void ZvkApplyReflections(int32_t Reflections, hv::SceneCaptureComponent2D& Capture, hv::TextureRenderTarget2D& Target);
// The reflections level that the capture and its target show now.
int32_t ZvkShownReflections(const hv::SceneCaptureComponent2D& Capture, const hv::TextureRenderTarget2D& Target);
