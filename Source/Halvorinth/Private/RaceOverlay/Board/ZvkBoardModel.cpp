/*
 * Decides which records board the scoreboard shows, the raced one or one being browsed, which page
 * of it, which racer is picked, and the texts, tips and button states that follow from that.
 * RefreshBoard caches the raced board's best runs in RacedRows, while browsed rows are read from
 * the records lookup's entries; bBrowsing chooses between the two for rows, counts and the own
 * row. Most other answers are worked out from the host on demand. BoardPage only has meaning
 * together with RowsPerColumn, so code that changes the latter converts the page first. A change
 * of page or board calls RefreshRankings, and a switch of browsed board also runs the lookup step,
 * after the new state is set.
 */
#include "Game/RaceOverlay/Board/ZvkBoardModel.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Lobby/Public/ZvkIdentityMatch.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"
#include "Game/RaceOverlay/Scoreboard/ZvkRosterLayout.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
const char* const LookingUpTip = "Looking up this map's boards\xE2\x80\xA6";
const char* const OfflineTip = "Offline, the rankings show the board you race. Other boards' records can be browsed on a server.";
const char* const NoLookupTip = "This server offers no records lookup for this map: the rankings show the board you race.";
const char* const MouseTip = "Browse another board's records on this map, read only. The board you race is marked and stays as it is.";
const char* const RightClickTip = "Right-click to use the mouse, then pick a style or modifiers to browse that board's records.";

// The sixteen modifier sets a style button tries, plain first.
const char* const ModifierOrder[] = {"",   "RL",   "PG",   "RLPG",   "FJ",   "RLFJ",   "PGFJ",   "RLPGFJ",
                                     "HS", "RLHS", "PGHS", "RLPGHS", "FJHS", "RLFJHS", "PGFJHS", "RLPGFJHS"};

// Pattern may hold at most two %s, filled by A and then B; a B the pattern does not use is
// ignored. A result longer than 511 bytes is cut to fit the buffer.
std::string Format(const char* Pattern, const std::string& A, const std::string& B = {})
{
    char Buffer[512];
    std::snprintf(Buffer, sizeof Buffer, Pattern, A.c_str(), B.c_str());
    return Buffer;
}

std::string DisplayStyle(std::string_view Style) { return ZvkReplaceStyleNamesForDisplay(Style); }

// A page is two columns, so 6 rows per column make 12 rows. The floor of 1 lets callers divide by
// the result even before a row count has been worked out.
int32_t RowsInPage(int32_t RowsPerColumn) { return std::max(1, 2 * RowsPerColumn); }
}

// Fits a board 1240 units wide into the stage, with Top and Left in stage units and Width and
// Height in units before scaling. The scale is the smaller of the width less 32 over 1240 and the
// height over 1080. A 1920 by 1080 stage gives about 1.52 and 1, so the height decides and Left is
// (1920 - 1240) / 2 = 340.
FZvkBoardLayout ZvkBoardStageLayout(hv::UiVec Size, float DpiScale, float TopInset)
{
    float W = Size.X;
    float H = Size.Y;
    float T = TopInset;
    // Written as negated comparisons so that a NaN size also falls back to 1920 by 1080. The inset
    // is dropped along with the size, which leaves Top at its default share of the height.
    if (!(W >= 2.0f) || !(H >= 2.0f))
    {
        W = 1920.0f;
        H = 1080.0f;
        T = -1.0f;
    }
    const float V = H * 0.0009259259f;
    FZvkBoardLayout Layout;
    Layout.Scale = std::max(std::min((W - 32.0f) * 0.0008064516f, V), 0.05f);
    float Top = 118.0f * V;
    if (T > 0.0f && DpiScale > 0.0f)
    {
        // The inset is divided by the DPI scale and then held between 60 and 320 on a 1080-high
        // stage. An inset of 300 at a DPI scale of 2 becomes 150 there; one of 50 at a scale of 1
        // is raised to 60.
        Top = std::max(60.0f * V, std::min(320.0f * V, T / DpiScale));
    }
    Layout.Top = std::floor(Top);
    // Dividing by Scale puts the scaled bottom edge at 1050/1080 of the stage height, except where
    // the minimum of 240 takes over on a small stage.
    Layout.Height = std::max(240.0f, (1050.0f * V - Layout.Top) / Layout.Scale);
    Layout.Left = std::floor((W - Layout.Scale * 1240.0f) * 0.5f + 0.5f);
    Layout.Width = 1240.0f;
    return Layout;
}

// Gates the whole browse interface: without it the category buttons do nothing and their tips
// explain why. The course id is checked as well as the server's offer.
bool FZvkBoardModel::CanLookUpRecords() const
{
    return Host.HasServerRoster() && Host.Offers("records_db") && ZvkIsBrowsableCourseId(Host.GetCourseId());
}

bool FZvkBoardModel::CanBrowseSegmented() const
{
    return Host.HasServerRoster() && Host.Offers("records_browser") && Host.Offers("segmented_runs");
}

// Map sessions are enough by themselves. Without them, picking needs the presenting feature plus a
// welcomed session with a proved identity.
bool FZvkBoardModel::CanPickRacers() const
{
    return Host.HasServerRoster() &&
           (Host.Offers("map_sessions") || (Host.IsWelcomed() && Host.IsIdentityProved() && Host.Offers("presenting")));
}

// Without a lookup the state is Unknown, so callers that see Known may use Lookup without a null
// check of their own.
EZvkMatrixState FZvkBoardModel::GetMatrixState() const { return Lookup ? Lookup->GetMatrixState() : EZvkMatrixState::Unknown; }

// The segmented flag is left out on purpose of the comparison: the normal and TAS sides of the
// raced style, weapons and flags both count as the raced board.
bool FZvkBoardModel::IsRacedBoard(std::string_view Style, std::string_view Weapons, int32_t Flags) const
{
    const FZvkBrowsedBoard Raced = Host.GetRacedBoard();
    return hv::ZvkEqualsIgnoreCase(Style, Raced.Style) && hv::ZvkEqualsIgnoreCase(Weapons, Raced.Weapons) && Flags == Raced.ModFlags;
}

