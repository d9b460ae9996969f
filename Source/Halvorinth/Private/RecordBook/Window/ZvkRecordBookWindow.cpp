/*
 * Builds the record book window and keeps it in step with the FZvkRecordBook it owns. Controls
 * pass clicks and text to the book, and bound attributes read texts, choices and visibility back
 * from it. Parts whose widgets change in number, such as columns, tiles and details, are rebuilt
 * when SyncWithBook() finds that the book differs from the last snapshot in Shown. Tick() does
 * this after the book's own tick, and GoBack() does it at once. Windows must be created through
 * Make(), which runs Construct() after the object has an owner.
 */
#include "Game/RecordBook/Public/ZvkRecordBookWindow.h"
#include "Game/Kit/Public/ZvkUiSizedBox.h"

#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkDbQuery.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RecordBook/Window/ZvkRecordBookCells.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkListView.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkGridPanels.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
// By this formula a record of 50 s against a best time of 62.5 s is a ratio of 0.8, which cubed
// gives 512 points.
constexpr const char* PointsHelp =
    "Each board awards 1,000 \xC3\x97 (record time \xC3\xB7 your best time)\xC2\xB3 points. Your eligible board points are added together. "
    "Faster times and more completed boards earn points. Normal and TAS stay separate. The selected style and modifiers define the ranking.";
constexpr int32_t TitleChars = 48;

// The result becomes the column's FillWeight. A player or course column at 260 weighs twice as
// much as a column with no case of its own, at 130.
float ColumnWeight(const std::string& Key)
{
    if (hv::ZvkEqualsIgnoreCase(Key, "rank"))
        return 120.0f;
    if (hv::ZvkEqualsIgnoreCase(Key, "player") || hv::ZvkEqualsIgnoreCase(Key, "course"))
        return 260.0f;
    if (hv::ZvkEqualsIgnoreCase(Key, "date"))
        return 240.0f;
    if (hv::ZvkEqualsIgnoreCase(Key, "mods"))
        return 200.0f;
    if (hv::ZvkEqualsIgnoreCase(Key, "credit"))
        return 420.0f;
    return 130.0f;
}

// Puts the tag, padding and later the visibility on a box around the content, so the content's own
// settings stay untouched.
std::shared_ptr<hv::SizeBox> TaggedBox(std::string Tag, std::shared_ptr<hv::Widget> Content, hv::UiMargin Padding = {})
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->Tag = std::move(Tag);
    Box->Padding = Padding;
    return Box;
}

std::shared_ptr<hv::WrapBox> MakeWrap(float Across, float Down)
{
    auto Wrap = hv::MakeWidget<hv::WrapBox>();
    Wrap->InnerSlotPadding = {Across, Down};
    Wrap->PreferredWidth = 1700.0f;
    return Wrap;
}

