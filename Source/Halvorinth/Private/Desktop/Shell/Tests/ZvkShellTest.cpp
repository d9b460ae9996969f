/*
 * Drives the shell, window manager and taskbar together and checks where things lie, what a press
 * does and how the taskbar slides. The fixture builds the manager and the shell, adds the shell as
 * a layer and runs one frame, so its tests start from a laid-out desktop with no windows. They
 * change state through the manager or by clicks and run a frame before reading new geometry.
 * Motion is off until a test sets the shared flag, so the taskbar jumps instead of sliding. The
 * last two tests do without the fixture.
 */
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkTaskbar.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <gtest/gtest.h>

// The desktop through the headless driver on its 1920 x 1080 viewport: the
// taskbar is the bottom 40 units, its task buttons 206 x 32 and 3 apart,
// after the Start button, the 7 + 4 + 2 units of the separator and the
// task box's own 5.
namespace
{
// The title is the id without its first four characters, so "Win.Music" gives "Music" and
// "Win.IM.kim" gives "IM.kim". An id shorter than four characters makes substr throw.
FZvkWindowSpec Spec(const std::string& Id, FZvkDesktopPoint Position = {100, 100})
{
    FZvkWindowSpec Made;
    Made.Id = Id;
    Made.Title = Id.substr(4);
    Made.Position = Position;
    Made.Size = {500, 300};
    return Made;
}

class Desktop : public testing::Test
{
protected:
    void SetUp() override
    {
        Manager = FZvkWindowManager::Make(&Ticker);
        // Read through the fixture at each call, so a test can switch motion on or off between
        // frames without rebuilding the shell.
        Manager->MotionEnabled = [this] { return bMotion; };
        Manager->ReducedMotion = [] { return false; };
        Manager->WallClock = [this] { return Driver.GetApp().GetTime(); };
        SZvkShell::FArguments Arguments;
        Arguments.WindowManager = Manager;
        Arguments.StatusText = std::string("Ready");
        Arguments.MakeStartMenu = [this](std::function<void()> OnClose)
        {
            CloseStartMenu = std::move(OnClose);
            auto Menu = hv::MakeWidget<hv::SizeBox>(hv::MakeWidget<hv::TextBlock>(std::string("Programs")));
            Menu->WidthOverride = 340.0f;
            Menu->HeightOverride = 300.0f;
            Menu->Tag = "Test.StartMenu";
            return Menu;
        };
        Shell = SZvkShell::Make(std::move(Arguments));
        Driver.AddLayer(Shell);
        // Without this frame there is no layout to read, and the manager has not yet been told the
        // desktop's size, which the shell passes on in its Tick.
        Driver.Frame();
    }
    hv::UiRect Rect(const std::string& Tag) const { return Driver.GeometryOf(Tag); }
    std::shared_ptr<hv::TextBlock> Label(const std::string& Id) const
    {
        return std::static_pointer_cast<hv::TextBlock>(Driver.Find(Id + ".TaskLabel"));
    }

    // Declared before the manager that is given its address, so it is destroyed after it. The
    // driver also holds the shell as a layer, and so comes after the ticker for the same reason.
    hv::FrameTicker Ticker;
    mutable hv::UiDriver Driver;
    std::shared_ptr<FZvkWindowManager> Manager;
    std::shared_ptr<SZvkShell> Shell;
    std::function<void()> CloseStartMenu;
    bool bMotion = false;
};
}

