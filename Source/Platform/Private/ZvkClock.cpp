/*
 * Supplies monotonic, UTC and local time from one replaceable clock. Readings go through Source(),
 * which picks the installed clock or else the system's, so SetClockSource() switches them
 * together. ScopedFrameSeconds pins FrameSeconds() to one value on its own thread, so that code
 * within the scope sees a single time.
 */
#include "Platform/Public/Services/ZvkClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace
{
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t DaysFromYearOneToUnixEpoch = 719162;
constexpr int64_t TicksPerSecond = 10000000;

class SystemClock : public hv::ClockSource
{
public:
    uint64_t MonotonicNanoseconds() const override
    {
        const auto Now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Now).count());
    }
    int64_t UtcUnixNanoseconds() const override
    {
        const auto Now = std::chrono::system_clock::now();
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Now.time_since_epoch()).count();
    }
    // The offset belongs to the given moment and not to now, since daylight saving changes it over
    // the year.
    int64_t LocalOffsetSeconds(int64_t UnixNs) const override
    {
        const std::time_t Seconds = static_cast<std::time_t>(UnixNs / 1000000000);
        std::tm Local{};
        return localtime_r(&Seconds, &Local) ? Local.tm_gmtoff : 0;
    }
};

const SystemClock GSystemClock;
std::atomic<const hv::ClockSource*> GSource{nullptr};
thread_local double GFrameSeconds = 0.0;
thread_local bool bGFrameHeld = false;

const hv::ClockSource& Source()
{
    // Pairs with the release store in SetClockSource(): a thread that sees the new pointer also
    // sees the clock behind it fully set up.
    const hv::ClockSource* Installed = GSource.load(std::memory_order_acquire);
    return Installed ? *Installed : GSystemClock;
}
}

int64_t ZvkLocalDateTimeTicks()
{
    const int64_t UnixNs = Source().UtcUnixNanoseconds();
    // Nanoseconds / 100 gives ticks. At the Unix epoch with an offset of one hour this is 3600 *
    // 10000000 = 36000000000 ticks, to which the days since year one are added.
    const int64_t LocalUnixTicks = UnixNs / 100 + Source().LocalOffsetSeconds(UnixNs) * TicksPerSecond;
    return DaysFromYearOneToUnixEpoch * 86400 * TicksPerSecond + LocalUnixTicks;
}

uint64_t ZvkMonotonicCounter()
{
    return Source().MonotonicNanoseconds();
}

namespace hv
{
// Null brings back the system clock. The pointer is only borrowed, so the clock must stay alive
// until it is replaced and no thread is still reading it.
void SetClockSource(const ClockSource* NewSource)
{
    GSource.store(NewSource, std::memory_order_release);
}

void FakeClock::Advance(double Seconds)
{
    // The negated test turns away NaN as well as zero and negative steps.
    if (!(Seconds > 0.0))
        return;
    // Adding 0.5 rounds to the nearest nanosecond. Both clocks then move by the same whole number
    // and cannot drift apart.
    const int64_t Nanoseconds = static_cast<int64_t>(Seconds * 1e9 + 0.5);
    Monotonic += static_cast<uint64_t>(Nanoseconds);
    Utc += Nanoseconds;
}

double MonotonicSeconds()
{
    return static_cast<double>(Source().MonotonicNanoseconds()) * 1e-9;
}

double FrameSeconds()
{
    return bGFrameHeld ? GFrameSeconds : MonotonicSeconds();
}

// The outer state is saved so that scopes can nest: leaving an inner one brings back the outer
// time, not the running clock.
ScopedFrameSeconds::ScopedFrameSeconds(double Seconds) : OuterSeconds(GFrameSeconds), bOuterHeld(bGFrameHeld)
{
    GFrameSeconds = Seconds;
    bGFrameHeld = true;
}

ScopedFrameSeconds::~ScopedFrameSeconds()
{
    GFrameSeconds = OuterSeconds;
    bGFrameHeld = bOuterHeld;
}

hv::FZvkDateTime UtcNow()
{
    return hv::FZvkDateTime::FromUnixNanoseconds(Source().UtcUnixNanoseconds());
}

hv::FZvkCivilTime LocalCivilTime(const hv::FZvkDateTime& Moment)
{
    const int64_t Offset = Source().LocalOffsetSeconds(Moment.UnixNanoseconds());
    return hv::FZvkDateTime::FromUnixNanoseconds(Moment.UnixNanoseconds() + Offset * 1000000000).ToCivil();
}

hv::FZvkCivilTime LocalCivilNow()
{
    return LocalCivilTime(UtcNow());
}
}
