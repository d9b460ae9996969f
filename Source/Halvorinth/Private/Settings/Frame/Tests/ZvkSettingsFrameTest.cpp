// The settings window driven by clicks and keys on the headless widget
// host: the search and its jump, the rail, the value boxes, the review
// list and the guard that stops leaving with changes pending.
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/Settings/Public/Tests/ZvkSettingsMenuStage.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkSpinBox.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"

namespace
{
// Builds on the stage's Menu, Driver and Host. A test calls Open first, acts through Driver, then
// runs a frame before it reads titles, pop-ups or geometry, since those follow the last frame.
// Pending edits and the registry are read straight from Menu and the window. Time stands still
// unless a test moves Now.
class FZvkSettingsFrameTest : public FZvkSettingsMenuStage
{
protected:
    std::shared_ptr<FZvkSettingsWindow> Open(EZvkMenuPage Page)
    {
        Menu->SetPage(Page);
        Driver.Frame();
        std::shared_ptr<FZvkSettingsWindow> Window = FZvkSettingsWindow::Of(*Menu);
        // The window asks this closure for the time, so changing Now is enough to age a flash. It
        // holds the fixture by pointer and must not be called once the fixture is gone.
        Window->Clock = [this] { return Now; };
        return Window;
    }
    void Search(const std::string& Text)
    {
        // A failed ASSERT leaves just this helper, not the test that called it, and needs the
        // helper to return void. The click gives the box the focus that Type writes to.
        ASSERT_TRUE(Driver.Click("SettingsSearch"));
        Driver.Type(Text);
        Driver.Frame();
    }
    // Looks the row up anew on each call, because the registry holds its widget weakly and a page
    // built again registers a new one. Gives null when the row is not registered or its widget has
    // died.
    std::shared_ptr<hv::Widget> RowBorder(const std::string& PageId, const std::string& Title)
    {
        const FZvkSettingRowInfo* Row = FZvkSettingsWindow::Of(*Menu)->GetRegistry().Find(PageId, Title);
        return Row ? Row->RowWidget.lock() : nullptr;
    }

    // In seconds. As it does not run on by itself, a flash read straight after a jump has an
    // opacity of exactly 1.
    double Now = 500.0;
};
}

TEST_F(FZvkSettingsFrameTest, TheSearchListsHitsFromPagesNeverShownAndEnterJumpsToTheRowAndFlashesIt)
{
    const auto Window = Open(EZvkMenuPage::Quick);
    ASSERT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Quick);
    EXPECT_FALSE(Driver.IsShown("SettingsResults")) << "no query, no pop-up";

    // The Volume page was never shown; the first settings page built it once.
    // Its command is the word (45); the restore row only says it in its hint (10).
    // Other pages' chimes may follow; the Volume page's two come in this order.
    Search("chime");
    std::vector<std::string> VolumeHits;
    for (const FZvkSettingRowInfo& Hit : Window->GetSearchResults())
        if (Hit.PageId == "audio")
            VolumeHits.push_back(Hit.Label);
    EXPECT_EQ(VolumeHits, (std::vector<std::string>{"Chat chime", "Restore default audio"}));
    // The whole list is checked apart from VolumeHits, whose page filter would hide a hit of
    // another page ranked above the chat chime.
    ASSERT_FALSE(Window->GetSearchResults().empty());
    EXPECT_EQ(Window->GetSearchResults()[0].Label, "Chat chime");
    EXPECT_EQ(Window->GetSearchResults()[0].RowName, "chime") << "a console command, so named";
    EXPECT_TRUE(Driver.IsShown("SettingsResult_0"));

    // No hit has been picked by key or mouse, so Enter takes the highlighted first one. That is
    // why the order checked above matters for the jump.
    ASSERT_TRUE(Driver.PressKey("Enter"));
    Driver.Frame();
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Audio);
    EXPECT_EQ(TextOf("SettingsTitle"), "Volume");
    EXPECT_EQ(TextOf("SettingsTitleBranch"), "Audio \xE2\x80\xBA");
    // Looked up after the frame that shows the Volume page, and held as a shared pointer so that
    // the raw pointer passed to RowFlashOpacity stays valid to the end of the test.
    const std::shared_ptr<hv::Widget> Chime = RowBorder("audio", "Chat chime");
    ASSERT_TRUE(Chime) << "the page built anew registered its row again, alive";
    EXPECT_FLOAT_EQ(Window->RowFlashOpacity(Chime.get()), 1.0f);
    EXPECT_FLOAT_EQ(Window->RowFlashOpacity(RowBorder("audio", "Sound volume").get()), 0.0f) << "only the hit flashes";
    // From 500.0 to 501.7, just past the 1.6 s a flash lasts. No frame is run in between: the
    // opacity is worked out from the clock at the moment it is asked for.
    Now += 1.7;
    EXPECT_FLOAT_EQ(Window->RowFlashOpacity(Chime.get()), 0.0f) << "the flash runs out";
    EXPECT_EQ(Window->GetSearchQuery(), "") << "the new frame starts with an empty search";
}

