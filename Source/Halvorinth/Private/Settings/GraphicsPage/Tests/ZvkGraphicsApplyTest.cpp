// Apply on the Graphics page in the running game: a new size reaches the
// window and waits for Keep, going back by itself when nobody answers; a
// size the window refuses leaves the stored choice as it was.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "ZvkWidgetGameFixture.h"

#include <cstdlib>
#include <filesystem>

namespace
{
// Runs the real menu in a game that is stepped by hand, with two hooks of the settings window
// replaced: the clock reads Now, and a display change is recorded instead of reaching a window.
// Tests move time by adding to Now and then stepping the game, so the prompt reacts without any
// waiting.
class FZvkGraphicsApplyTest : public FZvkWidgetGameTest
{
protected:
    void SetUp() override
    {
        FZvkWidgetGameTest::SetUp();
        // The console line opens the Graphics page, and the step after it lets the menu catch up
        // before it is searched.
        Pawn->ExecuteConsoleLine("frontendpage graphics", EZvkCommandSource::Typed);
        Game->Step(1, 0.016f);
        // Must hold before the next line, which dereferences the menu.
        ASSERT_TRUE(Menu());
        Window = FZvkSettingsWindow::Of(*Menu());
        Window->Clock = [this] { return Now; };
        // Records the choice before deciding, so Pushed also counts the attempts that are refused.
        // On refusal it fills in the reason, which the page then shows in its status line.
        Window->PushDisplay = [this](const FZvkDisplayChoice& Choice, std::string& Error) {
            Pushed.push_back(Choice);
            if (bRefuse)
                Error = "The display offers no such mode.";
            return !bRefuse;
        };
    }
    void TearDown() override
    {
        // Gives up this fixture's hold on the window before the base class takes the game down.
        Window.reset();
        FZvkWidgetGameTest::TearDown();
    }
    // Looks through the root widgets afresh on each call, and gives null when none of them is the
    // main menu.
    std::shared_ptr<SZvkMainMenu> Menu() const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = std::dynamic_pointer_cast<SZvkMainMenu>(Root))
                return Found;
        return nullptr;
    }
    std::string Status() const
    {
        const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(
            ZvkFirstWidget(Menu(), [](const hv::Widget& Each) { return Each.Tag == "SettingsStatus"; }));
        // The placeholder makes a missing status line readable in a failed comparison instead of
        // crashing the test.
        return Block ? Block->Text.Get() : "<no status>";
    }
    // Runs the button's click handler directly, without pointer input, then steps one frame so
    // that the result can be seen. A missing button fails the test, but the ASSERT leaves just
    // this helper and the test body goes on.
    void Press(const std::string& Tag)
    {
        const auto Button = std::dynamic_pointer_cast<hv::Button>(ZvkFirstWidget(Menu(), [&](const hv::Widget& Each) { return Each.Tag == Tag; }));
        ASSERT_TRUE(Button) << Tag;
        Button->OnClicked.Execute();
        Game->Step(1, 0.016f);
    }
    // Writes the size straight into the pending copy instead of going through the list, so a test
    // can use any size. This skips the usual edit path, so the settings have to be marked dirty by
    // hand. Fullscreen is turned off to make the pushed mode known.
    void Choose(int32_t Width, int32_t Height)
    {
        FZvkPreferences& Pending = Menu()->GetPending().PendingPreferences;
        Pending.resolutionWidth = Width;
        Pending.resolutionHeight = Height;
        Pending.fullscreen = false;
        Menu()->MarkSettingsDirty();
    }
    // What the profile holds, as opposed to the menu's pending copy; the tests use it to see what
    // Apply really stored.
    const FZvkPreferences& Stored() const { return FZvkLocalProfile::Get().GetPreferences(); }
    // The folder browser's content while its window is open.
    std::shared_ptr<hv::Widget> FindManagerWindow() const
    {
        // Each step may come up empty: the host gone, no window manager, no such record, or a
        // window that is not open. All of them give null, so callers can use this to wait for the
        // window or to see that it closed.
        const auto Host = Menu()->GetHost().lock();
        const auto Manager = Host ? Host->GetWindowManager() : nullptr;
        const FZvkWindowRecord* Record = Manager ? Manager->FindWindowRecord("Win.Q3Folder") : nullptr;
        return Record && Record->State == EZvkWindowState::Open ? Record->Spec.Content : nullptr;
    }
    // Searches below a given widget rather than in the menu, which is needed for a combo's menu
    // content and the folder browser. Unlike Press it does not step the game.
    static void Click(const std::shared_ptr<hv::Widget>& Within, const std::string& Tag)
    {
        const auto Button = std::dynamic_pointer_cast<hv::Button>(ZvkFirstWidget(Within, [&](const hv::Widget& Each) { return Each.Tag == Tag; }));
        ASSERT_TRUE(Button) << Tag;
        Button->OnClicked.Execute();
    }
    // Text of the first text block found inside, which for a combo is the choice it currently
    // shows.
    static std::string ShownText(const std::shared_ptr<hv::Widget>& Within)
    {
        const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(
            ZvkFirstWidget(Within, [](const hv::Widget& Each) { return dynamic_cast<const hv::TextBlock*>(&Each) != nullptr; }));
        return Block ? Block->Text.Get() : "<no text>";
    }

    std::shared_ptr<FZvkSettingsWindow> Window;
    // Each display change asked for, in order, including refused ones.
    std::vector<FZvkDisplayChoice> Pushed;
    bool bRefuse = false;
    // The time in seconds that the settings window sees; it stands still unless a test moves it.
    double Now = 1000.0;
};
}

