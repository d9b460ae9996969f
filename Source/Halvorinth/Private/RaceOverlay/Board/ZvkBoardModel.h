#pragma once

#include "Game/RaceOverlay/Board/ZvkBoardHost.h"
#include "Platform/Ui/Core/ZvkUiGeometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where the 1240-wide board frame sits on the stage, in the stage's units.
struct FZvkBoardLayout
{
    float Scale = 1.0f;
    float Left = 0.0f;
    float Top = 0.0f;
    float Width = 1240.0f;
    float Height = 0.0f;
};

// Centred with 16 units either side at least, under the race timer (TopInset
// in canvas pixels, -1 for none) or 118/1080 down, down to 1050/1080.
FZvkBoardLayout ZvkBoardStageLayout(hv::UiVec Size, float DpiScale, float TopInset);

enum class EZvkCategoryKind : int32_t
{
    Style = 0,
    Weapons = 1,
    ForceJump = 2,
    Haste = 3
};

// What one category button stands for: a style, a weapons key ("" is Plain)
// or a modifier flag.
struct FZvkCategoryTarget
{
    EZvkCategoryKind Kind = EZvkCategoryKind::Style;
    std::string Value;
};

// One line of the shown rankings, of the raced or a browsed board.
struct FZvkShownBoardRow
{
    int32_t Rank = 0;
    std::string Player;
    double Seconds = 0.0;
    std::string RecordedAt;
    // The style's upper-case name; empty when the row names none.
    std::string Mode;
    double MaxSpeed = -1.0;
    double StartSpeed = -1.0;
    double AvgSpeed = -1.0;
    double Distance = -1.0;
    // The fingerprint the run was made under; empty without one.
    std::string IdentityKey;
};

// The rank row's tooltip: the date and style, then the run's speeds;
// RacedStyle stands in for a row without a style.
std::string ZvkRankRowTip(const FZvkShownBoardRow& Row, std::string_view RacedStyle);

// The pieces of the Enter prompt: "Press Enter" + Action + Name + Suffix.
struct FZvkJoinPrompt
{
    std::string Action;
    std::string Name;
    std::string Suffix;
    // "Join", "Follow" or "Watch": what Enter asks of the race.
    std::string Request;
};

// The scoreboard's model: the raced board's rows, the page, the racer pick
// and the read-only browse of another board. Texts and states are computed
// afresh on every read; the rows the widgets rebuild are announced through
// the two revisions.
class FZvkBoardModel
{
public:
    explicit FZvkBoardModel(IZvkBoardHost& InHost) : Host(InHost) {}

    // The lookup that knows which boards have records; none: nothing browses.
    void SetRecordsLookup(const FZvkRecordsLookup* InLookup) { Lookup = InLookup; }
    // Asked for one step of the records lookup after a browse change.
    std::function<void()> OnLookupStep;

    // Shown state and mouse mode, as the pawn's keys set them.
    bool bShown = false;
    bool bMouseMode = false;
    // What the frame leaves for the rows: the placed frame's height and the
    // spectator list's, in board units.
    float FrameHeight = 1050.0f - 118.0f;
    float SpectatorsHeight = 0.0f;

    void OnBoardShown();
    void RefreshBoard();
    // The board was put away or the front end opened: the raced board again.
    void LeaveBrowse();
    // Recomputes the rows per column and keeps the first row in view.
    void KeepPageOnResize();

    bool HandleBoardKey(std::string_view Key);
    void ScrollBoard(int32_t Step);
    bool ToggleBrowsedCategory();
    void BrowseBoard(const std::string& Style, const std::string& Weapons, int32_t Flags);
    void BrowseStyle(const std::string& Style);
    // A left click on a category button; true when handled (always).
    bool OnCategoryButtonDown(const FZvkCategoryTarget& Target);
    void OnTasButtonDown();
    // A click on a roster row or chip: picks the racer when racers can be
    // picked and this one is among them.
    void PickRacer(const std::string& RacerId);
    // Enter: the picked racer's prompt, when there is one.
    void JoinSelectedRacer();

    // Conditions.
    bool HasServerRoster() const { return Host.HasServerRoster(); }
    bool CanLookUpRecords() const;
    bool CanBrowseSegmented() const;
    bool CanPickRacers() const;
    bool IsBoardBrowsable(std::string_view Style, std::string_view Weapons, int32_t Flags) const;
    bool StyleHasBrowsableBoard(std::string_view Style) const;
    bool IsCategoryTargetBrowsable(const FZvkCategoryTarget& Target) const;
    EZvkMatrixState GetMatrixState() const;

