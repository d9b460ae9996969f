/*
 * Gathers connection figures in bounded stores: bytes in buckets of a tenth of a second, late
 * states, round trips, and the buffer lead per slot. The adding methods prune as they go, while
 * the reading ones work out their result for the time they are given. Callers need to pass times
 * from one clock that does not run backwards, because old entries are dropped from the front in
 * order.
 */
#include "Game/Lobby/Racers/ZvkNetReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr size_t MostRtts = 10;
constexpr size_t MostLateTimes = 4096;
constexpr int64_t MostLateAtOnce = 256;
constexpr double LateWindow = 10.0;
constexpr size_t MostHistory = 160;
// Stands in LeadHistory for a slot that saw no lead, so that empty slots still take up their place
// in time.
constexpr float NoLead = -1e9f;

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int64_t RoundHalfUp(double Value) { return static_cast<int64_t>(std::floor(Value + 0.5)); }

template <typename T> void KeepNewest(std::vector<T>& Values, size_t Most)
{
    if (Values.size() > Most)
        Values.erase(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(Values.size() - Most));
}
}

void FZvkNetReadout::AddBytes(ERing Ring, int64_t Count, double Time)
{
    if (Count <= 0 || !std::isfinite(Time))
        return;
    FRing& Target = Ring == ERing::In ? InRing : OutRing;
    const int64_t Tenth = static_cast<int64_t>(std::floor(Time * 10.0));
    // The second modulo keeps the index within 0 to 19 for negative times as well. Time 12.34 is
    // tenth 123 and lands in bucket 3.
    const size_t Bucket = static_cast<size_t>(((Tenth % 20) + 20) % 20);
    // A bucket comes round again every two seconds. The stored tenth shows that its bytes are from
    // an earlier round and must be reset before adding.
    if (Target.Tenths[Bucket] != Tenth)
    {
        Target.Tenths[Bucket] = Tenth;
        Target.Bytes[Bucket] = 0;
    }
    Target.Bytes[Bucket] += Count;
}

void FZvkNetReadout::TrimLateTimes(double Time)
{
    size_t Old = 0;
    // An entry exactly ten seconds old stays, which matches the count in FormatReadout.
    while (Old < LateTimes.size() && Time - LateTimes[Old] > LateWindow)
        ++Old;
    LateTimes.erase(LateTimes.begin(), LateTimes.begin() + static_cast<std::ptrdiff_t>(Old));
    KeepNewest(LateTimes, MostLateTimes);
}

void FZvkNetReadout::AddLateEvents(int64_t Count, double Time)
{
    if (Count <= 0)
        return;
    // The cap keeps one huge count from growing the list by that much before it is trimmed.
    LateTimes.insert(LateTimes.end(), static_cast<size_t>(std::min(Count, MostLateAtOnce)), Time);
    TrimLateTimes(Time);
}

void FZvkNetReadout::NoteSample(bool bLate, double Time)
{
    if (bLate)
        LateTimes.push_back(Time);
    TrimLateTimes(Time);
}

void FZvkNetReadout::AddPing(double Rtt, uint8_t Flag, double)
{
    if (!std::isfinite(Rtt) || Rtt < 0.0)
        return;
    RecentRtts.push_back(Rtt);
    KeepNewest(RecentRtts, MostRtts);
    // The history holds milliseconds while RecentRtts stays in seconds: 0.045 becomes 45. A round
    // trip of a second or more overrides the flag given.
    PingHistory.push_back({static_cast<float>(Rtt * 1000.0), static_cast<uint8_t>(Rtt >= 1.0 ? 2 : Flag)});
    KeepNewest(PingHistory, MostHistory);
}

void FZvkNetReadout::Record(double Time, bool bHasLead, double Lead)
{
    if (!std::isfinite(Time))
        return;
    const int64_t Slot = static_cast<int64_t>(std::floor(Time * 50.0));
    if (CurrentSlot < 0)
    {
        CurrentSlot = Slot;
        bSlotHasLead = false;
    }
    else if (Slot != CurrentSlot)
    {
        // A jump from slot 52 to 55 closes three slots, which all take the lead of slot 52. A step
        // backwards closes one, and more than the history can hold is never inserted.
        const int64_t Closed = std::max<int64_t>(1, std::min<int64_t>(Slot - CurrentSlot, MostHistory));
        LeadHistory.insert(LeadHistory.end(), static_cast<size_t>(Closed), bSlotHasLead ? SlotLead : NoLead);
        KeepNewest(LeadHistory, MostHistory);
        CurrentSlot = Slot;
        bSlotHasLead = false;
    }
    if (bHasLead && std::isfinite(Lead))
    {
        // The smallest lead of the slot is kept, as it is the moment closest to running dry.
        SlotLead = bSlotHasLead ? std::min(SlotLead, static_cast<float>(Lead)) : static_cast<float>(Lead);
        bSlotHasLead = true;
    }
}

// The mean change between neighbouring round trips: 40, 50 and 44 ms differ by 10 and 6, which
// gives 8. Fewer than two give -1, shown as "--".
int32_t FZvkNetReadout::GetJitterMs() const
{
    if (RecentRtts.size() < 2)
        return -1;
    double Sum = 0.0;
    for (size_t Index = 1; Index < RecentRtts.size(); ++Index)
        Sum += std::fabs(RecentRtts[Index] - RecentRtts[Index - 1]);
    return static_cast<int32_t>(RoundHalfUp(Sum / static_cast<double>(RecentRtts.size() - 1) * 1000.0));
}

double FZvkNetReadout::GetBytesLastSecond(ERing Ring, double Time) const
{
    const FRing& Source = Ring == ERing::In ? InRing : OutRing;
    const int64_t Tenth = static_cast<int64_t>(std::floor(Time * 10.0));
    double Sum = 0.0;
    // Adds the ten finished tenths and leaves out the running one, which is still filling. At
    // 12.34 these are 113 to 122.
    for (size_t Bucket = 0; Bucket < Source.Bytes.size(); ++Bucket)
        if (Source.Tenths[Bucket] >= Tenth - 10 && Source.Tenths[Bucket] <= Tenth - 1)
            Sum += static_cast<double>(Source.Bytes[Bucket]);
    return Sum;
}

std::string FZvkNetReadout::FormatReadout(double Time) const
{
    char Ping[32] = "-- ms ping";
    if (!RecentRtts.empty() && RoundHalfUp(RecentRtts.back() * 1000.0) >= 0)
        std::snprintf(Ping, sizeof(Ping), "%lld ms ping", static_cast<long long>(RoundHalfUp(RecentRtts.back() * 1000.0)));
    char Jitter[32] = "-- jitter";
    if (const int32_t Ms = GetJitterMs(); Ms >= 0)
        std::snprintf(Jitter, sizeof(Jitter), "%d ms jitter", Ms);
    // Counted anew against Time, because the list is trimmed only when samples or late events come
    // in and may hold expired entries.
    const auto Late = std::count_if(LateTimes.begin(), LateTimes.end(), [&](double At) { return Time - At <= LateWindow; });
    char Text[160];
    std::snprintf(Text, sizeof(Text), "%s  %s\nin %.1f  out %.1f KB/s  %d late", Ping, Jitter,
                  GetBytesLastSecond(ERing::In, Time) / 1024.0, GetBytesLastSecond(ERing::Out, Time) / 1024.0, static_cast<int>(Late));
    return Text;
}