TEST_F(FZvkGraphicsApplyTest, ANewSizeWaitsForKeepAndGoesBackWhenTheTimeRunsOut)
{
    // Read before anything is applied, since the stored preferences take the new size at once.
    const FZvkDisplayChoice Before = ZvkDisplayChoiceOf(Stored());
    // Picks a size that surely differs from the stored one, or no prompt would appear: if 1600 x
    // 900 is stored it takes 1280 x 720, otherwise 1600 x 900.
    const FZvkResolution Wanted = Before.Size == FZvkResolution{1600, 900} ? FZvkResolution{1280, 720} : FZvkResolution{1600, 900};
    Choose(Wanted.Width, Wanted.Height);
    Press("ApplyPreferences");
    ASSERT_EQ(Pushed.size(), 1u);
    EXPECT_EQ(Pushed[0].Size, Wanted);
    EXPECT_FALSE(Pushed[0].bFullscreen);
    // The new size is stored while the prompt is still open; going back has to undo that as well.
    EXPECT_EQ(Stored().resolutionWidth, Wanted.Width);
    ASSERT_TRUE(Window->GetDisplayCountdown().IsActive());
    // The clock has not moved since Apply, so the full 15 s are left.
    EXPECT_EQ(Status(), "Keep these display settings? They go back in 15 s.");

    // 14.2 s later: 0.8 s left shows as 1.
    Now += 14.2;
    Game->Step(1, 0.016f);
    EXPECT_EQ(Status(), "Keep these display settings? They go back in 1 s.");
    // Showing the countdown must not push the display again.
    EXPECT_EQ(Pushed.size(), 1u);

    // Now 15.2 s after Apply, past the 15 s deadline, so this step makes the page go back.
    Now += 1.0;
    Game->Step(1, 0.016f);
    Status();
    ASSERT_EQ(Pushed.size(), 2u) << "the old size goes back to the window";
    EXPECT_EQ(Pushed[1].Size, Before.Size);
    EXPECT_EQ(Stored().resolutionWidth, Before.Size.Width) << "and into the stored preferences";
    EXPECT_EQ(Stored().resolutionHeight, Before.Size.Height);
    EXPECT_FALSE(Window->GetDisplayCountdown().IsActive());
    // Going back must not look like an edit that still waits for Apply.
    EXPECT_FALSE(Menu()->IsSettingsDirty());
}

