// The grid's widgets: the search and filter bar, the rows and the detail pane.
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkMapGrid.h"
#include "Game/CoursePicker/Public/ZvkMapDetailThumb.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiSizedBox.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
// Used both for the list's row height and for the cells in a row; the two must agree or the cells
// would not fit the rows.
constexpr float RowHeight = 30.0f;
const std::string UnreadableLine = "This map file cannot be read; the other maps are listed as usual.";

// A count of zero or less gives an empty text, so a negative count for "no rating" needs no check
// by the caller.
std::string StarText(int32_t Count)
{
    std::string Text;
    for (int32_t Each = 0; Each < Count; ++Each)
        Text += "\xE2\x98\x85";
    return Text;
}
// The position in this table is the minimum number of stars itself: the combo shows GetMinStars as
// its index and hands the chosen index straight to SetMinStars.
const std::string StarOptions[] = {"All ratings", "1+ stars", "2+ stars", "3+ stars", "4+ stars", "5 stars"};

// Hands the list keys of the search box to the grid before the box sees them.
class SZvkSearchKeys final : public hv::SingleChildWidget
{
public:
    SZvkSearchKeys(std::shared_ptr<hv::Widget> Field, std::weak_ptr<SZvkMapGrid> InGrid) : SingleChildWidget(std::move(Field)), Grid(std::move(InGrid)) {}

    hv::Reply OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event) override
    {
        const std::shared_ptr<SZvkMapGrid> Live = Grid.lock();
        // An unhandled reply lets the key go on to the text box, which is how ordinary typing
        // still arrives there; a grid that is gone claims no key.
        return Live ? Live->HandleSearchKeyDown(Event) : hv::Reply::Unhandled();
    }

private:
    // Weak because the grid owns this widget through its content; a shared pointer back would keep
    // both alive for good.
    std::weak_ptr<SZvkMapGrid> Grid;
};

// One course: a click selects it, a double click races it. Paints the
// selection, hover and stripe under its cells and the dotted frame over them.
class SZvkMapGridRow final : public hv::Border
{
public:
    // The row keeps the course id and not its index, because a rebuild can move the course to
    // another place while this row still exists.
    SZvkMapGridRow(std::weak_ptr<SZvkMapGrid> InGrid, std::string InCourseId, bool bInStriped)
        : Grid(std::move(InGrid)), CourseId(std::move(InCourseId)), bStriped(bInStriped)
    {
    }

    // Asked anew at each paint, so a change of selection reaches the old and the new row without a
    // message to either.
    bool IsSelected() const
    {
        const std::shared_ptr<SZvkMapGrid> Live = Grid.lock();
        return Live && ZvkCourseTextEquals(Live->GetSelectedCourseId(), CourseId);
    }

    hv::Reply OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        if (Event.Button != "LeftMouseButton")
            return hv::Reply::Unhandled();
        if (const std::shared_ptr<SZvkMapGrid> Live = Grid.lock())
        {
            // Needed for a click on the course that is already selected: SelectIndex returns early
            // there and would leave the old detail in place until it expires.
            Live->MarkDetailStale();
            Live->SelectIndex(Live->IndexOfEntry(CourseId));
        }
        return hv::Reply::Handled();
    }
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        if (Event.Button != "LeftMouseButton")
            return hv::Reply::Unhandled();
        // ActivateCourse selects the course and then reports the activation, so this does not
        // depend on what the first click did.
        if (const std::shared_ptr<SZvkMapGrid> Live = Grid.lock())
            Live->ActivateCourse(CourseId);
        return hv::Reply::Handled();
    }

protected:
    // The background is painted on Layer, the cells from Layer + 1 on and the dotted frame above
    // the highest layer they used. Returning the top layer tells the caller what is taken.
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override
    {
        const bool bSelected = IsSelected();
        // Clear by default, and one colour at most wins: selection before hover before stripe. An
        // even row that is neither selected nor hovered stays clear and adds no box below.
        hv::LinearColor Fill{0.0f, 0.0f, 0.0f, 0.0f};
        if (bSelected)
            Fill = FZvkUiStyle::GetColor("Accent");
        else if (IsHovered())
            Fill = ZvkMixColor({0x8f, 0xa9, 0xc9}, {0x8f, 0xa9, 0xc9}, 0.0f, 0.15f);
        else if (bStriped)
            Fill = {1.0f, 1.0f, 1.0f, 0.025f};
        if (Fill.A > 0.0f && Geometry.Size.X > 0.0f && Geometry.Size.Y > 0.0f)
            Context.Out.AddBox(Layer, Geometry, Clip, hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}), ZvkUiDisplayColor(Fill));
        // The max keeps the result at Layer + 1 or more, so the frame lands above the background
        // whatever the base class returns.
        const int32_t Top = std::max(Border::OnPaint(Context, Geometry, Clip, Layer + 1), Layer + 1);
        if (!bSelected)
            return Top;
        return ZvkPaintFocusDots(FZvkPaintTarget{Geometry, Context.Out, Clip}, Top + 1, 1, {1.0f, 1.0f, 1.0f, 1.0f});
    }

