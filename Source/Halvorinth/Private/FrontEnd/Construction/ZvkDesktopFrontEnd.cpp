/*
 * Builds the desktop that serves as the pawn's front end and switches it between main menu, quick
 * menu and race. Build creates the widgets and windows into one FParts, and TearDown takes them
 * out in an order that keeps borrowed pointers valid. Without a viewport host there is no FParts,
 * and the public methods answer with fallbacks or do nothing. Pages and sign-in ask the pawn to
 * open the front end, and OnFrontEndOpenChanged then decides which menu stands. Small adapter
 * classes let the start menu, the pawn's keys and the main menu reach these parts through their
 * own interfaces.
 */
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"

#include "Game/Chat/Public/Slots/ZvkChatWindowMaker.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Desktop/Public/ZvkAboutBox.h"
#include "Game/Desktop/Public/ZvkBootScreenHost.h"
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkSignIn.h"
#include "Game/Desktop/Public/ZvkStartMenu.h"
#include "Game/Desktop/Public/ZvkTaskbarTray.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkFrontEndDesktopWindows.h"
#include "Game/FrontEnd/Construction/ZvkFrontEndMapVote.h"
#include "Game/FrontEnd/Construction/ZvkFrontEndQuickMenu.h"
#include "Game/FrontEnd/Construction/ZvkFrontEndRecordBook.h"
#include "Game/FrontEnd/Construction/ZvkFrontEndPlaySources.h"
#include "Game/FrontEnd/Construction/ZvkFrontEndTexts.h"
#include "Game/FrontEnd/Construction/ZvkStartMenuEntries.h"
#include "Game/FrontEnd/Lobby/ZvkLobbyEventHandlers.h"
#include "Game/FrontEnd/Lobby/ZvkLobbyViews.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Online/Public/ZvkServerBrowser.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/QuickMenu/Public/Slots/ZvkModLegendMaker.h"
#include "Game/RaceOverlay/Public/Slots/ZvkRaceOverlayLayer.h"
#include "Game/RecordBook/Public/Slots/ZvkDemoControlsMaker.h"
#include "Platform/App/ZvkAppExit.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

#include <cstdio>

namespace
{
constexpr int32_t ShellLayer = 95;
constexpr int32_t MainMenuLayer = 60;
// The same layer as the main menu, which works because OnFrontEndOpenChanged leaves at most one of
// the two menus standing.
constexpr int32_t QuickMenuLayer = 60;
constexpr int32_t RaceOverlayLayer = 40;
constexpr const char* SessionWindowId = "Win.Session";

// The pawn's side of the start menu: what its entries can do before the
// main menu and the windows of later steps exist.
class FPawnStartMenuActions final : public IZvkStartMenuActions
{
public:
    // Plain references: FParts holds this object and goes in the front end's TearDown. Start menu
    // entries that outlive it do nothing.
    FPawnStartMenuActions(AZvkPawn& InPawn, FZvkDesktopFrontEnd& InFrontEnd) : Pawn(InPawn), FrontEnd(InFrontEnd) {}

    void ShowFrontEndPage(std::string_view Page) override
    {
        // The interface returns nothing, so the sentence explaining a refused page is dropped
        // here.
        std::string Unused;
        FrontEnd.ShowFrontEndPage(Page, Unused);
    }
    bool CanWatchPresentations() const override { return Pawn.GetDemoPlayback().CanWatchPresentations(); }
    std::vector<std::pair<std::string, std::string>> ListPresentations() const override { return Pawn.GetDemoPlayback().ListPresentations(); }
    void WatchPresentation(std::string_view ShowId) override { Pawn.GetDemoPlayback().WatchPresentation(ShowId); }
    void OpenFrontEndWindow(std::string_view Key) override { ZvkOpenFrontEndWindow(Pawn, FrontEnd.GetDesktopWindows(), Key); }
    void OpenRecordBook() override { FrontEnd.OpenRecordBook(); }
    void OpenModifierLegend() override { FrontEnd.GetWindowManager().OpenModifierLegend(); }
    void OpenAboutBox() override { FrontEnd.OpenAboutBox(); }
    void RequestQuit() override
    {
        // Asks for the menu's quit question and does not exit. The exit itself is requested in
        // FMenuHost::QuitGame, once the menu calls it.
        std::string Unused;
        FrontEnd.ShowFrontEndPage("quit-dialog", Unused);
    }

private:
    AZvkPawn& Pawn;
    FZvkDesktopFrontEnd& FrontEnd;
};

// The desktop's window manager as the pawn's keys ask it.
class FPawnWindowManager final : public IZvkWindowManager
{
public:
    std::shared_ptr<FZvkWindowManager> Manager;
    std::shared_ptr<SZvkShell> Shell;

