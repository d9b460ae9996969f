/*
 * Checks the demo list model without any widgets: building rows, filtering, sorting, counting and
 * dropping filters that match nothing. Tables of short entries become demo infos, then rows, and
 * the tests compare the ids that remain and their order. Entries share defaults, so only the
 * fields a case sets can affect its result. Filters and sort mode are plain fields on the list and
 * take effect when ApplyFilter runs, so each test sets them first.
 */
#include "Game/RecordBook/DemoBrowser/ZvkDemoList.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Two entries with different ids otherwise tie on everything, which leaves the id to decide. The
// default map hash of 1 also matters: the sort tests treat 0 as a course's older version.
struct FEntry
{
    std::string Id;
    std::string Course = "alpha";
    std::string Mode = "CPM";
    std::string CreatedAt = "2026-01-01T00:00:00.000Z";
    std::string Loadout;
    double Seconds = 10.0;
    bool bSegmented = false;
    bool bEligible = true;
    uint32_t MapHash = 1;
    uint32_t RulesHash = 1;
};

// Chained setters keep the tables short.
struct E : FEntry
{
// Each setter has the name of the field it sets and hides it, so the field is reached through
// FEntry. The result is a reference to E, which keeps the chain going. Copying an E into a vector
// of FEntry loses nothing, because E adds no fields of its own.
#define ZVK_SETTER(Field)                 \
    E& Field(decltype(FEntry::Field) V) \
    {                                     \
        FEntry::Field = V;                \
        return *this;                     \
    }
    // A field added to FEntry needs a line here before the tables can set it.
    ZVK_SETTER(Id)
    ZVK_SETTER(Course)
    ZVK_SETTER(Mode)
    ZVK_SETTER(CreatedAt)
    ZVK_SETTER(Loadout)
    ZVK_SETTER(Seconds)
    ZVK_SETTER(bSegmented)
    ZVK_SETTER(bEligible)
    ZVK_SETTER(MapHash)
    ZVK_SETTER(RulesHash)
#undef ZVK_SETTER
};

FZvkDemoInfo Info(const FEntry& Entry)
{
    FZvkDemoInfo Made;
    Made.Meta.Id = Entry.Id;
    Made.Meta.Course = Entry.Course;
    Made.Meta.Mode = Entry.Mode;
    Made.Meta.CreatedAt = Entry.CreatedAt;
    Made.Meta.Loadout = Entry.Loadout;
    Made.Meta.Seconds = Entry.Seconds;
    Made.Meta.bSegmented = Entry.bSegmented;
    Made.Meta.bEligible = Entry.bEligible;
    Made.Meta.MapHash = Entry.MapHash;
    Made.Meta.RulesHash = Entry.RulesHash;
    // The path follows from the id, so distinct ids give distinct paths and a row can be traced to
    // its entry.
    Made.Path = "/demos/" + Entry.Id + ".hvdemo";
    return Made;
}

std::vector<FZvkDemoInfo> Infos(const std::vector<FEntry>& Entries)
{
    std::vector<FZvkDemoInfo> Made;
    for (const FEntry& Entry : Entries)
        Made.push_back(Info(Entry));
    return Made;
}

std::vector<std::string> Ids(const std::vector<FZvkDemoList::FRow>& Rows)
{
    std::vector<std::string> Made;
    for (const FZvkDemoList::FRow& Row : Rows)
        Made.push_back(Row->Info.Meta.Id);
    return Made;
}

// Course titles as a course list would give them.
std::string Title(const std::string& Course)
{
    // The match is exact, so "Alpha" and "ALPHA" get no title. The titles of alpha and beta differ
    // only in case, which the shared name and sorting cases rely on.
    if (Course == "alpha")
        return "Canyon";
    if (Course == "beta")
        return "canyon";
    if (Course == "gamma")
        return "Arches";
    // An empty title makes the row show the course id, as for delta and zeta.
    return {};
}

const std::string Haste = "\xE2\x9A\xA1 Haste";
}  // namespace

TEST(DemoListModifiers, EachSetNameInWordsAndTags)
{
    struct FCase
    {
        const char* Loadout;
        std::string Label;
        std::vector<std::string> Tags;
    };
    const FCase Cases[] = {
        {"", "None", {}},
        {"rl", "None", {}},  // set names are exact, case included
        {"RLX", "None", {}},
        {"RL", "Rocket", {"rl"}},
        {"RLFJ", "Rocket + Force jump", {"rl", "fj"}},
        {"PGHS", "Plasma + " + Haste, {"pg", "hs"}},
        {"RLPGFJHS", "Rocket + Plasma + Force jump + " + Haste, {"rl", "pg", "fj", "hs"}},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh vector for each case, so tags from an earlier one can't hide a missing tag.
        std::vector<std::string> Tags;
        EXPECT_EQ(FZvkDemoList::FormatModifiers(Case.Loadout, &Tags), Case.Label) << Case.Loadout;
        EXPECT_EQ(Tags, Case.Tags) << Case.Loadout;
        // The tag output is optional, and leaving it out must not change the label.
        EXPECT_EQ(FZvkDemoList::FormatModifiers(Case.Loadout), Case.Label) << Case.Loadout;
    }
}