private:
    std::weak_ptr<SZvkMapGrid> Grid;
    std::string CourseId;
    // Set once from the parity of the index when the row is made.
    bool bStriped = false;
};

// Makes an attribute that reads from the grid at each evaluation, so widgets follow the model
// without being told of changes. It binds a weak pointer because the grid owns the widgets that
// hold these attributes.
template <class Function>
auto Getter(const std::weak_ptr<SZvkMapGrid>& Weak, Function Read)
{
    using Result = decltype(Read(std::declval<SZvkMapGrid&>()));
    // The result type is whatever Read returns. It has to be default constructible, because a grid
    // that is gone reads as Result{}: an empty text, 0 or false.
    return hv::Attribute<Result>::Bind(
        [Weak, Read]() -> Result
        {
            // The shared pointer keeps the grid alive until Read has returned.
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return Live ? Read(*Live) : Result{};
        });
}

// Gives the content a fixed width and the full row height, so that a column starts at the same
// place in each row whatever its text is.
std::shared_ptr<hv::Widget> Cell(std::shared_ptr<hv::Widget> Content, float Width)
{
    auto Box = ZvkSizedBox(std::move(Content), Width, RowHeight);
    Box->VerticalAlignment = hv::VAlign::Center;
    return Box;
}
}

// The setup is done here and not in a constructor because shared_from_this, used by BuildPane and
// Rebuild, needs a grid that is already held by a shared pointer. The arguments come first, then
// the widgets, then Rebuild, which fills the list that BuildPane made.
std::shared_ptr<SZvkMapGrid> SZvkMapGrid::Make(FArguments Arguments)
{
    std::shared_ptr<SZvkMapGrid> Grid = hv::MakeWidget<SZvkMapGrid>();
    Grid->Args = std::move(Arguments);
    // Values handed in are brought into range here, since SortFiltered and the combos take them as
    // indices.
    Grid->Sort = std::clamp(Grid->Args.Sort, 0, 4);
    Grid->MinStars = std::clamp(Grid->Args.MinStars, 0, 5);
    Grid->SearchText = ZvkFirstCharacters(Grid->Args.SearchText, 64);
    // Taken without a check, as the authors are not known yet; Rebuild clears it if no course has
    // this author.
    Grid->AuthorFilter = Grid->Args.AuthorFilter;
    Grid->bRecentOnly = Grid->Args.bRecentOnly;
    // Ratings can come back; the star filter handed in cannot wait for them.
    if (!Grid->AreRatingsAvailable())
    {
        // An order by rating without ratings would have nothing to go by, so the grid starts with
        // the plain order. The owner is not told of this, in contrast to the star filter below.
        if (Grid->Sort == static_cast<int32_t>(EZvkMapSort::HighestRated))
            Grid->Sort = static_cast<int32_t>(EZvkMapSort::NameAscending);
        Grid->MinStars = 0;
        // Tells the owner that the minimum is 0 now, also when it was 0 before, so that both sides
        // hold the same value.
        if (Grid->Args.OnMinStarsChanged)
            Grid->Args.OnMinStarsChanged(0);
    }
    Grid->Tag = "MapGrid";
    Grid->BuildPane();
    Grid->Rebuild(Grid->GetSelectedCourseId());
    return Grid;
}

