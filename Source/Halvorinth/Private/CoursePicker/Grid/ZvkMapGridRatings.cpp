/*
 * Decides when the map grid asks for ratings and what an empty list says. Tick compares online
 * state, availability and cache revision with the last tick's values, rebuilds the list on a
 * change, then runs a timed ask. RefreshRatings shares LastRatingsRequestTime with that timer, so
 * a forced ask postpones the next timed one.
 */
#include "Game/CoursePicker/Public/ZvkMapGrid.h"

#include "Game/Lobby/Public/ZvkMapRatings.h"

namespace
{
constexpr double RatingsRefreshSeconds = 30.0;
}

bool SZvkMapGrid::CanRefreshRatings() const
{
    const FZvkMapRatings* Cache = Args.GetRatings ? Args.GetRatings() : nullptr;
    return AreRatingsAvailable() && Cache && !Cache->IsRequestInFlight() && Cache->IsQueueEmpty();
}

void SZvkMapGrid::RefreshRatings()
{
    if (!CanRefreshRatings() || !Args.OnRefreshRatings)
        return;
    Args.OnRefreshRatings(true);
    // The periodic ask starts its 30 seconds again from this one.
    LastRatingsRequestTime = Now();
}

std::string SZvkMapGrid::EmptyListText() const
{
    const FZvkMapRatings* Cache = Args.GetRatings ? Args.GetRatings() : nullptr;
    if (MinStars <= 0 || !Cache)
        return "No map matches.";
    // Tested before the status, so an earlier failure text gives way to the loading text while a
    // retry is pending.
    if (Cache->IsRequestInFlight() || !Cache->IsQueueEmpty())
        return "Loading ratings\xE2\x80\xA6";
    return Cache->GetStatus().empty() ? "No map matches." : "Ratings unavailable \xC2\xB7 Refresh to retry";
}

void SZvkMapGrid::Tick(const hv::UiGeometry& Geometry, double, float)
{
    GridWidth = Geometry.Size.X;
    const bool bOnline = IsOnline();
    const bool bAvailable = AreRatingsAvailable();
    const FZvkMapRatings* Cache = Args.GetRatings ? Args.GetRatings() : nullptr;
    const int32_t Revision = Cache ? Cache->GetRevision() : 0;
    const double T = Now();
    if (bOnline != bLastOnline || bAvailable != bLastRatingsAvailable || Revision != LastRatingsRevision)
    {
        bLastOnline = bOnline;
        bLastRatingsAvailable = bAvailable;
        LastRatingsRevision = Revision;
        if (!bAvailable)
        {
            // Star filter and rated order are dropped before Rebuild, which would otherwise list
            // by ratings that are unavailable.
            SetMinStars(0);
            if (Sort == static_cast<int32_t>(EZvkMapSort::HighestRated))
                SetSort(static_cast<int32_t>(EZvkMapSort::NameAscending));
        }
        // A reply can change what a star filter or the rated order lists.
        Rebuild({});
        if (!bAvailable)
            return;
        // Without force only courses never asked for are queued.
        if (Args.OnRefreshRatings)
            Args.OnRefreshRatings(false);
    }
    else if (!bAvailable)
        return;
    if (!Args.OnRefreshRatings)
        return;
    if (T - LastRatingsRequestTime > RatingsRefreshSeconds)
    {
        // Forced only once an ask time is recorded; a time of 0 gives an unforced ask. With the
        // last ask at 100, a tick at 130 does nothing and one at 130.1 forces.
        Args.OnRefreshRatings(LastRatingsRequestTime > 0.0);
        LastRatingsRequestTime = T;
    }
}
