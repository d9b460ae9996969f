// The grid's model: filters, orders, selection and the texts that count it.
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkMapGrid.h"

#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
// Works on ASCII letters alone and leaves bytes from 0x80 up as they are, so UTF-8 text stays
// valid and keeps its byte length when folded. Accented capitals therefore do not match their
// small letters in searches and comparisons.
char FoldAscii(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

std::string FoldAscii(const std::string& Text)
{
    std::string Out = Text;
    for (char& C : Out)
        C = FoldAscii(C);
    return Out;
}

// For "  ab " First is 2 and the last non-blank is at 3, so two characters are kept. Once a first
// non-blank is found the second search must find one too, which is why only the first result is
// tested for npos.
std::string Trim(const std::string& Text)
{
    const char* Blank = " \t\r\n\f\v";
    const size_t First = Text.find_first_not_of(Blank);
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(Blank) - First + 1);
}


// The length test comes first so that substr yields exactly as many bytes as the prefix has;
// ZvkCourseTextEquals rejects texts of unequal size.
bool StartsWithFolded(const std::string& Text, const std::string& Prefix)
{
    return Text.size() >= Prefix.size() && ZvkCourseTextEquals(Text.substr(0, Prefix.size()), Prefix);
}

// A rating takes part in the order by stars only in state 2 and with a count above zero; the star
// filter in Rebuild applies the same two conditions.
bool IsRated(const FZvkMapRatingSummary& Rating) { return Rating.State == 2 && Rating.Count > 0; }
}

std::string ZvkFirstCharacters(const std::string& Text, size_t Count)
{
    // The code counts on one closing entry behind the start of the last character, so size() - 1
    // is the number of characters. That entry has to be there even for empty text, because the
    // subtraction is unsigned and would wrap at zero entries.
    const std::vector<size_t> Starts = hv::CodePointStarts(Text);
    if (Starts.size() - 1 <= Count)
        return Text;
    // Starts[Count] is the byte where the first dropped character begins, so the cut never splits
    // a multi-byte character.
    return Text.substr(0, Starts[Count]);
}

// The equality used here for ids, authors, titles and board keys. Folding keeps the byte length,
// so texts of different size can be told apart before a byte is read.
bool ZvkCourseTextEquals(const std::string& A, const std::string& B)
{
    if (A.size() != B.size())
        return false;
    for (size_t Each = 0; Each < A.size(); ++Each)
        if (FoldAscii(A[Each]) != FoldAscii(B[Each]))
            return false;
    return true;
}

// UTF-8 byte order is code point order; for the ids and names of courses
// (all below U+10000) that is also the order of their UTF-16 units.
bool ZvkCourseTextLess(const std::string& A, const std::string& B)
{
    const size_t Common = std::min(A.size(), B.size());
    for (size_t Each = 0; Each < Common; ++Each)
    {
        // The cast to unsigned matters where char is signed: without it bytes from 0x80 up would
        // be negative and sort before the ASCII letters.
        const unsigned char L = static_cast<unsigned char>(FoldAscii(A[Each]));
        const unsigned char R = static_cast<unsigned char>(FoldAscii(B[Each]));
        if (L != R)
            return L < R;
    }
    // With an equal beginning the shorter text comes first: "q3dm1" before "q3dm17". Equal texts
    // give false, as the sort functions require.
    return A.size() < B.size();
}

// The position of a name is the Sort value it stands for: RangeText indexes this list with Sort
// and the sort combo hands its index to SetSort. A new order therefore has to go in at the same
// place here, in EZvkMapSort and in the clamps to 0..4.
const std::vector<std::string>& ZvkMapSortNames()
{
    // The literal before the last "A" is split on purpose. A hex escape takes as many hex digits
    // as follow, so an A directly after \x93 would be read as part of the escape; Z is no hex
    // digit and needs no split.
    static const std::vector<std::string> Names{"Name A\xE2\x80\x93Z", "Name Z\xE2\x80\x93" "A", "Your best", "Author", "Highest rated"};
    return Names;
}