    // Manager and Shell are null until Build fills them in, near its end, so the methods that use
    // them test first and otherwise give an empty answer.
    bool IsPresent() const override { return Manager != nullptr; }
    bool HasModalWindow() const override { return false; }
    std::string GetFocusedOpenWindow() const override { return Manager ? Manager->GetActiveOpenWindow() : std::string(); }
    void CloseWindow(std::string_view Id) override
    {
        if (Manager)
            Manager->CloseWindow(std::string(Id), false, false);
    }
    void MinimizeWindow(std::string_view Id) override
    {
        if (Manager)
            Manager->MinimizeWindow(std::string(Id), false);
    }
    bool IsStartMenuOpen() const override { return Shell && Shell->IsStartMenuOpen(); }
    void OpenModifierLegend() override
    {
        if (!Manager)
            return;
        // The window is registered once, closed, and then restored; later calls just restore it.
        // The key labels come from a function that asks the profile when called, so it reads the
        // binding current at that moment.
        if (!Manager->HasWindow(ZvkModLegendWindowId))
            Manager->OpenWindow(ZvkMakeModifierLegendWindow([](std::string_view Action) { return ZvkProfileActionKey(FZvkLocalProfile::Get(), Action); }),
                                EZvkWindowState::Closed);
        Manager->RestoreWindow(ZvkModLegendWindowId, false);
    }
};

// The desktop's answers to which window takes the keyboard back: the map
// vote's cards and the quick menu, the chat window for the chat's
// questions; the rest as before they were built.
class FDesktopInputWindows final : public IZvkInputWindows
{
public:
    // Keeps references to the app and to the DesktopWindows inside FParts. The pawn's slot shares
    // this object, so TearDown has to empty that slot before FParts is destroyed.
    FDesktopInputWindows(AZvkPawn& InPawn, FZvkDesktopMenus& InMenus, hv::UiApp& InApp, std::shared_ptr<IZvkChatWindow> InChat,
                         const FZvkFrontEndDesktopWindows& InDesktop, std::shared_ptr<IZvkDemoControls> InDemoControls)
        : Pawn(InPawn), Menus(InMenus), App(InApp), Chat(std::move(InChat)), Desktop(InDesktop), DemoControls(std::move(InDemoControls))
    {
    }

    // The chat's flag is down: the quick flag goes with it and the overlay
    // closes its surfaces now, before the keys go back.
    void CloseOverlayChat() override
    {
        Chat->CloseOverlayChat();
        // Looked up through the pawn and cast, because the slot can hold a front end of another
        // kind, which has no quick flag to lower.
        if (auto* Desktop = dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn.FrontEnd.Get()))
            Desktop->SetQuickChat(false);
        Pawn.FrontEnd->GetRaceOverlay().SyncChatWindows();
    }
    void ApplyOverlayChatChannel(int32_t Channel) override { Chat->ApplyOverlayChatChannel(Channel); }
    bool FocusDemoControls() override { return DemoControls->FocusDemoControls(); }
    bool FocusMapVote() override { return ZvkFocusMapVoteCards(Pawn); }
    bool FocusQuickMenu() override
    {
        // False tells the caller that nothing took the keyboard.
        if (!Menus.QuickMenu)
            return false;
        App.SetKeyboardFocus(Menus.QuickMenu->GetWidget());
        return true;
    }
    bool FocusMainMenu() override { return false; }
    void FocusGameViewport() override {}
    void MinimizeRecordBook() override
    {
        // The manager may already be gone; then there is no window to minimize.
        if (const std::shared_ptr<FZvkWindowManager> Live = Manager.lock())
            ZvkMinimizeRecordBook(*Live);
    }
    void ReleaseScoreboardCursor() override {}
    void ResyncOverlayChat() override { Chat->ResyncOverlayChat(); }
    // A focused conversation window counts as typing too. The chat keys ask this before opening
    // the overlay chat, so a letter typed in a conversation stays a letter.
    bool IsTextInputBusy() const override { return Chat->IsTextInputBusy() || Desktop.IsConversationFocused(); }

    // Weak, so that the pawn's hold on this object does not keep the window manager alive after
    // TearDown.
    std::weak_ptr<FZvkWindowManager> Manager;

private:
    AZvkPawn& Pawn;
    FZvkDesktopMenus& Menus;
    hv::UiApp& App;
    std::shared_ptr<IZvkChatWindow> Chat;
    const FZvkFrontEndDesktopWindows& Desktop;
    std::shared_ptr<IZvkDemoControls> DemoControls;
};

// Empty without a lobby client; the session title then falls back to "Online" when the pawn is
// online.
std::string ServerName(const AZvkPawn& Pawn)
{
    const FZvkLobbyClient* Lobby = Pawn.GetLobbyClient();
    return Lobby ? Lobby->GetServerName() : std::string();
}

// Bound to the shell's status text, so it is taken afresh when the text is asked for and follows
// course, mode and connection without any event.
FZvkFrontEndReading ReadPawn(const AZvkPawn& Pawn)
{
    FZvkFrontEndReading Reading;
    Reading.CourseId = Pawn.GetCourseId();
    Reading.ModeLabel = Pawn.GetModeLabel();
    Reading.bConnected = Pawn.IsOnline();
    Reading.ServerName = ServerName(Pawn);
    return Reading;
}

// Saves and applies a changed copy of the preferences, as a console setting does.
void ApplyChangedPreferences(AZvkPawn& Pawn, const FZvkPreferences& Changed)
{
    Pawn.GetPlayerConsole().CommitConsolePreferences(Changed);
}
}