// Two runs in one test: the first size is accepted and kept, the second is refused by the window.
// The kept size is then what the refusal must leave in place.
TEST_F(FZvkGraphicsApplyTest, KeepKeepsTheSizeAndARefusedSizeIsNotStored)
{
    const FZvkDisplayChoice Before = ZvkDisplayChoiceOf(Stored());
    const FZvkResolution Wanted = Before.Size == FZvkResolution{1600, 900} ? FZvkResolution{1280, 720} : FZvkResolution{1600, 900};
    Choose(Wanted.Width, Wanted.Height);
    Press("ApplyPreferences");
    ASSERT_TRUE(Window->GetDisplayCountdown().IsActive());
    Press("DisplayKeep");
    // Far beyond the 15 s, so a countdown that survived Keep would show itself here.
    Now += 60.0;
    Game->Step(1, 0.016f);
    Status();
    EXPECT_EQ(Pushed.size(), 1u) << "nothing goes back after Keep";
    EXPECT_EQ(Stored().resolutionWidth, Wanted.Width);

    bRefuse = true;
    // Differs from both sizes that Wanted can be, so this is a real change that reaches the
    // window.
    Choose(1280, 1024);
    Press("ApplyPreferences");
    // The attempt was made and refused; the checks below are about what follows from that.
    EXPECT_EQ(Pushed.back().Size, (FZvkResolution{1280, 1024}));
    EXPECT_EQ(Stored().resolutionWidth, Wanted.Width) << "the window kept its size, so the stored size stays too";
    EXPECT_EQ(Stored().resolutionHeight, Wanted.Height);
    // The display did not change, so there is nothing to ask about.
    EXPECT_FALSE(Window->GetDisplayCountdown().IsActive());
    // The page puts its own sentence in front of the reason that the hook gave.
    EXPECT_EQ(Status(), "The display could not change, so it stays as it was: The display offers no such mode.");
    EXPECT_TRUE(Menu()->GetPending().IsStatusError());
}

// Reset window positions puts the windows back and says so (the manager's
// own tests cover a ui.json that cannot be written).
TEST_F(FZvkGraphicsApplyTest, ResetWindowPositionsPutsTheWindowsBackAndSaysSo)
{
    const auto Manager = Menu()->GetHost().lock()->GetWindowManager();
    const std::string Moved = Manager->GetActiveOpenWindow();
    // The test needs an open window to move; without one the position checks would have no
    // subject.
    ASSERT_FALSE(Moved.empty());
    const FZvkDesktopPoint Start = Manager->GetWindowPosition(Moved);
    Manager->DragWindow(Moved, {40, 30}, true);
    // Makes sure that the drag took effect, or the check after the reset would pass without a
    // reset.
    ASSERT_NE(Manager->GetWindowPosition(Moved), Start);
    Press("GraphicsResetWindows");
    EXPECT_EQ(Manager->GetWindowPosition(Moved), Start);
    EXPECT_EQ(Status(), "Window positions reset.");
    EXPECT_FALSE(Menu()->GetPending().IsStatusError());
}

// A kind's skins from the catalogue: "Quake III" first, the credits once
// each ignoring case, and a kind without skins has no row.
TEST_F(FZvkGraphicsApplyTest, SkinRowsOfferTheCataloguesSkinsOfTheirKind)
{
    auto Skin = [](std::string Id, std::string Name, std::string Credit) {
        FZvkQ3Skin Each;
        Each.Id = std::move(Id);
        Each.Name = std::move(Name);
        Each.Credit = std::move(Credit);
        return Each;
    };
    // Stands in for the installed catalogue and must be set before the page is built below.
    // Gauntlets alone have skins here, so the other kinds should get no row.
    Window->SkinsOfKind = [&](EZvkQ3SkinKind Kind) {
        if (Kind != EZvkQ3SkinKind::Gauntlet)
            return std::vector<FZvkQ3Skin>{};
        // "Ann" and "ANN" count as one credit and the first spelling is shown, so three skins give
        // "Ann, Bo".
        return std::vector<FZvkQ3Skin>{Skin("blue", "Blue", "Ann"), Skin("red", "Red", "ANN"), Skin("green", "Green", "Bo")};
    };
    // An id that none of the three skins has, as when a chosen skin is no longer in the catalogue.
    Menu()->GetPending().PendingPreferences.q3GauntletSkin = "gone";
    // Built directly from the window and not placed in the menu, so the lookups search Page
    // instead of Menu().
    const std::shared_ptr<hv::Widget> Page = Window->BuildPage(EZvkMenuPage::Graphics);
    const auto Find = [&](const std::string& Tag) { return ZvkFirstWidget(Page, [&](const hv::Widget& Each) { return Each.Tag == Tag; }); };
    ASSERT_TRUE(Find("Q3GauntletSkinRow"));
    EXPECT_FALSE(Find("Q3MachinegunSkinRow"));
    EXPECT_FALSE(Find("Q3BfgSkinRow"));
    // The hint under the row ends with the credits; the escaped bytes are the UTF-8 middle dot
    // before them.
    EXPECT_TRUE(ZvkFirstWidget(Find("Q3GauntletSkinRow"), [](const hv::Widget& Each) {
        const auto* Block = dynamic_cast<const hv::TextBlock*>(&Each);
        return Block && Block->Text.Get() == "The gun with the Quake III look; its effects with both \xC2\xB7 by Ann, Bo";
    }));

    const auto Combo = std::dynamic_pointer_cast<hv::ComboButton>(Find("Q3GauntletSkin"));
    ASSERT_TRUE(Combo);
    EXPECT_EQ(ShownText(Combo), "Quake III") << "an id the catalogue lacks shows the plain look";
    EXPECT_EQ(Menu()->GetPending().PendingPreferences.q3GauntletSkin, "gone") << "and stays until a pick";
    // Entry 0 is "Quake III" and the skins follow from 1, so entry 2 is the second skin, "red".
    // The entries are searched in MenuContent, the combo's own list.
    Click(Combo->MenuContent, "Q3GauntletSkin_2");
    EXPECT_EQ(Menu()->GetPending().PendingPreferences.q3GauntletSkin, "red");
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    // The combo shows the new choice without the page being built again.
    EXPECT_EQ(ShownText(Combo), "Red");
    // Back to the plain look, which clears the id that the pick before had stored.
    Click(Combo->MenuContent, "Q3GauntletSkin_0");
    EXPECT_EQ(Menu()->GetPending().PendingPreferences.q3GauntletSkin, "");
}

