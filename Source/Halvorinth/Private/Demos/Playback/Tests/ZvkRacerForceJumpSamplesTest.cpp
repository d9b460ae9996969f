#include "Game/Demos/Public/ZvkDemoFigure.h"
#include "Game/Figures/Public/ZvkRacerSample.h"
#include "Game/Figures/Public/ZvkRacerStateLine.h"
#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "zvk_forcejump_net.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The Force Jump fields a figure's sample should hold.
struct FExpected
{
    int32_t Move = 0;
    int32_t MoveMs = 0;
    uint8_t bSpin = 0;
    FZvkFigureActionState Action{};
    int32_t Counter = -1;
    uint8_t bBoost = 0;
};

void ExpectForceJump(const FZvkFigureMotionSample& Sample, const FExpected& Expected, const std::string& Why)
{
    EXPECT_EQ(Sample.SpecialMove, Expected.Move) << Why;
    EXPECT_EQ(Sample.SpecialMoveMs, Expected.MoveMs) << Why;
    EXPECT_EQ(Sample.bSpinTorso, Expected.bSpin) << Why;
    EXPECT_EQ(Sample.Action.bActive, Expected.Action.bActive) << Why;
    EXPECT_EQ(Sample.Action.FlipMove, Expected.Action.FlipMove) << Why;
    EXPECT_EQ(Sample.Action.FlipMoveMs, Expected.Action.FlipMoveMs) << Why;
    EXPECT_EQ(Sample.Action.ActionKind, Expected.Action.ActionKind) << Why;
    EXPECT_EQ(Sample.Action.ActionMs, Expected.Action.ActionMs) << Why;
    EXPECT_EQ(Sample.Action.bAltHold, Expected.Action.bAltHold) << Why;
    EXPECT_EQ(Sample.Action.ForceMove, Expected.Action.ForceMove) << Why;
    EXPECT_EQ(Sample.Action.ForceMoveMs, Expected.Action.ForceMoveMs) << Why;
    EXPECT_EQ(Sample.ActionCounter, Expected.Counter) << Why;
    EXPECT_EQ(Sample.bForceAction, Expected.bBoost) << Why;
}

FZvkFigureActionState Stance(int32_t Kind, int32_t Ms, int32_t Roll = 0, int32_t RollMs = 0)
{
    FZvkFigureActionState Action;
    Action.bActive = 1;
    Action.ActionKind = Kind;
    Action.ActionMs = Ms;
    Action.ForceMove = Roll;
    Action.ForceMoveMs = RollMs;
    return Action;
}
}

// What another racer's line carries of its Force Jump reaches the figure:
// a flip sent as it is brings the move and its variant flag only; a packed
// stance (code 100 + 25 x (stance - 2) + ms / 8 for the jumps, 200 + ms / 8
// for falling, 250 idle) brings the stance, its time and the energy too.
TEST(RacerForceJumpSamples, ARemoteRacersLineGivesItsFigureTheMoveAndTheStance)
{
    struct FCase
    {
        const char* Members;
        FExpected Expected;
    };
    const FCase Cases[] = {
        {R"("fj":[60,2,300,1])", {2, 300, 1, {}, -1, 0}},
        {R"("fj":[30,0,0,0],"roll":[1,50])", {5, 50, 0, {}, -1, 0}},
        {R"("fj":[70,0,110,0])", {0, 0, 0, Stance(2, 80), 70, 0}},
        {R"("fj":[50,0,210,0])", {0, 0, 0, Stance(6, 80), 50, 0}},
        {R"("fj":[40,0,250,0],"roll":[3,120])", {7, 120, 0, Stance(0, 0, 7, 120), 40, 0}},
        {R"("rk":1)", {}},
    };
    for (const FCase& Case : Cases)
    {
        hv::FZvkJson Object;
        ASSERT_TRUE(hv::ZvkParseJson(std::string(R"({"p":[0,0,0],"v":[0,0,0],"a":[0,0],)") + Case.Members + "}", Object)) << Case.Members;
        FZvkRacerState State;
        ASSERT_TRUE(ZvkParseRacerState(Object, 1.0, State)) << Case.Members;
        ExpectForceJump(ZvkFigureMotionFromRacer(ZvkMakeRacerSample(State, 1.0)), Case.Expected, Case.Members);
    }
}

// A demo's frame holds the library's own record: the detailed kind shows
// the flip with its stance, energy and running boost; the older kind the
// move alone.
TEST(RacerForceJumpSamples, ADemoFigureFlipsAndRollsAsItsRecordSays)
{
    struct FCase
    {
        const char* Why;
        zvk_forcejump_state Record;
        FExpected Expected;
    };
    FZvkFigureActionState RightFlip = Stance(4, 400);
    RightFlip.FlipMove = ZVK_FJ_FLIP_RIGHT;
    RightFlip.FlipMoveMs = 200;
    RightFlip.bAltHold = 1;
    zvk_forcejump_state Flip{};
    Flip.kind = ZVK_FJ_KIND_V5;
    Flip.power = 55;
    Flip.flags = ZVK_FJF_FLIPPED | ZVK_FJF_RISING;
    Flip.move = ZVK_FJ_FLIP_RIGHT;
    Flip.move_time = 200;
    Flip.anim = (400u << 16) | (4u << 8) | 1u;
    zvk_forcejump_state Roll{};
    Roll.kind = ZVK_FJ_KIND_V4;
    Roll.power = 20;
    Roll.flags = ZVK_FJF_ROLL;
    Roll.move = ZVK_FJ_ROLL_BACK;
    Roll.move_time = 90;
    const FCase Cases[] = {
        {"a right flip with attack held, boost running", Flip, {3, 200, 1, RightFlip, 55, 1}},
        {"an older record's back roll", Roll, {6, 90, 0, {}, -1, 0}},
        {"no Force Jump", zvk_forcejump_state{}, {}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkDemoFigureState State;
        State.ForceJump = ZvkRacerForceJumpOf(Case.Record);
        ExpectForceJump(ZvkDemoFigureSample(State, 1.0f), Case.Expected, Case.Why);
    }
}
