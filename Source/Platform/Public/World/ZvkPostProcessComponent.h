#pragma once

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkRenderer.h"

namespace hv
{
// Post-process settings for every view of the world: of the visible ones
// the highest priority wins (the first of equals), blended over the view's
// own settings by its weight.
class PostProcessComponent : public SceneComponent
{
    HV_CLASS(PostProcessComponent, SceneComponent)

public:
    PostProcessSettings Settings;
    float Priority = 0.0f;
    float BlendWeight = 1.0f;
};

// Each setting moved from Target towards Volume's by Weight (0 to 1).
void BlendPostProcess(PostProcessSettings& Target, const PostProcessSettings& Volume, float Weight);
}
