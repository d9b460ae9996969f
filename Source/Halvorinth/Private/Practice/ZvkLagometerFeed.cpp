/*
 * Measures how far the racers' data runs ahead of the moment drawn and keeps it as a graph. Each
 * feed takes the followed racer's margin when spectating, or the smallest among the shown racers
 * otherwise, and records it in the column of the current time. Racers gone silent are left out.
 */
#include "Practice/ZvkLagometerFeed.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double ColumnsPerSecond = 50.0;
// A racer silent this long is gone, not late.
constexpr double StaleSampleSeconds = 3.0;
constexpr double FollowedDelay = 0.1;
constexpr double RacerDelay = 0.15;

bool IsFresh(std::span<const FZvkRacerSample> History, double Now)
{
    return !History.empty() && Now - History.back().ReceivedAt <= StaleSampleSeconds;
}
}

double ZvkSampleMargin(std::span<const FZvkRacerSample> History, double Now, double Delay)
{
    if (History.empty())
        return 0.0;
    const double Drawn = Now - Delay;
    // A single sample without a racer clock makes the whole history fall back to receive times.
    const bool bAllTimed = std::all_of(History.begin(), History.end(), [](const FZvkRacerSample& Sample) { return Sample.RacerTime >= 0.0; });
    if (!bAllTimed)
        return History.back().ReceivedAt - Drawn;
    // Samples received at 10.00 and 10.08 with racer times 5.00 and 5.05 give offsets 5.00 and
    // 5.03; the smaller wins. At 10.10 with a delay of 0.15 the margin is 5.00 + 5.05 - 9.95 =
    // 0.10 s.
    double Offset = std::numeric_limits<double>::infinity();
    for (const FZvkRacerSample& Sample : History)
        Offset = std::min(Offset, Sample.ReceivedAt - Sample.RacerTime);
    return Offset + History.back().RacerTime - Drawn;
}

void FZvkLagometerGraph::Record(double Now, bool bHasValue, double Value)
{
    const int64_t Column = static_cast<int64_t>(std::floor(Now * ColumnsPerSecond));
    if (!bStarted)
    {
        bStarted = true;
        CurrentColumn = Column;
    }
    if (Column > CurrentColumn)
    {
        // The column that ended holds its smallest value; the ones skipped
        // over got none. Only the newest 160 of them can stay.
        const int64_t Passed = Column - CurrentColumn;
        // Going from column 10 to 13 pushes column 10's value and two NoSample; a jump of 200
        // starts at index 40 and pushes 160 NoSample.
        for (int64_t Index = std::max<int64_t>(Passed - static_cast<int64_t>(MostColumns), 0); Index < Passed; ++Index)
        {
            Columns.push_back(Index == 0 ? CurrentValue : NoSample);
            if (Columns.size() > MostColumns)
                Columns.pop_front();
        }
        CurrentColumn = Column;
        CurrentValue = NoSample;
    }
    if (bHasValue && (CurrentValue == NoSample || Value < CurrentValue))
        CurrentValue = Value;
}

void ZvkFeedLagometer(IZvkLagometerNet& Net, const FZvkLagometerView& View, double Now)
{
    if (!Net.IsConnected() || !View.bPreferenceOn)
        return Net.SetLagometerActive(false);
    Net.SetLagometerActive(true);
    bool bHasValue = false;
    double Value = 0.0;
    if (View.bSpectating)
    {
        const std::span<const FZvkRacerSample> Followed =
            View.FollowedRacer.empty() ? std::span<const FZvkRacerSample>() : Net.FindRacerSamples(View.FollowedRacer);
        if (IsFresh(Followed, Now))
        {
            bHasValue = true;
            Value = ZvkSampleMargin(Followed, Now, FollowedDelay);
        }
    }
    else if (View.bRacersShown)
        Net.ForEachRemoteRacer([&](std::span<const FZvkRacerSample> History) {
            if (!IsFresh(History, Now))
                return;
            const double Margin = ZvkSampleMargin(History, Now, RacerDelay);
            Value = bHasValue ? std::min(Value, Margin) : Margin;
            bHasValue = true;
        });
    // Recorded even without a value, so the columns keep moving and silence shows as NoSample.
    Net.GetGraph().Record(Now, bHasValue, Value);
}

const FZvkLagometerGraph* ZvkGetLagometerStats(IZvkLagometerNet& Net)
{
    return Net.IsConnected() && Net.IsLagometerActive() ? &Net.GetGraph() : nullptr;
}