// The raced board passes before any server feature is looked at. For others, flag 2 needs
// haste_boards. When the matrix is Unavailable nothing can rule a board out, so it passes; when it
// is Known the board must be listed; until then the answer is no.
bool FZvkBoardModel::IsBoardBrowsable(std::string_view Style, std::string_view Weapons, int32_t Flags) const
{
    if (IsRacedBoard(Style, Weapons, Flags))
        return true;
    if ((Flags & 2) && !Host.Offers("haste_boards"))
        return false;
    switch (GetMatrixState())
    {
    case EZvkMatrixState::Unavailable:
        return true;
    case EZvkMatrixState::Known:
    {
        // Must be spelled the way the lookup lists its boards, apart from case: style, a bar,
        // weapons, then the text of the flags. Weapons "RL" of a style "abc" start the key as
        // "abc|RL".
        const std::string Key = std::string(Style) + "|" + std::string(Weapons) + ZvkModifierTagText(Flags);
        const std::vector<std::string>& Boards = Lookup->GetBrowsableBoards();
        return std::any_of(Boards.begin(), Boards.end(), [&](const std::string& Each) { return hv::ZvkEqualsIgnoreCase(Each, Key); });
    }
    default:
        return false;
    }
}

bool FZvkBoardModel::StyleHasBrowsableBoard(std::string_view Style) const
{
    if (hv::ZvkEqualsIgnoreCase(Style, Host.GetRacedBoard().Style))
        return true;
    switch (GetMatrixState())
    {
    case EZvkMatrixState::Unavailable:
        return true;
    case EZvkMatrixState::Known:
    {
        // The bar ends the style name, so that style "pro" does not match a board listed as
        // "promode|RL".
        const std::string Prefix = std::string(Style) + "|";
        const std::vector<std::string>& Boards = Lookup->GetBrowsableBoards();
        return std::any_of(Boards.begin(), Boards.end(), [&](const std::string& Each) { return hv::ZvkStartsWithIgnoreCase(Each, Prefix); });
    }
    default:
        return false;
    }
}

// While browsing, the TAS choice lives in bBrowseSegmented and not in Browsed, so it has to be
// copied in here. Reading Browsed directly would miss it.
FZvkBrowsedBoard FZvkBoardModel::GetShownBoard() const
{
    if (!bBrowsing)
        return Host.GetRacedBoard();
    FZvkBrowsedBoard Shown = Browsed;
    Shown.bSegmented = bBrowseSegmented;
    return Shown;
}

bool FZvkBoardModel::IsTasBoardShown() const { return bBrowsing ? bBrowseSegmented : Host.GetRacedBoard().bSegmented; }

// Gives the board a press on the button would lead to, by changing one part of the shown board.
// With "RL" and flags 3 shown, Haste flips bit 2 and leaves flags 1, while ForceJump flips bit 1
// and leaves flags 2.
FZvkBrowsedBoard FZvkBoardModel::TargetBoard(const FZvkCategoryTarget& Target) const
{
    FZvkBrowsedBoard Board = GetShownBoard();
    switch (Target.Kind)
    {
    case EZvkCategoryKind::Style:
        Board.Style = Target.Value;
        break;
    case EZvkCategoryKind::Weapons:
        Board.Weapons = Target.Value;
        // The button with no weapons stands for the plain board, so it drops the modifier flags
        // too. TargetMatches keeps the same rule: it matches only with no weapons and flags 0.
        if (Target.Value.empty())
            Board.ModFlags = 0;
        break;
    case EZvkCategoryKind::ForceJump:
        Board.ModFlags ^= 1;
        break;
    case EZvkCategoryKind::Haste:
        Board.ModFlags ^= 2;
        break;
    }
    return Board;
}

bool FZvkBoardModel::TargetMatches(const FZvkCategoryTarget& Target, const FZvkBrowsedBoard& Board) const
{
    switch (Target.Kind)
    {
    case EZvkCategoryKind::Style:
        return hv::ZvkEqualsIgnoreCase(Target.Value, Board.Style);
    case EZvkCategoryKind::Weapons:
        return Target.Value.empty() ? Board.Weapons.empty() && Board.ModFlags == 0 : hv::ZvkEqualsIgnoreCase(Target.Value, Board.Weapons);
    case EZvkCategoryKind::ForceJump:
        return (Board.ModFlags & 1) != 0;
    case EZvkCategoryKind::Haste:
        return (Board.ModFlags & 2) != 0;
    }
    return false;
}

// A style needs just one browsable board, because BrowseStyle may change the modifiers to reach
// it. The other kinds lead to exactly one board, so that very board must be browsable.
bool FZvkBoardModel::IsCategoryTargetBrowsable(const FZvkCategoryTarget& Target) const
{
    if (Target.Kind == EZvkCategoryKind::Style)
        return StyleHasBrowsableBoard(Target.Value);
    const FZvkBrowsedBoard Board = TargetBoard(Target);
    return IsBoardBrowsable(Board.Style, Board.Weapons, Board.ModFlags);
}

// Null while the raced board is shown, without a lookup, or when the lookup finds no entry.
// Callers take null as a board with no rows and no awards.
const FZvkBoardRecords* FZvkBoardModel::FindBrowsedRecords() const
{
    if (!bBrowsing || !Lookup)
        return nullptr;
    FZvkBrowsedBoard Key = Browsed;
    Key.bSegmented = bBrowseSegmented;
    return Lookup->Find(ZvkBrowseKey(Key));
}

int32_t FZvkBoardModel::GetBoardRowCount() const
{
    if (!bBrowsing)
        return static_cast<int32_t>(RacedRows.size());
    const FZvkBoardRecords* Entry = FindBrowsedRecords();
    // Total can be larger than the number of rows held so far, so the page count covers rows that
    // have not arrived; GetBoardRow returns false for those.
    return Entry ? std::clamp(Entry->Total, 0, FZvkRecordsLookup::MaxRows) : 0;
}

