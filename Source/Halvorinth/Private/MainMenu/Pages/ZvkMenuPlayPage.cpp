// The Play page: where to race, the two launch cards with their readouts,
// the connected row and the demos button. Every text is a getter, so the
// page follows the connection and the server list without a rebuild.
#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkLaunchCards.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The last resort of DefaultCourseId, when neither a server nor the preferences name a course.
constexpr const char* FallbackCourse = "hv_vector";
// Picture of the online card while there is no connection.
constexpr const char* OfflineArtCourse = "hv_aperture";
constexpr const char* SharedTail = ". Shared boards, chat, ghosts.";
// Counted in characters and including the ellipsis that replaces the cut part.
constexpr size_t ReturnNameLimit = 28;
constexpr float PagePadding = 24.0f;
constexpr hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};

// Only exactly 1 takes the singular, so zero reads "0 servers".
std::string Plural(int32_t Count, const char* One, const char* Many)
{
    return Count == 1 ? One : Many;
}

std::string Counted(int32_t Count, const char* One, const char* Many)
{
    return std::to_string(Count) + " " + Plural(Count, One, Many);
}

std::string Trimmed(const std::string& Text)
{
    const size_t First = Text.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace ends here, so the search from the back below is sure to find
    // a character.
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(" \t\r\n") - First + 1);
}

// Characters, not bytes: a cut never splits a UTF-8 sequence.
size_t CountCharacters(const std::string& Text)
{
    // Continuation bytes have the form 10xxxxxx and are left out, so a two-byte letter counts
    // once.
    return static_cast<size_t>(std::count_if(Text.begin(), Text.end(), [](char C) { return (static_cast<unsigned char>(C) & 0xC0) != 0x80; }));
}

std::string FirstCharacters(const std::string& Text, size_t Count)
{
    size_t Seen = 0;
    // Seen grows at lead bytes only, because the mask test comes first. For "a\xC3\xA9z" and 2
    // characters, "z" is the lead byte that meets Seen == 2, and the first three bytes are
    // returned. Text with no more than Count characters comes back whole.
    for (size_t Index = 0; Index < Text.size(); ++Index)
        if ((static_cast<unsigned char>(Text[Index]) & 0xC0) != 0x80 && Seen++ == Count)
            return Text.substr(0, Index);
    return Text;
}

// Servers that are listed but gave no answer must not count as online or show in a readout.
std::vector<FZvkPlayServer> Answered(const std::vector<FZvkPlayServer>& Servers)
{
    std::vector<FZvkPlayServer> Out;
    for (const FZvkPlayServer& Each : Servers)
        if (Each.bAnswered)
            Out.push_back(Each);
    return Out;
}

// Calling an empty std::function throws, and a menu source may be unset, so optional sources are
// asked through this with a value to use instead.
template <typename T>
T Ask(const std::function<T()>& Source, T Fallback)
{
    return Source ? Source() : Fallback;
}
}

std::string SZvkMainMenu::ReturnButtonTextFor(const std::string& ServerName)
{
    std::string Name = ServerName;
    // 28 characters stay as they are. A name of 30 is cut to 27 plus the ellipsis, which makes 28
    // again.
    if (CountCharacters(Name) > ReturnNameLimit)
    {
        Name = FirstCharacters(Name, ReturnNameLimit - 1);
        // Drops whitespace left at the cut so the ellipsis follows a letter. If nothing else is
        // left, npos + 1 wraps to 0 and the whole name is erased.
        Name.erase(Name.find_last_not_of(" \t\r\n") + 1);
        Name += "\xE2\x80\xA6";
    }
    return "Return to " + Name + " \xE2\x96\xB6";
}

// Nameless servers are left out of this sentence, although OnlineStatusFor still counts them. With
// no name at all a general invitation takes their place.
std::string SZvkMainMenu::OnlineDescriptionFor(const std::vector<FZvkPlayServer>& Servers)
{
    std::vector<std::string> Names;
    for (const FZvkPlayServer& Each : Servers)
        if (Each.bAnswered && !Each.Name.empty())
            Names.push_back(Each.Name);
    if (Names.empty())
        return std::string("Race with other players") + SharedTail;
    std::string Joined = Names.front();
    // The last name is joined with " and ", the ones before it with commas: "A, B and C".
    for (size_t Index = 1; Index < Names.size(); ++Index)
        Joined += (Index + 1 == Names.size() ? " and " : ", ") + Names[Index];
    return Joined + SharedTail;
}