// Everything that Build makes and TearDown drops. Whether this object exists is the test used
// throughout for "the widgets are built", so callbacks that can run late check it before use.
struct FZvkDesktopFrontEnd::FParts
{
    // Borrowed from the viewport host, which must outlive these parts.
    hv::UiApp* App = nullptr;
    std::shared_ptr<FZvkWindowManager> Manager;
    std::shared_ptr<SZvkShell> Shell;
    std::shared_ptr<FPawnStartMenuActions> StartActions;
    std::unique_ptr<FZvkBootScreenHost> Boot;
    std::shared_ptr<SZvkSignIn> SignIn;
    FPawnWindowManager Windows;
    bool bChimePlayed = false;
    // The boot screen or the sign-in window is still to be passed: the
    // menu waits for the player to sign in.
    bool bAwaitingSignIn = false;
    // This flag and the two page ids are kept here and not in the main menu, because the menu is
    // destroyed by DropMainMenu and built anew. The new one reads them back through FMenuHost.
    bool bTitleDismissed = false;
    std::string SettingsPageId;
    std::string HudPageId;
    std::shared_ptr<FMenuHost> MenuHost;
    std::shared_ptr<IZvkChatWindow> Chat;
    std::shared_ptr<IZvkQuickMenuHost> QuickHost;
    std::shared_ptr<IZvkRaceOverlayLayer> RaceOverlay;
    FZvkFrontEndDesktopWindows DesktopWindows;
    std::shared_ptr<IZvkDemoControls> DemoControls;
    // Where the manager last held the sign-in window, which every tick asks after.
    FZvkWindowRecordHint SignInHint;
};

// The front end as the main menu asks it.
class FZvkDesktopFrontEnd::FMenuHost final : public IZvkMainMenuHost
{
public:
    FMenuHost(AZvkPawn& InPawn, FZvkDesktopFrontEnd& InFrontEnd) : Pawn(InPawn), FrontEnd(InFrontEnd) {}

    hv::UiApp* GetApp() const override { return Parts().App; }
    std::shared_ptr<FZvkWindowManager> GetWindowManager() const override { return Parts().Manager; }
    std::shared_ptr<SZvkShell> GetShell() const override { return Parts().Shell; }
    bool IsOnline() const override { return Pawn.IsOnline(); }
    // Both are needed: a race that was entered but has no course does not count.
    bool IsInRace() const override { return Pawn.FrontEndState().IsRaceEntered() && !Pawn.GetCourseId().empty(); }
    std::string GetCourseId() const override { return Pawn.GetCourseId(); }
    std::string GetServerName() const override { return ServerName(Pawn); }
    bool GetRememberedServer(std::string& OutHost, int32_t& OutPort) const override { return Pawn.ServerCommands->GetLastServer(OutHost, OutPort); }
    int32_t CountCourses() const override { return static_cast<int32_t>(FZvkCourseCatalog::Get().GetCourseIds().size()); }
    FServerCounts GetServerCounts() const override { return ZvkServerCountsOf(FrontEnd.GetServerBrowser()); }
    bool IsTitleDismissed() const override { return Parts().bTitleDismissed; }
    void MarkTitleDismissed() override { Parts().bTitleDismissed = true; }
    std::string GetRememberedSettingsPage() const override { return Parts().SettingsPageId; }
    std::string GetRememberedHudPage() const override { return Parts().HudPageId; }
    void RememberPages(const std::string& SettingsPage, const std::string& HudPage) override
    {
        Parts().SettingsPageId = SettingsPage;
        Parts().HudPageId = HudPage;
    }
    void ReturnToRace() override { Pawn.SetFrontEndOpen(false, false); }
    // Closing the front end online is the return to the server's session.
    void ReturnToServer() override { Pawn.SetFrontEndOpen(false, false); }
    void LeaveRaceForMenu() override
    {
        // Nothing to do outside a race, so LeaveServer may call this whether or not one was
        // entered.
        if (!Pawn.FrontEndState().IsRaceEntered())
            return;
        Pawn.FrontEndState().SetRaceEntered(false);
        Pawn.Run().StopRunCounting();
    }
    void QuitGame() override { hv::RequestAppExit(); }
    void OpenAboutBox() override { FrontEnd.OpenAboutBox(); }
    void OpenModifierLegend() override { Parts().Windows.OpenModifierLegend(); }
    AZvkPawn* GetPawn() const override { return &Pawn; }
    void JoinServer(const std::string& Host, int32_t Port) override { Pawn.ConnectLobby(Host, Port); }
    void LeaveServer() override
    {
        Pawn.DisconnectLobby();
        LeaveRaceForMenu();
    }
    // Changes the course and passes the current style back in, so the player's style is kept.
    void SelectCourse(const std::string& CourseId) override { Pawn.SelectCourse(CourseId, Pawn.Run().GetStyleName()); }
    // Offline this is false. Online it is true unless the lobby client says that racers may pick;
    // online with no client at all also counts as the server's choice.
    bool ServerPicksCourse() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        return Pawn.IsOnline() && !(Client && Client->LetsRacersPickCourse());
    }
    void VoteForCourse(const std::string& CourseId) override { Pawn.VoteForCourse(CourseId); }
    FZvkPlaySources GetPlaySources() override { return ZvkMakePlaySources(FrontEnd.PlayFeed); }
    void PlayDemo(const std::string& DemoId) override { Pawn.GetDemoPlayback().PlayDemoFile(DemoId); }
    std::shared_ptr<FZvkServerBrowser> GetServerBrowser() const override
    {
        // Null once TearDown has dropped the feed, which happens before the menu itself goes.
        return FrontEnd.PlayFeed ? FrontEnd.PlayFeed->Browser : nullptr;
    }

