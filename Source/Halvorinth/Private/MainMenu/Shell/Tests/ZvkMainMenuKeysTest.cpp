/*
 * Sends keys and clicks to a menu on a test host and checks which layer answers: title, start
 * menu, window menu, dialog or window. Open(true) begins at the title and Open(false) at the desk
 * behind it. Escape takes away one layer at a time, and its way back to a server or race is read
 * from the calls the host records. Pending settings edits hold such a way back until the dialog is
 * answered, so cases that go on to close windows discard their edits first.
 */
#include "ZvkMainMenuTestFixture.h"

#include "Platform/Public/Services/ZvkClock.h"

TEST_F(FZvkMainMenuTest, TheTitleStaysForConsoleKeysModifiersAndMouseButtonsAndGoesOnAnyOtherKey)
{
    // A key by name, and whether pressing it should leave the title.
    struct FCase
    {
        const char* Key;
        bool bLeaves;
    };
    const FCase Cases[] = {
        {"Tilde", false},     {"LeftShift", false}, {"RightControl", false}, {"LeftAlt", false},
        {"LeftMouseButton", false}, {"A", true},   {"SpaceBar", true},      {"Enter", true},  {"Escape", true},
    };
    for (const FCase& Case : Cases)
    {
        Open(true);
        ASSERT_TRUE(Menu->IsTitleShown());
        ASSERT_EQ(Host->Manager->GetMode(), EZvkDesktopMode::Session) << "the desktop waits under the title";
        Driver.PressKey(Case.Key);
        Driver.Frame();
        EXPECT_EQ(Menu->IsTitleShown(), !Case.bLeaves) << Case.Key;
        EXPECT_EQ(Host->bTitleDismissed, Case.bLeaves) << Case.Key;
        if (Case.bLeaves)
        {
            EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Play) << Case.Key;
            EXPECT_EQ(Host->Manager->GetMode(), EZvkDesktopMode::Desktop) << Case.Key;
            EXPECT_EQ(StateOf("Win.Play"), EZvkWindowState::Open) << Case.Key;
            EXPECT_EQ(Driver.GetApp().GetFocusedWidget(), Menu) << Case.Key;
        }
        // A new menu is opened for the next key, so this one must leave the widget host first or
        // two menus would be up at once.
        Driver.GetApp().RemoveLayer(Menu);
    }
}

TEST_F(FZvkMainMenuTest, ARepeatedKeyOrAKeyUnderTheQuitWindowDoesNotLeaveTheTitle)
{
    Open(true);
    // The last value marks the event as a repeat, as from a key held down. The menu handles it, so
    // it goes no further, but stays on the title.
    hv::KeyEvent Held{"A", {}, true};
    EXPECT_TRUE(Menu->OnKeyDown({}, Held).IsHandled());
    EXPECT_TRUE(Menu->IsTitleShown());

    ASSERT_TRUE(Driver.Click("TitleQuit"));
    EXPECT_TRUE(Menu->IsQuitDialogShown());
    EXPECT_TRUE(Menu->IsTitleShown()) << "the button is taken by itself, not as a click that leaves";
    Driver.PressKey("A");
    EXPECT_TRUE(Menu->IsTitleShown()) << "a key under the quit window leaves nothing";
    // Escape on the bare title would leave it, as the first test shows, so the quit window has to
    // get the key before the title does.
    EXPECT_TRUE(Escape());
    EXPECT_FALSE(Menu->IsQuitDialogShown());
    EXPECT_TRUE(Menu->IsTitleShown()) << "Escape hides the quit window first";
}