std::string SZvkMainMenu::OnlineStatusFor(bool bListed, const std::vector<FZvkPlayServer>& Servers)
{
    // Before any list was asked for, a count of zero would be misleading, so the plain label is
    // shown.
    if (!bListed)
        return "Server list";
    const std::vector<FZvkPlayServer> Live = Answered(Servers);
    int32_t Racing = 0;
    // Sums the players of answered servers only, the same set the server count uses.
    for (const FZvkPlayServer& Each : Live)
        Racing += Each.Players;
    return Counted(static_cast<int32_t>(Live.size()), "server", "servers") + " \xC2\xB7 " + std::to_string(Racing) + " racing";
}

// Reads the best time from the form of its text. A leading "No ", in any case, means there is no
// time, and anything else is taken as minutes, a colon and the rest. Callers must keep to that
// form.
std::vector<FZvkTextSegment> SZvkMainMenu::LocalReadoutFor(int32_t Courses, const std::string& BestText, const std::string& CourseName)
{
    std::vector<FZvkTextSegment> Out{{Counted(Courses, "course", "courses")}, {"\xC2\xB7", false, true}};
    if (BestText.size() >= 3 && hv::ZvkEqualsIgnoreCase(std::string_view(BestText).substr(0, 3), "No "))
    {
        Out.push_back({"No time on " + CourseName});
        return Out;
    }
    Out.push_back({"PB " + CourseName});
    // Without a colon there is no time to show, and the readout ends after the course label.
    if (const size_t Colon = BestText.find(':'); Colon != std::string::npos)
    {
        // Going through a number drops leading zeros: "01:23.456" becomes "1:23.456".
        const int32_t Minutes = std::atoi(BestText.substr(0, Colon).c_str());
        Out.push_back({std::to_string(Minutes) + ":" + BestText.substr(Colon + 1), true});
    }
    return Out;
}

// Takes the list by value because it is filtered and sorted in place. Summary is used only when no
// server answered.
std::vector<FZvkTextSegment> SZvkMainMenu::OnlineReadoutFor(std::vector<FZvkPlayServer> Servers, const std::string& Summary)
{
    Servers = Answered(Servers);
    // Stable, so servers with equal pings keep the order of the list and don't swap places between
    // frames.
    std::stable_sort(Servers.begin(), Servers.end(), [](const FZvkPlayServer& A, const FZvkPlayServer& B) { return A.PingMs < B.PingMs; });
    std::vector<FZvkTextSegment> Out;
    // Three servers at most, to keep the readout short.
    for (size_t Index = 0; Index < Servers.size() && Index < 3; ++Index)
    {
        const FZvkPlayServer& Each = Servers[Index];
        if (Index > 0)
            Out.push_back({"\xC2\xB7", false, true});
        // A server without a name is shown as host and port.
        Out.push_back({Each.Name.empty() ? Each.Host + ":" + std::to_string(Each.Port) : Each.Name});
        // A negative ping is not a measured time, so no figure is printed for it.
        if (Each.PingMs >= 0)
            Out.push_back({std::to_string(Each.PingMs) + " ms", true});
    }
    if (Out.empty())
        Out.push_back({Summary});
    return Out;
}

std::string SZvkMainMenu::DemoCountText(int32_t Demos)
{
    return Demos == 0 ? std::string("No demos yet") : Counted(Demos, "demo", "demos");
}

std::vector<FZvkPlayServer> SZvkMainMenu::PlayServers() const
{
    // The sources are asked only while the host can be pinned. Otherwise the list is empty, which
    // the texts built on it can handle.
    return PinHost() ? Ask(PlaySources.Servers, std::vector<FZvkPlayServer>{}) : std::vector<FZvkPlayServer>{};
}