TEST_F(FZvkSettingsFrameTest, UpAndDownWrapEscapeClearsAndAQueryWithoutHitsSaysSo)
{
    const auto Window = Open(EZvkMenuPage::Audio);
    // The page word finds the Audio pages' rows, the one naming it first;
    // the quick page's never.
    Search("audio");
    ASSERT_GE(Window->GetSearchResults().size(), 4u);
    EXPECT_EQ(Window->GetSearchResults()[0].Label, "Restore default audio");
    for (const FZvkSettingRowInfo& Hit : Window->GetSearchResults())
        EXPECT_NE(Hit.PageId, "quick") << Hit.Label;
    // Taken from the list itself, so the test holds for any number of hits from four up. With
    // seven hits Last is 6, and the highlight goes 0, 6, 0. Signed, to compare with the highlight.
    const auto Last = static_cast<int32_t>(Window->GetSearchResults().size()) - 1;
    EXPECT_EQ(Window->GetSearchHighlight(), 0);
    Driver.PressKey("Up");
    EXPECT_EQ(Window->GetSearchHighlight(), Last) << "up from the first wraps to the last";
    Driver.PressKey("Down");
    EXPECT_EQ(Window->GetSearchHighlight(), 0);

    // Escape empties the query as well as closing the pop-up, so the next Search types into an
    // empty box.
    ASSERT_TRUE(Driver.PressKey("Escape"));
    Driver.Frame();
    EXPECT_EQ(Window->GetSearchQuery(), "");
    EXPECT_FALSE(Driver.IsShown("SettingsResults"));

    // Longer than the no-match line will quote: of the 50 letters typed, the line shows the first
    // 40 and then its closing quote.
    const std::string Long(50, 'q');
    Search(Long);
    EXPECT_TRUE(Window->GetSearchResults().empty());
    EXPECT_TRUE(Driver.IsShown("SettingsResults")) << "the pop-up stays for the no-match line";
    EXPECT_EQ(TextOf("SettingsNoResults"), "No setting matches \"" + std::string(40, 'q') + "\"");

    // Set directly rather than typed. Three blanks are not an empty string, yet they count as no
    // query, so neither hits nor the no-match line may appear.
    Window->SetSearchQuery("   ");
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("SettingsResults")) << "blanks run no search";
    EXPECT_FALSE(Driver.Find("SettingsNoResults"));
}

