/*
 * Checks which windows and root widgets the desktop front end puts up as a running pawn boots,
 * signs in, turns to menu pages, closes and tears down. Each test calls Start, which makes the
 * widget host, starts the game and fetches the pawn's front end, and then acts on the front end or
 * on the pawn. The results are read in two places: the window manager, for window states and the
 * desktop mode, and the host's root list, for what stands over the viewport. The host has to exist
 * before the game starts and outlive it.
 */
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkSignIn.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

#include <algorithm>
#include <functional>

// The desktop the pawn builds at begin play on a headless widget host.
class FZvkDesktopFrontEndTest : public FZvkGameTest
{
protected:
    // With bNoBoot set the fixture's arguments stay as they are, with -ZvkNoBoot among them.
    // Passing false takes the flag out so that the boot screen runs.
    void Start(bool bNoBoot)
    {
        if (!bNoBoot)
        {
            // std::remove only moves the kept strings forward and returns the new end; erase then
            // cuts off the tail. The shortened list is handed over before StartGame, because the
            // desktop is built while the game starts.
            Arguments.erase(std::remove(Arguments.begin(), Arguments.end(), "-ZvkNoBoot"), Arguments.end());
            hv::FZvkCommandLine::SetArguments(Arguments);
        }
        std::string Error;
        // The host comes before StartGame, so that the desktop built at begin play finds a
        // viewport to stand on.
        Host = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Host) << Error;
        StartGame();
        Game->Step(1, 0.016f);
        FrontEnd = dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn->FrontEnd.Get());
        ASSERT_TRUE(FrontEnd) << "the desktop is the pawn's front end";
    }
    void TearDown() override
    {
        // The game goes before the host, so that the front end and its widgets are let go while
        // the viewport they stand on still exists.
        Game.reset();
        Host.reset();
        FZvkGameTest::TearDown();
    }
    bool HasRoot(const std::shared_ptr<hv::Widget>& Widget) const
    {
        const auto& Roots = Host->GetApp().GetRoots();
        // This compares pointers and looks at the top level only: a widget nested inside a root is
        // not found.
        return std::find(Roots.begin(), Roots.end(), Widget) != Roots.end();
    }
    bool HasRootTagged(const std::string& Tag) const
    {
        const auto& Roots = Host->GetApp().GetRoots();
        return std::any_of(Roots.begin(), Roots.end(), [&](const std::shared_ptr<hv::Widget>& Root) { return Root->Tag == Tag; });
    }

    std::unique_ptr<hv::UiViewportHost> Host;
    // Borrowed from the pawn, not owned: it must not be used once Game is reset.
    FZvkDesktopFrontEnd* FrontEnd = nullptr;
};

