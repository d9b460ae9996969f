/*
 * Builds the Local page of the main menu from a map grid, two footer buttons and a key handler.
 * ZvkMakeLocalPage turns the menu and its host into a set of callbacks, Make passes these to the
 * grid, and BindRatings adds those that read the lobby client. Selection and filters live in a
 * state object kept per menu, so they outlast the page widget. Enter, an activated row, "Select
 * map" and the random pick all end in StartSelected, which hands the course id to the menu. Most
 * callbacks lock weak pointers when called, so a late call finds nothing and gives an empty
 * answer.
 */
#include "Game/CoursePicker/Public/ZvkLocalPage.h"

#include "Game/CoursePicker/Public/Slots/ZvkLocalPage.h"
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuCourses.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <functional>
#include <map>

namespace
{
// One remembered state per live menu: a new grid picks up where the last left off.
std::shared_ptr<FZvkLocalPageState> StateOf(const std::shared_ptr<SZvkMainMenu>& Menu)
{
    // Weak keys keep the map from holding a closed menu alive. They are ordered by owner_less,
    // which compares ownership and not the pointer, so the order stays valid after a menu has
    // expired.
    static std::map<std::weak_ptr<SZvkMainMenu>, std::shared_ptr<FZvkLocalPageState>, std::owner_less<std::weak_ptr<SZvkMainMenu>>> States;
    // States of dead menus go at the next call, not at the moment the menu dies.
    std::erase_if(States, [](const auto& Each) { return Each.first.expired(); });
    std::shared_ptr<FZvkLocalPageState>& State = States[Menu];
    if (!State)
    {
        // Only the first page of a menu gets here. Its selection starts on the menu's current
        // course, or on the default one when there is none.
        State = std::make_shared<FZvkLocalPageState>();
        State->SelectedCourseId = Menu->GetCourseId().empty() ? Menu->DefaultCourseId() : Menu->GetCourseId();
    }
    return State;
}

// Negative numbers become 0 before the cast to unsigned; without that, a count of -1 would turn
// into 4294967295.
FZvkMapRatingSummary SummaryOf(const FZvkMapRating& Rating)
{
    FZvkMapRatingSummary Summary;
    Summary.State = static_cast<uint8_t>(Rating.State);
    Summary.Count = static_cast<uint32_t>(std::max(Rating.Count, 0));
    Summary.OwnStars = static_cast<uint32_t>(std::max(Rating.OwnStars, 0));
    Summary.Average = Rating.Average;
    return Summary;
}

bool IsKey(const hv::KeyEvent& Event, const char* Key, const char* Pad = nullptr, const char* Pad2 = nullptr)
{
    return Event.Key == Key || (Pad && Event.Key == Pad) || (Pad2 && Event.Key == Pad2);
}
}

// Runs with a time of zero or less do not count, and of equal times the first one stays. Times of
// 0.0, 31.5 and 29.8 give the text for 29.8; with no valid run the text is empty.
std::string ZvkBestRunText(const std::vector<FZvkRunRecord>& Runs)
{
    const FZvkRunRecord* Best = nullptr;
    for (const FZvkRunRecord& Run : Runs)
        if (Run.seconds > 0.0 && (!Best || Run.seconds < Best->seconds))
            Best = &Run;
    return Best ? ZvkPodiumTimeText(Best->seconds) : std::string();
}