// Online, the room's course comes first and the host's own course second. If both are empty, or
// offline, the last raced course is taken and then the fallback, so the result is never empty.
std::string SZvkMainMenu::DefaultCourseId() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    if (Live && Live->IsOnline())
    {
        std::string Room = ZvkNormalizeCourseId(Ask(PlaySources.RoomCourseId, std::string()));
        if (Room.empty())
            Room = ZvkNormalizeCourseId(Live->GetCourseId());
        if (!Room.empty())
            return Room;
    }
    const std::string Last = ZvkNormalizeCourseId(Pending.PendingPreferences.lastCourse);
    return Last.empty() ? FallbackCourse : Last;
}

// A name that is empty or only spaces becomes "the server", so the sentences built around it still
// read well.
std::string SZvkMainMenu::GetConnectedServerName() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    std::string Name = Live ? Trimmed(Live->GetServerName()) : std::string();
    return Name.empty() ? "the server" : Name;
}

// Passes the pending preferences on, so the best time follows a style picked in the menu before it
// is saved.
std::vector<FZvkTextSegment> SZvkMainMenu::GetLocalReadoutLines() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    const std::string Course = DefaultCourseId();
    // The substitute text has to begin with "No ", since that is how LocalReadoutFor tells a
    // missing time.
    const std::string Best = Live && PlaySources.BestTimeText ? PlaySources.BestTimeText(Course, Pending.PendingPreferences) : std::string("No time yet");
    return LocalReadoutFor(Live ? Live->CountCourses() : 0, Best, ZvkCourseDisplayName(Course));
}

std::vector<FZvkTextSegment> SZvkMainMenu::GetOnlineReadoutLines() const
{
    if (!PinHost())
        return OnlineReadoutFor({}, "Server list unavailable");
    // ServersStatusText stands in when no summary source is set. Either text is seen only if no
    // server answered.
    return OnlineReadoutFor(PlayServers(), PlaySources.ServerSummary ? PlaySources.ServerSummary() : ServersStatusText());
}

std::string SZvkMainMenu::LocalCardDescription() const
{
    if (!IsOnline())
        return "Race any course on this machine. Times stay local.";
    // Checked before the vote, so a server that offers both gets the text about free choice. With
    // neither source set the server is said to pick the course.
    if (Ask(PlaySources.PerPlayerCourses, false))
        return "Browse every course. Choosing one takes you there; everyone picks their own map.";
    if (Ask(PlaySources.CourseVotes, false))
        return "Browse every course. On a server, choosing one calls a vote for the room.";
    return "Browse every course. This server picks the course.";
}

std::string SZvkMainMenu::LocalCardStatus() const
{
    return std::string(IsOnline() ? "On the server" : "Last raced") + " \xC2\xB7 " + ZvkCourseDisplayName(DefaultCourseId());
}

std::string SZvkMainMenu::OnlineCardDescription() const
{
    if (IsOnline())
        return "You are connected to " + GetConnectedServerName() + ". Shared boards, chat, ghosts.";
    return OnlineDescriptionFor(PlayServers());
}

std::string SZvkMainMenu::OnlineCardStatus() const
{
    if (IsOnline())
        return "Connected \xC2\xB7 " + GetConnectedServerName();
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    const IZvkMainMenuHost::FServerCounts Counts = Live ? Live->GetServerCounts() : IZvkMainMenuHost::FServerCounts{};
    // A list that was asked for but brought nothing still counts as listed and reads "0 servers",
    // not "Server list".
    return OnlineStatusFor(Counts.bListed || Counts.bAsked, PlayServers());
}

std::string SZvkMainMenu::OnlineCardCourseId() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    // Online the card shows the host's current course, without the normalising that
    // DefaultCourseId does.
    return Live && Live->IsOnline() ? Live->GetCourseId() : std::string(OfflineArtCourse);
}

// The text starts with a dot because it stands right after the server's name in the connected row.
// It is empty while offline, when that row is collapsed.
std::string SZvkMainMenu::ConnectedDetailsText() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    if (!Live || !Live->IsOnline())
        return {};
    std::string Course = Ask(PlaySources.RoomCourseId, std::string());
    if (Course.empty())
        Course = Live->GetCourseId();
    const int32_t Players = Ask(PlaySources.ServerPlayerCount, 0);
    return "\xC2\xB7  " + ZvkCourseDisplayName(Course) + "  \xC2\xB7  " + Counted(Players, "player", "players") + " on the server";
}

