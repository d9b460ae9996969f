/*
 * Builds two paged, searchable map lists for the quick menu: an offline one drawn from the course
 * catalog, and a room one drawn from the ids held by the lobby client. Each page builder creates
 * its search controls and an empty MapListHost, then calls its rebuild method, which filters the
 * ids, turns them into entries and puts a fresh grid and footer into that host. Search, author,
 * sort and page handlers change the stored state and run the same rebuild, so the controls above
 * the list stay in place. Both pages share MapPage, ShownCourseIds, bMapFilterActive and
 * bRevealCurrentCourse, so these describe whichever list was rebuilt last. A pick either selects
 * the course directly or calls a vote in the room.
 */
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkGridPanels.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace
{
constexpr int32_t MapColumns = 3;
// Titles and authors come from servers: one line each, safe to draw.
constexpr int TitleChars = 64;
constexpr int AuthorChars = 40;

// The dash is U+2013; \x41 is the A that a hex escape would swallow.
const char* const SortOptions[] = {"A\xE2\x80\x93Z", "Z\xE2\x80\x93\x41", "Number: low to high", "Number: high to low"};

// Both sides are lowered, so letter case does not matter. An empty needle matches every text,
// because find returns 0 for it.
bool Contains(std::string_view Text, std::string_view Needle)
{
    return hv::ZvkLowerAscii(Text).find(hv::ZvkLowerAscii(Needle)) != std::string::npos;
}

std::string CutSearch(const std::string& Text)
{
    // Whole characters only: never split a UTF-8 sequence at the cut.
    return ZvkTruncateText(Text, int(SZvkQuickMenu::MapSearchChars));
}

// Falls back to the id when the catalog lacks the course or holds it without a title, so a row
// never loses its label for want of a title.
std::string TitleOf(const std::string& Id)
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(Id);
    return Course && !Course->Title.empty() ? Course->Title : Id;
}

FZvkMapEntry EntryOf(const std::string& Id)
{
    FZvkMapEntry Entry;
    Entry.Id = Id;
    Entry.Title = TitleOf(Id);
    // A lowered copy of the shown title, so an untitled course gets its id as the key.
    Entry.SortKey = hv::ZvkLowerAscii(Entry.Title);
    Entry.Author = ZvkCourseAuthor(Id);
    return Entry;
}

// Trims as the two filter methods do, so a search of spaces alone counts as no filter here and
// also hides nothing there.
bool IsSearchActive(const std::string& Text)
{
    return !ZvkTrimSpaces(Text).empty();
}
}

// Rounds up: a full page of MapRowsPerPage ids gives 1, and one id more gives 2. An empty list
// still counts as one page, which keeps the upper bound in TurnMapPage at 0 or above and lets the
// footer read "Page 1 of 1".
int32_t SZvkQuickMenu::CountMapPages() const
{
    return std::max<int32_t>(1, (int32_t(ShownCourseIds.size()) + MapRowsPerPage - 1) / MapRowsPerPage);
}

// Lists the catalog ordered by title and narrowed by ChangeMapFilter. The result is the display
// order, because RebuildChangeMapList does not sort again.
std::vector<std::string> SZvkQuickMenu::FilterChangeMapCourses() const
{
    const std::string Search = ZvkTrimSpaces(ChangeMapFilter);
    std::vector<const FZvkCourseInfo*> Courses;
    for (const FZvkCourseInfo& Course : FZvkCourseCatalog::Get().GetCourseIds())
        Courses.push_back(&Course);
    // Equal titles are ordered by id, so courses that share a title keep the same places from one
    // rebuild to the next.
    std::stable_sort(Courses.begin(), Courses.end(), [](const FZvkCourseInfo* A, const FZvkCourseInfo* B) {
        const int Order = hv::ZvkCompareIgnoreCase(A->Title, B->Title);
        return Order != 0 ? Order < 0 : hv::ZvkCompareIgnoreCase(A->Id, B->Id) < 0;
    });
    std::vector<std::string> Ids;
    // Title and id are tested separately, so a search cannot match across the two. Authors are not
    // searched on this page.
    for (const FZvkCourseInfo* Course : Courses)
        if (Search.empty() || Contains(Course->Title.empty() ? Course->Id : Course->Title, Search) || Contains(Course->Id, Search))
            Ids.push_back(Course->Id);
    return Ids;
}

