#include "ZvkClock.h"

#include <chrono>
#include <ctime>

namespace
{
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t DaysFromYearOneToUnixEpoch = 719162;
constexpr int64_t TicksPerSecond = 10000000;
}

int64_t ZvkLocalDateTimeTicks()
{
    const auto Now = std::chrono::system_clock::now();
    const int64_t UnixNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Now.time_since_epoch()).count();
    const std::time_t Seconds = static_cast<std::time_t>(UnixNs / 1000000000);
    std::tm Local{};
    int64_t OffsetSeconds = 0;
    if (localtime_r(&Seconds, &Local))
    {
        OffsetSeconds = Local.tm_gmtoff;
    }
    const int64_t LocalUnixTicks = UnixNs / 100 + OffsetSeconds * TicksPerSecond;
    return DaysFromYearOneToUnixEpoch * 86400 * TicksPerSecond + LocalUnixTicks;
}

uint64_t ZvkMonotonicCounter()
{
    const auto Now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Now).count());
}
