/*
 * Builds the quick menu's widget tree and keeps it current in two ways: bound texts and button
 * states ask the host and its lobby client anew when they are read, while a change of page
 * replaces the content of PageBox. Keys and buttons lead either to ShowPage, which decides whether
 * a rebuild is needed, or to the lobby client and the host to call or answer a vote and close the
 * menu. CanCallVote is the common condition behind the buttons that start a vote. The host is held
 * weakly and locked for each use, so a menu that outlives it shows empty or fallback text and
 * disabled buttons. A static registrar makes the menu available through ZvkGetQuickMenuMaker.
 */
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkVoteLines.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Three hours, the most a course may have left after an extension. The note on the extend page
// states the same figure in words, so the two must change together.
constexpr double LongestCourseSeconds = 10800.0;
// Minutes. Each value becomes a button on the extend page, tagged "Extend" plus the number.
constexpr int32_t ExtendChoices[] = {10, 30, 60};

// Compares course ids without regard to ASCII case, so "HV_SECOND" equals "hv_second". The sizes
// are compared first because std::equal reads as many characters from B as A has. Bytes outside A
// to Z must match exactly, whatever the locale.
bool SameId(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
               return Lower(X) == Lower(Y);
           });
}

std::shared_ptr<hv::TextBlock> Tagged(std::shared_ptr<hv::TextBlock> Block, std::string Tag, bool bWrap = false)
{
    Block->Tag = std::move(Tag);
    Block->bAutoWrapText = bWrap;
    return Block;
}

// A static inside a function is set up on first use, so a registrar can store its maker during
// static initialisation whatever order the source files are initialised in. It is returned by
// reference because the registrar writes through it.
FZvkQuickMenuMaker& RegisteredMaker()
{
    static FZvkQuickMenuMaker Maker = nullptr;
    return Maker;
}

// Gives Make the signature a maker needs, turning the concrete menu into a pointer to its
// interface.
std::shared_ptr<IZvkQuickMenu> MakeQuickMenu(std::weak_ptr<IZvkQuickMenuHost> Host)
{
    return SZvkQuickMenu::Make(std::move(Host));
}

// Exists for its constructor, which registers the maker during static initialisation; nothing else
// here refers to it.
const FZvkQuickMenuMakerRegistrar GQuickMenuMaker(&MakeQuickMenu);
}

// Returns null as long as no registrar has run, so the caller has to check before calling it.
FZvkQuickMenuMaker ZvkGetQuickMenuMaker()
{
    return RegisteredMaker();
}

FZvkQuickMenuMakerRegistrar::FZvkQuickMenuMakerRegistrar(FZvkQuickMenuMaker Maker)
{
    // There is a single slot: a later registrar replaces the maker of an earlier one.
    RegisteredMaker() = Maker;
}

SZvkQuickMenu::SZvkQuickMenu(std::weak_ptr<IZvkQuickMenuHost> InHost) : Host(std::move(InHost))
{
    Tag = "QuickMenu";
}

// Menus are made here in two steps because the page builders call shared_from_this, which works
// only once a shared_ptr owns the object. Calling Construct from the constructor would be too
// early.
std::shared_ptr<SZvkQuickMenu> SZvkQuickMenu::Make(std::weak_ptr<IZvkQuickMenuHost> Host)
{
    auto Made = hv::MakeWidget<SZvkQuickMenu>(std::move(Host));
    Made->Construct();
    return Made;
}

void SZvkQuickMenu::Construct()
{
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(BuildHeader());
    // Kept as a member because each rebuild swaps its content. It has to exist before the
    // RebuildPage call at the end, which returns without building anything while it is null.
    PageBox = hv::MakeWidget<hv::SizeBox>();
    Column->AddSlot(PageBox).Fill(1.0f).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    Column->AddSlot(BuildSessionFooter()).Pad({10.0f, 0.0f, 10.0f, 0.0f});
    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(Column);
    // The quit question sits in a layer of its own beside the column, not in PageBox. That is what
    // lets the race page and the quit page share one build.
    Layers->AddSlot(BuildQuitConfirmation());
    SetContent(Layers);
    RebuildPage();
}