// The test is kept inside the attribute and runs long after the builder has returned, so it must
// capture by value and hold the window weakly.
hv::Attribute<hv::Visibility> VisibleWhile(std::function<bool()> Test)
{
    return hv::Attribute<hv::Visibility>::Bind([Test = std::move(Test)] { return Test() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
}

std::shared_ptr<const std::vector<std::string>> Options(std::vector<std::string> Texts)
{
    return std::make_shared<const std::vector<std::string>>(std::move(Texts));
}
}

// Creation takes two steps because Weak() needs a shared owner, and none exists yet while the
// constructor runs.
std::shared_ptr<SZvkDatabase> SZvkDatabase::Make(FArguments Arguments)
{
    auto Made = hv::MakeWidget<SZvkDatabase>(std::move(Arguments));
    Made->Construct();
    return Made;
}

SZvkDatabase::SZvkDatabase(FArguments InArguments) : Arguments(std::move(InArguments)) {}

void SZvkDatabase::Construct()
{
    Tag = "Db";
    // Arguments.Book is used up by this move; from here on the state is read through Book. The
    // other arguments stay usable, and HandleKey() and GenerateRow() still call them.
    Book = std::make_unique<FZvkRecordBook>(std::move(Arguments.Book));
    Book->OnCloseRequested = Arguments.OnCloseRequested;
    // The entry's position is the StyleIndex, so the order must follow StyleKeys and
    // StyleIndexOf(): VQ3 is 2 and HALV is 3.
    StyleOptions = Options({"All styles", "CPM", "VQ3", "HALV", "SLICK"});
    ModifierOptions = Options(Book->ModifierEntries());
    // Entry positions are SortIndex values and must keep the order of RankBySort in
    // ZvkRecordsColumnLabel().
    SortOptions = Options({"Sort: points", "Sort: world records", "Sort: podiums", "Sort: maps completed", "Sort: boards completed"});
    PeriodOptions = Options({"All time", "Today", "Last 7 days", "Last 30 days", "This month"});
    // The bindings below are stored in widgets that this window owns. A strong pointer in them
    // would form a cycle and keep the window alive for good.
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    const auto InView = [Self](std::initializer_list<EZvkRecordsView> Views) {
        // The views are copied to a vector because the array behind an initializer_list ends with
        // the call, while the returned test lives on.
        std::vector<EZvkRecordsView> List(Views);
        return [Self, List] {
            const auto Live = Self.lock();
            return Live && std::find(List.begin(), List.end(), Live->Book->View) != List.end();
        };
    };
    const auto NotInHistory = [Self] {
        const auto Live = Self.lock();
        return Live && Live->Book->View != EZvkRecordsView::RunHistory;
    };

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(BuildTabs());
    auto Back = BuildBackRow();
    Column->AddSlot(Back).Pad(hv::UiMargin{22.0f, 16.0f, 22.0f, 10.0f});
    Column->AddSlot(BuildHero()).Pad(hv::UiMargin{22.0f, 4.0f, 22.0f, 14.0f});
    auto Scope = TaggedBox("Db.Scope", BuildFilterBar());
    Scope->VisibilityAttr = VisibleWhile(NotInHistory);
    Column->AddSlot(Scope).Pad(hv::UiMargin{22.0f, 0.0f, 22.0f, 12.0f});

    auto HelpText = ZvkMakeCellText(std::string(PointsHelp), 17.0f, false, false);
    HelpText->bAutoWrapText = true;
    HelpText->bEllipsisOnOverflow = false;
    auto Help = ZvkMakeTintedBox(HelpText, ZvkDbColor(ZvkDbColors::Panel), hv::UiMargin{12.0f});
    Help->Tag = "Db.PointsHelp";
    // Both conditions are needed: the flag stays set when the view changes, and the run history
    // must hide the help all the same.
    Help->VisibilityAttr = VisibleWhile([Self] {
        const auto Live = Self.lock();
        return Live && Live->Book->bShowPointsHelp && Live->Book->View != EZvkRecordsView::RunHistory;
    });
    Column->AddSlot(Help).Pad(hv::UiMargin{22.0f, 0.0f, 22.0f, 12.0f});

    // This wrap and the two boxes after it start empty; RebuildStandingsPanel() fills them at the
    // end of Construct() and after later changes.
    StandingsBox = MakeWrap(24.0f, 8.0f);
    StandingsBox->Tag = "Db.Standings";
    Column->AddSlot(StandingsBox).Pad(hv::UiMargin{22.0f, 0.0f, 22.0f, 12.0f});
    StyleStandingsBox = MakeWrap(18.0f, 5.0f);
    StyleStandingsBox->Tag = "Db.StyleStandings";
    StyleStandingsBox->VisibilityAttr = VisibleWhile(InView({EZvkRecordsView::Profile}));
    Column->AddSlot(StyleStandingsBox).Pad(hv::UiMargin{22.0f, 0.0f, 22.0f, 8.0f});
    StandingsPanel = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(StandingsPanel).Pad(hv::UiMargin{22.0f, 0.0f, 22.0f, 10.0f});
    Column->AddSlot(TaggedBox("Db.Toolbar", BuildToolbar())).Pad(hv::UiMargin{22.0f, 0.0f, 22.0f, 12.0f});
    // The grid is the one slot of this column that fills, so it takes the height the other parts
    // leave over.
    Column->AddSlot(BuildGrid()).Fill(1.0f).Pad(hv::UiMargin{22.0f, 0.0f, 22.0f, 0.0f});
    DetailsPanel = hv::MakeWidget<hv::VerticalBox>();
    DetailsPanel->Tag = "Db.DetailsPanel";
    Column->AddSlot(DetailsPanel).Pad(hv::UiMargin{22.0f, 10.0f, 22.0f, 10.0f});
    Column->AddSlot(BuildResultsBar()).Pad(hv::UiMargin{22.0f, 0.0f, 22.0f, 12.0f});

    // Bound to the book, so a new status shows without a rebuild. That is why StatusText is not
    // part of FShown.
    auto Status = ZvkMakeCellText(hv::Attribute<std::string>::Bind([Self] {
                                      const auto Live = Self.lock();
                                      return Live ? Live->Book->StatusText : std::string();
                                  }),
                                  15.0f, false, true);
    Status->Tag = "Db.StatusText";
    Status->bAutoWrapText = true;
    Status->bEllipsisOnOverflow = false;
    Column->AddSlot(ZvkMakeTintedBox(TaggedBox("Db.Status", Status, hv::UiMargin{14.0f, 7.0f}), ZvkDbColor(ZvkDbColors::Bar), hv::UiMargin{}));

    SetContent(ZvkMakeTintedBox(Column, ZvkDbColor(ZvkDbColors::Page), hv::UiMargin{}));
    // From here on SyncWithBook() may work. The snapshot is taken before the first rebuild, so the
    // first tick rebuilds again only if the book has changed since. Both rebuilds need the widgets
    // made above.
    bBuilt = true;
    Shown = ReadShown();
    RebuildRecordsColumns();
    RebuildStandingsPanel();
}

// The highlight of each tab is worked out from the book's view, not stored, so it also follows
// moves made by row clicks or by going back.
std::shared_ptr<hv::Widget> SZvkDatabase::BuildTabs()
{
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    auto Tabs = MakeWrap(5.0f, 5.0f);
    auto MyRacing = ZvkMakeIconTextButton(
        "Db.MyStats", std::string("My racing"), hv::Attribute<bool>::Bind([Self] {
            const auto Live = Self.lock();
            return Live && Live->Book->View == EZvkRecordsView::Profile && Live->Book->bOwnProfile;
        }),
        FZvkClick([Self] {
            if (const auto Live = Self.lock())
            {
                // The list position must be stored before the book changes view, because
                // afterwards the list shows other rows. GoBack() restores the list from this same
                // field.
                Live->Book->ScrollOffset = Live->RecordsList->GetScrollOffset();
                Live->Book->OpenMyRacing();
            }
        }),
        "person");
    Tabs->AddSlot(MyRacing);
    struct FTab
    {
        const char* Tag;
        const char* Text;
        const char* Icon;
        EZvkRecordsView View;
    };
    for (const FTab& Tab : {FTab{"Db.RankingsTab", "Player rankings", "sdb_board", EZvkRecordsView::Rankings},
                            FTab{"Db.RecordsTab", "Map records", "flag", EZvkRecordsView::MapCatalog},
                            FTab{"Db.RecentTab", "Latest bests", "clock", EZvkRecordsView::LatestBests}})
    {
        // Copied out of the loop variable because the lambdas below outlive the list of tabs.
        const EZvkRecordsView View = Tab.View;
        auto Button = ZvkMakeIconTextButton(
            Tab.Tag, std::string(Tab.Text), hv::Attribute<bool>::Bind([Self, View] {
                const auto Live = Self.lock();
                if (!Live)
                    return false;
                const EZvkRecordsView Now = Live->Book->View;
                // A view opened from a tab keeps that tab lit: another player's profile belongs to
                // the rankings and a map board to the map records. The player's own profile lights
                // My racing instead, and the run history lights no tab.
                if (View == EZvkRecordsView::Rankings)
                    return Now == View || (Now == EZvkRecordsView::Profile && !Live->Book->bOwnProfile);
                if (View == EZvkRecordsView::MapCatalog)
                    return Now == View || Now == EZvkRecordsView::MapBoard;
                return Now == View;
            }),
            FZvkClick([Self, View] {
                if (const auto Live = Self.lock())
                    Live->Book->OnTabClicked(View);
            }),
            Tab.Icon);
        Tabs->AddSlot(Button);
    }
    return ZvkMakeTintedBox(TaggedBox("Db.Tabs", Tabs, hv::UiMargin{20.0f, 12.0f}), ZvkDbColor(ZvkDbColors::Bar), hv::UiMargin{});
}

std::shared_ptr<hv::Widget> SZvkDatabase::BuildBackRow()
{
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    // The newest entry, when it is a profile, shows its player's name in colour.
    const auto NewestProfile = [Self]() -> const FZvkRecordsSnapshot* {
        // The pointer refers into BackStack and holds only until that stack changes, so the
        // bindings use it at once and do not keep it.
        const auto Live = Self.lock();
        if (!Live || Live->Book->BackStack.empty() || Live->Book->BackStack.back().View != EZvkRecordsView::Profile)
            return nullptr;
        return &Live->Book->BackStack.back();
    };
    FZvkColoredNameArgs Look;
    // The label has two exclusive forms. For a profile the prefix and the coloured name are filled
    // and the suffix is empty; otherwise the suffix carries the whole label and the other two are
    // empty.
    Look.Prefix = hv::Attribute<std::string>::Bind([NewestProfile] { return NewestProfile() ? std::string("< Back to ") : std::string(); });
    Look.Name = hv::Attribute<std::string>::Bind([NewestProfile] {
        const FZvkRecordsSnapshot* Entry = NewestProfile();
        return Entry ? ZvkRecordCellSafeText(Entry->TitleText, TitleChars) : std::string();
    });
    Look.Suffix = hv::Attribute<std::string>::Bind([Self, NewestProfile] {
        const auto Live = Self.lock();
        // The whole label includes its leading words, so it may be longer than a bare name: 48 +
        // 12 = 60 characters.
        return Live && !NewestProfile() ? ZvkRecordCellSafeText(Live->Book->GetBackLabel(), TitleChars + 12) : std::string();
    });
    Look.Font = ZvkUiWidgetFont(14.0f, false);
    Look.ColorAndOpacity = FZvkUiStyle::GetColor("ButtonText");
    Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
    Look.bNoDarkOutline = true;
    auto Label = SZvkColoredName::Make(std::move(Look));
    Label->Tag = "Db.BackLabel";
    auto Button = ZvkMakeButton("Db.Back", Label, FZvkClick([Self] {
                                    if (const auto Live = Self.lock())
                                        Live->GoBack();
                                }),
                                2);
    auto Row = TaggedBox("Db.BackRow", Button);
    Row->HorizontalAlignment = hv::HAlign::Left;
    // Follows the same condition as the early return in GoBack(), so the button shows only while
    // there is an entry to return to.
    Row->VisibilityAttr = VisibleWhile([Self] {
        const auto Live = Self.lock();
        return Live && !Live->Book->BackStack.empty();
    });
    return Row;
}

// The title exists twice, as a coloured name on a plate for profiles and as plain text for the
// other views. Opposite visibility tests make sure that one of them shows at a time.
std::shared_ptr<hv::Widget> SZvkDatabase::BuildHero()
{
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    const auto InProfile = [Self] {
        const auto Live = Self.lock();
        return Live && Live->Book->View == EZvkRecordsView::Profile;
    };
    auto Hero = hv::MakeWidget<hv::HorizontalBox>();
    Hero->Tag = "Db.Hero";
    auto Icon = SZvkIcon::Make("person", 42.0f);
    auto IconBox = hv::MakeWidget<hv::SizeBox>(Icon);
    IconBox->HorizontalAlignment = hv::HAlign::Center;
    IconBox->VerticalAlignment = hv::VAlign::Center;
    auto Tile = ZvkSizedBox(ZvkMakeTintedBox(IconBox, ZvkDbColor(ZvkDbColors::Panel), hv::UiMargin{}), 66.0f, 66.0f);
    Tile->Tag = "Db.HeroIcon";
    Tile->VisibilityAttr = VisibleWhile(InProfile);
    Hero->AddSlot(Tile).Align(hv::HAlign::Left, hv::VAlign::Top).Pad(hv::UiMargin{0.0f, 0.0f, 16.0f, 0.0f});

    auto Texts = hv::MakeWidget<hv::VerticalBox>();
    FZvkColoredNameArgs ProfileLook;
    ProfileLook.Name = hv::Attribute<std::string>::Bind([Self] {
        const auto Live = Self.lock();
        // Player names and titles come from received data, so they pass through the cell text
        // cleaner and are cut to 48 characters before being drawn.
        return Live ? ZvkRecordCellSafeText(Live->Book->GetTitleText(), TitleChars) : std::string();
    });
    ProfileLook.Font = ZvkUiWidgetFont(29.0f, true);
    ProfileLook.ColorAndOpacity = FZvkUiStyle::GetColor("NameInk");
    ProfileLook.ShadowOffset = {0.0f, 0.0f};
    ProfileLook.bNoDarkOutline = true;
    ProfileLook.bDarkBacking = true;
    auto ProfileName = SZvkColoredName::Make(std::move(ProfileLook));
    ProfileName->Tag = "Db.ProfileName";
    auto Plate = ZvkMakeTintedBox(ProfileName, ZvkUiDisplayColor(FZvkUiStyle::GetColor("NameSurface")), hv::UiMargin{9.0f, 3.0f});
    Plate->VisibilityAttr = VisibleWhile(InProfile);
    Texts->AddSlot(Plate).Align(hv::HAlign::Left, hv::VAlign::Top);
    auto Title = ZvkMakeCellText(hv::Attribute<std::string>::Bind([Self] {
                                     const auto Live = Self.lock();
                                     return Live ? ZvkRecordCellSafeText(Live->Book->GetTitleText(), TitleChars) : std::string();
                                 }),
                                 29.0f, true, false);
    Title->Tag = "Db.Title";
    // Negates the very test used for the plate and the icon, so the two titles cannot drift apart
    // when the profile condition changes.
    Title->VisibilityAttr = VisibleWhile([InProfile] { return !InProfile(); });
    Texts->AddSlot(Title);

    FZvkColoredNameArgs SummaryLook;
    const auto InHistory = [Self] {
        const auto Live = Self.lock();
        return Live && Live->Book->View == EZvkRecordsView::RunHistory;
    };
    // Only the run history names its player here, because its title line is not drawn as a
    // coloured name.
    SummaryLook.Name = hv::Attribute<std::string>::Bind([Self, InHistory] {
        const auto Live = Self.lock();
        return Live && InHistory() ? ZvkRecordCellSafeText(Live->Book->RunHistoryTarget.PlayerName, TitleChars) : std::string();
    });
    SummaryLook.Suffix = hv::Attribute<std::string>::Bind([Self, InHistory] {
        const auto Live = Self.lock();
        if (!Live)
            return std::string();
        // The separator belongs to the name before it. The history reads as name, dot, summary;
        // other views start directly with the summary.
        return (InHistory() ? std::string(" \xC2\xB7 ") : std::string()) + Live->Book->SummaryText;
    });
    SummaryLook.Font = ZvkUiWidgetFont(16.0f, false);
    // Coloured names take linear colours.
    SummaryLook.ColorAndOpacity = ZvkCachedCssColor(ZvkDbColors::Dim);
    SummaryLook.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
    SummaryLook.bNoDarkOutline = true;
    auto Summary = SZvkColoredName::Make(std::move(SummaryLook));
    Summary->Tag = "Db.SummaryLine";
    Texts->AddSlot(Summary).Pad(hv::UiMargin{0.0f, 5.0f, 0.0f, 0.0f});
    Hero->AddSlot(Texts).Fill(1.0f);
    return Hero;
}

std::shared_ptr<hv::Widget> SZvkDatabase::BuildFilterBar()
{
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    auto Bar = MakeWrap(18.0f, 8.0f);
    // Bar is captured by reference, which is fine only because this helper runs while the function
    // is still building. The control callbacks outlive it and capture Self by value.
    const auto AddFilterField = [&Bar](const char* Label, float Width, std::shared_ptr<hv::Widget> Control) {
        auto Field = hv::MakeWidget<hv::VerticalBox>();
        Field->AddSlot(ZvkMakeCellText(std::string(Label), 15.0f, false, false)).Pad(hv::UiMargin{0.0f, 0.0f, 0.0f, 5.0f});
        Field->AddSlot(ZvkSizedBox(std::move(Control), -1.0f, 36.0f));
        Bar->AddSlot(ZvkSizedBox(Field, Width, -1.0f)).Align(hv::HAlign::Left, hv::VAlign::Bottom);
    };
    AddFilterField("Movement style", 170.0f,
                   ZvkMakeComboBox("Db.Style", StyleOptions, hv::Attribute<int32_t>::Bind([Self] {
                                       const auto Live = Self.lock();
                                       // The clamp keeps the index inside the five entries of
                                       // StyleOptions, whatever the book holds.
                                       return Live ? std::clamp(Live->Book->StyleIndex, 0, 4) : 0;
                                   }),
                                   [Self](int32_t Index) {
                                       if (const auto Live = Self.lock())
                                           Live->Book->OnStyleChosen(Index);
                                   }));
    auto Category = hv::MakeWidget<hv::HorizontalBox>();
    // The two buttons act as one switch: 0 is normal and 1 is TAS, the same numbers
    // RowsFormOneBoard() compares with a row's category. The lit button is read from the book, so
    // a click shows only once the book has taken it.
    for (const int32_t Index : {0, 1})
    {
        auto Button = ZvkMakeTextButton(Index == 0 ? "Db.CategoryNormal" : "Db.CategorySegmented", std::string(Index == 0 ? "Normal" : "TAS"),
                                        FZvkClick([Self, Index] {
                                            if (const auto Live = Self.lock())
                                                Live->Book->OnCategoryChosen(Index);
                                        }),
                                        2, hv::Attribute<bool>::Bind([Self, Index] {
                                            const auto Live = Self.lock();
                                            return Live && Live->Book->Category == Index;
                                        }));
        Category->AddSlot(Button).Fill(1.0f);
    }
    AddFilterField("Run category", 250.0f, Category);
    AddFilterField("Modifiers", 260.0f,
                   ZvkMakeComboBox("Db.Modifiers", ModifierOptions, hv::Attribute<int32_t>::Bind([Self] {
                                       const auto Live = Self.lock();
                                       if (!Live)
                                           return 0;
                                       const int32_t Count = Live->Book->ModifierEntryCount();
                                       // A modifier mask is its own entry index, capped at Count -
                                       // 1, and the index Count stands for any modifiers. With a
                                       // count of 8, mask 3 selects entry 3 and any modifiers
                                       // selects entry 8.
                                       return Live->Book->bAnyModifiers ? Count : std::min<int32_t>(Live->Book->ModifierMask, Count - 1);
                                   }),
                                   [Self](int32_t Index) {
                                       if (const auto Live = Self.lock())
                                           Live->Book->OnModifiersChosen(Index);
                                   }));
    auto Link = ZvkMakeTextLink("Db.Help", std::string("How points work"), FZvkClick([Self] {
                                    // Flips the same flag as the F1 key; the help panel is bound
                                    // to it and needs no rebuild.
                                    if (const auto Live = Self.lock())
                                        Live->Book->bShowPointsHelp = !Live->Book->bShowPointsHelp;
                                }));
    auto LinkBox = ZvkSizedBox(Link, -1.0f, 36.0f);
    LinkBox->VerticalAlignment = hv::VAlign::Center;
    Bar->AddSlot(LinkBox).Align(hv::HAlign::Left, hv::VAlign::Bottom);
    return Bar;
}

// All tools are built once and shown or hidden by view. The search text, sort and period live in
// the book, so they do not depend on which tools are visible.
std::shared_ptr<hv::Widget> SZvkDatabase::BuildToolbar()
{
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    const auto InView = [Self](std::vector<EZvkRecordsView> Views) {
        return [Self, Views] {
            const auto Live = Self.lock();
            return Live && std::find(Views.begin(), Views.end(), Live->Book->View) != Views.end();
        };
    };
    auto Bar = MakeWrap(12.0f, 8.0f);

    FZvkTextFieldArguments Find;
    Find.Tag = "Db.Find";
    Find.HintText = hv::Attribute<std::string>::Bind([Self] {
        const auto Live = Self.lock();
        return Live ? Live->Book->GetSearchHint() : std::string();
    });
    Find.OnTextChanged.Bind([Self](const std::string& Text) {
        const auto Live = Self.lock();
        // Text equal to the book's is not new input. Without this check, text written to the box
        // from the book could come back as if it had been typed.
        if (!Live || Text == Live->Book->SearchText)
            return;
        Live->Book->OnSearchTextChanged(Text);
        // The box shows what the book keeps: a text past the limit is cut.
        if (Live->SearchBox && Live->SearchBox->GetText() != Live->Book->SearchText)
            Live->SearchBox->SetText(Live->Book->SearchText);
    });
    Find.OnTextCommitted.Bind([Self](const std::string&, hv::TextCommit How) {
        // Only Enter commits a search; leaving the box in another way does not.
        if (const auto Live = Self.lock(); Live && How == hv::TextCommit::OnEnter)
            Live->Book->OnSearchCommitted();
    });
    // The field maker gets the address of the member, so SearchBox is the way back to the inner
    // text box. SyncWithBook() and the handler above test it for null before use.
    Find.OutTextBox = &SearchBox;
    auto Search = ZvkSizedBox(ZvkMakeTextField(std::move(Find)), 320.0f, 38.0f);
    // Profiles, single map boards and run histories are already narrowed to one player or map, so
    // they offer no search.
    Search->VisibilityAttr = VisibleWhile(InView({EZvkRecordsView::Rankings, EZvkRecordsView::MapCatalog, EZvkRecordsView::LatestBests}));
    Bar->AddSlot(Search);

    auto Sort = ZvkSizedBox(ZvkMakeComboBox("Db.Sort", SortOptions,
                                            hv::Attribute<int32_t>::Bind(
                                                [Self]
                                                {
                                                    const auto Live = Self.lock();
                                                    return Live ? std::clamp(Live->Book->SortIndex, 0, 4) : 0;
                                                }),
                                            [Self](int32_t Index)
                                            {
                                                if (const auto Live = Self.lock())
                                                    Live->Book->OnSortChosen(Index);
                                            }),
                            210.0f, 38.0f);
    // Limited to the rankings, the one view where SortIndex also changes the rank heading.
    Sort->VisibilityAttr = VisibleWhile(InView({EZvkRecordsView::Rankings}));
    Bar->AddSlot(Sort);

    auto Period = ZvkSizedBox(ZvkMakeComboBox("Db.Period", PeriodOptions,
                                              hv::Attribute<int32_t>::Bind(
                                                  [Self]
                                                  {
                                                      const auto Live = Self.lock();
                                                      return Live ? std::clamp(Live->Book->PeriodIndex, 0, 4) : 0;
                                                  }),
                                              [Self](int32_t Index)
                                              {
                                                  if (const auto Live = Self.lock())
                                                      Live->Book->OnPeriodChosen(Index);
                                              }),
                              170.0f, 38.0f);
    Period->VisibilityAttr = VisibleWhile(InView({EZvkRecordsView::LatestBests}));
    Bar->AddSlot(Period);

    auto Reset = ZvkMakeTextButton("Db.Reset", std::string("Clear filters"), FZvkClick([Self] {
                                       if (const auto Live = Self.lock())
                                           Live->Book->ClearFilters();
                                   }),
                                   2);
    // Hidden in the run history, as the filter bar is. Refresh has no such condition and stays
    // available in every view.
    Reset->VisibilityAttr = VisibleWhile([Self] {
        const auto Live = Self.lock();
        return Live && Live->Book->View != EZvkRecordsView::RunHistory;
    });
    Bar->AddSlot(Reset).Align(hv::HAlign::Left, hv::VAlign::Center);
    Bar->AddSlot(ZvkMakeTextButton("Db.Execute", std::string("Refresh \xC2\xB7 F5"), FZvkClick([Self] {
                                       if (const auto Live = Self.lock())
                                           Live->Book->Refresh();
                                   }),
                                   2))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    return Bar;
}

// Stacks the list and the empty message in one overlay. The list makes its rows on request through
// GenerateRow(), so it copies no row data and follows the book's current page.
std::shared_ptr<hv::Widget> SZvkDatabase::BuildGrid()
{
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    // The header must exist before the list and the rows, since the list points to it and each row
    // gets it to place its cells in the columns.
    HeaderRow = hv::MakeWidget<hv::HeaderRow>();
    HeaderRow->Tag = "Db.Header";
    HeaderRow->Height = 36.0f;
    HeaderRow->Font = ZvkUiWidgetFont(15.0f, true);
    HeaderRow->Background = hv::UiBrush::Color(ZvkDbColor(ZvkDbColors::Bar));
    HeaderRow->TextColor = ZvkDbColor(ZvkDbColors::Dim);
    HeaderRow->TextIndent = 10.0f;
    RecordsList = hv::MakeWidget<hv::ListView>();
    RecordsList->Tag = "Db.List";
    RecordsList->Header = HeaderRow;
    RecordsList->RowHeight = 42.0f;
    // The list selects nothing itself; a click reaches the book through the OnClicked function
    // that GenerateRow() gives each row.
    RecordsList->Selection = hv::SelectionMode::None;
    RecordsList->ItemCount = hv::Attribute<int32_t>::Bind([Self] {
        const auto Live = Self.lock();
        return Live ? static_cast<int32_t>(Live->Book->Rows.size()) : 0;
    });
    // The callback holds the window weakly, as the list is owned by the window; once the window is
    // gone it yields no row.
    RecordsList->OnGenerateRow = [Self](int32_t Index) -> std::shared_ptr<hv::Widget> {
        const auto Live = Self.lock();
        return Live ? Live->GenerateRow(Index) : nullptr;
    };

    auto Empty = hv::MakeWidget<hv::VerticalBox>();
    auto Headline = ZvkMakeCellText(hv::Attribute<std::string>::Bind([Self] {
                                        const auto Live = Self.lock();
                                        return Live ? Live->Book->GetEmptyText() : std::string();
                                    }),
                                    20.0f, true, false);
    Headline->Tag = "Db.EmptyText";
    Headline->Justification = hv::TextJustify::Center;
    Empty->AddSlot(Headline).Align(hv::HAlign::Center, hv::VAlign::Top);
    // Shows the same StatusText as the bar at the bottom, so the reason for an empty page stands
    // where the rows would be.
    auto Detail = ZvkMakeCellText(hv::Attribute<std::string>::Bind([Self] {
                                      const auto Live = Self.lock();
                                      return Live ? Live->Book->StatusText : std::string();
                                  }),
                                  17.0f, false, true);
    Detail->bAutoWrapText = true;
    Detail->bEllipsisOnOverflow = false;
    Detail->Justification = hv::TextJustify::Center;
    Empty->AddSlot(Detail).Align(hv::HAlign::Center, hv::VAlign::Top).Pad(hv::UiMargin{0.0f, 6.0f, 0.0f, 0.0f});
    auto EmptyBox = hv::MakeWidget<hv::SizeBox>(Empty);
    EmptyBox->Tag = "Db.Empty";
    EmptyBox->MaxDesiredWidth = 650.0f;
    // Tied to the rows alone, so the message covers an empty page whatever the cause; the book
    // chooses the wording.
    EmptyBox->VisibilityAttr = VisibleWhile([Self] {
        const auto Live = Self.lock();
        return Live && Live->Book->Rows.empty();
    });

    auto Grid = hv::MakeWidget<hv::Overlay>();
    Grid->Tag = "Db.Grid";
    Grid->AddSlot(RecordsList);
    Grid->AddSlot(EmptyBox).Align(hv::HAlign::Center, hv::VAlign::Center);
    return Grid;
}

// The count and the state of both page buttons are asked from the book through bindings, so a new
// page needs no rebuild of this bar.
std::shared_ptr<hv::Widget> SZvkDatabase::BuildResultsBar()
{
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    auto Bar = hv::MakeWidget<hv::HorizontalBox>();
    auto Count = ZvkMakeCellText(hv::Attribute<std::string>::Bind([Self] {
                                     const auto Live = Self.lock();
                                     return Live ? Live->Book->GetCountText() : std::string();
                                 }),
                                 16.0f, false, true);
    Count->Tag = "Db.ResultsTab";
    Bar->AddSlot(Count).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Bar->AddSlot(ZvkMakeTextButton("Db.Prev", std::string("Previous page"), FZvkClick([Self] {
                                       if (const auto Live = Self.lock())
                                           Live->Book->ShowPreviousPage();
                                   }),
                                   2, false, hv::Attribute<bool>::Bind([Self] {
                                       const auto Live = Self.lock();
                                       return Live && Live->Book->CanShowPreviousPage();
                                   })));
    Bar->AddSlot(ZvkMakeTextButton("Db.Next", std::string("Next page"), FZvkClick([Self] {
                                       if (const auto Live = Self.lock())
                                           Live->Book->ShowNextPage();
                                   }),
                                   2, false, hv::Attribute<bool>::Bind([Self] {
                                       const auto Live = Self.lock();
                                       return Live && Live->Book->CanShowNextPage();
                                   })))
        .Pad(hv::UiMargin{8.0f, 0.0f, 0.0f, 0.0f});
    return Bar;
}

// Builds the widget for one position on the page. The row gets its data, its callbacks and the
// book's current column keys, which must be the ones RebuildRecordsColumns() put into the header.
std::shared_ptr<hv::Widget> SZvkDatabase::GenerateRow(int32_t Index)
{
    // The list asks by number while the book may already hold a shorter page, so an index out of
    // range gives no widget.
    if (Index < 0 || static_cast<size_t>(Index) >= Book->Rows.size())
        return nullptr;
    SDbRow::FArguments Row;
    Row.Row = Book->Rows[static_cast<size_t>(Index)];
    const std::string Own = Arguments.OwnFingerprint ? Arguments.OwnFingerprint() : std::string();
    // An unknown own fingerprint must mark nothing. Without the empty test it would equal the
    // blank fingerprint of any row that has none.
    Row.bMe = !Own.empty() && hv::ZvkEqualsIgnoreCase(Own, FZvkDbQuery::CellText(Row.Row, "fingerprint"));
    // The time of the run whose history is open; the row measures its gap column against it.
    Row.ReferenceSeconds = Book->RunHistoryTarget.Seconds;
    Row.RowIndex = Index;
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    // The callbacks keep the record itself, not its index. After a page change the same index
    // could mean another run, but the held record stays the one that was clicked.
    const FZvkRecordRow Held = Row.Row;
    Row.OnAction = [Self, Held](const std::string& Action) {
        if (const auto Live = Self.lock())
            Live->OnRowAction(Held, Action);
    };
    Row.OnClicked = [Self, Held] {
        if (const auto Live = Self.lock())
            Live->OnRowClicked(Held);
    };
    // The widget must be owned before Construct() runs, the same two steps as in Make().
    auto Made = hv::MakeWidget<SDbRow>(std::move(Row), HeaderRow);
    Made->Construct(Book->Columns);
    return Made;
}

void SZvkDatabase::OnRowClicked(const FZvkRecordRow& Row)
{
    // Saved before the book acts, because the click may open another view and the old position
    // would be lost.
    Book->ScrollOffset = RecordsList->GetScrollOffset();
    Book->OnRowClicked(Row);
}

void SZvkDatabase::OnRowAction(const FZvkRecordRow& Row, const std::string& Action)
{
    // An action can change the view just as a row click can, so the position is saved here too.
    Book->ScrollOffset = RecordsList->GetScrollOffset();
    Book->HandleRowAction(Row, Action);
}

// Shared by the back button and Alt+Left. It does nothing when there is no earlier view.
void SZvkDatabase::GoBack()
{
    if (Book->BackStack.empty())
        return;
    Book->GoBack();
    // Brings the widgets up to the restored view now instead of at the next tick, so the scroll
    // offset below is applied to that view's list and not to the one being left.
    SyncWithBook();
    RecordsList->SetScrollOffset(static_cast<float>(Book->ScrollOffset));
    // The back button hides when the last entry is used, so the window takes the keyboard itself
    // and its keys go on working.
    if (hv::UiApp* App = GetApp())
        App->SetKeyboardFocus(shared_from_this());
}

// Replaces the whole header from Book->Columns, in that order. The headings depend on view and
// sort as well as on the key, so they are made anew even when the keys are the same.
void SZvkDatabase::RebuildRecordsColumns()
{
    HeaderRow->Columns.clear();
    for (const std::string& Key : Book->Columns)
    {
        hv::ListColumn Column;
        Column.Id = Key;
        Column.Label = ZvkRecordsColumnLabel(*Book, Key);
        Column.FillWeight = ColumnWeight(Key);
        HeaderRow->Columns.push_back(std::move(Column));
    }
    // Rows made earlier have cells for the old columns, so the list must ask for them again.
    RecordsList->RequestRefresh();
    RebuildDetailsPanel();
}

void SZvkDatabase::RebuildStandingsPanel()
{
    // The three boxes are made together in Construct(); until then there is nothing to fill.
    if (!StandingsBox || !StyleStandingsBox || !StandingsPanel)
        return;
    // All three are emptied first, since the new view may have no tiles, chips or note and the old
    // ones must not stay.
    StandingsBox->ClearChildren();
    StyleStandingsBox->ClearChildren();
    StandingsPanel->ClearChildren();
    const FZvkStandings Standings = ZvkBuildStandings(*Book, Arguments.OwnFingerprint ? Arguments.OwnFingerprint() : std::string());
    int32_t Index = 0;
    for (const FZvkStandingTile& Tile : Standings.Tiles)
    {
        auto Pair = hv::MakeWidget<hv::VerticalBox>();
        auto Label = ZvkMakeCellText(Tile.Label, 16.0f, false, true);
        Label->Tag = "Db.FactLabel" + std::to_string(Index);
        auto Value = ZvkMakeCellText(Tile.Value, 28.0f, true, false);
        Value->Tag = "Db.FactValue" + std::to_string(Index);
        Pair->AddSlot(Label);
        Pair->AddSlot(Value).Pad(hv::UiMargin{0.0f, 3.0f, 0.0f, 6.0f});
        auto Box = hv::MakeWidget<hv::SizeBox>(Pair);
        Box->MinDesiredWidth = 190.0f;
        // The number goes up only here, after the label and the value have used it, so the parts
        // of the first tile are Db.FactLabel0, Db.FactValue0 and Db.Fact0.
        Box->Tag = "Db.Fact" + std::to_string(Index++);
        StandingsBox->AddSlot(Box);
    }
    for (const auto& [Style, Text] : Standings.Chips)
    {
        auto Chip = ZvkMakeCellText(Text, 16.0f, false, true);
        // Numbered by style index, not by position. With style 2 chosen, the chips are tagged 0,
        // 1, 3 and 4, so a tag keeps its style.
        Chip->Tag = "Db.Standing" + std::to_string(Style);
        StyleStandingsBox->AddSlot(Chip);
    }
    if (!Standings.Note.empty())
    {
        auto Note = ZvkMakeCellText(Standings.Note, 15.0f, false, true);
        Note->Tag = "Db.Note";
        StandingsPanel->AddSlot(Note);
    }
    RebuildDetailsPanel();
}

// Fills the panel below the list for the run in Book->DetailsRow, or leaves it empty when there is
// none.
void SZvkDatabase::RebuildDetailsPanel()
{
    if (!DetailsPanel)
        return;
    // Both rebuild methods end with a call to this one, so a single change runs it twice; clearing
    // first keeps the panel from being added again.
    DetailsPanel->ClearChildren();
    // A shared pointer of its own, not a reference to the book's field: the history button
    // captures it and still has the run after DetailsRow is reset.
    const FZvkRecordRow Row = Book->DetailsRow;
    if (!Row)
        return;
    const std::weak_ptr<SZvkDatabase> Self = Weak();
    auto Title = hv::MakeWidget<hv::HorizontalBox>();
    auto Heading = ZvkMakeCellText("Run details \xC2\xB7 " + FZvkDbQuery::CellText(Row, "time"), 19.0f, true, false);
    Heading->Tag = "Db.DetailsTitle";
    Title->AddSlot(Heading).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    // Inside a run history the button would only lead back to the same list.
    if (Book->View != EZvkRecordsView::RunHistory)
    {
        // Worked out once for this row, then used for both the enabled state and the tooltip, so
        // the two agree.
        const bool bTraceable = Book->HasRunHistoryTarget(Row);
        auto History = ZvkMakeTextButton("Db.RunHistory", std::string("Run history"), FZvkClick([Self, Row] {
                                             if (const auto Live = Self.lock())
                                             {
                                                 Live->Book->ScrollOffset = Live->RecordsList->GetScrollOffset();
                                                 Live->Book->OpenRunHistory(Row);
                                             }
                                         }),
                                         2, false, bTraceable);
        History->ToolTipText = std::string(bTraceable ? "Show this player's completed runs on this exact map, style, modifier and category board."
                                                      : "Run history needs a player identity and exact board. Names alone cannot identify a player.");
        Title->AddSlot(History).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin{0.0f, 0.0f, 8.0f, 0.0f});
    }
    Title->AddSlot(ZvkMakeTextButton("Db.DetailsClose", std::string("Close details"), FZvkClick([Self] {
                                         if (const auto Live = Self.lock())
                                             Live->Book->DetailsRow.reset();
                                     }),
                                     2))
        .Align(hv::HAlign::Left, hv::VAlign::Center);

    auto Facts = MakeWrap(24.0f, 10.0f);
    static const std::pair<const char*, const char*> Keys[] = {
        {"max_speed", "Max speed (ups)"}, {"avg_speed", "Average speed (ups)"}, {"distance", "Distance (u)"}, {"date", "Recorded"}};
    for (const auto& [Key, Label] : Keys)
    {
        auto Pair = hv::MakeWidget<hv::VerticalBox>();
        Pair->AddSlot(ZvkMakeCellText(std::string(Label), 15.0f, false, true));
        // The reference time of 0.0 has no effect here, as none of the four keys is the gap
        // column.
        auto Value = ZvkMakeCellText(ZvkRecordCellText(Row, Key, 0.0), 18.0f, true, false);
        Value->Tag = std::string("Db.Detail.") + Key;
        Pair->AddSlot(Value);
        Facts->AddSlot(Pair);
    }
    auto Body = hv::MakeWidget<hv::VerticalBox>();
    Body->AddSlot(Title).Pad(hv::UiMargin{0.0f, 0.0f, 0.0f, 8.0f});
    Body->AddSlot(Facts);
    DetailsPanel->AddSlot(ZvkMakeTintedBox(Body, ZvkDbColor(ZvkDbColors::Panel), hv::UiMargin{14.0f}));
}