// The callbacks work on two levels: Live gives the client only while online, and Offering further
// requires that the server offers map ratings. Both ask again on each call, so a lost connection
// shows at once and no client pointer is kept between calls.
void SZvkLocalPage::BindRatings(SZvkMapGrid::FArguments& Args, const FZvkLocalPageSources& From)
{
    // Copied into locals so that the callbacks own what they call and do not depend on From
    // staying alive.
    auto IsOnline = From.IsOnline;
    auto LobbyOf = From.Lobby;
    // The client while online, so that nothing of a closed connection shows.
    auto Live = [IsOnline, LobbyOf]() -> FZvkLobbyClient* { return IsOnline && IsOnline() && LobbyOf ? LobbyOf() : nullptr; };
    auto Offering = [Live]() -> FZvkLobbyClient*
    {
        FZvkLobbyClient* Client = Live();
        return Client && Client->OffersMapRatings() ? Client : nullptr;
    };
    Args.IsOnline = [IsOnline] { return IsOnline && IsOnline(); };
    Args.RatingsAvailable = [Offering] { return Offering() != nullptr; };
    // Rating needs more than seeing ratings: the client must also be identified to the server.
    Args.CanRate = [Offering]
    {
        const FZvkLobbyClient* Client = Offering();
        return Client && Client->IsIdentified();
    };
    Args.GetRatings = [Live]() -> const FZvkMapRatings*
    {
        const FZvkLobbyClient* Client = Live();
        return Client ? &Client->GetMapRatings() : nullptr;
    };
    Args.GetRating = [Live](const std::string& Id)
    {
        const FZvkLobbyClient* Client = Live();
        return Client ? SummaryOf(Client->GetMapRatings().FindRating(Id)) : FZvkMapRatingSummary{};
    };
    // A server that lists its courses shows only those: the rest cannot be raced there.
    Args.GetCourseIdFilter = [Live](std::unordered_set<std::string>& OutIds)
    {
        // Each return of false leaves OutIds untouched and means that no filter applies. That
        // covers being offline and a server with neither map sessions nor ratings.
        const FZvkLobbyClient* Client = Live();
        if (!Client || !(Client->Features.bMapSessions || Client->OffersMapRatings()))
            return false;
        const std::vector<std::string> Ids = Client->GetServerCourseIds();
        // One that lists none would leave an empty picker.
        if (Ids.empty())
            return false;
        OutIds.insert(Ids.begin(), Ids.end());
        return true;
    };
    auto Courses = From.GetCourses;
    Args.OnRefreshRatings = [Offering, Courses](bool bForce)
    {
        FZvkLobbyClient* Client = Offering();
        if (!Client)
            return;
        // Ratings are requested only for courses that are both in the local list and on the
        // server. Ids are compared in lower case but sent in the local spelling: a local
        // "HV_Second_Go" matches the server's "hv_second_go" and is asked for as "HV_Second_Go".
        std::unordered_set<std::string> OnServer;
        for (const std::string& Id : Client->GetServerCourseIds())
            OnServer.insert(hv::ZvkLowerAscii(Id));
        std::vector<std::string> Wanted;
        for (const FZvkCourseInfo& Course : Courses ? Courses() : std::vector<FZvkCourseInfo>{})
            if (OnServer.contains(hv::ZvkLowerAscii(Course.Id)))
                Wanted.push_back(Course.Id);
        // With nothing in common between the two lists, no request goes out.
        if (!Wanted.empty())
            Client->RefreshMapRatings(Wanted, bForce);
    };
    Args.OnRate = [Live](const std::string& Id, int32_t Stars)
    {
        if (FZvkLobbyClient* Client = Live())
            Client->SetMapRating(Id, Stars);
    };
}