// Returns the running vote, or null when the host is gone, offline or has no client, or when no
// vote runs. The host's time is passed along so that a vote past its end is no longer returned: 20
// s received at 1000 is gone at 1020.1. The pointer is borrowed; callers here read it at once and
// do not keep it.
const FZvkVoteStatus* SZvkQuickMenu::RunningVote() const
{
    const auto Live = Host.lock();
    FZvkLobbyClient* Client = Live && Live->IsOnline() ? Live->GetLobbyClient() : nullptr;
    return Client ? Client->Votes->GetVoteStatus(Live->Now()) : nullptr;
}

// Tells which of two roles the Maps page has, and with it the page's title and where Back leads.
// Without a host or client the answer is no.
bool SZvkQuickMenu::MapSessions() const
{
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    return Client && Client->Features.bMapSessions;
}

bool SZvkQuickMenu::CanCallVote() const
{
    const auto Live = Host.lock();
    if (!Live || !Live->IsOnline())
        return false;
    FZvkLobbyClient* Client = Live->GetLobbyClient();
    // The server must offer vote calls, and neither a running vote nor a map vote on screen may be
    // in the way.
    if (!Client || !Client->Features.bCallVote || Client->Votes->GetVoteStatus(Live->Now()) || Live->IsMapVoteShown())
        return false;
    const FZvkMapVoteState* MapVote = Client->Votes->GetMapVote(Live->Now());
    // A map vote in phase 3 does not stand in the way of a new call; in any other phase it does.
    if (MapVote && MapVote->Phase != 3)
        return false;
    // A negative value means that no course change is announced. Zero still bars the call, because
    // a change is then due.
    return Client->Votes->GetCourseChangeSecondsLeft(Live->Now()) < 0.0;
}

// Counts the offered courses that are not the room's own, comparing without case:
// {"hv_first_steps", "HV_SECOND"} in room hv_first_steps gives 1. Spellings of one course that
// differ in case count separately, which does no harm to the buttons here, as they only ask
// whether the number is above zero.
int32_t SZvkQuickMenu::CountVotableCourses() const
{
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    if (!Client)
        return 0;
    const std::string Room = Live->GetRoomCourse();
    return int32_t(std::count_if(Client->RoomCourseIds.begin(), Client->RoomCourseIds.end(), [&](const std::string& Id) { return !SameId(Id, Room); }));
}

// Seconds left on the course. Negative means there is nothing to count down, be it for want of a
// host, a connection or a known limit; zero is a real value, and callers test for it with >= 0.
double SZvkQuickMenu::TimeLeft() const
{
    const auto Live = Host.lock();
    FZvkLobbyClient* Client = Live && Live->IsOnline() ? Live->GetLobbyClient() : nullptr;
    return Client ? Client->Votes->GetTimeLimitSecondsLeft(Live->Now()) : -1.0;
}

bool SZvkQuickMenu::CanExtendBy(int32_t Minutes) const
{
    const auto Live = Host.lock();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    // CanCallVote already covers a lost host and being offline. The client is checked again
    // because it is read directly here for its limit.
    if (!CanCallVote() || !Client || Client->Votes->TimeLimit <= 0)
        return false;
    const double Left = TimeLeft();
    // The sum may reach the ceiling but not pass it: with 10200 s left, 10 minutes give 10800 and
    // are allowed; with 10740 they give 11340 and are not.
    return Left >= 0.0 && Minutes * 60.0 + Left <= LongestCourseSeconds;
}

// Sends the call, then closes the menu; without a client nothing is sent and the menu stays open.
// It does not test CanCallVote itself: the buttons that lead here are enabled on that condition.
void SZvkQuickMenu::CallAndClose(const char* Kind, int32_t Minutes)
{
    const auto Live = Host.lock();
    FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    if (!Client)
        return;
    Client->Votes->CallVote(Kind, "", Minutes);
    Live->CloseMenu();
}

std::string SZvkQuickMenu::GetHeaderSubText() const
{
    const auto Live = Host.lock();
    if (!Live)
        return {};
    std::string Text = Live->IsSpectating() ? "Spectating" : "Racing";
    const std::string Course = Live->GetCourseId();
    // A course without an id drops out together with its separator, leaving for example "Racing",
    // the dot and the style.
    if (!Course.empty())
        Text += " \xC2\xB7 " + ZvkCourseDisplayName(Course);
    // The style goes through the display renaming, so a host that reports "LEGACY" shows as "VQ3".
    return Text + " \xC2\xB7 " + ZvkReplaceStyleNamesForDisplay(Live->GetStyleName());
}

