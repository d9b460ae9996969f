/*
 * Drives the Local page with simulated keys and clicks and checks what comes back through the
 * callbacks it was built with. The fixture supplies the courses, the pending-settings flag and the
 * labels, and records each start and return, so no game has to run. Page and test share one state
 * object, through which selection and filters can be read, set directly or handed to a second
 * page. Changes to the fixture's values show in widgets after a frame, so tests draw one before
 * they read a button or label. The last test puts the page inside the real main menu over a fake
 * host.
 */
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkLocalPage.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"

namespace
{
// Every title holds the word "Course" and its own id, so a search can match them all or single one
// out.
FZvkCourseInfo Course(std::string Id)
{
    FZvkCourseInfo Made;
    Made.Id = Id;
    Made.Title = "Course " + Id;
    Made.LocalMapPath = "/maps/" + Id + ".map";
    return Made;
}

// Sets just the name and the time; the other fields keep their defaults.
FZvkRunRecord RunOf(std::string Player, double Seconds)
{
    FZvkRunRecord Made;
    Made.player = std::move(Player);
    Made.seconds = Seconds;
    return Made;
}
}

class FZvkLocalPageTest : public FZvkDesktopWidgetTest
{
protected:
    // The callbacks capture this and read the fixture at each call, so a test may change bDirty or
    // ReturnLabel after the page exists. State is shared rather than made anew, which lets a
    // second page pick up where the first stopped. The page also takes the keyboard focus that
    // Press depends on.
    std::shared_ptr<SZvkLocalPage> MakePage()
    {
        FZvkLocalPageSources Sources;
        Sources.GetCourses = [this] { return Courses; };
        Sources.IsSettingsDirty = [this] { return bDirty; };
        Sources.StartCourse = [this](const std::string& Id) { Started.push_back(Id); };
        // Only c1 has runs, and the slower one comes first, so a podium led by Ann shows that the
        // page sorts them itself.
        Sources.BoardRuns = [](const std::string& Id)
        { return Id == "c1" ? std::vector<FZvkRunRecord>{RunOf("Bo", 70.0), RunOf("Ann", 65.25)} : std::vector<FZvkRunRecord>{}; };
        Sources.Clock = [] { return 10.0; };
        Sources.ReturnLabel = [this] { return ReturnLabel; };
        Sources.ReturnToCourse = [this] { ++Returns; };
        // The way back is built outside the page and handed in, so its clicks count in Backs
        // without the page knowing where they lead.
        Sources.NavButton = ZvkMakeTextButton("NavPlay", std::string("\xE2\x97\x80 Back to desktop"), FZvkClick([this] { ++Backs; }), 2);
        auto Page = SZvkLocalPage::Make(std::move(Sources), State);
        Place(Page, 0.0f, 0.0f, 1400.0f, 800.0f);
        Driver.GetApp().SetKeyboardFocus(Page);
        return Page;
    }
    bool Press(const std::string& Key, hv::ModifierKeys Modifiers = {}) { return Driver.PressKey(Key, Modifiers); }

    // The tests rely on this order: moving one row down from c1 gives c2, and c3 is the end.
    std::vector<FZvkCourseInfo> Courses{Course("c0"), Course("c1"), Course("c2"), Course("c3")};
    std::shared_ptr<FZvkLocalPageState> State = std::make_shared<FZvkLocalPageState>();
    std::vector<std::string> Started;
    bool bDirty = false;
    std::string ReturnLabel = "Return to course";
    int32_t Returns = 0;
    int32_t Backs = 0;
};

TEST_F(FZvkLocalPageTest, KeysAndTheControllerPickACourseAndEnterRacesIt)
{
    State->SelectedCourseId = "c1";
    auto Page = MakePage();
    struct FStep
    {
        std::string Key;
        std::string Selected;
    };
    // The steps build on each other, starting from c1. The second "Down" finds c3 already selected
    // and stays there: the selection does not wrap, yet the key still counts as taken. Four
    // courses are less than a page, so PageUp goes from c3 right to c0.
    const FStep Steps[] = {{"Down", "c2"}, {"Gamepad_DPad_Down", "c3"}, {"Down", "c3"}, {"Gamepad_DPad_Up", "c2"}, {"Left", "c1"},
                           {"Right", "c2"}, {"Home", "c0"},           {"End", "c3"},  {"PageUp", "c0"},           {"Gamepad_RightShoulder", "c3"}};
    for (const FStep& Step : Steps)
    {
        EXPECT_TRUE(Press(Step.Key)) << Step.Key;
        EXPECT_EQ(State->SelectedCourseId, Step.Selected) << Step.Key;
    }
    // Moving the selection must not start anything; only the Enter below does.
    EXPECT_TRUE(Started.empty());
    EXPECT_TRUE(Press("Enter"));
    EXPECT_EQ(Started, (std::vector<std::string>{"c3"}));
    // A held Enter does not start again.
    EXPECT_FALSE(Driver.GetApp().ProcessKeyDown({"Enter", {}, true}));
    EXPECT_EQ(Started.size(), 1u);
    // One step up from c3 gives c2, so the last start can be told from the one made with Enter.
    EXPECT_TRUE(Press("Gamepad_DPad_Up"));
    EXPECT_TRUE(Press("Gamepad_FaceButton_Bottom"));
    EXPECT_EQ(Started.back(), "c2");
}