std::string SZvkMainMenu::ReturnButtonText() const
{
    return ReturnButtonTextFor(GetConnectedServerName());
}

// CourseId is set before the checks, so the choice stays even when the race doesn't start. A
// missing host, unsaved settings or a course that isn't listed each stop it there.
void SZvkMainMenu::StartLocalRace()
{
    CourseId = DefaultCourseId();
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    if (!Live || IsSettingsDirty())
        return;
    // Without the front end's list, the courses on this PC can be picked.
    const bool bListed = PlaySources.IsCourseListed ? PlaySources.IsCourseListed(CourseId) : FZvkCourseCatalog::Get().Find(CourseId) != nullptr;
    // Also reached online: a room course that isn't listed here keeps the button from returning to
    // the server.
    if (!bListed)
        return;
    // A live connection wins over loading a course here, so the local start button takes the
    // player back to the room.
    if (Live->IsOnline())
        ReturnToServer();
    else if (PlaySources.SelectCourse)
        PlaySources.SelectCourse(CourseId, Pending.PendingPreferences);
    else
        // Nothing here can load a course: the course picker can.
        SetPage(EZvkMenuPage::Local);
}

// The online card itself goes back to a running connection. Its Browse button opens the server
// page either way.
void SZvkMainMenu::OpenOnline()
{
    if (IsOnline())
        ReturnToServer();
    else
        SetPage(EZvkMenuPage::Servers);
}

// Built whether connected or not and hidden by its visibility binding, so it can appear on
// connecting without a new page.
std::shared_ptr<hv::Widget> SZvkMainMenu::BuildConnectedRow()
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    // Turns a getter into a bound text. The weak pointer keeps the widgets from holding the menu
    // alive, and the fallback is used once the menu is gone.
    const auto Text = [Weak](std::string (SZvkMainMenu::*Getter)() const, std::string Fallback) {
        return hv::Attribute<std::string>::Bind([Weak, Getter, Fallback] {
            const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
            return Menu ? ((*Menu).*Getter)() : Fallback;
        });
    };
    auto Info = hv::MakeWidget<hv::HorizontalBox>();
    Info->AddSlot(ZvkMakeText(std::string("Connected to"), 14.0f, false, "ReadoutText")).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Server = ZvkMakeText(Text(&SZvkMainMenu::GetConnectedServerName, "the server"), 14.0f, true, "ReadoutText");
    Server->ColorAndOpacity = White;
    Server->Tag = "PlayConnectedServer";
    Info->AddSlot(Server).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    auto Details = ZvkMakeText(Text(&SZvkMainMenu::ConnectedDetailsText, ""), 14.0f, false, "Muted");
    // A long course name is shortened here, since the details get only the width that the label
    // and the server's name leave.
    Details->bEllipsisOnOverflow = true;
    Info->AddSlot(Details).Fill(1.0f).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    SZvkBevelBox::FArguments Field;
    Field.Bevel = uint8_t{6};
    Field.Fill = FZvkFill::Palette("Field");
    Field.Padding = hv::UiMargin(10.0f, 0.0f, 10.0f, 0.0f);
    Field.Content = Info;

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(SZvkBevelBox::Make(std::move(Field))).Fill(1.0f);
    Row->AddSlot(ZvkMakeTextButton("PlayServerList", std::string("Server list"), OnMenuPage(EZvkMenuPage::Servers), 3))
        .Pad({8.0f, 0.0f, 0.0f, 0.0f});
    Row->AddSlot(ZvkMakeTextButton("PlayReturn", Text(&SZvkMainMenu::ReturnButtonText, "Return to the server \xE2\x96\xB6"),
                                   OnMenu(&SZvkMainMenu::ReturnToServer), 8))
        .Pad({8.0f, 0.0f, 0.0f, 0.0f});
    auto Box = hv::MakeWidget<hv::SizeBox>(Row);
    Box->Tag = "PlayConnected";
    Box->HeightOverride = 50.0f;
    Box->Padding = hv::UiMargin(0.0f, 12.0f, 0.0f, 0.0f);
    // Collapsed rather than merely hidden, so the cards move up when there is no connection.
    Box->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
        return Menu && Menu->IsOnline() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    return Box;
}