std::shared_ptr<SZvkLocalPage> SZvkLocalPage::Make(FZvkLocalPageSources InSources, std::shared_ptr<FZvkLocalPageState> InState)
{
    std::shared_ptr<SZvkLocalPage> Page = hv::MakeWidget<SZvkLocalPage>();
    Page->Sources = std::move(InSources);
    // A caller that passes no state gets a fresh one, and then the selection and filters end with
    // this page.
    Page->State = InState ? std::move(InState) : std::make_shared<FZvkLocalPageState>();
    Page->Tag = "LocalPage";
    // The page owns the grid and the grid owns these callbacks. A strong pointer back to the page
    // would close a circle, and none of them would ever be freed.
    const std::weak_ptr<SZvkLocalPage> Weak = Page;
    const std::weak_ptr<FZvkLocalPageState> WeakState = Page->State;
    const FZvkLocalPageSources& From = Page->Sources;

    SZvkMapGrid::FArguments Args;
    Args.GetCourses = From.GetCourses;
    // The grid asks the shared state for the selection, so a change made there by StartRandom is
    // what the grid reads next.
    Args.SelectedCourseId = [WeakState]
    {
        const std::shared_ptr<FZvkLocalPageState> Live = WeakState.lock();
        return Live ? Live->SelectedCourseId : std::string();
    };
    Args.OnSelectionChanged = [WeakState](const std::string& Id)
    {
        if (const std::shared_ptr<FZvkLocalPageState> Live = WeakState.lock())
            Live->SelectedCourseId = Id;
    };
    Args.OnCourseActivated = [Weak](const std::string& Id)
    {
        if (const std::shared_ptr<SZvkLocalPage> Live = Weak.lock())
        {
            // StartSelected takes its course from the state, so the activated id must be stored
            // before the call.
            Live->State->SelectedCourseId = Id;
            Live->StartSelected();
        }
    };
    Args.OnFiltersChanged = [WeakState](const std::string& Search, const std::string& Author, int32_t Sort)
    {
        if (const std::shared_ptr<FZvkLocalPageState> Live = WeakState.lock())
        {
            Live->SearchText = Search;
            Live->AuthorFilter = Author;
            Live->Sort = Sort;
        }
    };
    Args.OnRecentOnlyChanged = [WeakState](bool bOn)
    {
        if (const std::shared_ptr<FZvkLocalPageState> Live = WeakState.lock())
            Live->bRecentOnly = bOn;
    };
    Args.OnMinStarsChanged = [WeakState](int32_t Stars)
    {
        if (const std::shared_ptr<FZvkLocalPageState> Live = WeakState.lock())
            Live->MinStars = Stars;
    };
    auto BoardRuns = From.BoardRuns;
    Args.GetBestText = [BoardRuns](const std::string& Id) { return BoardRuns ? ZvkBestRunText(BoardRuns(Id)) : std::string(); };
    Args.GetPodium = [BoardRuns](const std::string& Id)
    {
        std::vector<FZvkRunRecord> Runs = BoardRuns ? BoardRuns(Id) : std::vector<FZvkRunRecord>{};
        // Sorts a copy, fastest first. The stable sort leaves runs with equal times in the order
        // the board gave them.
        std::stable_sort(Runs.begin(), Runs.end(), [](const FZvkRunRecord& A, const FZvkRunRecord& B) { return A.seconds < B.seconds; });
        return Runs;
    };
    auto Label = From.BoardLabel;
    Args.GetBoardLabel = [Label](const std::string&) { return Label ? Label() : std::string(); };
    Args.GetBoardKey = From.BoardKey;
    Args.GetThumbnail = From.Thumbnail;
    Args.Clock = From.Clock;
    BindRatings(Args, From);
    Args.OnRandomMap = [Weak]
    {
        if (const std::shared_ptr<SZvkLocalPage> Live = Weak.lock())
            Live->StartRandom();
    };
    // Button and tooltip both go by RandomRefusal, where an empty text means allowed. The reason
    // shown therefore always matches the button's state.
    Args.RandomMapEnabled = [Weak]
    {
        const std::shared_ptr<SZvkLocalPage> Live = Weak.lock();
        return Live && Live->RandomRefusal().empty();
    };
    Args.RandomMapToolTip = [Weak]
    {
        const std::shared_ptr<SZvkLocalPage> Live = Weak.lock();
        const std::string Refusal = Live ? Live->RandomRefusal() : std::string();
        return Refusal.empty() ? std::string("Race a random map from this list (Ctrl+R)") : Refusal;
    };
    Args.SearchBarLead = From.NavButton;
    // The footer reads Sources, so these must be in place by now. Only the weak page pointer is
    // captured for later clicks.
    Args.DetailFooter = Page->BuildFooter();
    // The remembered filters must go in before the grid is made, since Args is moved into it and
    // is of no use afterwards.
    Args.SearchText = Page->State->SearchText;
    Args.AuthorFilter = Page->State->AuthorFilter;
    Args.Sort = Page->State->Sort;
    Args.MinStars = Page->State->MinStars;
    Args.bRecentOnly = Page->State->bRecentOnly;
    Page->Grid = SZvkMapGrid::Make(std::move(Args));
    Page->SetContent(Page->Grid);
    Page->Padding = hv::UiMargin(16.0f);
    // A negative index means the remembered course is not among the grid's entries, for instance
    // because a filter hides it. The list then stays where it is.
    if (const int32_t Index = Page->Grid->IndexOfEntry(Page->State->SelectedCourseId); Index >= 0)
        Page->Grid->GetCourseList()->ScrollIntoView(Index, true, false);
    return Page;
}

