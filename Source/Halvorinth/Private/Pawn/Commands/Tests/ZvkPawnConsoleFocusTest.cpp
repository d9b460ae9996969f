// The console against the front end's windows: where the keyboard goes as
// it closes, when it may open, and the reserved keys that reach the desktop.
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

namespace
{
// The board is up; what the console asks of the overlay is noted.
struct FNotingOverlay final : IZvkRaceOverlay
{
    bool IsPresent() const override { return true; }
    bool IsBoardShown() const override { return bBoardShown; }
    // Notes the call even when the state does not change, so a needless second hide would show up
    // in Calls.
    void SetBoardShown(bool bShown) override
    {
        bBoardShown = bShown;
        Calls.push_back(bShown ? "board shown" : "board hidden");
    }
    bool IsBoardPointerMode() const override { return false; }
    void SetBoardPointerMode(bool) override {}
    bool HasBoardSelection() const override { return false; }
    bool TakesBoardKey() const override { return false; }
    bool IsChatHidden() const override { return false; }
    void JoinSelectedRacer() override {}
    void HandleBoardKey(std::string_view) override {}
    void ScrollBoard(int32_t) override {}
    void ScrollChatLog(int32_t) override {}
    void SyncChatWindows() override { Calls.push_back("chat synced"); }

    bool bBoardShown = true;
    std::vector<std::string> Calls;
};

// One object plays the front end, the window manager and the menus by returning itself from two
// getters, so their calls land in one ordered list. The race overlay is a separate object with a
// list of its own.
struct FFakeDesktop final : IZvkFrontEnd, IZvkWindowManager, IZvkMenus
{
    void Build() override {}
    void TearDown() override {}
    void Tick(float) override {}
    IZvkWindowManager& GetWindowManager() override { return *this; }
    IZvkRaceOverlay& GetRaceOverlay() override { return Overlay; }
    IZvkMenus& GetMenus() override { return *this; }

    bool IsPresent() const override { return true; }
    bool HasModalWindow() const override { return false; }
    std::string GetFocusedOpenWindow() const override { return FocusedWindow; }
    void CloseWindow(std::string_view Id) override { Calls.push_back("close " + std::string(Id)); }
    void MinimizeWindow(std::string_view Id) override { Calls.push_back("minimize " + std::string(Id)); }
    bool IsStartMenuOpen() const override { return false; }
    void OpenModifierLegend() override { Calls.push_back("legend"); }

    bool HasMainMenu() const override { return bMainMenu; }
    bool HasQuickMenu() const override { return bQuickMenu; }
    bool QuickMenuHasFocus() const override { return false; }
    void QuickMenuKeyDown(std::string_view Key) override { Calls.push_back("quick menu " + std::string(Key)); }

    FNotingOverlay Overlay;
    std::string FocusedWindow;
    bool bMainMenu = true;
    bool bQuickMenu = false;
    std::vector<std::string> Calls;
};

// Notes where the pawn sends the keyboard without moving any focus. The demo controls, the map
// vote and the quick menu refuse by returning false and the main menu accepts, so focus sent to
// the menu is noted as "main menu".
struct FFakeInputWindows final : IZvkInputWindows
{
    void CloseOverlayChat() override {}
    void ApplyOverlayChatChannel(int32_t) override {}
    bool FocusDemoControls() override { return false; }
    bool FocusMapVote() override { return false; }
    // The desktop shows the main menu, never the quick menu.
    bool FocusQuickMenu() override { return false; }
    bool FocusMainMenu() override
    {
        Taken.push_back("main menu");
        return true;
    }
    void FocusGameViewport() override { Taken.push_back("game"); }
    void MinimizeRecordBook() override { Taken.push_back("record book minimized"); }
    void ReleaseScoreboardCursor() override {}
    void ResyncOverlayChat() override {}
    bool IsTextInputBusy() const override { return false; }

    std::vector<std::string> Taken;
};

class FZvkPawnConsoleFocusTest : public FZvkGameTest
{
protected:
    // The UI host is made before the game, and the fakes replace the pawn's front end and input
    // windows once the game has started. They are the same objects the tests later inspect.
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        std::string Error;
        Host = hv::UiViewportHost::Create(Error);
        // A fatal failure here leaves SetUp; GoogleTest then skips the test body but still runs
        // TearDown, which has to cope with a game that was not started.
        ASSERT_TRUE(Host) << Error;
        StartGame();
        Pawn->FrontEnd.Set(Desktop);
        Pawn->InputWindows.Set(Windows);
        // The console's keys join the player's input on the first frame.
        Game->Step(1, 0.008f);
    }
    void TearDown() override
    {
        // The game goes before the UI host it ran with, the reverse of SetUp.
        Game.reset();
        Host.reset();
        FZvkGameTest::TearDown();
    }
    hv::UiApp& App() { return Host->GetApp(); }

