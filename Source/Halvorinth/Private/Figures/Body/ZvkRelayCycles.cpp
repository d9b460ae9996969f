/*
 * Generates two looping animations of 64 frames from sines and cosines and samples them at any
 * phase. Each loop is built on the first call of its accessor and kept as a constant, and
 * ZvkSampleRelayCycle blends two neighbouring frames of whichever loop it is given. The curves
 * must meet at the ends, because the frame after 63 is frame 0.
 */
#include "Game/Figures/Body/ZvkRelayCycles.h"

#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double Tau = 2.0 * std::numbers::pi;

// Bone indices of the cycle frames (skeleton order).
enum : int
{
    Pelvis = 0,
    Chest = 2,
    UpperArmL = 5,
    ForearmL = 6,
    UpperArmR = 8,
    ForearmR = 9,
    ThighL = 11,
    ShinL = 12,
    FootL = 13,
    ThighR = 14,
    ShinR = 15,
    FootR = 16
};

FZvkRelayCycle BuildStandingCycle()
{
    FZvkRelayCycle Cycle;
    for (int Frame = 0; Frame < ZvkRelayCycleFrames; ++Frame)
    {
        // Every term uses a whole multiple of Angle, so frame 64 would equal frame 0 and the loop
        // closes without a jump. Bones not assigned below keep their default rotation.
        const double Angle = Tau * Frame / ZvkRelayCycleFrames;
        FZvkRelayCycleFrame& Out = Cycle[Frame];
        Out.Root = {-0.15 + 0.03 * std::sin(Angle), 0.64 + 0.06 * std::sin(Angle), -0.85 + 0.02 * std::cos(2.0 * Angle)};
        Out.Rotations[Pelvis] = ZvkQx(1.5 * std::sin(Angle));
        Out.Rotations[Chest] = ZvkQy(1.0 + 0.8 * std::sin(2.0 * Angle));
        Out.Rotations[UpperArmL] = ZvkQx(-6.0) * ZvkQy(2.0 * std::sin(Angle));
        Out.Rotations[ForearmL] = ZvkQy(-12.0);
        Out.Rotations[UpperArmR] = ZvkQx(6.0) * ZvkQy(-2.0 * std::sin(Angle));
        Out.Rotations[ForearmR] = ZvkQy(-12.0);
        // Weight on the left leg, the right knee relaxed.
        Out.Rotations[ThighR] = ZvkQy(-26.0);
        // Thigh, shin and foot turn by -26, 52 and -26, which sum to zero at frame 0; the sway
        // then moves the knee by up to 2.
        Out.Rotations[ShinR] = ZvkQy(52.0 + 2.0 * std::sin(Angle));
        Out.Rotations[FootR] = ZvkQy(-26.0);
    }
    return Cycle;
}

FZvkRelayCycle BuildSteppingCycle()
{
    FZvkRelayCycle Cycle;
    for (int Frame = 0; Frame < ZvkRelayCycleFrames; ++Frame)
    {
        const double Angle = Tau * Frame / ZvkRelayCycleFrames;
        // Sideways from 0.357 at frame 0 to -0.751 at frame 24 and back; down twice a loop.
        const double Sideways = Frame <= 24 ? -0.197 + 0.554 * std::cos(std::numbers::pi * Frame / 24.0)
                                            : -0.197 - 0.554 * std::cos(std::numbers::pi * (Frame - 24) / 40.0);
        FZvkRelayCycleFrame& Out = Cycle[Frame];
        // Height is lowest, -1.236, at frames 0 and 32 and highest, -1.0, at frames 16 and 48,
        // where a leg is lifted furthest.
        Out.Root = {0.0, Sideways, -1.118 - 0.118 * std::cos(2.0 * Angle)};
        const double Step = std::sin(Angle);
        Out.Rotations[Pelvis] = ZvkQz(4.0 * Step);
        Out.Rotations[UpperArmL] = ZvkQy(-12.0 * Step);
        Out.Rotations[ForearmL] = ZvkQy(-20.0);
        Out.Rotations[UpperArmR] = ZvkQy(12.0 * Step);
        Out.Rotations[ForearmR] = ZvkQy(-20.0);
        // The left leg lifts in the first half of the loop and the right in the second; at frames
        // 0 and 32 neither does.
        const double LiftL = std::max(Step, 0.0);
        const double LiftR = std::max(-Step, 0.0);
        Out.Rotations[ThighL] = ZvkQy(-30.0 * LiftL);
        Out.Rotations[ShinL] = ZvkQy(60.0 * LiftL);
        Out.Rotations[FootL] = ZvkQy(-30.0 * LiftL);
        Out.Rotations[ThighR] = ZvkQy(-30.0 * LiftR);
        Out.Rotations[ShinR] = ZvkQy(60.0 * LiftR);
        Out.Rotations[FootR] = ZvkQy(-30.0 * LiftR);
    }
    return Cycle;
}
}

const FZvkRelayCycle& ZvkRelayCycleA()
{
    static const FZvkRelayCycle Cycle = BuildStandingCycle();
    return Cycle;
}

const FZvkRelayCycle& ZvkRelayCycleB()
{
    static const FZvkRelayCycle Cycle = BuildSteppingCycle();
    return Cycle;
}

FZvkRelayCycleFrame ZvkSampleRelayCycle(const FZvkRelayCycle& Cycle, double Phase)
{
    // Taking off the floor also wraps negative phases, -0.25 becoming 0.75. NaN and infinities
    // fall back to the start of the loop.
    const double Wrapped = std::isfinite(Phase) ? Phase - std::floor(Phase) : 0.0;
    // Phase 1.26 wraps to 0.26, position 16.64: frame 16 with fraction 0.64. A tiny negative phase
    // can round to exactly 1.0; the clamp then gives frame 63 with fraction 1, which is frame 0
    // again.
    const int Frame = std::clamp(static_cast<int>(std::floor(ZvkRelayCycleFrames * Wrapped)), 0, ZvkRelayCycleFrames - 1);
    const int Next = (Frame + 1) % ZvkRelayCycleFrames;
    const double Fraction = ZvkRelayCycleFrames * Wrapped - Frame;
    FZvkRelayCycleFrame Sample;
    Sample.Root = ZvkLerp(Cycle[Frame].Root, Cycle[Next].Root, Fraction);
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        Sample.Rotations[Bone] = ZvkSlerp(Cycle[Frame].Rotations[Bone], Cycle[Next].Rotations[Bone], Fraction);
    }
    return Sample;
}
