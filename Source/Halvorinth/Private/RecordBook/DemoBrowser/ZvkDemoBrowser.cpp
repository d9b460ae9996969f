/*
 * Draws a tree of styles and courses beside a sortable list of demos, both rebuilt from one
 * FZvkDemoList that holds the filters, sort mode, open styles and selected id. Reload reads the
 * sources into that list, drops stale filters and rebuilds the tree; Refilter then works out the
 * visible rows, settles the selection and rebuilds the row widgets. Clicks in the tree are queued
 * in Deferred and run by Tick, while arrow keys act at once. Because the list can be handed in
 * from outside, choices can outlive a browser widget.
 */
#include "Game/RecordBook/DemoBrowser/ZvkDemoBrowser.h"

#include "Game/RecordBook/DemoBrowser/ZvkDemoTree.h"
#include "Game/RecordBook/DemoBrowser/ZvkDemoTreeKeys.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiScrollBar.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <map>

// The order of the tests is the order of precedence. A segmented demo reads TAS even when it is
// also ineligible, and an ineligible one reads Practice even when it is flagged as a personal
// best.
std::string ZvkDemoResultMark(const FZvkDemoRow& Row)
{
    const FZvkDemoMeta& Meta = Row.Info.Meta;
    if (Meta.bSegmented)
        return "TAS";
    if (!Meta.bEligible)
        return "Practice";
    if (Meta.bRecord)
        return "WR / PB";
    return Meta.bPersonalBest ? "PB" : "Finish";
}

// Keeps date, hour and minute: "2026-03-01T10:00:00Z" becomes "2026-03-01 10:00". substr cuts at
// the end of a shorter string, so an empty or partial date is shown as it is.
std::string ZvkDemoRecordedText(const std::string& CreatedAt)
{
    std::string Text = CreatedAt.substr(0, 16);
    for (char& C : Text)
        if (C == 'T' || C == 't')
            C = ' ';
    return Text;
}

// The id is added only when the name is shared, as in "Canyon (alpha)".
std::string ZvkDemoCourseText(const FZvkDemoRow& Row)
{
    return Row.bSharedName ? Row.DisplayName + " (" + Row.Info.Meta.Course + ")" : Row.DisplayName;
}

namespace
{
// The tree's pane: it takes the keyboard and walks its rows with the arrows.
class FDemoTreeBox final : public hv::VerticalBox
{
public:
    // Set in Make. While it is empty, keys are reported as unhandled.
    std::function<hv::Reply(const std::string& Key)> OnKey;

    bool SupportsKeyboardFocus() const override { return true; }
    hv::Reply OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event) override
    {
        return OnKey ? OnKey(Event.Key) : hv::Reply::Unhandled();
    }
};

// Each column sets either Fixed or Fill and leaves the other at zero. AddColumn looks at Fixed
// first, so a Fill beside a positive Fixed would be ignored.
struct FColumn
{
    const char* Id;
    const char* Header;
    float Fixed;
    float Fill;
};

// Both the header and the rows loop over this table, so the order here is the order on screen. An
// Id must match a name tested in MakeCell.
constexpr FColumn Columns[] = {
    {"map", "Map", 0.0f, 1.6f},     {"style", "Style", 65.0f, 0.0f},   {"mod", "Modifiers", 0.0f, 1.5f},
    {"time", "Time", 85.0f, 0.0f},  {"result", "Result", 0.0f, 1.1f}, {"date", "Recorded (UTC)", 138.0f, 0.0f},
};

// Header and demo rows both pass through here, with the same widths and padding; that is what
// keeps titles above their cells.
void AddColumn(hv::HorizontalBox& Row, const FColumn& Column, std::shared_ptr<hv::Widget> Cell)
{
    if (Column.Fixed > 0.0f)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Cell));
        Box->WidthOverride = Column.Fixed;
        Row.AddSlot(Box).AutoSize().Pad({9.0f, 0.0f, 9.0f, 0.0f});
    }
    else
        Row.AddSlot(std::move(Cell)).Fill(Column.Fill).Pad({9.0f, 0.0f, 9.0f, 0.0f});
}

