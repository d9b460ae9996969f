/*
 * Drives the menu's quit window and its unapplied-settings window by clicking tagged widgets, then
 * checks the notes, the stored profile and what reached the host. Each test opens the menu, makes
 * a pending edit and provokes a question. The unapplied cases turn on two separate states, a
 * stored action and dirty settings, because that window shows only while it has been asked for and
 * something is unapplied. Actions are counted or recorded, so one that ran twice or too early
 * would be seen.
 */
#include "Game/MainMenu/Shell/Tests/ZvkMainMenuTestFixture.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

TEST_F(FZvkMainMenuTest, TheDeskQuitAsksAndOnlyQuitQuits)
{
    Open(false);
    EXPECT_FALSE(Driver.IsShown("MenuQuitConfirm"));
    ASSERT_TRUE(Driver.Click("MenuQuit"));
    EXPECT_TRUE(Driver.IsShown("MenuQuitConfirm"));
    EXPECT_EQ(Driver.TextOf("MenuQuitNote"), "Your times, ghosts and settings are already saved.");
    ASSERT_TRUE(Driver.Click("MenuQuitNo"));
    EXPECT_FALSE(Driver.IsShown("MenuQuitConfirm"));
    EXPECT_EQ(Host->CountOf("quit"), 0);

    Host->bOnline = true;
    // Read before the edit, so the later comparison can tell an untouched profile from one that
    // took the pending change.
    const std::string StoredName = FZvkLocalProfile::Get().GetPreferences().player;
    EditPending();
    Menu->ShowQuitDialog();
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MenuQuitNote"),
              "You will leave the server. Your changes that are not applied will be lost; your times and ghosts are already saved.");
    ASSERT_TRUE(Driver.Click("MenuQuitYes"));
    EXPECT_EQ(Host->CountOf("quit"), 1);
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().player, StoredName) << "quitting applies nothing";
    EXPECT_FALSE(Menu->IsQuitDialogShown());
}

TEST_F(FZvkMainMenuTest, TheUnappliedWindowRunsItsActionOnceAfterDiscardKeepsItWhenNothingAppliesAndDropsItOnCancel)
{
    Open(false);
    int32_t Runs = 0;
    // An ASSERT in this lambda leaves only the lambda: a failure is recorded, but the test body
    // carries on. The lambda must return void for ASSERT to compile.
    const auto Ask = [&] {
        EditPending();
        Menu->SetPendingAction([&Runs] { ++Runs; });
        Driver.Frame();
        ASSERT_TRUE(Driver.IsShown("MenuUnapplied"));
    };

    Ask();
    EXPECT_EQ(Driver.TextOf("MenuUnappliedNote"), "Apply or discard your settings changes first.");
    ASSERT_TRUE(Driver.Click("UnappliedCancel"));
    EXPECT_EQ(Runs, 0);
    EXPECT_FALSE(Menu->HasPendingAction());
    EXPECT_FALSE(Driver.IsShown("MenuUnapplied"));

    // Cancel dropped the earlier action, so it has to be stored afresh; the count is still 0 here.
    Ask();
    const std::string StoredName = FZvkLocalProfile::Get().GetPreferences().player;
    ASSERT_TRUE(Driver.Click("UnappliedApply"));
    EXPECT_EQ(Runs, 0) << "with no pawn to apply to, the action keeps waiting";
    EXPECT_TRUE(Driver.IsShown("MenuUnapplied"));
    EXPECT_TRUE(Menu->IsSettingsDirty());
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().player, StoredName);

    ASSERT_TRUE(Driver.Click("UnappliedDiscard"));
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Menu->IsSettingsDirty());
    EXPECT_EQ(Menu->GetPending().PendingPreferences.player, StoredName) << "the stored value is back";
    EXPECT_EQ(Menu->GetPending().GetStatusText(), "Changes discarded.");
    EXPECT_FALSE(Driver.IsShown("MenuUnapplied"));
    EXPECT_FALSE(Menu->HasPendingAction());
    Driver.Frame();
    // The hidden window's button is still in the widget tree. Finding it first shows that the
    // refused click below is not due to a missing tag.
    ASSERT_TRUE(Driver.Find("UnappliedDiscard"));
    EXPECT_FALSE(Driver.Click("UnappliedDiscard")) << "the window is down: nothing runs twice";
    EXPECT_EQ(Runs, 1);
}