TEST_F(FZvkMainMenuTest, EscapeClosesTheStartMenuThenWindowMenusThenDialogsThenWindows)
{
    Open(false);
    // The Play window's Game menu, then the start menu over it, then the quit window.
    ASSERT_TRUE(Driver.Click("Win.Play.Menu_0"));
    Host->Shell->SetStartMenuOpen(true);
    ASSERT_TRUE(Host->Shell->IsStartMenuOpen());
    // Three layers are now open at once. Each Escape below may take away one, and the checks after
    // it make sure the next is still there.
    Menu->ShowQuitDialog();
    const std::shared_ptr<SZvkWindow> Play = Host->Manager->GetWindow("Win.Play");

    EXPECT_TRUE(Escape());
    EXPECT_FALSE(Host->Shell->IsStartMenuOpen());
    EXPECT_TRUE(Menu->IsQuitDialogShown()) << "only the start menu closed";
    EXPECT_TRUE(Escape());
    // CloseMenus returns whether it had a menu to close, so false means Escape had already done
    // it. The call would close an open menu itself, so it cannot be used before the key.
    EXPECT_FALSE(Play->CloseMenus()) << "the window menu closed";
    EXPECT_TRUE(Menu->IsQuitDialogShown()) << "the window menu goes before the quit window";
    EXPECT_TRUE(Escape());
    EXPECT_FALSE(Menu->IsQuitDialogShown());

    int32_t Runs = 0;
    // The edit gives the dialog something unapplied to ask about, and the counter shows whether
    // the held action was ever called.
    EditPending();
    Menu->SetPendingAction([&Runs] { ++Runs; });
    EXPECT_TRUE(Escape());
    EXPECT_FALSE(Menu->IsUnappliedDialogShown());
    EXPECT_FALSE(Menu->HasPendingAction());
    EXPECT_EQ(Runs, 0) << "cancelled, the stopped action is dropped unrun";
    // Without this the edit would stay pending, and the closes below could bring up the dialog in
    // place of closing a window.
    Menu->GetPending().Discard();

    // Then the windows, the upper first.
    Menu->SetPage(EZvkMenuPage::Servers);
    Menu->SetPage(EZvkMenuPage::Graphics);
    ASSERT_EQ(StateOf("Win.Servers"), EZvkWindowState::Open);
    ASSERT_EQ(StateOf("Win.Settings"), EZvkWindowState::Open);
    EXPECT_TRUE(Escape());
    EXPECT_EQ(StateOf("Win.Settings"), EZvkWindowState::Closed);
    EXPECT_FALSE(Menu->IsSlotBuilt(4)) << "a closed window frees its page";
    EXPECT_EQ(StateOf("Win.Servers"), EZvkWindowState::Open);
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Servers);
    EXPECT_EQ(Host->Manager->GetActiveOpenWindow(), "Win.Servers");
    EXPECT_TRUE(Escape());
    EXPECT_EQ(StateOf("Win.Servers"), EZvkWindowState::Closed);
    // With no other page window left, the current page falls back to Play.
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Play);

    // On the Play page offline, Escape closes the Play window and keeps the menu.
    EXPECT_EQ(StateOf("Win.Play"), EZvkWindowState::Open);
    EXPECT_TRUE(Escape());
    EXPECT_EQ(StateOf("Win.Play"), EZvkWindowState::Closed);
    // The same key on the same page does return to the server when online, as the next test shows.
    EXPECT_EQ(Host->CountOf("return to server"), 0);
}

TEST_F(FZvkMainMenuTest, EscapeOnThePlayPageOnlineReturnsToTheServerAndOverARaceToTheRace)
{
    Open(false);
    Host->bOnline = true;
    EXPECT_TRUE(Escape());
    EXPECT_EQ(Host->CountOf("return to server"), 1);
    EXPECT_EQ(StateOf("Win.Play"), EZvkWindowState::Open);

    Menu->SetPage(EZvkMenuPage::Demos);
    Menu->SetOpenedOverRace(true);
    // Both are needed: the mark that the menu was opened over a race, and a race still running in
    // the host.
    Host->bInRace = true;
    EXPECT_TRUE(Escape());
    EXPECT_EQ(Host->CountOf("return to race"), 1) << "opened over a race, Escape goes back to it before closing windows";
    EXPECT_EQ(StateOf("Win.Demos"), EZvkWindowState::Open);

    // With unapplied changes the way back asks first.
    EditPending();
    EXPECT_TRUE(Escape());
    // The count stays at 1 because the way back is held, not run. Discard below releases it and
    // brings the count to 2.
    EXPECT_EQ(Host->CountOf("return to race"), 1);
    EXPECT_TRUE(Menu->IsUnappliedDialogShown());
    EXPECT_EQ(Driver.TextOf("MenuUnappliedNote"), "Apply or discard your settings changes before returning to the run.");
    ASSERT_TRUE(Driver.Click("UnappliedDiscard"));
    EXPECT_EQ(Host->CountOf("return to race"), 2) << "discarded, the way back runs";
}

