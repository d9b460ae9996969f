/*
 * Checks the hold poses step by step: an action record becomes a key, the key samples a track or a
 * clip, the sample becomes a figure pose, and the pose is evaluated into bones. The early tests
 * pin the keys, table sizes, curve arithmetic and knee formula on which the later pose tests rely.
 * Those later tests repeat the expected formulas by hand or measure the evaluated bones, so a
 * changed table or constant shows up as a failure.
 */
#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Figures/Poser/ZvkHoldTables.h"
#include "Game/Figures/Public/ZvkHoldPoses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// A record that is not active gives an empty key whatever else it holds, so the rows start from
// this one.
FZvkFigureActionState Active()
{
    FZvkFigureActionState Action;
    Action.bActive = 1;
    return Action;
}

// Lets a test measure where the feet and spine really end up, not just which angles the pose asks
// for.
FZvkRelayBonePose Bones(const FZvkFigurePose& Pose)
{
    FZvkRelayBonePose Out;
    ZvkEvaluateRelayPose(Pose, Out);
    return Out;
}
}

TEST(ZvkHoldPoses, ActionRecordsBecomeKeys)
{
    // Inputs come first, then the expected key. The ids follow Category x 16 + SubKind, so 6 x 16
    // + 7 = 103 and 3 x 16 + 1 = 49; the time is not part of them. A force move beats a flip, and
    // a flip beats the action kind. Permission matters for the jump stance, while rolls and flips
    // get their key without it. A time of -30 is raised to 0.
    const struct
    {
        const char* What;
        int32_t FlipMove, FlipMs, Kind, KindMs, ForceMove, ForceMs;
        bool bAllowed;
        int Category, SubKind, TimeMs, Id;
    } Rows[] = {
        {"roll wins over everything", 2, 10, 3, 20, 7, 333, false, 6, 7, 333, 103},
        {"move 9 is the backward jump pose", 9, 120, 0, 0, 0, 0, false, 3, 1, 120, 49},
        {"flip", 3, 200, 4, 50, 0, 0, false, 1, 3, 200, 19},
        {"jump stance, allowed", 0, 0, 5, 80, 0, 0, true, 3, 3, 80, 51},
        {"jump stance, not allowed", 0, 0, 5, 80, 0, 0, false, 0, 0, 0, 0},
        {"fall", 0, 0, 6, 40, 0, 0, true, 4, 0, 40, 64},
        {"landing after a backward jump", 0, 0, 8, 90, 0, 0, true, 5, 1, 90, 81},
        {"running on the ground", 0, 0, 1, 90, 0, 0, true, 0, 0, 0, 0},
        {"negative time", 1, -30, 0, 0, 0, 0, false, 1, 1, 0, 17},
    };
    for (const auto& Row : Rows)
    {
        FZvkFigureActionState Action = Active();
        Action.FlipMove = Row.FlipMove;
        Action.FlipMoveMs = Row.FlipMs;
        Action.ActionKind = Row.Kind;
        Action.ActionMs = Row.KindMs;
        Action.ForceMove = Row.ForceMove;
        Action.ForceMoveMs = Row.ForceMs;
        const FZvkHoldKey Key = ZvkFigureHoldKey(Action, Row.bAllowed);
        EXPECT_EQ(Key.Category, Row.Category) << Row.What;
        EXPECT_EQ(Key.SubKind, Row.SubKind) << Row.What;
        EXPECT_EQ(Key.TimeMs, Row.TimeMs) << Row.What;
        EXPECT_EQ(ZvkHoldKeyId(Key), Row.Id) << Row.What;
    }
    // The force move alone would give a roll, so an empty category shows that the active flag is
    // tested first.
    FZvkFigureActionState Inactive;
    Inactive.ForceMove = 5;
    EXPECT_EQ(ZvkFigureHoldKey(Inactive, true).Category, 0);

    // The blend time depends on the sub-kind as well as the category: 0.12 and 0.2 both belong to
    // category 1.
    EXPECT_EQ(ZvkHoldBlendTime({1, 2, 0}), 0.12);
    EXPECT_EQ(ZvkHoldBlendTime({1, 4, 0}), 0.2);
    EXPECT_EQ(ZvkHoldBlendTime({5, 0, 0}), 0.15);
}