TEST_F(FZvkSettingsFrameTest, TheRailOpensItsPagesAndItsHeadersOpenTheirGroups)
{
    Open(EZvkMenuPage::Quick);
    struct FCase
    {
        const char* Tab;
        EZvkMenuPage Page;
        const char* Title;
    };
    // The order matters, as one menu runs through all the cases. TabHudCamera stands here twice
    // with different results, because the click on TabHud_Camera in between changes which HUD page
    // was shown last.
    const FCase Cases[] = {
        {"TabControls", EZvkMenuPage::Controls, "Controls"},
        // A fresh menu's last HUD page is Race HUD.
        {"TabHudCamera", EZvkMenuPage::HudSpeedo, "Race HUD"},
        {"TabHud_Camera", EZvkMenuPage::Camera, "Camera"},
        {"TabGraphics", EZvkMenuPage::Graphics, "Graphics"},
        // The header now opens the HUD page shown last.
        {"TabHudCamera", EZvkMenuPage::Camera, "Camera"},
        {"TabAudio", EZvkMenuPage::Audio, "Volume"},
        {"TabSounds", EZvkMenuPage::Sounds, "Event sounds"},
        {"TabCharacter", EZvkMenuPage::Character, "Character & profile"},
        {"TabQuick", EZvkMenuPage::Quick, "Quick access"},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(Driver.Click(Case.Tab)) << Case.Tab;
        Driver.Frame();
        EXPECT_EQ(Menu->GetCurrentPage(), Case.Page) << Case.Tab;
        EXPECT_EQ(TextOf("SettingsTitle"), Case.Title) << Case.Tab;
    }

    // Headers are lit while a page of their group shows, never selected.
    ASSERT_TRUE(Driver.Click("TabSounds"));
    Driver.Frame();
    // Any typeface other than Regular counts as bold. A tab whose label is not found, or is no
    // text block, gives false as well.
    const auto Bold = [&](const std::string& Tab) {
        const auto Label = std::dynamic_pointer_cast<hv::TextBlock>(Driver.Find(Tab + "Label"));
        return Label && Label->Font.Get().Typeface != "Regular";
    };
    EXPECT_TRUE(Bold("TabAudio"));
    EXPECT_TRUE(Bold("TabSounds"));
    EXPECT_FALSE(Bold("TabAudioVolume"));
    EXPECT_FALSE(Bold("TabHudCamera"));
    EXPECT_FALSE(Driver.Find("SettingsTitleBranch") == nullptr);
    ASSERT_TRUE(Driver.Click("TabStartup"));
    Driver.Frame();
    EXPECT_FALSE(Driver.Find("SettingsTitleBranch")) << "Startup belongs to no group";
}

TEST_F(FZvkSettingsFrameTest, ATypedVolumeIsReadInPercentAndHeldToTheRowsRange)
{
    Open(EZvkMenuPage::Audio);
    // A reference into the menu's pending copy, not a snapshot, so the checks in the loop see each
    // edit as soon as it is made.
    FZvkPreferences& Pending = Menu->GetPending().PendingPreferences;
    ASSERT_FLOAT_EQ(Pending.volume, 0.8f);
    const auto Box = std::dynamic_pointer_cast<hv::SpinBox>(Driver.Find("RowValue"));
    ASSERT_TRUE(Box);
    EXPECT_EQ(Box->GetReadableText(), "80%");

    struct FCase
    {
        const char* Typed;
        float Stored;
        const char* Shown;
    };
    // Each case starts from the value the one before left. A number is read as percent with or
    // without its sign: 55 gives 0.55, while 250 would be 2.5 and is held to 1.0, and -20 is held
    // to 0. The word holds no number and comes after -20, so 0% is the value already there.
    const FCase Cases[] = {
        {"55", 0.55f, "55%"}, {"35%", 0.35f, "35%"}, {"250", 1.0f, "100%"}, {"-20", 0.0f, "0%"}, {"loud", 0.0f, "0%"},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(Driver.Click("RowValue")) << Case.Typed;
        Driver.Type(Case.Typed);
        // Enter commits the typed text. The box then shows the value as held to the range, so 250
        // reads back as 100%.
        Driver.PressKey("Enter");
        Driver.Frame();
        // The stored float comes from a percentage, so it is compared with a small tolerance
        // rather than exactly.
        EXPECT_NEAR(Pending.volume, Case.Stored, 1e-6) << Case.Typed;
        EXPECT_EQ(Box->GetReadableText(), Case.Shown) << Case.Typed;
    }
    EXPECT_FLOAT_EQ(Pending.musicVolume, 0.5f) << "the music row is its own";
    EXPECT_TRUE(Menu->IsSettingsDirty());
}

