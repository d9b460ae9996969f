/*
 * Turns the current state of a record book into the facts shown above its list, and names the
 * list's columns. ZvkBuildStandings() picks a path by view: a profile reads the reply header and
 * the per-style ranks, a map board reads the rows themselves, and other views get an empty result.
 * Board facts are added only after the rows have been checked as one ordered board, since a wrong
 * record or gap is worse than none. Nothing here changes the book.
 */
#include "Game/Profile/Public/ZvkDbQuery.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/RecordBook/Public/ZvkRecordBookWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// The position is the style index used by Book.StyleIndex and StyleIndexOf(), so a reorder must be
// made in all of them.
constexpr const char* StyleKeys[] = {"all", "CPM", "LEGACY", "FLUX", "SLICK"};

// bPresent tells a missing or non-string field from one that holds an empty string; both return
// empty text.
std::string StringField(const FZvkRecordRow& Row, const char* Key, bool& bPresent)
{
    bPresent = false;
    if (!Row || !Row->is_object())
        return {};
    const auto Found = Row->find(Key);
    if (Found == Row->end() || !Found->is_string())
        return {};
    bPresent = true;
    return Found->get<std::string>();
}

// Two styles go by two names each. An unknown name gives 0, which matches no board, because
// AddBoardStandings() turns style 0 away first.
int32_t StyleIndexOf(std::string_view Name)
{
    if (hv::ZvkEqualsIgnoreCase(Name, "CPM"))
        return 1;
    if (hv::ZvkEqualsIgnoreCase(Name, "LEGACY") || hv::ZvkEqualsIgnoreCase(Name, "VQ3"))
        return 2;
    if (hv::ZvkEqualsIgnoreCase(Name, "FLUX") || hv::ZvkEqualsIgnoreCase(Name, "HALV"))
        return 3;
    if (hv::ZvkEqualsIgnoreCase(Name, "SLICK"))
        return 4;
    return 0;
}

int64_t WholeMilliseconds(const FZvkRecordRow& Row) { return static_cast<int64_t>(std::floor(ZvkRowNumber(Row, "time", 0.0) * 1000.0 + 0.5)); }

int32_t Place(const FZvkRecordRow& Row) { return static_cast<int32_t>(ZvkRowNumber(Row, "rank", 0.0)); }

void AddProfileStandings(const FZvkRecordBook& Book, FZvkStandings& Out)
{
    const FZvkRecordRow& Header = Book.ReplyHeader;
    const int32_t Style = std::clamp(Book.StyleIndex, 0, 4);
    std::string Rank;
    if (ZvkRowNumber(Header, "rank", 0.0) > 0.0)
        Rank = "#" + FZvkDbQuery::CellText(Header, "rank");
    else
        Rank = Header ? "Unranked" : "\xE2\x80\x94";
    Out.Tiles.push_back({Style == 0 ? std::string("Overall points rank") : ZvkStyleFilterLabel(Style) + " points rank", Rank});
    Out.Tiles.push_back({"Ranking points", FZvkDbQuery::CellText(Header, "points")});
    Out.Tiles.push_back({"World records", FZvkDbQuery::CellText(Header, "wrs")});
    Out.Tiles.push_back({"Maps completed", FZvkDbQuery::CellText(Header, "maps")});
    if (!Book.StyleRanks || !Book.StyleRanks->is_object())
        return;
    for (int32_t Index = 0; Index < 5; ++Index)
    {
        // The chosen style already has its rank in the first tile, so the chips cover the other
        // four.
        if (Index == Style)
            continue;
        FZvkRecordRow Entry;
        const auto Found = Book.StyleRanks->find(StyleKeys[Index]);
        if (Found != Book.StyleRanks->end() && Found->is_object())
            Entry = std::make_shared<hv::FZvkJson>(*Found);
        const int32_t Rank = static_cast<int32_t>(ZvkRowNumber(Entry, "rank", 0.0));
        const std::string Label = Index == 0 ? std::string("Overall") : ZvkReplaceStyleNamesForDisplay(StyleKeys[Index]);
        Out.Chips.push_back({Index, Label + " " + (Rank < 1 ? std::string("unranked") : "#" + std::to_string(Rank))});
    }
}

// The board facts stand only on a first page that is plainly one exact
// board in ascending time; anything else could mislead.
bool RowsFormOneBoard(const FZvkRecordBook& Book)
{
    // Equal times pass the order check below, so ties are allowed; only a faster row after a
    // slower one fails.
    int64_t Previous = 0;
    for (const FZvkRecordRow& Row : Book.Rows)
    {
        bool bPresent = false;
        const std::string Category = StringField(Row, "category", bPresent);
        // A row without a category is taken as normal, so it passes only while the book shows
        // category 0.
        if (bPresent ? !hv::ZvkEqualsIgnoreCase(Category, Book.Category == 1 ? "segmented" : "normal") : Book.Category != 0)
            return false;
        // StringField() sets bPresent before the right side of the || reads it. A row with no
        // course fails even if BoardCourse is empty.
        if (!hv::ZvkEqualsIgnoreCase(StringField(Row, "course", bPresent), Book.BoardCourse) || !bPresent)
            return false;
        if (StyleIndexOf(StringField(Row, "style", bPresent)) != Book.StyleIndex)
            return false;
        if (!hv::ZvkEqualsIgnoreCase(StringField(Row, "mods", bPresent), ZvkModifierCode(Book.ModifierMask)))
            return false;
        const int64_t Milliseconds = WholeMilliseconds(Row);
        if (ZvkRowNumber(Row, "time", 0.0) <= 0.0 || Milliseconds < Previous)
            return false;
        Previous = Milliseconds;
    }
    return true;
}

