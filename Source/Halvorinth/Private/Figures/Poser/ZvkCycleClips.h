#pragma once

#include "Game/Figures/Public/ZvkFigurePose.h"

#include <array>

// The three 64-frame gait clips, kept in single precision: a frame is the
// root offset followed by the 17 local bone rotations (x, y, z, w).
inline constexpr int ZvkCycleClipFrames = 64;

struct FZvkCycleClipFrame
{
    float Root[3];
    float Rotations[ZvkRelayBoneTotal][4];
};

using FZvkCycleClip = std::array<FZvkCycleClipFrame, ZvkCycleClipFrames>;

// The slow gait, the fast run and the crouched walk.
const FZvkCycleClip& ZvkJogCycleClip();
const FZvkCycleClip& ZvkRunCycleClip();
const FZvkCycleClip& ZvkCrouchCycleClip();

// A default pose carrying the clip at Phase cycles as its explicit part,
// with PoseWeight = Weight; neighbouring frames are interpolated.
FZvkFigurePose ZvkSampleCycleClip(const FZvkCycleClip& Clip, double Phase, double Weight);