// Keeps the order and any repeats of RoomCourseIds; sorting happens later, on the entries. Without
// a live host or a lobby client the list is empty.
std::vector<std::string> SZvkQuickMenu::FilterOfferedCourses() const
{
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    if (!Client)
        return {};
    const std::string Search = ZvkTrimSpaces(MapSearchText);
    std::vector<std::string> Ids;
    for (const std::string& Id : Client->RoomCourseIds)
    {
        const std::string Author = ZvkCourseAuthor(Id);
        // The author must match as a whole, ignoring case, while the search below accepts any part
        // of the text.
        if (!MapAuthorFilter.empty() && !hv::ZvkEqualsIgnoreCase(Author, MapAuthorFilter))
            continue;
        // Title, id and author are joined by spaces, so one search can run across them: title
        // "Dune", id "dune_2" and author "Kim" are matched by "2 kim".
        if (!Search.empty() && !Contains(TitleOf(Id) + " " + Id + " " + Author, Search))
            continue;
        Ids.push_back(Id);
    }
    return Ids;
}

void SZvkQuickMenu::OnChangeMapFilterChanged(const std::string& Text)
{
    const std::string Cut = CutSearch(Text);
    // The search ignores case, so a change of case alone would give the same list. Returning here
    // spares the rebuild and keeps the current page.
    if (hv::ZvkEqualsIgnoreCase(Cut, ChangeMapFilter))
        return;
    ChangeMapFilter = Cut;
    // Cleared before the rebuild, since BuildMapListPanel would otherwise replace page 0 with the
    // page that holds the current course.
    bRevealCurrentCourse = false;
    MapPage = 0;
    RebuildChangeMapList();
}

void SZvkQuickMenu::OnMapSearchChanged(const std::string& Text)
{
    MapSearchText = CutSearch(Text);
    bRevealCurrentCourse = false;
    MapPage = 0;
    RebuildMapsList();
}

// Option indexes MapAuthorOptions, where entry 0 stands for all authors and is stored as an empty
// filter. The full name is stored, not the shortened text the combo box shows.
void SZvkQuickMenu::OnAuthorChosen(int32_t Option)
{
    if (Option < 0 || Option >= int32_t(MapAuthorOptions.size()))
        return;
    MapAuthorFilter = Option == 0 ? std::string() : MapAuthorOptions[size_t(Option)];
    bRevealCurrentCourse = false;
    MapPage = 0;
    RebuildMapsList();
}

// A negative option is ignored. An option past the last label is stored as -1, which the sort
// combo box shows as its first entry.
void SZvkQuickMenu::OnMapSortChosen(int32_t Option)
{
    if (Option < 0)
        return;
    MapSortIndex = Option < int32_t(std::size(SortOptions)) ? Option : -1;
    bRevealCurrentCourse = false;
    MapPage = 0;
    RebuildMapsList();
}

void SZvkQuickMenu::TurnMapPage(int32_t Delta)
{
    // With three pages, going forward from page index 2 clamps back to 2, and the call ends
    // without a rebuild.
    const int32_t Turned = std::clamp(MapPage + Delta, 0, CountMapPages() - 1);
    if (Turned == MapPage)
        return;
    MapPage = Turned;
    // MapPage is shared, so the open page decides which list is rebuilt.
    if (Page == EZvkQuickPage::ChangeMap)
        RebuildChangeMapList();
    else if (Page == EZvkQuickPage::Maps)
        RebuildMapsList();
}