// Result is the fall-through case: a column id not tested here gets the result cell too. For an
// older version only style and time change to the muted colour; name, modifiers and mark stay in
// ink.
std::shared_ptr<hv::Widget> MakeCell(const FZvkDemoRow& Row, const std::string& Column)
{
    const FZvkDemoMeta& Meta = Row.Info.Meta;
    const char* Plain = Row.bOlderVersion ? "Muted" : "Ink";
    if (Column == "map")
    {
        auto Box = hv::MakeWidget<hv::VerticalBox>();
        Box->Tag = "DemoRow_" + Meta.Id;
        Box->AddSlot(ZvkMakeText(Row.DisplayName, 14.0f, true, "Ink"));
        if (Row.bSharedName)
            Box->AddSlot(ZvkMakeText(Meta.Course, 11.0f, false, "Muted"));
        return Box;
    }
    if (Column == "mod")
    {
        auto Box = hv::MakeWidget<hv::HorizontalBox>();
        // The width grows with the tags, 22 units each: four tags take 88, and none takes 0, so
        // the label then starts at the left.
        auto Chips = ZvkMakeModifierChips(Row.ModifierTags, 22.0f * static_cast<float>(Row.ModifierTags.size()));
        Chips->Tag = "DemoRowChips_" + Meta.Id;
        Box->AddSlot(Chips).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);
        Box->AddSlot(ZvkMakeText(Row.ModifiersLabel, 13.0f, false, "Ink")).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({4.0f, 0.0f, 4.0f, 0.0f});
        return Box;
    }
    if (Column == "style")
        return ZvkMakeText(Row.StyleLabel, 13.0f, false, Plain);
    if (Column == "time")
        return ZvkMakeText(ZvkFormatRaceTime(Meta.Seconds), 13.0f, true, Plain);
    if (Column == "date")
        return ZvkMakeText(ZvkDemoRecordedText(Meta.CreatedAt), 13.0f, false, "Muted");
    if (!Row.bOlderVersion)
        return ZvkMakeText(ZvkDemoResultMark(Row), 13.0f, false, "Ink");
    auto Box = hv::MakeWidget<hv::VerticalBox>();
    Box->AddSlot(ZvkMakeText(ZvkDemoResultMark(Row), 12.0f, false, "Ink"));
    Box->AddSlot(ZvkMakeText("Older version", 11.0f, false, "Muted"));
    return Box;
}
}  // namespace

// Gives each owner its own list, kept for as long as the owner lives, so browsers made later for
// that owner find the earlier filters and selection. An empty owner counts as expired, so its
// entry is dropped on the next call and it gets a new list each time.
std::shared_ptr<FZvkDemoList> SZvkDemoBrowser::ListOf(const std::shared_ptr<void>& Owner)
{
    // The keys are weak so that the map does not keep owners alive. owner_less orders by control
    // block, which stays valid after the owner dies; the weak key also holds that block, so a new
    // owner can't be taken for an old one.
    static std::map<std::weak_ptr<void>, std::shared_ptr<FZvkDemoList>, std::owner_less<std::weak_ptr<void>>> Lists;
    std::erase_if(Lists, [](const auto& Each) { return Each.first.expired(); });
    std::shared_ptr<FZvkDemoList>& List = Lists[Owner];
    if (!List)
        List = std::make_shared<FZvkDemoList>();
    return List;
}