// Needs a page that a shared pointer already owns, as shared_from_this relies on it; it cannot be
// called from a constructor.
std::shared_ptr<hv::Widget> SZvkLocalPage::BuildFooter()
{
    const std::weak_ptr<SZvkLocalPage> Weak = std::static_pointer_cast<SZvkLocalPage>(shared_from_this());
    auto ReturnLabel = Sources.ReturnLabel;
    auto Return = ZvkMakeTextButton(
        "StartRun",
        hv::Attribute<std::string>::Bind([ReturnLabel] { return ReturnLabel ? ReturnLabel() : std::string("Return to course"); }),
        FZvkClick(
            [Weak]
            {
                const std::shared_ptr<SZvkLocalPage> Live = Weak.lock();
                if (Live && Live->Sources.ReturnToCourse)
                    Live->Sources.ReturnToCourse();
            }),
        uint8_t{3});
    Return->ToolTipText = std::string("Close the menu and go back to the course.");
    auto Select = ZvkMakeTextButton("MapSelect", std::string("Select map"),
                                    FZvkClick(
                                        [Weak]
                                        {
                                            if (const std::shared_ptr<SZvkLocalPage> Live = Weak.lock())
                                                Live->StartSelected();
                                        }),
                                    uint8_t{8}, false,
                                    hv::Attribute<bool>::Bind(
                                        [Weak]
                                        {
                                            const std::shared_ptr<SZvkLocalPage> Live = Weak.lock();
                                            return Live && Live->CanSelectMap();
                                        }));
    // The text is worked out whenever it is read, so it follows the settings while the page
    // stands. It explains only pending settings; an unlisted course keeps the normal text.
    Select->ToolTipText = hv::Attribute<std::string>::Bind(
        [Weak]
        {
            const std::shared_ptr<SZvkLocalPage> Live = Weak.lock();
            return Live && Live->Sources.IsSettingsDirty && Live->Sources.IsSettingsDirty()
                       ? std::string("Apply or discard your settings before selecting a map.")
                       : std::string("Load the selected map (or double-click its row).");
        });
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->Tag = "MapFooter";
    Row->AddSlot(Return).Fill(1.0f).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    Row->AddSlot(Select).Fill(1.2416f);
    return Row;
}

// Tells whether the selected course is in the source list, ignoring case. bFresh skips the stored
// answer: the button's state can live with an old one, but starting a course cannot.
bool SZvkLocalPage::IsSelectionListed(bool bFresh) const
{
    // The button asks every frame: the list is copied at most twice a second.
    const double Now = hv::MonotonicSeconds();
    // A list read at 10.0 s serves until 10.5 s, unless the selection changes first. The negated
    // comparison also treats a NaN stamp as out of date.
    if (bFresh || Listed.Id != State->SelectedCourseId || !(Now - Listed.Stamp < 0.5))
    {
        // The page's whole list counts, not only what the filters let through.
        const std::vector<FZvkCourseInfo> Courses = Sources.GetCourses ? Sources.GetCourses() : std::vector<FZvkCourseInfo>{};
        // The id is stored with the answer so that an answer for one course is never used for
        // another.
        Listed.Id = State->SelectedCourseId;
        Listed.Stamp = Now;
        Listed.bListed =
            std::any_of(Courses.begin(), Courses.end(),
                        [this](const FZvkCourseInfo& Course) { return hv::ZvkEqualsIgnoreCase(Course.Id, State->SelectedCourseId); });
    }
    return Listed.bListed;
}

bool SZvkLocalPage::CanSelectMap() const
{
    return !(Sources.IsSettingsDirty && Sources.IsSettingsDirty()) && IsSelectionListed(false);
}