TEST_F(FZvkSettingsFrameTest, TheReviewListShowsWhatApplyWouldChangeAndLeavingAsksFirst)
{
    Open(EZvkMenuPage::Audio);
    EXPECT_FALSE(Driver.IsShown("ReviewPreferences")) << "nothing pending";
    const auto Chime = Driver.Find("Row.Chat chime");
    ASSERT_TRUE(Chime);
    // The tag names no row. The check on chatChime below shows that this box belongs to the chat
    // chime, which starts switched on.
    ASSERT_TRUE(Driver.Click("RowCheck"));
    Driver.Frame();
    EXPECT_FALSE(Menu->GetPending().PendingPreferences.chatChime);
    ASSERT_TRUE(Menu->IsSettingsDirty());

    ASSERT_TRUE(Driver.Click("ReviewPreferences"));
    Driver.Frame();
    ASSERT_TRUE(Driver.IsShown("ReviewList"));
    // The same lines asked of the pending copy itself. As there is just one, the text of the list
    // must equal it whole.
    const std::vector<std::string> Lines = Menu->GetPending().CollectReviewLines();
    ASSERT_EQ(Lines.size(), 1u) << "one change, one line";
    EXPECT_NE(Lines[0].find("\xE2\x86\x92"), std::string::npos) << Lines[0];
    EXPECT_EQ(TextOf("ReviewList"), Lines[0]);

    // Back to the race with changes pending: refused, and the prompt asks.
    Host->bInRace = true;
    // Together with bInRace this makes NavPlay a way back to a running race, which the host would
    // count as "return to race".
    Menu->MarkOpenedOverRace();
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("NavPlay"));
    Driver.Frame();
    EXPECT_TRUE(Menu->IsUnappliedDialogShown());
    EXPECT_EQ(Host->CountOf("return to race"), 0);
    EXPECT_EQ(TextOf("SettingsStatus"), "Apply or discard your settings changes before returning to the run.");
    // Cancelling keeps the edits, which is why closing the window below asks again. The frame
    // after it gives a request that was wrongly kept the chance to run before the count is read.
    Menu->CancelUnappliedDialog();
    Driver.Frame();
    EXPECT_EQ(Host->CountOf("return to race"), 0) << "cancelled, the way back is dropped";

    // Closing the window asks too.
    EXPECT_FALSE(Host->Manager->CloseWindow("Win.Settings", false, true));
    Driver.Frame();
    // CloseWindow returned false, so the close was refused, and the same prompt opens as for
    // NavPlay.
    EXPECT_TRUE(Menu->IsUnappliedDialogShown());
    EXPECT_TRUE(Menu->IsSlotBuilt(4)) << "the settings window stays";
    Menu->CancelUnappliedDialog();
    Driver.Frame();

    // The restore row puts the chime back: nothing differs, nothing asks.
    Menu->CancelUnappliedDialog();
    Driver.Frame();
    // The chime was the one value that differed, so putting the audio defaults into the pending
    // copy makes it match the stored settings again. The menu is then no longer dirty, without
    // Apply or Discard.
    ASSERT_TRUE(Driver.Click("AudioDefaults"));
    Driver.Frame();
    EXPECT_TRUE(Menu->GetPending().PendingPreferences.chatChime);
    EXPECT_FALSE(Menu->IsSettingsDirty());
    EXPECT_FALSE(Driver.IsShown("ReviewList"));
}

