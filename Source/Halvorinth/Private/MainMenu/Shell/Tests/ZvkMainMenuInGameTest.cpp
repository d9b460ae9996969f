// The main menu as the running game builds it on the headless widget host:
// its settings edits go through the pawn to the throw-away profile, and the
// console's page words open its windows.
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkWidgetGameFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
const std::string Arrow = " \xE2\x86\x92 ";

// Works on the running game's own pawn, console and profile. The helpers look up the menu and the
// focused window anew at each call, so their results follow whatever the last step changed.
class FZvkMainMenuInGameTest : public FZvkWidgetGameTest
{
protected:
    // Runs the line, then steps the game once by 16 ms, so the checks that follow see the state
    // after a game step.
    void Type(const std::string& Line)
    {
        Pawn->ExecuteConsoleLine(Line, EZvkCommandSource::Typed);
        Game->Step(1, 0.016f);
    }
    bool Printed(const std::string& Line) const
    {
        const std::vector<std::string> Lines = Pawn->GetConsoleLines();
        return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
    }
    // The menu standing over the viewport; null when none does.
    std::shared_ptr<SZvkMainMenu> Menu() const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = std::dynamic_pointer_cast<SZvkMainMenu>(Root))
                return Found;
        return nullptr;
    }
    std::string FocusedWindow() const { return Pawn->FrontEnd->GetWindowManager().GetFocusedOpenWindow(); }
    // Reads the whole profile file as text. A file that cannot be opened reads as empty, so a
    // search for absent text proves something only once other text has been found there, as
    // "Walker" is before "Sprinter" is ruled out.
    std::string StoredFile(const std::string& Name) const
    {
        std::ifstream File(Profile(Name));
        std::ostringstream Text;
        Text << File.rdbuf();
        return Text.str();
    }
    // Edits the pending copy and not the profile. MarkSettingsDirty has to follow, as it sets or
    // clears the dirty state from the new value: writing the stored name back makes the menu clean
    // again.
    void SetPendingName(SZvkMainMenu& Shown, const std::string& Name)
    {
        Shown.GetPending().PendingPreferences.player = Name;
        Shown.MarkSettingsDirty();
    }

};
}

TEST_F(FZvkMainMenuInGameTest, PageWordsOpenTheirWindowAndAnUnknownWordSaysSo)
{
    Type("frontendpage graphics");
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    const std::shared_ptr<SZvkMainMenu> Shown = Menu();
    ASSERT_TRUE(Shown) << "the page word brings the menu up, past the sign-in window";
    EXPECT_FALSE(Shown->IsTitleShown());
    EXPECT_EQ(Shown->GetCurrentPage(), EZvkMenuPage::Graphics);
    EXPECT_TRUE(Shown->IsSlotBuilt(4));
    EXPECT_EQ(FocusedWindow(), "Win.Settings");

    // The extra spaces and the capital are deliberate: the page word has to be matched after
    // trimming and without regard to case.
    Type("frontendpage   Camera  ");
    EXPECT_EQ(Shown->GetCurrentPage(), EZvkMenuPage::Camera) << "trimmed and in any case";

    Type("frontendpage nosuchpage");
    // A wrong word is not ignored. It prints its sentence and still moves the open menu from
    // Camera to Play.
    EXPECT_TRUE(Printed("CONSOLE: There is no menu page named \"nosuchpage\"; the Play page is shown."));
    EXPECT_EQ(Menu(), Shown) << "the same menu answers";
    EXPECT_EQ(Shown->GetCurrentPage(), EZvkMenuPage::Play);
    EXPECT_EQ(FocusedWindow(), "Win.Play");
}

TEST_F(FZvkMainMenuInGameTest, OpenedOverTheRaceTheMenuKnowsItsWayBack)
{
    Type("frontendpage demos");
    const std::shared_ptr<SZvkMainMenu> Shown = Menu();
    ASSERT_TRUE(Shown);
    EXPECT_FALSE(Shown->IsOpenedOverRace());
    // The mark is made through the front end's menus and read on the widget, which shows that the
    // two are connected. The flag can be set without a race running.
    Pawn->FrontEnd->GetMenus().MarkOpenedOverRace();
    EXPECT_TRUE(Shown->IsOpenedOverRace());
}

