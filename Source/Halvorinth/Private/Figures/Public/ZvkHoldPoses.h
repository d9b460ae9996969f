#pragma once

#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <array>
#include <cstdint>
#include <span>

// Which full-body action pose a racer's Force Jump view asks for.
// Categories: 0 none, 1 flip (moves 1 to 4), 3 jump stance, 4 fall,
// 5 landing, 6 roll (moves 5 to 8).
struct FZvkHoldKey
{
    uint8_t Category = 0;
    int32_t SubKind = 0;
    int32_t TimeMs = 0;
};

inline constexpr int ZvkHoldTrackChannels = 14;
using FZvkHoldChannels = std::array<float, ZvkHoldTrackChannels>;

// Stances only show where the airborne latch allows them.
FZvkHoldKey ZvkFigureHoldKey(const FZvkFigureActionState& Action, bool bAllowed);
int32_t ZvkHoldKeyId(const FZvkHoldKey& Key);
double ZvkHoldBlendTime(const FZvkHoldKey& Key);

// Mode 4 plays the flip clips, mode 2 the roll clips, mode 0 the tracks.
FZvkFigurePose ZvkBuildHoldPose(const FZvkHoldKey& Key, int Mode);

// The key's track sampled linearly at TimeMs; the default channels when it
// has no keys (then the flag is cleared).
FZvkHoldChannels ZvkSampleHoldTrack(const FZvkHoldKey& Key, int32_t TimeMs, bool& InOutFlag);
// Knee angle of a leg stretched to Extension of its length.
double ZvkKneeForExtension(double Extension);
hv::Vector3 ZvkFootContactCentroid(const FZvkRelayBonePose& Bones);
double ZvkLowestSoleHeight(const FZvkRelayBonePose& Bones);

// A keyframe with its channels, as the clip and curve tables hold them.
template <int Channels>
struct TZvkCurveKey
{
    int32_t TimeMs;
    float Values[Channels];
};

// Cubic Hermite through the keys (Catmull-Rom tangents, flat at both ends);
// the end values outside them, 0 without keys.
template <int Channels>
double ZvkEvalKeyCurve(std::span<const TZvkCurveKey<Channels>> Keys, int Channel, double TimeMs)
{
    const size_t Count = Keys.size();
    if (Count < 1)
        return 0.0;
    if (TimeMs <= Keys[0].TimeMs)
        return Keys[0].Values[Channel];
    if (TimeMs >= Keys[Count - 1].TimeMs)
        return Keys[Count - 1].Values[Channel];
    size_t I = 0;
    while (I + 1 < Count && Keys[I + 1].TimeMs <= TimeMs)
        ++I;
    const auto Value = [&](size_t K) { return static_cast<double>(Keys[K].Values[Channel]); };
    const auto Tangent = [&](size_t K) {
        if (K == 0 || K + 1 >= Count)
            return 0.0;
        return (Value(K + 1) - Value(K - 1)) / static_cast<double>(Keys[K + 1].TimeMs - Keys[K - 1].TimeMs);
    };
    const double Delta = Keys[I + 1].TimeMs - Keys[I].TimeMs;
    const double U = (TimeMs - Keys[I].TimeMs) / Delta;
    const double U2 = U * U;
    const double U3 = U2 * U;
    return (2.0 * U3 - 3.0 * U2 + 1.0) * Value(I) + (U3 - 2.0 * U2 + U) * Delta * Tangent(I) + (-2.0 * U3 + 3.0 * U2) * Value(I + 1) +
           (U3 - U2) * Delta * Tangent(I + 1);
}
