/*
 * Offers emoji to pick, either as a window with search, recent row, paged grid and categories, or
 * as a compact list of at most five suggestions that leaves the keys to its host. Both work on
 * Results, the entries of the last search, and Selected, an index into it; the page on view is not
 * stored but derived from Selected. SetFilter refills Results and rebuilds the cells, while Page
 * and MoveSelection move Selected and rebuild only when the page changes. A click, Enter or
 * CommitSelection ends in Pick, which records the emoji as recent and then tells the host.
 */
#include "Game/Chat/Public/ZvkEmojiPicker.h"

#include "Game/Chat/Public/Slots/ZvkEmojiAtlas.h"
#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiSizedBox.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkGridPanels.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr int32_t CompactCount = 5;
constexpr float FullWidth = 360.0f;
constexpr float CompactWidth = 320.0f;
// Four rows of CellSide, 4 x 36, so it must follow a change to the cell size or to the rows on a
// page.
constexpr float GridHeight = 144.0f;
constexpr float CellSide = 36.0f;

// A missing style set or key gives a brush that draws nothing, so callers need no check of their
// own.
hv::UiBrush StyleBrush(const char* Key)
{
    const FZvkUiStyle* Set = FZvkUiStyle::Get();
    const FZvkUiBrush* Brush = Set ? Set->Brush(Key) : nullptr;
    return Brush ? ZvkToWidgetBrush(*Brush) : hv::UiBrush::NoDrawing();
}

// The entry's picture at Side, or its characters where it has none.
std::shared_ptr<hv::Widget> MakeEmojiImage(const FZvkEmojiCatalog& Catalog, const FZvkEmojiEntry& Entry, float Side)
{
    const std::optional<hv::UiBrush> Brush = ZvkEmojiBrush(Catalog, Entry);
    // ZvkEmojiBrush can return a brush without a texture when the page could not be read, so both
    // the brush and its Image are tested before falling back to text.
    if (Brush && Brush->Image)
        return ZvkSizedBox(hv::MakeWidget<hv::ImageWidget>(*Brush), Side, Side);
    return ZvkSizedBox(ZvkMakeText(ZvkUtf16ToUtf8(Entry.Sequence), Side, false, "Ink"), Side, Side);
}

// An accent plate while Highlighted holds, around Content.
std::shared_ptr<hv::Border> Highlight(std::shared_ptr<hv::Widget> Content, std::function<bool()> Highlighted, float Padding)
{
    auto Plate = hv::MakeWidget<hv::Border>(std::move(Content));
    Plate->Padding = hv::UiMargin{Padding, Padding};
    const hv::UiBrush Accent = StyleBrush("HV.Brush.Accent");
    const hv::UiBrush None = StyleBrush("HV.Brush.None");
    // The plate asks Highlighted through a binding, which lets the selection move within a page
    // without rebuilding cells. The two brushes are looked up once and captured by value.
    Plate->Background = hv::Attribute<hv::UiBrush>::Bind([Highlighted, Accent, None] { return Highlighted() ? Accent : None; });
    return Plate;
}

std::shared_ptr<hv::Button> MenuItemButton(std::string Tag, std::shared_ptr<hv::Widget> Content, std::function<void()> OnClick)
{
    auto Made = hv::MakeWidget<hv::Button>(std::move(Content));
    Made->Tag = std::move(Tag);
    Made->Style = ZvkStyleSetButtonStyle("HV.Button.MenuItem");
    // A click must not take the focus, because OnPreviewKeyDown answers Enter and the arrows only
    // while the search box or the picker itself has it.
    Made->bIsFocusable = false;
    Made->OnClicked.Bind(std::move(OnClick));
    return Made;
}

const FZvkEmojiCatalog& CatalogOf(const FZvkEmojiPickerArgs& Args)
{
    return Args.Catalog ? *Args.Catalog : FZvkEmojiCatalog::Get();
}
}