// Decides whether the random button has anything to do: the open page must allow a map change now,
// and the list must hold an id other than the current one. The change-map page needs to be
// offline; the room page needs to be online with either map sessions or the right to call a vote.
bool SZvkQuickMenu::HasOtherListedCourse() const
{
    const auto Live = Host.lock();
    if (!Live)
        return false;
    std::string Current;
    if (Page == EZvkQuickPage::ChangeMap)
    {
        if (Live->IsOnline())
            return false;
        Current = Live->GetCourseId();
    }
    else if (Page == EZvkQuickPage::Maps)
    {
        if (!Live->IsOnline() || (!MapSessions() && !CanCallVote()))
            return false;
        Current = Live->GetRoomCourse();
    }
    else
        return false;
    // Looks at the whole filtered list, not just the visible page. With an empty current id, any
    // non-empty id counts as another course.
    return std::any_of(ShownCourseIds.begin(), ShownCourseIds.end(), [&](const std::string& Id) { return !hv::ZvkEqualsIgnoreCase(Id, Current); });
}

void SZvkQuickMenu::PickRandomCourse()
{
    // Repeats the button's test at the moment of the click, because the connection or voting state
    // may have changed. It also establishes that Host can be locked, which the next lines rely on.
    if (!HasOtherListedCourse())
        return;
    const auto Live = Host.lock();
    const std::string Current = Page == EZvkQuickPage::ChangeMap ? Live->GetCourseId() : Live->GetRoomCourse();
    std::vector<std::string> Choices;
    // Leaves out empty ids, the current course and repeats that differ only in case, so each
    // course has the same chance. From "a", "A", "b" and "c" with "c" current, the choices are "a"
    // and "b".
    for (const std::string& Id : ShownCourseIds)
        if (!Id.empty() && !hv::ZvkEqualsIgnoreCase(Id, Current) &&
            std::none_of(Choices.begin(), Choices.end(), [&](const std::string& Taken) { return hv::ZvkEqualsIgnoreCase(Taken, Id); }))
            Choices.push_back(Id);
    // Still needed after the test above, which accepts an empty id as another course. With no
    // choices, size() - 1 below would wrap around to a huge index.
    if (Choices.empty())
        return;
    std::random_device Seed;
    std::minstd_rand Draw(Seed());
    // Both bounds of the distribution are inclusive, hence size() - 1.
    const std::string& Chosen = Choices[std::uniform_int_distribution<size_t>(0, Choices.size() - 1)(Draw)];
    FZvkLobbyClient* Client = Live->GetLobbyClient();
    // Map sessions and the offline page switch course directly. The votes below need a client, so
    // without one the direct path is taken too.
    if (Page == EZvkQuickPage::ChangeMap || MapSessions() || !Client)
    {
        Live->SelectCourse(Chosen, Live->GetStyleName());
        return;
    }
    // Without a filter the server draws the course itself.
    if (bMapFilterActive)
        Client->Votes->CallVote("map", Chosen, 0);
    else
        Client->Votes->CallVote("random", "", 0);
    Live->CloseMenu();
}

// The footer is made anew with each list rebuild. CountText is therefore a fixed string, while the
// page text and the button tests read the menu's state through callbacks.
std::shared_ptr<hv::Widget> SZvkQuickMenu::MakeMapFooter(const std::string& RandomTag, const std::string& CountTag, const std::string& CountText)
{
    // The menu holds these widgets through MapListHost, so a strong pointer in their callbacks
    // would form a cycle and keep the menu alive.
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto Footer = hv::MakeWidget<hv::HorizontalBox>();
    Footer->AddSlot(MakeChoiceButton("QuickBack", "Back", [](const SZvkQuickMenu&) { return true; }, [](SZvkQuickMenu& Menu) { Menu.GoBack(); }, 0, 96.0f));
    Footer->AddSlot(MakeChoiceButton(
                        RandomTag, "Random \xE2\x96\xB6", [](const SZvkQuickMenu& Menu) { return Menu.HasOtherListedCourse(); },
                        [](SZvkQuickMenu& Menu) { Menu.PickRandomCourse(); }, 0, 96.0f))
        .Pad({8.0f, 0.0f, 0.0f, 0.0f});
    // The tests of both arrows mirror the clamp in TurnMapPage: no step back from page 0 and none
    // forward from the last page.
    Footer->AddSlot(MakeChoiceButton(
                        "MapPrev", "\xE2\x97\x80", [](const SZvkQuickMenu& Menu) { return Menu.MapPage > 0; }, [](SZvkQuickMenu& Menu) { Menu.TurnMapPage(-1); },
                        0, 40.0f))
        .Pad({14.0f, 0.0f, 0.0f, 0.0f});
    auto PageText = ZvkMakeText(hv::Attribute<std::string>::Bind([Self] {
                                    const auto Menu = Self.lock();
                                    // MapPage counts from 0 and the text from 1, so index 0 of
                                    // three pages reads "Page 1 of 3".
                                    return Menu ? "Page " + std::to_string(Menu->MapPage + 1) + " of " + std::to_string(Menu->CountMapPages()) : std::string();
                                }),
                                13.0f, false, "Muted");
    PageText->Tag = "MapPageText";
    Footer->AddSlot(PageText).Align(hv::HAlign::Center, hv::VAlign::Center).Pad({8.0f, 0.0f, 8.0f, 0.0f});
    Footer->AddSlot(MakeChoiceButton(
        "MapNext", "\xE2\x96\xB6", [](const SZvkQuickMenu& Menu) { return Menu.MapPage + 1 < Menu.CountMapPages(); },
        [](SZvkQuickMenu& Menu) { Menu.TurnMapPage(1); }, 0, 40.0f));
    auto Count = ZvkMakeText(CountText, 13.0f, false, "Muted");
    Count->Tag = CountTag;
    Count->bEllipsisOnOverflow = true;
    Footer->AddSlot(Count).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({14.0f, 0.0f, 14.0f, 0.0f});
    return Footer;
}