// Browse... with no desktop chooser opens the game's own folder browser;
// the folder chosen there lands in the pending copy and in the field.
TEST_F(FZvkGraphicsApplyTest, BrowseFallsBackToTheOwnFolderBrowser)
{
    const char* Bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before setenv, which may make the pointer from getenv invalid.
    const std::string KeptBus = Bus ? Bus : "";
    // An address with no socket behind it, so the desktop's chooser cannot answer and the fallback
    // has to step in.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/halvorinth-test-bus", 1);
    const std::string Root = Profile("browse");
    // Makes a quake3 folder for the browser to list, with baseq3 inside it but no pak0.pk3.
    std::filesystem::create_directories(Root + "/quake3/baseq3");
    // The browser starts at the pending folder, so this decides what it lists first.
    Menu()->GetPending().PendingPreferences.q3Install = Root;
    Press("Q3Browse");
    // The desktop's chooser may fail at once or only when it is polled in a later frame, so the
    // window gets up to ten frames to appear.
    for (int Frame = 0; Frame < 10 && !FindManagerWindow(); ++Frame)
        Game->Step(1, 0.016f);
    const auto Browser = FindManagerWindow();
    ASSERT_TRUE(Browser) << "the folder browser window opened";
    EXPECT_FALSE(Menu()->IsSettingsDirty()) << "nothing chosen yet";
    // The first item is the quake3 folder. Clicking it and then Choose gives Root + "/quake3", as
    // checked below.
    Click(Browser, "Folders.Item_0");
    Click(FindManagerWindow(), "Folders.Choose");
    EXPECT_EQ(Menu()->GetPending().PendingPreferences.q3Install, Root + "/quake3");
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    EXPECT_FALSE(FindManagerWindow()) << "choosing closes the browser";
    // Gives the page time to bring the text field in line with the new pending folder before it is
    // read.
    Game->Step(2, 0.016f);
    // Asks for the tag and the widget type together, so the result is the editable field itself.
    const auto Field = std::dynamic_pointer_cast<hv::EditableText>(
        ZvkFirstWidget(Menu(), [](const hv::Widget& Each) { return Each.Tag == "Q3Install" && dynamic_cast<const hv::EditableText*>(&Each); }));
    // Put back before the ASSERT on the field, because a failed ASSERT leaves the test at once and
    // the fake bus would stay set for later tests.
    if (KeptBus.empty())
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        setenv("DBUS_SESSION_BUS_ADDRESS", KeptBus.c_str(), 1);
    ASSERT_TRUE(Field);
    // The folder check under the field is read each frame and brings the field along.
    const auto Check = std::dynamic_pointer_cast<hv::TextBlock>(ZvkFirstWidget(Menu(), [](const hv::Widget& Each) { return Each.Tag == "Q3FolderCheck"; }));
    ASSERT_TRUE(Check);
    // A folder without the game's files is still accepted as a choice; the line under the field is
    // what tells the player.
    EXPECT_EQ(Check->Text.Get(), "No baseq3\\pak0.pk3 in this folder: choose the one that holds baseq3.");
    EXPECT_EQ(Field->GetText(), Root + "/quake3");
}
