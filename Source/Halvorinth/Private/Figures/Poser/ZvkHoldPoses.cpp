/*
 * Turns an action state into a full-body pose for flips, jumps, falls, landings and rolls.
 * ZvkFigureHoldKey reduces the state to a category, a sub-kind and a time, and ZvkBuildHoldPose
 * picks a builder from that key: TrackPose reads a coarse track, FlipClipPose adds a finer clip to
 * it, and ForceMoveClipPose uses a roll clip with a turn curve. The two clip builders set the
 * angles first, evaluate the bones and only then shift BaseOffset, because the contact points they
 * aim at depend on those angles. ApplyHoldPose runs this chain, corrects the result for yaw and
 * crouch, and blends it in from HoldFromPose.
 */
#include "Game/Figures/Public/ZvkHoldPoses.h"

#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Figures/Poser/ZvkHoldTables.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
// Channels of a track without keys: standing straight at rest height.
constexpr FZvkHoldChannels DefaultChannels{0, 0, 0, 29.15f, 0, 0, 1, 180, 1, 1, 180, 180, 180, 180};
// Model units per track unit of height and offset.
constexpr double TrackScale = 0.97770154;
// The knee angle of the straight leg.
constexpr double StraightKnee = 174.96;

double Degrees(double Radians)
{
    return Radians * 180.0 / std::numbers::pi;
}

hv::Vector3 Vector(const float (&V)[3])
{
    return {V[0], V[1], V[2]};
}

// Point is given in the bone's own frame, so it is turned by the bone's rotation before the bone's
// position is added.
hv::Vector3 OnBone(const FZvkRelayBonePose& Bones, int32_t Bone, const float (&Point)[3])
{
    return Bones.Positions[Bone] + ZvkRotate(Bones.Rotations[Bone], Vector(Point));
}

FZvkRelayBonePose Evaluated(const FZvkFigurePose& Pose)
{
    FZvkRelayBonePose Bones;
    ZvkEvaluateRelayPose(Pose, Bones);
    return Bones;
}

void SetArms(FZvkFigurePose& Pose, float Swing, float Spread, float Elbow, float Wrist)
{
    Pose.UpperArmLSwing = Pose.UpperArmRSwing = Swing;
    Pose.UpperArmLSpread = Pose.UpperArmRSpread = Spread;
    Pose.ElbowL = Pose.ElbowR = Elbow;
    Pose.WristL = Pose.WristR = Wrist;
}

// The track stores a straight thigh as 180, hence the 180 - Q steps. A key without a track gets
// DefaultChannels, whose height comes to 29.15 * 0.97770154 - 28.5, or about 0, so the figure
// stands at its base.
FZvkFigurePose TrackPose(const FZvkHoldKey& Key)
{
    bool bFlag = Key.Category == 5;
    const FZvkHoldChannels Q = ZvkSampleHoldTrack(Key, Key.TimeMs, bFlag);
    FZvkFigurePose Pose;
    Pose.GroundWeight = Key.Category == 5 ? 1.0f : 0.0f;
    Pose.BaseOffset = {TrackScale * Q[4], TrackScale * Q[5], TrackScale * Q[3] - 28.5};
    Pose.PelvisYaw = -Q[2];
    Pose.KneeL = static_cast<float>(ZvkKneeForExtension(Q[8]));
    Pose.KneeR = static_cast<float>(ZvkKneeForExtension(Q[9]));
    if (Key.Category == 5)
    {
        // Landing: q0 is the torso's pitch, the thighs share part of it.
        Pose.TorsoPitch = Q[0];
        Pose.HeadPitch = -0.5f * Q[0];
        const double Share = 0.6 * Q[0];
        // With the first forward landing key, Q[0] = 30 and Q[10] = 118 give 180 - 118 - 18 = 44.
        // The ankles below are derived from these swings, so they have to be set afterwards.
        Pose.ThighLSwing = static_cast<float>(std::max(180.0 - Q[10] - Share, 0.0));
        Pose.ThighRSwing = static_cast<float>(std::max(180.0 - Q[11] - Share, 0.0));
        Pose.ThighLSpread = Pose.ThighRSpread = 6.0f;
        Pose.AnkleL = Pose.KneeL - Pose.ThighLSwing;
        Pose.AnkleR = Pose.KneeR - Pose.ThighRSwing;
        SetArms(Pose, 28, 18, 52, 0);
        return Pose;
    }
    // The lower the stance, the more the trunk and arms fold.
    const float M = static_cast<float>(std::clamp((0.95 - Q[6]) * 1.5384616, 0.0, 1.0));
    // M is 0 for a stance of 0.95 or more and reaches 1 at 0.3, as 1.5384616 is 1 / 0.65. A stance
    // of 0.8 gives about 0.23, so the torso pitches 2.3 and the arms swing about 35.4.
    Pose.PelvisPitch = Q[0];
    Pose.PelvisRoll = Q[1];
    Pose.TorsoPitch = 10.0f * M;
    Pose.HeadPitch = 6.0f * M;
    SetArms(Pose, 25.0f + 45.0f * M, 14.0f + 6.0f * M, 35.0f + 60.0f * M, 0.0f);
    Pose.ThighLSwing = static_cast<float>(std::clamp(180.0 - Q[10], -20.0, 150.0));
    Pose.ThighRSwing = static_cast<float>(std::clamp(180.0 - Q[11], -20.0, 150.0));
    Pose.ThighLSpread = Pose.ThighRSpread = 4.0f + 2.0f * M;
    Pose.AnkleL = Pose.AnkleR = -12.0f * M;
    return Pose;
}