// True means only that the course was handed to StartCourse, not that the server or the menu
// accepted it. The checks are repeated here because keys and activated rows do not pass through
// the button's enabled state.
bool SZvkLocalPage::StartSelected()
{
    if ((Sources.IsSettingsDirty && Sources.IsSettingsDirty()) || !IsSelectionListed(true) || !Sources.StartCourse)
        return false;
    Sources.StartCourse(State->SelectedCourseId);
    return true;
}

// An empty result means a random race may start. Pending settings are checked first, so their
// message wins when both reasons apply.
std::string SZvkLocalPage::RandomRefusal() const
{
    if (Sources.IsSettingsDirty && Sources.IsSettingsDirty())
        return "Apply or discard your settings before racing.";
    // Grid is still null while Make builds it, so a callback that asks that early gets a refusal
    // instead of a null access.
    if (!Grid || Grid->GetFilteredCourses().empty())
        return "No other map matches.";
    return {};
}

bool SZvkLocalPage::StartRandom()
{
    // Draws from the filtered list, so search, author and star filters narrow the random pick as
    // well.
    const std::vector<std::string> Ids = Grid->GetFilteredCourseIds();
    if (Ids.empty() || (Sources.IsSettingsDirty && Sources.IsSettingsDirty()))
        return false;
    // xorshift: no pick repeats a pattern a player would notice.
    RandomState ^= RandomState << 13;
    // Zero would pass through all three shifts unchanged and pick the first entry every time, so
    // the state has to start at a nonzero value.
    RandomState ^= RandomState >> 17;
    RandomState ^= RandomState << 5;
    // The remainder keeps the index in range: a state of 17 with 5 ids picks index 2. The empty
    // check above also rules out a division by zero. The pick goes into the state because
    // StartSelected reads it there.
    State->SelectedCourseId = Ids[RandomState % Ids.size()];
    return StartSelected();
}

// Unhandled leaves a key for others to use. Moves are counted in entries, so going up or down a
// row means moving by the number of columns.
hv::Reply SZvkLocalPage::OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    // Pending settings freeze the picker: the "Settings not applied" window speaks first.
    if (Sources.IsSettingsDirty && Sources.IsSettingsDirty())
        return hv::Reply::Unhandled();
    const std::shared_ptr<SZvkCourseList>& List = Grid->GetCourseList();
    const int32_t Row = List->GetColumns();
    // The column counter is used on the vertical axis here: extent, row height and gap give the
    // number of rows that fit. With 3 rows of 4 columns, PageDown moves the selection by 12.
    const int32_t Page = ZvkGridColumnCount(List->GetViewExtent(), List->GetRowHeight(), List->GetRowGap()) * Row;
    if (IsKey(Event, "PageDown", "Gamepad_RightShoulder"))
        Grid->MoveSelection(Page);
    else if (IsKey(Event, "PageUp", "Gamepad_LeftShoulder"))
        Grid->MoveSelection(-Page);
    else if (IsKey(Event, "Home"))
        Grid->SelectIndex(0);
    else if (IsKey(Event, "End"))
        Grid->SelectIndex(static_cast<int32_t>(Grid->GetFilteredCourses().size()) - 1);
    else if (IsKey(Event, "Left", "Gamepad_DPad_Left"))
        Grid->MoveSelection(-1);
    else if (IsKey(Event, "Right", "Gamepad_DPad_Right"))
        Grid->MoveSelection(1);
    else if (IsKey(Event, "Up", "Gamepad_DPad_Up"))
        Grid->MoveSelection(-Row);
    else if (IsKey(Event, "Down", "Gamepad_DPad_Down"))
        Grid->MoveSelection(Row);
    else if (IsKey(Event, "Enter", "Gamepad_FaceButton_Bottom") && !Event.bRepeat)
        StartSelected();
    else if (Event.Key == "R" && Event.Modifiers.bControl && !Event.Modifiers.bAlt)
    {
        // A held Ctrl+R is swallowed but starts only one race. A held Enter is different: its
        // repeats fail the condition above and end as unhandled.
        if (!Event.bRepeat)
            StartRandom();
    }
    else
        return hv::Reply::Unhandled();
    // A known key counts as handled even if it had no effect, such as Enter on a course that
    // StartSelected refuses.
    return hv::Reply::Handled();
}