// Builds the grid for one page of Entries and settles MapPage on the way. Entries must match
// ShownCourseIds in number, because the footer counts pages from the latter. With bCurrentAsLabel
// a right-hand column shows the author or "CURRENT MAP"; without it the title gets a "(current)"
// suffix and no author is shown.
std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildMapListPanel(const std::vector<FZvkMapEntry>& Entries, const std::string& Current,
                                                             const std::string& RowPrefix, FMenuTest RowsEnabled,
                                                             std::function<void(SZvkQuickMenu&, const std::string&)> OnPick, bool bCurrentAsLabel)
{
    if (bRevealCurrentCourse && !Current.empty())
    {
        const auto Found = std::find_if(Entries.begin(), Entries.end(), [&](const FZvkMapEntry& Entry) { return hv::ZvkEqualsIgnoreCase(Entry.Id, Current); });
        // Integer division gives the page: positions 0 to MapRowsPerPage - 1 fall on page 0, and
        // position MapRowsPerPage is the first on page 1. Entries must already be in display order
        // for this to hold.
        if (Found != Entries.end())
            MapPage = int32_t(Found - Entries.begin()) / MapRowsPerPage;
    }
    // Revealing works once per request. If the flag stayed set, each page turn would jump back to
    // the current course.
    bRevealCurrentCourse = false;
    // The list may have shrunk since MapPage was set, so it is pulled back to the last page that
    // exists, or to 0 for an empty list.
    MapPage = std::clamp(MapPage, 0, std::max<int32_t>(0, (int32_t(Entries.size()) - 1) / MapRowsPerPage));

    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto Grid = hv::MakeWidget<hv::UniformGrid>();
    Grid->Tag = "MapList";
    Grid->Columns = MapColumns;
    const size_t First = size_t(MapPage) * MapRowsPerPage;
    for (size_t Index = First; Index < Entries.size() && Index < First + MapRowsPerPage; ++Index)
    {
        const FZvkMapEntry& Entry = Entries[Index];
        const bool bCurrent = hv::ZvkEqualsIgnoreCase(Entry.Id, Current);
        // The click callback outlives Entries, which belongs to the rebuild in progress, so it
        // captures its own copy of the id.
        const std::string Id = Entry.Id;
        auto Row = hv::MakeWidget<hv::HorizontalBox>();
        const std::string Title = ZvkQuickShownText(Entry.Title, TitleChars) + (bCurrent && !bCurrentAsLabel ? "  (current)" : "");
        auto TitleText = ZvkMakeText(Title, 15.0f, false, "RowText");
        TitleText->bEllipsisOnOverflow = true;
        // Uses the same condition as the button's enabled state below, so a row is dimmed exactly
        // when it cannot be picked. Both follow the menu's state without a rebuild.
        ZvkBindTextColor(*TitleText, [Self, RowsEnabled, bCurrent] {
            const auto Menu = Self.lock();
            return FZvkUiStyle::GetColor(Menu && !bCurrent && RowsEnabled(*Menu) ? "RowText" : "Dim");
        });
        Row->AddSlot(TitleText).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
        const std::string Right = bCurrentAsLabel ? (bCurrent ? std::string("CURRENT MAP") : ZvkQuickShownText(Entry.Author, AuthorChars)) : std::string();
        if (!Right.empty())
        {
            auto RightText = ZvkMakeText(Right, 13.0f, false, "Muted");
            RightText->bEllipsisOnOverflow = true;
            auto RightBox = hv::MakeWidget<hv::SizeBox>(RightText);
            RightBox->MaxDesiredWidth = 150.0f;
            Row->AddSlot(RightBox).Align(hv::HAlign::Right, hv::VAlign::Center).Pad({10.0f, 0.0f, 0.0f, 0.0f});
        }
        auto Padded = hv::MakeWidget<hv::SizeBox>(Row);
        Padded->Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 0.0f};
        auto Button = ZvkMakeButton(
            RowPrefix + Id, Padded,
            [Self, OnPick, Id] {
                if (const auto Menu = Self.lock())
                    OnPick(*Menu, Id);
            },
            9, false, hv::Attribute<bool>::Bind([Self, RowsEnabled, bCurrent] {
                const auto Menu = Self.lock();
                return Menu && !bCurrent && RowsEnabled(*Menu);
            }));
        auto RowBox = hv::MakeWidget<hv::SizeBox>(Button);
        RowBox->HeightOverride = 28.0f;
        Grid->AddSlot(RowBox).Pad({5.0f, 1.0f, 5.0f, 1.0f});
    }
    auto Top = hv::MakeWidget<hv::VerticalBox>();
    Top->AddSlot(Grid);
    return Top;
}

