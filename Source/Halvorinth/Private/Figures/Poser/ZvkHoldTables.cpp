/*
 * Generates and serves the keyframes and contact points behind the hold poses. Tracks, roll clips
 * and turn curves are computed from start, peak and end rows by sine and smoothstep weights, while
 * the flip clips and the foot points are written out as constants. HoldTracks and RollTables each
 * fill one static object on first use and never change it afterwards. The lookup functions at the
 * end return spans into this static storage, so callers copy nothing and own nothing, and an
 * unknown key gives an empty span.
 */
#include "Game/Figures/Poser/ZvkHoldTables.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using FRow = FZvkHoldChannels;

double Smooth(double U)
{
    return U * U * (3.0 - 2.0 * U);
}

// A move's keys: from Start into Peak and back by sin(pi u), while one
// channel turns a whole circle; Start is the move's first key exactly.
std::vector<FZvkHoldTrackKey> TurningTrack(const FRow& Start, const FRow& Peak, int Keys, int DurationMs, int TurnChannel, double Turn)
{
    std::vector<FZvkHoldTrackKey> Track;
    for (int K = 0; K < Keys; ++K)
    {
        // Keys must be at least 2, or this divides by zero. The time below multiplies before
        // dividing, so the last key falls exactly on DurationMs.
        const double U = static_cast<double>(K) / (Keys - 1);
        const double W = std::sin(std::numbers::pi * U);
        FZvkHoldTrackKey Key{DurationMs * K / (Keys - 1), {}};
        for (int C = 0; C < ZvkHoldTrackChannels; ++C)
            Key.Q[C] = static_cast<float>(Start[C] + (Peak[C] - Start[C]) * W);
        // Has to follow the loop, which also writes this channel. The turn is kept unwrapped for
        // the sampler's linear blend: with 11 keys and 360, key 1 holds 0.028 * 360 = 10.08 and
        // key 5 holds 180.
        Key.Q[TurnChannel] = static_cast<float>(Start[TurnChannel] + Turn * Smooth(U));
        Track.push_back(Key);
    }
    return Track;
}

// A settling sequence: each channel eases from Start to End over the keys.
std::vector<FZvkHoldTrackKey> SettlingTrack(const FRow& Start, const FRow& End, int Keys, int DurationMs)
{
    std::vector<FZvkHoldTrackKey> Track;
    for (int K = 0; K < Keys; ++K)
    {
        // The easing goes into the values while the key times stay evenly spaced. Key 1 of the
        // 5-key landing is at 60 ms with U = 0.15625, so the height has risen from 24.5 to about
        // 25.2.
        const double U = Smooth(static_cast<double>(K) / (Keys - 1));
        FZvkHoldTrackKey Key{DurationMs * K / (Keys - 1), {}};
        for (int C = 0; C < ZvkHoldTrackChannels; ++C)
            Key.Q[C] = static_cast<float>(Start[C] + (End[C] - Start[C]) * U);
        Track.push_back(Key);
    }
    return Track;
}

//                              pitch roll yaw  height fwd  side  stand rsv  extL  extR  thL   thR   kneeL kneeR
constexpr FRow ForwardFlipStart{0, 0, 0, 34.67f, 2.19f, 1.18f, 0.934f, 116.1f, 1.038f, 0.83f, 130.8f, 101.4f, 174.0f, 94.1f};
constexpr FRow ForwardFlipTuck{0, 0, 0, 33.5f, 1.0f, 0.6f, 0.52f, 180, 0.46f, 0.44f, 62, 58, 70, 66};
constexpr FRow BackwardFlipStart{0, 0, 0, 34.2f, -1.6f, -0.9f, 0.92f, 118.0f, 1.0f, 0.86f, 128.0f, 104.0f, 172.0f, 98.0f};
constexpr FRow BackwardFlipTuck{0, 0, 0, 33.0f, -0.8f, -0.4f, 0.5f, 180, 0.44f, 0.46f, 60, 64, 68, 72};
constexpr FRow SideFlipStart{0, 0, 0, 33.8f, 0.6f, 0, 0.9f, 180, 0.95f, 0.95f, 150, 150, 160, 160};
constexpr FRow SideFlipTuck{0, 0, 0, 32.5f, 0.3f, 0, 0.5f, 180, 0.5f, 0.5f, 78, 78, 80, 80};
constexpr FRow FallPose{0, 0, 0, 40.59f, 1.94f, 1.57f, 0.4f, 79.55f, 0.39f, 0.411f, 79.0f, 80.1f, 44.0f, 42.5f};
// Indexed by the sub-kind of category 3. The last two rows mirror each other: roll, yaw and side
// change sign, and the left and right leg columns swap, so an edit to one needs the same edit to
// the other.
constexpr FRow JumpStances[4] = {
    {8, 0, 0, 30.5f, 1.2f, 0, 0.8f, 180, 0.72f, 0.97f, 118, 168, 150, 172},
    {-10, 0, 0, 31.0f, -1.0f, 0, 0.72f, 180, 0.62f, 0.66f, 104, 110, 120, 126},
    {2, -9, 4, 30.2f, 0.4f, -1.2f, 0.8f, 180, 0.74f, 0.9f, 124, 160, 150, 168},
    {2, 9, -4, 30.2f, 0.4f, 1.2f, 0.8f, 180, 0.9f, 0.74f, 160, 124, 168, 150},
};
constexpr FRow LandingStart{30, 0, 0, 24.5f, 0.4f, 0, 0.55f, 180, 0.7f, 0.7f, 118, 122, 104, 108};
constexpr FRow LandingEnd{8, 0, 0, 29.0f, 0, 0, 0.95f, 180, 0.97f, 0.97f, 174, 174, 172, 172};
constexpr FRow BackLandingStart{18, 0, 0, 23.8f, -1.2f, 0, 0.5f, 180, 0.66f, 0.68f, 110, 114, 98, 100};
constexpr FRow BackLandingEnd{6, 0, 0, 29.0f, 0, 0, 0.95f, 180, 0.97f, 0.97f, 174, 174, 172, 172};