// The categories in catalog order. Anchor is the shortcode of a group's first entry, and the group
// runs up to the next group's anchor, so reordering this list or the catalog changes what each
// group holds. The first has no anchor and stands for no filtering. Each anchor also serves as the
// face of its button.
const std::vector<FZvkEmojiCategory>& ZvkEmojiCategories()
{
    static const std::vector<FZvkEmojiCategory> Categories = {
        {"All categories", nullptr},         {"Smileys & emotion", "grinning"}, {"People & body", "wave"},
        {"Components", "skin_tone_2"},       {"Animals & nature", "monkey_face"}, {"Food & drink", "grapes"},
        {"Travel & places", "earth_africa"}, {"Activities", "jack_o_lantern"},  {"Objects", "eyeglasses"},
        {"Symbols", "atm"},                  {"Flags", "checkered_flag"},
    };
    return Categories;
}

std::string ZvkEmojiTooltipText(const FZvkEmojiEntry& Entry)
{
    return Entry.Name + "  :" + Entry.Shortcode + ":";
}

// Set-up happens here and not in a constructor because the builders call shared_from_this, which
// needs a shared_ptr to own the widget already. GridHost must exist before the builders place it,
// and SetFilter comes last because it fills it. A compact picker has no rows until SetFilter is
// called on it.
std::shared_ptr<SZvkEmojiPicker> SZvkEmojiPicker::Make(FZvkEmojiPickerArgs Args)
{
    auto Made = hv::MakeWidget<SZvkEmojiPicker>();
    // Catalog and Settings are held as plain pointers, so whatever the arguments point to must
    // outlive the picker.
    Made->Catalog = &CatalogOf(Args);
    Made->Settings = Args.Settings ? Args.Settings : &FZvkUiSettings::Get();
    Made->bCompact = Args.bCompact;
    Made->OnEmojiPicked = std::move(Args.OnEmojiPicked);
    Made->OnDismiss = std::move(Args.OnDismiss);
    Made->GridHost = hv::MakeWidget<hv::SizeBox>();
    if (Made->bCompact)
        Made->BuildCompact();
    else
    {
        Made->BuildFull();
        Made->SetFilter(std::string());
    }
    return Made;
}

void SZvkEmojiPicker::BuildCompact()
{
    SZvkBevelBox::FArguments Frame;
    Frame.Bevel = uint8_t{10};
    Frame.Fill = FZvkFill::Palette("Pane");
    Frame.Padding = hv::UiMargin{3.0f, 3.0f};
    Frame.Content = GridHost;
    SetContent(ZvkSizedBox(SZvkBevelBox::Make(std::move(Frame)), CompactWidth, -1.0f));
}

