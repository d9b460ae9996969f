/*
 * Turns demo entries into rows whose texts are made once, then filters and sorts those rows for
 * display. BuildRows makes the rows for AllRows, and ApplyFilter derives VisibleRows from them, so
 * it has to run again after a change to the rows, a filter, the search text or the sort mode. Both
 * lists share the same constant row objects. The counts and the courses of a style come from
 * unfiltered rows, so a search does not change them.
 */
#include "Game/RecordBook/DemoBrowser/ZvkDemoList.h"

#include "Game/Demos/Public/ZvkDemoBrowserOrder.h"
#include "Game/Demos/Public/ZvkDemoDamaged.h"
#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <map>

namespace
{
struct FModifierBit
{
    int32_t Bit;
    const char* Word;
    const char* Tag;
};

// The order here is the order of words and tags in every row. A set of 5 holds bits 1 and 4 and
// reads "Rocket + Force jump" with the tags "rl" and "fj".
constexpr FModifierBit ModifierBits[] = {
    {1, "Rocket", "rl"},
    {2, "Plasma", "pg"},
    {4, "Force jump", "fj"},
    {8, "\xE2\x9A\xA1 Haste", "hs"},
};

// Compares plain characters instead of calling std::isspace, which depends on the locale and is
// undefined for negative char values such as UTF-8 bytes can have.
bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v';
}

// First and Last bound a half-open range, so text made only of blanks ends with both equal and
// gives an empty string.
std::string Trimmed(const std::string& Text)
{
    size_t First = 0, Last = Text.size();
    while (First < Last && IsBlank(Text[First]))
        ++First;
    while (Last > First && IsBlank(Text[Last - 1]))
        --Last;
    return Text.substr(First, Last - First);
}

// The result points into the row's Info, so it must not outlive the row. RowLess uses it for a
// single comparison only.
FZvkDemoSortRow SortRow(const FZvkDemoList::FRow& Row)
{
    return {&Row->Info, Row->DisplayName, Row->bOlderVersion};
}
}  // namespace

// Works in two passes, because whether a name is shared is known only after every entry has been
// seen. The rows stay writable until the second pass has set that flag.
std::vector<FZvkDemoList::FRow> FZvkDemoList::BuildRows(const std::vector<FZvkDemoInfo>& Entries, const FDisplayName& DisplayName,
                                                         const FOlderVersion& OlderVersion)
{
    std::vector<std::shared_ptr<FZvkDemoRow>> Made;
    // Lower-cased display name to the lower-cased course ids under it.
    std::map<std::string, std::set<std::string>> NameGroups;
    for (const FZvkDemoInfo& Entry : Entries)
    {
        auto Row = std::make_shared<FZvkDemoRow>();
        const FZvkDemoMeta& Meta = Entry.Meta;
        Row->Info = Entry;
        Row->DisplayName = DisplayName ? DisplayName(Meta.Course) : Meta.Course;
        if (Row->DisplayName.empty())
            Row->DisplayName = Meta.Course;
        Row->StyleLabel = ZvkReplaceStyleNamesForDisplay(Meta.Mode);
        Row->ModifiersLabel = FormatModifiers(Meta.Loadout, &Row->ModifierTags);
        Row->bOlderVersion = OlderVersion && OlderVersion(Meta.Course, Meta.Mode, Meta.MapHash, Meta.RulesHash, Meta.Loadout);
        // A set keeps each id once, so three demos of one course count as one id. The name counts
        // as shared only when a second, different id is added under it.
        NameGroups[hv::ZvkLowerAscii(Row->DisplayName)].insert(hv::ZvkLowerAscii(Meta.Course));
        Made.push_back(std::move(Row));
    }
    std::vector<FRow> Rows;
    for (std::shared_ptr<FZvkDemoRow>& Row : Made)
    {
        Row->bSharedName = NameGroups[hv::ZvkLowerAscii(Row->DisplayName)].size() >= 2;
        Rows.push_back(std::move(Row));
    }
    return Rows;
}

// A set of zero or less gives "None" and adds no tags. Tags are appended to what the vector
// already holds, so callers pass an empty one.
std::string FZvkDemoList::FormatModifiers(const std::string& Loadout, std::vector<std::string>* Tags)
{
    const int32_t Set = ZvkLoadoutId(Loadout);
    std::string Label;
    if (Set > 0)
        for (const FModifierBit& Bit : ModifierBits)
            if (Set & Bit.Bit)
            {
                Label += Label.empty() ? "" : " + ";
                Label += Bit.Word;
                if (Tags)
                    Tags->push_back(Bit.Tag);
            }
    return Label.empty() ? "None" : Label;
}