TEST_F(Desktop, TheTaskbarHasOneButtonPerListedWindowInItsPlace)
{
    EXPECT_EQ(Rect("Shell.Taskbar"), (hv::UiRect{0, 1040, 1920, 40}));
    const hv::UiRect Start = Rect("Shell.Start");
    EXPECT_EQ(Start.X, 4.0f);
    const hv::UiRect EmptyStatus = Rect("Shell.Status");
    // Start, separator (7 + 4 + 2), the empty task box's 5, the status's 5.
    EXPECT_EQ(EmptyStatus.X, Start.Right() + 23);
    // The tray ends 4 from the right edge and the status stops 5 before it.
    const hv::UiRect Tray = Rect("Shell.Tray");
    EXPECT_EQ(Tray.Right(), 1920 - 4);
    EXPECT_EQ(EmptyStatus.Right(), Tray.X - 5);

    // The five windows cover the listing rules: Database is closed but always listed, Music is
    // open, Online is minimized, Chat is open but never listed, and About is closed with the
    // default presence and so is left out.
    FZvkWindowSpec Always = Spec("Win.Database");
    Always.TaskbarPresence = EZvkTaskbarPresence::Always;
    Manager->OpenWindow(Always, EZvkWindowState::Closed);
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.Online"), EZvkWindowState::Minimized);
    FZvkWindowSpec Never = Spec("Win.Chat");
    Never.TaskbarPresence = EZvkTaskbarPresence::Never;
    Manager->OpenWindow(Never, EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.About"), EZvkWindowState::Closed);
    Driver.Frame();
    EXPECT_EQ(Shell->GetTaskbar()->GetShownIds(), (std::vector<std::string>{"Win.Database", "Win.Music", "Win.Online"}));
    // 13 units of separator and 5 of the task box lie between the Start button and the first task.
    // Each further button starts 206 + 3 = 209 later, so the third is at 418; 1044 centres 32
    // units in the 40-unit bar.
    const float First = Start.Right() + 18;
    EXPECT_EQ(Rect("Win.Database.Task"), (hv::UiRect{First, 1044, 206, 32}));
    EXPECT_EQ(Rect("Win.Music.Task"), (hv::UiRect{First + 209, 1044, 206, 32}));
    EXPECT_EQ(Rect("Win.Online.Task"), (hv::UiRect{First + 418, 1044, 206, 32}));
    EXPECT_FALSE(Driver.IsShown("Win.Chat.Task"));
    EXPECT_EQ(Rect("Shell.Status").X, First + 3 * 206 + 2 * 3 + 5);

    // The same button stays across a reorder; a window that leaves loses its own.
    const auto MusicButton = Driver.Find("Win.Music.Task");
    // The lower placement moves Music ahead of Database, although Database was opened first.
    Manager->SetWindowPlacement("Win.Music", -20);
    Manager->CloseWindow("Win.Online", false, true);
    Driver.Frame();
    EXPECT_EQ(Shell->GetTaskbar()->GetShownIds(), (std::vector<std::string>{"Win.Music", "Win.Database"}));
    // Compares the widgets themselves, not their ids. MusicButton holds a share of the old one, so
    // a new button could not pass by landing at the same address.
    EXPECT_EQ(Driver.Find("Win.Music.Task"), MusicButton);
    EXPECT_EQ(Rect("Win.Music.Task").X, First);
    EXPECT_EQ(Driver.Find("Win.Online.Task"), nullptr);
}

TEST_F(Desktop, TaskButtonsShowActiveFlashingUnreadAndHints)
{
    FZvkWindowSpec Hinted = Spec("Win.IM.kim");
    Hinted.TaskbarTitle = std::string("Kim");
    // Returns an empty text, which shows that the slot depends on the hint being bound and not on
    // its words.
    Hinted.TaskbarHint = hv::Attribute<std::string>::Bind([] { return std::string(); });
    Manager->OpenWindow(Hinted, EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.Online"), EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Open);
    Manager->SetWindowUnread("Win.IM.kim", 1234);
    Manager->SetWindowAttention("Win.IM.kim", true);
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("Win.IM.kim.TaskLabel"), "Kim") << "the taskbar title over the title";
    EXPECT_EQ(Driver.TextOf("Win.Online.TaskLabel"), "Online");
    ASSERT_NE(Driver.Find("Win.IM.kim.KeyHint"), nullptr) << "a bound hint keeps its slot";
    EXPECT_EQ(Driver.Find("Win.Online.KeyHint"), nullptr);
    EXPECT_TRUE(Driver.IsShown("Win.IM.kim.Unread"));
    EXPECT_NE(Driver.Dump().find("1,234"), std::string::npos);
    EXPECT_FALSE(Driver.IsShown("Win.Online.Unread"));

    const auto Kim = Label("Win.IM.kim");
    const auto Online = Label("Win.Online");
    const auto Music = Label("Win.Music");
    EXPECT_EQ(Music->Font.Get().Typeface, "Bold") << "the active window";
    EXPECT_EQ(Online->Font.Get().Typeface, "Regular");
    EXPECT_NE(Online->ColorAndOpacity.Get(), Music->ColorAndOpacity.Get());
    // The flash is lit in the second half of each second of the manager's clock.
    Manager->Tick(0.6f);
    EXPECT_EQ(Kim->ColorAndOpacity.Get(), Music->ColorAndOpacity.Get()) << "lit: white like the active one";
    // Half a second on from a lit moment lies in the dark half of the next second. No frame runs
    // in between, so the labels' colours are read live from the manager's clock.
    Manager->Tick(0.5f);
    EXPECT_EQ(Kim->ColorAndOpacity.Get(), Online->ColorAndOpacity.Get());

    // The active face sinks its content by 2 units.
    const float IdleTop = Rect("Win.Online.TaskRow").Y;
    EXPECT_EQ(IdleTop, 1044.0f);
    Driver.Click("Win.IM.kim.Task");
    EXPECT_TRUE(Manager->IsActiveWindow("Win.IM.kim")) << "a window behind is brought forward";
    EXPECT_EQ(Manager->GetWindowUnread("Win.IM.kim"), 0);
    EXPECT_FALSE(Manager->FindWindowRecord("Win.IM.kim")->Attention);
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("Win.IM.kim.Unread"));
    EXPECT_EQ(Rect("Win.Music.TaskRow").Y, IdleTop);
    Driver.Click("Win.Online.Task");
    Driver.Frame();
    EXPECT_EQ(Rect("Win.Online.TaskRow").Y, IdleTop + 2);
    // The same button does two things: the click before this made Online active, so this one
    // minimizes it.
    Driver.Click("Win.Online.Task");
    EXPECT_EQ(Manager->GetWindowState("Win.Online"), EZvkWindowState::Minimized) << "the active window's button minimizes it";
}