void SZvkEmojiPicker::BuildFull()
{
    // The child widgets keep these callbacks and the picker keeps the children, so a strong
    // pointer in a callback would form a cycle and the picker would never be freed.
    const std::weak_ptr<SZvkEmojiPicker> Weak = std::static_pointer_cast<SZvkEmojiPicker>(shared_from_this());
    FZvkTextFieldArguments Field;
    Field.Tag = "ChatEmojiSearch";
    Field.HintText = std::string("Find an emoji by name or shortcode");
    Field.OutTextBox = &SearchBox;
    Field.OnTextChanged.Bind([Weak](const std::string& Text) {
        const auto Self = Weak.lock();
        // Text set by SelectCategory is ignored here, since that method runs the filter itself.
        if (Self && !Self->bSettingSearch)
            Self->SetFilter(Text);
    });
    auto Search = ZvkMakeTextField(std::move(Field));

    SZvkBevelBox::FArguments GridFrame;
    GridFrame.Bevel = uint8_t{6};
    GridFrame.Fill = FZvkFill::Palette("Pane");
    GridFrame.Padding = hv::UiMargin{3.0f, 3.0f};
    GridFrame.Content = ZvkSizedBox(GridHost, -1.0f, GridHeight);

    auto Preview = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
                                   const auto Self = Weak.lock();
                                   return Self ? Self->PreviewText : std::string();
                               }),
                               14.0f, false, "Ink");
    Preview->Tag = "ChatEmojiPreview";
    Preview->bEllipsisOnOverflow = true;
    auto PageText = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
                                    const auto Self = Weak.lock();
                                    return Self ? Self->GetPageText() : std::string();
                                }),
                                13.0f, false, "Ink");
    PageText->Tag = "ChatEmojiPage";
    // Makes one pager button. Its enabled state is bound to CanPage, so it greys out at the first
    // or last page without being told.
    const auto PageButton = [Weak](const char* Tag, const char* Label, int32_t Delta) {
        return ZvkMakeTextButton(
            Tag, std::string(Label), FZvkClick([Weak, Delta] {
                if (const auto Self = Weak.lock())
                    Self->Page(Delta);
            }),
            2, false, hv::Attribute<bool>::Bind([Weak, Delta] {
                const auto Self = Weak.lock();
                return Self && Self->CanPage(Delta);
            }));
    };
    auto Pager = hv::MakeWidget<hv::HorizontalBox>();
    Pager->AddSlot(PageButton("ChatEmojiPrevious", "Previous", -1)).AutoSize();
    Pager->AddSlot(PageText).Fill().Align(hv::HAlign::Center, hv::VAlign::Center);
    Pager->AddSlot(PageButton("ChatEmojiNext", "Next", 1)).AutoSize();

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Search).AutoSize().Pad({3.0f, 1.0f, 3.0f, 4.0f});
    // There is no row when nothing recent can be shown. The row is built just once, so picks made
    // while this picker stays open appear only in the next one.
    if (auto Recent = MakeRecentRow())
        Column->AddSlot(Recent).AutoSize().Pad({3.0f, 0.0f});
    Column->AddSlot(SZvkBevelBox::Make(std::move(GridFrame))).AutoSize().Pad({3.0f, 0.0f});
    Column->AddSlot(Preview).AutoSize().Pad({6.0f, 3.0f});
    Column->AddSlot(Pager).AutoSize().Pad({3.0f, 0.0f, 3.0f, 1.0f});
    Column->AddSlot(MakeCategoryRow()).AutoSize().Pad({2.0f, 2.0f});

    SZvkWindow::FArguments Window;
    Window.WindowId = "ChatEmojiPicker";
    Window.Title = std::string("Choose an emoji");
    Window.Icon = std::string("chat");
    Window.ShowMinimize = false;
    Window.ShowMaximize = false;
    Window.ShowSizeGrip = false;
    Window.CanMove = false;
    Window.OnClose.Bind([Weak] {
        if (const auto Self = Weak.lock())
            Self->OnDismiss.Execute();
    });
    Window.Content = Column;
    SetContent(ZvkSizedBox(SZvkWindow::Make(std::move(Window)), FullWidth, -1.0f));
}

// Builds a button for each recent shortcode the catalog still knows, or returns null if there are
// none. Unknown ones are skipped without a gap in the numbering: of three saved codes with the
// second unknown, the third gets number 1.
std::shared_ptr<hv::Widget> SZvkEmojiPicker::MakeRecentRow()
{
    const std::weak_ptr<SZvkEmojiPicker> Weak = std::static_pointer_cast<SZvkEmojiPicker>(shared_from_this());
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    int32_t Shown = 0;
    for (const std::string& Shortcode : Settings->Current().RecentEmoji)
    {
        const FZvkEmojiEntry* Entry = Catalog->FindByShortcode(Shortcode);
        if (!Entry)
            continue;
        auto Made = MenuItemButton(ZvkMakeIndexedName("EmojiRecent", Shown++), MakeEmojiImage(*Catalog, *Entry, 24.0f), [Weak, Entry] {
            if (const auto Self = Weak.lock())
                Self->Pick(*Entry);
        });
        Made->ToolTipText = ZvkEmojiTooltipText(*Entry);
        Buttons->AddSlot(ZvkSizedBox(Made, CellSide, CellSide)).AutoSize();
    }
    if (Shown == 0)
        return nullptr;
    auto Block = hv::MakeWidget<hv::VerticalBox>();
    Block->Tag = "EmojiRecentRow";
    Block->AddSlot(ZvkMakeText(std::string("Recently used"), 12.0f, false, "Muted")).AutoSize();
    Block->AddSlot(Buttons).AutoSize();
    Block->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Self = Weak.lock();
        // The row shows only in the unfiltered view. An unset LastQuery counts as empty, as it is
        // for a moment inside SelectCategory.
        const bool bShown = Self && Self->Category == 0 && (!Self->LastQuery || Self->LastQuery->empty());
        return bShown ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    return Block;
}