// The number comes from the first that applies: 0 without a host, the count source if one is set,
// or else the length of the demo list.
std::shared_ptr<hv::Widget> SZvkMainMenu::BuildDemosButton()
{
    // Counted once per build: later recordings show with the next build.
    const int32_t Demos = !PinHost()                   ? 0
                          : PlaySources.CountBestDemos ? PlaySources.CountBestDemos()
                                                       : static_cast<int32_t>(ZvkListBestDemos().size());
    const hv::LinearColor Soft = ZvkUiDisplayColor(ZvkCachedCssColor("#C3CAD5"));
    auto Words = hv::MakeWidget<hv::VerticalBox>();
    Words->AddSlot(ZvkMakeText(std::string("My demos"), 15.0f, true, "ButtonText"));
    auto Blurb = ZvkMakeText(std::string("Watch and export your completed runs"), 15.0f, false, "ButtonText");
    Blurb->ColorAndOpacity = Soft;
    Words->AddSlot(Blurb);
    auto Count = ZvkMakeText(DemoCountText(Demos), 14.0f, false, "ButtonText");
    Count->Tag = "PlayDemosCount";
    Count->ColorAndOpacity = Soft;
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(SZvkIcon::Make("film", 18.0f)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({4.0f, 0.0f, 10.0f, 0.0f});
    Row->AddSlot(Words).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Row->AddSlot(Count).Align(hv::HAlign::Right, hv::VAlign::Center).Pad({10.0f, 0.0f, 4.0f, 0.0f});
    auto Box = hv::MakeWidget<hv::SizeBox>(ZvkMakeButton("PlayDemos", Row, OnMenuPage(EZvkMenuPage::Demos), 9));
    Box->HeightOverride = 48.0f;
    return Box;
}

// Builds the whole page from bound getters that hold the menu weakly, so most texts stay current
// while the widgets stay the same. The demo count is an exception and is fixed at build time.
std::shared_ptr<hv::Widget> SZvkMainMenu::BuildPlayPage()
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    const auto Text = [Weak](std::string (SZvkMainMenu::*Getter)() const) {
        return hv::Attribute<std::string>::Bind([Weak, Getter] {
            const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
            return Menu ? ((*Menu).*Getter)() : std::string();
        });
    };
    // The same binding as Text, for readouts made of styled segments. An empty list stands in once
    // the menu is gone.
    const auto Lines = [Weak](std::vector<FZvkTextSegment> (SZvkMainMenu::*Getter)() const) {
        return FZvkSegmentGetter([Weak, Getter] {
            const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
            return Menu ? ((*Menu).*Getter)() : std::vector<FZvkTextSegment>{};
        });
    };
    // Only marks the check as due. Tick carries it out on a later frame, so building the page
    // never starts a request itself.
    bServerCheckDue = true;

    auto Page = hv::MakeWidget<hv::VerticalBox>();
    Page->Tag = "MenuPlayChoice";
    auto Heading = ZvkMakeText(std::string("Where do you want to race?"), 19.0f, true, "ReadoutText");
    Heading->ColorAndOpacity = White;
    Heading->Tag = "PlayHeading";
    auto HeadingBox = hv::MakeWidget<hv::SizeBox>(Heading);
    HeadingBox->HeightOverride = 22.0f;
    HeadingBox->VerticalAlignment = hv::VAlign::Center;
    Page->AddSlot(HeadingBox);
    Page->AddSlot(BuildConnectedRow());

    auto Cards = hv::MakeWidget<hv::HorizontalBox>();
    // The two click targets differ: the card opens the course picker, while Start races the
    // default course at once.
    Cards->AddSlot(BuildLaunchCards("PlayLocal", "Local", Text(&SZvkMainMenu::DefaultCourseId), Text(&SZvkMainMenu::LocalCardStatus),
                                    Text(&SZvkMainMenu::LocalCardDescription), ZvkMakeSegmentRow(Lines(&SZvkMainMenu::GetLocalReadoutLines), "PlayLocalReadout"),
                                    "PlayLocalStart", "Start \xE2\x96\xB6", OnMenuPage(EZvkMenuPage::Local), OnMenu(&SZvkMainMenu::StartLocalRace)))
        .Fill(1.0f)
        .Pad({0.0f, 0.0f, 7.0f, 0.0f});
    // Here the card goes through OpenOnline, which may return to the server, and Browse leads
    // straight to the server list.
    Cards->AddSlot(BuildLaunchCards("PlayOnline", "Online", Text(&SZvkMainMenu::OnlineCardCourseId), Text(&SZvkMainMenu::OnlineCardStatus),
                                    Text(&SZvkMainMenu::OnlineCardDescription),
                                    ZvkMakeSegmentRow(Lines(&SZvkMainMenu::GetOnlineReadoutLines), "PlayOnlineReadout"), "PlayOnlineBrowse",
                                    "Browse \xE2\x96\xB6", OnMenu(&SZvkMainMenu::OpenOnline), OnMenuPage(EZvkMenuPage::Servers)))
        .Fill(1.0f)
        .Pad({7.0f, 0.0f, 0.0f, 0.0f});
    Page->AddSlot(Cards).Fill(1.0f).Pad({0.0f, 12.0f, 0.0f, 0.0f});
    Page->AddSlot(BuildDemosButton()).Pad({0.0f, 12.0f, 0.0f, 0.0f});
    auto Framed = hv::MakeWidget<hv::SizeBox>(Page);
    Framed->Padding = hv::UiMargin(PagePadding);
    return Framed;
}