TEST(ZvkHoldPoses, TracksHoldTheirEndsAndInterpolateLinearly)
{
    // Starts true so that the missing track further down can be seen to clear it.
    bool bFlag = true;
    // The fall pose's single key, whatever the time.
    const FZvkHoldChannels Fall = ZvkSampleHoldTrack({4, 0, 0}, 5000, bFlag);
    EXPECT_FLOAT_EQ(Fall[3], 40.59f);
    EXPECT_FLOAT_EQ(Fall[6], 0.4f);
    EXPECT_FLOAT_EQ(Fall[13], 42.5f);
    EXPECT_TRUE(bFlag) << "the flag passes through";

    // The forward flip's first key, also before it.
    const FZvkHoldChannels Start = ZvkSampleHoldTrack({1, 1, 0}, -10, bFlag);
    EXPECT_FLOAT_EQ(Start[3], 34.67f);
    EXPECT_FLOAT_EQ(Start[7], 116.1f);
    EXPECT_FLOAT_EQ(Start[12], 174.0f);

    // A quarter of the way between the landing's first two keys.
    const auto Landing = ZvkHoldTrack(5, 0);
    // Fatal on purpose, because the lines below index the first two keys.
    ASSERT_EQ(Landing.size(), 5u);
    // Whole-number division: a gap of 100 ms gives 25 ms. The weight is exactly 0.25 only when the
    // gap is a multiple of 4.
    const int32_t Time = Landing[0].TimeMs + (Landing[1].TimeMs - Landing[0].TimeMs) / 4;
    const FZvkHoldChannels Between = ZvkSampleHoldTrack({5, 0, Time}, Time, bFlag);
    for (int Channel : {0, 3, 8, 10})
        EXPECT_NEAR(Between[Channel], Landing[0].Q[Channel] + 0.25 * (Landing[1].Q[Channel] - Landing[0].Q[Channel]), 1e-4) << Channel;
    const FZvkHoldChannels After = ZvkSampleHoldTrack({5, 0, 0}, 99999, bFlag);
    // Past the end the last key comes back exactly, so no tolerance is needed.
    EXPECT_EQ(After, Landing.back().Q);

    // No track: standing at rest height, and the flag cleared.
    const FZvkHoldChannels None = ZvkSampleHoldTrack({6, 5, 0}, 0, bFlag);
    EXPECT_FALSE(bFlag);
    EXPECT_FLOAT_EQ(None[3], 29.15f);
    EXPECT_FLOAT_EQ(None[10], 180.0f);

    // Key counts the poses were made with.
    const struct
    {
        uint8_t Category;
        int32_t SubKind;
        size_t Keys;
    } Counts[] = {{1, 1, 11}, {1, 2, 11}, {1, 3, 16}, {1, 4, 16}, {3, 0, 1}, {3, 3, 1}, {4, 0, 1}, {5, 0, 5}, {5, 1, 6}};
    for (const auto& Count : Counts)
        EXPECT_EQ(ZvkHoldTrack(Count.Category, Count.SubKind).size(), Count.Keys) << int(Count.Category) << "/" << Count.SubKind;
    // Clips are tables apart from the tracks: flip 1 has 8 clip keys here but 11 track keys above.
    EXPECT_EQ(ZvkFlipClip(1).size(), 8u);
    EXPECT_FLOAT_EQ(ZvkFlipClip(1)[0].Values[2], 35.0f);
    const size_t Rolls[] = {7, 7, 6, 6};
    // Each roll has a turn curve with its own keys, far more of them than its clip. Move 6 has 7
    // clip keys and 38 turn keys.
    const size_t Turns[] = {30, 38, 28, 27};
    for (int Move = 5; Move <= 8; ++Move)
    {
        EXPECT_EQ(ZvkForceMoveClip(Move).size(), Rolls[Move - 5]);
        EXPECT_EQ(ZvkForceMoveTurnCurve(Move).size(), Turns[Move - 5]);
    }
    EXPECT_EQ(ZvkSolePoints().size(), 19u);
    EXPECT_EQ(ZvkContactPairs().size(), 14u);
}