std::string SZvkQuickMenu::GetPageTitle() const
{
    switch (Page)
    {
    case EZvkQuickPage::CallVote: return "Call vote";
    case EZvkQuickPage::NewMap: return "New map";
    case EZvkQuickPage::Maps: return MapSessions() ? "Select map" : "Choose the next map";
    case EZvkQuickPage::Extend: return "Extend time";
    case EZvkQuickPage::Vote: return "Vote";
    case EZvkQuickPage::Quit: return "Quit Halvorinth?";
    case EZvkQuickPage::ChangeMap: return "Select map";
    case EZvkQuickPage::LiveStreaming: return "Live streaming";
    // The race page has no fixed title. It takes the server's name, "Online" if that name is
    // empty, or "Local" without a host or connection.
    default: break;
    }
    const auto Live = Host.lock();
    if (!Live || !Live->IsOnline())
        return "Local";
    const FZvkLobbyClient* Client = Live->GetLobbyClient();
    return Client && !Client->GetServerName().empty() ? Client->GetServerName() : std::string("Online");
}

// Switches pages and rebuilds unless the old and the new build are the same. Showing the current
// page again does rebuild it, which is how a caller refreshes a page.
void SZvkQuickMenu::ShowPage(EZvkQuickPage NewPage)
{
    // Move has no page of its own. It is mapped first so that the comparisons below and the stored
    // page see Race.
    if (NewPage == EZvkQuickPage::Move)
        NewPage = EZvkQuickPage::Race;
    // Has to be worked out before Page is overwritten. It is true only between Race and Quit, in
    // either direction; Race to Race is not shared and rebuilds.
    const bool bShared = (NewPage == EZvkQuickPage::Race || NewPage == EZvkQuickPage::Quit) &&
                         (Page == EZvkQuickPage::Race || Page == EZvkQuickPage::Quit) && NewPage != Page;
    const bool bMapChooser = NewPage == EZvkQuickPage::Maps || NewPage == EZvkQuickPage::ChangeMap;
    // Coming from another page, a chooser starts on its first list page and asks for the current
    // course to be revealed. Showing the same chooser again skips this, so a refresh keeps the
    // player's place.
    if (bMapChooser && NewPage != Page)
    {
        bRevealCurrentCourse = true;
        MapPage = 0;
        if (NewPage == EZvkQuickPage::ChangeMap)
            ChangeMapFilter.clear();
    }
    // The quick card may stay through Race and Quit, which share a build, but has to go before any
    // other page appears.
    if (NewPage != EZvkQuickPage::Race && NewPage != EZvkQuickPage::Quit && bQuickCardShown)
        SetQuickCardShown(false);
    // Set before the rebuild, because RebuildPage and GetPageTitle both read it.
    Page = NewPage;
    if (!bShared)
        RebuildPage();
}

void SZvkQuickMenu::GoBack()
{
    switch (Page)
    {
    case EZvkQuickPage::Race:
        // The card goes first, then the menu.
        if (bQuickCardShown)
            SetQuickCardShown(false, true, true);
        else if (const auto Live = Host.lock())
            Live->CloseMenu();
        return;
    case EZvkQuickPage::NewMap:
    case EZvkQuickPage::Extend: ShowPage(EZvkQuickPage::CallVote); return;
    // With map sessions the chooser is opened from the race page; otherwise it is a step of the
    // new map vote, so Back returns there.
    case EZvkQuickPage::Maps: ShowPage(MapSessions() ? EZvkQuickPage::Race : EZvkQuickPage::NewMap); return;
    // Takes in the call vote, vote, quit, change map and live streaming pages, which lie one step
    // from the race page.
    default: ShowPage(EZvkQuickPage::Race); return;
    }
}

// Lets a caller send a key by name and learn whether the menu used it. The event carries no
// Control key, so the random pick on Ctrl+R cannot be reached this way.
bool SZvkQuickMenu::KeyDown(std::string_view Key)
{
    return OnKeyDown({}, hv::KeyEvent{std::string(Key), {}, false}).IsHandled();
}