// Builds the fixed frame once; later changes only replace the children of Tree and Rows. Without a
// list passed in, the browser starts one of its own.
std::shared_ptr<SZvkDemoBrowser> SZvkDemoBrowser::Make(FZvkDemoBrowserSources InSources, std::shared_ptr<FZvkDemoList> InList)
{
    auto Browser = hv::MakeWidget<SZvkDemoBrowser>();
    Browser->Tag = "DemoBrowser";
    Browser->Sources = std::move(InSources);
    Browser->List = InList ? std::move(InList) : std::make_shared<FZvkDemoList>();
    // Only a list whose sort was never set gets the default. The flag stays with the list, so a
    // second browser on it keeps the mode chosen in the first.
    if (!Browser->List->bSortChosen)
    {
        Browser->List->bSortChosen = true;
        Browser->List->SortMode = 1;
    }
    // The handlers below are stored in widgets that the browser owns. A strong pointer in them
    // would form a cycle and keep the browser alive.
    const std::weak_ptr<SZvkDemoBrowser> Weak = Browser;

    auto TreeKeys = hv::MakeWidget<FDemoTreeBox>();
    TreeKeys->OnKey = [Weak](const std::string& Key) {
        const auto Live = Weak.lock();
        return Live && Live->PressTreeKey(Key) ? hv::Reply::Handled() : hv::Reply::Unhandled();
    };
    Browser->Tree = TreeKeys;
    Browser->Tree->Tag = "DemoTree";
    // A long tree scrolls inside its pane; the bar shows only when it has to.
    Browser->TreeScroll = hv::MakeWidget<hv::ScrollBox>();
    Browser->TreeScroll->Tag = "DemoTreeScroll";
    Browser->TreeScroll->AddSlot(Browser->Tree);
    auto Scrolled = ZvkMakeScrollBoxWithBar(Browser->TreeScroll, "DemoTreeScrollBar");
    SZvkBevelBox::FArguments Pane;
    Pane.Bevel = uint8_t{6};
    Pane.Fill = FZvkFill::Palette("Pane");
    Pane.Padding = hv::UiMargin(6.0f);
    Pane.Content = Scrolled;
    auto TreePane = SZvkBevelBox::Make(std::move(Pane));
    TreePane->Tag = "DemoTreePane";
    auto TreeBox = hv::MakeWidget<hv::SizeBox>(TreePane);
    TreeBox->WidthOverride = 260.0f;
    Browser->AddSlot(TreeBox).AutoSize().Pad({0.0f, 0.0f, 12.0f, 0.0f});

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    auto Bar = hv::MakeWidget<hv::HorizontalBox>();
    Bar->AddSlot(ZvkMakeSegmentedButtons(
                     "DemoSort", ZvkDemoSortChoices(),
                     hv::Attribute<int32_t>::Bind([Weak] {
                         const auto Live = Weak.lock();
                         return Live ? Live->List->SortMode : 0;
                     }),
                     [Weak](int32_t Mode) {
                         if (const auto Live = Weak.lock())
                             Live->SetSortMode(Mode);
                     }))
        .AutoSize();
    // An empty box that takes the spare width and so pushes Play to the right end.
    Bar->AddSlot(hv::MakeWidget<hv::VerticalBox>()).Fill(1.0f);
    Bar->AddSlot(ZvkMakeTextButton("DemoPlay", std::string("Play"), FZvkClick([Weak] {
                     if (const auto Live = Weak.lock())
                         Live->PlaySelected();
                 }),
                                   2))
        .AutoSize();
    Column->AddSlot(Bar).Pad({0.0f, 0.0f, 0.0f, 8.0f});

    auto Header = hv::MakeWidget<hv::HorizontalBox>();
    Header->Tag = "DemoHeader";
    for (const FColumn& Each : Columns)
        AddColumn(*Header, Each, ZvkMakeText(std::string(Each.Header), 13.0f, true, "Muted"));
    Column->AddSlot(Header);
    Browser->Rows = hv::MakeWidget<hv::VerticalBox>();
    Browser->Rows->Tag = "DemoRows";
    Column->AddSlot(Browser->Rows).Fill(1.0f);
    // Bound rather than set, so the text follows DamagedNote when Reload changes it.
    auto Note = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
                                const auto Live = Weak.lock();
                                return Live ? Live->DamagedNote : std::string();
                            }),
                            13.0f, false, "Muted");
    Note->Tag = "DemoDamagedNote";
    Column->AddSlot(Note).Pad({0.0f, 8.0f, 0.0f, 0.0f});
    Browser->AddSlot(Column).Fill(1.0f);

    // Has to come last: it fills Tree and Rows, which must exist by now, and takes weak pointers
    // through shared_from_this.
    Browser->Reload();
    return Browser;
}

// Unset sources count as empty lists. The order matters: stale filters can only be judged against
// the new AllRows, and they must be gone before the tree marks its chosen row and Refilter applies
// them.
void SZvkDemoBrowser::Reload()
{
    List->AllRows = FZvkDemoList::BuildRows(Sources.ListBestDemos ? Sources.ListBestDemos() : std::vector<FZvkDemoInfo>(), Sources.DisplayName,
                                            Sources.OlderVersion);
    DamagedNote = ZvkDamagedDemosNote(Sources.ListDamaged ? Sources.ListDamaged() : std::vector<FZvkDamagedDemo>());
    List->DropStaleFilters();
    RebuildTree();
    Refilter();
}

void SZvkDemoBrowser::Refilter()
{
    List->ApplyFilter();
    // Keeps the selection by id if that demo is still visible. Otherwise the first visible row
    // takes over, or no row when the list is empty, so Play does not act on a hidden demo.
    const auto Kept = std::find_if(List->VisibleRows.begin(), List->VisibleRows.end(),
                                   [&](const FZvkDemoList::FRow& Row) { return Row->Info.Meta.Id == List->SelectedId; });
    if (Kept == List->VisibleRows.end())
        List->SelectedId = List->VisibleRows.empty() ? std::string() : List->VisibleRows.front()->Info.Meta.Id;
    RebuildRows();
}