std::shared_ptr<hv::Widget> SZvkEmojiPicker::MakeCategoryRow()
{
    const std::weak_ptr<SZvkEmojiPicker> Weak = std::static_pointer_cast<SZvkEmojiPicker>(shared_from_this());
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->Tag = "EmojiCategory";
    const std::vector<FZvkEmojiCategory>& Categories = ZvkEmojiCategories();
    for (int32_t Index = 0; Index < static_cast<int32_t>(Categories.size()); ++Index)
    {
        const FZvkEmojiCategory& Group = Categories[static_cast<size_t>(Index)];
        // A group without an anchor, or whose anchor the catalog lacks, gets a text face: "All"
        // for the first, its label for the others.
        const FZvkEmojiEntry* Anchor = Group.Anchor ? Catalog->FindByShortcode(Group.Anchor) : nullptr;
        std::shared_ptr<hv::Widget> Face = Anchor ? MakeEmojiImage(*Catalog, *Anchor, 19.0f)
                                                  : ZvkMakeText(std::string(Index == 0 ? "All" : Group.Label), 12.0f, false, "Ink");
        auto Centred = hv::MakeWidget<hv::Border>(Face);
        Centred->HorizontalAlignment = hv::HAlign::Center;
        Centred->VerticalAlignment = hv::VAlign::Center;
        Centred->Padding = hv::UiMargin{0.0f, 3.0f, 0.0f, 3.0f};
        auto Made = MenuItemButton(ZvkMakeIndexedName("EmojiGroup", Index), Centred, [Weak, Index] {
            if (const auto Self = Weak.lock())
                Self->SelectCategory(Index);
        });
        Made->ToolTipText = std::string(Group.Label);
        Row->AddSlot(Highlight(Made, [Weak, Index] {
                         const auto Self = Weak.lock();
                         return Self && Self->Category == Index;
                     }, 1.0f))
            .Fill();
    }
    return Row;
}

// Builds the cell for one entry: a line with picture and code in the compact list, a centred tile
// in the grid. Index is a position in Results, not on the page, and must be in range; the
// highlight compares it with Selected. The click holds the entry pointer instead, so it picks the
// emoji the cell shows, and the catalog's entries must stay in place while cells exist.
std::shared_ptr<hv::Widget> SZvkEmojiPicker::MakeCell(int32_t Index)
{
    const std::weak_ptr<SZvkEmojiPicker> Weak = std::static_pointer_cast<SZvkEmojiPicker>(shared_from_this());
    const FZvkEmojiEntry* Entry = Results[static_cast<size_t>(Index)];
    std::shared_ptr<hv::Widget> Content;
    if (bCompact)
    {
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        Line->AddSlot(MakeEmojiImage(*Catalog, *Entry, 20.0f)).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({5.0f, 0.0f});
        auto Code = ZvkMakeText(":" + Entry->Shortcode + ":", 14.0f, true, "Ink");
        Code->bEllipsisOnOverflow = true;
        Line->AddSlot(Code).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({2.0f, 0.0f});
        Content = Line;
    }
    else
    {
        auto Centred = hv::MakeWidget<hv::Border>(MakeEmojiImage(*Catalog, *Entry, 28.0f));
        Centred->HorizontalAlignment = hv::HAlign::Center;
        Centred->VerticalAlignment = hv::VAlign::Center;
        Content = Centred;
    }
    auto Made = MenuItemButton(ZvkMakeIndexedName(bCompact ? "ChatEmojiSuggestion" : "ChatEmojiTile", Index), Content, [Weak, Entry] {
        if (const auto Self = Weak.lock())
            Self->Pick(*Entry);
    });
    Made->ToolTipText = ZvkEmojiTooltipText(*Entry);
    // Hovering changes only the preview and not Selected, so Enter still picks the highlighted
    // cell. Leaving passes null, which brings the selected entry's text back.
    Made->OnHovered.Bind([Weak, Entry] {
        if (const auto Self = Weak.lock())
            Self->ShowPreview(Entry);
    });
    Made->OnUnhovered.Bind([Weak] {
        if (const auto Self = Weak.lock())
            Self->ShowPreview(nullptr);
    });
    return Highlight(Made, [Weak, Index] {
        const auto Self = Weak.lock();
        return Self && Self->Selected == Index;
    }, 0.0f);
}