TEST_F(FZvkMainMenuTest, ASecondStoppedActionReplacesTheFirstAndAnActionMayAskAgain)
{
    Open(false);
    std::vector<std::string> Ran;
    EditPending();
    Menu->SetPendingAction([&] { Ran.push_back("first"); });
    Menu->SetPendingAction([&] {
        Ran.push_back("second");
        Menu->SetPendingAction([&] { Ran.push_back("third"); });
    });
    // The second action has replaced the first; it is taken out, runs, and stores the third while
    // running. So only "second" is recorded, the third waits, and the discard has left nothing
    // dirty to show the window for.
    Menu->DiscardFromDialog();
    EXPECT_EQ(Ran, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(Menu->HasPendingAction()) << "the action's own request stands";
    EXPECT_TRUE(Menu->IsUnappliedDialogShown());
    EXPECT_FALSE(Driver.IsShown("MenuUnapplied")) << "with nothing unapplied the window stays hidden";
}

TEST_F(FZvkMainMenuTest, ClosingTheSettingsWindowWithUnappliedChangesAsksFirst)
{
    Open(false);
    Menu->SetPage(EZvkMenuPage::Camera);
    EditPending();
    // A status text that does not begin with "Apply or discard" must not appear as the question,
    // so the note falls back to its standard sentence.
    Menu->GetPending().SettingsStatusText = "Changes discarded.";
    EXPECT_FALSE(Host->Manager->CloseWindow("Win.Settings", false, true));
    EXPECT_EQ(StateOf("Win.Settings"), EZvkWindowState::Open);
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MenuUnappliedNote"), "Apply or discard your settings changes first.");
    ASSERT_TRUE(Driver.Click("UnappliedCancel"));
    EXPECT_EQ(StateOf("Win.Settings"), EZvkWindowState::Open) << "Cancel keeps it open";

    // Cancel dropped the close but left the edit pending, so closing is refused a second time.
    EXPECT_FALSE(Host->Manager->CloseWindow("Win.Settings", false, true));
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("UnappliedDiscard"));
    EXPECT_EQ(StateOf("Win.Settings"), EZvkWindowState::Closed) << "discarded, the window closes";
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Play);
    Menu->SetPage(EZvkMenuPage::Camera);
    EXPECT_TRUE(Host->Manager->CloseWindow("Win.Settings", false, true)) << "with nothing pending it closes at once";
    EXPECT_FALSE(Menu->IsUnappliedDialogShown());
}

TEST_F(FZvkMainMenuTest, TheWayBackToTheServerAsksFirstAndLooksAgainWhenItRuns)
{
    Open(false);
    Host->bOnline = true;
    EditPending();
    EXPECT_TRUE(Escape());
    EXPECT_TRUE(Driver.IsShown("MenuUnapplied"));
    // This wording comes from the pending status text, which is shown as it stands because it
    // begins with "Apply or discard".
    EXPECT_EQ(Driver.TextOf("MenuUnappliedNote"), "Apply or discard your settings changes before returning to the server.");
    EXPECT_EQ(Host->CountOf("return to server"), 0);
    // The connection went while the window was up: there is no server to go back to.
    Host->bOnline = false;
    ASSERT_TRUE(Driver.Click("UnappliedDiscard"));
    EXPECT_EQ(Host->CountOf("return to server"), 0);
    EXPECT_FALSE(Menu->IsSettingsDirty());

    // The discard above left the settings unchanged from the stored ones, so a new edit is needed
    // for Escape to be stopped again.
    Host->bOnline = true;
    EditPending();
    EXPECT_TRUE(Escape());
    ASSERT_TRUE(Driver.Click("UnappliedDiscard"));
    EXPECT_EQ(Host->CountOf("return to server"), 1) << "still online, the way back runs once discarded";
}