int32_t FZvkBoardModel::GetBoardPageCount() const
{
    const int32_t Rows = GetBoardRowCount();
    const int32_t PerPage = RowsInPage(RowsPerColumn);
    // Rounds up, so 25 rows at 12 per page make 3 pages. An empty board still has one page, which
    // keeps the last page index at 0 and never negative.
    return std::max(1, (Rows + PerPage - 1) / PerPage);
}

// Index counts from 0 over the whole board, not within the shown page. Out is left untouched for a
// negative index; on the other failures it has been reset and holds only the rank.
bool FZvkBoardModel::GetBoardRow(int32_t Index, FZvkShownBoardRow& Out) const
{
    if (Index < 0)
        return false;
    Out = FZvkShownBoardRow();
    Out.Rank = Index + 1;
    if (bBrowsing)
    {
        const FZvkBoardRecords* Entry = FindBrowsedRecords();
        if (!Entry)
            return false;
        // The lookup's pages have their own size, PageRows, unrelated to the pages on screen. The
        // row is found by quotient and remainder, and a page may be absent or shorter than
        // PageRows.
        const auto Page = Entry->Pages.find(Index / FZvkRecordsLookup::PageRows);
        const size_t At = static_cast<size_t>(Index % FZvkRecordsLookup::PageRows);
        if (Page == Entry->Pages.end() || At >= Page->second.size())
            return false;
        const FZvkBoardRecordRow& Row = Page->second[At];
        // A positive rank stored with the row wins over the position in the list; otherwise Index
        // + 1 stands.
        if (Row.Rank > 0)
            Out.Rank = Row.Rank;
        Out.Player = Row.Player;
        Out.Seconds = Row.Seconds;
        Out.RecordedAt = Row.RecordedAt;
        Out.Mode = Row.Mode;
        Out.MaxSpeed = Row.MaxSpeed;
        Out.StartSpeed = Row.StartSpeed;
        Out.AvgSpeed = Row.AvgSpeed;
        Out.Distance = Row.Distance;
        Out.IdentityKey = Row.IdentityKey;
        return true;
    }
    if (Index >= static_cast<int32_t>(RacedRows.size()))
        return false;
    const FZvkRunRecord& Row = RacedRows[static_cast<size_t>(Index)];
    Out.Player = Row.player;
    Out.Seconds = Row.seconds;
    Out.RecordedAt = Row.recordedAt;
    Out.Mode = Row.mode;
    Out.MaxSpeed = Row.SpeedStats.MaxSpeed;
    Out.StartSpeed = Row.SpeedStats.StartSpeed;
    Out.AvgSpeed = Row.SpeedStats.AvgSpeed;
    Out.Distance = Row.SpeedStats.Distance;
    Out.IdentityKey = Row.IdentityKey;
    return true;
}

std::string ZvkRankRowTip(const FZvkShownBoardRow& Row, std::string_view RacedStyle)
{
    const std::string Style = ZvkReplaceStyleNamesForDisplay(Row.Mode.empty() ? std::string(RacedStyle) : Row.Mode);
    return ZvkFormatBoardDate(Row.RecordedAt) + " \xC2\xB7 " + Style + "\nStart " + ZvkFormatBoardNumber(Row.StartSpeed) + " ups \xC2\xB7 Max " +
           ZvkFormatBoardNumber(Row.MaxSpeed) + " ups \xC2\xB7 Avg " + ZvkFormatBoardNumber(Row.AvgSpeed) + " ups \xC2\xB7 Distance " +
           ZvkFormatBoardNumber(Row.Distance) + " u";
}

int32_t FZvkBoardModel::GetOwnRowIndex() const
{
    if (!bBrowsing)
        return OwnRacedRow;
    const FZvkBoardRecords* Entry = FindBrowsedRecords();
    // OwnIndex is used only if it falls inside the clamped row count, so the Home key cannot jump
    // past the last page.
    return Entry && Entry->OwnIndex >= 0 && Entry->OwnIndex < GetBoardRowCount() ? Entry->OwnIndex : -1;
}

// Works out how many rows fit below everything else in FrameHeight. Used adds up the fixed parts,
// the roster, the spectators and the speed award, which takes 40 units in both branches.
int32_t FZvkBoardModel::ComputeRowsPerColumn() const
{
    float Used = HasBoardSpeedAward() ? 199.0f : 159.0f;
    if (Host.HasServerRoster())
    {
        const std::vector<const FZvkLobbyPlayer*> Racers = [this] {
            std::vector<const FZvkLobbyPlayer*> Listed;
            for (const FZvkLobbyPlayer& Player : Host.GetRoster())
                if (!Player.bSpectating || Host.PresentsShow(Player.Id))
                    Listed.push_back(&Player);
            return Listed;
        }();
        const int32_t Count = static_cast<int32_t>(Racers.size());
        // The roster is 34 units per racer, with room for at least one and at most ZvkRosterRows.
        // Racers beyond that add 24 units and a join prompt adds 49. Three racers without a prompt
        // give 102 + 201 = 303.
        const int32_t N = std::clamp(Count, 1, ZvkRosterRows);
        const bool bMore = Count > ZvkRosterRows;
        float Base = 34.0f * N + (bMore ? 225.0f : 201.0f);
        if (!GetJoinPromptText().empty())
            Base = 34.0f * N + (bMore ? 274.0f : 250.0f);
        // A height of 1 or less is taken as not measured yet, and 41 stands in for it.
        const float P = SpectatorsHeight > 1.0f ? SpectatorsHeight : 41.0f;
        Used = Base + P + (HasBoardSpeedAward() ? 46.0f : 6.0f);
    }
    // The factors are 1/13 and 6/13: the space left is counted in lines of 13 units, and a row
    // takes two. With FrameHeight 932 and Used 159 that is 54.85, rounded to 55 lines, so 27 rows.
    // Fewer than 12 lines still give 6 rows, so the result can be divided by.
    const float Lines = std::nearbyint((FrameHeight - Used - 54.0f) * 0.07692308f - 0.46153843f);
    return Lines < 12.0f ? 6 : static_cast<int32_t>(Lines) / 2;
}