// Runs a search and starts again at the first result; returns whether there is anything to show.
// The same text again, ignoring ASCII case, does nothing, so "Smi" after "smi" keeps the selection
// and page. A caller that needs a fresh run for the same text must reset LastQuery first, as
// SelectCategory does.
bool SZvkEmojiPicker::SetFilter(const std::string& Text)
{
    if (LastQuery && LastQuery->size() == Text.size() && hv::ZvkLowerAscii(*LastQuery) == hv::ZvkLowerAscii(Text))
        return !Results.empty();
    LastQuery = Text;
    // Typed text searches the whole catalog, so it drops the chosen category. Blank text leaves
    // the category alone, which SelectCategory relies on.
    if (!ZvkTrimmed(Text).empty())
        Category = 0;
    // The full picker asks for every match because ApplyCategory cuts the list down afterwards,
    // and a limit here could leave a late category empty.
    Catalog->Search(Text, Results, bCompact ? CompactCount : INT_MAX);
    if (!bCompact && Category > 0)
        ApplyCategory();
    // Must be set before RebuildGrid, which takes its page from Selected and whose preview indexes
    // Results with it. An old value could lie beyond a shorter list. -1 stands for no results.
    Selected = Results.empty() ? -1 : 0;
    RebuildGrid();
    return !Results.empty();
}

// Keeps the results from this category's anchor up to, but not including, the next one's: anchors
// at 500 and 650 keep 500 to 649. The last category, or one whose next anchor is unknown, runs to
// the end of the catalog. If its own anchor is unknown the results stay unfiltered. Category must
// be above 0, as the first one's Anchor is null.
void SZvkEmojiPicker::ApplyCategory()
{
    const std::vector<FZvkEmojiCategory>& Categories = ZvkEmojiCategories();
    const FZvkEmojiEntry* Own = Catalog->FindByShortcode(Categories[static_cast<size_t>(Category)].Anchor);
    if (!Own)
        return;
    const size_t Next = static_cast<size_t>(Category) + 1;
    const FZvkEmojiEntry* NextAnchor = Next < Categories.size() ? Catalog->FindByShortcode(Categories[Next].Anchor) : nullptr;
    std::erase_if(Results, [&](const FZvkEmojiEntry* Entry) { return Entry->Index < Own->Index || (NextAnchor && Entry->Index >= NextAnchor->Index); });
}

// Replaces the content of GridHost with new cells. The compact list shows all results; the grid
// shows only the page that holds Selected, so Selected must be up to date before the call.
void SZvkEmojiPicker::RebuildGrid()
{
    const int32_t Count = static_cast<int32_t>(Results.size());
    if (bCompact)
    {
        auto Rows = hv::MakeWidget<hv::VerticalBox>();
        for (int32_t Index = 0; Index < Count; ++Index)
            Rows->AddSlot(ZvkSizedBox(MakeCell(Index), -1.0f, 26.0f)).AutoSize();
        GridHost->SetContent(Rows);
        return;
    }
    if (Count == 0)
    {
        auto Empty = hv::MakeWidget<hv::Border>(ZvkMakeText(std::string("No matching emoji"), 15.0f, false, "Muted"));
        Empty->HorizontalAlignment = hv::HAlign::Center;
        Empty->VerticalAlignment = hv::VAlign::Center;
        GridHost->SetContent(Empty);
    }
    else
    {
        // Integer division drops the remainder and gives the page's first index: with 32 cells to
        // a page, Selected 40 gives 40 / 32 * 32 = 32.
        const int32_t First = Selected / PageSize * PageSize;
        auto Grid = hv::MakeWidget<hv::UniformGrid>();
        Grid->Columns = Columns;
        for (int32_t Index = First; Index < std::min(First + PageSize, Count); ++Index)
            Grid->AddSlot(ZvkSizedBox(MakeCell(Index), CellSide, CellSide));
        // A short last page keeps the grid's full 8 x 4.
        for (int32_t Index = Count; Index < First + PageSize; ++Index)
            Grid->AddSlot(ZvkSizedBox(hv::MakeWidget<hv::SizeBox>(), CellSide, CellSide));
        GridHost->SetContent(Grid);
    }
    // The text may still name an entry from the previous results or page, so it is set afresh from
    // the selection, or cleared when there is none.
    ShowPreview(nullptr);
}