TEST_F(FZvkSettingsFrameTest, QuickRowsEditThePendingCopyAndTheirShortcutsLeadToTheSettingsPage)
{
    Open(EZvkMenuPage::Quick);
    FZvkPreferences& Pending = Menu->GetPending().PendingPreferences;
    // A design the quick page does not offer lights no segment; CGaz stores 6.
    Pending.strafeHelperDesign = 3;
    // The number in the tag is the place of the segment, not the value it stores: segment 2 takes
    // the design from 3 to 6.
    ASSERT_TRUE(Driver.Click("QuickHelperDesign_2"));
    EXPECT_EQ(Pending.strafeHelperDesign, 6);

    // Off keeps the last style; Dot, Off, then Default stores style 0.
    ASSERT_TRUE(Driver.Click("QuickCrosshairStyle_2"));
    EXPECT_TRUE(Pending.showCrosshair);
    EXPECT_EQ(Pending.crosshairStyle, 1);
    ASSERT_TRUE(Driver.Click("QuickCrosshairStyle_0"));
    EXPECT_FALSE(Pending.showCrosshair);
    EXPECT_EQ(Pending.crosshairStyle, 1);
    ASSERT_TRUE(Driver.Click("QuickCrosshairStyle_1"));
    // Segment 0 only clears showCrosshair; the others store their place less one, so segment 2
    // gave style 1 and segment 1 gives style 0.
    EXPECT_EQ(Pending.crosshairStyle, 0);

    ASSERT_TRUE(Driver.Click("QuickWeaponDisplay_2"));
    // One choice writes two flags, so both are checked. The landing markers below work the same
    // way with landingCircle and landingOthers.
    EXPECT_FALSE(Pending.showGun);
    EXPECT_FALSE(Pending.translucentGun);
    // The last rows stand below the fold: a jump brings them into view.
    const auto Window = FZvkSettingsWindow::Of(*Menu);
    ASSERT_TRUE(Window->ScrollToRow(*Window->GetRegistry().Find("quick", "Landing markers"), false));
    // A click needs the row in view at a settled place, and these frames give the scrolling time
    // to end.
    for (int32_t Frame = 0; Frame < 30; ++Frame)
        Driver.Frame();
    ASSERT_TRUE(Driver.Click("QuickLandingMarkers_1"));
    EXPECT_TRUE(Pending.landingCircle);
    EXPECT_FALSE(Pending.landingOthers);
    // Read before the click, so the test asks for a flip and does not depend on the default.
    const bool bGhost = Pending.showGhost;
    ASSERT_TRUE(Driver.Click("QuickGhost"));
    EXPECT_EQ(Pending.showGhost, !bGhost);
    EXPECT_TRUE(Menu->IsSettingsDirty());

    // Its rows live on their own pages too: the search never lists them here.
    for (const FZvkSettingRowInfo& Hit : Window->GetRegistry().Search("volume", 0))
        EXPECT_NE(Hit.PageId, "quick") << Hit.Label;

    // The shortcut of the sound volume row (the eleventh) opens the Volume page there.
    ASSERT_TRUE(Driver.Click("QuickHome_10"));
    // The number in QuickHome_10 counts from zero, hence the eleventh row. The entry below is
    // looked up after this frame, so that it holds the widget of the page the jump opened.
    Driver.Frame();
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Audio);
    const FZvkSettingRowInfo* Volume = Window->GetRegistry().Find("audio", "Sound volume");
    ASSERT_TRUE(Volume);
    EXPECT_GT(Window->RowFlashOpacity(Volume->RowWidget.lock().get()), 0.0f);
}