    std::unique_ptr<hv::UiViewportHost> Host;
    std::shared_ptr<FFakeDesktop> Desktop = std::make_shared<FFakeDesktop>();
    std::shared_ptr<FFakeInputWindows> Windows = std::make_shared<FFakeInputWindows>();
};
}

// Opens the console over a focused field, closes it and checks who gets the keyboard. With the
// menu open it is the old widget if that still lives, otherwise the main menu. The third case
// keeps the field alive to show that over the race the game gets the keyboard even so.
TEST_F(FZvkPawnConsoleFocusTest, ClosingTheConsoleGivesTheKeyboardBackWhereItBelongs)
{
    const struct
    {
        const char* What;
        bool bMenuOpen;
        bool bFieldLives;
        bool bFieldRefocused;
        std::vector<std::string> Taken;
    } Cases[] = {
        {"over the main menu, to the widget that had it", true, true, true, {}},
        {"over the main menu, that widget gone, to the menu", true, false, false, {"main menu"}},
        {"over the race, to the game", false, true, false, {"game"}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Pawn->SetFrontEndOpen(Case.bMenuOpen, false);
        auto Field = std::make_shared<hv::EditableText>();
        App().SetKeyboardFocus(Field);
        Pawn->ToggleConsole();
        ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
        EXPECT_NE(App().GetFocusedWidget(), Field) << "the console's entry has the keyboard";
        // Kept serves to compare addresses and is never dereferenced; the case that drops the
        // field expects no focused widget instead.
        const hv::Widget* Kept = Field.get();
        if (!Case.bFieldLives)
            Field.reset();
        // Clears what the steps before noted, so Taken holds just the requests made by closing the
        // console.
        Windows->Taken.clear();
        Pawn->CloseConsole();
        EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
        // When the menu or the game is asked, the fake moves nothing, so the app is left with no
        // focused widget.
        EXPECT_EQ(App().GetFocusedWidget().get(), Case.bFieldRefocused ? Kept : nullptr);
        EXPECT_EQ(Windows->Taken, Case.Taken);
        App().SetKeyboardFocus(nullptr);
    }
}

TEST_F(FZvkPawnConsoleFocusTest, TheQuickMenuAloneKeepsTheConsoleShut)
{
    const struct
    {
        const char* What;
        bool bMainMenu;
        bool bQuickMenu;
        bool bOpens;
    } Cases[] = {
        {"the quick menu alone", false, true, false},
        {"the main menu", true, false, true},
        {"the front end without either menu", false, false, true},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Desktop->bMainMenu = Case.bMainMenu;
        Desktop->bQuickMenu = Case.bQuickMenu;
        // The menu overlay is up in each case, so the outcome turns on which menu the desktop
        // reports, not on the overlay.
        ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
        Pawn->SubmitConsoleInput("toggleconsole");
        EXPECT_EQ(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console), Case.bOpens);
        // Shuts the console so the next case's toggle opens it instead of closing it; in the first
        // case there is none open to close.
        Pawn->CloseConsole();
    }
}

// The first four windows are closed or minimised through the window manager. Win.Database goes
// through the input windows instead, and the keyboard then passes to the main menu, so its list of
// desktop calls stays empty.
TEST_F(FZvkPawnConsoleFocusTest, EscapeClosesOrMinimisesTheFocusedDesktopWindow)
{
    const struct
    {
        const char* Window;
        std::vector<std::string> Calls;
        std::vector<std::string> Taken;
    } Cases[] = {
        {"Win.About", {"close Win.About"}, {}},
        {"Win.ModifierLegend", {"close Win.ModifierLegend"}, {}},
        {"Win.SignIn", {"close Win.SignIn"}, {}},
        {"Win.IM.runner", {"minimize Win.IM.runner"}, {}},
        {"Win.Database", {}, {"record book minimized", "main menu"}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Window);
        Desktop->FocusedWindow = Case.Window;
        Desktop->Calls.clear();
        Windows->Taken.clear();
        ASSERT_TRUE(Game->TapKey("Escape"));
        Game->Step(1, 0.008f);
        EXPECT_EQ(Desktop->Calls, Case.Calls);
        EXPECT_EQ(Windows->Taken, Case.Taken);
        EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the key went no further than the window";
    }
    // Comes last because this Escape does close the menu overlay, which the cases above need open.
    Desktop->FocusedWindow = "Win.Music";
    ASSERT_TRUE(Game->TapKey("Escape"));
    Game->Step(1, 0.008f);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "any other window leaves Escape to the menu";
}