struct FHoldTracks
{
    std::vector<FZvkHoldTrackKey> Flips[4];
    std::vector<FZvkHoldTrackKey> Jumps[4];
    std::vector<FZvkHoldTrackKey> Fall;
    std::vector<FZvkHoldTrackKey> Landings[2];
};

// The spans handed out by ZvkHoldTrack point into these vectors, so they must not be resized once
// built.
const FHoldTracks& HoldTracks()
{
    static const FHoldTracks Tracks = [] {
        FHoldTracks Made;
        Made.Flips[0] = TurningTrack(ForwardFlipStart, ForwardFlipTuck, 11, 550, 0, 360.0);
        Made.Flips[1] = TurningTrack(BackwardFlipStart, BackwardFlipTuck, 11, 550, 0, -360.0);
        // Channel 1 is roll, so the side flips turn about another axis than the first two. 800 ms
        // does not divide evenly by 15, so key times are truncated to 53, 106, 160 and so on,
        // ending on 800.
        Made.Flips[2] = TurningTrack(SideFlipStart, SideFlipTuck, 16, 800, 1, 360.0);
        Made.Flips[3] = TurningTrack(SideFlipStart, SideFlipTuck, 16, 800, 1, -360.0);
        // A single key makes the sampler return the same row at any time, so jumps and the fall
        // are still poses.
        for (int Stance = 0; Stance < 4; ++Stance)
            Made.Jumps[Stance] = {{0, JumpStances[Stance]}};
        Made.Fall = {{0, FallPose}};
        Made.Landings[0] = SettlingTrack(LandingStart, LandingEnd, 5, 240);
        Made.Landings[1] = SettlingTrack(BackLandingStart, BackLandingEnd, 6, 320);
        return Made;
    }();
    return Tracks;
}

//                                   torso head swing spread elbow wrist thSpread ankle height forward
constexpr FZvkFlipClipKey ForwardFlipClip[8] = {
    {0, {12, 18, 35, 22, 30, 0, 0, -5, 0, 0}},        {70, {30, 10, 70, 20, 95, 10, 4, 10, 1.5f, 0.4f}},
    {150, {52, 4, 105, 16, 125, 20, 6, 24, 2.5f, 0.6f}}, {230, {60, 0, 112, 14, 132, 22, 6, 28, 3.0f, 0.6f}},
    {310, {58, 0, 110, 14, 130, 22, 6, 28, 3.0f, 0.5f}}, {390, {44, 6, 90, 16, 110, 14, 5, 20, 2.2f, 0.3f}},
    {470, {24, 12, 55, 20, 60, 6, 3, 6, 1.0f, 0.1f}},  {550, {12, 16, 35, 22, 30, 0, 0, -5, 0, 0}},
};
// The times end at 550 like the flip tracks, because FlipClipPose reads both with one clock. The
// forward column is negative here and positive in the forward clip.
constexpr FZvkFlipClipKey BackwardFlipClip[8] = {
    {0, {4, 20, 20, 24, 28, 0, 0, -4, 0, 0}},          {70, {-6, 28, 60, 26, 80, 8, 4, 8, 1.5f, -0.4f}},
    {150, {30, 10, 100, 18, 120, 18, 6, 22, 2.5f, -0.6f}}, {230, {46, 4, 110, 14, 130, 22, 6, 28, 3.0f, -0.6f}},
    {310, {46, 4, 108, 14, 128, 22, 6, 28, 3.0f, -0.5f}}, {390, {32, 8, 86, 18, 104, 14, 5, 18, 2.2f, -0.3f}},
    {470, {14, 14, 48, 22, 54, 6, 3, 4, 1.0f, -0.1f}}, {550, {4, 18, 20, 24, 28, 0, 0, -4, 0, 0}},
};