// Reads the raced board anew and then fits the page to it. The rows come first because the own row
// and the page count depend on them, and the board key is checked before the layout because
// leaving a browsed board can change the speed award's height.
void FZvkBoardModel::RefreshBoard()
{
    RacedRows = ZvkBestRunPerRacer(Host.GetBoardTimes());
    OwnRacedRow = -1;
    for (size_t Index = 0; Index < RacedRows.size(); ++Index)
        if (Host.IsSelf(RacedRows[Index].player, RacedRows[Index].IdentityKey))
        {
            OwnRacedRow = static_cast<int32_t>(Index);
            break;
        }
    const std::string Key = ZvkBrowseKey(Host.GetRacedBoard());
    // The browsed board and both page numbers belonged to the old raced board, so they are reset
    // together once its key changes.
    if (Key != RacedBoardKey)
    {
        RacedBoardKey = Key;
        bBrowsing = false;
        SavedRacedPage = 0;
        BoardPage = 0;
    }
    // Taken with the old RowsPerColumn, before it is replaced, so that the row at the top of the
    // page stays in view. Page 2 at 10 rows per column starts at row 40; at 6 per column that row
    // is on page 40 / 12 = 3.
    const int32_t FirstRow = BoardPage * RowsInPage(RowsPerColumn);
    ++RosterRevision;
    RowsPerColumn = ComputeRowsPerColumn();
    BoardPage = std::clamp(FirstRow / RowsInPage(RowsPerColumn), 0, GetBoardPageCount() - 1);
    RefreshRankings();
}

// Does the same page conversion as RefreshBoard when only the heights have changed, without
// reading the times again. It stops early if the row count is the same, so it costs little to call
// often.
void FZvkBoardModel::KeepPageOnResize()
{
    const int32_t Fresh = ComputeRowsPerColumn();
    if (Fresh == RowsPerColumn)
        return;
    const int32_t FirstRow = RowsPerColumn * BoardPage * 2;
    RowsPerColumn = Fresh;
    BoardPage = std::max(0, std::min(FirstRow / (Fresh * 2), GetBoardPageCount() - 1));
    RefreshRankings();
}

// Each showing starts without a picked racer and on the raced board, at the page it had before
// browsing began.
void FZvkBoardModel::OnBoardShown()
{
    PickedRacerId.clear();
    bRacerPicked = false;
    ++RosterRevision;
    LeaveBrowse();
}

// Goes back without a click sound or a lookup step, unlike choosing the raced board through
// BrowseBoard. Browsed keeps its last value, so bBrowsing has to be tested before it is used.
void FZvkBoardModel::LeaveBrowse()
{
    if (!bBrowsing)
        return;
    bBrowsing = false;
    BoardPage = SavedRacedPage;
    RefreshRankings();
}

void FZvkBoardModel::LookupStep()
{
    if (OnLookupStep)
        OnLookupStep();
}

// Choosing the raced board ends browsing, and does nothing if it is already shown. Choosing the
// board already browsed does nothing either. Whether the board may be browsed is not checked here;
// callers test that first.
void FZvkBoardModel::BrowseBoard(const std::string& Style, const std::string& Weapons, int32_t Flags)
{
    if (IsRacedBoard(Style, Weapons, Flags))
    {
        if (bBrowsing)
        {
            bBrowsing = false;
            BoardPage = SavedRacedPage;
            Host.PlayClick();
            RefreshRankings();
            LookupStep();
        }
        return;
    }
    if (bBrowsing && hv::ZvkEqualsIgnoreCase(Style, Browsed.Style) && hv::ZvkEqualsIgnoreCase(Weapons, Browsed.Weapons) && Flags == Browsed.ModFlags)
        return;
    // Only the step from the raced board saves its page and takes over its TAS side. Going from
    // one browsed board to another must not, or the page to return to would be overwritten by a
    // browsed one.
    if (!bBrowsing)
    {
        SavedRacedPage = BoardPage;
        bBrowseSegmented = CanBrowseSegmented() && Host.GetRacedBoard().bSegmented;
    }
    bBrowsing = true;
    Browsed.Style = Style;
    Browsed.Weapons = Weapons;
    Browsed.ModFlags = Flags;
    BoardPage = 0;
    Host.PlayClick();
    RefreshRankings();
    LookupStep();
}

// Tries to keep the shown modifiers, then those of the raced board, then takes the first browsable
// set in ModifierOrder. If the style has no browsable board at all, nothing changes.
void FZvkBoardModel::BrowseStyle(const std::string& Style)
{
    const FZvkBrowsedBoard Shown = GetShownBoard();
    if (IsBoardBrowsable(Style, Shown.Weapons, Shown.ModFlags))
        return BrowseBoard(Style, Shown.Weapons, Shown.ModFlags);
    const FZvkBrowsedBoard Raced = Host.GetRacedBoard();
    if (IsBoardBrowsable(Style, Raced.Weapons, Raced.ModFlags))
        return BrowseBoard(Style, Raced.Weapons, Raced.ModFlags);
    for (const char* Mods : ModifierOrder)
    {
        std::string Weapons;
        int32_t Flags = 0;
        ZvkSplitModifierTags(Mods, Weapons, Flags);
        if (IsBoardBrowsable(Style, Weapons, Flags))
            return BrowseBoard(Style, Weapons, Flags);
    }
}

// Returns true only if the browsed board switched between its normal and TAS sides. Where the
// server does not allow that, browsing ends and false tells the caller that the switch was not
// made here.
bool FZvkBoardModel::ToggleBrowsedCategory()
{
    if (!bBrowsing)
        return false;
    if (CanBrowseSegmented())
    {
        BoardPage = 0;
        bBrowseSegmented = !bBrowseSegmented;
        RefreshRankings();
        LookupStep();
        return true;
    }
    LeaveBrowse();
    return false;
}