TEST_F(Desktop, TheStartMenuOpensFromTheStartButtonAndClosesOnAPressElsewhere)
{
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Open);
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("Test.StartMenu"));
    Driver.Click("Shell.Start");
    EXPECT_TRUE(Shell->IsStartMenuOpen());
    EXPECT_TRUE(Driver.IsShown("Test.StartMenu"));
    // The menu's bottom is 42 above the screen's bottom, 40 for the bar and a gap of 2, so its top
    // is at 1080 - 42 - 300 = 738.
    EXPECT_EQ(Rect("Test.StartMenu"), (hv::UiRect{4, 1080 - 42 - 300, 340, 300})) << "just above the taskbar";
    EXPECT_TRUE(Shell->StartButtonPressed());

    Driver.ClickAt(Driver.CentreOf("Test.StartMenu"));
    EXPECT_TRUE(Shell->IsStartMenuOpen()) << "a press on the menu keeps it";
    // The shell's early look at presses must leave the open menu alone here. If it closed it, the
    // button's own click would toggle it open again.
    Driver.Click("Shell.Start");
    EXPECT_FALSE(Shell->IsStartMenuOpen()) << "the start button toggles it closed, not the press";
    Driver.Click("Shell.Start");
    Driver.ClickAt({1000, 500});
    EXPECT_FALSE(Shell->IsStartMenuOpen()) << "a press on the empty desktop";
    Driver.Click("Shell.Start");
    Driver.Click("Win.Music.Task");
    EXPECT_FALSE(Shell->IsStartMenuOpen()) << "a press on a task button";
    EXPECT_EQ(Manager->GetWindowState("Win.Music"), EZvkWindowState::Minimized) << "and the press still reaches it";

    Shell->SetStartMenuOpen(true);
    EXPECT_TRUE(Shell->TakeStartMenuOpen());
    EXPECT_FALSE(Shell->TakeStartMenuOpen());
    Shell->SetStartMenuOpen(true);
    CloseStartMenu();
    EXPECT_FALSE(Shell->IsStartMenuOpen());

    Manager->SetMode(EZvkDesktopMode::Session);
    Shell->SetStartMenuOpen(true);
    EXPECT_FALSE(Shell->IsStartMenuOpen()) << "never in session mode";
}

TEST_F(Desktop, InSessionModeTheStartButtonTogglesTheSessionWindow)
{
    FZvkWindowSpec Session = Spec("Win.Session");
    Session.VisibleInSession = true;
    Session.ShowsTaskbarInSession = true;
    Manager->OpenWindow(Session, EZvkWindowState::Closed);
    Manager->SessionWindowId = "Win.Session";
    Manager->SetMode(EZvkDesktopMode::Session);
    // The bar must be wanted here, since session mode otherwise hides it and there would be no
    // Start button to click.
    Manager->SetSessionTaskbar(true);
    Driver.Frame();
    Driver.Click("Shell.Start");
    EXPECT_EQ(Manager->GetWindowState("Win.Session"), EZvkWindowState::Open);
    EXPECT_TRUE(Shell->StartButtonPressed());
    Driver.Click("Shell.Start");
    EXPECT_EQ(Manager->GetWindowState("Win.Session"), EZvkWindowState::Minimized);
    EXPECT_FALSE(Shell->StartButtonPressed());
    int32_t Custom = 0;
    // A handler of its own replaces the toggle entirely, so the window stays minimized after the
    // click.
    Shell->OnSessionStart = [&Custom] { ++Custom; };
    Driver.Click("Shell.Start");
    EXPECT_EQ(Custom, 1);
    EXPECT_EQ(Manager->GetWindowState("Win.Session"), EZvkWindowState::Minimized);
}

