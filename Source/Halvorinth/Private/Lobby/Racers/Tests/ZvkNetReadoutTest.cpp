#include "Game/Lobby/Racers/ZvkNetReadout.h"

#include <gtest/gtest.h>

TEST(NetReadout, RatesCountTheLastTenWholeTenthsOnly)
{
    FZvkNetReadout Readout;
    // 512 bytes in each tenth from 100.0 to 100.9 s, and 100 in the running one.
    for (int Tenth = 0; Tenth < 10; ++Tenth)
        Readout.AddBytes(FZvkNetReadout::ERing::In, 512, 100.0 + Tenth * 0.1 + 0.05);
    Readout.AddBytes(FZvkNetReadout::ERing::In, 100, 101.05);
    Readout.AddBytes(FZvkNetReadout::ERing::Out, 1024, 100.55);
    Readout.AddBytes(FZvkNetReadout::ERing::Out, -5, 100.55);
    EXPECT_EQ(Readout.GetBytesLastSecond(FZvkNetReadout::ERing::In, 101.05), 5120.0);
    EXPECT_EQ(Readout.GetBytesLastSecond(FZvkNetReadout::ERing::Out, 101.05), 1024.0);
    // Three quiet seconds later the old buckets are out of the window.
    EXPECT_EQ(Readout.GetBytesLastSecond(FZvkNetReadout::ERing::In, 104.05), 0.0);
    EXPECT_EQ(Readout.GetBytesLastSecond(FZvkNetReadout::ERing::Out, 104.05), 0.0);
}

TEST(NetReadout, ReadoutShowsPingJitterRatesAndLateStates)
{
    FZvkNetReadout Readout;
    EXPECT_EQ(Readout.FormatReadout(50.0), "-- ms ping  -- jitter\nin 0.0  out 0.0 KB/s  0 late");
    Readout.AddPing(0.040, 0, 49.0);
    EXPECT_EQ(Readout.GetJitterMs(), -1);
    Readout.AddPing(0.060, 1, 49.5);
    EXPECT_EQ(Readout.GetJitterMs(), 20);
    Readout.AddPing(1.2, 0, 49.6);
    ASSERT_EQ(Readout.PingHistory.size(), 3u);
    EXPECT_EQ(Readout.PingHistory[1].Kind, 1);
    EXPECT_EQ(Readout.PingHistory[2].Kind, 2);
    // 300 thrown away at once count 256; one late sample 11 s earlier is gone.
    Readout.NoteSample(true, 38.0);
    Readout.AddLateEvents(300, 49.0);
    Readout.NoteSample(false, 49.5);
    EXPECT_EQ(Readout.LateTimes.size(), 256u);
    for (int Tenth = 0; Tenth < 10; ++Tenth)
        Readout.AddBytes(FZvkNetReadout::ERing::In, 256, 49.0 + Tenth * 0.1 + 0.01);
    // Jitter: |60-40| and |1200-60| over two steps = 580 ms; 2560 B = 2.5 KB.
    EXPECT_EQ(Readout.FormatReadout(50.0), "1200 ms ping  580 ms jitter\nin 2.5  out 0.0 KB/s  256 late");
}

TEST(NetReadout, LeadHistoryKeepsTheSmallestLeadOfEachSlot)
{
    FZvkNetReadout Readout;
    Readout.Record(10.001, true, 0.08);
    Readout.Record(10.011, true, 0.05);
    Readout.Record(10.021, false, 0.0);
    Readout.Record(10.041, true, 0.2);
    ASSERT_EQ(Readout.LeadHistory.size(), 2u);
    EXPECT_FLOAT_EQ(Readout.LeadHistory[0], 0.05f);
    EXPECT_FLOAT_EQ(Readout.LeadHistory[1], -1e9f);
    // Five seconds ahead closes at most 160 slots.
    Readout.Record(15.041, false, 0.0);
    ASSERT_EQ(Readout.LeadHistory.size(), 160u);
    EXPECT_FLOAT_EQ(Readout.LeadHistory.back(), 0.2f);
}
