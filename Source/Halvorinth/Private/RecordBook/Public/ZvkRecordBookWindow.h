#pragma once

#include "Game/RecordBook/Public/ZvkRecordBook.h"
#include "Platform/Ui/Core/ZvkUiEvents.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FZvkWindowMenu;
namespace hv
{
class EditableText;
class HeaderRow;
class ListView;
class VerticalBox;
class WrapBox;
}

// One standing tile, one style chip or the note line of the standings area.
struct FZvkStandingTile
{
    std::string Label;
    std::string Value;
    friend bool operator==(const FZvkStandingTile&, const FZvkStandingTile&) = default;
};

struct FZvkStandings
{
    std::vector<FZvkStandingTile> Tiles;
    // Style index (0 to 4) and "label value" text of each chip.
    std::vector<std::pair<int32_t, std::string>> Chips;
    std::string Note;
};

// What the standings area shows for the book's view and reply; the player's
// own fingerprint finds the player's row of a board.
FZvkStandings ZvkBuildStandings(const FZvkRecordBook& Book, const std::string& OwnFingerprint);

// Header label of a column key in a view.
std::string ZvkRecordsColumnLabel(const FZvkRecordBook& Book, const std::string& Key);

// The Record Book window's content: draws the book and forwards the
// player's clicks, typing and keys to it; rebuilds its lists and panels
// whenever the book's shown state changes.
class SZvkDatabase : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        FZvkRecordBook::FOptions Book;
        std::function<void()> OnCloseRequested;
        // True lets the key pass to the game's bind.
        std::function<bool(const hv::KeyEvent&)> IsKeyBoundToCommand;
        // True consumes the key (the front end's own hot keys).
        std::function<bool(const hv::KeyEvent&)> OnShortcutKey;
        // The player's own fingerprint, for own rows and the board standings.
        std::function<std::string()> OwnFingerprint;
    };

    static std::shared_ptr<SZvkDatabase> Make(FArguments Arguments);
    explicit SZvkDatabase(FArguments InArguments);

    FZvkRecordBook& GetBook() { return *Book; }
    const FZvkRecordBook& GetBook() const { return *Book; }
    const std::shared_ptr<hv::ListView>& GetList() const { return RecordsList; }
    // The window's menus "Records" and "Help", holding the widget weakly.
    static std::vector<FZvkWindowMenu> MakeMenus(const std::weak_ptr<SZvkDatabase>& Weak);

    // Brings the lists and panels in line with the book now rather than at
    // the next paint.
    void SyncWithBook();

    bool SupportsKeyboardFocus() const override { return true; }
    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    hv::Reply OnKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;

    // Row clicks and row actions, with the list's scroll kept for Back.
    void OnRowClicked(const FZvkRecordRow& Row);
    void OnRowAction(const FZvkRecordRow& Row, const std::string& Action);
    void GoBack();

private:
    struct FShown
    {
        EZvkRecordsView View = EZvkRecordsView::Rankings;
        std::vector<std::string> Columns;
        std::vector<FZvkRecordRow> Rows;
        FZvkRecordRow DetailsRow;
        FZvkRecordRow ReplyHeader;
        FZvkRecordRow StyleRanks;
        int32_t PageOffset = 0;
        int32_t StyleIndex = 0;
        int32_t SortIndex = 0;
        int32_t PeriodIndex = 0;
        int32_t Category = 0;
        uint8_t ModifierMask = 0;
        bool bAnyModifiers = false;
        bool operator==(const FShown&) const = default;
    };

    void Construct();
    std::shared_ptr<hv::Widget> BuildTabs();
    std::shared_ptr<hv::Widget> BuildBackRow();
    std::shared_ptr<hv::Widget> BuildHero();
    std::shared_ptr<hv::Widget> BuildFilterBar();
    std::shared_ptr<hv::Widget> BuildToolbar();
    std::shared_ptr<hv::Widget> BuildGrid();
    std::shared_ptr<hv::Widget> BuildResultsBar();
    std::shared_ptr<hv::Widget> GenerateRow(int32_t Index);
    void RebuildRecordsColumns();
    void RebuildStandingsPanel();
    void RebuildDetailsPanel();
    FShown ReadShown() const;
    hv::Reply HandleKey(const hv::KeyEvent& Event, bool bPreview);
    std::weak_ptr<SZvkDatabase> Weak() { return std::static_pointer_cast<SZvkDatabase>(shared_from_this()); }

    FArguments Arguments;
    std::unique_ptr<FZvkRecordBook> Book;
    std::shared_ptr<hv::ListView> RecordsList;
    std::shared_ptr<hv::HeaderRow> HeaderRow;
    std::shared_ptr<hv::WrapBox> StandingsBox;
    std::shared_ptr<hv::WrapBox> StyleStandingsBox;
    std::shared_ptr<hv::VerticalBox> StandingsPanel;
    std::shared_ptr<hv::VerticalBox> DetailsPanel;
    std::shared_ptr<const std::vector<std::string>> StyleOptions;
    std::shared_ptr<const std::vector<std::string>> ModifierOptions;
    std::shared_ptr<const std::vector<std::string>> SortOptions;
    std::shared_ptr<const std::vector<std::string>> PeriodOptions;
    std::shared_ptr<hv::EditableText> SearchBox;
    FShown Shown;
    bool bBuilt = false;
    bool bHadFocus = false;
};