TEST_F(FZvkSettingsFrameTest, AJumpToARowFarDownThePageBringsItToTheMiddle)
{
    const auto Window = Open(EZvkMenuPage::Quick);
    Driver.Frame();
    const FZvkSettingRowInfo* Landing = Window->GetRegistry().Find("quick", "Landing markers");
    ASSERT_TRUE(Landing);
    const auto Row = Landing->RowWidget.lock();
    const auto Scroll = std::dynamic_pointer_cast<hv::ScrollBox>(Driver.Find("SettingsPageScroll"));
    ASSERT_TRUE(Row && Scroll);
    ASSERT_FLOAT_EQ(Scroll->GetScrollOffset(), 0.0f);
    // Measured once, because the scroll box stays where it is while its content moves. The
    // rectangle of the row has to be read again after the scrolling.
    const hv::UiRect View = Scroll->GetLastGeometry().ScreenRect();
    ASSERT_GT(Row->GetLastGeometry().ScreenRect().Bottom(), View.Bottom()) << "the last row starts out of view";

    ASSERT_TRUE(Window->ScrollToRow(*Landing, true));
    // Animated or not, a few frames bring it there.
    for (int32_t Frame = 0; Frame < 30; ++Frame)
        Driver.Frame();
    EXPECT_GT(Scroll->GetScrollOffset(), 0.0f);
    const hv::UiRect Shown = Row->GetLastGeometry().ScreenRect();
    const float RowMiddle = Shown.Y + Shown.H * 0.5f;
    const float ViewMiddle = View.Y + View.H * 0.5f;
    // The last row cannot pass the end of the scrolling: it is in view, at or below the middle.
    EXPECT_GE(RowMiddle, ViewMiddle - 1.0f);
    EXPECT_LE(Shown.Bottom(), View.Bottom() + 1.0f);
}

TEST_F(FZvkSettingsFrameTest, ARowNamesItsLiveCommandFollowsItsConditionsAndRegistersAsAsked)
{
    const auto Window = Open(EZvkMenuPage::Audio);
    bool bFan = true;
    bool bRelay = true;
    struct FCase
    {
        const char* Title;
        FZvkSettingRowArgs Args;
        const char* Tooltip;
        bool bRegistered;
        const char* RowName;
        const char* Keywords;
    };
    FZvkSettingRowArgs Live;
    Live.Command = "volume";
    FZvkSettingRowArgs Dead;
    // A command that does not exist is dropped: the row gets no tooltip and no RowName but is
    // still registered under its title.
    Dead.Command = "no_such_command_here";
    FZvkSettingRowArgs WithArgument;
    WithArgument.Command = "crosshair";
    // The argument joins the tooltip after the command and goes into Keywords with a blank before
    // it, while RowName keeps the command alone.
    WithArgument.CommandArgument = "crosshair_style";
    FZvkSettingRowArgs Unlisted;
    Unlisted.bNoSearchEntry = true;
    FZvkSettingRowArgs Shown;
    // Each choice takes a predicate, the note for a hidden row and the title of the row that
    // controls it. The predicates capture bFan and bRelay by reference, so flipping those locals
    // later acts on the built row.
    Shown.AddChoice([&] { return bFan; }, "Shown when Look is Fan", "Look").AddChoice([&] { return bRelay; }, "Shown for Relay", "Mode");
    FCase Cases[] = {
        {"Alpha", Live, "Console command: volume", true, "volume", ""},
        {"Beta", Dead, "", true, "", ""},
        {"Gamma", WithArgument, "Console command: crosshair \xC2\xB7 crosshair_style", true, "crosshair", " crosshair_style"},
        {"Delta", Unlisted, "", false, "", ""},
        {"Epsilon", Shown, "", true, "", ""},
    };
    std::vector<std::shared_ptr<hv::Widget>> Rows;
    for (FCase& Case : Cases)
    {
        // No page is passed in, yet the row is found under "audio" below: it registers for the
        // page the window shows, which Open set.
        Rows.push_back(Window->BuildSettingRow(Case.Title, "", hv::MakeWidget<hv::SizeBox>(), Case.Args));
        EXPECT_EQ(Rows.back()->Tag, std::string("Row.") + Case.Title);
        // The title line is known only by being the first widget in the row with a tooltip. A row
        // without a live command has none, and the null is read as an empty tooltip.
        const auto TitleLine = ZvkFirstWidget(Rows.back(), [](const hv::Widget& Each) { return Each.ToolTipText.Get() != ""; });
        EXPECT_EQ(TitleLine ? TitleLine->ToolTipText.Get() : "", Case.Tooltip) << Case.Title;
        const FZvkSettingRowInfo* Entry = Window->GetRegistry().Find("audio", Case.Title);
        // Delta must have no entry, so a null is the right result there and the checks inside the
        // if are passed over.
        ASSERT_EQ(Entry != nullptr, Case.bRegistered) << Case.Title;
        if (Entry)
        {
            EXPECT_EQ(Entry->RowName, Case.RowName) << Case.Title;
            EXPECT_EQ(Entry->Keywords, Case.Keywords) << Case.Title;
        }
    }
    // Both predicates asked each time: either false collapses, both true shows.
    const std::shared_ptr<hv::Widget>& Conditional = Rows.back();
    EXPECT_EQ(Conditional->GetVisibility(), hv::Visibility::Visible);
    bRelay = false;
    EXPECT_EQ(Conditional->GetVisibility(), hv::Visibility::Collapsed);
    bRelay = true;
    bFan = false;
    EXPECT_EQ(Conditional->GetVisibility(), hv::Visibility::Collapsed);
    // bRelay is true again, so Look is the one condition that fails and its note is the one given.
    // With both true the note is empty.
    EXPECT_EQ(Window->HiddenRowNote(*Window->GetRegistry().Find("audio", "Epsilon")), "Shown when Look is Fan");
    bFan = true;
    EXPECT_EQ(Conditional->GetVisibility(), hv::Visibility::Visible);
    EXPECT_EQ(Window->HiddenRowNote(*Window->GetRegistry().Find("audio", "Epsilon")), "");

    // A group's tag comes from its title.
    EXPECT_EQ(Window->BuildSettingsGroup("Field of view")->Tag, "SettingsGroup_FieldOfView");
}