// Puts the tree together: the search bar across the whole width, below it the list pane on the
// left, which takes the free width, and the detail column on the right. Runs once from Make,
// before the first Rebuild.
void SZvkMapGrid::BuildPane()
{
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());

    SZvkCourseList::FArguments ListArgs;
    // With one column the Up and Down keys, which step by the number of columns, move by one
    // course.
    ListArgs.Columns = 1;
    ListArgs.RowHeight = RowHeight;
    ListArgs.RowGap = 0.0f;
    ListArgs.MinRows = 20;
    CourseList = SZvkCourseList::Make(ListArgs);
    CourseList->Tag = "CourseList";
    // Bound to the grid, so the message can change with the reason why the list is empty.
    auto Empty = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.EmptyListText(); }), 17.0f, false, "Muted");
    Empty->Tag = "CourseListEmpty";
    // Over the list, never in the way of its clicks.
    Empty->VisibilityAttr = Getter(Weak, [](SZvkMapGrid& G) {
        return G.GetFilteredCourses().empty() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
    });
    // Both layers share one place; the text is added second and so lies over the list.
    auto ListLayers = hv::MakeWidget<hv::Overlay>();
    ListLayers->AddSlot(CourseList).Align(hv::HAlign::Fill, hv::VAlign::Fill);
    ListLayers->AddSlot(Empty).Align(hv::HAlign::Center, hv::VAlign::Center);

    auto PaneContent = hv::MakeWidget<hv::VerticalBox>();
    // Has to be built before RebuildAuthorCombo runs at the end, because this creates the host for
    // the author combo.
    PaneContent->AddSlot(BuildFilterBar()).Pad({10.0f, 5.0f, 10.0f, 5.0f});
    PaneContent->AddSlot(BuildColumnHeader());
    PaneContent->AddSlot(ListLayers).Fill(1.0f);
    SZvkBevelBox::FArguments PaneLook;
    PaneLook.Bevel = uint8_t{6};
    PaneLook.Fill = FZvkFill::Palette("Pane");
    PaneLook.Padding = hv::UiMargin(2.0f);
    PaneLook.Content = PaneContent;
    auto Pane = SZvkBevelBox::Make(std::move(PaneLook));
    Pane->Tag = "MapGridPane";

    auto Left = hv::MakeWidget<hv::VerticalBox>();
    if (Args.PaneHeader)
        Left->AddSlot(Args.PaneHeader);
    Left->AddSlot(Pane).Fill(1.0f);

    // This local hides the member Detail, the cached course detail, for the rest of the function.
    auto Detail = hv::MakeWidget<hv::SizeBox>(BuildDetailPane(Args.DetailFooter));
    Detail->Tag = "MapDetailColumn";
    // Computed again from the grid's width whenever it is read, so the column follows a resized
    // window; a grid that is gone counts as width 0.
    Detail->WidthOverride = hv::Attribute<float>::Bind(
        [Weak]
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return DetailColumnWidth(Live ? Live->GetGridWidth() : 0.0f);
        });

    auto Columns = hv::MakeWidget<hv::HorizontalBox>();
    Columns->AddSlot(Left).Fill(1.0f);
    Columns->AddSlot(Detail).Pad({10.0f, 0.0f, 0.0f, 0.0f});
    auto Whole = hv::MakeWidget<hv::VerticalBox>();
    Whole->AddSlot(BuildSearchBar(Args.SearchBarLead)).Pad({0.0f, 2.0f, 0.0f, 8.0f});
    Whole->AddSlot(Columns).Fill(1.0f);
    SetContent(Whole);
    // No courses have been read yet, so this combo offers just "All authors". The first Rebuild
    // finds no options and replaces it.
    RebuildAuthorCombo();
}