// Collects the book fields whose change calls for a rebuild. A field newly used by the rebuild
// methods must be added here and to FShown, or its changes will not show. Values read through
// bound attributes do not belong here.
SZvkDatabase::FShown SZvkDatabase::ReadShown() const
{
    FShown Now;
    Now.View = Book->View;
    Now.Columns = Book->Columns;
    // Copies shared pointers, not the records, so taking this snapshot on each tick stays cheap.
    Now.Rows = Book->Rows;
    Now.DetailsRow = Book->DetailsRow;
    Now.ReplyHeader = Book->ReplyHeader;
    Now.StyleRanks = Book->StyleRanks;
    Now.PageOffset = Book->PageOffset;
    Now.StyleIndex = Book->StyleIndex;
    Now.SortIndex = Book->SortIndex;
    Now.PeriodIndex = Book->PeriodIndex;
    Now.Category = Book->Category;
    Now.ModifierMask = Book->ModifierMask;
    Now.bAnyModifiers = Book->bAnyModifiers;
    return Now;
}

// Compares the book with what was last built and rebuilds only on a difference. It is safe to call
// repeatedly: without a change it leaves the widgets, and with them focus and scroll position,
// alone.
void SZvkDatabase::SyncWithBook()
{
    if (!bBuilt)
        return;
    // Done apart from the snapshot, because clearing filters or going back can change the search
    // text while all the compared fields stay equal. Writing only on a difference leaves the box
    // alone while the player types.
    if (SearchBox && SearchBox->GetText() != Book->SearchText)
        SearchBox->SetText(Book->SearchText);
    FShown Now = ReadShown();
    if (Now == Shown)
        return;
    // Stored before the rebuilds, so the same difference is not found again on the next tick.
    Shown = std::move(Now);
    RebuildRecordsColumns();
    RebuildStandingsPanel();
}