private:
    // Dereferenced without a test, so the host may be asked about its parts only between Build and
    // the end of TearDown.
    FParts& Parts() const { return *FrontEnd.Parts; }
    AZvkPawn& Pawn;
    FZvkDesktopFrontEnd& FrontEnd;
};

FZvkDesktopFrontEnd::FZvkDesktopFrontEnd(AZvkPawn& InPawn) : Pawn(InPawn) {}

FZvkDesktopFrontEnd::~FZvkDesktopFrontEnd()
{
    // TearDown can run more than once: with Parts gone it stops after the unbinding and the feed.
    TearDown();
}

const std::shared_ptr<FZvkWindowManager>& FZvkDesktopFrontEnd::GetDesktopWindows() const
{
    // The method returns a reference, so it needs a lasting empty pointer for the time without
    // parts.
    static const std::shared_ptr<FZvkWindowManager> None;
    return Parts ? Parts->Manager : None;
}

const std::shared_ptr<SZvkShell>& FZvkDesktopFrontEnd::GetShell() const
{
    static const std::shared_ptr<SZvkShell> None;
    return Parts ? Parts->Shell : None;
}

IZvkRaceOverlay& FZvkDesktopFrontEnd::GetRaceOverlay()
{
    // Before Build, or without widgets, the member overlay stands in, so callers get a valid
    // reference either way.
    if (Parts && Parts->RaceOverlay)
        return *Parts->RaceOverlay;
    return RaceOverlay;
}

IZvkChatWindow* FZvkDesktopFrontEnd::GetChatWindow() const { return Parts ? Parts->Chat.get() : nullptr; }

bool FZvkDesktopFrontEnd::HasDemoControls() const
{
    return Parts && Parts->DemoControls && Parts->DemoControls->HasDemoControls();
}

IZvkWindowManager& FZvkDesktopFrontEnd::GetWindowManager()
{
    static FZvkNullWindowManager Absent;
    if (!Parts)
        return Absent;
    return Parts->Windows;
}