FZvkFigurePose FlipClipPose(const FZvkHoldKey& Key)
{
    bool bFlag = false;
    const FZvkHoldChannels Q = ZvkSampleHoldTrack(Key, Key.TimeMs, bFlag);
    const std::span<const FZvkFlipClipKey> Clip = ZvkFlipClip(Key.SubKind);
    const auto C = [&](int Channel) { return static_cast<float>(ZvkEvalKeyCurve<10>(Clip, Channel, Key.TimeMs)); };
    FZvkFigurePose Pose;
    Pose.GroundWeight = 0.0f;
    Pose.PelvisPitch = (Key.SubKind == 2 ? 10.0f : 30.0f) + Q[0];
    Pose.TorsoPitch = C(0);
    Pose.HeadPitch = C(1);
    SetArms(Pose, C(2), C(3), C(4), C(5));
    Pose.ThighLSpread = Pose.ThighRSpread = C(6);
    Pose.AnkleL = Pose.AnkleR = C(7);
    // Track and clip are sampled at the same time, so they must cover the same duration. At the
    // start of the forward flip this is 180 - 130.8 - 0.2 * 12 = 46.8.
    Pose.ThighLSwing = 180.0f - Q[10] - 0.2f * Pose.TorsoPitch;
    Pose.ThighRSwing = 180.0f - Q[11] - 0.2f * Pose.TorsoPitch;
    // The track holds the knee's inner angle, the pose its bend: 70 becomes 104.96, and anything
    // above 174.96 is held at 0.
    Pose.KneeL = static_cast<float>(std::clamp(StraightKnee - Q[12], 0.0, 165.0));
    Pose.KneeR = static_cast<float>(std::clamp(StraightKnee - Q[13], 0.0, 165.0));
    const hv::Vector3 P = ZvkFootContactCentroid(Evaluated(Pose));
    // Adding target minus measured position puts the contact centroid at C(9) + 0.6 forward, 0
    // sideways and C(8) + 9 up. An angle changed after this point would move the feet off that
    // target.
    Pose.BaseOffset = Pose.BaseOffset + hv::Vector3{C(9) + 0.6 - P.X, -P.Y, C(8) + 9.0 - P.Z};
    return Pose;
}