// A slide takes 0.15 s: a 0.05 s frame moves the taskbar a third of the way.
TEST_F(Desktop, TheTaskbarSlidesOnlyWhileMotionIsOnAndJumpsOtherwise)
{
    Manager->SetMode(EZvkDesktopMode::Session);
    // Each row starts where the one before it ended. A zero-length frame jumps straight to the
    // target even with motion on, and 0.1 s covers two thirds, so from 1 it gives 1/3 and then
    // stops at 0 instead of reaching -1/3.
    const struct
    {
        bool bMotion;
        bool bWanted;
        float Delta;
        float Hide;
    } Steps[] = {
        {false, false, 0.05f, 1.0f},
        {true, false, 0.05f, 1.0f},
        {true, true, 0.05f, 2.0f / 3.0f},
        {false, true, 0.05f, 0.0f},
        {true, true, 0.05f, 0.0f},
        {true, false, 0.05f, 1.0f / 3.0f},
        {true, false, 0.05f, 2.0f / 3.0f},
        {true, true, 0.05f, 1.0f / 3.0f},
        {true, true, 0.05f, 0.0f},
        {true, true, 0.05f, 0.0f},
        {true, false, 0.0f, 1.0f},
        {true, true, 0.1f, 1.0f / 3.0f},
        {true, true, 0.1f, 0.0f},
    };
    int32_t Index = 0;
    for (const auto& Step : Steps)
    {
        bMotion = Step.bMotion;
        Manager->SetSessionTaskbar(Step.bWanted);
        Driver.Frame(Step.Delta);
        EXPECT_NEAR(Shell->GetTaskbarHide(), Step.Hide, 1e-5f) << "step " << Index;
        ++Index;
    }
}

TEST_F(Desktop, TheTaskbarSlidesAwayInAHundredAndFiftyMilliseconds)
{
    Manager->SetMode(EZvkDesktopMode::Session);
    Driver.Frame();
    EXPECT_EQ(Shell->GetTaskbarHide(), 1.0f) << "without motion it jumps";
    EXPECT_FALSE(Driver.IsShown("Shell.Taskbar"));
    bMotion = true;
    Manager->SetSessionTaskbar(true);
    // 0.05 s of 0.15: a third of the way up.
    Driver.Frame(0.05f);
    EXPECT_NEAR(Shell->GetTaskbarHide(), 2.0f / 3.0f, 1e-5f);
    EXPECT_TRUE(Driver.IsShown("Shell.Taskbar"));
    // The bar travels 64 units in all, so two thirds hidden puts it about 42.7 below its place, at
    // 1082.7.
    EXPECT_NEAR(Rect("Shell.Taskbar").Y, 1040 + 64 * 2.0f / 3.0f, 0.01f);
    Driver.Frame(0.05f);
    Driver.Frame(0.05f);
    EXPECT_NEAR(Shell->GetTaskbarHide(), 0.0f, 1e-5f);
    Driver.Frame(0.05f);
    // Compared exactly: the step is clamped to the target, so the value ends at 0 itself and no
    // rounding error stays.
    EXPECT_EQ(Shell->GetTaskbarHide(), 0.0f) << "it does not pass its place";
    EXPECT_EQ(Rect("Shell.Taskbar").Y, 1040.0f);
}

TEST_F(Desktop, GhostsFlyToTheTaskButtonOrBelowAHiddenTaskbar)
{
    bMotion = true;
    FZvkWindowSpec Music = Spec("Win.Music");
    Music.VisibleInSession = true;
    Manager->OpenWindow(Music, EZvkWindowState::Open);
    Driver.Frame();
    const hv::UiRect Button = Rect("Win.Music.Task");
    const auto Target = Shell->GetTaskButtonRect("Win.Music", EZvkAnimationTarget::TaskButton);
    ASSERT_TRUE(Target);
    // The shell answers in edges (left, top, right, bottom), while the driver's rectangle has a
    // position and a size.
    EXPECT_EQ(*Target, (FZvkDesktopRect{Button.X, Button.Y, Button.Right(), Button.Bottom()}));
    const hv::UiRect Start = Rect("Shell.Start");
    EXPECT_EQ(*Shell->GetTaskButtonRect("", EZvkAnimationTarget::StartButton),
              (FZvkDesktopRect{Start.X, Start.Y, Start.Right(), Start.Bottom()}));
    EXPECT_FALSE(Shell->GetTaskButtonRect("Win.Nobody", EZvkAnimationTarget::TaskButton));

    Driver.Click("Win.Music.Minimize");
    ASSERT_EQ(Manager->Animations.size(), 1u);
    EXPECT_EQ(Manager->Animations[0].To, *Target);
    Driver.Frame();
    EXPECT_NE(Driver.Dump().find("Music"), std::string::npos) << "the ghost's caption title";
    Driver.Advance(0.3);
    EXPECT_TRUE(Manager->Animations.empty());

    Manager->SetMode(EZvkDesktopMode::Session);
    Driver.Advance(0.3);
    // The bar is hidden now, but Music is still listed, so its rectangle keeps its height of 32
    // and lies just under the 1080 edge: 1080 to 1112.
    const auto Below = Shell->GetTaskButtonRect("Win.Music", EZvkAnimationTarget::TaskButton);
    ASSERT_TRUE(Below);
    EXPECT_EQ(Below->Top, 1080.0f);
    EXPECT_EQ(Below->Bottom, 1080.0f + 32.0f);

    ASSERT_TRUE(Manager->OnChanged.IsBound());
    // The app holds a share of the shell as its layer, so it has to let go first or the reset
    // below would not destroy it.
    Driver.GetApp().RemoveLayer(Shell);
    Shell.reset();
    EXPECT_FALSE(Manager->AnimationTargetProvider) << "the shell takes its answer with it";
    EXPECT_FALSE(Manager->OnChanged.IsBound()) << "and the taskbar its listener";
}