// Returns true on every path, also when the press changes nothing.
bool FZvkBoardModel::OnCategoryButtonDown(const FZvkCategoryTarget& Target)
{
    if (!CanLookUpRecords() || !bMouseMode || !IsCategoryTargetBrowsable(Target))
        return true;
    const FZvkBrowsedBoard Shown = GetShownBoard();
    // A style or weapon button that is already lit has nothing to do. ForceJump and Haste are left
    // out because they are switches: pressing a lit one turns it off.
    if ((Target.Kind == EZvkCategoryKind::Style || Target.Kind == EZvkCategoryKind::Weapons) && TargetMatches(Target, Shown))
        return true;
    if (Target.Kind == EZvkCategoryKind::Style)
    {
        BrowseStyle(Target.Value);
        return true;
    }
    const FZvkBrowsedBoard Board = TargetBoard(Target);
    BrowseBoard(Board.Style, Board.Weapons, Board.ModFlags);
    return true;
}

// While a board is browsed and the server offers both sides, only the browsed view flips and the
// raced board stays as it is. Otherwise the view returns to the raced board first, and the host
// then toggles that.
void FZvkBoardModel::OnTasButtonDown()
{
    if (!bMouseMode)
        return;
    if (bBrowsing && CanBrowseSegmented())
    {
        ToggleBrowsedCategory();
        return;
    }
    LeaveBrowse();
    Host.ToggleSegmentedBoard();
}

// Racers come first, then spectators, each in roster order; someone presenting a show counts as a
// racer. Spectators are included only with map sessions. The pointers lead into the host's roster,
// so they must not be kept past a change to it.
std::vector<const FZvkLobbyPlayer*> FZvkBoardModel::GetPickableRacers() const
{
    std::vector<const FZvkLobbyPlayer*> Racers;
    std::vector<const FZvkLobbyPlayer*> Watchers;
    if (!Host.HasServerRoster())
        return Racers;
    for (const FZvkLobbyPlayer& Player : Host.GetRoster())
    {
        if (!Player.bSpectating || Host.PresentsShow(Player.Id))
            Racers.push_back(&Player);
        else
            Watchers.push_back(&Player);
    }
    if (Host.Offers("map_sessions"))
        Racers.insert(Racers.end(), Watchers.begin(), Watchers.end());
    return Racers;
}

void FZvkBoardModel::PickRacer(const std::string& RacerId)
{
    if (!CanPickRacers())
        return;
    for (const FZvkLobbyPlayer* Racer : GetPickableRacers())
        if (ZvkSameRacerId(Racer->Id, RacerId))
        {
            // Stores the id as the roster spells it, not as the caller passed it. An id that
            // matches nobody leaves the earlier pick in place.
            PickedRacerId = Racer->Id;
            bRacerPicked = true;
            ++RosterRevision;
            return;
        }
}

void FZvkBoardModel::MovePick(int32_t Step)
{
    const std::vector<const FZvkLobbyPlayer*> Racers = GetPickableRacers();
    if (Racers.empty() || Step == 0)
        return;
    // Stays -1 when nobody is picked or the picked racer is no longer listed, so the move starts
    // afresh. A negative result from the move clears the pick.
    int32_t At = -1;
    for (size_t Index = 0; Index < Racers.size() && bRacerPicked; ++Index)
        if (ZvkSameRacerId(Racers[Index]->Id, PickedRacerId))
            At = static_cast<int32_t>(Index);
    const int32_t Next = ZvkMoveRosterPick(static_cast<int32_t>(Racers.size()), At, Step);
    if (Next < 0)
    {
        PickedRacerId.clear();
        bRacerPicked = false;
    }
    else
    {
        PickedRacerId = Racers[static_cast<size_t>(Next)]->Id;
        bRacerPicked = true;
    }
    ++RosterRevision;
}

// Returns true when the key was used. Paging past either end, or Home without an own row, returns
// false with no click, while Up and Down return true even if no racer can be picked.
bool FZvkBoardModel::HandleBoardKey(std::string_view Key)
{
    const int32_t Pages = GetBoardPageCount();
    if (Key == "PageDown" || Key == "Right")
    {
        if (BoardPage + 1 >= Pages)
            return false;
        ++BoardPage;
        Host.PlayClick();
        RefreshRankings();
        return true;
    }
    if (Key == "PageUp" || Key == "Left")
    {
        if (BoardPage - 1 < 0)
            return false;
        --BoardPage;
        Host.PlayClick();
        RefreshRankings();
        return true;
    }
    if (Key == "Home")
    {
        const int32_t Own = GetOwnRowIndex();
        if (Own < 0)
            return false;
        // Own row 30 at 12 rows per page is on page 2, counted from 0.
        BoardPage = Own / RowsInPage(RowsPerColumn);
        Host.PlayClick();
        RefreshRankings();
        return true;
    }
    if (Key == "Down" || Key == "Up")
    {
        if (CanPickRacers())
            MovePick(Key == "Down" ? 1 : -1);
        return true;
    }
    return false;
}

void FZvkBoardModel::ScrollBoard(int32_t Step) { MovePick(Step); }