std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildChangeMapPage()
{
    auto Body = hv::MakeWidget<hv::VerticalBox>();
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    Body->AddSlot(ZvkMakeText(GetPageTitle(), 15.0f, true, "Ink")).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    FZvkTextFieldArguments Search;
    Search.Tag = "ChangeMapSearch";
    Search.Text = ChangeMapFilter;
    Search.HintText = std::string("Search maps\xE2\x80\xA6");
    Search.OnTextChanged = [Self](const std::string& Text) {
        if (const auto Menu = Self.lock())
            Menu->OnChangeMapFilterChanged(Text);
    };
    Body->AddSlot(ZvkMakeTextField(std::move(Search))).Pad({0.0f, 0.0f, 0.0f, 10.0f});
    // The host must exist before the rebuild, which returns at once without it. The search field
    // sits outside the host, so typing replaces the list but not the field being typed in.
    MapListHost = hv::MakeWidget<hv::SizeBox>();
    Body->AddSlot(MapListHost).Fill(1.0f);
    RebuildChangeMapList();
    return Body;
}

// Refreshes the ids, then the grid, then the footer. ShownCourseIds comes first because the page
// count and the random pick read it.
void SZvkQuickMenu::RebuildChangeMapList()
{
    if (!MapListHost)
        return;
    ShownCourseIds = FilterChangeMapCourses();
    bMapFilterActive = IsSearchActive(ChangeMapFilter);
    std::vector<FZvkMapEntry> Entries;
    for (const std::string& Id : ShownCourseIds)
        Entries.push_back(EntryOf(Id));
    const auto Live = Host.lock();
    const std::string Current = Live ? Live->GetCourseId() : std::string();
    auto Panel = hv::MakeWidget<hv::VerticalBox>();
    auto Layers = hv::MakeWidget<hv::Overlay>();
    // The row test greys out the rows while online, and the pick callback checks the same thing
    // again before selecting a course.
    Layers->AddSlot(BuildMapListPanel(
        Entries, Current, "ChangeMap_",
        [](const SZvkQuickMenu& Menu) {
            const auto Held = Menu.Host.lock();
            return Held && !Held->IsOnline();
        },
        [](SZvkQuickMenu& Menu, const std::string& Id) {
            const auto Held = Menu.Host.lock();
            if (Held && !Held->IsOnline())
                Held->SelectCourse(Id, Held->GetStyleName());
        },
        false));
    // The overlay lets this message sit in the middle of the space left by the empty grid.
    if (Entries.empty())
    {
        auto None = ZvkMakeText(std::string("No maps match. Try another search."), 17.0f, false, "Muted");
        None->Tag = "ChangeMapNoMaps";
        Layers->AddSlot(None).Align(hv::HAlign::Center, hv::VAlign::Center);
    }
    Panel->AddSlot(Layers).Fill(1.0f);
    const size_t Count = Entries.size();
    Panel->AddSlot(MakeMapFooter("ChangeMapRandom", "ChangeMapCount", std::to_string(Count) + (Count == 1 ? " map" : " maps"))).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    MapListHost->SetContent(Panel);
}

