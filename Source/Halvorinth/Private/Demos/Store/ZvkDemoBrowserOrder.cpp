/*
 * Orders the rows and branches of a demo list by comparisons that change no state. A row
 * comparison picks one of two key chains by the view's sort mode, each giving a negative, zero or
 * positive result, and the demo's id settles what the chain leaves tied. Branches compare by
 * display name, then by course.
 */
#include "Game/Demos/Public/ZvkDemoBrowserOrder.h"

#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// Negative, zero or positive as A's board keys sort before, with or after
// B's within one course.
int CompareWithinCourse(const FZvkDemoMeta& A, const FZvkDemoMeta& B)
{
    const int32_t LoadoutA = ZvkLoadoutId(A.Loadout), LoadoutB = ZvkLoadoutId(B.Loadout);
    if (LoadoutA != LoadoutB)
        return LoadoutA < LoadoutB ? -1 : 1;
    if (A.bEligible != B.bEligible)
        return A.bEligible ? -1 : 1;
    if (A.MapHash != B.MapHash)
        return A.MapHash < B.MapHash ? -1 : 1;
    if (A.RulesHash != B.RulesHash)
        return A.RulesHash < B.RulesHash ? -1 : 1;
    // Time comes after both hashes, so a faster run under another map or rules hash does not cut
    // into a group.
    if (A.Seconds != B.Seconds)
        return A.Seconds < B.Seconds ? -1 : 1;
    return 0;
}

int CompareGrouped(const FZvkDemoSortView& View, const FZvkDemoSortRow& A, const FZvkDemoSortRow& B)
{
    if (A.bStale != B.bStale)
        return A.bStale ? 1 : -1;
    const FZvkDemoMeta& MetaA = A.Info->Meta;
    const FZvkDemoMeta& MetaB = B.Info->Meta;
    // Without a mode filter the newest creation text comes first, and equal texts go straight to
    // the id tie-break.
    if (View.ModeFilter.empty())
        return -hv::ZvkCompareIgnoreCase(MetaA.CreatedAt, MetaB.CreatedAt);
    if (View.CourseFilter.empty())
    {
        if (const int Names = hv::ZvkCompareIgnoreCase(A.DisplayName, B.DisplayName))
            return Names;
        if (const int Courses = hv::ZvkCompareIgnoreCase(MetaA.Course, MetaB.Course))
            return Courses;
    }
    return CompareWithinCourse(MetaA, MetaB);
}

int CompareRecorded(const FZvkDemoSortView& View, const FZvkDemoSortRow& A, const FZvkDemoSortRow& B)
{
    hv::FZvkDateTime TimeA, TimeB;
    const bool bReadA = hv::FZvkDateTime::ParseIso8601(A.Info->Meta.CreatedAt, TimeA);
    const bool bReadB = hv::FZvkDateTime::ParseIso8601(B.Info->Meta.CreatedAt, TimeB);
    // A date that cannot be read sorts last in both directions.
    if (bReadA != bReadB)
        return bReadA ? -1 : 1;
    // Mode 1 puts the newest first: with A earlier, true == true gives 1, so A follows B. Any
    // other non-zero mode reverses this.
    if (bReadA && TimeA != TimeB)
        return (TimeA < TimeB) == (View.SortMode == 1) ? 1 : -1;
    return 0;
}
}  // namespace

bool ZvkCompareDemoRows(const FZvkDemoSortView& View, const FZvkDemoSortRow& A, const FZvkDemoSortRow& B)
{
    const int Keys = View.SortMode != 0 ? CompareRecorded(View, A, B) : CompareGrouped(View, A, B);
    if (Keys != 0)
        return Keys < 0;
    return hv::ZvkCompareIgnoreCase(A.Info->Meta.Id, B.Info->Meta.Id) < 0;
}

bool ZvkCompareDemoBranches(const FZvkDemoBranchKey& A, const FZvkDemoBranchKey& B)
{
    if (const int Names = hv::ZvkCompareIgnoreCase(A.DisplayName, B.DisplayName))
        return Names < 0;
    return hv::ZvkCompareIgnoreCase(A.Course, B.Course) < 0;
}