// Fills the prompt for the picked racer, or returns false with Out reset when Enter would do
// nothing: nobody picked, oneself picked, or the racer gone from the roster.
bool FZvkBoardModel::GetJoinPromptParts(FZvkJoinPrompt& Out) const
{
    Out = FZvkJoinPrompt();
    if (!Host.HasServerRoster() || PickedRacerId.empty() || ZvkSameRacerId(PickedRacerId, Host.GetOwnRosterId()))
        return false;
    const std::vector<FZvkLobbyPlayer>& Roster = Host.GetRoster();
    const auto Found = std::find_if(Roster.begin(), Roster.end(), [this](const FZvkLobbyPlayer& P) { return ZvkSameRacerId(P.Id, PickedRacerId); });
    if (Found == Roster.end())
        return false;
    const FZvkLobbyPlayer& Racer = *Found;
    const std::string Plain = ZvkNormalizeRacerName(Racer.Name);
    // Counts racers earlier in the roster whose names are the same once normalized. The first of
    // three gets no number, the second " (1)" and the third " (2)".
    const auto Alike = std::count_if(Roster.begin(), Found, [&](const FZvkLobbyPlayer& P) { return ZvkNormalizeRacerName(P.Name) == Plain; });
    const std::string Number = Alike > 0 ? " (" + std::to_string(Alike) + ")" : std::string();
    // A live show is tested first, so watching it is offered without map sessions and whatever
    // course the racer is on.
    if (Host.PresentsShow(Racer.Id))
    {
        Out = {" to watch ", Racer.Name, Number + "'s demo", "Watch"};
        return true;
    }
    if (!Host.Offers("map_sessions") || Racer.Course.empty())
        return false;
    const std::string Course = Host.GetCourseId();
    const bool bOtherCourse = !hv::ZvkEqualsIgnoreCase(Racer.Course, Course);
    const bool bSpectating = Host.IsSpectating();
    // Joining needs a different course. A spectator gets it only for racers who cannot be
    // followed, being spectators themselves or hidden; for the rest the follow case below applies,
    // on the same course too. A player who is racing gets no prompt for someone on the same
    // course.
    if ((!bSpectating || Racer.bSpectating || Racer.bLiveHidden) && bOtherCourse)
    {
        Out = {" to join ", Racer.Name, Number + " on " + ZvkCourseDisplayName(Racer.Course), "Join"};
        return true;
    }
    if (bSpectating && !Racer.bSpectating && !Racer.bLiveHidden)
    {
        Out = {" to follow ", Racer.Name, Number + (bOtherCourse ? " on " + ZvkCourseDisplayName(Racer.Course) : std::string()), "Follow"};
        return true;
    }
    return false;
}

std::string FZvkBoardModel::GetJoinPromptText() const
{
    FZvkJoinPrompt Prompt;
    if (!GetJoinPromptParts(Prompt))
        return {};
    return "Press Enter" + Prompt.Action + ZvkStripNameCodes(Prompt.Name) + Prompt.Suffix;
}

// Gives the line in pieces that can be drawn separately. Unlike GetJoinPromptText, part 3 keeps
// the codes in the racer's name.
std::string FZvkBoardModel::GetJoinPromptPart(int32_t Index) const
{
    FZvkJoinPrompt Prompt;
    if (!GetJoinPromptParts(Prompt))
        return {};
    switch (Index)
    {
    case 0:
        return "Press ";
    case 1:
        return "Enter";
    case 2:
        return Prompt.Action;
    case 3:
        return Prompt.Name;
    case 4:
        return Prompt.Suffix;
    default:
        return {};
    }
}

void FZvkBoardModel::JoinSelectedRacer()
{
    FZvkJoinPrompt Prompt;
    // The prompt is worked out again at the moment of the press, so a racer who has since left the
    // roster triggers no action.
    if (GetJoinPromptParts(Prompt))
        Host.RacerAction(Prompt.Request, PickedRacerId);
}

// The default suits a host whose join times are on the monotonic clock. One that keeps them on
// another clock has to override this, since the time on the server is the difference between the
// two.
double IZvkBoardHost::Now() const { return hv::MonotonicSeconds(); }

bool FZvkBoardModel::GetBoardSpeedAwards(FZvkBoardSpeedAwards& Out) const
{
    Out = FZvkBoardSpeedAwards();
    if (!Host.HasServerRoster() || !Host.IsWelcomed() || !Host.Offers("speed_records") || IsTasBoardShown())
        return false;
    if (bBrowsing)
    {
        const FZvkBoardRecords* Entry = FindBrowsedRecords();
        if (!Entry || !Entry->bHasSpeedAwards)
            return false;
        Out = Entry->SpeedAwards;
        return true;
    }
    // Out is reset again because the host may have written to it before answering false.
    if (!Host.ServerTakesLoadout() || !Host.GetRacedBoardSpeeds(Out))
    {
        Out = FZvkBoardSpeedAwards();
        return false;
    }
    return true;
}

bool FZvkBoardModel::GetSpeedAward(bool bAllTime, double& OutSpeed, std::string& OutPlayer) const
{
    FZvkBoardSpeedAwards Awards;
    // The result can be ignored: on failure Awards holds its default values, and the speed test at
    // the end decides what counts as known.
    GetBoardSpeedAwards(Awards);
    OutSpeed = bAllTime ? Awards.AllTimeSpeed : Awards.AwardSpeed;
    OutPlayer = bAllTime ? Awards.AllTimePlayer : Awards.AwardPlayer;
    // NaN is not known either.
    return OutSpeed >= 0.0;
}

bool FZvkBoardModel::HasBoardSpeedAward() const
{
    double Speed = -1.0;
    std::string Player;
    return GetSpeedAward(true, Speed, Player);
}

std::string FZvkBoardModel::GetSpeedAwardHolder() const
{
    double Speed = -1.0;
    std::string Player;
    return GetSpeedAward(true, Speed, Player) ? Player : std::string();
}

std::string FZvkBoardModel::GetSpeedLineValue() const
{
    double Speed = -1.0;
    std::string Player;
    return GetSpeedAward(true, Speed, Player) ? ZvkFormatUps(Speed) : std::string();
}

int32_t FZvkBoardModel::GetMapStars() const
{
    double Average = 0.0;
    int32_t Votes = 0;
    if (!Host.HasServerRoster() || !Host.GetMapRating(Average, Votes) || Votes < 1 || !std::isfinite(Average))
        return -1;
    // Half stars round to even: 3.5 gives 4, 2.25 gives 2.
    const double Halves = std::nearbyint(std::clamp(Average, 0.0, 5.0) * 2.0 + 0.5);
    // Dropping the lowest bit turns the rounded value into whole stars. An average of 2.5 becomes
    // 5.5, rounds to 6 and gives 3; 2.49 becomes 5.48, rounds to 5 and gives 2.
    return std::clamp(static_cast<int32_t>(Halves) >> 1, 0, 5);
}

namespace
{
std::string Stars(int32_t Count)
{
    std::string Text;
    for (int32_t Index = 0; Index < Count; ++Index)
        Text += "\xE2\x98\x85";
    return Text;
}
}

