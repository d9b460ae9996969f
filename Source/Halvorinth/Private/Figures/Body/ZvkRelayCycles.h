#pragma once

#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>

// The two loops the native proportions layer over a pose: A stands with a
// slight sway, B steps twice a loop.
inline constexpr int ZvkRelayCycleFrames = 64;

struct FZvkRelayCycleFrame
{
    hv::Vector3 Root;
    std::array<hv::Quat, ZvkRelayBoneTotal> Rotations{};
};

using FZvkRelayCycle = std::array<FZvkRelayCycleFrame, ZvkRelayCycleFrames>;

const FZvkRelayCycle& ZvkRelayCycleA();
const FZvkRelayCycle& ZvkRelayCycleB();
// Phase in cycles, wrapped into [0, 1); neighbouring frames are interpolated.
FZvkRelayCycleFrame ZvkSampleRelayCycle(const FZvkRelayCycle& Cycle, double Phase);