void FZvkDesktopFrontEnd::Build()
{
    // A second call does nothing once the parts exist. If there was no viewport host, Parts is
    // still null and a later call tries again, which is why the feed below has its own test.
    if (Parts)
        return;
    // Bound ahead of the host check, so lobby events have a handler even where no widgets are
    // built. TearDown unbinds them before its own Parts test for the same reason.
    ZvkBindLobbyEventHandlers(Pawn, std::make_shared<FZvkNullLobbyViews>());
    if (!PlayFeed)
    {
        PlayFeed = std::make_shared<FZvkPlayFeed>();
        PlayFeed->Pawn = &Pawn;
        PlayFeed->Browser = std::make_shared<FZvkServerBrowser>();
    }
    hv::UiViewportHost* Host = hv::UiViewportHost::GetCurrent();
    // Without a window to draw in, only the lobby handlers and the server feed exist from here on.
    if (!Host)
        return;
    Parts = std::make_unique<FParts>();
    Parts->App = &Host->GetApp();
    Parts->MenuHost = std::make_shared<FMenuHost>(Pawn, *this);
    // The chat comes before the race overlay, which is built around the chat's overlay part.
    Parts->Chat = ZvkMakeChatWindow(Pawn);
    Parts->RaceOverlay = ZvkMakeRaceOverlay(Pawn, Parts->Chat->GetOverlayChat());
    Parts->App->AddLayer(Parts->RaceOverlay->GetWidget(), RaceOverlayLayer);

    // The window manager, in session mode, with the session window registered.
    auto Manager = std::make_shared<FZvkWindowManager>();
    Parts->Manager = Manager;
    Manager->SetUiSettings(&FZvkUiSettings::Get());
    // Windows can be dragged only while the Menu overlay is up; over the race they stay put.
    Manager->WindowDragEnabled = hv::Attribute<bool>::Bind([this] { return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu); });
    Manager->SetMode(EZvkDesktopMode::Session);

    FZvkWindowSpec Session;
    Session.Id = SessionWindowId;
    Session.Title = hv::Attribute<std::string>::Bind([this] { return ZvkSessionWindowTitle(Pawn.IsOnline(), ServerName(Pawn)); });
    Session.Icon = "logo";
    Session.Position = {4.0, 324.0};
    Session.Size = {860.0, 714.0};
    Session.ShowSizeGrip = Session.ShowMinimize = Session.ShowMaximize = Session.ShowClose = false;
    Session.CanMove = Session.ShowCaption = false;
    Session.ShowShadow = true;
    Session.PopupLook = true;
    Session.TaskbarPresence = EZvkTaskbarPresence::Never;
    Session.VisibleOnDesktop = false;
    Session.VisibleInSession = true;
    Session.ShowsTaskbarInSession = true;
    Session.AnchorBottom = true;
    Session.AnimationTarget = EZvkAnimationTarget::StartButton;
    // With no page given, ZvkSessionWindowSize returns 860 by 714, the same as the fixed Size
    // above.
    Session.LiveSize = hv::Attribute<FZvkDesktopPoint>::Bind([] {
        const FZvkSessionWindowSize Size = ZvkSessionWindowSize(std::nullopt);
        return FZvkDesktopPoint{Size.Width, Size.Height};
    });
    // Opening it as closed registers the window without showing it.
    Manager->OpenWindow(Session, EZvkWindowState::Closed);
    Manager->SessionWindowId = SessionWindowId;

    // The tray's bell and speaker change the preferences as the console would.
    FZvkTaskbarTray Tray;
    // No lobby client, no connection or a negative ping all give an empty value; a ping of 0 is
    // still a value.
    Tray.Ping = hv::Attribute<std::optional<int32_t>>::Bind([this]() -> std::optional<int32_t> {
        const FZvkLobbyClient* Lobby = Pawn.GetLobbyClient();
        return Lobby ? ZvkTrayPingValue(Lobby->IsConnected(), Lobby->GetLastPingMs()) : std::nullopt;
    });
    Tray.PingText = hv::Attribute<std::string>::Bind([this] {
        const FZvkLobbyClient* Lobby = Pawn.GetLobbyClient();
        return ZvkTrayPingText(Lobby != nullptr, Lobby ? Lobby->GetLastPingMs() : 0);
    });
    Tray.BellOn = hv::Attribute<bool>::Bind([] { return FZvkLocalProfile::Get().GetPreferences().chatChime; });
    Tray.OnBellClicked.Bind([this] {
        // Works on a copy and hands the whole of it to the console's commit, so the tray does not
        // write the live preferences itself.
        FZvkPreferences Changed = FZvkLocalProfile::Get().GetPreferences();
        Changed.chatChime = !Changed.chatChime;
        ApplyChangedPreferences(Pawn, Changed);
    });
    // Zero and below read as muted, in line with the toggle, which also takes a negative volume as
    // muted.
    Tray.Muted = hv::Attribute<bool>::Bind([] { return FZvkLocalProfile::Get().GetPreferences().volume <= 0.0f; });
    // Shared with the click handler, so the volume taken away lasts between clicks: from 0.5 the
    // first click sets 0 and the next brings back 0.5. From a volume that is already 0 at the
    // first click it gives 0.8.
    auto Mute = std::make_shared<FZvkTrayMute>();
    Tray.OnMuteClicked.Bind([this, Mute] {
        FZvkPreferences Changed = FZvkLocalProfile::Get().GetPreferences();
        Changed.volume = Mute->Toggle(Changed.volume);
        ApplyChangedPreferences(Pawn, Changed);
    });

    Parts->StartActions = std::make_shared<FPawnStartMenuActions>(Pawn, *this);
    std::vector<FZvkStartMenuItem> Entries = ZvkBuildStartMenuEntries(Parts->StartActions);

    SZvkShell::FArguments Arguments;
    Arguments.WindowManager = Manager;
    Arguments.StatusText = hv::Attribute<std::string>::Bind([this] { return ZvkFrontEndBannerText(ReadPawn(Pawn)); });
    Arguments.Tray = ZvkMakeTaskbarTray(Tray);
    // Holds its own copy of the entries and builds a fresh widget at each call. The copies still
    // follow the game, since their enabled state and submenu are asked for live.
    Arguments.MakeStartMenu = [Entries](std::function<void()> OnClose) -> std::shared_ptr<hv::Widget> {
        SZvkStartMenu::FArguments Menu;
        Menu.Entries = Entries;
        Menu.OnClose = std::move(OnClose);
        return SZvkStartMenu::Make(std::move(Menu));
    };
    Arguments.ShowTaskbarInSession = false;
    Parts->Shell = SZvkShell::Make(std::move(Arguments));
    Parts->Shell->OnSessionStart = [this] { Pawn.SetFrontEndOpen(true, false); };
    Parts->App->AddLayer(Parts->Shell, ShellLayer);
    ZvkAttachMapVoteCards(Pawn, *Parts->App);
    Parts->RaceOverlay->BuildDesktopChatWindows(Manager);
    Parts->DemoControls = ZvkMakeDemoControls(Pawn, Manager, *Parts->App);
    // Made after the chat and the demo controls, both of which it takes over as they are now.
    auto InputWindows = std::make_shared<FDesktopInputWindows>(Pawn, Menus, *Parts->App, Parts->Chat, Parts->DesktopWindows, Parts->DemoControls);
    InputWindows->Manager = Manager;
    Pawn.InputWindows.Set(InputWindows);
    Parts->Windows.Manager = Manager;
    Parts->Windows.Shell = Parts->Shell;
    Parts->DesktopWindows.Open(Pawn, Manager);
    Parts->Chat->BindMessenger(Parts->DesktopWindows.Messenger, Manager);

    // The boot screen, unless asked not to; without one the sign-in window
    // opens at once.
    FZvkBootHooks Hooks;
    // Filled in when the hook is called, so it shows the profile, rules and connection of that
    // moment.
    Hooks.BootInfo = [this] {
        FZvkBootInfo Info;
        Info.MapCount = static_cast<int32_t>(FZvkCourseCatalog::Get().GetCourseIds().size());
        Info.ProfileName = ZvkStripNameCodes(FZvkLocalProfile::Get().GetPreferences().player);
        // Eight hex digits and the closing zero. A hash of 0x1a2b is padded to "00001a2b".
        char Hash[9];
        std::snprintf(Hash, sizeof Hash, "%08x", static_cast<unsigned>(Pawn.Run().GetRulesHash()));
        Info.RulesHash = Hash;
        Info.NetworkLabel = Pawn.IsOnline() ? "Online" : "Local session";
        return Info;
    };
    Hooks.IsFrontEndBuilt = [] { return true; };
    // A player already past the sign-in (a page named during the boot) is not asked again.
    Hooks.OpenSignIn = [this] {
        if (Parts && Parts->bAwaitingSignIn)
            OpenSignIn();
    };
    Parts->Boot = std::make_unique<FZvkBootScreenHost>(FZvkLocalProfile::GetProfileDir(), std::move(Hooks));
    const bool bUnattended = hv::FZvkCommandLine::Has("unattended");
    // Set before the boot screen is shown, because the OpenSignIn hook opens the window only while
    // this is true.
    Parts->bAwaitingSignIn = true;
    // With ZvkNoBoot the boot screen is not even tried. If Show returns false, no boot screen will
    // call the hook, so the sign-in window is opened directly.
    if (hv::FZvkCommandLine::Has("ZvkNoBoot") || !Parts->Boot->Show(Parts->App, false, bUnattended, {}))
        OpenSignIn();
}

