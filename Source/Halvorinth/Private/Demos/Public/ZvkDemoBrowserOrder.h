#pragma once

#include "Game/Demos/Public/ZvkDemoStore.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the demo browser's list sorts under: 0 grouped, 1 newest recorded
// first, any other value oldest recorded first; empty filters match all.
struct FZvkDemoSortView
{
    int32_t SortMode = 0;
    std::string ModeFilter;
    std::string CourseFilter;
};

// One listed demo as the sort sees it.
struct FZvkDemoSortRow
{
    const FZvkDemoInfo* Info = nullptr;
    std::string_view DisplayName;
    // Recorded on another version of its course or under other rules.
    bool bStale = false;
};

// True when A goes before B; every order ends on the id, so it is total.
bool ZvkCompareDemoRows(const FZvkDemoSortView& View, const FZvkDemoSortRow& A, const FZvkDemoSortRow& B);

// A course branch of the demo tree.
struct FZvkDemoBranchKey
{
    std::string_view DisplayName;
    std::string_view Course;
};

// By display name, then course id, both ignoring the case of ASCII letters.
bool ZvkCompareDemoBranches(const FZvkDemoBranchKey& A, const FZvkDemoBranchKey& B);