// The book goes first, so that whatever its tick changes is on screen in the same pass.
void SZvkDatabase::Tick(const hv::UiGeometry&, double, float)
{
    Book->Tick();
    SyncWithBook();
    // A rebuild can take away the button that held the keyboard; the window
    // takes it back so that its keys keep working.
    hv::UiApp* App = GetApp();
    if (!App)
        return;
    // bHadFocus still holds the answer of the previous tick. Focus is taken back only if it was in
    // this window and now rests nowhere; if another widget has it, it is left there.
    if (bHadFocus && !App->GetFocusedWidget())
        App->SetKeyboardFocus(shared_from_this());
    // Must come after the test above, which needs the old value.
    bHadFocus = App->IsOnFocusPath(*this);
}

// Runs up to twice for one key press: first as a preview, before the focused child sees the key,
// then again if nothing handled it. Escape and Alt+Left act in the preview, so a focused text box
// cannot swallow them. The remaining keys wait for the second pass.
hv::Reply SZvkDatabase::HandleKey(const hv::KeyEvent& Event, bool bPreview)
{
    // Offered in the preview pass only, so that one press does not reach the shortcut handler
    // twice.
    if (bPreview && Arguments.OnShortcutKey && Arguments.OnShortcutKey(Event))
        return hv::Reply::Handled();
    // A key bound to a command is left unhandled for whoever runs that command. This stands before
    // all the keys below, so such a binding wins even over Escape.
    if (Arguments.IsKeyBoundToCommand && Arguments.IsKeyBoundToCommand(Event))
        return hv::Reply::Unhandled();
    if (Event.Key == "Escape")
    {
        // The running request is cancelled first, because the close callback may end this window.
        Book->CancelRecordsRequest();
        if (Arguments.OnCloseRequested)
            Arguments.OnCloseRequested();
        return hv::Reply::Handled();
    }
    if (Event.Key == "Left" && Event.Modifiers.bAlt)
    {
        // The key counts as handled even when there is nothing to go back to, so it does not move
        // the caret in the search box instead.
        GoBack();
        return hv::Reply::Handled();
    }
    // From here on the focused child gets the key first, and the window acts only if the child
    // leaves it.
    if (bPreview)
        return hv::Reply::Unhandled();
    if (Event.Key == "F5" || (Event.Key == "R" && Event.Modifiers.bControl))
    {
        Book->Refresh();
        return hv::Reply::Handled();
    }
    if (Event.Key == "F1")
    {
        Book->bShowPointsHelp = !Book->bShowPointsHelp;
        return hv::Reply::Handled();
    }
    return hv::Reply::Unhandled();
}

