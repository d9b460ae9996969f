/*
 * Tests the clock functions against the system clock and then against an installed fake one. The
 * helpers hold their change for a scope, be it a time zone, a clock source or a frame's reading,
 * so the tests compare values inside the scope and again after it.
 */
#include "Platform/Public/Services/ZvkClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace
{
// Restores the process time zone however the test ends.
struct FTimeZone
{
    std::string Saved;
    // Tells an unset TZ from an empty one, as the destructor must remove the first but write back
    // the second.
    bool HadValue = false;
    explicit FTimeZone(const char* Zone)
    {
        if (const char* Old = std::getenv("TZ"))
        {
            // Copied before setenv runs, because that call may invalidate the text getenv pointed
            // to.
            Saved = Old;
            HadValue = true;
        }
        setenv("TZ", Zone, 1);
        // Makes the C library read the changed TZ; without it local time may go on using the old
        // zone.
        tzset();
    }
    ~FTimeZone()
    {
        if (HadValue)
            setenv("TZ", Saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

constexpr int64_t TicksPerSecond = 10000000;
}

TEST(ZvkClock, LocalTicksCountFromYearOneInTheLocalZone)
{
    int64_t Utc = 0;
    int64_t Ahead = 0;
    {
        FTimeZone Zone("UTC0");
        Utc = ZvkLocalDateTimeTicks();
    }
    {
        // POSIX zones name the offset west of Greenwich: "XYZ-3" is UTC+3.
        FTimeZone Zone("XYZ-3");
        Ahead = ZvkLocalDateTimeTicks();
    }
    // 2026-01-01 is 739,616 days after 0001-01-01 (hand count: 2025 years of
    // 365 days plus 491 leap days); the clock is past that date.
    EXPECT_GT(Utc, 739616LL * 86400 * TicksPerSecond);
    // The two readings are taken one after the other, so the expected three hours get a tolerance
    // of five seconds.
    const int64_t Difference = Ahead - Utc;
    EXPECT_NEAR(static_cast<double>(Difference), 3.0 * 3600 * TicksPerSecond, 5.0 * TicksPerSecond);
}

TEST(ZvkClock, MonotonicCounterNeverGoesBack)
{
    uint64_t Last = ZvkMonotonicCounter();
    for (int i = 0; i < 1000; ++i)
    {
        const uint64_t Now = ZvkMonotonicCounter();
        // Equal readings are allowed, since two calls may fall within one step of the counter.
        EXPECT_GE(Now, Last);
        Last = Now;
    }
}

TEST(FakeClock, TheClockFunctionsReadAnInstalledSource)
{
    hv::FakeClock Fake;
    Fake.OffsetSeconds = 2 * 3600;
    {
        hv::ScopedClockSource Installed(Fake);
        const uint64_t Before = ZvkMonotonicCounter();
        EXPECT_DOUBLE_EQ(hv::MonotonicSeconds(), 1.0);
        Fake.Advance(0.25);
        Fake.Advance(-5.0);
        // Only the forward step counts: 0.25 s is 250,000,000 ns, and the step of -5 s leaves the
        // fake where it was.
        EXPECT_EQ(ZvkMonotonicCounter() - Before, 250000000u);
        EXPECT_EQ(hv::FZvkDateTime::UtcNow().ToIso8601(), "2026-01-01T00:00:00.250Z");
        const hv::FZvkCivilTime Local = hv::LocalCivilNow();
        EXPECT_EQ(Local.Hour, 2);
        EXPECT_EQ(Local.Millisecond, 250);
        // 2026-01-01 02:00:00.25 local, in 100 ns ticks since year 1.
        EXPECT_EQ(ZvkLocalDateTimeTicks(), 639028296002500000);
    }
    EXPECT_NE(hv::FZvkDateTime::UtcNow().ToIso8601(), "2026-01-01T00:00:00.250Z") << "the system clock is back";
}

TEST(FrameSeconds, HoldsTheFramesReadingOnItsThreadOnly)
{
    hv::FakeClock Fake;
    hv::ScopedClockSource Installed(Fake);
    EXPECT_DOUBLE_EQ(hv::FrameSeconds(), 1.0) << "outside a frame it is the clock";
    Fake.Advance(0.5);
    EXPECT_DOUBLE_EQ(hv::FrameSeconds(), 1.5);
    {
        const hv::ScopedFrameSeconds Frame(hv::MonotonicSeconds());
        Fake.Advance(0.25);
        EXPECT_DOUBLE_EQ(hv::MonotonicSeconds(), 1.75);
        EXPECT_DOUBLE_EQ(hv::FrameSeconds(), 1.5) << "a frame asks the clock once";
        double OtherThread = 0.0;
        // Joined before OtherThread is read, so the two threads never touch it at the same time.
        std::thread([&OtherThread] { OtherThread = hv::FrameSeconds(); }).join();
        EXPECT_DOUBLE_EQ(OtherThread, 1.75) << "another thread runs no frame";
        {
            const hv::ScopedFrameSeconds Inner(9.0);
            EXPECT_DOUBLE_EQ(hv::FrameSeconds(), 9.0);
        }
        EXPECT_DOUBLE_EQ(hv::FrameSeconds(), 1.5) << "an inner frame puts the outer one back";
    }
    Fake.Advance(1.0);
    // The fake kept moving under the frame: 1.5 + 0.25 + 1.0 gives 2.75.
    EXPECT_DOUBLE_EQ(hv::FrameSeconds(), 2.75) << "after the frame it is the clock again";
}