TEST_F(FZvkDesktopFrontEndTest, WithoutTheBootScreenTheSignInWindowOpensOnTheDesktopAtOnce)
{
    Start(true);
    const std::shared_ptr<FZvkWindowManager>& Windows = FrontEnd->GetDesktopWindows();
    ASSERT_TRUE(Windows);
    ASSERT_TRUE(FrontEnd->GetShell());
    EXPECT_TRUE(HasRoot(FrontEnd->GetShell())) << "the shell stands over the viewport";
    EXPECT_FALSE(HasRootTagged("Boot.Screen"));

    // The session window is registered, not shown.
    EXPECT_TRUE(Windows->HasWindow("Win.Session"));
    EXPECT_EQ(Windows->GetWindowState("Win.Session"), EZvkWindowState::Closed);
    EXPECT_EQ(Windows->SessionWindowId, "Win.Session");

    // The menu is open at the start: the desktop shows, the sign-in window on it.
    EXPECT_EQ(Windows->GetMode(), EZvkDesktopMode::Desktop);
    EXPECT_EQ(Windows->GetWindowState("Win.SignIn"), EZvkWindowState::Open);
    EXPECT_EQ(Windows->GetActiveOpenWindow(), "Win.SignIn");

    // The keys still reach the game: Escape leaves the desktop.
    EXPECT_FALSE(Host->HoldsKeyboard());

    // No menu stands before the player signs in.
    EXPECT_FALSE(FrontEnd->GetMenus().HasMainMenu());

    // Signing in brings up the main menu on its title screen: the sign-in
    // window closes and the desktop waits under the title.
    const FZvkWindowRecord* SignIn = Windows->FindWindowRecord("Win.SignIn");
    ASSERT_TRUE(SignIn);
    const auto Body = std::dynamic_pointer_cast<SZvkSignIn>(SignIn->Spec.Content);
    ASSERT_TRUE(Body);
    EXPECT_TRUE(Body->SignIn());
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_EQ(Windows->GetWindowState("Win.SignIn"), EZvkWindowState::Closed);
    ASSERT_TRUE(FrontEnd->GetMainMenu());
    EXPECT_TRUE(FrontEnd->GetMenus().HasMainMenu());
    // Holding this pointer keeps the first menu's widget alive after the menu closes. Its address
    // can't be used again, so the later comparison with the second menu's widget is a true one.
    const std::shared_ptr<hv::Widget> Menu = FrontEnd->GetMainMenu()->GetWidget();
    EXPECT_TRUE(HasRoot(Menu)) << "the menu stands over the viewport";
    // Session mode does not by itself mean that the race is on: the manager reports it under the
    // title as well as after the front end closes. The pawn's Menu overlay tells the two apart.
    EXPECT_EQ(Windows->GetMode(), EZvkDesktopMode::Session);
    EXPECT_EQ(Windows->GetWindowState("Win.Play"), EZvkWindowState::Closed) << "the title covers the desk";
    EXPECT_EQ(Host->GetApp().GetFocusedWidget(), Menu) << "the menu holds the keyboard";

    // A page name leaves the title for the desk; a name of no page says so.
    std::string Error;
    EXPECT_TRUE(FrontEnd->ShowFrontEndPage("demos", Error)) << Error;
    EXPECT_EQ(Windows->GetMode(), EZvkDesktopMode::Desktop);
    EXPECT_EQ(Windows->GetWindowState("Win.Demos"), EZvkWindowState::Open);
    // An unknown name returns false and fills Error, yet the call still has an effect: it falls
    // back to the Play page, as the window state below shows.
    EXPECT_FALSE(FrontEnd->ShowFrontEndPage("nowhere", Error));
    EXPECT_EQ(Error, "There is no menu page named \"nowhere\"; the Play page is shown.");
    EXPECT_EQ(Windows->GetWindowState("Win.Play"), EZvkWindowState::Open);

    // Closing the front end takes the menu and its windows away.
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_FALSE(FrontEnd->GetMenus().HasMainMenu());
    EXPECT_FALSE(HasRoot(Menu));
    // The Play window is gone from the manager, not just closed, since it belongs to the menu that
    // was dropped.
    EXPECT_FALSE(Windows->HasWindow("Win.Play"));
    EXPECT_EQ(Windows->GetMode(), EZvkDesktopMode::Session);

    // Opened again, a new menu comes up past its title, at the Play window.
    Pawn->SetFrontEndOpen(true, false);
    ASSERT_TRUE(FrontEnd->GetMainMenu());
    EXPECT_NE(FrontEnd->GetMainMenu()->GetWidget(), Menu);
    EXPECT_EQ(Windows->GetMode(), EZvkDesktopMode::Desktop);
    EXPECT_EQ(Windows->GetWindowState("Win.Play"), EZvkWindowState::Open);

    // The sign-in window can still be shown: the same one, no second one.
    FrontEnd->OpenSignIn();
    EXPECT_EQ(Windows->GetWindowState("Win.SignIn"), EZvkWindowState::Open);
    // The window state is asked for by id and would not show a second entry, so the ids themselves
    // are counted.
    const std::vector<std::string> Ids = Windows->GetWindowIds();
    EXPECT_EQ(std::count(Ids.begin(), Ids.end(), "Win.SignIn"), 1);
}

TEST_F(FZvkDesktopFrontEndTest, LeavingTheSignInWindowForTheRaceBringsNoMenuUntilTheFrontEndOpensAgain)
{
    Start(true);
    const std::shared_ptr<FZvkWindowManager>& Windows = FrontEnd->GetDesktopWindows();
    // The first argument opens or closes the front end. When it opens, the second picks the quick
    // menu if true and the main menu if false.
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_FALSE(FrontEnd->GetMenus().HasMainMenu());
    EXPECT_EQ(Windows->GetWindowState("Win.SignIn"), EZvkWindowState::Closed);
    EXPECT_EQ(Windows->GetMode(), EZvkDesktopMode::Session);

    // The first menu of the game opens on its title.
    Pawn->SetFrontEndOpen(true, false);
    EXPECT_TRUE(FrontEnd->GetMenus().HasMainMenu());
    // Session mode is the sign of the title screen here. A menu that came up past its title would
    // give Desktop mode, as the second menu in the test above does.
    EXPECT_EQ(Windows->GetMode(), EZvkDesktopMode::Session);
    FrontEnd->TearDown();
    EXPECT_FALSE(FrontEnd->GetMenus().HasMainMenu()) << "the teardown drops the menu";
}

TEST_F(FZvkDesktopFrontEndTest, TheBootScreenComesFirstAndTheSignInWindowAfterIt)
{
    Start(false);
    const std::shared_ptr<FZvkWindowManager>& Windows = FrontEnd->GetDesktopWindows();
    ASSERT_TRUE(Windows);
    EXPECT_TRUE(HasRootTagged("Boot.Screen")) << "the boot screen stands over everything";
    // The window is not even registered yet, which is a stronger check than finding it closed.
    EXPECT_FALSE(Windows->HasWindow("Win.SignIn")) << "the sign-in window waits for the boot screen";
}