// The pose channels a roll clip sets, in its column order.
constexpr float FZvkFigurePose::* RollChannels[24] = {
    &FZvkFigurePose::TorsoPitch,     &FZvkFigurePose::HeadPitch,      &FZvkFigurePose::HeadYaw,         &FZvkFigurePose::HeadRoll,
    &FZvkFigurePose::TorsoYaw,       &FZvkFigurePose::TorsoRoll,      &FZvkFigurePose::PelvisPitch,     &FZvkFigurePose::PelvisYaw,
    &FZvkFigurePose::UpperArmLSwing, &FZvkFigurePose::UpperArmLSpread, &FZvkFigurePose::ElbowL,         &FZvkFigurePose::WristL,
    &FZvkFigurePose::UpperArmRSwing, &FZvkFigurePose::UpperArmRSpread, &FZvkFigurePose::ElbowR,         &FZvkFigurePose::WristR,
    &FZvkFigurePose::ThighLSwing,    &FZvkFigurePose::ThighLSpread,   &FZvkFigurePose::KneeL,           &FZvkFigurePose::AnkleL,
    &FZvkFigurePose::ThighRSwing,    &FZvkFigurePose::ThighRSpread,   &FZvkFigurePose::KneeR,           &FZvkFigurePose::AnkleR};

FZvkFigurePose ForceMoveClipPose(const FZvkHoldKey& Key)
{
    const int32_t Move = Key.SubKind;
    const std::span<const FZvkForceMoveKey> Clip = ZvkForceMoveClip(Move);
    const auto C = [&](int Channel) { return ZvkEvalKeyCurve<26>(Clip, Channel, Key.TimeMs); };
    const bool bSideways = Move == 7 || Move == 8;
    FZvkFigurePose Pose;
    Pose.GroundWeight = 0.0f;
    // Channel 6 is the pelvis pitch. Moves 5 and 6 skip it because their turn goes into that
    // channel, and the measurement below needs it still at its default.
    for (int Channel = 0; Channel < 24; ++Channel)
        if (Channel != 6 || bSideways)
            Pose.*RollChannels[Channel] = static_cast<float>(C(Channel));

    // The turn is of the line from pelvis to head, whatever the clip bends.
    const double Turn = ZvkEvalKeyCurve<6>(ZvkForceMoveTurnCurve(Move), 0, Key.TimeMs);
    // The turning channel is not set yet, so atan2 sees only the lean that the clip's bends cause.
    // Taking that lean off makes the pelvis-to-head line itself stand at Turn: a lean of 30 with a
    // Turn of 180 leaves 150 for the pelvis.
    const FZvkRelayBonePose Bent = Evaluated(Pose);
    const hv::Vector3 Spine = Bent.Positions[4] - Bent.Positions[0];
    if (bSideways)
        Pose.PelvisRoll = static_cast<float>((Move == 7 ? Turn : -Turn) - Degrees(std::atan2(Spine.Y, Spine.Z)));
    else
        Pose.PelvisPitch = static_cast<float>((Move == 5 ? Turn : -Turn) - Degrees(std::atan2(Spine.X, Spine.Z)));

    // The turn has moved the feet, so the bones are evaluated again before measuring. X and Y
    // follow the contact centroid, but the height follows the lowest sole point: a C(24) of 3 puts
    // it at 3 - 24 = -21.
    const FZvkRelayBonePose Turned = Evaluated(Pose);
    const hv::Vector3 P = ZvkFootContactCentroid(Turned);
    const hv::Vector3 Correction{C(25) - P.X, -P.Y, C(24) - 24.0 - ZvkLowestSoleHeight(Turned)};
    Pose.BaseOffset = Pose.BaseOffset + ZvkRotate(ZvkQz(-Pose.PelvisYaw), Correction);
    return Pose;
}
}