hv::Reply SZvkDatabase::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event) { return HandleKey(Event, true); }

hv::Reply SZvkDatabase::OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event) { return HandleKey(Event, false); }

// Builds the entries for the window's menu bar. They hold the window weakly, so an entry clicked
// after the window has gone does nothing.
std::vector<FZvkWindowMenu> SZvkDatabase::MakeMenus(const std::weak_ptr<SZvkDatabase>& Weak)
{
    const auto Item = [Weak](const char* Text) {
        FZvkMenuItem Entry;
        Entry.Tag = std::string("Db.Menu.") + Text;
        Entry.Label = Text;
        // The label is also the command sent to HandleMenuCommand() and the end of the tag:
        // Refresh gives Db.Menu.Refresh. Changing a label therefore means changing the book's
        // command with it.
        const std::string Command = Text;
        Entry.OnClicked.Bind([Weak, Command] {
            if (const auto Live = Weak.lock())
                Live->Book->HandleMenuCommand(Command);
        });
        return Entry;
    };
    FZvkWindowMenu Records;
    Records.Title = "Records";
    Records.Items = {Item("Refresh"), Item("Export this page"), Item("Close")};
    FZvkWindowMenu Help;
    Help.Title = "Help";
    Help.Items = {Item("How points work")};
    return {std::move(Records), std::move(Help)};
}