// Names that differ only in case group two ids; one id under many demos
// does not share; an empty or missing title falls back to the id.
TEST(DemoListRows, LabelsAndSharedNames)
{
    const std::vector<FZvkDemoInfo> Entries = Infos({
        E().Id("1").Course("alpha").Mode("LEGACY").Loadout("RLPG"),
        E().Id("2").Course("beta").Mode("FLUX"),
        E().Id("3").Course("gamma"),
        E().Id("4").Course("gamma").Mode("SLICK"),
        E().Id("5").Course("delta"),
    });
    // Records each call to the version callback, so the test can check how often and in what order
    // rows are asked about.
    std::vector<std::string> Older;
    const auto Rows = FZvkDemoList::BuildRows(Entries, Title,
                                              [&](const std::string& Course, const std::string& Mode, uint32_t, uint32_t, const std::string&) {
                                                  Older.push_back(Course + "/" + Mode);
                                                  return Mode == "FLUX";
                                              });
    ASSERT_EQ(Ids(Rows), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    struct FExpect
    {
        const char* Name;
        const char* Style;
        const char* Modifiers;
        bool bOlder, bShared;
    };
    // alpha and beta share a name because "Canyon" and "canyon" are equal apart from case. The two
    // gamma rows have the same title but one course id, so they are not marked.
    const FExpect Expected[] = {
        {"Canyon", "VQ3", "Rocket + Plasma", false, true},
        {"canyon", "HALV", "None", true, true},
        {"Arches", "CPM", "None", false, false},
        {"Arches", "SLICK", "None", false, false},
        {"delta", "CPM", "None", false, false},
    };
    for (size_t Index = 0; Index < Rows.size(); ++Index)
    {
        SCOPED_TRACE(Index);
        EXPECT_EQ(Rows[Index]->DisplayName, Expected[Index].Name);
        EXPECT_EQ(Rows[Index]->StyleLabel, Expected[Index].Style);
        EXPECT_EQ(Rows[Index]->ModifiersLabel, Expected[Index].Modifiers);
        EXPECT_EQ(Rows[Index]->bOlderVersion, Expected[Index].bOlder);
        EXPECT_EQ(Rows[Index]->bSharedName, Expected[Index].bShared);
        EXPECT_EQ(Rows[Index]->Info.Path, Entries[Index].Path);
    }
    // One call per entry, in entry order: gamma is asked about twice because its two demos differ
    // in mode.
    EXPECT_EQ(Older, (std::vector<std::string>{"alpha/LEGACY", "beta/FLUX", "gamma/CPM", "gamma/SLICK", "delta/CPM"}));

    // Without a title function names are the course ids, so alpha and beta no longer clash, and
    // without a version callback no row counts as older.
    const auto Bare = FZvkDemoList::BuildRows(Entries, {}, {});
    EXPECT_EQ(Bare[0]->DisplayName, "alpha");
    EXPECT_FALSE(Bare[1]->bOlderVersion);
    EXPECT_FALSE(Bare[0]->bSharedName);
}

TEST(DemoListFilter, StyleCourseAndSearch)
{
    FZvkDemoList List;
    // Course "Alpha" of row d has no title, yet the course filter ignores case and puts it with a.
    // Filtering goes by id and searching by what the row shows.
    List.AllRows = FZvkDemoList::BuildRows(Infos({
                                               E().Id("a").Course("alpha").Mode("LEGACY").Loadout("RLPG"),
                                               E().Id("b").Course("beta").Mode("CPM").bSegmented(true),
                                               E().Id("c").Course("gamma").Mode("CPM").Loadout("RL"),
                                               E().Id("d").Course("Alpha").Mode("CPM").Loadout("PG"),
                                           }),
                                           Title, {});
    struct FCase
    {
        const char* Mode;
        const char* Course;
        // The search is trimmed, ignores case and matches a whole phrase: " ROCKET + plasma "
        // finds a, but "rocket plasma" lacks the plus sign and finds nothing. It looks at
        // displayed labels, so "vq3" matches where the stored name "legacy" does not.
        const char* Search;
        std::vector<std::string> Kept;
    };
    // Grouped with no style: all at one time, so by id.
    const FCase Cases[] = {
        {"", "", "", {"a", "b", "c", "d"}},
        {"", "", "   ", {"a", "b", "c", "d"}},
        // A style groups by display name: "Alpha" (no title), "Arches", "canyon".
        {"cpm", "", "", {"d", "c", "b"}},
        {"", "ALPHA", "", {"a", "d"}},
        {"", "", "tas", {"b"}},
        {"", "", "normal", {"a", "c", "d"}},
        {"", "", "vq3", {"a"}},
        {"", "", "legacy", {}},
        {"", "", " ROCKET + plasma ", {"a"}},
        {"", "", "rocket plasma", {}},
        {"", "", "arches", {"c"}},
        {"", "", "segmented", {"b"}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::string(Case.Mode) + "|" + Case.Course + "|" + Case.Search);
        // All three filters are set for every case because the same list is reused. Each pass must
        // start again from all rows, or rows hidden by one case would be missing from the next.
        List.ModeFilter = Case.Mode;
        List.CourseFilter = Case.Course;
        List.SearchText = Case.Search;
        List.ApplyFilter();
        EXPECT_EQ(Ids(List.VisibleRows), Case.Kept);
    }
}

namespace
{
// Rows recorded on a course's older version carry "old" in their id.
FZvkDemoList Sorted(const std::vector<FEntry>& Entries, int32_t SortMode, std::string Mode = {}, std::string Course = {})
{
    // Builds, filters and sorts in one go. A map hash of 0 stands for an older version here, and
    // the filters must be in place before ApplyFilter, since the grouped order depends on whether
    // a style is chosen.
    FZvkDemoList List;
    List.AllRows = FZvkDemoList::BuildRows(Infos(Entries), Title,
                                           [&](const std::string&, const std::string&, uint32_t MapHash, uint32_t, const std::string&) {
                                               return MapHash == 0;
                                           });
    List.SortMode = SortMode;
    List.ModeFilter = std::move(Mode);
    List.CourseFilter = std::move(Course);
    List.ApplyFilter();
    return List;
}
}  // namespace

TEST(DemoListSort, ByRecordingTimeUnreadableDatesLast)
{
    // Mode 1 is newest first and mode 2 oldest first, but d and e have no readable date and stay
    // last in both, ordered by id. The a and b tie also goes by id in both directions, so
    // reversing the sort does not simply reverse the list.
    const std::vector<FEntry> Entries = {
        E().Id("e").CreatedAt("yesterday"),
        E().Id("b").CreatedAt("2026-03-01T10:00:00Z"),
        E().Id("d").CreatedAt(""),
        // The same instant as b written with a fraction: tied, so by id.
        E().Id("a").CreatedAt("2026-03-01T10:00:00.000Z"),
        E().Id("c").CreatedAt("2026-02-28T23:59:59.999Z").MapHash(0),
    };
    EXPECT_EQ(Ids(Sorted(Entries, 1).VisibleRows), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(Ids(Sorted(Entries, 2).VisibleRows), (std::vector<std::string>{"c", "a", "b", "d", "e"}));
    // A mode outside the known ones, such as 7, sorts like 2.
    EXPECT_EQ(Ids(Sorted(Entries, 7).VisibleRows), (std::vector<std::string>{"c", "a", "b", "d", "e"}));
}

TEST(DemoListSort, GroupedWithoutStyleCurrentFirstEachNewestFirst)
{
    const std::vector<FEntry> Entries = {
        E().Id("old1").CreatedAt("2026-05-01T00:00:00Z").MapHash(0),
        E().Id("new1").CreatedAt("2026-01-01T00:00:00Z"),
        E().Id("old2").CreatedAt("2026-02-01T00:00:00Z").MapHash(0),
        E().Id("new2").Course("beta").Mode("FLUX").CreatedAt("2026-04-01T00:00:00Z"),
        E().Id("new3").Course("gamma").CreatedAt("2026-04-01T00:00:00Z"),
    };
    // old1 has the latest date of all but still follows every current demo. new2 and new3 share a
    // time, so the id decides, and their different courses and styles play no part.
    EXPECT_EQ(Ids(Sorted(Entries, 0).VisibleRows), (std::vector<std::string>{"new2", "new3", "new1", "old1", "old2"}));
    // A course alone does not switch to the course keys.
    EXPECT_EQ(Ids(Sorted(Entries, 0, "", "alpha").VisibleRows), (std::vector<std::string>{"new1", "old1", "old2"}));
}

// Within a style, a course's current demos stay together, courses follow
// their names, and within a course: loadout (unknown names first), eligible
// first, map hash, rules hash (unsigned), then the faster.
TEST(DemoListSort, GroupedWithStyleByCourseThenBoardKeys)
{
    // Each alpha entry departs from the defaults in one key. The large hashes would be negative as
    // signed numbers and sort before 1; 05 and 06 coming after 02 shows that they are compared
    // unsigned. 11 has another style and drops out.
    const std::vector<FEntry> Entries = {
        E().Id("01").Course("alpha").Loadout("RL"),
        E().Id("02").Course("alpha").Loadout(""),
        E().Id("03").Course("alpha").Loadout("bogus"),
        E().Id("04").Course("alpha").bEligible(false),
        E().Id("05").Course("alpha").MapHash(0xffffffffu),
        E().Id("06").Course("alpha").RulesHash(0x80000000u),
        E().Id("07").Course("alpha").Seconds(9.5),
        E().Id("08").Course("gamma").Loadout("RLPGFJHS"),
        E().Id("09").Course("alpha").Seconds(5.0).MapHash(0),
        E().Id("10").Course("zeta"),
        E().Id("11").Course("gamma").Mode("FLUX"),
    };
    // Arches (gamma) < Canyon (alpha) < zeta; 09 is on an older version.
    EXPECT_EQ(Ids(Sorted(Entries, 0, "CPM").VisibleRows),
              (std::vector<std::string>{"08", "03", "07", "02", "06", "05", "04", "01", "10", "09"}));
    // Read from the left: 03 has an unknown loadout, 07 beats 02 by 9.5 to 10 seconds, 06 has the
    // higher rules hash, 05 the higher map hash, 04 is not eligible and 01 has a known loadout. 09
    // is fastest at 5 seconds but comes last as an older version.
    EXPECT_EQ(Ids(Sorted(Entries, 0, "CPM", "alpha").VisibleRows),
              (std::vector<std::string>{"03", "07", "02", "06", "05", "04", "01", "09"}));
}

TEST(DemoListTree, CountsCoursesAndStaleFilters)
{
    FZvkDemoList List;
    // zeta comes first here but last among the branches, so those can't simply follow row order.
    // "alpha" and "ALPHA" must merge into one branch, represented by row 2.
    List.AllRows = FZvkDemoList::BuildRows(Infos({
                                               E().Id("1").Course("zeta").Mode("CPM"),
                                               E().Id("2").Course("alpha").Mode("CPM"),
                                               E().Id("3").Course("ALPHA").Mode("CPM"),
                                               E().Id("4").Course("gamma").Mode("CPM"),
                                               E().Id("5").Course("alpha").Mode("SLICK"),
                                           }),
                                           Title, {});
    struct FCount
    {
        const char* Mode;
        const char* Course;
        int32_t Count;
    };
    // An empty mode or course matches everything, and case is ignored: "CPM" with "Alpha" counts
    // rows 2 and 3, and "alpha" under any style adds row 5 to make 3.
    const FCount Counts[] = {{"", "", 5}, {"cpm", "", 4}, {"CPM", "Alpha", 2}, {"", "alpha", 3}, {"FLUX", "", 0}, {"SLICK", "zeta", 0}};
    for (const FCount& Count : Counts)
        EXPECT_EQ(List.CountRows(Count.Mode, Count.Course), Count.Count) << Count.Mode << "/" << Count.Course;

    // One branch per course, first row of each: Arches, Canyon, zeta.
    EXPECT_EQ(Ids(FZvkDemoList::CoursesOfMode(List.AllRows, "CPM")), (std::vector<std::string>{"4", "2", "1"}));
    // Unlike in counting, an empty mode here means no branches, not the courses of every style.
    EXPECT_TRUE(FZvkDemoList::CoursesOfMode(List.AllRows, "").empty());
    // These are the stored mode names, in the same order as the values of ZvkStyleQueryValue, not
    // the labels shown to the player.
    EXPECT_EQ(FZvkDemoList::StyleNames(), (std::vector<std::string>{"CPM", "LEGACY", "FLUX", "SLICK"}));

    struct FStale
    {
        const char* Mode;
        const char* Course;
        const char* KeptMode;
        const char* KeptCourse;
    };
    // The style is judged first. If it has no demos both filters clear, even when the course
    // exists under another style; if it has some, only a course missing from it is cleared. With
    // no style, the course must occur somewhere in the list.
    const FStale Stales[] = {
        {"CPM", "alpha", "CPM", "alpha"},
        {"SLICK", "gamma", "SLICK", ""},  // the course has no SLICK demo left
        {"FLUX", "alpha", "", ""},        // the style has none at all
        {"", "beta", "", ""},
        {"FLUX", "", "", ""},
    };
    for (const FStale& Stale : Stales)
    {
        // Both filters are set again each time because the call may have emptied them for the
        // previous case.
        List.ModeFilter = Stale.Mode;
        List.CourseFilter = Stale.Course;
        List.DropStaleFilters();
        EXPECT_EQ(List.ModeFilter, Stale.KeptMode) << Stale.Mode << "/" << Stale.Course;
        EXPECT_EQ(List.CourseFilter, Stale.KeptCourse) << Stale.Mode << "/" << Stale.Course;
    }
}