TEST_F(FZvkMainMenuTest, AClickLeavesTheTitleAndTheDeskTakesClicksAgainHalfASecondLater)
{
    // Time moves only through Advance here, so the half second is exact. The clock is declared
    // before the scope that installs it and is therefore destroyed after it, and both come before
    // Open so that the menu never sees the real clock.
    hv::FakeClock Clock;
    const hv::ScopedClockSource UseClock(Clock);
    Open(true);
    ASSERT_TRUE(Driver.ClickAt({960.0f, 300.0f}));
    EXPECT_FALSE(Menu->IsTitleShown());
    EXPECT_EQ(Driver.Find("MenuMain")->GetVisibility(), hv::Visibility::HitTestInvisible) << "the desk ignores clicks for a moment";
    EXPECT_TRUE(Menu->OnMouseDoubleClick({}, hv::PointerEvent{}).IsHandled()) << "the second click of a double click is swallowed";
    Clock.Advance(0.49);
    EXPECT_EQ(Driver.Find("MenuMain")->GetVisibility(), hv::Visibility::HitTestInvisible);
    // 0.49 + 0.02 = 0.51 s, just past the half second, while the check before it stood just short
    // of it.
    Clock.Advance(0.02);
    EXPECT_EQ(Driver.Find("MenuMain")->GetVisibility(), hv::Visibility::Visible);
    EXPECT_FALSE(Menu->OnMouseDoubleClick({}, hv::PointerEvent{}).IsHandled());
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("MenuQuit"));
    EXPECT_TRUE(Menu->IsQuitDialogShown()) << "the desk's own click goes through";
}

TEST_F(FZvkMainMenuTest, ClosingTheSettingsWindowOverTheMapsWindowGivesTheMapsWindowTheFocusAndItsPage)
{
    Open(false);
    Menu->SetPage(EZvkMenuPage::Local);
    Menu->SetPage(EZvkMenuPage::Audio);
    // Slot 4 is the Settings window and slot 1 the Maps window. The later opened one is on top.
    ASSERT_EQ(Menu->TopmostMenuSlot(), 4);
    EXPECT_TRUE(Escape());
    EXPECT_EQ(StateOf("Win.Settings"), EZvkWindowState::Closed);
    EXPECT_EQ(Host->Manager->GetActiveOpenWindow(), "Win.Maps");
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Local);
    EXPECT_EQ(Menu->TopmostMenuSlot(), 1);
}

TEST_F(FZvkMainMenuTest, TheBackItemReadsBackToRaceOnlyWhileTheRaceTheMenuWasOpenedOverRuns)
{
    Open(false);
    EXPECT_EQ(Menu->BackItemText(2), "Back to Play");
    Menu->SetOpenedOverRace(true);
    EXPECT_EQ(Menu->BackItemText(2), "Back to Play") << "no race runs behind the menu";
    Host->bInRace = true;
    EXPECT_EQ(Menu->BackItemText(2), "Back to race");
    EXPECT_EQ(Menu->BackItemText(1), "Back to race");
    Menu->MenuBack();
    EXPECT_EQ(Host->CountOf("return to race"), 1);
    // The host still reports a race here, so the text changes back because showing Play clears the
    // menu's mark.
    Menu->SetPage(EZvkMenuPage::Play);
    EXPECT_FALSE(Menu->IsOpenedOverRace()) << "the Play page leaves the race for the menu";
    EXPECT_EQ(Menu->BackItemText(2), "Back to Play");
}

TEST_F(FZvkMainMenuTest, TheHelpMenuOpensTheAboutBoxAndTheLegendThroughTheFrontEnd)
{
    Open(false);
    // The menus are read through a pointer and references into the manager's record, so they are
    // usable only while that record exists.
    const FZvkWindowRecord* Play = Host->Manager->FindWindowRecord("Win.Play");
    ASSERT_TRUE(Play);
    ASSERT_EQ(Play->Spec.Menus.size(), 3u);
    const std::vector<FZvkMenuItem>& Help = Play->Spec.Menus[2].Items;
    ASSERT_EQ(Help.size(), 3u);
    EXPECT_EQ(Help[1].Hint, "F1");
    // The items' actions are called directly, without opening the menu on screen. The list
    // compared below is the host's full record of calls, so a stray call would fail it too.
    Help[1].OnClicked.Execute();
    Help[2].OnClicked.Execute();
    EXPECT_EQ(Host->Calls, (std::vector<std::string>{"legend", "about"}));
    const std::vector<FZvkMenuItem>& View = Play->Spec.Menus[1].Items;
    View[1].OnClicked.Execute();
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Quick) << "Settings… opens the settings page shown last";
    View[0].OnClicked.Execute();
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Character);
}