// The order of the tests is the priority: a force move beats a flip, and a flip beats ActionKind.
// Only the ActionKind branches set bStance, so bAllowed cannot suppress rolls or flips. FlipMove 9
// yields the same category and sub-kind as ActionKind 3, but without that gate.
FZvkHoldKey ZvkFigureHoldKey(const FZvkFigureActionState& Action, bool bAllowed)
{
    if (!Action.bActive)
        return {};
    FZvkHoldKey Key;
    bool bStance = false;
    if (Action.ForceMove >= 5 && Action.ForceMove <= 8)
        Key = {6, Action.ForceMove, Action.ForceMoveMs};
    else if (Action.FlipMove == 9)
        Key = {3, 1, Action.FlipMoveMs};
    else if (Action.FlipMove >= 1 && Action.FlipMove <= 4)
        Key = {1, Action.FlipMove, Action.FlipMoveMs};
    else if (Action.ActionKind >= 2 && Action.ActionKind <= 5)
        Key = {3, Action.ActionKind - 2, Action.ActionMs}, bStance = true;
    else if (Action.ActionKind == 6)
        Key = {4, 0, Action.ActionMs}, bStance = true;
    else if (Action.ActionKind == 7 || Action.ActionKind == 8)
        Key = {5, Action.ActionKind - 7, Action.ActionMs}, bStance = true;
    if (bStance && !bAllowed)
        return {};
    Key.TimeMs = std::max(Key.TimeMs, 0);
    return Key;
}

int32_t ZvkHoldKeyId(const FZvkHoldKey& Key)
{
    // The factor 16 keeps keys apart as long as sub-kinds stay within 0 to 15: category 5 with
    // sub-kind 1 is 81, category 6 with move 7 is 103. Time is left out, so the id holds steady
    // while a move plays.
    return Key.Category == 0 ? 0 : Key.Category * 16 + Key.SubKind;
}

double ZvkHoldBlendTime(const FZvkHoldKey& Key)
{
    if (Key.Category == 1)
        return Key.SubKind == 1 || Key.SubKind == 2 ? 0.12 : 0.2;
    return 0.15;
}

// InOutFlag is cleared for an empty track and otherwise stays as the caller set it. Times outside
// the track hold its first or last key.
FZvkHoldChannels ZvkSampleHoldTrack(const FZvkHoldKey& Key, int32_t TimeMs, bool& InOutFlag)
{
    const std::span<const FZvkHoldTrackKey> Track = ZvkHoldTrack(Key.Category, Key.SubKind);
    if (Track.empty())
    {
        InOutFlag = false;
        return DefaultChannels;
    }
    if (Track.size() == 1 || TimeMs <= Track.front().TimeMs)
        return Track.front().Q;
    if (TimeMs >= Track.back().TimeMs)
        return Track.back().Q;
    // The returns above leave only times strictly inside the track, so the search stops before the
    // last key and the divisor is positive. With keys every 55 ms, 100 ms gives I = 1 and U = 45 /
    // 55. Angles are blended as plain numbers, so a whole turn has to be stored as 0 to 360, not
    // wrapped.
    size_t I = 0;
    while (Track[I + 1].TimeMs <= TimeMs)
        ++I;
    const double U = static_cast<double>(TimeMs - Track[I].TimeMs) / (Track[I + 1].TimeMs - Track[I].TimeMs);
    FZvkHoldChannels Out;
    for (int C = 0; C < ZvkHoldTrackChannels; ++C)
        Out[C] = static_cast<float>(Track[I].Q[C] + (Track[I + 1].Q[C] - Track[I].Q[C]) * U);
    return Out;
}

double ZvkKneeForExtension(double Extension)
{
    // The thigh (0.3, 13) and shin (-0.8, 12.3): law of cosines at the knee.
    const double D = std::clamp(Extension, 0.15, 1.0) * 25.3295;
    // 321.02 is the sum of the squared bone lengths, 169.09 + 151.93, and the factor is one over
    // twice their product. An extension of 0.5 gives D of about 12.66, an inner angle near 59.9
    // and a bend near 115.
    const double C = std::clamp((321.02129311940007 - D * D) * 0.0031195185459852223, -1.0, 1.0);
    return StraightKnee - Degrees(std::acos(C));
}