    // Rows and pages of the shown board.
    int32_t GetBoardRowCount() const;
    int32_t GetBoardPageCount() const;
    bool GetBoardRow(int32_t Index, FZvkShownBoardRow& Out) const;
    int32_t GetOwnRowIndex() const;
    int32_t GetFirstRowOfPage() const { return BoardPage * 2 * RowsPerColumn; }
    int32_t ComputeRowsPerColumn() const;
    FZvkBrowsedBoard GetShownBoard() const;
    // The browsed board's cache entry; null when not browsing or not asked yet.
    const FZvkBoardRecords* FindBrowsedRecords() const;
    bool IsTasBoardShown() const;
    std::vector<const FZvkLobbyPlayer*> GetPickableRacers() const;

    // Texts.
    std::string GetBoardTitle() const;
    std::string GetRankingsTitle() const;
    std::string GetBoardTitleLine() const;
    std::string GetBoardPageText() const;
    std::string GetBoardCategoryHint() const;
    std::string GetRosterCountText() const;
    std::string GetPlayersSuffix() const;
    std::string GetBoardServerLine() const;
    std::string GetBrowseTip() const;
    std::string GetCategoryButtonTip(const FZvkCategoryTarget& Target) const;
    // 0 plain, 1 shown board, 2 raced board while browsing, 3 hovered, 4 hovered raced.
    int32_t GetCategoryButtonState(const FZvkCategoryTarget& Target, bool bHovered) const;
    float GetCategoryButtonOpacity(const FZvkCategoryTarget& Target) const;
    bool GetJoinPromptParts(FZvkJoinPrompt& Out) const;
    std::string GetJoinPromptText() const;
    // 0 "Press ", 1 "Enter", 2 action, 3 name with its colour codes, 4 suffix.
    std::string GetJoinPromptPart(int32_t Index) const;
    bool IsPickHintVisible() const;
    bool IsPagesHintVisible() const;
    // The shown board's speed records: only on a server that keeps them
    // and on a normal board, never a TAS one.
    bool GetBoardSpeedAwards(FZvkBoardSpeedAwards& Out) const;
    // One holder, the all-time one or the award's; true when its speed is known.
    bool GetSpeedAward(bool bAllTime, double& OutSpeed, std::string& OutPlayer) const;
    // The all-time record is known: the speed panel shows.
    bool HasBoardSpeedAward() const;
    std::string GetSpeedAwardHolder() const;
    // "1284 ups" of the all-time record; empty while it is unknown.
    std::string GetSpeedLineValue() const;
    // 0..5 stars of the server's rating of the course; -1 hides them.
    int32_t GetMapStars() const;
    std::string GetFilledStarsText() const;
    std::string GetEmptyStarsText() const;
    // The roster tooltip: "Identity ..." and the time on the server.
    std::string GetRacerIdentityLine(std::string_view RacerId) const;
    // The start and top speed cells of a racer's row: the speeds of the raced
    // board's row that is this racer's best; empty when none matches.
    // NameCount: how many players of the roster share the racer's name.
    void GetRacerSpeeds(const FZvkLobbyPlayer& Racer, int32_t NameCount, std::string& OutStart, std::string& OutTop) const;
    // What the records lookup needs of this frame.
    FZvkRecordsView MakeRecordsView() const;
    // The lookup's server id while the board is hidden, the only part of the
    // view it reads then with the browse flag, as the hidden board steps
    // every frame: the server's parts are asked only while connected, the
    // only time they name one.
    std::string MakeHiddenServerId() const;
    bool IsHomeHintVisible() const;
    // The B hint: B is free of the player's binds, or the board holds the mouse.
    bool IsCategoryHintVisible() const;

    // The board state; read by the widgets and by tests.
    std::vector<FZvkRunRecord> RacedRows;
    int32_t OwnRacedRow = -1;
    std::string RacedBoardKey;
    int32_t BoardPage = 0;
    int32_t SavedRacedPage = 0;
    int32_t RowsPerColumn = 6;
    bool bBrowsing = false;
    FZvkBrowsedBoard Browsed;
    bool bBrowseSegmented = false;
    std::string PickedRacerId;
    bool bRacerPicked = false;

    // Bumped whenever the roster's or the rankings' rows must be built again.
    uint64_t RosterRevision = 0;
    uint64_t RankingsRevision = 0;

    IZvkBoardHost& GetHost() const { return Host; }

private:
    IZvkBoardHost& Host;
    const FZvkRecordsLookup* Lookup = nullptr;

    bool IsRacedBoard(std::string_view Style, std::string_view Weapons, int32_t Flags) const;
    bool TargetMatches(const FZvkCategoryTarget& Target, const FZvkBrowsedBoard& Board) const;
    FZvkBrowsedBoard TargetBoard(const FZvkCategoryTarget& Target) const;
    void MovePick(int32_t Step);
    void LookupStep();
    void RefreshRankings() { ++RankingsRevision; }
};