bool ZvkIsRecentlyAddedCourse(const std::string& CourseId)
{
    // Built once, on the first call, and shared by later calls.
    static const std::unordered_set<std::string> Ids = []
    {
        std::unordered_set<std::string> Made;
        // The names must stay in lower case, since the lookup folds the id it is given:
        // "HV_ORIG_Q3DM6" becomes "hv_orig_q3dm6", which is "q3dm6" here with the prefix put
        // before it.
        const char* Names[] = {"q3dm17",      "q3tourney2", "q3dm6",       "q3dm13",       "q3ctf1",       "q3ctf4",      "q3dm1",
                               "q3dm2",       "q3dm3",      "q3dm4",       "q3dm5",        "q3dm7",        "q3dm8",       "q3dm9",
                               "q3dm10",      "q3dm11",     "q3dm12",      "q3dm14",       "q3dm15",       "q3dm16",      "q3dm18",
                               "q3dm19",      "q3tourney1", "q3tourney3",  "q3tourney4",   "q3tourney5",   "q3tourney6",  "q3ctf2",
                               "q3ctf3",      "pro_q3dm6",  "pro_q3dm13",  "pro_q3tourney2", "pro_q3tourney4", "pro_q3dm17", "cpm1a",
                               "cpm3a",       "cpm4",       "cpm5",        "cpm6",         "cpm7",         "cpm10",       "cpm15",
                               "cpm17",       "cpm18",      "cpm19",       "cpm20",        "cpm21",        "cpm22",       "cpm23",
                               "cpm24",       "cpm25",      "cpm26",       "cpm27",        "cpm28"};
        for (const char* Name : Names)
            Made.insert(std::string("hv_orig_") + Name);
        return Made;
    }();
    return Ids.contains(FoldAscii(CourseId));
}

// Derives the author from the free credit text, so "Map by Foo (original: castle.pk3)" gives
// "Foo". The result is never empty, which lets the filter use an empty author for "no filter".
std::string ZvkCourseAuthor(const FZvkCourseInfo& Course)
{
    const std::string Credit = Trim(Course.Credit);
    // Without a credit, a course that has a built-in path or lacks a local one counts as the
    // game's own; a course with nothing but a local path has an unknown author.
    if (Credit.empty())
        return !Course.BuiltInMapPath.empty() || Course.LocalMapPath.empty() ? "Halvorinth" : "unknown";
    if (!StartsWithFolded(Credit, "map by "))
        return "unknown";
    // "map by " is seven bytes long, and StartsWithFolded has just made sure that they are there.
    std::string Rest = Credit.substr(7);
    if (const size_t Open = Rest.find('('); Open != std::string::npos)
        Rest.resize(Open);
    Rest = Trim(Rest);
    return Rest.empty() ? "unknown" : ZvkFirstCharacters(Rest, 40);
}

std::string ZvkShownCourseTitle(const FZvkCourseInfo& Course)
{
    // A title that merely repeats the id, in whatever case, counts as no title, so the display
    // name made from the id is shown instead.
    if (Course.Title.empty() || ZvkCourseTextEquals(Course.Title, Course.Id))
        return ZvkCourseDisplayName(Course.Id);
    return Course.Title;
}

// Looks for the name in the credit first and falls back to the server the map came from. "Map by
// Foo (Original: castle.pk3)" gives "castle"; if neither source has a name the result is empty.
std::string ZvkOriginalMapName(const FZvkCourseInfo& Course)
{
    // The search runs on the folded copy but the text is cut from the real credit, so the name
    // keeps its case. That works because folding moves no byte; 10 is the length of "(original:".
    const std::string Folded = FoldAscii(Course.Credit);
    if (const size_t At = Folded.find("(original:"); At != std::string::npos)
    {
        std::string Name = Course.Credit.substr(At + 10);
        // Without a closing bracket the rest of the credit is taken as the name.
        if (const size_t Close = Name.find(')'); Close != std::string::npos)
            Name.resize(Close);
        Name = Trim(Name);
        if (Name.size() >= 4 && ZvkCourseTextEquals(Name.substr(Name.size() - 4), ".pk3"))
            Name.resize(Name.size() - 4);
        // A name that was nothing but ".pk3" is empty by now and goes on to the server fallback.
        if (!Name.empty())
            return ZvkFirstCharacters(Name, 48);
    }
    if (Course.BuiltInMapPath.empty() && !Course.LocalMapPath.empty() && !Course.Server.empty())
        return ZvkFirstCharacters(Course.Server, 48);
    return {};
}