hv::Reply SZvkQuickMenu::OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    if (Event.Key == "Escape")
    {
        GoBack();
        return hv::Reply::Handled();
    }
    // Handled only while the card is open. In other cases the button is reported as unhandled and
    // left to whoever else listens.
    if (Event.Key == "Gamepad_FaceButton_Right" && Page == EZvkQuickPage::Race && bQuickCardShown)
    {
        SetQuickCardShown(false, true, true);
        return hv::Reply::Handled();
    }
    if (Page == EZvkQuickPage::Maps || Page == EZvkQuickPage::ChangeMap)
    {
        // Control is required; a plain R is not taken here.
        if (Event.Key == "R" && Event.Modifiers.bControl)
        {
            PickRandomCourse();
            return hv::Reply::Handled();
        }
        if (Event.Key == "PageDown" || Event.Key == "PageUp")
        {
            TurnMapPage(Event.Key == "PageDown" ? 1 : -1);
            return hv::Reply::Handled();
        }
    }
    // Works on every page, the vote page need not be open. Without a vote, or with one the player
    // may not answer, the key falls through as unhandled and the menu stays open.
    if (Event.Key == "F1" || Event.Key == "F2")
    {
        const FZvkVoteStatus* Vote = RunningVote();
        const auto Live = Host.lock();
        if (Vote && Vote->bEligible && Live)
        {
            // The answer goes out before the menu is closed; the vote page's buttons keep the same
            // order.
            Live->CastVote(Event.Key == "F1");
            Live->CloseMenu();
            return hv::Reply::Handled();
        }
    }
    return hv::Reply::Unhandled();
}

void SZvkQuickMenu::RebuildPage()
{
    // Nothing can be built until Construct has made the box that holds the page.
    if (!PageBox)
        return;
    ++BuildCount;
    BuiltPage = Page;
    // Let go before the new page is built, so a page that makes no map list does not keep hold of
    // the old one.
    MapListHost.reset();
    if (Page == EZvkQuickPage::Maps || Page == EZvkQuickPage::ChangeMap)
    {
        // The choosers take the whole width, without the navigation list.
        auto Full = hv::MakeWidget<hv::SizeBox>(Page == EZvkQuickPage::Maps ? BuildMapsPage() : BuildChangeMapPage());
        Full->Tag = "QuickRight";
        Full->Padding = hv::UiMargin{14.0f, 4.0f, 14.0f, 10.0f};
        PageBox->SetContent(Full);
        return;
    }
    // Stays null for Race and Quit, which sends them to the race layout below instead of a titled
    // group box.
    std::shared_ptr<hv::Widget> Right;
    switch (Page)
    {
    case EZvkQuickPage::LiveStreaming: Right = BuildLiveStreamingPage(); break;
    case EZvkQuickPage::CallVote: Right = BuildCallVotePage(); break;
    case EZvkQuickPage::NewMap: Right = BuildNewMapPage(); break;
    case EZvkQuickPage::Extend: Right = BuildExtendPage(); break;
    case EZvkQuickPage::Vote: Right = BuildVotePage(); break;
    default: break;
    }
    if (Right)
    {
        auto Group = hv::MakeWidget<hv::VerticalBox>();
        // The title is read once and passed as plain text, unlike the bound texts on the pages, so
        // it stays as it is until the next build.
        Group->AddSlot(ZvkMakeGroupBox(GetPageTitle(), Right)).Pad({0.0f, 4.0f, 0.0f, 0.0f});
        Right = Group;
    }
    else
    {
        auto Race = hv::MakeWidget<hv::VerticalBox>();
        Race->AddSlot(Tagged(ZvkMakeText(GetPageTitle(), 15.0f, true, "Ink"), "QuickTitle"));
        Race->AddSlot(BuildRacePage()).Pad({0.0f, 8.0f, 0.0f, 0.0f});
        Right = Race;
    }
    auto Columns = hv::MakeWidget<hv::HorizontalBox>();
    Columns->Tag = "QuickCols";
    auto Nav = hv::MakeWidget<hv::SizeBox>(BuildNavigation());
    Nav->Tag = "QuickNav";
    // A fixed width for the navigation; the page beside it fills whatever remains.
    Nav->WidthOverride = 264.0f;
    Columns->AddSlot(Nav);
    auto RightBox = hv::MakeWidget<hv::SizeBox>(Right);
    RightBox->Tag = "QuickRight";
    Columns->AddSlot(RightBox).Fill(1.0f).Pad({14.0f, 4.0f, 14.0f, 10.0f});
    PageBox->SetContent(Columns);
}

