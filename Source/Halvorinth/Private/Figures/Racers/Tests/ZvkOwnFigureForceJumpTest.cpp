/*
 * Plays scripted key input through the player movement code until a Force Jump flip or roll is
 * under way, then checks the figure sample taken from that state and the poses made from the
 * sample. The racer class keeps course, rules and player state from tick to tick, and two helpers
 * bring it into a move at a wanted time. Their fatal assertions leave only the helper, so each
 * test asks HasFatalFailure before it reads the state. Expected angles are worked out from the
 * time in the sample, which may lie a little past the time asked for.
 */
#include "Game/Figures/Public/ZvkHoldPoses.h"
#include "Game/Figures/Public/ZvkOwnFigure.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"
#include "zvk_forcejump_net.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace
{
constexpr int32_t TickMs = 8;

// Eases from 0 at X = 0 to 1 at X = 1, for example 0.15625 at 0.25. X is not limited here, so a
// caller whose value can leave 0..1 must clamp it first.
double SmoothStep(double X)
{
    return X * X * (3.0 - 2.0 * X);
}

// A racer with Force Jump of one version standing on a wide floor whose
// top is at 0.
class FForceJumpRacer
{
public:
    explicit FForceJumpRacer(int32_t Version)
    {
        Course.world = zvk_world_create();
        // Each plane is a normal and a distance, with the solid on the inner side: z <= 0 and -z
        // <= 16 give a slab from -16 to 0.
        const zvk_plane Planes[6] = {{{1, 0, 0}, 4000}, {{-1, 0, 0}, 4000}, {{0, 1, 0}, 4000},
                                     {{0, -1, 0}, 4000}, {{0, 0, 1}, 0},     {{0, 0, -1}, 16}};
        zvk_world_add_brush(Course.world, Planes, 6, 1, 0);
        zvk_rules_defaults(&Rules, ZVK_STYLE_LEGACY);
        Rules.loadout = ZVK_LOADOUT_FJ;
        Rules.forcejump_version = Version;
        const float Origin[3] = {0.0f, 0.0f, 24.0f};
        zvk_ps_reset(&State, Origin);
    }
    // A copy would hold the same world pointer and free it a second time, so copying is deleted
    // below.
    ~FForceJumpRacer() { zvk_course_free(&Course); }
    FForceJumpRacer(const FForceJumpRacer&) = delete;
    FForceJumpRacer& operator=(const FForceJumpRacer&) = delete;

    void Tick(int8_t Forward, int8_t Up, uint32_t Buttons)
    {
        zvk_usercmd Command{};
        Command.msec = TickMs;
        Command.forwardmove = Forward;
        Command.upmove = Up;
        Command.buttons = Buttons;
        zvk_pmove(&Course, &State, &Command, &Rules);
    }
    // Ticks until the condition holds, at most Limit times; false when it never did.
    bool TickUntil(int8_t Forward, int8_t Up, uint32_t Buttons, const std::function<bool(const zvk_player_state&)>& Done, int Limit = 400)
    {
        // The condition is tested before each tick, so one that already holds costs no tick, and
        // once more on return, so one met by the very last tick still counts.
        for (int Each = 0; Each < Limit && !Done(State); ++Each)
            Tick(Forward, Up, Buttons);
        return Done(State);
    }
    FZvkFigureMotionSample Sample() const { return ZvkOwnFigureSample({State.origin[0], -State.origin[1], State.origin[2]}, State, 0.0f, 0.0f, 1.0f); }

    zvk_course Course{};
    zvk_rules Rules{};
    zvk_player_state State{};
};

// Holding jump and forward: the rise past 32 units starts the forward flip.
void FlipForward(FForceJumpRacer& Racer, int32_t IntoFlipMs)
{
    Racer.Tick(0, 0, 0);
    ASSERT_TRUE(Racer.TickUntil(127, 0, ZVK_BUTTON_JUMP, [](const zvk_player_state& S) { return S.forcejump.move == ZVK_FJ_FLIP_FORWARD; }));
    ASSERT_TRUE(Racer.TickUntil(127, 0, ZVK_BUTTON_JUMP, [&](const zvk_player_state& S) { return S.forcejump.move_time >= IntoFlipMs; }));
    // The wait above looks only at the time, which does not tell whose it is, so the move is
    // checked again.
    ASSERT_EQ(Racer.State.forcejump.move, ZVK_FJ_FLIP_FORWARD);
}

// Running at full speed, then a fresh crouch with forward held: the forward roll.
void RollForward(FForceJumpRacer& Racer, int32_t IntoRollMs)
{
    // 150 ticks of 8 ms give 1.2 s of run-up with the crouch key up. The next tick is thus the one
    // in which crouch goes down, and the roll must start in it.
    for (int Each = 0; Each < 150; ++Each)
        Racer.Tick(127, 0, 0);
    Racer.Tick(127, -127, 0);
    ASSERT_EQ(Racer.State.forcejump.move, ZVK_FJ_ROLL_FORWARD);
    ASSERT_TRUE(Racer.TickUntil(127, -127, 0, [&](const zvk_player_state& S) { return S.forcejump.move_time >= IntoRollMs; }));
    ASSERT_EQ(Racer.State.forcejump.move, ZVK_FJ_ROLL_FORWARD);
}

// The pose of a poser fed the sample a few frames running, and of one fed
// the same frames without the Force Jump fields.
struct FPosed
{
    FZvkFigurePose With;
    FZvkFigurePose Without;
};

FPosed Pose(const FZvkFigureMotionSample& Sample)
{
    FZvkFigureMotionSample Plain = Sample;
    Plain.SpecialMove = Plain.SpecialMoveMs = 0;
    Plain.bSpinTorso = 0;
    Plain.Action = {};
    // No counter is -1, as the version 4 cases below expect; 0 would read as a real count.
    Plain.ActionCounter = -1;
    Plain.bForceAction = 0;
    FZvkRelayPoser With;
    FZvkRelayPoser Without;
    for (int Frame = 0; Frame < 3; ++Frame)
    {
        // Both posers get the same times, so their poses can differ only through the fields
        // cleared above.
        With.UpdateFromMotion(Sample, 1.0 + Frame / 60.0, 1.0f);
        Without.UpdateFromMotion(Plain, 1.0 + Frame / 60.0, 1.0f);
    }
    return {With.ComputePose(), Without.ComputePose()};
}
}

