/*
 * Covers both the state line and the buffer that plays received states back. AddSample stores
 * states in a FZvkRacerTrack, which maps the sender's clock to local time by the smallest arrival
 * delay; Sample then reads the track at Now minus a fixed delay and blends the two neighbours, or
 * holds an end. The later tests build samples with StateAt from chosen arrivals and clocks, so
 * each expected position, run time or late mark can be worked out by hand. Angle blending is
 * checked on its own at the end.
 */
#include "Game/Figures/Public/ZvkRacerState.h"
#include "Game/Pawn/Public/ZvkAngleLerp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
hv::FZvkJson Parsed(const std::string& Text)
{
    hv::FZvkJson Value;
    EXPECT_TRUE(hv::ZvkParseJson(Text, Value)) << Text;
    return Value;
}

// A state that arrived at Arrival with the sender's clock Clock, at x.
FZvkRacerState StateAt(double Arrival, double Clock, double X)
{
    FZvkRacerState State;
    State.ReceivedAt = Arrival;
    State.SenderClock = Clock;
    State.Position[0] = X;
    return State;
}
}

TEST(RacerStateLine, FormatsTheFixedLineWithClampsAndOptionalMembers)
{
    struct FCase
    {
        const char* Why;
        FZvkOwnStateLine Values;
        const char* Expected;
    };
    FZvkOwnStateLine Plain;
    Plain.Position[0] = 1.25;
    Plain.Position[1] = -2.0;
    Plain.Position[2] = 3e7;
    Plain.Velocity[0] = 320.4;
    Plain.Velocity[2] = -2e6;
    // Pitch is clamped but yaw wraps: 20000 becomes 10000.0, while 725 - 2 * 360 gives 5.0.
    Plain.Pitch = 20000.0f;
    Plain.Yaw = 725.0f;
    Plain.SenderClock = 2e9;
    FZvkOwnStateLine Running = Plain;
    Running.RunSeconds = 12.3456;
    Running.RunState = 7;
    Running.Checkpoint = 65;
    Running.SenderClock = -3.0;
    Running.Flags = 0;
    FZvkOwnStateLine Flagged = Plain;
    Flagged.Flags = 70000;
    FZvkWeaponState Rocket;
    Rocket.Kind = 1;
    Rocket.bActive = true;
    FZvkOwnStateLine Armed = Plain;
    Armed.Flags = 9;
    Armed.Weapon = &Rocket;
    const FCase Cases[] = {
        {"yaw modulo 360, pitch and clock clamped, no run",
         Plain,
         R"({"type":"state","p":[1.2,-2.0,1000000.0],"v":[320,0,-100000],"a":[10000.0,5.0],"t":null,"r":0,"cp":0,"k":1000000000.000})"
         "\n"},
        {"run time, run state and checkpoint clamped, flags of 0 sent",
         Running,
         R"({"type":"state","p":[1.2,-2.0,1000000.0],"v":[320,0,-100000],"a":[10000.0,5.0],"t":12.346,"r":2,"cp":64,"k":0.000,"f":0})"
         "\n"},
        {"flags past 65535 left out",
         Flagged,
         R"({"type":"state","p":[1.2,-2.0,1000000.0],"v":[320,0,-100000],"a":[10000.0,5.0],"t":null,"r":0,"cp":0,"k":1000000000.000})"
         "\n"},
        {"flags then the weapon",
         Armed,
         R"({"type":"state","p":[1.2,-2.0,1000000.0],"v":[320,0,-100000],"a":[10000.0,5.0],"t":null,"r":0,"cp":0,"k":1000000000.000,"f":9,"w":[1,0,1]})"
         "\n"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFormatStateLine(Case.Values, {}), Case.Expected) << Case.Why;
}

TEST(RacerStateLine, ReadsRequiredAndOptionalFieldsAndRefusesBadOnes)
{
    struct FCase
    {
        const char* Line;
        bool bAccepted;
    };
    // The limits on the three arrays are 1000000, 100000 and 10000; a value one past them refuses
    // the line here, where the formatter would have clamped it.
    const FCase Cases[] = {
        {R"({"p":[1,2,3],"v":[4,5,6],"a":[7,8]})", true},
        {R"({"p":[1,2],"v":[4,5,6],"a":[7,8]})", false},
        {R"({"p":[1,2,3,4],"v":[4,5,6],"a":[7,8]})", false},
        {R"({"p":[1000001,2,3],"v":[4,5,6],"a":[7,8]})", false},
        {R"({"p":[1,2,3],"v":[100001,5,6],"a":[7,8]})", false},
        {R"({"p":[1,2,3],"v":[4,5,6],"a":[10001,8]})", false},
        {R"({"p":[1,"2",3],"v":[4,5,6],"a":[7,8]})", false},
        {R"({"v":[4,5,6],"a":[7,8]})", false},
        {R"({"p":[1,2,3],"v":[4,5,6]})", false},
    };
    for (const FCase& Case : Cases)
    {
        FZvkRacerState State;
        EXPECT_EQ(ZvkParseRacerState(Parsed(Case.Line), 5.0, State), Case.bAccepted) << Case.Line;
    }
    FZvkRacerState State;
    ASSERT_TRUE(ZvkParseRacerState(Parsed(R"({"p":[1,2,3],"v":[4,5,6],"a":[7,8],"t":null,"k":12.5,"r":9,"cp":-3,"f":70000,"rk":3})"),
                                   5.0, State));
    // ReceivedAt is the local time passed in, kept apart from SenderClock, which comes from "k";
    // the track compares the two to find the delay.
    EXPECT_EQ(State.ReceivedAt, 5.0);
    EXPECT_EQ(State.Position[2], 3.0);
    EXPECT_EQ(State.Velocity[1], 5.0);
    EXPECT_EQ(State.Pitch, 7.0f);
    EXPECT_EQ(State.Yaw, 8.0f);
    EXPECT_EQ(State.RunSeconds, -1.0);
    EXPECT_EQ(State.SenderClock, 12.5);
    EXPECT_EQ(State.RunState, 2);
    EXPECT_EQ(State.Checkpoint, 0);
    EXPECT_FALSE(State.bHasFlags);
    EXPECT_EQ(State.Rank, 0);
}

TEST(RacerStateLine, ReadsForceJumpAndRankOnlyWithinTheirRanges)
{
    struct FCase
    {
        const char* Extra;
        int32_t Kind;
        int32_t Rank;
    };
    const FCase Cases[] = {
        {R"("fj":[100,4,799,1],"rk":1)", 1, 1},
        {R"("fj":[101,0,0,0],"rk":2)", 0, 2},
        {R"("fj":[1,2,3],"rk":1.5)", 0, 0},
        {R"("fj":[1,2.5,3,0],"rk":3)", 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkRacerState State;
        ASSERT_TRUE(ZvkParseRacerState(Parsed(std::string(R"({"p":[0,0,0],"v":[0,0,0],"a":[0,0],)") + Case.Extra + "}"), 0.0, State));
        EXPECT_EQ(State.ForceJump.Kind, Case.Kind) << Case.Extra;
        EXPECT_EQ(State.Rank, Case.Rank) << Case.Extra;
    }
}

TEST(RacerTrack, KeepsTheNewest64AndDropsSamplesOlderThanTheWindow)
{
    FZvkRacerTrack Track;
    // Samples come 1/80 s apart, and 80 - 64 leaves number 16 at the front. Those kept span 63/80
    // = 0.7875 s, so the age window must cover at least that much.
    for (int Index = 0; Index < 80; ++Index)
        Track.AddSample(StateAt(Index / 80.0, Index / 80.0, Index), ZvkRaceTrackDelay);
    ASSERT_EQ(Track.Samples.size(), 64u);
    EXPECT_EQ(Track.Samples.front().Position[0], 16.0);
    EXPECT_EQ(Track.Samples.back().Position[0], 79.0);

    // After a 2 s pause only the new sample and the one before stay.
    Track.AddSample(StateAt(80.0 / 80.0 + 2.0, 3.0, 500.0), ZvkRaceTrackDelay);
    // Sample 79 is 3.0 - 0.9875 = 2.0125 s old, past the window, yet it stays as the left end for
    // blending towards the new one.
    ASSERT_EQ(Track.Samples.size(), 2u);
    EXPECT_EQ(Track.Samples[0].Position[0], 79.0);
    EXPECT_EQ(Track.Samples[1].Position[0], 500.0);
}

TEST(RacerTrack, InterpolatesOnTheSendersClockShiftedByTheLeastDelayedArrival)
{
    // Sent every 0.05 s at 320 units per second along x from x = 100 at
    // clock 10; arrivals 2.0 s later, two of them 30 ms late. The least
    // delay, 2.0 s, maps clock 10.125 to local 12.125.
    FZvkRacerTrack Track;
    const double Jitter[5] = {0.0, 0.03, 0.0, 0.03, 0.0};
    for (int Index = 0; Index < 5; ++Index)
    {
        const double Clock = 10.0 + 0.05 * Index;
        // Each step adds 16 units, so the samples lie at x 100, 116, 132, 148 and 164. Playing
        // them by arrival would make the speed swing with the jitter.
        Track.AddSample(StateAt(Clock + 2.0 + Jitter[Index], Clock, 100.0 + 320.0 * 0.05 * Index), ZvkRaceTrackDelay);
    }
    struct FCase
    {
        double Now;
        double X;
    };
    // Playback time = Now - 0.15; x = 100 + 320 * (playback - 12).
    const FCase Cases[] = {
        {12.125 + 0.15, 140.0},
        {12.0625 + 0.15, 120.0},
        {12.05 + 0.15, 116.0},
        {11.9 + 0.15, 100.0},
        // Beyond the newest (clock 10.2, x 164): held, not extrapolated.
        {12.5 + 0.15, 164.0},
    };
    // Clock 10.125 is halfway between 10.10 at 132 and 10.15 at 148, which gives 140; 11.9 lies
    // before the oldest sample, so its 100 is held.
    for (const FCase& Case : Cases)
    {
        FZvkRacerState Out;
        ASSERT_TRUE(Track.Sample(Case.Now, ZvkRaceTrackDelay, Out));
        EXPECT_NEAR(Out.Position[0], Case.X, 1e-9) << Case.Now;
    }
    // Newest maps to 12.2; at 12.25 playback it is 0.05 s behind.
    EXPECT_NEAR(Track.GetBufferLead(12.25 + 0.15, ZvkRaceTrackDelay), -0.05, 1e-9);
    FZvkRacerState None;
    EXPECT_FALSE(FZvkRacerTrack{}.Sample(1.0, 0.1, None));
}

TEST(RacerTrack, HoldAdvancesOnlyTheRunClockByAtMostAQuarterSecond)
{
    FZvkRacerTrack Track;
    FZvkRacerState First = StateAt(1.0, 1.0, 0.0);
    FZvkRacerState Second = StateAt(1.05, 1.05, 10.0);
    Second.RunState = 1;
    Second.RunSeconds = 4.0;
    Track.AddSample(First, ZvkWatchTrackDelay);
    Track.AddSample(Second, ZvkWatchTrackDelay);
    struct FCase
    {
        double Now;
        double RunSeconds;
    };
    // Playback runs 0.1 s and then 2.0 s past the newest sample: 4.0 + 0.1 = 4.1, but 2.0 is cut
    // to 0.25 and gives 4.25.
    const FCase Cases[] = {{1.05 + 0.1 + 0.1, 4.1}, {1.05 + 0.1 + 2.0, 4.25}};
    for (const FCase& Case : Cases)
    {
        FZvkRacerState Out;
        ASSERT_TRUE(Track.Sample(Case.Now, ZvkWatchTrackDelay, Out));
        EXPECT_NEAR(Out.RunSeconds, Case.RunSeconds, 1e-9);
        EXPECT_EQ(Out.Position[0], 10.0);
    }
}

TEST(RacerTrack, SnapsAcrossTeleportsAndMarksJumpsBetweenSamples)
{
    FZvkRacerTrack Track;
    FZvkRacerState Before = StateAt(1.0, 1.0, 0.0);
    Before.bHasFlags = true;
    Before.Flags = 0x0100;
    FZvkRacerState After = StateAt(1.1, 1.1, 2000.0);
    After.bHasFlags = true;
    After.Flags = 0x0201;
    Track.AddSample(Before, ZvkWatchTrackDelay);
    Track.AddSample(After, ZvkWatchTrackDelay);
    FZvkRacerState Out;
    // Playback at 1.05 is halfway, where blending would give 1000; a jump of 2000 units takes the
    // newer position at once, so the figure is not drawn crossing the gap.
    ASSERT_TRUE(Track.Sample(1.05 + 0.1, ZvkWatchTrackDelay, Out));
    EXPECT_EQ(Out.Position[0], 2000.0);
    // After's 0x0201 with 0x10000 added. That mark lies above 65535, the largest flags value a
    // line carries, so it cannot clash with a received bit.
    EXPECT_EQ(Out.Flags, 0x10201u);
}

TEST(RacerTrack, CountsASampleLateOnlyWhenItCameAfterItsDueMomentPlusTheDelay)
{
    struct FCase
    {
        double Clock;
        double Arrival;
        bool bLate;
    };
    // The last sample: clock 1.0, arrived 1.5 (least delay 0.5, due 1.5).
    const FCase Cases[] = {
        {1.05, 1.55, false},
        {1.05, 1.61, true},
        {1.3, 2.5, false},
        {0.9, 2.5, false},
    };
    // The limit is the moment playback reaches the last sample, 1.5 + 0.1 = 1.6, so 1.55 is in
    // time and 1.61 is late. A clock gap as long as 0.3 s, or a clock that went back, is not
    // counted as late even with an arrival at 2.5.
    for (const FCase& Case : Cases)
    {
        FZvkRacerTrack Track;
        Track.AddSample(StateAt(1.5, 1.0, 0.0), ZvkWatchTrackDelay);
        // Starts as the wrong answer, so a call that leaves the flag unwritten fails the row.
        bool bLate = !Case.bLate;
        Track.AddSample(StateAt(Case.Arrival, Case.Clock, 0.0), ZvkWatchTrackDelay, &bLate);
        EXPECT_EQ(bLate, Case.bLate) << Case.Clock << " " << Case.Arrival;
    }
}

TEST(RacerTrack, AnglesTakeTheShorterWayRound)
{
    // The result is not wrapped back: 350 to 10 is +20, so halfway is 360 and not 0. In the next
    // line the way is -20, and a quarter of it leads from 10 to 5.
    EXPECT_FLOAT_EQ(ZvkLerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(ZvkLerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
    EXPECT_FLOAT_EQ(ZvkLerpAngle(0.0f, 90.0f, 0.5f), 45.0f);
}