void FZvkDesktopFrontEnd::OpenSignIn()
{
    if (!Parts || !Parts->Manager)
        return;
    // The body is made once; a further call brings the existing window back with what it held.
    if (Parts->SignIn)
    {
        Parts->Manager->RestoreWindow(ZvkSignInWindowId, true);
        return;
    }
    SZvkSignIn::FArguments Arguments;
    Arguments.ProfileFolder = FZvkLocalProfile::GetProfileDir();
    Arguments.PlayerName = hv::Attribute<std::string>::Bind([] { return FZvkLocalProfile::Get().GetPreferences().player; });
    Arguments.ProfileKeyLabel = hv::Attribute<std::string>::Bind(&ZvkGameSignInProfileKeyLabel);
    Arguments.SidePanel = ZvkMakeSignInSuitPreview();
    Arguments.OnOpenIdentity.Bind([this] { Pawn.OpenFrontEndWindow("identity"); });
    // Returning false means that the sign-in did not go through, here because the desktop has
    // already been torn down.
    Arguments.OnSignIn.Bind([this] {
        if (!Parts || !Parts->Manager)
            return false;
        Parts->Manager->CloseWindow(ZvkSignInWindowId, true, false);
        // Signed in, the main menu comes up over the desktop.
        Parts->bAwaitingSignIn = false;
        // Must follow the clearing of bAwaitingSignIn: OnFrontEndOpenChanged holds the main menu
        // back while that flag is up, and the player would be left on a bare desktop.
        Pawn.SetFrontEndOpen(true, false);
        return true;
    });
    Parts->SignIn = SZvkSignIn::Make(std::move(Arguments));

    FZvkWindowSpec Spec;
    Spec.Id = ZvkSignInWindowId;
    Spec.Title = std::string(ZvkSignInWindowTitle);
    Spec.Position = {ZvkSignInWindowX, ZvkSignInWindowY};
    Spec.Size = {ZvkSignInWindowWidth, ZvkSignInWindowHeight};
    // Weak, so the size binding alone does not keep the sign-in body alive.
    std::weak_ptr<SZvkSignIn> Weak = Parts->SignIn;
    Spec.LiveSize = hv::Attribute<FZvkDesktopPoint>::Bind([Weak] {
        const std::shared_ptr<SZvkSignIn> Live = Weak.lock();
        // The window is taller for as long as there is an error text to show and returns to its
        // normal height when the text is cleared.
        const bool bError = Live && !Live->GetErrorText().empty();
        return FZvkDesktopPoint{ZvkSignInWindowWidth, bError ? ZvkSignInWindowHeightWithError : ZvkSignInWindowHeight};
    });
    Spec.ShowSizeGrip = Spec.ShowMinimize = Spec.ShowMaximize = false;
    Spec.AnimationTarget = EZvkAnimationTarget::None;
    Spec.Content = Parts->SignIn;
    // Registered closed and then restored, so the first showing and later ones both go through
    // RestoreWindow.
    Parts->Manager->OpenWindow(Spec, EZvkWindowState::Closed);
    Parts->Manager->RestoreWindow(ZvkSignInWindowId, true);
}

void FZvkDesktopFrontEnd::OpenRecordBook()
{
    if (Parts && Parts->App)
        ZvkOpenRecordBook(Pawn, Parts->Manager, *Parts->App);
}

void FZvkDesktopFrontEnd::OpenAboutBox()
{
    if (!Parts || !Parts->Manager)
        return;
    // A second call brings the same window back, as it was left.
    if (!Parts->Manager->HasWindow(ZvkAboutWindowId))
    {
        SZvkAboutBox::FArguments About = ZvkGameAboutArguments();
        // Worked out when the box asks, so a box that is reopened shows the hash of the rules in
        // force then. Without parts it is empty.
        About.PhysicsVersion = hv::Attribute<std::string>::Bind([this] {
            char Hash[9] = "";
            if (Parts)
                std::snprintf(Hash, sizeof Hash, "%08x", static_cast<unsigned>(Pawn.Run().GetRulesHash()));
            return std::string(Hash);
        });
        About.OnOk.Bind([this] {
            if (Parts && Parts->Manager)
                Parts->Manager->CloseWindow(ZvkAboutWindowId, true, false);
        });
        Parts->Manager->OpenWindow(ZvkMakeAboutWindowSpec(SZvkAboutBox::Make(std::move(About))), EZvkWindowState::Closed);
    }
    Parts->Manager->RestoreWindow(ZvkAboutWindowId, true);
}