// The order of the cases decides where the player lands: a running race behind the menu first,
// then the server, then the loaded course. Pending settings block only the last of these.
void ZvkReturnFromLocalPage(const std::shared_ptr<SZvkMainMenu>& Menu, const std::shared_ptr<IZvkMainMenuHost>& Host)
{
    if (!Menu || !Host)
        return;
    // Both conditions are needed: if the race ended while the menu was open, the later cases
    // decide.
    if (Menu->IsOpenedOverRace() && Menu->IsInRace())
        return Menu->ReturnToRun();
    if (!Host->GetPawn())
        return;
    if (Menu->IsOnline())
        return Menu->ReturnToServer();
    if (Menu->IsSettingsDirty())
    {
        // The refusal is reported as an error in the menu's settings status, and the menu stays
        // open.
        Menu->GetPending().SettingsStatusText = "Apply or discard your settings before returning to the course.";
        Menu->GetPending().bSettingsStatusIsError = true;
        return;
    }
    Host->ReturnToRace();
}

// Gives null when the menu is already gone. The host is not checked here; callbacks that need it
// treat a missing host as offline or without a pawn.
std::shared_ptr<hv::Widget> ZvkMakeLocalPage(std::weak_ptr<SZvkMainMenu> WeakMenu, std::weak_ptr<IZvkMainMenuHost> WeakHost)
{
    const std::shared_ptr<SZvkMainMenu> Menu = WeakMenu.lock();
    if (!Menu)
        return nullptr;
    // The callbacks below share this object, so it lives as long as one of them does. Its hooks
    // look up the pawn through the host on each call instead of keeping a pointer to it.
    auto Courses = std::make_shared<FZvkMenuCourses>(Menu->GetPending(), FZvkMenuCoursesHooks{[WeakHost]() -> AZvkPawn*
                                                                                              {
                                                                                                  const auto Host = WeakHost.lock();
                                                                                                  return Host ? Host->GetPawn() : nullptr;
                                                                                              },
                                                                                              [WeakHost]
                                                                                              {
                                                                                                  const auto Host = WeakHost.lock();
                                                                                                  return Host && Host->IsInRace();
                                                                                              }});
    Courses->LoadCoursePictures();
    FZvkLocalPageSources Sources;
    Sources.GetCourses = [Courses] { return Courses->MenuCourseList(); };
    Sources.IsSettingsDirty = [WeakMenu]
    {
        const std::shared_ptr<SZvkMainMenu> Live = WeakMenu.lock();
        return Live && Live->IsSettingsDirty();
    };
    // Every start from the page goes through VoteCourse. As the vote tests show, the server's
    // features then decide whether a vote or a course request is sent.
    Sources.StartCourse = [WeakMenu](const std::string& CourseId)
    {
        if (const std::shared_ptr<SZvkMainMenu> Live = WeakMenu.lock())
            Live->VoteCourse(CourseId);
    };
    Sources.BoardLabel = [Courses] { return Courses->PendingBoardLabel(); };
    // Key and label come from the same call, so the key changes exactly when the shown label does.
    Sources.BoardKey = [Courses] { return Courses->PendingBoardLabel(); };
    Sources.BoardRuns = [Courses](const std::string& CourseId) { return Courses->PendingBoardRuns(CourseId); };
    Sources.Thumbnail = [Courses](const std::string& CourseId) { return Courses->CoursePicture(CourseId); };
    Sources.IsOnline = [WeakHost]
    {
        const auto Host = WeakHost.lock();
        const AZvkPawn* Pawn = Host ? Host->GetPawn() : nullptr;
        return Pawn && Pawn->IsOnline();
    };
    // The client is handed out as a plain pointer without ownership, so users should fetch it for
    // each use, as BindRatings does.
    Sources.Lobby = [WeakHost]() -> FZvkLobbyClient*
    {
        const auto Host = WeakHost.lock();
        const AZvkPawn* Pawn = Host ? Host->GetPawn() : nullptr;
        return Pawn ? Pawn->GetLobbyClient() : nullptr;
    };
    Sources.ReturnLabel = [WeakMenu]
    {
        const std::shared_ptr<SZvkMainMenu> Live = WeakMenu.lock();
        return Live && Live->IsOpenedOverRace() && Live->IsInRace() ? std::string("Back to race") : std::string("Return to course");
    };
    Sources.ReturnToCourse = [WeakMenu, WeakHost] { ZvkReturnFromLocalPage(WeakMenu.lock(), WeakHost.lock()); };
    Sources.NavButton = ZvkMakeTextButton("NavPlay",
                                          hv::Attribute<std::string>::Bind(
                                              [WeakMenu]
                                              {
                                                  const std::shared_ptr<SZvkMainMenu> Live = WeakMenu.lock();
                                                  return Live ? "\xE2\x97\x80 " + Live->BackItemText(1) : std::string();
                                              }),
                                          FZvkClick(
                                              [WeakMenu]
                                              {
                                                  if (const std::shared_ptr<SZvkMainMenu> Live = WeakMenu.lock())
                                                      Live->MenuBack();
                                              }),
                                          uint8_t{2});
    // StateOf returns the same state for the same menu, so a rebuilt page opens with the earlier
    // selection and filters.
    std::shared_ptr<SZvkLocalPage> Page = SZvkLocalPage::Make(std::move(Sources), StateOf(Menu));
    // The counts stand in the menu's status bar and go blank with the grid.
    const std::weak_ptr<SZvkMapGrid> WeakGrid = Page->GetGrid();
    // Read is a pointer to a member function, which lets one helper make both texts. Each reads
    // its live value from the grid, or an empty text once the grid is gone.
    const auto StatusText = [WeakGrid](std::string (SZvkMapGrid::*Read)() const, const char* Tag)
    {
        auto Text = ZvkMakeText(hv::Attribute<std::string>::Bind(
                                    [WeakGrid, Read]
                                    {
                                        const std::shared_ptr<SZvkMapGrid> Live = WeakGrid.lock();
                                        return Live ? ((*Live).*Read)() : std::string();
                                    }),
                                13.0f, false, "StatusText");
        Text->Tag = Tag;
        return Text;
    };
    Menu->PlaceMapStatusTexts(StatusText(&SZvkMapGrid::CountText, "CourseCount"), StatusText(&SZvkMapGrid::RangeText, "MapShowing"));
    return Page;
}