void SZvkDemoBrowser::RebuildTree()
{
    // Only the rows go. The Tree widget stays, and the keyboard focus given to it is not tied to a
    // row that is about to be replaced.
    Tree->ClearChildren();
    const std::weak_ptr<SZvkDemoBrowser> Weak = std::static_pointer_cast<SZvkDemoBrowser>(shared_from_this());
    const auto AddNode = [&](FZvkDemoTreeRow Row, const std::string& Mode, const std::string& Course) {
        // Both filters have to match, so at most one level is marked: with CPM and gamma chosen,
        // the CPM row itself compares an empty course with gamma and stays unmarked.
        Row.bChosen = hv::ZvkEqualsIgnoreCase(List->ModeFilter, Mode) && hv::ZvkEqualsIgnoreCase(List->CourseFilter, Course);
        Row.Count = List->CountRows(Mode, Course);
        // The tree is rebuilt on the next tick, not under its own button.
        FZvkClick Choose([Weak, Mode, Course] {
            // Deferred holds a single action, so a second click before the next tick replaces the
            // first. Mode and Course are captured by value because the action runs after this
            // function has returned.
            if (const auto Live = Weak.lock())
                Live->Deferred = [Mode, Course](SZvkDemoBrowser& Browser) { Browser.SelectTree(Mode, Course); };
        });
        // Opening or closing a style leaves the choice and the list alone.
        FZvkClick Expand([Weak, Mode] {
            if (const auto Live = Weak.lock())
                Live->Deferred = [Mode](SZvkDemoBrowser& Browser) {
                    // erase returns how many entries it removed: 1 means the style was open and is
                    // now closed, 0 means it was closed and has to be opened.
                    if (!Browser.List->ExpandedStyles.erase(Mode))
                        Browser.List->ExpandedStyles.insert(Mode);
                    Browser.RebuildTree();
                };
        });
        const std::shared_ptr<SZvkDemoBranch> Made = ZvkMakeDemoTreeRow(Row, std::move(Choose), std::move(Expand));
        // Remembered for ShowChosenTreeRow, as the new row has no position yet. If the chosen
        // course sits in a closed style, no row matches and this is not set.
        if (Row.bChosen)
            TreeRowToShow = Made;
        Tree->AddSlot(Made).Pad({0.0f, 1.0f, 0.0f, 1.0f});
    };
    FZvkDemoTreeRow AllRow;
    AllRow.Tag = "DemoTree.All";
    AllRow.Label = "All demos";
    AddNode(AllRow, {}, {});
    for (const std::string& Style : FZvkDemoList::StyleNames())
    {
        FZvkDemoTreeRow StyleRow;
        StyleRow.Tag = "DemoTree." + Style;
        StyleRow.Label = ZvkReplaceStyleNamesForDisplay(Style);
        StyleRow.bStyleRow = true;
        StyleRow.bOpen = List->ExpandedStyles.count(Style) > 0;
        AddNode(StyleRow, Style, {});
        if (!StyleRow.bOpen)
            continue;
        for (const FZvkDemoList::FRow& Course : FZvkDemoList::CoursesOfMode(List->AllRows, Style))
        {
            const std::string& Id = Course->Info.Meta.Course;
            FZvkDemoTreeRow CourseRow;
            CourseRow.Tag = "DemoTree." + Style + "." + Id;
            CourseRow.Label = Course->DisplayName;
            CourseRow.bCourseRow = true;
            // Two courses of one name are told apart by their ids.
            if (Course->bSharedName)
                CourseRow.IdLine = Id;
            AddNode(CourseRow, Style, Id);
        }
    }
}

void SZvkDemoBrowser::RebuildRows()
{
    Rows->ClearChildren();
    const std::weak_ptr<SZvkDemoBrowser> Weak = std::static_pointer_cast<SZvkDemoBrowser>(shared_from_this());
    for (const FZvkDemoList::FRow& Row : List->VisibleRows)
    {
        auto Cells = hv::MakeWidget<hv::HorizontalBox>();
        for (const FColumn& Each : Columns)
            AddColumn(*Cells, Each, MakeCell(*Row, Each.Id));
        auto Tall = hv::MakeWidget<hv::SizeBox>(Cells);
        Tall->HeightOverride = 32.0f;
        // Copied, since the click handler and the binding are called long after this loop.
        const std::string Id = Row->Info.Meta.Id;
        Rows->AddSlot(ZvkMakeButton("DemoRowButton_" + Id, Tall, FZvkClick([Weak, Id] {
                                        if (const auto Live = Weak.lock())
                                            Live->SelectRow(Id);
                                    }),
                                    0, hv::Attribute<bool>::Bind([Weak, Id] {
                                        const auto Live = Weak.lock();
                                        return Live && Live->List->SelectedId == Id;
                                    })));
    }
}

