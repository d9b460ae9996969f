/*
 * Turns the buffer lead of the racers' tracks into a graph in which each column keeps the smallest
 * lead recorded during its time. The feed sets the active flag first, then takes the followed
 * racer's lead while spectating, or the smallest fresh lead among the shown racers otherwise. It
 * records even when it has no value, so that time without samples moves the graph on as gaps. The
 * reader gets the graph only while the net is both connected and active.
 */
#include "Game/Pawn/Public/Slots/ZvkLagometerFeed.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double ColumnsPerSecond = 50.0;
// A racer silent this long is gone, not late.
constexpr double StaleSampleSeconds = 3.0;

bool IsFresh(const FZvkRacerTrack* Track, double Now)
{
    return Track != nullptr && !Track->Samples.empty() && Now - Track->Samples.back().ReceivedAt <= StaleSampleSeconds;
}
}

void FZvkLagometerGraph::Record(double Now, bool bHasValue, double Value)
{
    // Now = 2.03 gives 101.5 and so column 101; calls within the same 20 ms share a column.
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
        // After a jump of 200 columns the loop starts at 40 and pushes 160 gaps; the ended value
        // at index 0 is left out, since those gaps would push it out anyway.
        for (int64_t Index = std::max<int64_t>(Passed - static_cast<int64_t>(MostColumns), 0); Index < Passed; ++Index)
        {
            Columns.push_back(Index == 0 ? CurrentValue : NoSample);
            if (Columns.size() > MostColumns)
                Columns.pop_front();
        }
        CurrentColumn = Column;
        CurrentValue = NoSample;
    }
    // The empty mark is tested by itself, so a column's first value is taken whatever its size.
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
        // With nobody followed there is no lookup, and the null track counts as not fresh.
        const FZvkRacerTrack* Followed = View.FollowedRacer.empty() ? nullptr : Net.FindWatchTrack(View.FollowedRacer);
        if (IsFresh(Followed, Now))
        {
            bHasValue = true;
            Value = Followed->GetBufferLead(Now, ZvkWatchTrackDelay);
        }
    }
    else if (View.bRacersShown)
        Net.ForEachRaceTrack([&](const FZvkRacerTrack& Track) {
            if (!IsFresh(&Track, Now))
                return;
            const double Margin = Track.GetBufferLead(Now, ZvkRaceTrackDelay);
            Value = bHasValue ? std::min(Value, Margin) : Margin;
            bHasValue = true;
        });
    Net.GetGraph().Record(Now, bHasValue, Value);
}

const FZvkLagometerGraph* ZvkGetLagometerStats(IZvkLagometerNet& Net)
{
    return Net.IsConnected() && Net.IsLagometerActive() ? &Net.GetGraph() : nullptr;
}
