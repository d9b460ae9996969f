#include "Game/CoursePicker/Public/ZvkMapGrid.h"

#include "Game/Online/Public/ZvkMapRatings.h"

namespace
{
constexpr double RatingsRefreshSeconds = 30.0;
}

void SZvkMapGrid::Tick(const hv::UiGeometry&, double, float)
{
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
        Args.OnRefreshRatings(LastRatingsRequestTime > 0.0);
        LastRatingsRequestTime = T;
    }
}
