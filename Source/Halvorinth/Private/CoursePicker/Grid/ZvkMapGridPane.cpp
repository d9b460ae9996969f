// The grid's widgets: the search and filter bar, the rows and the detail pane.
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkMapGrid.h"
#include "Game/CoursePicker/Public/ZvkMapDetailThumb.h"

#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
constexpr float RowHeight = 30.0f;
const std::string StarOptions[] = {"Any rating", "\xE2\x98\x85 1+", "\xE2\x98\x85 2+", "\xE2\x98\x85 3+", "\xE2\x98\x85 4+", "\xE2\x98\x85 5"};

// Hands the list keys of the search box to the grid before the box sees them.
class SZvkSearchKeys final : public hv::SingleChildWidget
{
public:
    SZvkSearchKeys(std::shared_ptr<hv::Widget> Field, std::weak_ptr<SZvkMapGrid> InGrid) : SingleChildWidget(std::move(Field)), Grid(std::move(InGrid)) {}

    hv::Reply OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event) override
    {
        const std::shared_ptr<SZvkMapGrid> Live = Grid.lock();
        return Live ? Live->HandleSearchKeyDown(Event) : hv::Reply::Unhandled();
    }

private:
    std::weak_ptr<SZvkMapGrid> Grid;
};

// One course: a click selects it, a double click races it.
class SZvkMapGridRow final : public hv::Border
{
public:
    SZvkMapGridRow(std::weak_ptr<SZvkMapGrid> InGrid, std::string InCourseId) : Grid(std::move(InGrid)), CourseId(std::move(InCourseId)) {}

    hv::Reply OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        if (Event.Button != "LeftMouseButton")
            return hv::Reply::Unhandled();
        if (const std::shared_ptr<SZvkMapGrid> Live = Grid.lock())
        {
            Live->MarkDetailStale();
            Live->SelectIndex(Live->IndexOfEntry(CourseId));
        }
        return hv::Reply::Handled();
    }
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry&, const hv::PointerEvent& Event) override
    {
        if (Event.Button != "LeftMouseButton")
            return hv::Reply::Unhandled();
        if (const std::shared_ptr<SZvkMapGrid> Live = Grid.lock())
            Live->ActivateCourse(CourseId);
        return hv::Reply::Handled();
    }

private:
    std::weak_ptr<SZvkMapGrid> Grid;
    std::string CourseId;
};

template <class Function>
auto Getter(const std::weak_ptr<SZvkMapGrid>& Weak, Function Read)
{
    using Result = decltype(Read(std::declval<SZvkMapGrid&>()));
    return hv::Attribute<Result>::Bind(
        [Weak, Read]() -> Result
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return Live ? Read(*Live) : Result{};
        });
}

std::shared_ptr<hv::SizeBox> Sized(std::shared_ptr<hv::Widget> Content, float Width, float Height)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    Box->HeightOverride = Height;
    return Box;
}

std::shared_ptr<hv::Widget> Cell(std::shared_ptr<hv::Widget> Content, float Width)
{
    auto Box = Sized(std::move(Content), Width, RowHeight);
    Box->VerticalAlignment = hv::VAlign::Center;
    return Box;
}
}

std::shared_ptr<SZvkMapGrid> SZvkMapGrid::Make(FArguments Arguments)
{
    std::shared_ptr<SZvkMapGrid> Grid = hv::MakeWidget<SZvkMapGrid>();
    Grid->Args = std::move(Arguments);
    Grid->Sort = std::clamp(Grid->Args.Sort, 0, 4);
    Grid->MinStars = std::clamp(Grid->Args.MinStars, 0, 5);
    Grid->SearchText = ZvkFirstCharacters(Grid->Args.SearchText, 64);
    Grid->AuthorFilter = Grid->Args.AuthorFilter;
    Grid->bRecentOnly = Grid->Args.bRecentOnly;
    // Ratings can come back; the star filter handed in cannot wait for them.
    if (!Grid->AreRatingsAvailable())
    {
        if (Grid->Sort == static_cast<int32_t>(EZvkMapSort::HighestRated))
            Grid->Sort = static_cast<int32_t>(EZvkMapSort::NameAscending);
        Grid->MinStars = 0;
        if (Grid->Args.OnMinStarsChanged)
            Grid->Args.OnMinStarsChanged(0);
    }
    Grid->Tag = "MapGrid";
    Grid->BuildPane();
    Grid->Rebuild(Grid->GetSelectedCourseId());
    return Grid;
}

