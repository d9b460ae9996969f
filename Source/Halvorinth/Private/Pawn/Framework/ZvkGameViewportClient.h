#pragma once

#include "Platform/Public/World/ZvkViewport.h"

// Lighting, sky lighting and global illumination off for fullbright, on
// otherwise; the unlit view mode always on. True when any of the four changed.
bool ZvkApplyFullbrightShowFlags(hv::ShowFlags& Flags, bool bFullbright);

// Applies the player's brightness, fullbright, quality and render scale
// preferences before every draw.
class UZvkGameViewportClient : public hv::GameViewportClient
{
    HV_CLASS(UZvkGameViewportClient, hv::GameViewportClient)

public:
    void Draw(hv::Canvas& Target) override;
    void SetupViewFamily(hv::SceneViewFamily& Family) override;
};