// Settles which of four states stands. Opened after sign-in, the main menu shows and the quick
// menu goes. Opened as the quick menu, that menu shows in session mode. Opened while sign-in is
// pending, neither menu shows and the manager is in desktop mode. Closed, both menus go, the
// manager is in session mode and the sign-in window is closed.
void FZvkDesktopFrontEnd::OnFrontEndOpenChanged(bool bOpen, bool bQuickMenu)
{
    if (!Parts || !Parts->Manager)
        return;
    // The demo transport goes whenever the front end opens or closes.
    if (Parts->DemoControls)
        Parts->DemoControls->CloseDemoControls();
    // This path returns early and sets no window mode here; the main menu has the window manager
    // through its host.
    if (bOpen && !bQuickMenu && !Parts->bAwaitingSignIn)
    {
        DropQuickMenu();
        OpenMainMenu();
        return;
    }
    if (bOpen && bQuickMenu)
        OpenQuickMenu();
    else
        DropQuickMenu();
    // Until the player signs in, the front end is the desktop under the
    // sign-in window; closed, the race is in session mode.
    DropMainMenu();
    // Desktop mode is reached here only while sign-in is pending, since the signed-in case has
    // already returned.
    Parts->Manager->SetMode(bOpen && !bQuickMenu ? EZvkDesktopMode::Desktop : EZvkDesktopMode::Session);
    if (!bOpen)
    {
        // The end-of-race cards behind the menu take the keyboard back.
        ZvkFocusMapVoteCards(Pawn);
        // Closing the front end counts as passing the sign-in. The next opening goes to the main
        // menu, and a boot screen that ends later does not bring the window up.
        Parts->bAwaitingSignIn = false;
        if (Parts->Shell)
            Parts->Shell->TakeStartMenuOpen();
        Parts->Manager->CloseWindow(ZvkSignInWindowId, true, false);
    }
}

void FZvkDesktopFrontEnd::OpenMainMenu()
{
    // A menu that is already standing is kept and merely told again that the front end opened. If
    // no maker is registered, or it returns nothing, MainMenu stays null, and ShowFrontEndPage
    // relies on that for its fallback.
    if (!Menus.MainMenu)
    {
        const FZvkMainMenuMaker Maker = ZvkGetMainMenuMaker();
        if (!Maker)
            return;
        Menus.MainMenu = Maker(Parts->MenuHost);
        if (!Menus.MainMenu)
            return;
        Parts->App->AddLayer(Menus.MainMenu->GetWidget(), MainMenuLayer);
    }
    Menus.MainMenu->OnFrontEndOpened();
}

void FZvkDesktopFrontEnd::DropMainMenu()
{
    // The next opening builds a new menu.
    if (!Menus.MainMenu)
        return;
    // Taken out of Menus first, so anything that asks during the detaching finds no menu. The
    // local pointer keeps it alive until its layer has been removed.
    const std::shared_ptr<IZvkMainMenu> Menu = std::move(Menus.MainMenu);
    Menus.MainMenu.reset();
    Menu->DetachFromWindowManager();
    if (Parts && Parts->App)
        Parts->App->RemoveLayer(Menu->GetWidget());
}

void FZvkDesktopFrontEnd::OpenQuickMenu()
{
    // Each opening builds a fresh menu on its race page.
    if (Menus.QuickMenu)
        return;
    const FZvkQuickMenuMaker Maker = ZvkGetQuickMenuMaker();
    if (!Maker)
        return;
    // The host is made once and kept, while the menu on top of it is new at each opening.
    if (!Parts->QuickHost)
        Parts->QuickHost = ZvkMakeQuickMenuHost(Pawn, {[this] { OpenRecordBook(); }, [this] {
                                                      // -1 stands for "not asked yet", which differs from
                                                      // 0, where servers were asked and none has answered.
                                                      const auto Counts = ZvkServerCountsOf(GetServerBrowser());
                                                      return Counts.bAsked ? Counts.Answered : -1;
                                                  }});
    Menus.QuickMenu = Maker(Parts->QuickHost);
    if (!Menus.QuickMenu)
        return;
    Parts->App->AddLayer(Menus.QuickMenu->GetWidget(), QuickMenuLayer);
    // After the layer is added, so the widget is part of the app when it receives the keyboard.
    Parts->App->SetKeyboardFocus(Menus.QuickMenu->GetWidget());
}

void FZvkDesktopFrontEnd::DropQuickMenu()
{
    if (!Menus.QuickMenu)
        return;
    // Same order as for the main menu: the member is emptied first, and the local pointer holds
    // the widget until the layer is gone.
    const std::shared_ptr<IZvkQuickMenu> Menu = std::move(Menus.QuickMenu);
    Menus.QuickMenu.reset();
    if (Parts && Parts->App)
        Parts->App->RemoveLayer(Menu->GetWidget());
}

bool FZvkDesktopMenus::QuickMenuHasFocus() const
{
    if (!QuickMenu || !FrontEnd.Parts || !FrontEnd.Parts->App)
        return false;
    return FrontEnd.Parts->App->IsOnFocusPath(*QuickMenu->GetWidget());
}

