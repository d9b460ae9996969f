/*
 * Checks the texts shown during a download: byte sizes, the time left, and the estimate behind it.
 * The estimate test drives one progress object through a fixed series of times in seconds, so its
 * steps depend on each other.
 */
#include "Game/Profile/Public/ZvkTransferTexts.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ZvkTransferTexts, SizesRoundUpToKilobytesBelowAMebibyte)
{
    // Kilobytes round up, so 1025 bytes give 2 KB, but megabytes do not: 201326593 is one byte
    // over 192 MB and still reads 192.0 MB.
    const std::pair<int64_t, const char*> Cases[] = {
        {0, "1 KB"},          {1, "1 KB"},           {1024, "1 KB"},        {1025, "2 KB"},
        {1048575, "1024 KB"}, {1048576, "1.0 MB"},   {1572864, "1.5 MB"},   {201326593, "192.0 MB"},
    };
    for (const auto& [Bytes, Text] : Cases)
        EXPECT_EQ(ZvkFormatByteSize(Bytes), Text) << Bytes;
}

TEST(ZvkTransferTexts, TimeLeftRoundsUpAndStopsAtAnHour)
{
    EXPECT_EQ(ZvkFormatTimeLeft(0.0), "0:00 left");
    EXPECT_EQ(ZvkFormatTimeLeft(59.2), "1:00 left");
    EXPECT_EQ(ZvkFormatTimeLeft(61.0), "1:01 left");
    // The hour limit applies to the unrounded value, so 3599.5 rounds up to 60:00 instead of
    // becoming "over an hour".
    EXPECT_EQ(ZvkFormatTimeLeft(3599.5), "60:00 left");
    EXPECT_EQ(ZvkFormatTimeLeft(3600.0), "over an hour left");
    EXPECT_EQ(ZvkFormatTimeLeft(-1.0), "");
    EXPECT_EQ(ZvkFormatTimeLeft(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(ZvkFormatTimeLeft(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(ZvkTransferTexts, TheEstimateWaitsForAWholeSecondAndHidesAfterAStall)
{
    FZvkDownloadProgress Progress;
    Progress.AddBytes(1000, 10.0);
    EXPECT_EQ(Progress.SecondsLeft(5000, 10.5), -1.0) << "no window has closed";
    Progress.AddBytes(1000, 11.0);
    // 2000 bytes over 1 s: 2000 B/s.
    EXPECT_DOUBLE_EQ(Progress.SecondsLeft(5000, 11.0), 2.5);
    Progress.AddBytes(1000, 12.0);
    // 1000 B/s in the next window: 2000 x 0.6 + 1000 x 0.4 = 1600 B/s.
    EXPECT_DOUBLE_EQ(Progress.SecondsLeft(1600, 12.0), 1.0);
    EXPECT_EQ(Progress.SecondsLeft(1600, 16.5), -1.0) << "over 4 s without bytes";
    // Nothing left to fetch gives 0 even during a stall.
    EXPECT_EQ(Progress.SecondsLeft(0, 16.5), 0.0);
    // Averaging the stall in would mix about 2 B/s into the 1600 B/s rate and push the answer
    // above 1 s.
    Progress.AddBytes(10, 17.0);
    EXPECT_DOUBLE_EQ(Progress.SecondsLeft(1600, 17.0), 1.0) << "the smoothed rate is kept across the stall";
}