// Collects the author choices from the room's courses before building the controls, because the
// combo box indexes and the first list rebuild both depend on them.
std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildMapsPage()
{
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    MapAuthorOptions = {"All authors"};
    std::vector<std::string> Authors;
    for (const std::string& Id : Client ? Client->RoomCourseIds : std::vector<std::string>())
    {
        const std::string Author = ZvkCourseAuthor(Id);
        // Authors that differ only in case become one choice, spelled as first met. The author
        // filter ignores case too, so that choice still finds all their maps.
        if (std::none_of(Authors.begin(), Authors.end(), [&](const std::string& Known) { return hv::ZvkEqualsIgnoreCase(Known, Author); }))
            Authors.push_back(Author);
    }
    std::stable_sort(Authors.begin(), Authors.end(), [](const std::string& A, const std::string& B) { return hv::ZvkCompareIgnoreCase(A, B) < 0; });
    MapAuthorOptions.insert(MapAuthorOptions.end(), Authors.begin(), Authors.end());
    // Drops a chosen author who has no course in the room now. Otherwise the combo box would show
    // "All authors" while the list stayed empty.
    if (!MapAuthorFilter.empty() &&
        std::none_of(Authors.begin(), Authors.end(), [&](const std::string& Known) { return hv::ZvkEqualsIgnoreCase(Known, MapAuthorFilter); }))
        MapAuthorFilter.clear();

    auto Body = hv::MakeWidget<hv::VerticalBox>();
    Body->AddSlot(ZvkMakeText(GetPageTitle(), 15.0f, true, "Ink")).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    auto Tools = hv::MakeWidget<hv::HorizontalBox>();
    FZvkTextFieldArguments Search;
    Search.Tag = "VoteMapSearch";
    Search.Text = MapSearchText;
    Search.HintText = std::string("Search maps\xE2\x80\xA6");
    Search.OnTextChanged = [Self](const std::string& Text) {
        if (const auto Menu = Self.lock())
            Menu->OnMapSearchChanged(Text);
    };
    Tools->AddSlot(ZvkMakeTextField(std::move(Search))).Fill(1.0f).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    // Holds shortened names for display in the same order as MapAuthorOptions, so an index from
    // the combo box fits both lists.
    auto Shown = std::make_shared<std::vector<std::string>>();
    for (const std::string& Option : MapAuthorOptions)
        Shown->push_back(ZvkQuickShownText(Option, AuthorChars));
    auto AuthorCombo = ZvkMakeComboBox(
        "VoteAuthorFilter", Shown,
        hv::Attribute<int32_t>::Bind([Self] {
            const auto Menu = Self.lock();
            if (!Menu || Menu->MapAuthorFilter.empty())
                return 0;
            const auto& Options = Menu->MapAuthorOptions;
            // Starts after entry 0, so an author who happens to be called "All authors" is still
            // found at their own place. For the options "All authors", "Ana", "Bo" and the filter
            // "bo", the result is 2.
            const auto Found = std::find_if(Options.begin() + 1, Options.end(), [&](const std::string& Known) { return hv::ZvkEqualsIgnoreCase(Known, Menu->MapAuthorFilter); });
            return Found == Options.end() ? 0 : int32_t(Found - Options.begin());
        }),
        [Self](int32_t Index) {
            if (const auto Menu = Self.lock())
                Menu->OnAuthorChosen(Index);
        });
    auto AuthorBox = hv::MakeWidget<hv::SizeBox>(AuthorCombo);
    AuthorBox->WidthOverride = 220.0f;
    Tools->AddSlot(AuthorBox).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    auto Sorts = std::make_shared<std::vector<std::string>>(std::begin(SortOptions), std::end(SortOptions));
    auto SortCombo = ZvkMakeComboBox(
        "VoteMapSort", Sorts,
        hv::Attribute<int32_t>::Bind([Self] {
            const auto Menu = Self.lock();
            // The bound 3 is the last index of SortOptions and has to change with that list. A
            // stored -1 shows as entry 0.
            return Menu ? std::clamp(Menu->MapSortIndex, 0, 3) : 0;
        }),
        [Self](int32_t Index) {
            if (const auto Menu = Self.lock())
                Menu->OnMapSortChosen(Index);
        });
    auto SortBox = hv::MakeWidget<hv::SizeBox>(SortCombo);
    SortBox->WidthOverride = 220.0f;
    Tools->AddSlot(SortBox);
    Body->AddSlot(Tools).Pad({0.0f, 0.0f, 0.0f, 10.0f});
    MapListHost = hv::MakeWidget<hv::SizeBox>();
    Body->AddSlot(MapListHost).Fill(1.0f);
    RebuildMapsList();
    return Body;
}