void AddBoardStandings(const FZvkRecordBook& Book, const std::string& Own, FZvkStandings& Out)
{
    // Mixed styles, mixed modifiers, a limited period or a later page cannot show the true first
    // place, so no facts are given for them.
    if (Book.StyleIndex == 0 || Book.bAnyModifiers || Book.PeriodIndex != 0 || Book.PageOffset != 0 || Book.Rows.empty() ||
        !RowsFormOneBoard(Book))
        return;
    const FZvkRecordRow& First = Book.Rows.front();
    if (ZvkRowNumber(First, "rank", 0.0) != 1.0 || ZvkRowNumber(First, "time", 0.0) <= 0.0)
        return;
    Out.Tiles.push_back({"World record", FZvkDbQuery::CellText(First, "time")});
    FZvkRecordRow Mine;
    if (!Own.empty())
        for (const FZvkRecordRow& Row : Book.Rows)
        {
            bool bPresent = false;
            // The presence test keeps a row without a fingerprint from being taken for the
            // player's own.
            if (hv::ZvkEqualsIgnoreCase(StringField(Row, "fingerprint", bPresent), Own) && bPresent)
            {
                Mine = Row;
                break;
            }
        }
    if (!Mine)
    {
        Out.Note = "Your PB is not on this page. No personal gap is inferred from partial results.";
        return;
    }
    Out.Tiles.push_back({"Your personal best", FZvkDbQuery::CellText(Mine, "time")});
    Out.Tiles.push_back({"Your place", "#" + FZvkDbQuery::CellText(Mine, "rank")});
    const int64_t Milliseconds = WholeMilliseconds(Mine);
    const int32_t MyPlace = Place(Mine);
    // Takes the slowest time in the place just above that is still faster than the player's. With
    // place 3 at 12.500 s and place 2 at 12.345 s, the gap is 155 ms, shown as 0.155s. After a tie
    // numbered 1, 2, 2, 4, place 4 finds no place 3 and gets no gap tile.
    int64_t Ahead = -1;
    for (const FZvkRecordRow& Row : Book.Rows)
    {
        const int64_t Time = WholeMilliseconds(Row);
        if (Place(Row) == MyPlace - 1 && Time > 0 && Time < Milliseconds && Time > Ahead)
            Ahead = Time;
    }
    if (Ahead > 0)
    {
        char Gap[32];
        std::snprintf(Gap, sizeof Gap, "%.3fs", static_cast<double>(Milliseconds - Ahead) * 0.001);
        Out.Tiles.push_back({"Gap to next place", Gap});
    }
    else if (MyPlace == 1 && Milliseconds == WholeMilliseconds(First))
        Out.Tiles.push_back({"Record holder", "You"});
}
}

FZvkStandings ZvkBuildStandings(const FZvkRecordBook& Book, const std::string& OwnFingerprint)
{
    FZvkStandings Standings;
    if (Book.View == EZvkRecordsView::Profile)
        AddProfileStandings(Book, Standings);
    else if (Book.View == EZvkRecordsView::MapBoard)
        AddBoardStandings(Book, OwnFingerprint, Standings);
    return Standings;
}

std::string ZvkRecordsColumnLabel(const FZvkRecordBook& Book, const std::string& Key)
{
    // Ordered like SortIndex: in the rankings the rank column counts places by the chosen sort, so
    // its heading changes with it.
    static const char* const RankBySort[] = {"Points rank", "WR rank", "Podium rank", "Maps rank", "Boards rank"};
    if (hv::ZvkEqualsIgnoreCase(Key, "rank"))
        return Book.View == EZvkRecordsView::Rankings ? RankBySort[std::clamp(Book.SortIndex, 0, 4)] : "Place";
    if (hv::ZvkEqualsIgnoreCase(Key, "time"))
        return Book.View == EZvkRecordsView::RunHistory ? "Time" : "Best time";
    static const std::pair<const char*, const char*> Labels[] = {
        {"player", "Player"}, {"gap", "Gap to PB"}, {"date", "Recorded"},  {"style", "Style"}, {"mods", "Modifiers"},
        {"course", "Map"},    {"points", "Points"}, {"wrs", "WRs"},        {"podiums", "Podiums"}, {"maps", "Maps"},
        {"boards", "Boards"}, {"actions", ""},      {"credit", "Map author / credit"},
    };
    for (const auto& [Name, Label] : Labels)
        if (hv::ZvkEqualsIgnoreCase(Key, Name))
            return Label;
    // A key without an entry is shown as it is, so a new column still gets a heading.
    return Key;
}
