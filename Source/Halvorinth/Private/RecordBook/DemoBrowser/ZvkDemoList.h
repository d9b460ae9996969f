#pragma once

#include "Game/Demos/Public/ZvkDemoStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// One row of the demo list, with its column texts made once when built.
struct FZvkDemoRow
{
    FZvkDemoInfo Info;
    // The course's display name, else its id.
    std::string DisplayName;
    std::string StyleLabel;
    std::string ModifiersLabel;
    // "rl", "pg", "fj", "hs" of the loadout, in that order.
    std::vector<std::string> ModifierTags;
    bool bOlderVersion = false;
    // Another course id of the same build carries this display name, so
    // the id is shown beside it.
    bool bSharedName = false;
};

// The demo list of the demos page: rows, filters and sort; no widget.
class FZvkDemoList
{
public:
    using FRow = std::shared_ptr<const FZvkDemoRow>;
    using FDisplayName = std::function<std::string(const std::string& Course)>;
    using FOlderVersion = std::function<bool(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                                             const std::string& Loadout)>;

    std::vector<FRow> AllRows;
    std::vector<FRow> VisibleRows;
    // An internal style name, or empty for every style.
    std::string ModeFilter;
    std::string CourseFilter;
    std::string SearchText;
    std::string SelectedId;
    std::set<std::string> ExpandedStyles;
    bool bSortChosen = false;
    // 0 grouped, 1 newest recorded first, 2 oldest recorded first.
    int32_t SortMode = 0;

    static std::vector<FRow> BuildRows(const std::vector<FZvkDemoInfo>& Entries, const FDisplayName& DisplayName,
                                       const FOlderVersion& OlderVersion);
    // The loadout in words; fills Tags when given.
    static std::string FormatModifiers(const std::string& Loadout, std::vector<std::string>* Tags = nullptr);
    void ApplyFilter();
    // Empty texts match every row.
    int32_t CountRows(const std::string& Mode, const std::string& Course) const;
    // Filters that match no row after a reload are dropped, the course first.
    void DropStaleFilters();
    // The first row of each course of the style, by display name, then id.
    static std::vector<FRow> CoursesOfMode(const std::vector<FRow>& Rows, const std::string& Mode);
    // CPM first, then LEGACY, FLUX and SLICK.
    static const std::vector<std::string>& StyleNames();
    static bool RowLess(const FRow& A, const FRow& B, const FZvkDemoList& List);
    static bool CourseLess(const FRow& A, const FRow& B);
};

// The sort box's choices, in the order of SortMode.
const std::vector<std::string>& ZvkDemoSortChoices();

struct FZvkDamagedDemo;
// The browser's line under its list for files it could not read; empty
// when there are none.
std::string ZvkDamagedDemosNote(const std::vector<FZvkDamagedDemo>& Damaged);