void SZvkMapGrid::BuildPane()
{
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());

    FZvkTextFieldArguments Search;
    Search.Tag = "MapSearch";
    Search.Text = SearchText;
    Search.HintText = std::string("Search maps");
    Search.OnTextChanged.Bind(
        [Weak](const std::string& Text)
        {
            if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                Live->SetSearchText(Text);
        });
    auto SearchField = hv::MakeWidget<hv::SizeBox>(ZvkMakeTextField(std::move(Search)));
    SearchField->MinDesiredWidth = 220.0f;
    auto SearchKeys = hv::MakeWidget<SZvkSearchKeys>(SearchField, Weak);
    SearchKeys->Tag = "MapSearchKeys";

    auto SortNames = std::make_shared<const std::vector<std::string>>(ZvkMapSortNames());
    auto SortCombo = ZvkMakeComboBox("MapSort", SortNames, Getter(Weak, [](SZvkMapGrid& G) { return G.GetSort(); }),
                                     [Weak](int32_t Index)
                                     {
                                         if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                             Live->SetSort(Index);
                                     });
    AuthorComboHost = hv::MakeWidget<hv::SizeBox>();
    AuthorComboHost->WidthOverride = 150.0f;
    auto AuthorHost = AuthorComboHost;
    auto Stars = std::make_shared<const std::vector<std::string>>(std::begin(StarOptions), std::end(StarOptions));
    auto StarCombo = ZvkMakeComboBox("MapMinStars", Stars, Getter(Weak, [](SZvkMapGrid& G) { return G.GetMinStars(); }),
                                     [Weak](int32_t Index)
                                     {
                                         if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                             Live->SetMinStars(Index);
                                     });
    StarCombo->EnabledAttr = Getter(Weak, [](SZvkMapGrid& G) { return G.AreRatingsAvailable(); });
    auto Recent = ZvkMakeCheckBox("MapRecent", Getter(Weak, [](SZvkMapGrid& G) { return G.IsRecentOnly(); }),
                                  [Weak](bool bOn)
                                  {
                                      if (const std::shared_ptr<SZvkMapGrid> Live = Weak.lock())
                                          Live->SetRecentOnly(bOn);
                                  },
                                  std::string("Recently added"), 14.0f);

    auto Bar = hv::MakeWidget<hv::HorizontalBox>();
    Bar->Tag = "MapSearchBar";
    Bar->AddSlot(SearchKeys).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Bar->AddSlot(Sized(SortCombo, 140.0f, 30.0f)).Pad({8.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Bar->AddSlot(AuthorHost).Pad({8.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Bar->AddSlot(Sized(StarCombo, 110.0f, 30.0f)).Pad({8.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Bar->AddSlot(Recent).Pad({10.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);

    SZvkCourseList::FArguments ListArgs;
    ListArgs.Columns = 1;
    ListArgs.RowHeight = RowHeight;
    ListArgs.RowGap = 0.0f;
    ListArgs.ColumnGap = 12.0f;
    ListArgs.MinRows = 20;
    CourseList = SZvkCourseList::Make(ListArgs);
    CourseList->Tag = "CourseList";

    auto Count = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.CountText(); }), 13.0f, false, "Muted");
    Count->Tag = "MapCount";
    auto Range = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.RangeText(); }), 12.0f, false, "Muted");
    Range->Tag = "MapShowing";

    auto Left = hv::MakeWidget<hv::VerticalBox>();
    Left->AddSlot(Bar);
    Left->AddSlot(Count).Pad({0.0f, 8.0f, 0.0f, 4.0f});
    Left->AddSlot(CourseList).Fill(1.0f);
    Left->AddSlot(Range).Pad({0.0f, 4.0f, 0.0f, 0.0f});

    auto Detail = hv::MakeWidget<hv::SizeBox>(BuildDetailPane());
    Detail->WidthOverride = 360.0f;

    auto Columns = hv::MakeWidget<hv::HorizontalBox>();
    Columns->AddSlot(Left).Fill(1.0f);
    Columns->AddSlot(Detail).Pad({14.0f, 0.0f, 0.0f, 0.0f});
    SetContent(Columns);
    RebuildAuthorCombo();
}