std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildHeader()
{
    // The bindings below are held by widgets that the menu itself owns. A shared pointer captured
    // in them would form a cycle and keep the menu alive for good, so they capture a weak one and
    // lock it on each read.
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto Lines = hv::MakeWidget<hv::VerticalBox>();
    Lines->AddSlot(Tagged(ZvkMakeText(hv::Attribute<std::string>::Bind([Self] {
                                          const auto Menu = Self.lock();
                                          const auto Live = Menu ? Menu->Host.lock() : nullptr;
                                          return Live ? ZvkStripNameCodes(Live->GetPlayerName()) : std::string();
                                      }),
                                      19.0f, true, "NameInk"),
                          "QuickName"));
    auto Sub = ZvkMakeText(hv::Attribute<std::string>::Bind([Self] {
                               const auto Menu = Self.lock();
                               return Menu ? Menu->GetHeaderSubText() : std::string();
                           }),
                           13.0f, false, "Ink");
    // Replaces the "Ink" colour given at creation, since this line has a shade of its own.
    Sub->ColorAndOpacity = ZvkUiDisplayColor(ZvkCachedCssColor("#c9d0db"));
    auto SubRow = hv::MakeWidget<hv::HorizontalBox>();
    SubRow->AddSlot(Tagged(Sub, "QuickSub")).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Chips = ZvkMakeModifierChips(hv::Attribute<std::vector<std::string>>::Bind([Self] {
                                          const auto Menu = Self.lock();
                                          return Menu ? ZvkModifierKeys(Menu->GetLoadoutBits()) : std::vector<std::string>();
                                      }),
                                      54.0f);
    Chips->Tag = "QuickChips";
    SubRow->AddSlot(Chips).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({6.0f, 0.0f, 0.0f, 0.0f});
    Lines->AddSlot(SubRow).Pad({0.0f, 3.0f, 0.0f, 0.0f});
    auto Head = hv::MakeWidget<hv::SizeBox>(Lines);
    Head->Tag = "QuickHead";
    Head->HeightOverride = 60.0f;
    Head->Padding = hv::UiMargin{10.0f, 0.0f, 10.0f, 0.0f};
    Head->VerticalAlignment = hv::VAlign::Center;
    return Head;
}

// Wraps a button whose two functions receive the menu as an argument, so page builders need not
// capture it. Enabled is bound and asked again as the state changes; once the menu is gone it
// yields false.
std::shared_ptr<hv::Widget> SZvkQuickMenu::MakeChoiceButton(const std::string& Tag, const std::string& Label,
                                                            std::function<bool(const SZvkQuickMenu&)> Enabled, std::function<void(SZvkQuickMenu&)> OnClick,
                                                            uint8_t Kind, float MinWidth)
{
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto Button = ZvkMakeTextButton(
        Tag, Label,
        [Self, OnClick] {
            // The locked pointer holds the menu for the whole call, so it survives a click that
            // closes it.
            if (const auto Menu = Self.lock())
                OnClick(*Menu);
        },
        Kind, false, hv::Attribute<bool>::Bind([Self, Enabled] {
            const auto Menu = Self.lock();
            return Menu && Enabled(*Menu);
        }));
    auto Box = hv::MakeWidget<hv::SizeBox>(Button);
    // A minimum only: short labels line up at this width and longer ones may widen the button.
    Box->MinDesiredWidth = MinWidth;
    return Box;
}