TEST_F(FZvkPawnConsoleFocusTest, F1OpensTheModifierLegendInTheMenuUnlessItIsBound)
{
    ASSERT_TRUE(Game->TapKey("F1"));
    Game->Step(1, 0.008f);
    EXPECT_EQ(Desktop->Calls, (std::vector<std::string>{"legend"}));

    Desktop->Calls.clear();
    // The menu is still up here, so the empty list shows that a bind takes precedence over the
    // reserved key.
    Pawn->SubmitConsoleInput("bind F1 \"echo bound\"");
    ASSERT_TRUE(Game->TapKey("F1"));
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Desktop->Calls.empty()) << "a bound F1 runs its bind";

    // The bind goes first; left in place, it could keep the list empty by itself and the check
    // over the race would prove nothing.
    Pawn->SubmitConsoleInput("unbind F1");
    Pawn->SetFrontEndOpen(false, false);
    ASSERT_TRUE(Game->TapKey("F1"));
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Desktop->Calls.empty()) << "over the race F1 is the game's";
}

TEST_F(FZvkPawnConsoleFocusTest, OpeningTheConsoleHidesTheBoardAndLetsGoOfHeldInput)
{
    Pawn->SetFrontEndOpen(false, false);
    Desktop->Overlay.Calls.clear();
    ASSERT_TRUE(Game->PressKey("W"));
    Game->Step(1, 0.008f);
    ASSERT_GT(Pawn->Input().GetForwardAxis(), 0.0f) << "the forward key is held";

    Pawn->ToggleConsole();
    // Read without another frame and with W still down, so the axis must be cleared by opening the
    // console, not by a key release.
    EXPECT_EQ(Pawn->Input().GetForwardAxis(), 0.0f);
    EXPECT_FALSE(Desktop->Overlay.IsBoardShown());
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(Desktop->Overlay.Calls, (std::vector<std::string>{"board hidden", "chat synced"}));

    Desktop->Overlay.Calls.clear();
    Pawn->CloseConsole();
    // There is no "board shown" here: closing the console leaves the board hidden.
    EXPECT_EQ(Desktop->Overlay.Calls, (std::vector<std::string>{"chat synced"}));
    ASSERT_TRUE(Game->ReleaseKey("W"));
}

TEST_F(FZvkPawnConsoleFocusTest, TheConsoleSharesThePlayersInputAndShowsTheCursor)
{
    hv::PlayerController* Controller = Pawn->GetController();
    ASSERT_NE(Controller, nullptr);
    using M = hv::InputMode;
    const struct
    {
        const char* What;
        bool bMenuOpen;
        M Open;
        M Closed;
        bool bCursorAfterClose;
    } Cases[] = {
        {"over the race: the game and the console, then the game alone", false, M::GameAndUi, M::GameOnly, false},
        {"over the main menu: the game and the console, then the menu alone", true, M::GameAndUi, M::UiOnly, true},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Pawn->SetFrontEndOpen(Case.bMenuOpen, false);
        Pawn->ToggleConsole();
        ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
        EXPECT_EQ(Controller->GetInputMode(), Case.Open);
        EXPECT_TRUE(Controller->bShowMouseCursor);
        // Closing by the same toggle must fall back to the mode of what lies under the console:
        // GameOnly over the race, UiOnly with the cursor over the menu.
        Pawn->ToggleConsole();
        ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
        EXPECT_EQ(Controller->GetInputMode(), Case.Closed);
        EXPECT_EQ(Controller->bShowMouseCursor, Case.bCursorAfterClose);
    }

    // Leaving the menu gives the game its mouse back.
    Pawn->SetFrontEndOpen(false, false);
    // Starts from the end of the second case, with the menu open, UiOnly and the cursor shown, so
    // both values have to change.
    EXPECT_EQ(Controller->GetInputMode(), M::GameOnly);
    EXPECT_FALSE(Controller->bShowMouseCursor);
}

TEST_F(FZvkPawnConsoleFocusTest, WithoutAControllerTheConsoleStillOpensAndCloses)
{
    // Kept from before UnPossess, since the pawn returns null afterwards and the test still
    // inspects the controller.
    hv::PlayerController* Controller = Pawn->GetController();
    ASSERT_NE(Controller, nullptr);
    Pawn->SetFrontEndOpen(false, false);
    Controller->UnPossess();
    ASSERT_EQ(Pawn->GetController(), nullptr);
    Pawn->ToggleConsole();
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
    // With a controller, opening the console over the race would have switched it to GameAndUi and
    // shown the cursor.
    EXPECT_EQ(Controller->GetInputMode(), hv::InputMode::GameOnly) << "the controller let go is left as it was";
    EXPECT_FALSE(Controller->bShowMouseCursor);
    Pawn->CloseConsole();
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
}