void SZvkQuickMenu::RebuildMapsList()
{
    if (!MapListHost)
        return;
    ShownCourseIds = FilterOfferedCourses();
    // Tells PickRandomCourse whether to draw from this list itself. Sorting does not count, since
    // it leaves the set of maps unchanged.
    bMapFilterActive = IsSearchActive(MapSearchText) || !MapAuthorFilter.empty();
    std::vector<FZvkMapEntry> Entries;
    for (const std::string& Id : ShownCourseIds)
        Entries.push_back(EntryOf(Id));
    // Only the entries are sorted; ShownCourseIds keeps the room's order, which is enough for
    // counting pages and drawing at random. This has to come before BuildMapListPanel, which finds
    // the current course's page by position.
    ZvkSortMapEntries(Entries, MapSortIndex);
    const auto Live = Host.lock();
    const std::string Current = Live ? Live->GetRoomCourse() : std::string();
    auto Panel = hv::MakeWidget<hv::VerticalBox>();
    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(BuildMapListPanel(
        Entries, Current, "VoteMap_", [](const SZvkQuickMenu& Menu) { return Menu.MapSessions() || Menu.CanCallVote(); },
        [](SZvkQuickMenu& Menu, const std::string& Id) {
            const auto Held = Menu.Host.lock();
            FZvkLobbyClient* Client = Held ? Held->GetLobbyClient() : nullptr;
            if (!Client)
                return;
            // Map sessions take precedence over voting: the course is selected directly and this
            // callback leaves the menu open. Otherwise a vote is called and the menu closes.
            // Neither happens if voting has become unavailable since the row was drawn.
            if (Menu.MapSessions())
                Held->SelectCourse(Id, Held->GetStyleName());
            else if (Menu.CanCallVote())
            {
                Client->Votes->CallVote("map", Id, 0);
                Held->CloseMenu();
            }
        },
        true));
    if (Entries.empty())
    {
        auto None = ZvkMakeText(std::string("No maps match. Try another search or author."), 17.0f, false, "Muted");
        None->Tag = "VoteNoMaps";
        Layers->AddSlot(None).Align(hv::HAlign::Center, hv::VAlign::Center);
    }
    Panel->AddSlot(Layers).Fill(1.0f);
    // The hint is chosen at rebuild time, so it follows a change in map sessions only when the
    // list is rebuilt.
    const std::string Count = std::to_string(Entries.size()) + " maps  \xC2\xB7  " + (MapSessions() ? "Choose where you want to race" : "Select a map to call a vote");
    Panel->AddSlot(MakeMapFooter("VoteMapRandom", "VoteMapCount", Count)).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    MapListHost->SetContent(Panel);
}