// Null means the selected entry, or no text when nothing is selected. The label reads PreviewText
// through its binding, so storing the string is enough.
void SZvkEmojiPicker::ShowPreview(const FZvkEmojiEntry* Entry)
{
    if (bCompact)
        return;
    if (!Entry && Selected >= 0)
        Entry = Results[static_cast<size_t>(Selected)];
    PreviewText = Entry ? ZvkEmojiTooltipText(*Entry) : std::string();
}

std::string SZvkEmojiPicker::GetPageText() const
{
    if (Results.empty())
        return std::string();
    // Rounds up, so a part-filled page counts: 33 results at 32 to a page give (33 + 31) / 32 = 2.
    const int32_t Pages = (static_cast<int32_t>(Results.size()) + PageSize - 1) / PageSize;
    return std::to_string(Selected / PageSize + 1) + " / " + std::to_string(Pages);
}

bool SZvkEmojiPicker::CanPage(int32_t Delta) const
{
    if (Selected < 0)
        return false;
    if (Delta < 0)
        return Selected / PageSize > 0;
    // There is a next page if its first index exists: from Selected 40 that index is 64, so 64
    // results give false and 65 give true. A Delta of 0 gives false.
    return Delta > 0 && Selected / PageSize * PageSize + PageSize < static_cast<int32_t>(Results.size());
}

// Moves by whole pages, stops at either end and selects the first cell of the page it lands on. At
// an end the page stays but the selection still jumps: Selected 5 on the first page with Delta -1
// becomes 0, and only the preview needs refreshing.
void SZvkEmojiPicker::Page(int32_t Delta)
{
    const int32_t Count = static_cast<int32_t>(Results.size());
    if (Count == 0)
        return;
    const int32_t OldPage = Selected / PageSize;
    const int32_t Target = std::clamp(OldPage + Delta, 0, (Count - 1) / PageSize);
    Selected = std::clamp(Target * PageSize, 0, Count - 1);
    if (Selected / PageSize != OldPage)
        RebuildGrid();
    else
        ShowPreview(nullptr);
}

// Moves the selection by cells; false means there was nothing to select. The compact list wraps
// round, while the grid stops at its first and last entry and turns the page when the step crosses
// its edge.
bool SZvkEmojiPicker::MoveSelection(int32_t Delta)
{
    const int32_t Count = static_cast<int32_t>(Results.size());
    if (Count == 0)
        return false;
    if (bCompact)
    {
        // The remainder of a negative number is negative in C++, so Count is added before the
        // second one: from 0 up by one among 5 gives (-1 + 5) % 5 = 4. No rebuild is needed, as
        // the highlight is bound to Selected.
        Selected = ((Selected + Delta) % Count + Count) % Count;
        return true;
    }
    const int32_t OldPage = Selected / PageSize;
    Selected = std::clamp(Selected + Delta, 0, Count - 1);
    if (Selected / PageSize != OldPage)
        RebuildGrid();
    else
        ShowPreview(nullptr);
    return true;
}

// Picks the highlighted entry. False tells the caller that nothing was picked and the host was not
// called.
bool SZvkEmojiPicker::CommitSelection()
{
    if (Selected < 0 || Selected >= static_cast<int32_t>(Results.size()))
        return false;
    Pick(*Results[static_cast<size_t>(Selected)]);
    return true;
}

// A given App is used before the widget's own. With neither, or without a search box, the call
// does nothing.
void SZvkEmojiPicker::FocusSearch(hv::UiApp* App)
{
    if (!App)
        App = GetApp();
    if (SearchBox && App)
        App->SetKeyboardFocus(SearchBox);
}

void SZvkEmojiPicker::SelectCategory(int32_t Index)
{
    Category = Index;
    // The query is often empty already, and SetFilter would then take the empty text below for a
    // repeat and leave the old category's cells in place.
    LastQuery.reset();
    if (SearchBox)
    {
        // Clearing the box can fire its text callback; the flag keeps that from running the
        // filter, so the search runs once, in the call below.
        bSettingSearch = true;
        SearchBox->SetText(std::string());
        bSettingSearch = false;
    }
    SetFilter(std::string());
    FocusSearch();
}