void FZvkDemoList::ApplyFilter()
{
    VisibleRows.clear();
    // Only the outer blanks go: " haste " finds the same rows as "haste", while blanks between
    // words must match as typed. A search of blanks alone matches every row.
    const std::string Needle = hv::ZvkLowerAscii(Trimmed(SearchText));
    for (const FRow& Row : AllRows)
    {
        const FZvkDemoMeta& Meta = Row->Info.Meta;
        if (!ModeFilter.empty() && !hv::ZvkEqualsIgnoreCase(ModeFilter, Meta.Mode))
            continue;
        if (!CourseFilter.empty() && !hv::ZvkEqualsIgnoreCase(CourseFilter, Meta.Course))
            continue;
        if (!Needle.empty())
        {
            // The fields are joined into one text, so "tas" finds segmented demos, "normal" finds
            // the others, and a search may run across the end of one field into the next.
            const std::string Haystack = Row->DisplayName + " " + Meta.Course + " " + Row->StyleLabel + " " + Row->ModifiersLabel +
                                         (Meta.bSegmented ? " segmented tas" : " normal");
            if (hv::ZvkLowerAscii(Haystack).find(Needle) == std::string::npos)
                continue;
        }
        VisibleRows.push_back(Row);
    }
    // A stable sort keeps rows that compare equal in the order of AllRows, so they do not swap
    // places between refreshes.
    std::stable_sort(VisibleRows.begin(), VisibleRows.end(), [this](const FRow& A, const FRow& B) { return RowLess(A, B, *this); });
}

int32_t FZvkDemoList::CountRows(const std::string& Mode, const std::string& Course) const
{
    return static_cast<int32_t>(std::count_if(AllRows.begin(), AllRows.end(), [&](const FRow& Row) {
        return (Mode.empty() || hv::ZvkEqualsIgnoreCase(Mode, Row->Info.Meta.Mode)) &&
               (Course.empty() || hv::ZvkEqualsIgnoreCase(Course, Row->Info.Meta.Course));
    }));
}

void FZvkDemoList::DropStaleFilters()
{
    // The course is counted within the current style. If that pair has no rows but the style still
    // has some, only the course is cleared and the style stays chosen.
    if (!CourseFilter.empty() && CountRows(ModeFilter, CourseFilter) == 0)
        CourseFilter.clear();
    if (!ModeFilter.empty() && CountRows(ModeFilter, {}) == 0)
        ModeFilter.clear();
}

std::vector<FZvkDemoList::FRow> FZvkDemoList::CoursesOfMode(const std::vector<FRow>& Rows, const std::string& Mode)
{
    std::vector<FRow> Taken;
    std::set<std::string> Courses;
    // The insert reports true only for the first row of a course, whatever the case of its id, so
    // that row stands for the course in the tree.
    for (const FRow& Row : Rows)
        if (hv::ZvkEqualsIgnoreCase(Mode, Row->Info.Meta.Mode) && Courses.insert(hv::ZvkLowerAscii(Row->Info.Meta.Course)).second)
            Taken.push_back(Row);
    std::stable_sort(Taken.begin(), Taken.end(), CourseLess);
    return Taken;
}

const std::vector<std::string>& FZvkDemoList::StyleNames()
{
    static const std::vector<std::string> Names = {"CPM", "LEGACY", "FLUX", "SLICK"};
    return Names;
}

bool FZvkDemoList::RowLess(const FRow& A, const FRow& B, const FZvkDemoList& List)
{
    // The order depends on both filters as well as the sort mode, so a filter change can reorder
    // rows that stay visible.
    return ZvkCompareDemoRows({List.SortMode, List.ModeFilter, List.CourseFilter}, SortRow(A), SortRow(B));
}

bool FZvkDemoList::CourseLess(const FRow& A, const FRow& B)
{
    return ZvkCompareDemoBranches({A->DisplayName, A->Info.Meta.Course}, {B->DisplayName, B->Info.Meta.Course});
}

const std::vector<std::string>& ZvkDemoSortChoices()
{
    static const std::vector<std::string> Choices = {"Grouped", "Newest recorded", "Oldest recorded"};
    return Choices;
}

std::string ZvkDamagedDemosNote(const std::vector<FZvkDamagedDemo>& Damaged)
{
    if (Damaged.empty())
        return {};
    std::string Note = Damaged.size() == 1 ? "1 damaged demo file is not listed: " : std::to_string(Damaged.size()) + " damaged demo files are not listed: ";
    // Two files named "a" and "b" give "2 damaged demo files are not listed: a, b."
    for (size_t Index = 0; Index < Damaged.size(); ++Index)
        Note += (Index ? ", " : "") + Damaged[Index].Name;
    return Note + ".";
}