// One roll clip row from the ball the roll curls into, scaled in by W.
FZvkForceMoveKey RollKey(int32_t TimeMs, double W, double Side)
{
    // The first 24 columns must keep the order of RollChannels, as they are matched by index
    // alone; the last two are the sole height and the forward target. At W = 0 every channel is 0,
    // so a roll starts and ends unbent.
    constexpr float Ball[26] = {40, 26, 0, 0, 0, 0, 0, 0, -40, 18, 105, 10, -40, 18, 105, 10, 100, 6, 145, -25, 100, 6, 145, -25, 3, 0};
    FZvkForceMoveKey Key{TimeMs, {}};
    for (int C = 0; C < 26; ++C)
        Key.Values[C] = static_cast<float>(Ball[C] * W);
    // The side rolls lean the head and torso into the roll.
    Key.Values[3] = static_cast<float>(10.0 * Side * W);
    Key.Values[5] = static_cast<float>(14.0 * Side * W);
    // The pitch has the same sign for both sides, whereas the two leans above flip with Side. At
    // full W a side roll has leans of 10 and 14 and a pitch of 20.
    Key.Values[6] = static_cast<float>(Side != 0.0 ? 20.0 * W : 0.0);
    return Key;
}

std::vector<FZvkForceMoveKey> RollClip(int Keys, int DurationMs, double Side)
{
    std::vector<FZvkForceMoveKey> Clip;
    for (int K = 0; K < Keys; ++K)
    {
        // The curl peaks halfway. Seven keys put one exactly there with W = 1; six keys straddle
        // it, so moves 7 and 8 reach only sin(0.4 pi), about 0.95 of the ball.
        const double U = static_cast<double>(K) / (Keys - 1);
        Clip.push_back(RollKey(DurationMs * K / (Keys - 1), std::sin(std::numbers::pi * U), Side));
    }
    return Clip;
}

std::vector<FZvkTurnCurveKey> TurnCurve(int Keys, int DurationMs)
{
    std::vector<FZvkTurnCurveKey> Curve;
    for (int K = 0; K < Keys; ++K)
    {
        const double U = static_cast<double>(K) / (Keys - 1);
        // Only the first channel is used, and it rises from 0 to 360 for every move.
        // ForceMoveClipPose picks the direction and the axis.
        Curve.push_back({DurationMs * K / (Keys - 1), {static_cast<float>(360.0 * Smooth(U)), 0, 0, 0, 0, 0}});
    }
    return Curve;
}

// Moves 5 to 8 last 1020, 1292, 952 and 918 ms.
constexpr int RollDurations[4] = {1020, 1292, 952, 918};
constexpr int RollClipKeys[4] = {7, 7, 6, 6};
// These counts space the turn keys about 35 ms apart in each move, for example 1020 / 29. The turn
// is thus sampled far more finely than the body clip. All four arrays are indexed by move minus 5.
constexpr int TurnCurveKeys[4] = {30, 38, 28, 27};
constexpr double RollSides[4] = {0.0, 0.0, 1.0, -1.0};

// Offsets from each bone's own position; the feet's lowest points sit on
// the floor in the rest pose.
constexpr FZvkSolePoint SolePoints[19] = {
    {13, -1, {4.6f, 0, -2.3f}, {}, 0.4f},      {13, -1, {2.6f, -0.9f, -2.4f}, {}, 0.3f}, {13, -1, {2.6f, 0.9f, -2.4f}, {}, 0.3f},
    {13, -1, {1.0f, 0, -2.45f}, {}, 0.25f},    {13, -1, {-1.4f, -0.6f, -2.2f}, {}, 0.5f}, {13, -1, {-1.4f, 0.6f, -2.2f}, {}, 0.5f},
    {16, -1, {4.6f, 0, -2.3f}, {}, 0.4f},      {16, -1, {2.6f, 0.9f, -2.4f}, {}, 0.3f},  {16, -1, {2.6f, -0.9f, -2.4f}, {}, 0.3f},
    {16, -1, {1.0f, 0, -2.45f}, {}, 0.25f},    {16, -1, {-1.4f, 0.6f, -2.2f}, {}, 0.5f},  {16, -1, {-1.4f, -0.6f, -2.2f}, {}, 0.5f},
    {12, 11, {0.9f, 0, 0}, {1.1f, 0, -6.5f}, 1.2f}, {15, 14, {0.9f, 0, 0}, {1.1f, 0, -6.5f}, 1.2f},
    {7, -1, {0, 0, -1.5f}, {}, 0.8f},          {10, -1, {0, 0, -1.5f}, {}, 0.8f},
    {6, -1, {0, 0, 0}, {}, 1.0f},              {9, -1, {0, 0, 0}, {}, 1.0f},
    {4, 3, {0, 0, 4.0f}, {0, 0, 1.0f}, 3.5f},
};