// Builds the row with search field, order and random race. The callbacks hold the grid weakly and
// do nothing once it is gone.
std::shared_ptr<hv::Widget> SZvkMapGrid::BuildSearchBar(std::shared_ptr<hv::Widget> Lead)
{
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());

    FZvkTextFieldArguments Search;
    Search.Tag = "CourseFilter";
    // Given once as the starting text. From then on text flows from the box to the grid, and
    // SetSearchText does not write back into the box.
    Search.Text = SearchText;
    Search.HintText = std::string("Search maps\xE2\x80\xA6");
    Search.OnTextChanged.Bind(
        [Weak](const std::string& Text)
        {
            if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                Live->SetSearchText(Text);
        });
    const std::shared_ptr<hv::EditableText> Box = ZvkMakeFieldTextBox(std::move(Search));
    // Wraps the box so that arrow and page keys can move the selection in the list while the focus
    // stays in the search field.
    auto SearchKeys = hv::MakeWidget<SZvkSearchKeys>(Box, Weak);
    SearchKeys->Tag = "MapSearchKeys";
    auto Inside = hv::MakeWidget<hv::HorizontalBox>();
    auto Icon = SZvkIcon::Make("search", 16.0f);
    Icon->Tag = "MapSearchIcon";
    Inside->AddSlot(Icon).Pad({0.0f, 0.0f, 6.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Inside->AddSlot(SearchKeys).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    SZvkBevelBox::FArguments FieldLook;
    FieldLook.Bevel = uint8_t{6};
    FieldLook.Fill = FZvkFill::Palette("Field");
    FieldLook.Padding = hv::UiMargin(8.0f, 0.0f, 0.0f, 0.0f);
    // The focus is with the text box inside, so the frame has to ask that box to know when to show
    // itself as focused.
    FieldLook.Focused = ZvkHasKeyboardFocus(Box);
    FieldLook.Content = Inside;
    auto Field = ZvkSizedBox(SZvkBevelBox::Make(std::move(FieldLook)), -1.0f, 30.0f, "MapSearchField");
    // Replaces the width passed above with one that follows the width of the grid.
    Field->WidthOverride = hv::Attribute<float>::Bind(
        [Weak]
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return SearchFieldWidth(Live ? Live->GetGridWidth() : 0.0f);
        });

    auto SortNames = std::make_shared<const std::vector<std::string>>(ZvkMapSortNames());
    // The shown index is read back from the grid. If SetSort refuses the order by rating, the
    // combo therefore still shows the order in force.
    auto SortCombo = ZvkMakeComboBox("MapSort", SortNames, Getter(Weak, [](SZvkMapGrid& G) { return G.GetSort(); }),
                                     [Weak](int32_t Index)
                                     {
                                         if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                             Live->SetSort(Index);
                                     });
    // The enabled state and the tooltip are asked from the grid while the button is shown, so they
    // follow the owner's callbacks.
    auto Random = ZvkMakeTextButton("MapRandom", std::string("Race random map"),
                                    FZvkClick(
                                        [Weak]
                                        {
                                            if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                                Live->RaceRandomMap();
                                        }),
                                    2, false, Getter(Weak, [](SZvkMapGrid& G) { return G.CanRaceRandomMap(); }));
    Random->ToolTipText = Getter(Weak, [](SZvkMapGrid& G) { return G.RandomMapToolTipText(); });

    auto Bar = hv::MakeWidget<hv::HorizontalBox>();
    Bar->Tag = "MapSearchBar";
    if (Lead)
        Bar->AddSlot(Lead).Pad({0.0f, 0.0f, 8.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Bar->AddSlot(Field).Pad({0.0f, 0.0f, 8.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Bar->AddSlot(ZvkSizedBox(SortCombo, 190.0f, -1.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    Bar->AddSlot(Random).Pad({8.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    // An empty box that takes the width left over, so the controls before it stay together on the
    // left.
    Bar->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    return Bar;
}

namespace
{
// Collapsed unless Shown says so, so that a hidden box takes no room.
template <class Predicate>
hv::Attribute<hv::Visibility> ShownWhile(const std::weak_ptr<SZvkMapGrid>& Weak, Predicate Shown)
{
    // The predicate is copied into the attribute and runs at each read, so it must capture nothing
    // that dies before the widget.
    return Getter(Weak, [Shown](SZvkMapGrid& G) { return Shown(G) ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
}
}

// Two rows: the chips, which stay visible, and the controls, which fold away. A filter set in the
// folded part can still be seen and removed through its chip.
std::shared_ptr<hv::Widget> SZvkMapGrid::BuildFilterBar()
{
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());

    // The arrow in the label is the sole sign of the folded state, so the label is bound and not
    // fixed.
    auto Filters = ZvkMakeTextButton(
        "MapFilters",
        Getter(Weak, [](SZvkMapGrid& G) { return std::string(G.AreFiltersExpanded() ? "Filters \xE2\x96\xB4" : "Filters \xE2\x96\xBE"); }),
        FZvkClick(
            [Weak]
            {
                if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                    Live->ToggleFilters();
            }),
        2);
    auto Recent = ZvkMakeCheckBox(
        "MapRecent", Getter(Weak, [](SZvkMapGrid& G) { return G.IsRecentOnly(); }),
        [Weak](bool bOn)
        {
            if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                Live->SetRecentOnly(bOn);
        },
        std::string("Recently added"), 13.0f, 8.0f);
    // Appears while an author is chosen and clears the filter on a click: index 0 is "All authors"
    // for SetAuthorIndex.
    auto AuthorChip = ZvkMakeTextButton("MapClearAuthor", Getter(Weak, [](SZvkMapGrid& G) { return G.GetAuthorFilter() + "  \xC3\x97"; }),
                                        FZvkClick(
                                            [Weak]
                                            {
                                                if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                                    Live->SetAuthorIndex(0);
                                            }),
                                        2);
    AuthorChip->ToolTipText = Getter(Weak, [](SZvkMapGrid& G) { return "Remove author filter: " + G.GetAuthorFilter(); });
    auto AuthorBox = hv::MakeWidget<hv::SizeBox>(AuthorChip);
    // Limits how far a long author name can push the next chip; the tooltip carries the name in
    // full.
    AuthorBox->MaxDesiredWidth = 180.0f;
    AuthorBox->VisibilityAttr = ShownWhile(Weak, [](SZvkMapGrid& G) { return !G.GetAuthorFilter().empty(); });
    auto RatingChip = ZvkMakeTextButton("MapClearRating",
                                        Getter(Weak, [](SZvkMapGrid& G) { return std::to_string(G.GetMinStars()) + "+ stars  \xC3\x97"; }),
                                        FZvkClick(
                                            [Weak]
                                            {
                                                if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                                    Live->SetMinStars(0);
                                            }),
                                        2);
    RatingChip->ToolTipText = std::string("Remove the minimum rating filter.");
    auto RatingBox = hv::MakeWidget<hv::SizeBox>(RatingChip);
    RatingBox->Padding = hv::UiMargin(5.0f, 0.0f, 0.0f, 0.0f);
    // At 0 there is no minimum and so nothing to remove.
    RatingBox->VisibilityAttr = ShownWhile(Weak, [](SZvkMapGrid& G) { return G.GetMinStars() >= 1; });

    auto Chips = hv::MakeWidget<hv::HorizontalBox>();
    Chips->Tag = "MapChips";
    Chips->AddSlot(Filters).Align(hv::HAlign::Left, hv::VAlign::Center);
    Chips->AddSlot(Recent).Pad({8.0f, 0.0f, 8.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Chips->AddSlot(AuthorBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    Chips->AddSlot(RatingBox).Align(hv::HAlign::Left, hv::VAlign::Center);

    // A host that stays in the layout while RebuildAuthorCombo exchanges the combo inside it. The
    // fixed width keeps its neighbours in place whatever names the new combo holds.
    AuthorComboHost = hv::MakeWidget<hv::SizeBox>();
    AuthorComboHost->WidthOverride = 185.0f;
    auto Stars = std::make_shared<const std::vector<std::string>>(std::begin(StarOptions), std::end(StarOptions));
    // Index and number of stars are the same here, so neither direction needs a conversion.
    auto StarCombo = ZvkMakeComboBox("MapMinimumRating", Stars, Getter(Weak, [](SZvkMapGrid& G) { return G.GetMinStars(); }),
                                     [Weak](int32_t Index)
                                     {
                                         if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                             Live->SetMinStars(Index);
                                     });
    auto StarBox = hv::MakeWidget<hv::SizeBox>(StarCombo);
    StarBox->Tag = "MapMinimumRatingBox";
    StarBox->Padding = hv::UiMargin(6.0f, 0.0f, 0.0f, 0.0f);
    StarBox->WidthOverride = 138.0f;
    // Being online decides whether the box is shown and the ratings decide whether it can be used:
    // online without ratings it is there but disabled.
    StarBox->VisibilityAttr = ShownWhile(Weak, [](SZvkMapGrid& G) { return G.IsOnline(); });
    StarBox->EnabledAttr = Getter(Weak, [](SZvkMapGrid& G) { return G.AreRatingsAvailable(); });
    // Asks again for every listed course, not only the ones never asked for.
    auto Refresh = ZvkMakeTextButton("MapRatingsRefresh", std::string("Refresh ratings"),
                                     FZvkClick(
                                         [Weak]
                                         {
                                             if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                                 Live->RefreshRatings();
                                         }),
                                     2, false, Getter(Weak, [](SZvkMapGrid& G) { return G.CanRefreshRatings(); }));
    auto RefreshBox = hv::MakeWidget<hv::SizeBox>(Refresh);
    RefreshBox->Padding = hv::UiMargin(6.0f, 0.0f, 0.0f, 0.0f);
    RefreshBox->VisibilityAttr = ShownWhile(Weak, [](SZvkMapGrid& G) { return G.IsOnline(); });
    auto ControlsRow = hv::MakeWidget<hv::HorizontalBox>();
    ControlsRow->Tag = "MapFilterControlsRow";
    ControlsRow->AddSlot(AuthorComboHost).Align(hv::HAlign::Left, hv::VAlign::Center);
    ControlsRow->AddSlot(StarBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    ControlsRow->AddSlot(RefreshBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Controls = hv::MakeWidget<hv::SizeBox>(ControlsRow);
    Controls->Tag = "MapFilterControls";
    Controls->Padding = hv::UiMargin(0.0f, 6.0f, 0.0f, 0.0f);
    // Folding hides the controls and changes no filter; the list stays as it is.
    Controls->VisibilityAttr = ShownWhile(Weak, [](SZvkMapGrid& G) { return G.AreFiltersExpanded(); });

    auto Bar = hv::MakeWidget<hv::VerticalBox>();
    Bar->Tag = "MapFilterBar";
    Bar->AddSlot(Chips);
    Bar->AddSlot(Controls);
    return Bar;
}

// Makes a new combo and puts it in the host in place of the old one. Rebuild calls this after the
// set of authors has changed.
void SZvkMapGrid::RebuildAuthorCombo()
{
    // Without the host, which BuildFilterBar makes, there is no place for a combo yet.
    if (!AuthorComboHost)
        return;
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());
    // The combo gets a copy of its own, so the options under an open combo do not change when the
    // grid builds a new list.
    auto Options = std::make_shared<const std::vector<std::string>>(AuthorOptions ? *AuthorOptions : std::vector<std::string>{"All authors"});
    auto Combo = ZvkMakeComboBox("MapAuthor", Options,
                                 Getter(Weak,
                                        [](SZvkMapGrid& G)
                                        {
                                            // Translates the filter's name into an index: the
                                            // author at position 2 is option 3, because "All
                                            // authors" takes option 0. No match, and so also an
                                            // empty filter, gives 0.
                                            for (size_t Each = 0; Each < G.Authors.size(); ++Each)
                                                if (ZvkCourseTextEquals(G.Authors[Each], G.AuthorFilter))
                                                    return static_cast<int32_t>(Each) + 1;
                                            return 0;
                                        }),
                                 [Weak](int32_t Index)
                                 {
                                     if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                         Live->SetAuthorIndex(Index);
                                 });
    AuthorComboHost->SetContent(Combo);
}

// Called by the list for the rows it wants. Title, author and file state are fixed when the row is
// made, while best time, stars and highlight are bound and looked up by id.
std::shared_ptr<hv::Widget> SZvkMapGrid::MakeRowForIndex(int32_t Index)
{
    // An index that no longer fits the filtered list gives an empty box and not null, so the list
    // has a widget to place.
    if (Index < 0 || Index >= static_cast<int32_t>(FilteredCourses.size()))
        return hv::MakeWidget<hv::SizeBox>();
    const FZvkCourseInfo& Entry = FilteredCourses[static_cast<size_t>(Index)];
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());
    // Copied because Entry refers into FilteredCourses, which the next Rebuild clears, while the
    // bindings below live as long as the row.
    const std::string Id = Entry.Id;
    auto Row = hv::MakeWidget<SZvkMapGridRow>(Weak, Id, Index % 2 != 0);
    Row->Tag = "Course_" + Id;
    // Asked once per row made, not at each paint; a file that becomes readable later shows it when
    // its row is made again.
    const bool bReadable = ZvkIsCourseFileReadable(Entry);
    const std::string Shown = ZvkShownCourseTitle(Entry);
    Row->ToolTipText = Shown + "\n" + ZvkMapRowTooltipDetails(Entry) + (bReadable ? std::string() : "\n" + UnreadableLine);

    // Ten units on both sides keep the texts of neighbouring cells apart and centre them in the
    // row's height.
    auto Pad = [](std::shared_ptr<hv::Widget> Content)
    {
        auto Box = hv::MakeWidget<hv::Border>(std::move(Content));
        Box->Padding = hv::UiMargin(10.0f, 0.0f, 10.0f, 0.0f);
        Box->VerticalAlignment = hv::VAlign::Center;
        return Box;
    };
    auto Cells = hv::MakeWidget<hv::HorizontalBox>();
    auto Title = ZvkMakeText(Shown, 15.0f, true, "MenuText");
    Title->ColorAndOpacity = ZvkUiDisplayColor(bReadable ? ZvkMixColor({0xee, 0xf3, 0xfb}, {0xee, 0xf3, 0xfb}, 0.0f, 1.0f) : FZvkUiStyle::GetColor("Muted"));
    // The title's share of the width is limited, so a long one ends in an ellipsis; the tooltip
    // above holds it in full.
    Title->bEllipsisOnOverflow = true;
    Title->Tag = "CourseName_" + Id;
    auto Author = ZvkMakeText(ZvkCourseAuthor(Entry), 14.0f, false, "Muted");
    Author->bEllipsisOnOverflow = true;
    Author->Tag = "CourseAuthor_" + Id;
    // Read through the cache, since this binding runs for each visible row. A course without a
    // time shows a dash, one with a time "PB " and the time.
    auto Best = ZvkMakeText(Getter(Weak,
                                   [Id](SZvkMapGrid& G)
                                   {
                                       const std::string Text = G.GetCachedBestText(Id);
                                       return Text.empty() ? std::string("\xE2\x80\x94") : "PB " + Text;
                                   }),
                            14.0f, false, "Muted");
    Best->Tag = "CourseBest_" + Id;
    // The selected row is painted in the accent colour, so its time switches from the muted grey
    // to a lighter tone that can be read on it.
    ZvkBindTextColor(*Best,
                     [Weak, Id]
                     {
                         const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
                         if (Live && ZvkCourseTextEquals(Live->GetSelectedCourseId(), Id))
                             return ZvkMixColor({0xe3, 0xea, 0xf3}, {0xe3, 0xea, 0xf3}, 0.0f, 1.0f);
                         return FZvkUiStyle::GetColor("Muted");
                     });
    // Title and author share what the fixed cells of 130, 115 and 44 leave over. In a row of 689
    // that is 400, so they get 268 and 132; offline the rating cell gives up its room to them.
    Cells->AddSlot(Pad(Title)).Fill(0.67f);
    Cells->AddSlot(Pad(Author)).Fill(0.33f);
    Cells->AddSlot(Cell(Pad(Best), 130.0f));

    auto Stars = hv::MakeWidget<hv::HorizontalBox>();
    Stars->Tag = "CourseRating_" + Id;
    Stars->ToolTipText = Getter(Weak, [Id](SZvkMapGrid& G) { return G.RatingTooltipText(Id); });
    // Filled and empty stars are two texts because each has one colour. A count of 3 gives three
    // stars here and 5 - 3 = 2 in the next text.
    auto Filled = ZvkMakeText(Getter(Weak, [Id](SZvkMapGrid& G) { return StarText(G.RowStarCount(Id)); }), 13.0f, false, "Muted");
    Filled->ColorAndOpacity = ZvkUiDisplayColor(ZvkMixColor({0xff, 0xd0, 0x4a}, {0xff, 0xd0, 0x4a}, 0.0f, 1.0f));
    Filled->Tag = "CourseStars_" + Id;
    auto Empty = ZvkMakeText(Getter(Weak,
                                    [Id](SZvkMapGrid& G)
                                    {
                                        const int32_t N = G.RowStarCount(Id);
                                        // A negative count means no rating to show. It needs its
                                        // own case, because 5 - N would then give more than five
                                        // stars.
                                        return N < 0 ? std::string() : StarText(5 - N);
                                    }),
                             13.0f, false, "Muted");
    Empty->ColorAndOpacity = ZvkUiDisplayColor(ZvkMixColor({0x6b, 0x76, 0x86}, {0x6b, 0x76, 0x86}, 0.0f, 1.0f));
    Empty->Tag = "CourseNoStars_" + Id;
    auto Suffix = ZvkMakeText(Getter(Weak, [Id](SZvkMapGrid& G) { return G.RowRatingSuffix(Id); }), 13.0f, false, "Muted");
    Suffix->Tag = "CourseRatingText_" + Id;
    Stars->AddSlot(Filled).Align(hv::HAlign::Left, hv::VAlign::Center);
    Stars->AddSlot(Empty).Align(hv::HAlign::Left, hv::VAlign::Center);
    Stars->AddSlot(Suffix).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto RatingCell = Cell(Pad(Stars), 115.0f);
    // Collapsed and not merely hidden, so that the column takes no width while offline.
    RatingCell->VisibilityAttr = Getter(Weak, [](SZvkMapGrid& G) { return G.IsOnline() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    Cells->AddSlot(RatingCell);

    // A file that cannot be read is marked in place of where it came from.
    auto Mark = ZvkMakeText(bReadable ? ZvkCourseSourceMark(Entry) : std::string("!"), 11.0f, true, bReadable ? "Muted" : "Orange");
    Mark->Tag = "CourseMark_" + Id;
    auto From = hv::MakeWidget<hv::SizeBox>(Mark);
    From->HorizontalAlignment = hv::HAlign::Center;
    From->VerticalAlignment = hv::VAlign::Center;
    From->Tag = "CourseFrom_" + Id;
    // Decided once per row. The mark is collapsed inside its cell, which still keeps its width of
    // 44, so the columns line up with or without a mark. When shown it ignores the pointer, so
    // clicks go to the row.
    From->VisibilityAttr = ZvkIsMapsFolderCourse(Entry) ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
    Cells->AddSlot(Cell(From, 44.0f));
    Row->SetContent(Cells);
    return Row;
}

namespace
{
// Summary, five star buttons and the status line; shown while online.
std::shared_ptr<hv::Widget> BuildRatingsGroup(const std::weak_ptr<SZvkMapGrid>& Weak)
{
    auto Group = hv::MakeWidget<hv::VerticalBox>();
    Group->Tag = "MapRatings";
    Group->VisibilityAttr = Getter(Weak, [](SZvkMapGrid& G) { return G.IsOnline() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    auto Summary = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.SummaryText(); }), 14.0f, true, "MenuText");
    Summary->Tag = "MapRatingSummary";
    Group->AddSlot(Summary);
    auto Stars = hv::MakeWidget<hv::HorizontalBox>();
    // N is both the place of the star and the rating it gives; the lambdas copy it, so each button
    // keeps its own number after the loop.
    for (int32_t N = 1; N <= 5; ++N)
    {
        auto Star = ZvkMakeText(std::string("\xE2\x98\x85"), 19.0f, false, "Muted");
        // A star is lit if the player's own rating reaches it: with 3 own stars the first three
        // are lit. The average does not matter here; it belongs to the summary line.
        ZvkBindTextColor(*Star,
                         [Weak, N]
                         {
                             const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
                             if (Live && static_cast<int32_t>(Live->GetCourseRating(Live->GetSelectedCourseId()).OwnStars) >= N)
                                 return hv::LinearColor{1.0f, 0.73f, 0.22f, 1.0f};
                             return FZvkUiStyle::GetColor("Muted");
                         });
        // Only the coloured star shows: the button draws nothing of its own.
        auto Button = hv::MakeWidget<hv::Button>(Star);
        Button->Tag = "MapRate" + std::to_string(N);
        Button->Style = ZvkInvisibleButtonStyle();
        // Asked for the course selected at the moment, so the buttons change with the selection.
        Button->EnabledAttr = Getter(Weak, [](SZvkMapGrid& G) { return G.CanRateSelected(); });
        Button->OnClicked.Bind(
            [Weak, N]
            {
                if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                    Live->HandleRateClicked(N);
            });
        Button->ToolTipText = "Rate this map " + std::to_string(N) + " out of 5 stars. Your previous rating is replaced.";
        Stars->AddSlot(ZvkSizedBox(Button, 30.0f, 28.0f)).Pad({0.0f, 0.0f, 3.0f, 0.0f});
    }
    // Stands in the same row behind the stars and takes the width they leave.
    auto Yours = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.YourRatingText(); }), 12.0f, false, "Muted");
    Yours->Tag = "MapYourRating";
    Stars->AddSlot(Yours).Fill(1.0f).Pad({4.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Group->AddSlot(Stars).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    auto Status = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.RatingStatusText(); }), 11.0f, false, "Muted");
    // The status can be longer than the narrow column, so it wraps and does not widen the pane.
    Status->bAutoWrapText = true;
    Status->Tag = "MapRatingStatus";
    Group->AddSlot(Status).Pad({0.0f, 3.0f, 0.0f, 0.0f});
    return Group;
}
}

// Builds the column once; after that its texts follow the selection through GetSelectedDetail. The
// first binding that finds the cached detail stale loads it, and the others read the same copy, so
// title, times and board belong together.
std::shared_ptr<hv::Widget> SZvkMapGrid::BuildDetailPane(std::shared_ptr<hv::Widget> Footer)
{
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());
    auto Pane = hv::MakeWidget<hv::VerticalBox>();
    Pane->Tag = "MapDetail";
    auto Thumb = ZvkMakeMapDetailThumb(Weak);
    Thumb->Tag = "MapDetailThumb";
    auto ThumbBox = hv::MakeWidget<hv::SizeBox>(Thumb);
    // The height comes from the grid so that the picture can keep its shape as the column changes
    // width; the constant only serves once the grid is gone.
    ThumbBox->HeightOverride = hv::Attribute<float>::Bind(
        [Weak]
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return Live ? Live->GetThumbHeight() : 250.25455f;
        });
    Pane->AddSlot(ThumbBox);
    auto Title = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.GetSelectedDetail().Title; }), 26.0f, true, "MenuText");
    Title->Tag = "MapDetailTitle";
    Pane->AddSlot(Title).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    auto By = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.GetSelectedDetail().ByLine; }), 14.0f, false, "Muted");
    By->Tag = "MapDetailBy";
    Pane->AddSlot(By);
    // The board's name is part of the label because the best time belongs to that board and
    // changes with it.
    auto BestLabel = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return "Your best (" + G.GetSelectedDetail().BoardLabel + ")"; }), 14.0f, false,
                                 "ReadoutText");
    auto Best = ZvkMakeText(Getter(Weak,
                                   [](SZvkMapGrid& G)
                                   {
                                       const std::string& Text = G.GetSelectedDetail().BestText;
                                       // A dash stands for a missing time, as in the rows, so the
                                       // line keeps its height and its label makes sense.
                                       return Text.empty() ? std::string("\xE2\x80\x94") : Text;
                                   }),
                            14.0f, true, "MenuText");
    Best->Tag = "MapDetailBest";
    auto BestRow = hv::MakeWidget<hv::HorizontalBox>();
    BestRow->Tag = "MapBestRo";
    BestRow->AddSlot(BestLabel).Align(hv::HAlign::Left, hv::VAlign::Center);
    BestRow->AddSlot(Best).Pad({8.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Pane->AddSlot(BestRow).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    Pane->AddSlot(BuildRatingsGroup(Weak)).Pad({0.0f, 8.0f, 0.0f, 0.0f});

    auto Top = hv::MakeWidget<hv::VerticalBox>();
    // Three fixed lines are made in advance and shown as needed; GetSelectedDetail cuts the podium
    // to the same three places.
    for (int32_t Place = 0; Place < 3; ++Place)
    {
        auto Line = ZvkMakeText(Getter(Weak,
                                       [Place](SZvkMapGrid& G)
                                       {
                                           // Called for its effect: GetPodiumRow reads the cached
                                           // detail without refreshing it, so without this call a
                                           // line could show the times of the course selected
                                           // before.
                                           G.GetSelectedDetail();
                                           const FZvkRunRecord* Row = G.GetPodiumRow(Place);
                                           // Places count from 0 and are shown from 1, so the
                                           // first line reads like "1.  01:23.456  name". The row
                                           // is used at once, before another load could replace
                                           // the podium it points into.
                                           return Row ? std::to_string(Place + 1) + ".  " + ZvkPodiumTimeText(Row->seconds) + "  " + Row->player
                                                      : std::string();
                                       }),
                                15.0f, false, "MenuText");
        auto Box = ZvkSizedBox(Line, -1.0f, 32.0f);
        Box->Tag = "MapTop_" + std::to_string(Place);
        Box->VisibilityAttr = Getter(Weak,
                                     [Place](SZvkMapGrid& G)
                                     {
                                         // Refreshed here too, since this binding cannot count on
                                         // the text's binding having run first.
                                         G.GetSelectedDetail();
                                         return G.GetPodiumRow(Place) ? hv::Visibility::Visible : hv::Visibility::Collapsed;
                                     });
        Top->AddSlot(Box);
    }
    auto None = ZvkSizedBox(ZvkMakeText(std::string("No times on this board yet"), 14.0f, false, "Muted"), -1.0f, 32.0f);
    None->Tag = "MapTopNone";
    // Bound by hand and not through Getter so that a grid that is gone clearly gives Collapsed. It
    // is the counterpart of the three lines: they are collapsed when the podium is empty, and this
    // one appears.
    None->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Weak]
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return Live && Live->GetSelectedDetail().Podium.empty() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
    Top->AddSlot(None);
    // The heading names the board of the same cached detail, so it changes together with the times
    // under it.
    auto TopGroup = ZvkMakeGroupBox(Getter(Weak, [](SZvkMapGrid& G) { return "Top 3 \xC2\xB7 " + G.GetSelectedDetail().BoardLabel; }), Top);
    TopGroup->Tag = "MapTopGroup";
    Pane->AddSlot(TopGroup).Pad({0.0f, 12.0f, 0.0f, 0.0f});
    // The footer is optional. The stretching filler is added only with it, as without a footer
    // there is nothing to push down.
    if (Footer)
    {
        // The footer stands at the bottom of the column.
        Pane->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
        Pane->AddSlot(std::move(Footer)).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    }
    return Pane;
}