void SZvkMapGrid::RebuildAuthorCombo()
{
    if (!AuthorComboHost)
        return;
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());
    auto Options = std::make_shared<const std::vector<std::string>>(AuthorOptions ? *AuthorOptions : std::vector<std::string>{"All authors"});
    auto Combo = ZvkMakeComboBox("MapAuthor", Options,
                                 Getter(Weak,
                                        [](SZvkMapGrid& G)
                                        {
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
    AuthorComboHost->SetContent(Sized(Combo, 150.0f, 30.0f));
}

std::shared_ptr<hv::Widget> SZvkMapGrid::MakeRowForIndex(int32_t Index)
{
    if (Index < 0 || Index >= static_cast<int32_t>(FilteredCourses.size()))
        return nullptr;
    const FZvkCourseInfo& Entry = FilteredCourses[static_cast<size_t>(Index)];
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());
    auto Row = hv::MakeWidget<SZvkMapGridRow>(Weak, Entry.Id);
    Row->Tag = "MapRow_" + Entry.Id;
    const std::string Id = Entry.Id;
    Row->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Row->BackgroundTint = hv::Attribute<hv::LinearColor>::Bind(
        [Weak, Id, Index]() -> hv::LinearColor
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            if (Live && ZvkCourseTextEquals(Live->GetSelectedCourseId(), Id))
                return FZvkUiStyle::GetColor("Accent");
            return Index % 2 ? hv::LinearColor{1.0f, 1.0f, 1.0f, 0.04f} : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
        });
    Row->Padding = hv::UiMargin(9.0f, 0.0f, 9.0f, 0.0f);
    auto Cells = hv::MakeWidget<hv::HorizontalBox>();
    auto Title = ZvkMakeText(ZvkShownCourseTitle(Entry), 14.0f, true, "MenuText");
    Title->Tag = "MapRowTitle";
    auto Author = ZvkMakeText(ZvkCourseAuthor(Entry), 13.0f, false, "Muted");
    auto Best = ZvkMakeText(Getter(Weak, [Id](SZvkMapGrid& G) { return G.GetCachedBestText(Id); }), 13.0f, false, "MenuText");
    Cells->AddSlot(Title).Fill(1.0f).Align(hv::HAlign::Left, hv::VAlign::Center);
    Cells->AddSlot(Cell(Author, 150.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    Cells->AddSlot(Cell(Best, 90.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    Row->SetContent(Cells);
    Row->ToolTipText = ZvkShownCourseTitle(Entry) + "\n" + Entry.Id;
    return Row;
}

std::shared_ptr<hv::Widget> SZvkMapGrid::BuildDetailPane()
{
    const std::weak_ptr<SZvkMapGrid> Weak = std::static_pointer_cast<SZvkMapGrid>(shared_from_this());
    auto Pane = hv::MakeWidget<hv::VerticalBox>();
    Pane->Tag = "MapDetail";
    auto Thumb = ZvkMakeMapDetailThumb(Weak);
    Thumb->Tag = "MapDetailThumb";
    auto ThumbBox = hv::MakeWidget<hv::SizeBox>(Thumb);
    ThumbBox->HeightOverride = (360.0f - 26.0f) * 0.5636364f;
    Pane->AddSlot(ThumbBox);
    auto Title = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.GetSelectedDetail().Title; }), 26.0f, true, "MenuText");
    Title->Tag = "MapDetailTitle";
    Pane->AddSlot(Title).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    auto By = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return G.GetSelectedDetail().ByLine; }), 14.0f, false, "Muted");
    By->Tag = "MapDetailBy";
    Pane->AddSlot(By);
    auto BestLabel = ZvkMakeText(Getter(Weak, [](SZvkMapGrid& G) { return "Your best (" + G.GetSelectedDetail().BoardLabel + ")"; }), 14.0f, false,
                                 "ReadoutText");
    auto Best = ZvkMakeText(Getter(Weak,
                                   [](SZvkMapGrid& G)
                                   {
                                       const std::string& Text = G.GetSelectedDetail().BestText;
                                       return Text.empty() ? std::string("\xE2\x80\x94") : Text;
                                   }),
                            14.0f, true, "MenuText");
    Best->Tag = "MapDetailBest";
    auto BestRow = hv::MakeWidget<hv::HorizontalBox>();
    BestRow->Tag = "MapBestRo";
    BestRow->AddSlot(BestLabel).Align(hv::HAlign::Left, hv::VAlign::Center);
    BestRow->AddSlot(Best).Pad({8.0f, 0.0f, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    Pane->AddSlot(BestRow).Pad({0.0f, 10.0f, 0.0f, 0.0f});

    auto Top = hv::MakeWidget<hv::VerticalBox>();
    for (int32_t Place = 0; Place < 3; ++Place)
    {
        auto Line = ZvkMakeText(Getter(Weak,
                                       [Place](SZvkMapGrid& G)
                                       {
                                           G.GetSelectedDetail();
                                           const FZvkRunRecord* Row = G.GetPodiumRow(Place);
                                           return Row ? std::to_string(Place + 1) + ".  " + ZvkPodiumTimeText(Row->seconds) + "  " + Row->player
                                                      : std::string();
                                       }),
                                15.0f, false, "MenuText");
        auto Box = Sized(Line, -1.0f, 32.0f);
        Box->Tag = "MapTop_" + std::to_string(Place);
        Box->VisibilityAttr = Getter(Weak,
                                     [Place](SZvkMapGrid& G)
                                     {
                                         G.GetSelectedDetail();
                                         return G.GetPodiumRow(Place) ? hv::Visibility::Visible : hv::Visibility::Collapsed;
                                     });
        Top->AddSlot(Box);
    }
    auto None = Sized(ZvkMakeText(std::string("No times on this board yet"), 14.0f, false, "Muted"), -1.0f, 32.0f);
    None->Tag = "MapTopNone";
    None->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Weak]
        {
            const std::shared_ptr<SZvkMapGrid> Live = Weak.lock();
            return Live && Live->GetSelectedDetail().Podium.empty() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
    Top->AddSlot(None);
    auto TopGroup = ZvkMakeGroupBox(Getter(Weak, [](SZvkMapGrid& G) { return "Top 3 \xC2\xB7 " + G.GetSelectedDetail().BoardLabel; }), Top);
    TopGroup->Tag = "MapTopGroup";
    Pane->AddSlot(TopGroup).Pad({0.0f, 12.0f, 0.0f, 0.0f});
    return Pane;
}