// Runs on each frame but does its work once per built Play page.
void SZvkMainMenu::Tick(const hv::UiGeometry&, double, float)
{
    if (!bServerCheckDue)
        return;
    // Cleared before the call, so a check that is turned down below is not tried again until the
    // page is built anew.
    bServerCheckDue = false;
    MaybeRefreshServerList();
}

// The returned callback may outlive the menu and then does nothing.
std::function<void()> SZvkMainMenu::OnMenuPage(EZvkMenuPage Page)
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    return [Weak, Page] {
        if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
            Menu->SetPage(Page);
    };
}

void SZvkMainMenu::MaybeRefreshServerList()
{
    // The page may have changed between the build and this frame, so it is checked again. No
    // request goes out while the title is shown, without a host or without a source.
    if (CurrentPage != EZvkMenuPage::Play || bTitleShown || !PinHost() || !PlaySources.RefreshServersIfStale)
        return;
    // Whether the list is old enough to be asked for again is decided by the source, not by the
    // menu.
    PlaySources.RefreshServersIfStale();
}

// OnCard and OnAction have the same type, as do the three text attributes, so swapped arguments
// still compile. Check their order at the call.
std::shared_ptr<hv::Widget> SZvkMainMenu::BuildLaunchCards(std::string Tag, std::string Title, hv::Attribute<std::string> CardCourseId,
                                                           hv::Attribute<std::string> BadgeText, hv::Attribute<std::string> BlurbText,
                                                           std::shared_ptr<hv::Widget> Readout, std::string ActionTag, std::string ActionLabel,
                                                           std::function<void()> OnCard, std::function<void()> OnAction)
{
    SZvkLaunchCard::FArguments Card;
    Card.Tag = std::move(Tag);
    Card.Title = std::move(Title);
    Card.CourseId = std::move(CardCourseId);
    Card.BadgeText = std::move(BadgeText);
    Card.BlurbText = std::move(BlurbText);
    Card.Readout = std::move(Readout);
    Card.ActionTag = std::move(ActionTag);
    Card.ActionLabel = std::move(ActionLabel);
    Card.OnCard = FZvkClick(std::move(OnCard));
    Card.OnAction = FZvkClick(std::move(OnAction));
    // Both cards and BuildCourseArt use this one picture store of the menu.
    Card.Pictures = CoursePictures;
    return SZvkLaunchCard::Make(std::move(Card));
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildCourseArt(const std::string& ArtCourseId) const
{
    return ZvkBuildCourseArt(CoursePictures, ArtCourseId);
}
