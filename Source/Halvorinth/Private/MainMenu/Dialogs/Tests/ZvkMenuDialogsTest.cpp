#include "Game/MainMenu/Shell/Tests/ZvkMainMenuTestFixture.h"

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
    EditPending();
    Menu->ShowQuitDialog();
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MenuQuitNote"),
              "You will leave the server. Your changes that are not applied will be lost; your times and ghosts are already saved.");
    ASSERT_TRUE(Driver.Click("MenuQuitYes"));
    EXPECT_EQ(Host->CountOf("quit"), 1);
    EXPECT_EQ(Host->CountOf("apply"), 0) << "quitting applies nothing";
    EXPECT_FALSE(Menu->IsQuitDialogShown());
}

TEST_F(FZvkMainMenuTest, TheUnappliedWindowRunsItsActionOnceAfterApplyOrDiscardAndDropsItOnCancel)
{
    Open(false);
    int32_t Runs = 0;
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

    Ask();
    ASSERT_TRUE(Driver.Click("UnappliedDiscard"));
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Menu->bSettingsDirty);
    EXPECT_EQ(Menu->SettingsNotice, "Changes discarded.");

    Ask();
    Host->ApplyError = "ui.json is read-only.";
    ASSERT_TRUE(Driver.Click("UnappliedApply"));
    EXPECT_EQ(Runs, 1) << "a failed apply keeps the action waiting";
    EXPECT_TRUE(Driver.IsShown("MenuUnapplied"));
    EXPECT_EQ(Driver.TextOf("MenuUnappliedNote"), "Apply or discard your settings changes first.");
    Host->ApplyError.clear();
    ASSERT_TRUE(Driver.Click("UnappliedApply"));
    EXPECT_EQ(Runs, 2);
    EXPECT_FALSE(Driver.IsShown("MenuUnapplied"));
    EXPECT_FALSE(Menu->HasPendingAction());
    ASSERT_TRUE(Driver.Find("UnappliedApply"));
    EXPECT_FALSE(Driver.Click("UnappliedApply")) << "the window is down: nothing runs twice";
    EXPECT_EQ(Runs, 2);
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
    Menu->SettingsNotice = "Changes discarded.";
    EXPECT_FALSE(Host->Manager->CloseWindow("Win.Settings", false, true));
    EXPECT_EQ(StateOf("Win.Settings"), EZvkWindowState::Open);
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("MenuUnappliedNote"), "Apply or discard your settings changes first.");
    ASSERT_TRUE(Driver.Click("UnappliedCancel"));
    EXPECT_EQ(StateOf("Win.Settings"), EZvkWindowState::Open) << "Cancel keeps it open";

    EXPECT_FALSE(Host->Manager->CloseWindow("Win.Settings", false, true));
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("UnappliedApply"));
    EXPECT_EQ(StateOf("Win.Settings"), EZvkWindowState::Closed) << "applied, the window closes";
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Play);
}