bool FZvkDesktopMenus::ShowQuickPage(int32_t Page, std::string& OutError)
{
    // Without a quick menu the base class answers, with its own return value and error text.
    if (!QuickMenu)
        return IZvkMenus::ShowQuickPage(Page, OutError);
    QuickMenu->ShowPage(Page);
    if (FrontEnd.Parts && FrontEnd.Parts->App)
        FrontEnd.Parts->App->SetKeyboardFocus(QuickMenu->GetWidget());
    return true;
}

bool FZvkDesktopFrontEnd::ShowFrontEndPage(std::string_view Name, std::string& OutError)
{
    // A page named from outside (the console, a check) takes the player past
    // the sign-in window, which would otherwise stand over the page.
    if (Parts && Parts->bAwaitingSignIn)
    {
        // Cleared before SetFrontEndOpen below. With the flag still up no main menu would be built
        // and the page would be turned down.
        Parts->bAwaitingSignIn = false;
        if (Parts->Manager)
            Parts->Manager->CloseWindow(ZvkSignInWindowId, true, false);
    }
    Pawn.SetFrontEndOpen(true, false);
    // Without widgets no menu is built: the same sentence as where no menu exists.
    if (!Menus.MainMenu)
        return Menus.IZvkMenus::ShowFrontEndPage(Name, OutError);
    return Menus.MainMenu->ShowFrontEndPage(Name, OutError);
}

// Leads back to the front end. That is why the front end's fallback names the IZvkMenus version
// outright: an ordinary call would land here again and the two would call each other without end.
bool FZvkDesktopMenus::ShowFrontEndPage(std::string_view Page, std::string& OutError)
{
    return FrontEnd.ShowFrontEndPage(Page, OutError);
}

FZvkServerBrowser* FZvkDesktopFrontEnd::GetServerBrowser() const
{
    return PlayFeed ? PlayFeed->Browser.get() : nullptr;
}

void FZvkDesktopFrontEnd::Tick(float DeltaSeconds)
{
    // Runs without widgets too, so the server list keeps updating where no desktop could be built.
    if (PlayFeed && PlayFeed->Browser)
        PlayFeed->Browser->Tick();
    const double Now = Parts ? hv::FrameSeconds() : 0.0;
    if (Parts && Parts->RaceOverlay)
        Parts->RaceOverlay->Step(Now, DeltaSeconds);
    if (Parts)
        Parts->DesktopWindows.Tick(Now);
    if (Parts && Parts->DemoControls)
        Parts->DemoControls->Step();
    // Tried on each tick, but only while the sign-in window is open. A successful sign-in closes
    // the window, which ends the attempts.
    if (Parts && Parts->SignIn && Parts->Manager)
    {
        // Static, so the id is not turned into a new string on every frame; the hint likewise
        // spares the manager a full search.
        static const std::string SignInId = ZvkSignInWindowId;
        const FZvkWindowRecord* Record = Parts->Manager->FindWindowRecord(SignInId, Parts->SignInHint);
        if (Record && Record->State == EZvkWindowState::Open)
            Parts->SignIn->TryAutoSignIn();
    }
}

// Takes things down in dependency order: events and feed first, then the menus, then what the pawn
// and the app still hold, and the parts last. It may be called with nothing built.
void FZvkDesktopFrontEnd::TearDown()
{
    ZvkUnbindLobbyEventHandlers(Pawn);
    // The menu's readouts see the feed go and fall back to their own texts.
    PlayFeed.reset();
    if (!Parts)
        return;
    // Done while Parts is still there, because removing a menu's layer goes through Parts->App;
    // without it the layer would stay in the app.
    DropMainMenu();
    DropQuickMenu();
    Parts->DesktopWindows.Close();
    // The adapter in this slot refers into Parts, so the pawn has to let go of it before the reset
    // below.
    Pawn.InputWindows.Set(nullptr);
    ZvkDetachMapVoteCards(Pawn);
    if (Parts->Boot)
        Parts->Boot->Remove();
    if (Parts->Manager && Parts->Manager->HasWindow(SessionWindowId))
        Parts->Manager->MinimizeWindow(SessionWindowId, true);
    if (Parts->Shell && Parts->App)
        Parts->App->RemoveLayer(Parts->Shell);
    if (Parts->RaceOverlay)
    {
        // The overlay is detached before its widget leaves the app, and both need the overlay that
        // Parts still owns.
        Parts->RaceOverlay->Detach();
        Parts->App->RemoveLayer(Parts->RaceOverlay->GetWidget());
    }
    // Last, since the steps above read from it. From here on the getters fall back and late
    // callbacks that test Parts do nothing.
    Parts.reset();
}

namespace
{
void PutInDesktop(AZvkPawn& Pawn)
{
    // Only constructs the front end; its widgets wait for Build.
    Pawn.FrontEnd.Set(std::make_shared<FZvkDesktopFrontEnd>(Pawn));
}

void TakeOutDesktop(AZvkPawn& Pawn)
{
    // If the slot held the last reference, the destructor runs here and with it TearDown.
    Pawn.FrontEnd.Set(nullptr);
}

// Constructed during static initialisation, so the "desktop" step is registered with its two
// functions without any explicit call.
const FZvkPawnStartRegistrar GDesktopStart({"desktop", &PutInDesktop, &TakeOutDesktop});
}