TEST_F(FZvkMainMenuInGameTest, ClosingSettingsWithUnappliedChangesAsksAndApplyStoresThroughThePawn)
{
    Type("frontendpage graphics");
    const std::shared_ptr<SZvkMainMenu> Shown = Menu();
    ASSERT_TRUE(Shown);
    // A copy, so it still holds the first name after the profile has changed.
    const std::string Stored = FZvkLocalProfile::Get().GetPreferences().player;
    // If the profile already held this name, the edit below would be no change and the menu would
    // never become dirty.
    ASSERT_NE(Stored, "Walker");

    // An edit makes the menu dirty, the edit back clears it; the quit note follows.
    SetPendingName(*Shown, "Walker");
    EXPECT_TRUE(Shown->IsSettingsDirty());
    EXPECT_EQ(Shown->QuitNoteText(), "Your changes that are not applied will be lost; your times and ghosts are already saved.");
    SetPendingName(*Shown, Stored);
    EXPECT_FALSE(Shown->IsSettingsDirty());
    EXPECT_EQ(Shown->QuitNoteText(), "Your times, ghosts and settings are already saved.");
    Pawn->FrontEnd->GetWindowManager().CloseWindow("Win.Settings");
    Game->Step(1, 0.016f);
    EXPECT_FALSE(Shown->IsUnappliedDialogShown()) << "nothing pending: the window closes without asking";
    EXPECT_FALSE(Shown->IsSlotBuilt(4));

    Type("frontendpage graphics");
    SetPendingName(*Shown, "Walker");
    // With an edit pending this is a request, not a close: the menu stops it, keeps the window
    // open and holds the close until the dialog is answered.
    Pawn->FrontEnd->GetWindowManager().CloseWindow("Win.Settings");
    Game->Step(1, 0.016f);
    ASSERT_TRUE(Shown->IsUnappliedDialogShown());
    EXPECT_EQ(FocusedWindow(), "Win.Settings") << "the window waits for an answer";
    EXPECT_EQ(Shown->UnappliedNoteText(), "Apply or discard your settings changes first.");

    // Applying stores the edit and then runs the held close, so the checks cover the profile in
    // memory, the file on disk and the freed Settings slot.
    Shown->ApplyFromDialog();
    Game->Step(1, 0.016f);
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().player, "Walker");
    // Searches for the name with its quotes, so it has to stand as a complete JSON string. On
    // failure the file's contents are printed.
    EXPECT_NE(StoredFile("preferences.json").find("\"Walker\""), std::string::npos) << StoredFile("preferences.json");
    EXPECT_FALSE(Shown->IsSettingsDirty());
    EXPECT_EQ(Shown->GetPending().GetStatusText(), "Settings applied.");
    EXPECT_FALSE(Shown->IsUnappliedDialogShown());
    EXPECT_FALSE(Shown->HasPendingAction());
    EXPECT_NE(FocusedWindow(), "Win.Settings") << "applied, the stopped close ran";
    EXPECT_FALSE(Shown->IsSlotBuilt(4));

    // Discard takes the stored value back and stores nothing.
    Type("frontendpage graphics");
    SetPendingName(*Shown, "Sprinter");
    Pawn->FrontEnd->GetWindowManager().CloseWindow("Win.Settings");
    Game->Step(1, 0.016f);
    ASSERT_TRUE(Shown->IsUnappliedDialogShown());
    Shown->DiscardFromDialog();
    Game->Step(1, 0.016f);
    // The pending copy returns to "Walker", the name applied above, not to the name the profile
    // had when the test began.
    EXPECT_EQ(Shown->GetPending().PendingPreferences.player, "Walker");
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().player, "Walker");
    EXPECT_EQ(StoredFile("preferences.json").find("Sprinter"), std::string::npos);
    EXPECT_EQ(Shown->GetPending().GetStatusText(), "Changes discarded.");
    EXPECT_FALSE(Shown->IsSlotBuilt(4)) << "discarded, the stopped close ran";
}

TEST_F(FZvkMainMenuInGameTest, TheReviewNamesEachChangeWithItsValuesCut)
{
    Type("frontendpage graphics");
    const std::shared_ptr<SZvkMainMenu> Shown = Menu();
    ASSERT_TRUE(Shown);
    FZvkMenuPending& Pending = Shown->GetPending();
    // The starting value matters: the review line expected below reads from On to Off.
    ASSERT_TRUE(Pending.PendingPreferences.raceTriggerMarkers);
    ASSERT_EQ(Pending.PendingPreferences.q3Install, "");
    EXPECT_EQ(Pending.ReviewPanelLines(), std::vector<std::string>{"Nothing to apply."});

    // 32 characters: the review keeps "/home" "/runner" "/games" "/quake", 24.
    Pending.PendingPreferences.q3Install = "/home/runner/games/quake3/baseq3";
    // Two fields are edited before a single MarkSettingsDirty, yet the status counts two: changes
    // are counted by setting, not by call.
    Pending.PendingPreferences.raceTriggerMarkers = false;
    Shown->MarkSettingsDirty();
    // The markers line comes first although the folder was edited first, so the review does not
    // follow the order of edits. The parentheses keep the commas in the braced list from splitting
    // the macro's arguments.
    EXPECT_EQ(Pending.CollectReviewLines(),
              (std::vector<std::string>{"Race trigger markers  On" + Arrow + "Off", "Quake III folder  automatic" + Arrow + "/home/runner/games/quake"}));
    EXPECT_EQ(Pending.GetStatusText(), "2 unsaved changes");
}