std::string FZvkBoardModel::GetFilledStarsText() const
{
    const int32_t Count = GetMapStars();
    return Count < 0 ? std::string() : Stars(Count);
}

std::string FZvkBoardModel::GetEmptyStarsText() const
{
    const int32_t Count = GetMapStars();
    // Completes the filled stars to five, so 3 filled leave 2 here. Without a rating both texts
    // are empty, which differs from a rating of 0, where this one has all five.
    return Count < 0 ? std::string() : Stars(5 - Count);
}

std::string FZvkBoardModel::GetRacerIdentityLine(std::string_view RacerId) const
{
    if (!Host.HasServerRoster())
        return {};
    for (const FZvkLobbyPlayer& Player : Host.GetRoster())
    {
        if (!ZvkSameRacerId(Player.Id, RacerId))
            continue;
        std::string Line;
        if (!Player.Fingerprint.empty())
            Line = "Identity " + Player.Fingerprint;
        if (Player.bHasConnected)
            Line += (Line.empty() ? "" : " \xC2\xB7 ") + ZvkFormatHoursMinutes(Host.Now() - Player.ConnectedSince) + " on the server";
        return Line;
    }
    return {};
}

// Both texts stay empty unless a row of the raced board is found that holds the very run the
// roster names as the racer's best.
void FZvkBoardModel::GetRacerSpeeds(const FZvkLobbyPlayer& Racer, int32_t NameCount, std::string& OutStart, std::string& OutTop) const
{
    OutStart.clear();
    OutTop.clear();
    if (Host.PresentsShow(Racer.Id) || Racer.BestSeconds <= 0.0)
        return;
    int32_t Row = -1;
    if (ZvkSameRacerId(Racer.Id, Host.GetOwnRosterId()))
        Row = OwnRacedRow;
    else
    {
        // Another racer's best is on the raced board only when they race it.
        const FZvkBrowsedBoard Raced = Host.GetRacedBoard();
        std::string Weapons;
        int32_t Flags = 0;
        std::string Tags;
        // Takes out plus signs and spaces so that a loadout such as "RL + PG" is split as "RLPG",
        // the form used in ModifierOrder.
        for (const char C : Racer.Loadout)
            if (C != '+' && C != ' ')
                Tags += C;
        ZvkSplitModifierTags(Tags, Weapons, Flags);
        const bool bSameBoard = hv::ZvkEqualsIgnoreCase(Racer.Course, Host.GetRoomCourseId()) && !Racer.Course.empty() &&
                                hv::ZvkEqualsIgnoreCase(Racer.Mode, Raced.Style) && hv::ZvkEqualsIgnoreCase(Weapons, Raced.Weapons) &&
                                Flags == Raced.ModFlags;
        for (size_t Index = 0; bSameBoard && Index < RacedRows.size(); ++Index)
            if (ZvkRacerMatchesBoardRow(Racer, NameCount, RacedRows[Index]))
            {
                Row = static_cast<int32_t>(Index);
                break;
            }
    }
    if (Row < 0 || Row >= static_cast<int32_t>(RacedRows.size()))
        return;
    const FZvkRunRecord& Best = RacedRows[static_cast<size_t>(Row)];
    // The two times must agree to within half a millisecond; otherwise the row is another run and
    // its speeds would be shown beside the wrong time. 61.2340 and 61.2342 agree, 61.234 and
    // 61.235 do not.
    if (std::fabs(Best.seconds - Racer.BestSeconds) >= 0.0005)
        return;
    OutStart = ZvkFormatUps(Best.SpeedStats.StartSpeed);
    OutTop = ZvkFormatUps(Best.SpeedStats.MaxSpeed);
}

// Names the raced style even while another board is browsed; the browsed board is named in
// GetBoardTitleLine.
std::string FZvkBoardModel::GetBoardTitle() const
{
    const std::string Title = DisplayStyle(Host.GetRacedBoard().Style) + " Race";
    return Host.IsSpectating() ? "Spectating \xC2\xB7 " + Title : Title;
}

std::string FZvkBoardModel::GetRankingsTitle() const { return IsTasBoardShown() ? "TAS records" : "Rankings"; }

std::string FZvkBoardModel::GetBoardTitleLine() const
{
    std::string Line = ZvkCourseDisplayName(Host.GetCourseId());
    if (bBrowsing)
        Line += " \xC2\xB7 " + ZvkBoardDisplayName(Browsed.Style, Browsed.Weapons, Browsed.ModFlags);
    else if (Host.HasServerRoster() && !Host.ServerTakesLoadout())
        Line += " \xC2\xB7 this machine's records";
    return Line;
}

std::string FZvkBoardModel::GetBoardPageText() const
{
    const int32_t Pages = GetBoardPageCount();
    if (GetBoardRowCount() <= 0 || Pages <= 1)
        return {};
    char Buffer[48];
    std::snprintf(Buffer, sizeof Buffer, "page %d / %d", BoardPage + 1, Pages);
    return Buffer;
}

std::string FZvkBoardModel::GetBoardCategoryHint() const
{
    // The hint names the side a switch would lead to, not the one shown. While browsing without
    // segmented support it follows the raced board, as that is the board OnTasButtonDown would
    // toggle.
    const bool bSegmented = bBrowsing && CanBrowseSegmented() ? bBrowseSegmented : Host.GetRacedBoard().bSegmented;
    return bSegmented ? " normal records" : " TAS records";
}

bool FZvkBoardModel::IsPickHintVisible() const
{
    return CanPickRacers() && !GetPickableRacers().empty() && ((Host.IsKeyFree("Up") && Host.IsKeyFree("Down")) || bMouseMode);
}

bool FZvkBoardModel::IsPagesHintVisible() const
{
    return GetBoardPageCount() > 1 && ((Host.IsKeyFree("PageUp") && Host.IsKeyFree("PageDown")) || bMouseMode);
}

bool FZvkBoardModel::IsHomeHintVisible() const { return GetOwnRowIndex() >= 0 && (Host.IsKeyFree("Home") || bMouseMode); }

bool FZvkBoardModel::IsCategoryHintVisible() const { return bMouseMode || Host.IsKeyFree("B"); }