std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildCallVotePage()
{
    // This local box hides the member Page in the builders that use the name, so Page means the
    // widget from here on.
    auto Page = hv::MakeWidget<hv::VerticalBox>();
    const auto CanNewMap = [](const SZvkQuickMenu& Menu) { return Menu.CanCallVote() && Menu.CountVotableCourses() > 0; };
    Page->AddSlot(MakeChoiceButton("VoteNewMap", "New map", CanNewMap, [](SZvkQuickMenu& Menu) { Menu.ShowPage(EZvkQuickPage::NewMap); }, 0, 200.0f))
        .Align(hv::HAlign::Left, hv::VAlign::Top);
    Page->AddSlot(MakeChoiceButton(
                      "VoteExtend", "Extend time",
                      [](const SZvkQuickMenu& Menu) {
                          const auto Live = Menu.Host.lock();
                          const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
                          // Asks only for a limit with a known remainder, not whether any
                          // extension still fits. With 10740 s left the page opens, and its three
                          // buttons are all disabled.
                          return Menu.CanCallVote() && Client && Client->Votes->TimeLimit > 0 && Menu.TimeLeft() >= 0.0;
                      },
                      [](SZvkQuickMenu& Menu) { Menu.ShowPage(EZvkQuickPage::Extend); }, 0, 200.0f))
        .Align(hv::HAlign::Left, hv::VAlign::Top)
        .Pad({0.0f, 8.0f, 0.0f, 0.0f});
    return Page;
}

std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildNewMapPage()
{
    auto Page = hv::MakeWidget<hv::VerticalBox>();
    const auto CanNewMap = [](const SZvkQuickMenu& Menu) { return Menu.CanCallVote() && Menu.CountVotableCourses() > 0; };
    Page->AddSlot(MakeChoiceButton("VoteSpecified", "Specified map", CanNewMap, [](SZvkQuickMenu& Menu) { Menu.ShowPage(EZvkQuickPage::Maps); }, 0, 200.0f))
        .Align(hv::HAlign::Left, hv::VAlign::Top);
    // A random map needs no further choice, so this sends the call at once, while the button above
    // leads on to the chooser.
    Page->AddSlot(MakeChoiceButton("VoteRandom", "Random map", CanNewMap, [](SZvkQuickMenu& Menu) { Menu.CallAndClose("random", 0); }, 0, 200.0f))
        .Align(hv::HAlign::Left, hv::VAlign::Top)
        .Pad({0.0f, 8.0f, 0.0f, 0.0f});
    return Page;
}

std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildExtendPage()
{
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto Page = hv::MakeWidget<hv::VerticalBox>();
    auto Note = ZvkMakeText(hv::Attribute<std::string>::Bind([Self] {
                                const auto Menu = Self.lock();
                                const double Left = Menu ? Menu->TimeLeft() : -1.0;
                                // Covers a limit whose remaining time is unknown as well as no
                                // limit at all, since TimeLeft is negative for both.
                                if (Left < 0.0)
                                    return std::string("This server has no time limit.");
                                return ZvkFormatClock(Left) + " left on this course. A vote can take it to 3 hours at most.";
                            }),
                            14.0f, false, "Ink");
    Note->ColorAndOpacity = ZvkUiDisplayColor(ZvkCachedCssColor("#d6dce5"));
    Page->AddSlot(Tagged(Note, "QuickExtendNote", true)).Pad({0.0f, 0.0f, 0.0f, 12.0f});
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    // Minutes is captured by value, because the button functions run long after the loop variable
    // is gone.
    for (const int32_t Minutes : ExtendChoices)
        Row->AddSlot(MakeChoiceButton(
                         "Extend" + std::to_string(Minutes), std::to_string(Minutes) + " minutes",
                         [Minutes](const SZvkQuickMenu& Menu) { return Menu.CanExtendBy(Minutes); },
                         [Minutes](SZvkQuickMenu& Menu) { Menu.CallAndClose("extend", Minutes); }, 0, 110.0f))
            .Pad({0.0f, 0.0f, 8.0f, 0.0f});
    Page->AddSlot(Row).Align(hv::HAlign::Left, hv::VAlign::Top);
    return Page;
}