hv::Vector3 ZvkFootContactCentroid(const FZvkRelayBonePose& Bones)
{
    hv::Vector3 Sum;
    double Total = 0.0;
    for (const FZvkContactPair& Pair : ZvkContactPairs())
    {
        const hv::Vector3 Middle = (OnBone(Bones, Pair.Bone, Pair.Point) + OnBone(Bones, Pair.SecondBone, Pair.SecondPoint)) * 0.5;
        Sum = Sum + Middle * Pair.Weight;
        Total += Pair.Weight;
    }
    return Total > 0.0 ? Sum * (1.0 / Total) : hv::Vector3{};
}

double ZvkLowestSoleHeight(const FZvkRelayBonePose& Bones)
{
    // Both points of a sole entry share its radius. With no entries this starting value would be
    // returned unchanged.
    double Lowest = std::numeric_limits<double>::max();
    for (const FZvkSolePoint& Sole : ZvkSolePoints())
    {
        Lowest = std::min(Lowest, OnBone(Bones, Sole.Bone, Sole.Point).Z - Sole.Radius);
        if (Sole.SecondBone != -1)
            Lowest = std::min(Lowest, OnBone(Bones, Sole.SecondBone, Sole.SecondPoint).Z - Sole.Radius);
    }
    return Lowest;
}

FZvkFigurePose ZvkBuildHoldPose(const FZvkHoldKey& Key, int Mode)
{
    if (Key.Category == 0)
        return ZvkPresetFigurePose(0);
    if (Mode == 4 && Key.Category == 1 && (Key.SubKind == 1 || Key.SubKind == 2))
        return FlipClipPose(Key);
    if (Mode == 2 && Key.Category == 6)
        return ForceMoveClipPose(Key);
    // A category 6 key in any mode but 2 also ends up here; it has no track, so it gives the
    // upright default.
    return TrackPose(Key);
}

FZvkFigurePose FZvkRelayPoser::ApplyHoldPose(const FZvkFigurePose& Pose) const
{
    const FZvkHoldKey Key = ZvkFigureHoldKey(Action, bActionAllowed);
    FZvkFigurePose S = Pose;
    if (Key.Category != 0)
    {
        const bool bFlipClip = Key.Category == 1 && (Key.SubKind == 1 || Key.SubKind == 2) && !Action.bAltHold;
        const int Mode = bFlipClip ? 4 : (Key.Category == 6 ? 2 : 0);
        FZvkFigurePose H = ZvkBuildHoldPose(Key, Mode);
        if (Key.Category == 5)
        {
            // The torso yaw cancels the pelvis yaw, so only the lower body turns by the offset.
            H.PelvisYaw = static_cast<float>(LowerYawOffset);
            H.TorsoYaw = static_cast<float>(-LowerYawOffset);
            H.HeadYaw = 0.0f;
        }
        if (Key.Category == 6)
            H.PelvisYaw = static_cast<float>(ForceYaw);
        const float C = static_cast<float>(CrouchWeight);
        if (Key.Category == 1 && Action.bAltHold)
        {
            // Takes the pelvis's whole roll and pitch back out of the torso, so the upper body
            // does not go round with the flip; full crouch adds a lean of 18.
            H.TorsoRoll += H.PelvisRoll;
            H.TorsoPitch += -H.PelvisPitch + 18.0f * C;
        }
        else if ((Key.Category == 1 || Key.Category == 3 || Key.Category == 4) && C > 0.0f)
        {
            // The same correction in proportion to the crouch: a pelvis pitch of 8 at C = 0.5 adds
            // -4 + 9 = 5 to the torso.
            H.TorsoRoll += C * H.PelvisRoll;
            H.TorsoPitch += -C * H.PelvisPitch + 18.0f * C;
        }
        S = H;
    }
    // A negative start means no blend, and the second test guards the division. Without an active
    // hold S is the incoming pose, so leaving a move fades too; 0.05 into a blend time of 0.2
    // gives F = 0.25.
    if (HoldBlendStart >= 0.0 && HoldBlendTime > 0.0)
    {
        const double F = std::clamp((LastTime - HoldBlendStart) / HoldBlendTime, 0.0, 1.0);
        if (F < 1.0)
            return ZvkBlendFigurePoses(HoldFromPose, S, F);
    }
    return S;
}
