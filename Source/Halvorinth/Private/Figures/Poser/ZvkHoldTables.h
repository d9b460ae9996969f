#pragma once

#include "Game/Figures/Public/ZvkHoldPoses.h"

#include <span>

// The constant tables the hold poses are built from.
struct FZvkHoldTrackKey
{
    int32_t TimeMs;
    FZvkHoldChannels Q;
};

// Flip clip channels: torso pitch, head pitch, arm swing, spread, elbow,
// wrist, thigh spread, ankle, contact height and contact forward.
using FZvkFlipClipKey = TZvkCurveKey<10>;
// Roll clip channels: the 24 angle channels of the table's order, then the
// lowest-sole height and the contact forward target.
using FZvkForceMoveKey = TZvkCurveKey<26>;
using FZvkTurnCurveKey = TZvkCurveKey<6>;

struct FZvkSolePoint
{
    int32_t Bone;
    int32_t SecondBone;
    float Point[3];
    float SecondPoint[3];
    float Radius;
};

struct FZvkContactPair
{
    int32_t Bone;
    float Point[3];
    int32_t SecondBone;
    float SecondPoint[3];
    float Weight;
};

// Empty for a key without a track.
std::span<const FZvkHoldTrackKey> ZvkHoldTrack(uint8_t Category, int32_t SubKind);
std::span<const FZvkFlipClipKey> ZvkFlipClip(int32_t SubKind);
std::span<const FZvkForceMoveKey> ZvkForceMoveClip(int32_t Move);
std::span<const FZvkTurnCurveKey> ZvkForceMoveTurnCurve(int32_t Move);
std::span<const FZvkSolePoint> ZvkSolePoints();
std::span<const FZvkContactPair> ZvkContactPairs();