std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildVotePage()
{
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    // Turns a reader of the running vote into a bound text that is empty while no vote runs, so
    // the readers below may rely on a valid vote. The title does without it, since it has words of
    // its own for that case.
    const auto Live = [Self](auto Read) {
        return hv::Attribute<std::string>::Bind([Self, Read] {
            const auto Menu = Self.lock();
            const FZvkVoteStatus* Vote = Menu ? Menu->RunningVote() : nullptr;
            return Vote ? Read(*Menu, *Vote) : std::string();
        });
    };
    auto Page = hv::MakeWidget<hv::VerticalBox>();
    Page->AddSlot(Tagged(ZvkMakeText(hv::Attribute<std::string>::Bind([Self] {
                                         const auto Menu = Self.lock();
                                         const FZvkVoteStatus* Vote = Menu ? Menu->RunningVote() : nullptr;
                                         if (!Vote)
                                             return std::string("No vote is running.");
                                         std::string Title = ZvkVoteDescription(*Vote);
                                         // The description may start in lower case; as a title it
                                         // gets a capital. The empty check guards the access to
                                         // the first character.
                                         if (!Title.empty() && Title[0] >= 'a' && Title[0] <= 'z')
                                             Title[0] = char(Title[0] - 'a' + 'A');
                                         return Title;
                                     }),
                                     15.0f, true, "Ink"),
                         "QuickVoteTitle", true));
    Page->AddSlot(Tagged(ZvkMakeText(Live([](const SZvkQuickMenu&, const FZvkVoteStatus& Vote) {
                                         return Vote.Caller.empty() ? std::string() : "Called by " + ZvkStripNameCodes(Vote.Caller);
                                     }),
                                     13.0f, false, "Muted"),
                         "QuickVoteCaller", true))
        .Pad({0.0f, 4.0f, 0.0f, 0.0f});
    Page->AddSlot(Tagged(ZvkMakeText(Live([](const SZvkQuickMenu& Menu, const FZvkVoteStatus& Vote) {
                                         const auto Held = Menu.Host.lock();
                                         // Rounded up so that the last fraction still shows as a
                                         // second: received at 1000 with 20 s to go, the clock at
                                         // 1019.8 leaves 0.2 and shows 1. The maximum keeps a late
                                         // read from going below zero.
                                         const double Left = std::max(0.0, std::ceil(Vote.ReceivedAt + Vote.SecondsLeft - (Held ? Held->Now() : 0.0)));
                                         char Text[128];
                                         std::snprintf(Text, sizeof Text, "YES %u   NO %u   NEED %u   \xC2\xB7   %lld s left", Vote.Yes, Vote.No,
                                                       Vote.Required, static_cast<long long>(Left));
                                         return std::string(Text);
                                     }),
                                     14.0f, true, "AccentHi"),
                         "QuickVoteTally"))
        .Pad({0.0f, 10.0f, 0.0f, 0.0f});
    Page->AddSlot(Tagged(ZvkMakeText(Live([](const SZvkQuickMenu& Menu, const FZvkVoteStatus& Vote) {
                                         // Eligibility comes first, because a player who cannot
                                         // vote should see the reason rather than "You have not
                                         // voted."
                                         if (!Vote.bEligible)
                                             return std::string("It opened before you joined, so you cannot answer it.");
                                         const auto Held = Menu.Host.lock();
                                         // Looked up by this vote's id, so an answer given to an
                                         // earlier vote is not shown. The optional has three
                                         // outcomes: yes, no and not answered yet.
                                         const std::optional<bool> Answer = Held ? Held->GetVoteAnswer(Vote.Id) : std::nullopt;
                                         if (!Answer)
                                             return std::string("You have not voted.");
                                         return std::string(*Answer ? "You voted Yes. You can change it." : "You voted No. You can change it.");
                                     }),
                                     13.0f, false, "Muted"),
                         "QuickVoteState"))
        .Pad({0.0f, 4.0f, 0.0f, 12.0f});
    // The same condition the F1 and F2 keys use, so buttons and keys are open to the same players.
    const auto CanAnswer = [](const SZvkQuickMenu& Menu) {
        const FZvkVoteStatus* Vote = Menu.RunningVote();
        return Vote && Vote->bEligible;
    };
    // Makes the click function for either answer. The inner function copies bYes, as the outer
    // call has ended by the time of the click.
    const auto Answer = [](bool bYes) {
        return [bYes](SZvkQuickMenu& Menu) {
            if (const auto Held = Menu.Host.lock())
            {
                Held->CastVote(bYes);
                Held->CloseMenu();
            }
        };
    };
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(MakeChoiceButton("VoteYes", "Yes  (F1)", CanAnswer, Answer(true), 1, 110.0f)).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    Row->AddSlot(MakeChoiceButton("VoteNo", "No  (F2)", CanAnswer, Answer(false), 0, 110.0f));
    Page->AddSlot(Row).Align(hv::HAlign::Left, hv::VAlign::Top);
    return Page;
}