TEST(ZvkHoldPoses, KeyCurvesAreCubicHermite)
{
    // The slope changes from one key to the next, so a linear blend would give 20 at time 15 and 5
    // at time 5, not the values expected below.
    const TZvkCurveKey<1> Keys[] = {{0, {0}}, {10, {10}}, {20, {30}}, {30, {30}}};
    const std::span<const TZvkCurveKey<1>> Curve = Keys;
    // Between keys 1 and 2 (u = 0.5, span 10), tangents (30 - 0)/20 and (30 - 10)/20:
    // 0.5 x 10 + 0.125 x 10 x 1.5 + 0.5 x 30 - 0.125 x 10 x 1 = 20.625.
    EXPECT_NEAR(ZvkEvalKeyCurve<1>(Curve, 0, 15.0), 20.625, 1e-12);
    // The first key's tangent is flat: 0.5 x 0 + 0.5 x 10 - 0.125 x 10 x 1.5 = 3.125.
    EXPECT_NEAR(ZvkEvalKeyCurve<1>(Curve, 0, 5.0), 3.125, 1e-12);
    EXPECT_EQ(ZvkEvalKeyCurve<1>(Curve, 0, -5.0), 0.0);
    EXPECT_EQ(ZvkEvalKeyCurve<1>(Curve, 0, 40.0), 30.0);
    EXPECT_EQ(ZvkEvalKeyCurve<1>(Curve, 0, 20.0), 30.0) << "on a key its value";
    // An empty curve must give zero instead of reading a key that is not there.
    EXPECT_EQ(ZvkEvalKeyCurve<1>({}, 0, 5.0), 0.0);
}

TEST(ZvkHoldPoses, KneeFollowsTheLegsExtension)
{
    // d = x 25.3295; c = (321.0213 - d^2) 0.0031195; knee = 174.96 - acos c.
    const struct
    {
        // Equal knees for 1.0 and 2.0, and for 0.15 and 0.1, show that the extension is limited at
        // both ends. In between, 0.5 gives d = 12.665, c = 0.501 and acos c = 59.93, hence a knee
        // of 115.03.
        double Extension;
        double Knee;
    } Rows[] = {{1.0, -5.0256536}, {2.0, -5.0256536}, {0.5, 115.0310752}, {0.1, 157.9786083}, {0.15, 157.9786083}};
    for (const auto& Row : Rows)
        EXPECT_NEAR(ZvkKneeForExtension(Row.Extension), Row.Knee, 1e-6) << Row.Extension;
}

TEST(ZvkHoldPoses, TrackPosesFollowTheirChannels)
{
    // The fall pose's channels: stand 0.4 gives m = 0.55 x 1.5384616.
    const FZvkFigurePose Fall = ZvkBuildHoldPose({4, 0, 0}, 0);
    // Comes to 0.846, which makes the torso pitch 8.46, the left elbow 85.77 and the right ankle
    // -10.15.
    const double M = (0.95 - 0.4) * 1.5384616;
    // Uses the height channel that the track test pins at 40.59: 0.9777 x 40.59 - 28.5 = 11.18.
    EXPECT_NEAR(Fall.BaseOffset.Z, 0.97770154 * 40.59 - 28.5, 1e-5);
    EXPECT_NEAR(Fall.BaseOffset.X, 0.97770154 * 1.94, 1e-5);
    EXPECT_NEAR(Fall.TorsoPitch, 10.0 * M, 1e-5);
    EXPECT_NEAR(Fall.ElbowL, 35.0 + 60.0 * M, 1e-4);
    EXPECT_NEAR(Fall.ThighLSwing, 180.0 - 79.0, 1e-4);
    EXPECT_NEAR(Fall.ThighRSwing, 180.0 - 80.1, 1e-4);
    EXPECT_NEAR(Fall.KneeL, ZvkKneeForExtension(0.39), 1e-4);
    EXPECT_NEAR(Fall.AnkleR, -12.0 * M, 1e-5);
    EXPECT_FLOAT_EQ(Fall.GroundWeight, 0.0f);

    // Landing: q0 pitches the torso and comes off the thighs by 0.6 q0.
    const auto Landing = ZvkHoldTrack(5, 1);
    const FZvkHoldChannels& First = Landing[0].Q;
    const FZvkFigurePose Land = ZvkBuildHoldPose({5, 1, 0}, 0);
    EXPECT_FLOAT_EQ(Land.GroundWeight, 1.0f);
    EXPECT_FLOAT_EQ(Land.TorsoPitch, First[0]);
    EXPECT_FLOAT_EQ(Land.HeadPitch, -0.5f * First[0]);
    // The swing may not go below zero. With channel 10 at 175 and q0 at 20, 180 - 175 - 12 would
    // be -7 and becomes 0.
    EXPECT_NEAR(Land.ThighLSwing, std::max(180.0 - First[10] - 0.6 * First[0], 0.0), 1e-4);
    EXPECT_NEAR(Land.AnkleL, Land.KneeL - Land.ThighLSwing, 1e-4);
    EXPECT_FLOAT_EQ(Land.ThighLSpread, 6.0f);
    EXPECT_FLOAT_EQ(Land.UpperArmRSwing, 28.0f);

    // An empty key falls back to preset 0, even when the clip mode is asked for.
    EXPECT_TRUE(ZvkFigurePosesEqual(ZvkBuildHoldPose({}, 4), ZvkPresetFigurePose(0)));
}