// The foot points lie at -2.7, the depth that the sole spheres above reach: 2.3 + 0.4, 2.4 + 0.3,
// 2.45 + 0.25 and 2.2 + 0.5. Pairs across bones 13 and 16 mirror Y, so with the feet placed
// symmetrically their midpoints fall on the centre line.
constexpr FZvkContactPair ContactPairs[14] = {
    {13, {4.6f, 0, -2.7f}, 16, {4.6f, 0, -2.7f}, 1.0f},       {13, {-1.4f, 0, -2.7f}, 16, {-1.4f, 0, -2.7f}, 1.0f},
    {13, {2.6f, -0.9f, -2.7f}, 16, {2.6f, 0.9f, -2.7f}, 1.0f}, {13, {2.6f, 0.9f, -2.7f}, 16, {2.6f, -0.9f, -2.7f}, 1.0f},
    {13, {1.0f, 0, -2.7f}, 16, {1.0f, 0, -2.7f}, 1.0f},       {13, {-1.4f, -0.6f, -2.7f}, 16, {-1.4f, 0.6f, -2.7f}, 1.0f},
    {13, {-1.4f, 0.6f, -2.7f}, 16, {-1.4f, -0.6f, -2.7f}, 1.0f}, {13, {4.6f, 0, -2.7f}, 13, {-1.4f, 0, -2.7f}, 0.5f},
    {16, {4.6f, 0, -2.7f}, 16, {-1.4f, 0, -2.7f}, 0.5f},      {12, {-0.8f, -0.1f, -12.3f}, 13, {0, 0, -2.7f}, 0.5f},
    {15, {-0.8f, 0.1f, -12.3f}, 16, {0, 0, -2.7f}, 0.5f},     {13, {2.0f, 0, -2.7f}, 16, {2.0f, 0, -2.7f}, 0.75f},
    {13, {0, 0, -2.7f}, 16, {0, 0, -2.7f}, 0.75f},            {13, {3.5f, 0, -2.7f}, 16, {3.5f, 0, -2.7f}, 0.75f},
};

struct FRollTables
{
    std::vector<FZvkForceMoveKey> Clips[4];
    std::vector<FZvkTurnCurveKey> Turns[4];
};

const FRollTables& RollTables()
{
    static const FRollTables Tables = [] {
        FRollTables Made;
        for (int Move = 0; Move < 4; ++Move)
        {
            // Clip and turn curve share one duration, so the body uncurls just as the turn
            // completes.
            Made.Clips[Move] = RollClip(RollClipKeys[Move], RollDurations[Move], RollSides[Move]);
            Made.Turns[Move] = TurnCurve(TurnCurveKeys[Move], RollDurations[Move]);
        }
        return Made;
    }();
    return Tables;
}
}

// Sub-kinds of category 1 count from 1, those of the other categories from 0, hence the single
// shift. Category 6 has no track here, as its data comes from the roll tables.
std::span<const FZvkHoldTrackKey> ZvkHoldTrack(uint8_t Category, int32_t SubKind)
{
    const FHoldTracks& Tracks = HoldTracks();
    if (Category == 1 && SubKind >= 1 && SubKind <= 4)
        return Tracks.Flips[SubKind - 1];
    if (Category == 3 && SubKind >= 0 && SubKind <= 3)
        return Tracks.Jumps[SubKind];
    if (Category == 4 && SubKind == 0)
        return Tracks.Fall;
    if (Category == 5 && (SubKind == 0 || SubKind == 1))
        return Tracks.Landings[SubKind];
    return {};
}

std::span<const FZvkFlipClipKey> ZvkFlipClip(int32_t SubKind)
{
    // Only sub-kinds 1 and 2 have a clip; the side flips are posed from their track alone.
    if (SubKind == 1)
        return ForwardFlipClip;
    if (SubKind == 2)
        return BackwardFlipClip;
    return {};
}

std::span<const FZvkForceMoveKey> ZvkForceMoveClip(int32_t Move)
{
    // The range test must come before the index, since Move - 5 is valid only for moves 5 to 8.
    if (Move < 5 || Move > 8)
        return {};
    return RollTables().Clips[Move - 5];
}

std::span<const FZvkTurnCurveKey> ZvkForceMoveTurnCurve(int32_t Move)
{
    if (Move < 5 || Move > 8)
        return {};
    return RollTables().Turns[Move - 5];
}

std::span<const FZvkSolePoint> ZvkSolePoints()
{
    return SolePoints;
}

std::span<const FZvkContactPair> ZvkContactPairs()
{
    return ContactPairs;
}