TEST_F(FZvkLocalPageTest, PendingSettingsHoldTheGridAndEveryStart)
{
    State->SelectedCourseId = "c1";
    auto Page = MakePage();
    bDirty = true;
    // The results of these presses are left unchecked. What counts is that neither the selection
    // nor the list of starts changes.
    Press("Down");
    Press("Enter");
    hv::ModifierKeys Control;
    Control.bControl = true;
    Press("R", Control);
    EXPECT_EQ(State->SelectedCourseId, "c1");
    EXPECT_TRUE(Started.empty());
    // The direct call is refused too, so the hold does not depend on the key handling alone.
    EXPECT_FALSE(Page->StartSelected());

    bDirty = false;
    // Ctrl+R races one of the listed courses; with a search, one of those found.
    Page->GetGrid()->SetSearchText("c2");
    // The search leaves one candidate, which makes the outcome of a random pick certain.
    EXPECT_TRUE(Press("R", Control));
    EXPECT_EQ(Started, (std::vector<std::string>{"c2"}));
}

TEST_F(FZvkLocalPageTest, TheRandomMapButtonRacesAFoundCourseAndSaysWhyNotWhenItCannot)
{
    auto Page = MakePage();
    const auto Tip = [&] { return Driver.Find("MapRandom")->ToolTipText.Get(); };
    struct FStep
    {
        bool bDirty;
        std::string Search;
        bool bEnabled;
        std::string Tip;
    };
    // Each row gives another reason: pending settings block the button even with every course
    // listed, a search without a match leaves nothing to race, and "c3" leaves exactly one course
    // to pick.
    const FStep Steps[] = {
        {true, "", false, "Apply or discard your settings before racing."},
        {false, "nothing like it", false, "No other map matches."},
        {false, "c3", true, "Race a random map from this list (Ctrl+R)"},
    };
    for (const FStep& Step : Steps)
    {
        bDirty = Step.bDirty;
        Page->GetGrid()->SetSearchText(Step.Search);
        // The button's state and tooltip are read after a frame, once the new flag and search have
        // reached them.
        Driver.Frame();
        EXPECT_EQ(Driver.Find("MapRandom")->IsEnabled(), Step.bEnabled) << Step.Search;
        EXPECT_EQ(Tip(), Step.Tip) << Step.Search;
        // Clicked in every step, also while disabled; the check after the loop shows that those
        // clicks started nothing.
        Driver.Click("MapRandom");
    }
    EXPECT_EQ(Started, (std::vector<std::string>{"c3"})) << "only the last click could race";
}

TEST_F(FZvkLocalPageTest, TheFiltersAndTheSelectionOutliveTheGrid)
{
    State->SelectedCourseId = "c2";
    {
        auto Page = MakePage();
        // Sort 1 puts c3 first, which is how the second page below shows that it really applies
        // the stored order and does not just report it.
        Page->GetGrid()->SetSort(1);
        Page->GetGrid()->SetSearchText("course");
        EXPECT_EQ(State->Sort, 1);
        EXPECT_EQ(State->SearchText, "course");
        EXPECT_EQ(State->SelectedCourseId, "c2") << "a course still listed stays selected";
    }
    auto Again = MakePage();
    EXPECT_EQ(Again->GetGrid()->GetSort(), 1);
    EXPECT_EQ(Again->GetGrid()->GetSearchText(), "course");
    EXPECT_EQ(Again->GetGrid()->GetFilteredCourseIds().front(), "c3");

    // The podium is the board's runs fastest first; the best is the fastest.
    State->SelectedCourseId = "c1";
    // The selection was written straight into the shared state, past the grid. Marking the detail
    // stale makes the grid build it for c1 instead of keeping what it had.
    Again->GetGrid()->MarkDetailStale();
    const FZvkMapDetail& Detail = Again->GetGrid()->GetSelectedDetail();
    ASSERT_EQ(Detail.Podium.size(), 2u);
    EXPECT_EQ(Detail.Podium.front().player, "Ann");
    // Ann's 65.25 seconds are one minute and 5.250 seconds.
    EXPECT_EQ(Detail.BestText, "01:05.250");
}