TEST(ZvkOwnFigureForceJump, ASampleCarriesTheMoveAndTheDetailedRecordItsStanceAndEnergy)
{
    struct FCase
    {
        const char* What;
        int32_t Version;
        bool bRoll;
    };
    const FCase Cases[] = {
        {"version 4 flip", 4, false},
        {"version 5 flip", 5, false},
        {"version 4 roll", 4, true},
        {"version 5 roll", 5, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        FForceJumpRacer Racer(Case.Version);
        if (Case.bRoll)
            RollForward(Racer, 200);
        else
            FlipForward(Racer, 200);
        if (HasFatalFailure())
            return;
        const zvk_forcejump_state& Record = Racer.State.forcejump;
        const FZvkFigureMotionSample Sample = Racer.Sample();
        EXPECT_EQ(Sample.SpecialMove, Case.bRoll ? ZVK_FJ_ROLL_FORWARD : ZVK_FJ_FLIP_FORWARD);
        EXPECT_EQ(Sample.SpecialMoveMs, Record.move_time);
        EXPECT_EQ(Sample.bSpinTorso, 0) << "attack was not held";
        if (Case.Version == 4)
        {
            EXPECT_EQ(Sample.Action.bActive, 0) << "the version 4 record reports no stances";
            EXPECT_EQ(Sample.ActionCounter, -1);
            EXPECT_EQ(Sample.bForceAction, 0);
            continue;
        }
        EXPECT_EQ(Sample.Action.bActive, 1);
        // A flip and a roll fill different pairs of fields, and the pair not in use must stay 0.
        EXPECT_EQ(Sample.Action.FlipMove, Case.bRoll ? 0 : ZVK_FJ_FLIP_FORWARD);
        EXPECT_EQ(Sample.Action.FlipMoveMs, Case.bRoll ? 0 : Record.move_time);
        EXPECT_EQ(Sample.Action.ForceMove, Case.bRoll ? ZVK_FJ_ROLL_FORWARD : 0);
        EXPECT_EQ(Sample.Action.ForceMoveMs, Case.bRoll ? Record.move_time : 0);
        // The kind sits in bits 8 to 11 of the animation word: 0x312 would give 3.
        EXPECT_EQ(Sample.Action.ActionKind, static_cast<int32_t>((Record.anim >> 8) & 0xf));
        EXPECT_EQ(Sample.ActionCounter, Record.power);
        EXPECT_EQ(Sample.bForceAction, Case.bRoll ? 0 : 1) << "the energy drains while the flip's boost runs";
        const FZvkHoldKey Key = ZvkFigureHoldKey(Sample.Action, true);
        EXPECT_EQ(Key.Category, Case.bRoll ? 6 : 1) << "a flip or roll hold pose";
        EXPECT_EQ(Key.SubKind, Case.bRoll ? ZVK_FJ_ROLL_FORWARD : ZVK_FJ_FLIP_FORWARD);
    }
}

TEST(ZvkOwnFigureForceJump, AScriptedFlipTurnsThePelvisOverAndTucksTheLegs)
{
    FForceJumpRacer Racer(4);
    FlipForward(Racer, 200);
    if (HasFatalFailure())
        return;
    const FZvkFigureMotionSample Sample = Racer.Sample();
    const FPosed Posed = Pose(Sample);
    // s = ms / 550; the turn is 360 smoothstep(s), the tuck sin(pi s).
    const double S = Sample.SpecialMoveMs / 550.0;
    // At exactly 200 ms s is 0.364, so the turn is about 108 degrees, the tuck 0.91 and the left
    // thigh's swing about -59.
    const double Tuck = std::sin(std::numbers::pi * S);
    // The flip's turn is added to the pitch the pelvis has anyway, so the difference of the two
    // poses is compared. The leg angles below are compared directly.
    EXPECT_NEAR(Posed.With.PelvisPitch - Posed.Without.PelvisPitch, 360.0 * SmoothStep(S), 1e-3);
    EXPECT_NEAR(Posed.With.ThighLSwing, -65.0 * Tuck, 1e-4);
    EXPECT_NEAR(Posed.With.KneeR, 115.0 * Tuck, 1e-4);
    EXPECT_NEAR(Posed.With.AnkleL, -20.0 * Tuck, 1e-4);
    EXPECT_EQ(Posed.With.CycleWeightA, 0.0f) << "no idle cycle over a flip";
}

TEST(ZvkOwnFigureForceJump, AScriptedRollBallsTheBodyAndTurnsItOnce)
{
    FForceJumpRacer Racer(4);
    RollForward(Racer, 296);
    if (HasFatalFailure())
        return;
    const FZvkFigureMotionSample Sample = Racer.Sample();
    const FPosed Posed = Pose(Sample);
    // h = ms / 600, the ball k = min(5 (1 - h), 6.25 h) within 0..1, the turn
    // 360 smoothstep((h - 0.12) / 0.7).
    const double H = Sample.SpecialMoveMs / 600.0;
    // The ball closes by h = 0.16 (96 ms) and opens again from h = 0.8 (480 ms). At 296 ms both
    // terms are above 1, so k is 1 and the turn about 198 degrees.
    const double K = std::clamp(std::min(5.0 * (1.0 - H), 6.25 * H), 0.0, 1.0);
    EXPECT_NEAR(Posed.With.PelvisPitch, 360.0 * SmoothStep(std::clamp((H - 0.12) / 0.7, 0.0, 1.0)), 1e-3);
    EXPECT_NEAR(Posed.With.TorsoPitch, 38.0 * K, 1e-4);
    EXPECT_NEAR(Posed.With.ThighRSwing, 100.0 * K, 1e-4);
    EXPECT_NEAR(Posed.With.BaseOffset.Z, -6.0 * K, 1e-9);
    EXPECT_EQ(Posed.With.PelvisRoll, 0.0f);
}