// Puts the shortcode at the front of the recent list, saves, then tells the host. An older mention
// is removed first, ignoring ASCII case, so codes do not repeat: picking c from a, b, c gives c,
// a, b. The oldest fall off beyond RecentCount.
void SZvkEmojiPicker::Pick(const FZvkEmojiEntry& Entry)
{
    FZvkUiSettingsData Data = Settings->Current();
    std::vector<std::string> Recent = Data.RecentEmoji;
    std::erase_if(Recent, [&](const std::string& Code) { return hv::ZvkLowerAscii(Code) == hv::ZvkLowerAscii(Entry.Shortcode); });
    Recent.insert(Recent.begin(), Entry.Shortcode);
    if (Recent.size() > RecentCount)
        Recent.resize(RecentCount);
    // Picking the newest emoji again leaves the list as it was, and then nothing is saved.
    if (Recent != Data.RecentEmoji)
    {
        Data.RecentEmoji = std::move(Recent);
        std::string Ignored;
        // The outcome of the save is not looked at; the host hears of the pick either way.
        Settings->Save(Data, Ignored);
    }
    // The host may drop this picker while it hears of the pick.
    const std::shared_ptr<hv::Widget> Keep = shared_from_this();
    // A local copy of the callback stays whole even if the host replaces or clears the member
    // during the call.
    const auto Picked = OnEmojiPicked;
    Picked.Execute(Entry);
}

// Handles the keys of the full picker. Escape and the page keys work whatever has the focus inside
// it; Enter and the arrows need the search box or the picker itself to have it, so the tests must
// stay in this order.
hv::Reply SZvkEmojiPicker::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    if (bCompact)
        return hv::Reply::Unhandled();
    if (Event.Key == "Escape")
    {
        // Dismissing may release the last outside reference to the picker, so one is held until
        // the reply is returned.
        const std::shared_ptr<hv::Widget> Keep = shared_from_this();
        const auto Dismissed = OnDismiss;
        Dismissed.Execute();
        return hv::Reply::Handled();
    }
    if (Event.Key == "PageUp" || Event.Key == "PageDown")
    {
        Page(Event.Key == "PageUp" ? -1 : 1);
        return hv::Reply::Handled();
    }
    const bool bSearchFocused = SearchBox && SearchBox->HasKeyboardFocus();
    if (!bSearchFocused && !HasKeyboardFocus())
        return hv::Reply::Unhandled();
    if (Event.Key == "Enter")
    {
        CommitSelection();
        return hv::Reply::Handled();
    }
    // While the search box has the focus, Left and Right are left to it for the caret. Only Down
    // is taken, to step into the grid, and only if there are results to move among.
    if (bSearchFocused)
    {
        if (Event.Key == "Down" && !Results.empty() && GetApp())
        {
            GetApp()->SetKeyboardFocus(shared_from_this(), hv::FocusCause::Navigation);
            return hv::Reply::Handled();
        }
        return hv::Reply::Unhandled();
    }
    // True only in the top row of the first page. On later pages Up goes on to MoveSelection and
    // turns back a page: with 8 columns, 33 becomes 25.
    if (Event.Key == "Up" && Selected < Columns)
    {
        FocusSearch();
        return hv::Reply::Handled();
    }
    const struct
    {
        const char* Key;
        int32_t Delta;
    } Moves[] = {{"Left", -1}, {"Right", 1}, {"Up", -Columns}, {"Down", Columns}};
    for (const auto& Move : Moves)
        if (Event.Key == Move.Key)
        {
            MoveSelection(Move.Delta);
            return hv::Reply::Handled();
        }
    return hv::Reply::Unhandled();
}

// Turns one page per wheel event, however large the delta; a positive one goes back. The event
// counts as handled even at the first or last page.
hv::Reply SZvkEmojiPicker::OnMouseWheel(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (bCompact || Event.WheelDelta == 0.0f)
        return hv::Reply::Unhandled();
    Page(Event.WheelDelta > 0.0f ? -1 : 1);
    return hv::Reply::Handled();
}