TEST_F(FZvkDesktopFrontEndTest, TheAboutBoxOpensOnceAndTheTeardownTakesTheDesktopAway)
{
    Start(true);
    // Both pointers are copies, not references, so the manager and the shell can still be compared
    // and looked up after TearDown has emptied the front end's own.
    const std::shared_ptr<FZvkWindowManager> Windows = FrontEnd->GetDesktopWindows();
    const std::shared_ptr<SZvkShell> Shell = FrontEnd->GetShell();
    FrontEnd->OpenAboutBox();
    FrontEnd->OpenAboutBox();
    EXPECT_EQ(Windows->GetWindowState("Win.About"), EZvkWindowState::Open);
    const std::vector<std::string> Ids = Windows->GetWindowIds();
    EXPECT_EQ(std::count(Ids.begin(), Ids.end(), "Win.About"), 1);

    // A second build on the same pawn builds nothing twice.
    FrontEnd->Build();
    EXPECT_EQ(FrontEnd->GetDesktopWindows(), Windows);

    FrontEnd->TearDown();
    EXPECT_FALSE(FrontEnd->GetDesktopWindows());
    EXPECT_FALSE(HasRoot(Shell)) << "the shell left the viewport";
    // GetWindowManager returns a reference, so it has to give an object even with no desktop. Two
    // calls give the same address, and IsPresent is how a caller learns that no desktop is behind
    // it.
    EXPECT_EQ(&FrontEnd->GetWindowManager(), &FrontEnd->GetWindowManager());
    EXPECT_FALSE(FrontEnd->GetWindowManager().IsPresent());
}

TEST_F(FZvkDesktopFrontEndTest, APageNamedBeforeSigningInClosesTheSignInWindowOverIt)
{
    Start(true);
    const std::shared_ptr<FZvkWindowManager>& Windows = FrontEnd->GetDesktopWindows();
    ASSERT_EQ(Windows->GetWindowState("Win.SignIn"), EZvkWindowState::Open);
    std::string Error;
    // Page names are not window ids: "graphics" opens Win.Settings, while "demos" opens Win.Demos.
    // Naming a page also brings up the main menu without a sign-in.
    EXPECT_TRUE(FrontEnd->ShowFrontEndPage("graphics", Error)) << Error;
    Game->Step(1, 0.016f);
    EXPECT_TRUE(FrontEnd->GetMenus().HasMainMenu());
    EXPECT_EQ(Windows->GetWindowState("Win.SignIn"), EZvkWindowState::Closed) << "the sign-in window does not stand over the page";
    EXPECT_EQ(Windows->GetWindowState("Win.Settings"), EZvkWindowState::Open);
}

TEST_F(FZvkDesktopFrontEndTest, TheRaceOverlayLiesUnderTheMenusAndTheShellAndShowsThePawnsChat)
{
    Start(true);
    IZvkRaceOverlay& Overlay = FrontEnd->GetRaceOverlay();
    ASSERT_TRUE(Overlay.IsPresent());
    // A copy of the list, since OverlayRoot points into it and is used again after the front end
    // closes and the host's own roots change.
    const auto Roots = Host->GetApp().GetRoots();
    // Gives a root's place in the list. Roots are painted from the front of the list to the back,
    // so a lower place lies underneath.
    const auto At = [&](const std::shared_ptr<hv::Widget>& Root) { return std::find(Roots.begin(), Roots.end(), Root) - Roots.begin(); };
    const auto OverlayRoot = std::find_if(Roots.begin(), Roots.end(), [](const auto& Root) { return Root->Tag == "RaceOverlay"; });
    ASSERT_NE(OverlayRoot, Roots.end());
    EXPECT_LT(OverlayRoot - Roots.begin(), At(FrontEnd->GetShell())) << "painted under the shell";

    // Back in the race, a chat line of the pawn's log shows over it.
    Pawn->SetFrontEndOpen(false, false);
    FZvkChatLine Line;
    Line.Name = "Racer";
    Line.Text = "hello over the race";
    Line.Time = hv::MonotonicSeconds();
    Pawn->AppendChatLine(Line);
    // The sequence number marks this very line. The notice's tag is built from an index in the
    // log, so the check after the frames makes sure that the last entry is still this line.
    const uint64_t Number = Pawn->Chat().GetChatLog().back().Sequence;
    Game->Step(1, 0.016f);
    // The game steps first so that the overlay can take up the new line; the app's frame then
    // paints it, which WasPainted needs.
    Host->GetApp().RunFrame(0.016f);
    const size_t Index = Pawn->Chat().GetChatLog().size() - 1;
    ASSERT_EQ(Pawn->Chat().GetChatLog()[Index].Sequence, Number);
    std::shared_ptr<hv::Widget> Found;
    // A std::function rather than a plain lambda variable, because the visitor has to name itself
    // to go down into each widget's children.
    std::function<void(const std::shared_ptr<hv::Widget>&)> Visit = [&](const std::shared_ptr<hv::Widget>& Widget) {
        if (Widget->Tag == "ChatNotice_" + std::to_string(Index))
            Found = Widget;
        Widget->ForEachChild(Visit);
    };
    Visit(*OverlayRoot);
    ASSERT_NE(Found, nullptr);
    EXPECT_TRUE(Found->WasPainted());

    FrontEnd->TearDown();
    const auto After = Host->GetApp().GetRoots();
    EXPECT_TRUE(std::none_of(After.begin(), After.end(), [](const auto& Root) { return Root->Tag == "RaceOverlay"; }));
    EXPECT_FALSE(FrontEnd->GetRaceOverlay().IsPresent());
}
