/*
 * Feeds hand-made states to FZvkRacerTrack through AddSample and checks what Sample, GetBufferLead
 * and the stored Samples give back; ZvkLerpAngle is tested directly. Arrival times, sender clocks
 * and the local Now are plain numbers, so no real clock is involved. The expected values follow
 * from limits in the track code, such as 64 samples, 1.5 s of history and a hold of 0.25 s, and
 * have to change with them.
 */
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Game/Pawn/Public/ZvkAngleLerp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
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

TEST(RacerTrack, KeepsTheNewest64AndDropsSamplesOlderThanTheWindow)
{
    FZvkRacerTrack Track;
    // The 80 samples span 79/80 s, inside the 1.5 s window, so only the cap of 64 applies: 80 - 64
    // = 16 are dropped and x = 16 is the oldest left.
    for (int Index = 0; Index < 80; ++Index)
        Track.AddSample(StateAt(Index / 80.0, Index / 80.0, Index), ZvkRaceTrackDelay);
    ASSERT_EQ(Track.Samples.size(), 64u);
    EXPECT_EQ(Track.Samples.front().Position[0], 16.0);
    EXPECT_EQ(Track.Samples.back().Position[0], 79.0);

    // After a 2 s pause only the new sample and the one before stay.
    Track.AddSample(StateAt(80.0 / 80.0 + 2.0, 3.0, 500.0), ZvkRaceTrackDelay);
    // Sample 79 is 3.0 - 0.9875 = 2.0125 s old and past the window, but the window does not cut
    // below two samples.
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
    // Playback 12.125 is clock 10.125, halfway between the samples at 10.10 (x 132) and 10.15 (x
    // 148), hence 140. Playback 11.9 precedes the oldest sample, whose position is returned as it
    // is.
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
    // The newest sample maps to 1.05, so these play back 0.1 s and 2.0 s past it; the second is
    // cut to 0.25 s.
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
    // Playback is halfway, where blending would give x = 1000. The 2000 units exceed the snap
    // limit of 1024, so After is returned, with 0x10000 added to 0x0201 because the counter in
    // bits 8 to 15 went from 1 to 2.
    ASSERT_TRUE(Track.Sample(1.05 + 0.1, ZvkWatchTrackDelay, Out));
    EXPECT_EQ(Out.Position[0], 2000.0);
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
    // The delay of 0.1 s puts the limit at 1.6, between the first two arrivals. The third case
    // steps 0.3 s on the sender's clock, more than 0.25, and the fourth steps back, so neither is
    // judged.
    for (const FCase& Case : Cases)
    {
        FZvkRacerTrack Track;
        Track.AddSample(StateAt(1.5, 1.0, 0.0), ZvkWatchTrackDelay);
        // Starts as the opposite of the expected answer, so the check fails if AddSample leaves it
        // unwritten.
        bool bLate = !Case.bLate;
        Track.AddSample(StateAt(Case.Arrival, Case.Clock, 0.0), ZvkWatchTrackDelay, &bLate);
        EXPECT_EQ(bLate, Case.bLate) << Case.Clock << " " << Case.Arrival;
    }
}

TEST(RacerTrack, AnglesTakeTheShorterWayRound)
{
    // The result is not wrapped: 350 to 10 goes up by 20, and halfway gives 360, not 0.
    EXPECT_FLOAT_EQ(ZvkLerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(ZvkLerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
    EXPECT_FLOAT_EQ(ZvkLerpAngle(0.0f, 90.0f, 0.5f), 45.0f);
}

TEST(RacerForceJumpForm, APlainStateAfterADecodedOneKeepsTheDecodedLayout)
{
    FZvkRacerTrack Track;
    FZvkRacerState Decoded;
    Decoded.ForceJump = FZvkRacerForceJump{5, 55, 8, 300, 6, 0};
    Track.AddSample(Decoded, ZvkRaceTrackDelay);
    struct FCase
    {
        FZvkRacerForceJump Plain;
        FZvkRacerForceJump Stored;
    };
    const FCase Cases[] = {
        {FZvkRacerForceJump{1, 140, 0, 150, 2, 5}, FZvkRacerForceJump{5, 100, 0, 150, 2, 1}},
        {FZvkRacerForceJump{1, 30, 8, 100, 7, 0}, FZvkRacerForceJump{5, 30, 8, 100, 7, 0}},
        {FZvkRacerForceJump{1, 30, 0, 240, 0, 1}, FZvkRacerForceJump{5, 30, 0, 0, 0, 0}},
    };
    // Charge 140 is cut to 100 and jump word 5 becomes 1; move 7 is a roll and keeps its time;
    // move 0 loses its time and jump word.
    for (const FCase& Case : Cases)
    {
        // A fresh copy for each case, so that the sample before the plain one is the decoded one
        // and not an earlier case's result.
        FZvkRacerTrack Continued = Track;
        FZvkRacerState Plain;
        Plain.ForceJump = Case.Plain;
        Continued.AddSample(Plain, ZvkRaceTrackDelay);
        EXPECT_EQ(Continued.Samples.back().ForceJump, Case.Stored) << Case.Plain.Move;
    }
    FZvkRacerTrack PlainOnly;
    FZvkRacerState Plain;
    Plain.ForceJump = FZvkRacerForceJump{1, 40, 0, 150, 2, 5};
    PlainOnly.AddSample(Plain, ZvkRaceTrackDelay);
    PlainOnly.AddSample(Plain, ZvkRaceTrackDelay);
    EXPECT_EQ(PlainOnly.Samples.back().ForceJump, Plain.ForceJump) << "plain after plain stays as sent";
}