// "Select map" loads a course of the page's list, whatever the filters
// show, and only with nothing pending; its tooltip says why when it cannot.
TEST_F(FZvkLocalPageTest, SelectMapLoadsAListedCourseOnlyWithNothingPending)
{
    const std::string Ready = "Load the selected map (or double-click its row).";
    const std::string Pending = "Apply or discard your settings before selecting a map.";
    // The cases cover an id in another letter case, a course hidden by the search, an id that is
    // not listed, no selection and pending settings. Tip is a reference to one of the two strings
    // above, which therefore have to outlive the table.
    struct FCase
    {
        const char* Selected;
        bool bDirty;
        const char* Search;
        bool bEnabled;
        const std::string& Tip;
    } const Cases[] = {
        {"c2", false, "", true, Ready},  {"C2", false, "", true, Ready}, {"c2", false, "c3", true, Ready},
        {"c9", false, "", false, Ready}, {"", false, "", false, Ready},  {"c2", true, "", false, Pending},
    };
    auto Page = MakePage();
    const auto Button = Driver.Find("MapSelect");
    ASSERT_NE(Button, nullptr);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::string(Case.Selected) + (Case.bDirty ? " pending" : "") + " search " + Case.Search);
        Started.clear();
        // The order matters. Pending settings hold the grid, so the flag is cleared before the
        // search changes. The selection is written after the search, which could otherwise move
        // it, and the case's own flag comes last.
        bDirty = false;
        Page->GetGrid()->SetSearchText(Case.Search);
        State->SelectedCourseId = Case.Selected;
        bDirty = Case.bDirty;
        Driver.Frame();
        EXPECT_EQ(Button->IsEnabled(), Case.bEnabled);
        EXPECT_EQ(Button->ToolTipText.Get(), Case.Tip);
        Driver.Click("MapSelect");
        // The id is passed on as it was selected: "C2" starts "C2", not the listed spelling. A
        // disabled button must start nothing.
        EXPECT_EQ(Started, Case.bEnabled ? std::vector<std::string>{Case.Selected} : std::vector<std::string>{});
    }
}

TEST_F(FZvkLocalPageTest, TheFooterAndTheWayBackStandWhereThePageSaysAndAnswer)
{
    State->SelectedCourseId = "c0";
    auto Page = MakePage();
    Driver.Frame();
    // The way back leads the search bar; the two buttons share the detail
    // column's foot, 1 to 1.2416 of its width, the left one's share holding
    // its 8 units of space.
    const hv::UiRect Back = Driver.GeometryOf("NavPlay");
    const hv::UiRect Search = Driver.GeometryOf("CourseFilter");
    ASSERT_GT(Back.W, 0.0f);
    // The button ends left of the search field, and the next two checks ask for an overlap in
    // height, so both stand in one row.
    EXPECT_LT(Back.X + Back.W, Search.X);
    EXPECT_LT(Back.Y, Search.Y + Search.H);
    EXPECT_GT(Back.Y + Back.H, Search.Y);
    const hv::UiRect Return = Driver.GeometryOf("StartRun");
    const hv::UiRect Select = Driver.GeometryOf("MapSelect");
    const hv::UiRect Detail = Driver.GeometryOf("MapDetailColumn");
    ASSERT_GT(Return.W, 0.0f);
    EXPECT_NEAR(Select.X - (Return.X + Return.W), 8.0f, 0.5f);
    // If the left share is 100 units, the left button is 92 wide with 8 of space, and the right
    // one is 124.16.
    EXPECT_NEAR(Select.W / (Return.W + 8.0f), 1.2416f, 0.005f);
    EXPECT_NEAR(Return.Y, Select.Y, 0.5f);
    EXPECT_GE(Return.X, Detail.X - 0.5f);
    EXPECT_LE(Select.X + Select.W, Detail.X + Detail.W + 0.5f);

    EXPECT_EQ(ZvkLabelOf(Driver, "StartRun"), "Return to course");
    // The label is asked for again while the page is shown, so the new text appears after one
    // frame without rebuilding the page.
    ReturnLabel = "Back to race";
    Driver.Frame();
    EXPECT_EQ(ZvkLabelOf(Driver, "StartRun"), "Back to race");
    // The way back is always there, pending settings or not: the menu decides.
    bDirty = true;
    Driver.Frame();
    EXPECT_TRUE(Driver.Click("StartRun"));
    EXPECT_EQ(Returns, 1);
    EXPECT_TRUE(Driver.Click("NavPlay"));
    EXPECT_EQ(Backs, 1);
    EXPECT_TRUE(Started.empty());

    // A double click picks the row and loads it as "Select map" would.
    bDirty = false;
    Driver.Frame();
    // Nothing but the double click selects c3 here: the selection was c0 until now, so both the
    // pick and the start come from it.
    ASSERT_TRUE(Driver.DoubleClick("Course_c3"));
    EXPECT_EQ(State->SelectedCourseId, "c3");
    EXPECT_EQ(Started, std::vector<std::string>{"c3"});
}