TEST(ZvkHoldPoses, ClipPosesPlaceTheirContacts)
{
    // Flip clip at its start: contact targets 0, so the contact centroid
    // ends 0.6 ahead, centred and at height 9.
    const FZvkFigurePose Flip = ZvkBuildHoldPose({1, 1, 0}, 4);
    EXPECT_FLOAT_EQ(Flip.PelvisPitch, 30.0f) << "30 + q0 with q0 = 0";
    EXPECT_FLOAT_EQ(Flip.TorsoPitch, 12.0f);
    EXPECT_FLOAT_EQ(Flip.UpperArmLSwing, 35.0f);
    // The torso's pitch of 12 takes 2.4 off the thigh: 180 - 130.8 - 2.4 = 46.8.
    EXPECT_NEAR(Flip.ThighLSwing, 180.0 - 130.8 - 0.2 * 12.0, 1e-4);
    EXPECT_NEAR(Flip.KneeR, 174.96 - 94.1, 1e-4);
    // Measured on the evaluated bones, so the base offset has to make up for whatever the joint
    // angles do to the feet.
    const hv::Vector3 Contact = ZvkFootContactCentroid(Bones(Flip));
    EXPECT_NEAR(Contact.X, 0.6, 1e-6);
    EXPECT_NEAR(Contact.Y, 0.0, 1e-6);
    EXPECT_NEAR(Contact.Z, 9.0, 1e-6);

    // The same key without the clip mode takes the track.
    EXPECT_FLOAT_EQ(ZvkBuildHoldPose({1, 1, 0}, 0).PelvisPitch, 0.0f);

    // A roll halfway: the lowest sole meets its target above the floor and
    // the line from pelvis to head stands at the turn curve's angle.
    for (const int Move : {5, 7})
    {
        // Half the last key's time in whole milliseconds, so the sample lies inside the clip.
        const int32_t Time = ZvkForceMoveClip(Move).back().TimeMs / 2;
        const FZvkFigurePose Roll = ZvkBuildHoldPose({6, Move, Time}, 2);
        const FZvkRelayBonePose Posed = Bones(Roll);
        const double Target = ZvkEvalKeyCurve<26>(ZvkForceMoveClip(Move), 24, Time);
        // The floor lies at -24 in bone coordinates, as the rest pose test confirms, so a target
        // of 3 puts the lowest sole at -21.
        EXPECT_NEAR(ZvkLowestSoleHeight(Posed), Target - 24.0, 1e-6) << Move;
        const double Forward = ZvkEvalKeyCurve<26>(ZvkForceMoveClip(Move), 25, Time);
        EXPECT_NEAR(ZvkFootContactCentroid(Posed).X, Forward, 1e-6) << Move;
        const hv::Vector3 Spine = Posed.Positions[4] - Posed.Positions[0];
        const double Turn = ZvkEvalKeyCurve<6>(ZvkForceMoveTurnCurve(Move), 0, Time);
        // Measured from upright, where the angle is 0. Move 5 turns in the forward plane and so
        // reads X, while move 7 turns sideways and reads Y.
        const double Angle = std::atan2(Move == 5 ? Spine.X : Spine.Y, Spine.Z) * 180.0 / std::numbers::pi;
        // atan2 stays within 180 degrees either way while the curve may run on, so whole turns are
        // taken out: -170 against 190 differs by -360, which leaves 0.
        EXPECT_NEAR(std::remainder(Angle - Turn, 360.0), 0.0, 1e-3) << Move;
    }
}

TEST(ZvkHoldPoses, SolesAndContactsOfTheRestPose)
{
    // Every foot point's lowest edge lies on the floor at rest.
    const FZvkRelayBonePose Rest = Bones(FZvkFigurePose{});
    // Pins the floor height that the roll test subtracts from its target.
    EXPECT_NEAR(ZvkLowestSoleHeight(Rest), -24.0, 1e-5);
    const hv::Vector3 Contact = ZvkFootContactCentroid(Rest);
    EXPECT_NEAR(Contact.Y, 0.0, 1e-9) << "both feet alike";
    // Only a loose bound: the centroid is an average over contacts and need not lie as low as the
    // lowest sole.
    EXPECT_LT(Contact.Z, -20.0);
}