TEST_F(Desktop, APressOnTheEmptySessionDesktopRunsClickAway)
{
    FZvkWindowSpec Session = Spec("Win.Session", {100, 100});
    Session.VisibleInSession = true;
    Manager->OpenWindow(Session, EZvkWindowState::Open);
    Manager->SessionWindowId = "Win.Session";
    Manager->SetMode(EZvkDesktopMode::Session);
    int32_t Away = 0;
    // The catcher takes presses only while this handler is set, session mode is on and the session
    // window is open, so all of this comes before the frame.
    Shell->OnClickAway = [&Away] { ++Away; };
    Driver.Frame();
    Driver.ClickAt({300, 200});
    EXPECT_EQ(Away, 0) << "a press on the window";
    Driver.ClickAt({1200, 700});
    EXPECT_EQ(Away, 1);
    Driver.MouseUp({1200, 700});
    EXPECT_EQ(Away, 1) << "a release without a press on it";
    Manager->MinimizeWindow("Win.Session", true);
    Driver.Frame();
    Driver.ClickAt({1200, 700});
    EXPECT_EQ(Away, 1) << "only while the session window is open";
}

TEST(DesktopCounts, BadgeNumbersInGroupsOfThree)
{
    const std::pair<int32_t, const char*> Cases[] = {{0, "0"},        {7, "7"},        {999, "999"},
                                                     {1000, "1,000"}, {1234, "1,234"}, {2147483647, "2,147,483,647"}};
    for (const auto& [Count, Text] : Cases)
        EXPECT_EQ(ZvkFormatCount(Count), Text);
}

TEST(DesktopSession, ABoundTaskbarWishIsAskedEveryFrame)
{
    hv::FrameTicker Ticker;
    hv::UiDriver Driver({1280, 720});
    const auto Manager = FZvkWindowManager::Make(&Ticker);
    Manager->MotionEnabled = [] { return false; };
    // Set before the shell is made, because Make works out from the mode and the wish whether the
    // bar starts in place.
    Manager->SetMode(EZvkDesktopMode::Session);
    bool bWanted = true;
    SZvkShell::FArguments Arguments;
    Arguments.WindowManager = Manager;
    Arguments.ShowTaskbarInSession = hv::Attribute<bool>::Bind([&bWanted] { return bWanted; });
    const auto Shell = SZvkShell::Make(std::move(Arguments));
    EXPECT_EQ(Shell->GetTaskbarHide(), 0.0f) << "in place from the first frame";
    Driver.AddLayer(Shell);
    Driver.Frame();
    EXPECT_EQ(Manager->GetDesktopSize(), (FZvkDesktopPoint{1280, 720})) << "the shell's own size";
    EXPECT_EQ(Manager->GetWorkArea(), (FZvkDesktopRect{0, 0, 1280, 680}));
    EXPECT_EQ(Driver.GeometryOf("Shell.Taskbar"), (hv::UiRect{0, 680, 1280, 40}));
    bWanted = false;
    // One frame is enough: the shell asks the bound wish in its Tick and, with motion off, moves
    // the bar all the way at once.
    Driver.Frame();
    EXPECT_FALSE(Manager->IsTaskbarVisible());
    EXPECT_EQ(Shell->GetTaskbarHide(), 1.0f);
    EXPECT_FALSE(Driver.IsShown("Shell.Taskbar"));
}