// Scrolls the tree just far enough to show the chosen row, once per rebuild. The request stays
// pending over as many ticks as the layout needs.
void SZvkDemoBrowser::ShowChosenTreeRow()
{
    const std::shared_ptr<hv::Widget> Chosen = TreeRowToShow.lock();
    if (!Chosen)
        return;
    const hv::UiGeometry& View = TreeScroll->GetLastGeometry();
    const hv::UiRect Row = Chosen->GetLastGeometry().ScreenRect();
    // A new row is placed by the next layout; until then there is nothing to measure.
    if (View.Size.Y <= 0.0f || Row.H <= 0.0f)
        return;
    // Cleared as soon as the row can be measured; otherwise every tick would pull the tree back
    // and it could not be scrolled away from the chosen row.
    TreeRowToShow.reset();
    const float Offset = TreeScroll->GetScrollOffset();
    // The local position is relative to the visible part, so adding the offset gives the position
    // in the whole content. With a view 280 high at offset 100, a row 30 high at local 270 spans
    // 370 to 400; that passes 380, so the new offset is 120.
    const float Top = View.ToLocal({Row.X, Row.Y}).Y + Offset;
    const float Bottom = View.ToLocal({Row.X, Row.Bottom()}).Y + Offset;
    if (Top < Offset)
        TreeScroll->SetScrollOffset(Top);
    else if (Bottom > Offset + View.Size.Y)
        TreeScroll->SetScrollOffset(Bottom - View.Size.Y);
}

void SZvkDemoBrowser::Tick(const hv::UiGeometry&, double, float)
{
    // Runs before the queued action, so rows built in this tick are measured in a later one.
    ShowChosenTreeRow();
    // Moved into a local so that the closure stays alive while it runs, even if it causes Deferred
    // to be set again.
    if (const std::function<void(SZvkDemoBrowser&)> Run = std::move(Deferred))
    {
        // A moved-from std::function may still hold something, so it is emptied explicitly. Doing
        // this before the call keeps an action queued by Run from being wiped.
        Deferred = nullptr;
        Run(*this);
    }
}

// Empty strings for both choose All demos, which opens no style. The style is opened before the
// tree is rebuilt, so its course rows appear in the same pass.
void SZvkDemoBrowser::SelectTree(const std::string& Mode, const std::string& Course)
{
    List->ModeFilter = Mode;
    List->CourseFilter = Course;
    if (!Mode.empty())
        List->ExpandedStyles.insert(Mode);
    RebuildTree();
    Refilter();
    // Puts the keyboard on the pane, so the arrow keys carry on from the row just clicked.
    if (hv::UiApp* App = GetApp())
        App->SetKeyboardFocus(Tree);
}

// ZvkDemoTreeKey changes the list's filters and open styles, and this brings the widgets into
// line. It can rebuild at once because the key is handled by the pane, which survives, not by a
// row. Opened leaves the filters alone, so only Chosen needs the demo list refiltered.
bool SZvkDemoBrowser::PressTreeKey(const std::string& Key)
{
    const EZvkDemoTreeKey Done = ZvkDemoTreeKey(*List, Key);
    if (Done == EZvkDemoTreeKey::Unhandled)
        return false;
    RebuildTree();
    if (Done == EZvkDemoTreeKey::Chosen)
        Refilter();
    return true;
}

// Since the selection is kept by id, the same demo stays selected when its position changes.
void SZvkDemoBrowser::SetSortMode(int32_t Mode)
{
    List->SortMode = Mode;
    Refilter();
}

// Only the demo rows are rebuilt; the tree and the counts in it stay as they are.
void SZvkDemoBrowser::SetSearchText(const std::string& Text)
{
    List->SearchText = Text;
    Refilter();
}

void SZvkDemoBrowser::SelectRow(const std::string& Id)
{
    List->SelectedId = Id;
}

// Looks for the selected id among the visible rows only. With nothing selected or no PlayDemo
// source it does nothing.
void SZvkDemoBrowser::PlaySelected()
{
    for (const FZvkDemoList::FRow& Row : List->VisibleRows)
        if (Row->Info.Meta.Id == List->SelectedId && Sources.PlayDemo)
        {
            Sources.PlayDemo(Row->Info);
            // Leaves the loop right after the callback, so the iteration does not go on over rows
            // the callback may have changed.
            return;
        }
}