std::string FZvkBoardModel::GetRosterCountText() const
{
    return Host.HasServerRoster() ? std::to_string(Host.GetRoster().size()) : std::string();
}

// Follows directly after GetRosterCountText: 3 racers with a cap of 16 read "3/16 players". A cap
// outside 1 to 4096 is left out, and one racer then reads "1 player".
std::string FZvkBoardModel::GetPlayersSuffix() const
{
    if (!Host.HasServerRoster())
        return {};
    const int32_t Cap = Host.GetPlayerCap();
    if (Cap >= 1 && Cap <= 4096)
        return "/" + std::to_string(Cap) + " players";
    return Host.GetRoster().size() == 1 ? " player" : " players";
}

std::string FZvkBoardModel::GetBoardServerLine() const
{
    if (!Host.HasServerRoster())
        return "Offline";
    std::string Name = Host.GetServerName();
    if (hv::ZvkStartsWithIgnoreCase(Name, "Halvorinth "))
        Name.erase(0, 11);
    if (Name.empty())
        Name = Host.GetServerHost() + ":" + std::to_string(Host.GetServerPort());
    const double Left = Host.GetMapClockSeconds();
    if (Left >= 0.0)
        Name += "  \xC2\xB7  " + ZvkFormatClock(Left) + " left";
    return Name;
}

std::string FZvkBoardModel::GetBrowseTip() const
{
    if (!Host.HasServerRoster())
        return OfflineTip;
    if (!CanLookUpRecords())
        return NoLookupTip;
    return bMouseMode ? MouseTip : RightClickTip;
}

std::string FZvkBoardModel::GetCategoryButtonTip(const FZvkCategoryTarget& Target) const
{
    if (!Host.HasServerRoster())
        return OfflineTip;
    if (!CanLookUpRecords())
        return NoLookupTip;
    if (!bMouseMode)
        return RightClickTip;
    // A negative kind stands for no particular button and gets the general tip. It must be caught
    // before the target is used to build a board.
    if (static_cast<int32_t>(Target.Kind) < 0)
        return MouseTip;
    const std::string Course = ZvkCourseDisplayName(Host.GetCourseId());
    const EZvkMatrixState Matrix = GetMatrixState();
    if (Target.Kind == EZvkCategoryKind::Style)
    {
        const std::string Style = DisplayStyle(Target.Value);
        if (hv::ZvkEqualsIgnoreCase(Target.Value, Host.GetRacedBoard().Style))
            return Style + ": the style you race.";
        // Until the matrix has been answered, no button may claim that a style has no records.
        if (Matrix == EZvkMatrixState::Unknown || Matrix == EZvkMatrixState::Asked)
            return LookingUpTip;
        return Format(StyleHasBrowsableBoard(Target.Value) ? "Show %s records on %s (read only)." : "No %s records on %s yet.", Style, Course);
    }
    const FZvkBrowsedBoard Board = TargetBoard(Target);
    const std::string Label = ZvkBoardDisplayName(Board.Style, Board.Weapons, Board.ModFlags);
    if (IsRacedBoard(Board.Style, Board.Weapons, Board.ModFlags))
        return Label + (bBrowsing ? ": the board you race. Click to go back to it." : ": the board you race.");
    if (Matrix == EZvkMatrixState::Known || Matrix == EZvkMatrixState::Unavailable)
        return Format(IsBoardBrowsable(Board.Style, Board.Weapons, Board.ModFlags) ? "Show %s records on %s (read only)." : "No %s records on %s yet.",
                      Label, Course);
    return LookingUpTip;
}

// 1 is the shown board's button, 2 the raced board's while another is browsed, 3 a hovered button
// that can be pressed, 4 both of the last two, and 0 none of these. Being shown wins over
// hovering.
int32_t FZvkBoardModel::GetCategoryButtonState(const FZvkCategoryTarget& Target, bool bHovered) const
{
    if (TargetMatches(Target, GetShownBoard()))
        return 1;
    const int32_t Raced = bBrowsing && TargetMatches(Target, Host.GetRacedBoard()) ? 1 : 0;
    if (bHovered && CanLookUpRecords() && bMouseMode && IsCategoryTargetBrowsable(Target))
        return 3 + Raced;
    return 2 * Raced;
}

float FZvkBoardModel::GetCategoryButtonOpacity(const FZvkCategoryTarget& Target) const
{
    // Buttons are dimmed only while they could be pressed at all; without a lookup or the mouse
    // they all stay at full opacity.
    return CanLookUpRecords() && bMouseMode && !IsCategoryTargetBrowsable(Target) ? 0.35f : 1.0f;
}

std::string FZvkBoardModel::MakeHiddenServerId() const
{
    if (!Host.HasServerRoster() || !Host.IsWelcomed())
        return {};
    return ZvkRecordsServerId(Host.GetCourseId(), Host.GetServerHost(), Host.GetServerPort());
}

// Copies the state into one value for the records lookup. Browsed is filled in even while the
// raced board is shown, so a reader has to go by bBrowsing, and BoardPage belongs to whichever
// board is shown.
FZvkRecordsView FZvkBoardModel::MakeRecordsView() const
{
    FZvkRecordsView View;
    View.bConnected = Host.HasServerRoster() && Host.IsWelcomed();
    View.bServerRoster = Host.HasServerRoster();
    View.bRecordsDb = Host.Offers("records_db");
    View.bRecordsBrowser = Host.Offers("records_browser");
    View.bSpeedRecords = Host.Offers("speed_records");
    View.bBoardShown = bShown;
    View.bMouseMode = bMouseMode;
    View.CourseId = Host.GetCourseId();
    View.CourseTitle = ZvkCourseDisplayName(View.CourseId);
    View.ServerHost = Host.GetServerHost();
    View.ServerPort = Host.GetServerPort();
    View.bBrowsing = bBrowsing;
    View.Browsed = Browsed;
    View.Browsed.bSegmented = bBrowseSegmented;
    View.BoardPage = BoardPage;
    View.RowsPerColumn = RowsPerColumn;
    return View;
}