// Names are compared without regard to case, and any other name leaves the list alone, as does
// content without a Local page.
void ZvkFollowLocalPageName(const std::shared_ptr<hv::Widget>& Content, std::string_view Name)
{
    const bool bFirst = hv::ZvkEqualsIgnoreCase(Name, "local-first");
    if (!Content || (!bFirst && !hv::ZvkEqualsIgnoreCase(Name, "local-selected")))
        return;
    std::shared_ptr<SZvkLocalPage> Page;
    // The function has to call itself, which a plain lambda cannot do by name, hence
    // std::function. Capturing by reference is fine because it is used only during this call.
    std::function<void(const std::shared_ptr<hv::Widget>&)> Visit = [&](const std::shared_ptr<hv::Widget>& Widget) {
        if (Page || !Widget)
            return;
        // The first page found ends the search: its own children are not entered, and later
        // siblings return at the check above.
        Page = std::dynamic_pointer_cast<SZvkLocalPage>(Widget);
        if (!Page)
            Widget->ForEachChild(Visit);
    };
    Visit(Content);
    const std::shared_ptr<SZvkCourseList> List = Page ? Page->GetGrid()->GetCourseList() : nullptr;
    if (!List)
        return;
    if (bFirst)
        List->SetScrollOffset(0.0f, false);
    else
        List->ScrollIntoView(Page->GetGrid()->IndexOfEntry(Page->GetGrid()->GetSelectedCourseId()), false, false);
}