// A CRC-32 over the id's UTF-16 units, each fed as four bytes with the lowest first: "A" goes in
// as 41 00 00 00. The id is not folded, so ids that differ in case get different seeds although
// they compare equal elsewhere in this code.
uint32_t ZvkCourseSeed(const std::string& CourseId)
{
    uint32_t Crc = 0xFFFFFFFFu;
    auto Feed = [&Crc](uint8_t Byte)
    {
        Crc ^= Byte;
        // One reflected CRC step per bit: 0u - (Crc & 1u) is all ones when the low bit is set and
        // zero otherwise, so the polynomial is mixed in without a branch.
        for (int32_t Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    };
    auto FeedUnit = [&Feed](uint32_t Unit)
    {
        for (int32_t Shift = 0; Shift < 32; Shift += 8)
            Feed(static_cast<uint8_t>(Unit >> Shift));
    };
    const std::vector<size_t> Starts = hv::CodePointStarts(CourseId);
    for (size_t Each = 0; Each + 1 < Starts.size(); ++Each)
    {
        const char32_t Point = hv::CodePointAt(CourseId, Starts[Each]);
        if (Point >= 0x10000)
        {
            // Characters beyond U+FFFF are split into a surrogate pair: U+1F600 less 0x10000 is
            // 0xF600, which feeds 0xD83D and then 0xDE00.
            FeedUnit(0xD800u + ((static_cast<uint32_t>(Point) - 0x10000u) >> 10));
            FeedUnit(0xDC00u + ((static_cast<uint32_t>(Point) - 0x10000u) & 0x3FFu));
        }
        else
            FeedUnit(static_cast<uint32_t>(Point));
    }
    return ~Crc;
}

std::string ZvkPodiumTimeText(double Seconds)
{
    const int32_t Minutes = static_cast<int32_t>(Seconds / 60.0);
    char Text[32];
    // 83.456 seconds give one minute and a rest of 23.456, shown as "01:23.456". The width 6
    // counts the point and the decimals, so a rest of 5.2 is padded to "05.200".
    std::snprintf(Text, sizeof(Text), "%02d:%06.3f", Minutes, Seconds - 60.0 * Minutes);
    return Text;
}

SZvkMapGrid::~SZvkMapGrid() = default;

// Seconds for measuring the age of the caches, where just differences matter. The steady clock
// does not jump when the system time is set; a Clock in Args takes its place, which lets the owner
// control when the caches expire.
double SZvkMapGrid::Now() const
{
    if (Args.Clock)
        return Args.Clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The grid keeps no selection of its own. The owner holds it and is asked through this callback,
// so a change takes effect here only once OnSelectionChanged has made the owner store it.
std::string SZvkMapGrid::GetSelectedCourseId() const { return Args.SelectedCourseId ? Args.SelectedCourseId() : std::string(); }

FZvkMapRatingSummary SZvkMapGrid::GetCourseRating(const std::string& CourseId) const
{
    // While ratings are unavailable a default summary is returned and the owner is not asked, so
    // callers need no check of their own.
    if (!Args.GetRating || !AreRatingsAvailable())
        return {};
    return Args.GetRating(CourseId);
}

// Reads the courses anew, filters and sorts them, repairs the selection and hands the rows to the
// list. Whatever changes a filter or the order must come through here, because FilteredCourses,
// Authors and SourceCount are brought up to date nowhere else in this code.
void SZvkMapGrid::Rebuild(const std::string& CentreId)
{
    // A negative stamp marks the detail as stale whatever its key says, so the next
    // GetSelectedDetail loads it again.
    Detail.Stamp = -1.0;
    const std::string Search = Trim(SearchText);
    FilteredCourses.clear();
    std::vector<std::string> NewAuthors;
    std::unordered_set<std::string> Allowed;
    // The set counts only if the callback returns true. True with an empty set lets no course
    // through, while false lets the whole source through.
    const bool bRestricted = Args.GetCourseIdFilter && Args.GetCourseIdFilter(Allowed);
    std::unordered_set<std::string> AllowedFolded;
    for (const std::string& Id : Allowed)
        AllowedFolded.insert(FoldAscii(Id));
    const std::string SearchFolded = FoldAscii(Search);
    const std::vector<FZvkCourseInfo> Source = Args.GetCourses ? Args.GetCourses() : std::vector<FZvkCourseInfo>{};
    SourceCount = Source.size();
    std::unordered_set<std::string> SeenAuthors;
    for (const FZvkCourseInfo& Entry : Source)
    {
        if (bRestricted && !AllowedFolded.contains(FoldAscii(Entry.Id)))
            continue;
        const std::string Author = ZvkCourseAuthor(Entry);
        // Authors are gathered before the other filters apply, so choosing an author or typing a
        // search does not shrink the list of authors to choose from. Of several spellings that
        // differ in case the first one met is kept.
        if (SeenAuthors.insert(FoldAscii(Author)).second)
            NewAuthors.push_back(Author);
        if (bRecentOnly && !ZvkIsRecentlyAddedCourse(Entry.Id))
            continue;
        if (!AuthorFilter.empty() && !ZvkCourseTextEquals(Author, AuthorFilter))
            continue;
        // Search is trimmed, so a search of blanks filters nothing, while SearchText itself keeps
        // what was typed. The match is made in the title as the row shows it, not in the id.
        if (!Search.empty() && FoldAscii(ZvkShownCourseTitle(Entry)).find(SearchFolded) == std::string::npos)
            continue;
        if (MinStars > 0)
        {
            const FZvkMapRatingSummary Rating = GetCourseRating(Entry.Id);
            // The average is compared unrounded: 3.9 fails a minimum of 4. Courses without a
            // usable rating drop out as soon as a minimum is set.
            if (Rating.State != 2 || Rating.Count == 0 || Rating.Average < MinStars)
                continue;
        }
        FilteredCourses.push_back(Entry);
    }

    std::stable_sort(NewAuthors.begin(), NewAuthors.end(), ZvkCourseTextLess);
    // The combo is made anew only if the names differ, so an ordinary rebuild leaves its widget
    // alone. The options hold one entry more than Authors because "All authors" stands first;
    // missing options force the first build even when there are no authors.
    bool bAuthorsChanged = NewAuthors.size() != Authors.size() || !AuthorOptions || AuthorOptions->size() != NewAuthors.size() + 1;
    for (size_t Each = 0; !bAuthorsChanged && Each < NewAuthors.size(); ++Each)
        bAuthorsChanged = !ZvkCourseTextEquals(NewAuthors[Each], Authors[Each]);
    if (bAuthorsChanged)
    {
        Authors = std::move(NewAuthors);
        AuthorOptions = std::make_shared<std::vector<std::string>>();
        AuthorOptions->push_back("All authors");
        AuthorOptions->insert(AuthorOptions->end(), Authors.begin(), Authors.end());
        RebuildAuthorCombo();
    }

    // A filter kept from another source names nobody here: drop it quietly.
    if (!AuthorFilter.empty() &&
        std::none_of(Authors.begin(), Authors.end(), [this](const std::string& Name) { return ZvkCourseTextEquals(Name, AuthorFilter); }))
    {
        AuthorFilter.clear();
        // The list was just filtered by an author who is not there, so it has to be built again.
        // The filter is empty now, so the second run cannot come back to this branch.
        Rebuild(CentreId);
        return;
    }

    SortFiltered();

    // Runs after the sort so that front() is the course shown on top. If the selected course was
    // filtered out the first one takes its place, and with no course left the owner is given an
    // empty id.
    if (IndexOfEntry(GetSelectedCourseId()) < 0 && Args.OnSelectionChanged)
    {
        Detail.Stamp = -1.0;
        Args.OnSelectionChanged(FilteredCourses.empty() ? std::string() : FilteredCourses.front().Id);
    }
    if (CourseList)
    {
        // Stays -1 if the caller asked for no course. A course that was asked for but filtered out
        // turns into 0, the first row.
        int32_t Centre = -1;
        if (!CentreId.empty())
            Centre = std::max(IndexOfEntry(CentreId), 0);
        // The grid owns the list, so the row maker holds the grid weakly; a shared pointer in a
        // function kept by the list would close a circle of owners.
        std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());
        CourseList->SetItems(static_cast<int32_t>(FilteredCourses.size()),
                             [Weak](int32_t Index) -> std::shared_ptr<hv::Widget>
                             {
                                 const std::shared_ptr<SZvkMapGrid> Grid = Weak.lock();
                                 return Grid ? Grid->MakeRowForIndex(Index) : nullptr;
                             },
                             Centre);
    }
}

// The orders that need a lookup first gather a key per course and then sort the keys. The
// callbacks are thus asked once per course and the comparison cannot change its mind halfway
// through, as it could if a rating or time arrived during the sort.
void SZvkMapGrid::SortFiltered()
{
    std::vector<FZvkCourseInfo>& List = FilteredCourses;
    switch (static_cast<EZvkMapSort>(Sort))
    {
    // The order in which the source delivered the courses is kept as it is, and the descending
    // order is its mirror image.
    case EZvkMapSort::NameAscending:
        break;
    case EZvkMapSort::NameDescending:
        std::reverse(List.begin(), List.end());
        break;
    case EZvkMapSort::YourBest:
    {
        std::vector<std::pair<std::string, size_t>> Keys;
        for (size_t Each = 0; Each < List.size(); ++Each)
            Keys.emplace_back(GetCachedBestText(List[Each].Id), Each);
        std::stable_sort(Keys.begin(), Keys.end(),
                         [](const auto& A, const auto& B)
                         {
                             // Courses without a time go last. Among the others a shorter text
                             // comes first, so "9.500" stands before "10.250", which a plain text
                             // comparison would turn round; texts of the same length are compared
                             // character by character.
                             if (A.first.empty() != B.first.empty())
                                 return B.first.empty();
                             if (A.first.size() != B.first.size())
                                 return A.first.size() < B.first.size();
                             return ZvkCourseTextLess(A.first, B.first);
                         });
        std::vector<FZvkCourseInfo> Sorted;
        for (const auto& Key : Keys)
            Sorted.push_back(std::move(List[Key.second]));
        List = std::move(Sorted);
        break;
    }
    case EZvkMapSort::Author:
    {
        std::vector<std::pair<std::string, size_t>> Keys;
        for (size_t Each = 0; Each < List.size(); ++Each)
            Keys.emplace_back(ZvkCourseAuthor(List[Each]), Each);
        // The stable sort keeps the courses of one author in the order they had in the source.
        std::stable_sort(Keys.begin(), Keys.end(), [](const auto& A, const auto& B) { return ZvkCourseTextLess(A.first, B.first); });
        std::vector<FZvkCourseInfo> Sorted;
        for (const auto& Key : Keys)
            Sorted.push_back(std::move(List[Key.second]));
        List = std::move(Sorted);
        break;
    }
    case EZvkMapSort::HighestRated:
    {
        struct FKey
        {
            FZvkMapRatingSummary Rating;
            std::string Title;
            size_t Index;
        };
        std::vector<FKey> Keys;
        for (size_t Each = 0; Each < List.size(); ++Each)
            Keys.push_back({GetCourseRating(List[Each].Id), ZvkShownCourseTitle(List[Each]), Each});
        // Rated courses go first, then the higher average, then the larger count, then title and
        // id. The last two steps give ties a fixed order, which std::sort alone does not promise.
        // List must stay untouched until the sort is done, since the comparison reads ids from it.
        std::sort(Keys.begin(), Keys.end(),
                  [&List](const FKey& A, const FKey& B)
                  {
                      const bool bA = IsRated(A.Rating);
                      const bool bB = IsRated(B.Rating);
                      if (bA != bB)
                          return bA;
                      if (bA && A.Rating.Average != B.Rating.Average)
                          return A.Rating.Average > B.Rating.Average;
                      if (bA && A.Rating.Count != B.Rating.Count)
                          return A.Rating.Count > B.Rating.Count;
                      if (!ZvkCourseTextEquals(A.Title, B.Title))
                          return ZvkCourseTextLess(A.Title, B.Title);
                      return ZvkCourseTextLess(List[A.Index].Id, List[B.Index].Id);
                  });
        std::vector<FZvkCourseInfo> Sorted;
        for (const FKey& Key : Keys)
            Sorted.push_back(std::move(List[Key.Index]));
        List = std::move(Sorted);
        break;
    }
    }
}

// Returns a position in the current filtered order, or -1. The next Rebuild may move or remove the
// course, so keep the id and not the index.
int32_t SZvkMapGrid::IndexOfEntry(const std::string& CourseId) const
{
    for (size_t Each = 0; Each < FilteredCourses.size(); ++Each)
        if (ZvkCourseTextEquals(FilteredCourses[Each].Id, CourseId))
            return static_cast<int32_t>(Each);
    return -1;
}

std::vector<std::string> SZvkMapGrid::GetFilteredCourseIds() const
{
    std::vector<std::string> Ids;
    for (const FZvkCourseInfo& Entry : FilteredCourses)
        Ids.push_back(Entry.Id);
    return Ids;
}

void SZvkMapGrid::SelectEntry(const FZvkCourseInfo& Entry)
{
    Detail.Stamp = -1.0;
    if (Args.OnSelectionChanged)
        Args.OnSelectionChanged(Entry.Id);
}

// Returns true only if another course was chosen. The index is clamped, so any number picks a
// course as long as the list has one.
bool SZvkMapGrid::SelectIndex(int32_t Index)
{
    if (FilteredCourses.empty() || !CourseList)
        return false;
    Index = std::clamp(Index, 0, static_cast<int32_t>(FilteredCourses.size()) - 1);
    // Scrolls before the check for the same course, so choosing the selected course again still
    // brings its row into view.
    CourseList->ScrollIntoView(Index, false, false);
    if (Index == IndexOfEntry(GetSelectedCourseId()))
        return false;
    SelectEntry(FilteredCourses[static_cast<size_t>(Index)]);
    return true;
}

bool SZvkMapGrid::MoveSelection(int32_t Delta)
{
    if (FilteredCourses.empty() || !CourseList)
        return false;
    const int32_t Current = IndexOfEntry(GetSelectedCourseId());
    // With no selected course in the list, the first step goes to the first visible row and
    // ignores Delta.
    if (Current < 0)
        return SelectIndex(std::max(CourseList->GetFirstVisibleIndex(), 0));
    // Added in 64 bits so that a large step cannot overflow before it is clamped. In a list of 50
    // a step of 10 from index 45 ends at 49.
    const int64_t Wanted = static_cast<int64_t>(Current) + Delta;
    return SelectIndex(static_cast<int32_t>(std::clamp<int64_t>(Wanted, 0, static_cast<int64_t>(FilteredCourses.size()) - 1)));
}

// Without a RandomMapEnabled callback a random race is allowed whenever there is an OnRandomMap to
// run it.
bool SZvkMapGrid::CanRaceRandomMap() const
{
    return Args.OnRandomMap && (!Args.RandomMapEnabled || Args.RandomMapEnabled());
}

void SZvkMapGrid::RaceRandomMap()
{
    // Tested here as well as in the button's enabled state, so other callers are held to the same
    // rule.
    if (CanRaceRandomMap())
        Args.OnRandomMap();
}

std::string SZvkMapGrid::RandomMapToolTipText() const
{
    return Args.RandomMapToolTip ? Args.RandomMapToolTip() : std::string("Race a random map from this list (Ctrl+R)");
}

hv::Reply SZvkMapGrid::HandleSearchKeyDown(const hv::KeyEvent& Event)
{
    if (!CourseList)
        return hv::Reply::Unhandled();
    const int32_t Columns = CourseList->GetColumns();
    // The column count function is used along the height here: it is given the view extent and the
    // row height, and the rows it counts times the columns make one page.
    const int32_t Page = ZvkGridColumnCount(CourseList->GetViewExtent(), CourseList->GetRowHeight(), CourseList->GetRowGap()) * Columns;
    if (Event.Key == "Down")
        MoveSelection(Columns);
    else if (Event.Key == "Up")
        MoveSelection(-Columns);
    else if (Event.Key == "PageDown")
        MoveSelection(Page);
    else if (Event.Key == "PageUp")
        MoveSelection(-Page);
    else
        return hv::Reply::Unhandled();
    // Handled even if the selection could not move, so that at the end of the list the key does
    // not go on to the search box. Other keys are left unhandled above and can be typed.
    return hv::Reply::Handled();
}

void SZvkMapGrid::NotifyFiltersChanged()
{
    // Carries search, author and order together; the star and "recently added" filters report
    // through callbacks of their own.
    if (Args.OnFiltersChanged)
        Args.OnFiltersChanged(SearchText, AuthorFilter, Sort);
}

void SZvkMapGrid::SetSearchText(const std::string& Text)
{
    const std::string Kept = ZvkFirstCharacters(Text, 64);
    // A change of case alone changes no match, so it causes no rebuild and the older spelling is
    // kept.
    if (ZvkCourseTextEquals(Kept, SearchText))
        return;
    SearchText = Kept;
    // No course is asked for as centre, and the list then goes back to its top, because the best
    // place to read new search results is their beginning.
    Rebuild({});
    if (CourseList)
        CourseList->SetScrollOffset(0.0f, false);
    NotifyFiltersChanged();
}

void SZvkMapGrid::SetAuthorIndex(int32_t Index)
{
    // Index 0 is "All authors", so author n stands at n - 1; an index outside the list also clears
    // the filter. The name is copied because Rebuild may replace Authors.
    const std::string Wanted = Index >= 1 && Index <= static_cast<int32_t>(Authors.size()) ? Authors[static_cast<size_t>(Index - 1)] : std::string();
    if (ZvkCourseTextEquals(Wanted, AuthorFilter))
        return;
    AuthorFilter = Wanted;
    Rebuild(GetSelectedCourseId());
    NotifyFiltersChanged();
}

void SZvkMapGrid::SetMinStars(int32_t Stars)
{
    // Stars above 5 become 5. While ratings are unavailable the wish turns into 0, since a minimum
    // would otherwise empty the list.
    const int32_t Wanted = AreRatingsAvailable() && Stars > 0 ? std::min(Stars, 5) : 0;
    if (Wanted == MinStars)
        return;
    MinStars = Wanted;
    Rebuild(GetSelectedCourseId());
    if (Args.OnMinStarsChanged)
        Args.OnMinStarsChanged(MinStars);
}

void SZvkMapGrid::SetSort(int32_t Mode)
{
    const int32_t Wanted = std::clamp(Mode, 0, 4);
    // The order by rating is refused while there are no ratings, and the order in force stays.
    if (Wanted == static_cast<int32_t>(EZvkMapSort::HighestRated) && !AreRatingsAvailable())
        return;
    if (Wanted == Sort)
        return;
    Sort = Wanted;
    Rebuild({});
    if (CourseList)
        CourseList->SetScrollOffset(0.0f, false);
    NotifyFiltersChanged();
}

void SZvkMapGrid::SetRecentOnly(bool bOn)
{
    if (bOn == bRecentOnly)
        return;
    bRecentOnly = bOn;
    Rebuild({});
    if (CourseList)
        CourseList->SetScrollOffset(0.0f, false);
    if (Args.OnRecentOnlyChanged)
        Args.OnRecentOnlyChanged(bRecentOnly);
}

std::string SZvkMapGrid::CountText() const
{
    // Counted at the rebuild: the source is a copy of thousands of courses, too dear to ask for each frame.
    const size_t Total = SourceCount;
    char Text[64];
    // Total counts the whole source, also the courses that the id filter keeps out: "120 maps" if
    // nothing is filtered, otherwise "3 of 120 maps".
    if (FilteredCourses.size() == Total)
        std::snprintf(Text, sizeof(Text), "%zu %s", Total, Total == 1 ? "map" : "maps");
    else
        std::snprintf(Text, sizeof(Text), "%zu of %zu maps", FilteredCourses.size(), Total);
    return Text;
}

std::string SZvkMapGrid::RangeText() const
{
    const std::string& Name = ZvkMapSortNames()[static_cast<size_t>(std::clamp(Sort, 0, 4))];
    if (!CourseList || FilteredCourses.empty())
        return "No map matches \xC2\xB7 " + Name;
    // The list counts rows from 0 and the text from 1, so first 0 and last 19 read "1–20".
    return "Showing " + std::to_string(CourseList->GetFirstVisibleIndex() + 1) + "\xE2\x80\x93" + std::to_string(CourseList->GetLastVisibleIndex() + 1) +
           " \xC2\xB7 " + Name;
}

// Rows ask for this through bound texts and the order by best time asks for the whole list, so
// answers are kept for up to a second for one board.
std::string SZvkMapGrid::GetCachedBestText(const std::string& CourseId)
{
    const std::string Board = Args.GetBoardKey ? Args.GetBoardKey() : std::string();
    const double T = Now();
    // The stamp belongs to the whole table, not to one entry: a text fetched 0.9 seconds after the
    // last clearing is dropped 0.1 seconds later with the rest.
    if (!ZvkCourseTextEquals(Board, BestCache.BoardKey) || BestCache.Stamp < 0.0 || T - BestCache.Stamp > 1.0)
    {
        BestCache.Texts.clear();
        BestCache.BoardKey = Board;
        BestCache.Stamp = T;
    }
    const std::string Key = FoldAscii(CourseId);
    if (const auto Found = BestCache.Texts.find(Key); Found != BestCache.Texts.end())
        return Found->second;
    std::string Text = Args.GetBestText ? Args.GetBestText(CourseId) : std::string();
    // Empty answers are stored too, so a course without a time is not looked up again on each
    // request.
    BestCache.Texts.emplace(Key, Text);
    return Text;
}

// Loads what the detail pane shows about the selected course and keeps it for two seconds per
// course and board. The reference is to the member, so its content changes with the next load.
const FZvkMapDetail& SZvkMapGrid::GetSelectedDetail()
{
    const std::string CourseId = GetSelectedCourseId();
    const std::string Key = CourseId + "|" + (Args.GetBoardKey ? Args.GetBoardKey() : std::string());
    const double T = Now();
    if (ZvkCourseTextEquals(Key, Detail.Key) && Detail.Stamp >= 0.0 && T - Detail.Stamp < 2.0)
        return Detail;
    // Starts from an empty detail so that nothing of the previous course is left when a callback
    // is missing or the course is not found.
    Detail = FZvkMapDetail{};
    Detail.Key = Key;
    Detail.CourseId = CourseId;
    Detail.Stamp = T;
    if (Args.GetBoardLabel)
        Detail.BoardLabel = Args.GetBoardLabel(CourseId);
    const int32_t Index = IndexOfEntry(CourseId);
    // A selection outside the filtered list has no entry to read. This answer is cached as well,
    // and the board label is already set, so the headings stay complete.
    if (Index < 0)
    {
        Detail.Title = "Choose a map";
        return Detail;
    }
    const FZvkCourseInfo& Entry = FilteredCourses[static_cast<size_t>(Index)];
    Detail.bFound = true;
    Detail.Title = ZvkShownCourseTitle(Entry);
    Detail.ByLine = "by " + ZvkCourseAuthor(Entry);
    if (Entry.BuiltInMapPath.empty() && !Entry.LocalMapPath.empty() && !Entry.Server.empty())
        Detail.ByLine += " \xC2\xB7 from " + Entry.Server;
    if (Args.GetBestText)
        Detail.BestText = Args.GetBestText(CourseId);
    Detail.Caption = ZvkOriginalMapName(Entry);
    Detail.Seed = ZvkCourseSeed(CourseId);
    if (Args.GetThumbnail)
        Detail.Thumbnail = Args.GetThumbnail(CourseId);
    if (Args.GetPodium)
        Detail.Podium = Args.GetPodium(CourseId);
    if (Detail.Podium.size() > 3)
        Detail.Podium.resize(3);
    return Detail;
}

// Reads the detail as it stands and does not refresh it, so call GetSelectedDetail first. The
// pointer goes into Detail.Podium and is good only until the next load; a missing place gives
// null.
const FZvkRunRecord* SZvkMapGrid::GetPodiumRow(int32_t Index) const
{
    if (Index < 0 || Index >= static_cast<int32_t>(Detail.Podium.size()))
        return nullptr;
    return &Detail.Podium[static_cast<size_t>(Index)];
}

// Selects before it activates, so that the owner already holds this course as its selection when
// the activation arrives.
void SZvkMapGrid::ActivateCourse(const std::string& CourseId)
{
    Detail.Stamp = -1.0;
    if (Args.OnSelectionChanged)
        Args.OnSelectionChanged(CourseId);
    if (Args.OnCourseActivated)
        Args.OnCourseActivated(CourseId);
}