TEST_F(FZvkLocalPageTest, TheMainMenusLocalPageIsTheCoursePicker)
{
    auto Host = std::make_shared<FZvkFakeMenuHost>();
    Host->App = &Driver.GetApp();
    Host->Manager = FZvkWindowManager::Make();
    // With motion off, the single frames drawn below are enough to reach the final layout.
    Host->Manager->MotionEnabled = [] { return false; };
    SZvkShell::FArguments Shell;
    Shell.WindowManager = Host->Manager;
    Shell.MakeStartMenu = [](std::function<void()>) -> std::shared_ptr<hv::Widget> { return hv::MakeWidget<hv::SizeBox>(); };
    Host->Shell = SZvkShell::Make(std::move(Shell));
    Driver.AddLayer(Host->Shell, 95);
    Host->bTitleDismissed = true;
    auto Menu = SZvkMainMenu::Make(Host);
    Driver.AddLayer(Menu, 60);
    Menu->OnFrontEndOpened();
    Driver.Frame();

    Menu->SetPage(EZvkMenuPage::Local);
    Driver.Frame();
    EXPECT_NE(Driver.Find("LocalPage"), nullptr);
    EXPECT_NE(Driver.Find("CourseList"), nullptr);
    EXPECT_TRUE(Driver.IsShown("CourseFilter"));
    // The grid's counts stand in the menu's status bar, not in the grid.
    const auto Page = std::dynamic_pointer_cast<SZvkLocalPage>(Driver.Find("LocalPage"));
    ASSERT_NE(Page, nullptr);
    ASSERT_NE(Driver.Find("CourseCount"), nullptr);
    // The menu's texts are compared with what the grid itself reports, so the test does not fix
    // their wording.
    EXPECT_EQ(Driver.TextOf("CourseCount"), Page->GetGrid()->CountText());
    EXPECT_EQ(Driver.TextOf("MapShowing"), Page->GetGrid()->RangeText());
    // Without this, two empty texts would pass as equal.
    EXPECT_FALSE(Driver.TextOf("CourseCount").empty());

    // Opened from the Play window, the way back names it.
    EXPECT_EQ(ZvkLabelOf(Driver, "NavPlay"), "\xE2\x97\x80 Back to Play");
    EXPECT_EQ(ZvkLabelOf(Driver, "StartRun"), "Return to course");
    // Without a pawn there is no course to return to: nothing happens.
    ASSERT_TRUE(Driver.Click("StartRun"));
    // The click is taken, but the host is not asked to return to a race.
    EXPECT_EQ(Host->CountOf("return to race"), 0);
    // Over a race both lead back to it.
    Host->bInRace = true;
    // The host's flag and the menu's own mark are both set before the frame that redraws the
    // labels.
    Menu->MarkOpenedOverRace();
    Driver.Frame();
    EXPECT_EQ(ZvkLabelOf(Driver, "StartRun"), "Back to race");
    EXPECT_EQ(ZvkLabelOf(Driver, "NavPlay"), "\xE2\x97\x80 Back to race");
    ASSERT_TRUE(Driver.Click("StartRun"));
    EXPECT_EQ(Host->CountOf("return to race"), 1);
    ASSERT_TRUE(Driver.Click("NavPlay"));
    // The count runs on from the click before: 2 means that each of the two buttons asked the host
    // once.
    EXPECT_EQ(Host->CountOf("return to race"), 2);
    Menu->DetachFromWindowManager();
}