TEST_F(FZvkSettingsFrameTest, AHitOnAHiddenRowSaysWhyAndLeadsToTheRowThatWouldShowIt)
{
    const auto Window = Open(EZvkMenuPage::Audio);
    // A row that only shows for another music volume, controlled by that row.
    FZvkSettingRowInfo Fade;
    Fade.Label = "Music swell";
    Fade.PageId = "audio";
    // The predicate never holds, so the row counts as hidden throughout. The last value is the
    // title of the row a jump should lead to instead.
    Fade.Conditions.push_back({[] { return false; }, "Shown when music plays", "Music volume"});
    // Only an entry is added and no widget is built, so the made-up row has nothing of its own
    // that could flash.
    Window->GetRegistry().AddOrUpdate(Fade);

    Search("swell");
    ASSERT_EQ(Window->GetSearchResults().size(), 1u);
    EXPECT_EQ(TextOf("SettingsResultWhy_0"), "shown when music plays") << "the note with a small first letter";
    ASSERT_TRUE(Driver.Click("SettingsResult_0"));
    Driver.Frame();
    const FZvkSettingRowInfo* Music = Window->GetRegistry().Find("audio", "Music volume");
    ASSERT_TRUE(Music);
    EXPECT_GT(Window->RowFlashOpacity(Music->RowWidget.lock().get()), 0.0f) << "the controlling row flashes";

    // A hit whose page is no settings page opens nothing.
    FZvkSettingRowInfo Nowhere = Fade;
    // A copy of the entry whose hit has just led to the music row, condition included, so the page
    // id alone makes the difference.
    Nowhere.PageId = "local";
    EXPECT_FALSE(Window->OpenSettingsPage(Nowhere));
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Audio);
}
