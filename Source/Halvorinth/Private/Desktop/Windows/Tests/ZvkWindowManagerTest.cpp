/*
 * Pins down the rules of the window manager by driving it through its public calls and reading
 * back states, places, z and taskbar lists. The fixture gives the manager its own motion switches
 * and wall clock, so a test decides when time passes. Motion starts switched off, which makes
 * minimize and restore take effect at once; the ghost tests turn it on and supply a target to fly
 * to. Other tests cover the lookups behind the frames: stale hints, revisions, and frames kept
 * after their window or their manager is gone.
 */
#include "Game/Desktop/Public/ZvkWindowManager.h"

#include "Game/Desktop/Public/Tests/ZvkScopedConfigHome.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Every expected value below is worked by hand from the rules of the
// desktop: 1920 x 1080 with the 40-unit taskbar, z starting after 10, and
// ghosts of 0.17 s (minimize) and 0.21 s (restore).
namespace
{
// The defaults leave a window well inside the work area, and many expected numbers below rest on
// them, such as 1280 = 1920 - 640. What is not set here keeps the spec's own default, which some
// tests depend on, for example for the taskbar presence.
FZvkWindowSpec Spec(const std::string& Id, FZvkDesktopPoint Position = {100, 100}, FZvkDesktopPoint Size = {640, 480})
{
    FZvkWindowSpec Made;
    Made.Id = Id;
    Made.Title = Id;
    Made.Position = Position;
    Made.Size = Size;
    return Made;
}

// The callbacks capture the fixture and read its members at each call, so a test can flip bMotion
// or bReduced or move Now in the middle of a run and the manager sees it at its next question.
class WindowManager : public testing::Test
{
protected:
    void SetUp() override
    {
        Manager = FZvkWindowManager::Make(&Ticker);
        Manager->MotionEnabled = [this] { return bMotion; };
        Manager->ReducedMotion = [this] { return bReduced; };
        Manager->WallClock = [this] { return Now; };
        Manager->OnChanged.Add([this] { ++Changes; });
    }
    // A target for every ghost: a task button at the bottom left.
    void GiveTargets()
    {
        // The target is 30 x 4 and starts at 1044, below the work area's end at 1040, so it lies
        // within the taskbar. Both arguments are ignored: one button serves whatever window asks.
        Manager->AnimationTargetProvider = [](const std::string&, EZvkAnimationTarget) { return FZvkDesktopRect{10, 1044, 40, 1048}; };
    }
    EZvkWindowState State(const std::string& Id) const { return Manager->GetWindowState(Id); }
    FZvkDesktopPoint At(const std::string& Id) const { return Manager->GetWindowPosition(Id); }

    // Declared before Manager and so destroyed after it: the manager is registered with this
    // ticker and takes itself off when it goes.
    hv::FrameTicker Ticker;
    std::shared_ptr<FZvkWindowManager> Manager;
    bool bMotion = false;
    bool bReduced = false;
    // The start value has no meaning of its own; tests add to it and only the difference counts.
    double Now = 100.0;
    int32_t Changes = 0;
};
}

// An id can be registered once. A second open under the same id gives null and leaves the first
// window as it was, which the different position {5, 5} would reveal, and an empty id is refused
// in the same way.
TEST_F(WindowManager, OpeningTwiceKeepsTheFirstWindowAndZStartsAfterTen)
{
    ASSERT_TRUE(Manager->OpenWindow(Spec("Win.About"), EZvkWindowState::Open));
    EXPECT_EQ(Manager->OpenWindow(Spec("Win.About", {5, 5}), EZvkWindowState::Open), nullptr);
    EXPECT_EQ(Manager->OpenWindow(Spec(""), EZvkWindowState::Open), nullptr) << "a spec without an id";
    EXPECT_EQ(Manager->GetWindowIds(), std::vector<std::string>{"Win.About"});
    EXPECT_EQ(At("Win.About"), (FZvkDesktopPoint{100, 100})) << "the first window's place is kept";
    // 11 from the layer add, 12 from the focus that shows it.
    EXPECT_EQ(Manager->DefaultLayer->GetWindowZ("Win.About"), 12);
    EXPECT_TRUE(Manager->IsActiveWindow("Win.About"));
    EXPECT_EQ(State("Win.About"), EZvkWindowState::Open);
}

// Four windows cover the presence rules. Database is closed but Always, so it has a button; Music
// is closed with the default presence and has none; Chat is open but Never; Online is minimized
// with the default presence and has one.
TEST_F(WindowManager, AClosedRegistrationHasAButtonOnlyWhenAlwaysPresent)
{
    FZvkWindowSpec Always = Spec("Win.Database");
    Always.TaskbarPresence = EZvkTaskbarPresence::Always;
    const auto Frame = Manager->OpenWindow(Always, EZvkWindowState::Closed);
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Closed);
    FZvkWindowSpec Never = Spec("Win.Chat");
    Never.TaskbarPresence = EZvkTaskbarPresence::Never;
    Manager->OpenWindow(Never, EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.Online"), EZvkWindowState::Minimized);
    ASSERT_TRUE(Frame);
    // A closed registration already has its frame in the layer; it is only collapsed, so showing
    // it later needs no new frame.
    EXPECT_TRUE(Manager->DefaultLayer->HasWindow("Win.Database"));
    EXPECT_EQ(Frame->GetVisibility(), hv::Visibility::Collapsed);
    EXPECT_EQ(Manager->GetTaskbarWindows(), (std::vector<std::string>{"Win.Database", "Win.Online"}));
    // Online was opened after Chat but minimized, and a window that opens minimized does not take
    // the focus.
    EXPECT_EQ(Manager->ActiveWindowId, "Win.Chat");
}

// One click has three meanings, chosen by the window's state: the active window is minimized, a
// minimized one is restored and focused, and an open one behind others is brought forward without
// a change of state.
TEST_F(WindowManager, TaskButtonsMinimizeTheActiveRestoreItAndFocusOneBehind)
{
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.Online"), EZvkWindowState::Open);
    ASSERT_TRUE(Manager->IsActiveWindow("Win.Online"));

    Manager->OnTaskButtonClicked("Win.Online");
    EXPECT_EQ(State("Win.Online"), EZvkWindowState::Minimized);
    EXPECT_EQ(Manager->ActiveWindowId, "") << "minimizing leaves no active window";
    Manager->OnTaskButtonClicked("Win.Online");
    EXPECT_EQ(State("Win.Online"), EZvkWindowState::Open);
    EXPECT_TRUE(Manager->IsActiveWindow("Win.Online"));

    Manager->OnTaskButtonClicked("Win.Music");
    EXPECT_EQ(State("Win.Music"), EZvkWindowState::Open) << "a window behind is only focused";
    EXPECT_TRUE(Manager->IsActiveWindow("Win.Music"));
    // The order runs from the lowest to the topmost, so the window just focused comes last.
    EXPECT_EQ(Manager->GetWindowZOrder(), (std::vector<std::string>{"Win.Online", "Win.Music"}));
    // An unknown id has no effect to compare; the call only has to return.
    Manager->OnTaskButtonClicked("Win.Nobody");
}

// The second argument of CloseWindow is the force flag. Without it the guard's refusal gives false
// and the window stays open; with it the window closes although the guard would still refuse.
TEST_F(WindowManager, CloseAsksCanCloseUnlessForced)
{
    bool bAllow = false;
    FZvkWindowSpec Guarded = Spec("Win.Settings");
    Guarded.CanClose = [&bAllow] { return bAllow; };
    Manager->OpenWindow(Guarded, EZvkWindowState::Open);
    EXPECT_FALSE(Manager->CloseWindow("Win.Settings", false, false));
    EXPECT_EQ(State("Win.Settings"), EZvkWindowState::Open);
    EXPECT_TRUE(Manager->CloseWindow("Win.Settings", true, false));
    EXPECT_EQ(State("Win.Settings"), EZvkWindowState::Closed);
    // Force does not make up for a missing window: the result is false.
    EXPECT_FALSE(Manager->CloseWindow("Win.Nobody", true, false));
}

// Each of the three windows gets the same marks and then a different fate, so the rows differ by
// that alone. Win.IM.max was opened last and had the focus when its marks were set, so marks can
// be put on the active window too, and a further focus call clears them.
TEST_F(WindowManager, AttentionAndUnreadGoWithCloseAndFocusButStayWhenMinimized)
{
    for (const char* Id : {"Win.IM.kim", "Win.IM.lee", "Win.IM.max"})
        Manager->OpenWindow(Spec(Id), EZvkWindowState::Open);
    for (const char* Id : {"Win.IM.kim", "Win.IM.lee", "Win.IM.max"})
    {
        Manager->SetWindowAttention(Id, true);
        Manager->SetWindowUnread(Id, 4);
    }
    Manager->CloseWindow("Win.IM.kim", false, true);
    Manager->MinimizeWindow("Win.IM.lee", true);
    Manager->FocusWindow("Win.IM.max");
    struct FRow
    {
        const char* Id;
        int32_t Unread;
        bool bAttention;
    };
    for (const FRow& Row : {FRow{"Win.IM.kim", 0, false}, FRow{"Win.IM.lee", 4, true}, FRow{"Win.IM.max", 0, false}})
    {
        EXPECT_EQ(Manager->GetWindowUnread(Row.Id), Row.Unread) << Row.Id;
        EXPECT_EQ(Manager->FindWindowRecord(Row.Id)->Attention, Row.bAttention) << Row.Id;
    }
    // A negative count is stored as 0. This also brings the count from 4 to 0, so the same value
    // set below is no change.
    Manager->SetWindowUnread("Win.IM.lee", -3);
    EXPECT_EQ(Manager->GetWindowUnread("Win.IM.lee"), 0);
    // Read only now, after the real changes. The three calls that follow repeat what is already
    // held: 0 unread, attention on, and the default placement 0.
    const int32_t Before = Changes;
    Manager->SetWindowUnread("Win.IM.lee", 0);
    Manager->SetWindowAttention("Win.IM.lee", true);
    Manager->SetWindowPlacement("Win.IM.lee", 0);
    EXPECT_EQ(Changes, Before) << "setters tell only of changes";
}

// Minimizing is allowed from the closed state too and turns it into a minimized one. Removing the
// active window must clear the active id as well, or it would name a window without a record; a
// second removal finds nothing and says so.
TEST_F(WindowManager, MinimizingAClosedWindowAndRemovingTheActiveOne)
{
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Closed);
    Manager->MinimizeWindow("Win.Music", false);
    EXPECT_EQ(State("Win.Music"), EZvkWindowState::Minimized);
    Manager->OpenWindow(Spec("Win.About"), EZvkWindowState::Open);
    EXPECT_TRUE(Manager->RemoveWindow("Win.About"));
    EXPECT_EQ(Manager->ActiveWindowId, "");
    EXPECT_FALSE(Manager->DefaultLayer->HasWindow("Win.About"));
    EXPECT_FALSE(Manager->RemoveWindow("Win.About"));
    EXPECT_EQ(Manager->FindWindowRecord("Win.About"), nullptr);
}

// A window without a placement counts as 0, so the keys are D -20, E -20, A 0, C 0 and B 5. D
// comes before E, and A before C, because they were opened in that order.
TEST_F(WindowManager, TaskButtonsSortByOrderAndKeepOpeningOrderOnTies)
{
    for (const char* Id : {"Win.A", "Win.B", "Win.C", "Win.D", "Win.E"})
        Manager->OpenWindow(Spec(Id), EZvkWindowState::Open);
    Manager->SetWindowPlacement("Win.D", -20);
    Manager->SetWindowPlacement("Win.B", 5);
    Manager->SetWindowPlacement("Win.E", -20);
    EXPECT_EQ(Manager->GetTaskbarWindows(), (std::vector<std::string>{"Win.D", "Win.E", "Win.A", "Win.C", "Win.B"}));
}

TEST(WindowStableSort, MatchesAStableSortOnManyOrders)
{
    // Every pattern of up to 9 keys drawn from 3 values, each key tagged with
    // its place: the in-place merge must agree with std::stable_sort.
    for (int32_t Length = 0; Length <= 9; ++Length)
    {
        // There are 3 to the power of Length patterns: one for the empty list and 19683 for nine
        // keys, few enough to try them all.
        int32_t Patterns = 1;
        for (int32_t I = 0; I < Length; ++I)
            Patterns *= 3;
        for (int32_t Pattern = 0; Pattern < Patterns; ++Pattern)
        {
            std::vector<std::pair<int32_t, int32_t>> Items;
            // The base-3 digits of the pattern are the keys, lowest digit first. Pattern 5 at
            // length 3 gives the keys 2, 1, 0 and so the pairs (2, 0), (1, 1), (0, 2).
            for (int32_t I = 0, P = Pattern; I < Length; ++I, P /= 3)
                Items.emplace_back(P % 3, I);
            std::vector<std::pair<int32_t, int32_t>> Expected = Items;
            std::stable_sort(Expected.begin(), Expected.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
            // Only the key is given to the sort, while the comparison below looks at whole pairs,
            // so two equal keys that swapped places show up as a difference.
            ZvkStableSortInPlace(Items, [](const auto& Item) { return Item.first; });
            ASSERT_EQ(Items, Expected) << "length " << Length << " pattern " << Pattern;
        }
    }
}

// A spec can bring ready content or a function that makes it. The function runs when the window
// first shows, its result lasts through a minimize, and a close drops it. Where both are given,
// the ready content wins and the function is not called.
TEST_F(WindowManager, LazyContentIsBuiltOnShowDroppedOnCloseAndNeverWithContent)
{
    int32_t Built = 0;
    FZvkWindowSpec Lazy = Spec("Win.Database");
    Lazy.MakeContent = [&Built]
    {
        ++Built;
        return hv::MakeWidget<hv::TextBlock>(std::string("records"));
    };
    FZvkWindowSpec Both = Spec("Win.About");
    Both.Content = hv::MakeWidget<hv::TextBlock>(std::string("about"));
    int32_t Wrongly = 0;
    Both.MakeContent = [&Wrongly]
    {
        ++Wrongly;
        return hv::MakeWidget<hv::TextBlock>(std::string("never"));
    };
    Manager->OpenWindow(Lazy, EZvkWindowState::Closed);
    Manager->OpenWindow(Both, EZvkWindowState::Open);
    EXPECT_EQ(Built, 0) << "not before it shows";
    Manager->RestoreWindow("Win.Database", false);
    // A minimize is not a close: the content stays built, so the restore after it must not raise
    // the count.
    Manager->MinimizeWindow("Win.Database", false);
    Manager->RestoreWindow("Win.Database", false);
    EXPECT_EQ(Built, 1) << "once while it stays built";
    EXPECT_TRUE(Manager->FindWindowRecord("Win.Database")->ContentBuilt);
    Manager->CloseWindow("Win.Database", false, false);
    EXPECT_FALSE(Manager->FindWindowRecord("Win.Database")->ContentBuilt);
    Manager->RestoreWindow("Win.Database", false);
    EXPECT_EQ(Built, 2) << "rebuilt after a close";
    // The window with ready content goes through a close and a restore as well, since that is
    // where lazy content would be made anew.
    Manager->CloseWindow("Win.About", false, false);
    Manager->RestoreWindow("Win.About", false);
    EXPECT_EQ(Wrongly, 0);
}

// Checks the clamp twice for each case: as a plain calculation, and through a real window that is
// moved to the wanted place. The work area ends at 1080 - 40 = 1040.
TEST_F(WindowManager, WorkAreaAndClampingByHand)
{
    EXPECT_EQ(Manager->GetWorkArea(), (FZvkDesktopRect{0, 0, 1920, 1040}));
    struct FCase
    {
        const char* What;
        FZvkDesktopPoint Size;
        FZvkDesktopPoint Wanted;
        FZvkDesktopPoint Expected;
    };
    // The far limit is the work area less the size: 1920 - 700 = 1220 and 1040 - 480 = 560. For
    // 2000 wide that would be -80, and then the left edge wins with 0, so the caption's start
    // stays on screen. NaN and infinity both give 0; infinity does not go to the far edge.
    const FCase Cases[] = {
        {"700 wide at x 1500", {700, 300}, {1500, 50}, {1220, 50}},
        {"2000 wide sticks to the left", {2000, 300}, {400, 50}, {0, 50}},
        {"below the work area", {640, 480}, {10, 900}, {10, 560}},
        {"above and left of the screen", {640, 480}, {-300, -20}, {0, 0}},
        {"taller than the work area", {640, 1100}, {10, 500}, {10, 0}},
        {"not a number", {640, 480}, {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}, {0, 0}},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Manager->ClampToWorkArea(Case.Wanted, Case.Size), Case.Expected) << Case.What;
        // The id is made from the case's text, so each case opens a window of its own; a repeated
        // id would be refused.
        const std::string Id = std::string("Win.") + Case.What;
        Manager->OpenWindow(Spec(Id, {100, 100}, Case.Size), EZvkWindowState::Open);
        Manager->MoveWindow(Id, Case.Wanted, false);
        // A size above the work area is laid out capped to it.
        const FZvkDesktopPoint Capped{std::min(Case.Size.X, 1920.0), std::min(Case.Size.Y, 1040.0)};
        EXPECT_EQ(Manager->GetWindowSize(Id), Capped) << Case.What;
        EXPECT_EQ(At(Id), Manager->ClampToWorkArea(Case.Wanted, Capped)) << Case.What;
    }
}

// The offset given to DragWindow is the whole way from where the drag began, not the step since
// the last call, and the last argument ends the drag.
TEST_F(WindowManager, DragsRoundFromTheirOriginAndStayInTheWorkArea)
{
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Open);
    // 100 + 10.5 = 110.5 rounds up to 111 and 100 + 3.4 = 103.4 rounds down to 103.
    Manager->DragWindow("Win.Music", {10.5, 3.4}, false);
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{111, 103}));
    Manager->DragWindow("Win.Music", {5000, 5000}, false);
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{1280, 560})) << "1920 - 640, 1040 - 480";
    // 100 - 20.4 = 79.6 rounds to 80 and 100 - 7 = 93. Had the clamped place (1280, 560) become
    // the new origin, the window would end far from here.
    Manager->DragWindow("Win.Music", {-20.4, -7}, true);
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{80, 93})) << "still from the drag's origin";
    EXPECT_FALSE(Manager->FindWindowRecord("Win.Music")->Dragging);

    // Maximizing fills the work area and not the whole screen, so the taskbar stays free. The
    // place from before is kept and comes back with the second toggle, untouched by the drag tried
    // in between.
    Manager->ToggleMaximize("Win.Music");
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{0, 0}));
    EXPECT_EQ(Manager->GetWindowSize("Win.Music"), (FZvkDesktopPoint{1920, 1040}));
    Manager->DragWindow("Win.Music", {300, 300}, true);
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{0, 0})) << "a maximized window does not move";
    Manager->ToggleMaximize("Win.Music");
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{80, 93}));

    bool bDragAllowed = false;
    // The attribute is bound to a function and not set to a value, so a later change of the flag
    // shows at the next question without binding again.
    Manager->WindowDragEnabled = hv::Attribute<bool>::Bind([&bDragAllowed] { return bDragAllowed; });
    EXPECT_FALSE(Manager->GetWindow("Win.Music")->CanMoveNow());
    bDragAllowed = true;
    EXPECT_TRUE(Manager->GetWindow("Win.Music")->CanMoveNow());
}

// With AnchorBottom the distance to the lower screen edge is kept when the desktop's height
// changes, instead of the distance to the top; the x stays.
TEST_F(WindowManager, ABottomAnchoredWindowKeepsItsGapOnATallerDesktop)
{
    FZvkWindowSpec Anchored = Spec("Win.DemoTransport", {200, 900}, {700, 120});
    Anchored.AnchorBottom = true;
    Manager->OpenWindow(Anchored, EZvkWindowState::Open);
    // The gap below it on 1080 is 1080 - (900 + 120) = 60.
    EXPECT_EQ(At("Win.DemoTransport"), (FZvkDesktopPoint{200, 900}));
    // The new top is 1440 - 60 - 120 = 1260.
    Manager->SetDesktopSize({2560, 1440});
    EXPECT_EQ(At("Win.DemoTransport"), (FZvkDesktopPoint{200, 1260}));
}

TEST_F(WindowManager, ADesktopSizeWithinAHundredthIsNotAChange)
{
    Manager->OpenWindow(Spec("Win.Music", {1200, 500}), EZvkWindowState::Open);
    Manager->SetDesktopSize({1280, 720});
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{640, 200})) << "1280 - 640, 680 - 480";
    // Written straight into the record, past any clamping, to a place outside the work area. If
    // one of the next calls clamped again, the window would jump back and give it away.
    Manager->FindWindowRecord("Win.Music")->CurrentPosition = {1000, 1000};
    Manager->SetDesktopSize({1280, 720});
    // The sizes differ by 0.005 and 0.01, which still counts as the same desktop.
    Manager->SetDesktopSize({1280.005, 720.01});
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{1000, 1000})) << "no second clamp";
    // A size with a zero or negative side is ignored, and the last good one stays.
    Manager->SetDesktopSize({0, 720});
    Manager->SetDesktopSize({-5, -5});
    EXPECT_EQ(Manager->GetDesktopSize(), (FZvkDesktopPoint{1280, 720}));
    // One unit more is a real change: the x limit becomes 1281 - 640 = 641, while the y limit
    // stays 680 - 480 = 200.
    Manager->SetDesktopSize({1281, 720});
    EXPECT_EQ(At("Win.Music"), (FZvkDesktopPoint{641, 200})) << "a real change re-clamps";
}

// Follows one window that belongs to the session and one that does not through both modes,
// together with the rule for the taskbar: in session mode it shows when an open window asks for it
// or when the session's own switch is on.
TEST_F(WindowManager, SessionModeShowsOnlySessionWindowsAndHidesTheTaskbar)
{
    FZvkWindowSpec Session = Spec("Win.Session", {100, 700}, {400, 400});
    Session.VisibleInSession = true;
    Manager->OpenWindow(Spec("Win.Play"), EZvkWindowState::Open);
    Manager->OpenWindow(Session, EZvkWindowState::Minimized);
    ASSERT_TRUE(Manager->IsActiveWindow("Win.Play"));
    // The mode change itself must drop the focus of a window that is no longer shown, or input
    // would still be meant for a hidden one.
    Manager->SetMode(EZvkDesktopMode::Session);
    EXPECT_EQ(Manager->ActiveWindowId, "") << "the play window is not on the session desktop";
    EXPECT_FALSE(Manager->IsWindowVisibleInMode("Win.Play"));
    EXPECT_EQ(Manager->GetWindow("Win.Play")->GetVisibility(), hv::Visibility::Collapsed);
    EXPECT_FALSE(Manager->IsTaskbarVisible());
    // Without the bar the work area reaches the full 1080, which the clamping below depends on.
    EXPECT_EQ(Manager->GetWorkArea(), (FZvkDesktopRect{0, 0, 1920, 1080}));
    EXPECT_EQ(Manager->GetTaskbarWindows(), std::vector<std::string>{"Win.Session"});

    Manager->MoveWindow("Win.Session", {100, 900}, false);
    EXPECT_EQ(At("Win.Session"), (FZvkDesktopPoint{100, 680})) << "clamped into the full height, 1080 - 400";
    Manager->RestoreWindow("Win.Session", true);
    EXPECT_EQ(At("Win.Session"), (FZvkDesktopPoint{100, 680}));
    EXPECT_FALSE(Manager->IsTaskbarVisible()) << "it does not ask for the taskbar";
    // The spec inside the record is changed in place; the taskbar rule reads it anew at each
    // question, so no call to the manager is needed.
    Manager->FindWindowRecord("Win.Session")->Spec.ShowsTaskbarInSession = true;
    EXPECT_TRUE(Manager->IsTaskbarVisible());
    // The window that asks for the bar is put away first, so that what shows the bar next is the
    // switch alone.
    Manager->MinimizeWindow("Win.Session", true);
    Manager->SetSessionTaskbar(true);
    EXPECT_TRUE(Manager->IsTaskbarVisible());
    EXPECT_EQ(Manager->GetWorkArea().Bottom, 1040.0f);

    // The play window was not closed by the session mode, only hidden, so it shows again without a
    // call of its own.
    Manager->SetMode(EZvkDesktopMode::Desktop);
    EXPECT_EQ(Manager->GetWindow("Win.Play")->GetVisibility(), hv::Visibility::Visible);
}

// A window that asks for the taskbar is minimized at once in the state, yet its ghost still needs
// the button to fly to. The bar therefore stays until that ghost has landed, and only for a ghost
// whose window asks for the bar.
TEST_F(WindowManager, InSessionModeTheTaskbarStaysWhileOnlyTheGhostOfItsWindowFlies)
{
    bMotion = true;
    GiveTargets();
    FZvkWindowSpec Session = Spec("Win.Session", {100, 100}, {400, 400});
    Session.VisibleInSession = true;
    Session.ShowsTaskbarInSession = true;
    FZvkWindowSpec Other = Spec("Win.Other", {100, 100}, {400, 400});
    Other.VisibleInSession = true;
    Manager->OpenWindow(Other, EZvkWindowState::Minimized);
    Manager->OpenWindow(Session, EZvkWindowState::Open);
    Manager->SetMode(EZvkDesktopMode::Session);
    ASSERT_TRUE(Manager->IsTaskbarVisible());

    // The ghost of a window that does not ask for the bar keeps nothing.
    Manager->RestoreWindow("Win.Other", false);
    Manager->MinimizeWindow("Win.Session", true);
    ASSERT_EQ(Manager->Animations.size(), 1u);
    EXPECT_FALSE(Manager->IsTaskbarVisible());
    // 0.21 s is the full length of a restore, so no ghost is left when the second half begins.
    Manager->Tick(0.21f);

    Manager->RestoreWindow("Win.Session", true);
    Manager->MinimizeWindow("Win.Session", false);
    ASSERT_EQ(Manager->Animations.size(), 1u);
    // The state is already Minimized while the ghost is in the air, so the state alone cannot tell
    // that the bar is still needed.
    EXPECT_EQ(State("Win.Session"), EZvkWindowState::Minimized);
    EXPECT_TRUE(Manager->IsTaskbarVisible()) << "its ghost still flies to the button";
    // Longer than the 0.17 s of a minimize, so the ghost lands within this one tick.
    Manager->Tick(0.21f);
    EXPECT_TRUE(Manager->Animations.empty());
    EXPECT_FALSE(Manager->IsTaskbarVisible());
}

// A ghost's left, top, width and height each move in a straight line from the button's to the
// window's. A restoring ghost is held to a height of at least 30, which shows near the button,
// itself only 4 high; a minimizing one may shrink to the button's height.
TEST_F(WindowManager, GhostRectanglesByHand)
{
    const FZvkDesktopRect Button{10, 1044, 40, 1048};
    const FZvkDesktopRect Window{100, 100, 740, 580};
    struct FCase
    {
        float Eased;
        bool bRestoring;
        FZvkDesktopRect Expected;
    };
    // At 0.5: left 55, top 572, width 335, height 242 (restoring: at least 30).
    const FCase Cases[] = {
        {0.0f, true, {10, 1044, 40, 1074}},  {0.5f, true, {55, 572, 390, 814}},   {1.0f, true, {100, 100, 740, 580}},
        {0.0f, false, {10, 1044, 40, 1048}}, {0.01f, true, {11, 1035, 47, 1065}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(FZvkWindowManager::InterpolateGhostRect(Button, Window, Case.Eased, Case.bRestoring), Case.Expected) << Case.Eased;
}

// Walks a restore to its middle, turns it into a minimize, lets that end, and then runs a restore
// through to its landing. The frame stays hidden during the flight, so the window and its ghost
// are not seen together.
TEST_F(WindowManager, RestoreFliesThenShowsAndAMinimizeTurnsItAround)
{
    bMotion = true;
    GiveTargets();
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Minimized);
    Manager->RestoreWindow("Win.Music", false);
    ASSERT_EQ(Manager->Animations.size(), 1u);
    EXPECT_TRUE(Manager->IsWindowRestoring("Win.Music"));
    EXPECT_EQ(Manager->GetWindow("Win.Music")->GetVisibility(), hv::Visibility::Collapsed) << "hidden while its ghost flies";
    // The window keeps its task button while it is being restored.
    EXPECT_EQ(Manager->GetTaskbarWindows(), std::vector<std::string>{"Win.Music"});

    // Half the 0.21 s: eased 1 - 0.5^3 = 0.875; the height is never under 30.
    Manager->Tick(0.105f);
    // A copy, since the minimize below changes the list and the rectangle reached so far is needed
    // for the comparison after it.
    const FZvkWindowAnimation Half = Manager->Animations[0];
    EXPECT_NEAR(Half.Eased, 0.875f, 1e-6f);
    // The expected figures are a left of 88.75, a top of 218 and a height of 420.5, far above the
    // least height of 30.
    EXPECT_NEAR(Half.Current.Left, 10 + 90 * 0.875f, 1e-3f);
    EXPECT_NEAR(Half.Current.Top, 1044 - 944 * 0.875f, 1e-3f);
    EXPECT_NEAR(Half.Current.Bottom - Half.Current.Top, 4 + 476 * 0.875f, 1e-3f);

    // The restore in flight is replaced and not joined by a second ghost, and the new one starts
    // from the rectangle reached, so the picture does not jump.
    Manager->MinimizeWindow("Win.Music", false);
    ASSERT_EQ(Manager->Animations.size(), 1u);
    EXPECT_FALSE(Manager->Animations[0].Restoring);
    EXPECT_EQ(Manager->Animations[0].From, Half.Current) << "from where the restore was";
    EXPECT_EQ(Manager->Animations[0].To, (FZvkDesktopRect{10, 1044, 40, 1048}));
    // The way back is shorter but is given the full 0.17 s of a minimize.
    Manager->Tick(0.17f);
    EXPECT_TRUE(Manager->Animations.empty());
    EXPECT_EQ(State("Win.Music"), EZvkWindowState::Minimized);

    // This time nothing interrupts it: the landing makes the window open, visible and active.
    Manager->RestoreWindow("Win.Music", false);
    Manager->Tick(0.21f);
    EXPECT_EQ(State("Win.Music"), EZvkWindowState::Open);
    EXPECT_TRUE(Manager->IsActiveWindow("Win.Music"));
    EXPECT_EQ(Manager->GetWindow("Win.Music")->GetVisibility(), hv::Visibility::Visible);
}

// The frame is hidden while its ghost flies, so a ghost that got no time from ticks would keep its
// window out of sight for good. The wall clock sets a second limit, the ghost's length and 0.09 s
// more: 0.21 + 0.09 = 0.30 s.
TEST_F(WindowManager, AGhostOfNoTicksStillEndsByTheWallClock)
{
    bMotion = true;
    GiveTargets();
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Minimized);
    Manager->RestoreWindow("Win.Music", false);
    Now += 0.29;
    Manager->Tick(0.0f);
    Ticker.Tick(0.0f);
    EXPECT_EQ(Manager->Animations.size(), 1u) << "0.29 s is under 0.21 + 0.09";
    EXPECT_EQ(Manager->Animations[0].Eased, 0.0f) << "a zero delta does not advance";
    // Now 0.31 s in all, past the limit. Only the frame ticker is called this time, which shows
    // that the manager gets its turn there without a Tick of its own.
    Now += 0.02;
    Ticker.Tick(0.0f);
    EXPECT_TRUE(Manager->Animations.empty()) << "the frame ticker finishes it";
    EXPECT_EQ(State("Win.Music"), EZvkWindowState::Open);
}

// Takes away one condition at a time: first motion, then the window's target kind, then the
// target's rectangle. Each is enough for the change to happen at once, with no ghost.
TEST_F(WindowManager, WithoutMotionOrTargetNothingFlies)
{
    // The target is supplied although nothing shall fly, so motion being off is the one reason
    // left.
    GiveTargets();
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Minimized);
    Manager->RestoreWindow("Win.Music", false);
    EXPECT_TRUE(Manager->Animations.empty());
    EXPECT_EQ(State("Win.Music"), EZvkWindowState::Open);

    bMotion = true;
    Manager->FindWindowRecord("Win.Music")->Spec.AnimationTarget = EZvkAnimationTarget::None;
    Manager->MinimizeWindow("Win.Music", false);
    EXPECT_TRUE(Manager->Animations.empty());
    Manager->FindWindowRecord("Win.Music")->Spec.AnimationTarget = EZvkAnimationTarget::TaskButton;
    // The empty optional stands for a target that cannot be found at the moment. The type is
    // written out because a lambda with a bare nullopt would have a different return type.
    Manager->AnimationTargetProvider = [](const std::string&, EZvkAnimationTarget) { return std::optional<FZvkDesktopRect>(); };
    Manager->RestoreWindow("Win.Music", false);
    EXPECT_TRUE(Manager->Animations.empty());
    EXPECT_EQ(State("Win.Music"), EZvkWindowState::Open);
}

// The light follows the fraction of the manager's own clock: dark below one half and lit from
// there. Steps that cross a full second check that the fraction counts and not the total.
TEST_F(WindowManager, TheAttentionFlashIsLitInTheSecondHalfOfEachSecond)
{
    Manager->OpenWindow(Spec("Win.IM.kim"), EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.Online"), EZvkWindowState::Open);
    Manager->SetWindowAttention("Win.IM.kim", true);
    struct FStep
    {
        float Delta;
        bool bLit;
    };
    // The clock after each step: 0.3, 0.6, 0.99, 1.2, 1.5.
    for (const FStep& Step : {FStep{0.3f, false}, FStep{0.3f, true}, FStep{0.39f, true}, FStep{0.21f, false}, FStep{0.3f, true}})
    {
        Manager->Tick(Step.Delta);
        EXPECT_EQ(Manager->IsAttentionLit("Win.IM.kim"), Step.bLit) << Manager->GetClock();
    }
    // Were it counted, the clock would fall back to -3.5 and the steps after it would be off.
    Manager->Tick(-5.0f);
    EXPECT_NEAR(Manager->GetClock(), 1.5, 1e-6) << "negative deltas are not counted";
    Manager->Tick(0.6f);
    EXPECT_FALSE(Manager->IsAttentionLit("Win.IM.kim")) << "2.1";
    // At 2.1 the flash was dark a moment ago, so the light now comes from reduced motion alone. A
    // window without attention stays dark all the same.
    bReduced = true;
    EXPECT_TRUE(Manager->IsAttentionLit("Win.IM.kim")) << "a steady light";
    EXPECT_FALSE(Manager->IsAttentionLit("Win.Online"));
    // Focusing clears the attention itself, so not even the steady light remains.
    Manager->FocusWindow("Win.IM.kim");
    EXPECT_FALSE(Manager->IsAttentionLit("Win.IM.kim"));
}

// One listener for each event writes into a shared list, so the order between different events is
// checked and not just that each one came.
TEST_F(WindowManager, EventsComeInTheirOrder)
{
    std::vector<std::string> Heard;
    Manager->OnWindowShown.Add([&](const std::string& Id) { Heard.push_back("shown " + Id); });
    Manager->OnWindowMinimized.Add([&](const std::string& Id) { Heard.push_back("minimized " + Id); });
    Manager->OnWindowClosed.Add([&](const std::string& Id) { Heard.push_back("closed " + Id); });
    Manager->OnWindowFocused.Add([&](const std::string& Id) { Heard.push_back("focused " + Id); });
    Manager->OnWindowShowHide.Add([&](const std::string& Id, bool bShowing) { Heard.push_back((bShowing ? "showing " : "hiding ") + Id); });
    Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Open);
    Manager->MinimizeWindow("Win.Music", false);
    Manager->RestoreWindow("Win.Music", false);
    Manager->CloseWindow("Win.Music", false, true);
    // An open tells focused before shown and no show or hide. A minimize tells minimized and then
    // hiding; a restore tells showing first, then focused and shown. A close tells closed and no
    // hiding.
    EXPECT_EQ(Heard, (std::vector<std::string>{"focused Win.Music", "shown Win.Music", "minimized Win.Music", "hiding Win.Music",
                                               "showing Win.Music", "focused Win.Music", "shown Win.Music", "closed Win.Music"}));
}

// A window can be lent to another layer. Its z goes with it, since the manager orders all its
// windows by one count, whatever layer they are in.
TEST_F(WindowManager, LayersKeepTheirZAcrossAMoveAndRemoveLeavesForeignLayers)
{
    auto Menu = hv::MakeWidget<SZvkWindowLayer>();
    Manager->OpenWindow(Spec("Win.Play"), EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.Maps"), EZvkWindowState::Open);
    ASSERT_TRUE(Manager->SetWindowLayer("Win.Play", Menu));
    // Play took 11 when it was added and 12 with its focus; Maps then took 13 and 14.
    EXPECT_EQ(Menu->GetWindowZ("Win.Play"), 12);
    EXPECT_FALSE(Manager->DefaultLayer->HasWindow("Win.Play"));
    EXPECT_EQ(Manager->GetWindowZOrder(), (std::vector<std::string>{"Win.Play", "Win.Maps"}));
    // Removing a window drops the record, but takes the frame only out of the manager's own layer;
    // whoever owns another layer has to clear that one.
    EXPECT_TRUE(Manager->RemoveWindow("Win.Play"));
    EXPECT_TRUE(Menu->HasWindow("Win.Play")) << "the menu drops its own layer";
    ASSERT_TRUE(Manager->SetWindowLayer("Win.Maps", Menu));
    // A null layer means back to the default one, again with the z unchanged at 14.
    ASSERT_TRUE(Manager->SetWindowLayer("Win.Maps", nullptr));
    EXPECT_EQ(Manager->DefaultLayer->GetWindowZ("Win.Maps"), 14);
    EXPECT_FALSE(Manager->SetWindowLayer("Win.Nobody", Menu));
}

// The test holds the frame by a shared pointer, so it lives on after the manager. Without one it
// has to answer as hidden and fixed in place, and must not reach for a manager that is gone.
TEST_F(WindowManager, AFrameThatOutlivesItsManagerDoesNothing)
{
    const auto Frame = Manager->OpenWindow(Spec("Win.About"), EZvkWindowState::Open);
    ASSERT_EQ(Frame->GetVisibility(), hv::Visibility::Visible);
    EXPECT_EQ(Ticker.GetCount(), 1u);
    // The fixture's pointer is the one dropped here; that the ticker's count falls to 0 shows that
    // nothing else kept the manager alive.
    Manager.reset();
    EXPECT_EQ(Ticker.GetCount(), 0u) << "its frame ticker owner goes with it";
    EXPECT_EQ(Frame->GetVisibility(), hv::Visibility::Collapsed);
    EXPECT_FALSE(Frame->CanMoveNow());
    // Drag calls can still come from a press that began earlier. They have no result to compare
    // and only have to return.
    Frame->BeginDrag({5, 5});
    Frame->DragTo({50, 50}, 1.0f, true);
}

// Through the headless driver: a press anywhere on a window brings it to the
// front, and a caption drag moves it, clamped above the taskbar.
TEST_F(WindowManager, ThePointerFocusesAndDragsWindows)
{
    hv::UiDriver Driver;
    // The manager's layer is handed to the driver, so hit tests and clicks go through the same
    // widgets the manager arranges.
    Driver.AddLayer(Manager->DefaultLayer);
    Manager->OpenWindow(Spec("Win.Music", {100, 100}, {400, 300}), EZvkWindowState::Open);
    Manager->OpenWindow(Spec("Win.Online", {300, 200}, {400, 300}), EZvkWindowState::Open);
    // Geometry and hit tests rest on the last layout, so a frame has to run before the first
    // question.
    Driver.Frame();
    ASSERT_TRUE(Manager->IsActiveWindow("Win.Online"));
    EXPECT_EQ(Driver.GeometryOf("Win.Music"), (hv::UiRect{100, 100, 400, 300}));
    EXPECT_TRUE(Driver.GetApp().HitTest({50, 50}).empty()) << "between windows the pointer goes through to what lies below";

    // (150, 350) is on the music window only; (350, 250) on both.
    Driver.ClickAt({150, 350});
    EXPECT_TRUE(Manager->IsActiveWindow("Win.Music"));
    EXPECT_EQ(Manager->GetWindowZOrder(), (std::vector<std::string>{"Win.Online", "Win.Music"}));
    // Music ends at 500 x 400 and Online spans 300 to 700 by 200 to 500, so this point is on
    // Online alone.
    Driver.ClickAt({650, 450});
    EXPECT_TRUE(Manager->IsActiveWindow("Win.Online"));

    const hv::UiVec Caption = Driver.CentreOf("Win.Online.Caption");
    // The drop point is far enough to the right and down that both coordinates pass their limits,
    // so the result does not depend on the exact centre of the caption.
    Driver.Drag(Caption, {1900, 1070});
    EXPECT_EQ(At("Win.Online"), (FZvkDesktopPoint{1520, 740})) << "1920 - 400, 1040 - 300";
    // The manager has the new place at once, but the widget's geometry follows with the next
    // frame.
    Driver.Frame();
    EXPECT_EQ(Driver.GeometryOf("Win.Online"), (hv::UiRect{1520, 740, 400, 300}));
}

// The process's own motion rule, as the manager asks it unless told
// otherwise: the switch, then ui.json, then the desktop's setting.
TEST(WindowManagerMotion, TheNoMotionSwitchShowsARestoreAtOnce)
{
    // Declared before ConfigHome, which is given its path, so the folder is still there when
    // ConfigHome is destroyed.
    const FZvkTestFolder NoDesktopSettings;
    const FZvkScopedConfigHome ConfigHome(NoDesktopSettings.Path);
    // The settings and the command line belong to the whole process. Both are kept here and put
    // back at the end, so that later tests find them as they were.
    const FZvkUiSettingsData Before = FZvkUiSettings::Get().Current();
    FZvkUiSettingsData Moving = Before;
    // The settings ask for motion, so that in the second round the switch is the one thing that
    // stops it.
    Moving.bAnimateWindows = true;
    Moving.bReduceMotion = false;
    FZvkUiSettings::Get().Replace(Moving);
    const std::vector<std::string> Arguments = hv::FZvkCommandLine::Arguments();
    for (const bool bSwitch : {false, true})
    {
        hv::FZvkCommandLine::SetArguments(bSwitch ? std::vector<std::string>{"-ZvkNoUiMotion"} : std::vector<std::string>{});
        // Ticker and manager are new in each round, and the manager's motion callbacks are left
        // alone, unlike in the fixture, since its own rule is what is tested.
        hv::FrameTicker Ticker;
        const auto Manager = FZvkWindowManager::Make(&Ticker);
        Manager->AnimationTargetProvider = [](const std::string&, EZvkAnimationTarget) { return FZvkDesktopRect{10, 1044, 40, 1048}; };
        FZvkWindowSpec Music;
        Music.Id = "Win.Music";
        Manager->OpenWindow(Music, EZvkWindowState::Minimized);
        Manager->RestoreWindow("Win.Music", false);
        // Without the switch a ghost is in the air and the window is not yet open; with it there
        // is no ghost and the window is open already.
        EXPECT_EQ(Manager->Animations.empty(), bSwitch) << (bSwitch ? "with" : "without") << " the switch";
        EXPECT_EQ(Manager->GetWindowState("Win.Music") == EZvkWindowState::Open, bSwitch);
    }
    // The loop uses EXPECT and not ASSERT: a failed ASSERT would leave the test before these two
    // lines and the changed settings would reach other tests.
    hv::FZvkCommandLine::SetArguments(Arguments);
    FZvkUiSettings::Get().Replace(Before);
}

// A hint kept for each id across opens and removes, in this manager and in a
// second one asked with the same hints, answers as a search of the records
// does, found or not.
TEST_F(WindowManager, RecordHintsFollowOpensAndRemovesInEveryManager)
{
    // C is opened before A here, so the same id tends to sit at a different place in each manager,
    // and a hint that fits one is wrong for the other.
    const std::shared_ptr<FZvkWindowManager> Other = FZvkWindowManager::Make(&Ticker);
    ASSERT_TRUE(Other->OpenWindow(Spec("Win.C"), EZvkWindowState::Open));
    ASSERT_TRUE(Other->OpenWindow(Spec("Win.A"), EZvkWindowState::Open));
    const std::string Ids[] = {"Win.A", "Win.B", "Win.C", "Win.D"};
    // The hints live outside the loop on purpose: each step starts with what the steps before it
    // left behind, which may point at another record or past the end.
    FZvkWindowRecordHint Hints[4];
    FZvkWindowRecordHint OtherHints[4];
    struct FStep
    {
        const char* What;
        // A plain function pointer, so the steps cannot capture; all they need comes in as the
        // argument.
        void (*Apply)(FZvkWindowManager&);
        const char* Held;
    };
    const FStep Steps[] = {
        {"none yet", [](FZvkWindowManager&) {}, ""},
        {"A opened", [](FZvkWindowManager& M) { M.OpenWindow(Spec("Win.A"), EZvkWindowState::Open); }, "A"},
        {"B and C opened", [](FZvkWindowManager& M) {
             M.OpenWindow(Spec("Win.B"), EZvkWindowState::Open);
             M.OpenWindow(Spec("Win.C"), EZvkWindowState::Minimized);
         }, "ABC"},
        {"A closed, which keeps its record", [](FZvkWindowManager& M) { M.CloseWindow("Win.A", true, true); }, "ABC"},
        {"A removed: B and C move down", [](FZvkWindowManager& M) { M.RemoveWindow("Win.A"); }, "BC"},
        {"D opened where C was", [](FZvkWindowManager& M) { M.OpenWindow(Spec("Win.D"), EZvkWindowState::Open); }, "BCD"},
        {"A opened again, last", [](FZvkWindowManager& M) { M.OpenWindow(Spec("Win.A"), EZvkWindowState::Open); }, "BCDA"},
        {"B and D removed", [](FZvkWindowManager& M) {
             // The records go from [B, C, D, A] to [C, A]: C moves down by one place and A by two,
             // so both their hints are now out of date.
             M.RemoveWindow("Win.B");
             M.RemoveWindow("Win.D");
         }, "CA"},
        {"nobody removed", [](FZvkWindowManager& M) { M.RemoveWindow("Win.Nobody"); }, "CA"},
    };
    for (const FStep& Step : Steps)
    {
        Step.Apply(*Manager);
        // The const reference picks the const form of the lookup, the one a reader of the manager
        // gets.
        const FZvkWindowManager& Reader = *Manager;
        std::string Held;
        for (size_t Index = 0; Index < 4; ++Index)
        {
            // The search without a hint is the measure. The first question may have to correct the
            // hint, and the second one is asked with the hint as corrected.
            const FZvkWindowRecord* Found = Reader.FindWindowRecord(Ids[Index], Hints[Index]);
            EXPECT_EQ(Found, Reader.FindWindowRecord(Ids[Index])) << Step.What << ": " << Ids[Index];
            EXPECT_EQ(Reader.FindWindowRecord(Ids[Index], Hints[Index]), Found) << Step.What << ": " << Ids[Index] << ", asked again";
            if (Found)
                Held += Found->Spec.Id.back();
            // The other manager's records, through these same hints.
            EXPECT_EQ(std::as_const(*Other).FindWindowRecord(Ids[Index], Hints[Index]), std::as_const(*Other).FindWindowRecord(Ids[Index]))
                << Step.What << ": " << Ids[Index] << " in the other manager";
            EXPECT_EQ(std::as_const(*Other).FindWindowRecord(Ids[Index], OtherHints[Index]),
                      std::as_const(*Other).FindWindowRecord(Ids[Index]));
        }
        // Held is gathered in the order of Ids and Step.Held is written in the order of the
        // records, so both are sorted: CA is compared as AC.
        std::sort(Held.begin(), Held.end());
        std::string Wanted = Step.Held;
        std::sort(Wanted.begin(), Wanted.end());
        EXPECT_EQ(Held, Wanted) << Step.What;
    }
}

// A frame's getter keeps where its record was found; records move as others
// are removed and opened, and each frame still follows its own.
TEST_F(WindowManager, EachFrameFollowsItsOwnRecordAsOthersComeAndGo)
{
    for (const char* Id : {"Win.A", "Win.B", "Win.C"})
        ASSERT_TRUE(Manager->OpenWindow(Spec(Id), EZvkWindowState::Open));
    // The test keeps its own pointers, so it can go on asking the frame of B after the window has
    // been removed.
    const std::shared_ptr<SZvkWindow> B = Manager->GetWindow("Win.B");
    const std::shared_ptr<SZvkWindow> C = Manager->GetWindow("Win.C");
    const auto Shown = [](const std::shared_ptr<SZvkWindow>& Frame) { return Frame->GetVisibility() == hv::Visibility::Visible; };
    EXPECT_TRUE(Shown(B));
    EXPECT_TRUE(Shown(C));

    struct FStep
    {
        const char* What;
        void (*Apply)(FZvkWindowManager&);
        bool bB, bC;
    };
    // The places run from [A, B, C] to [B, C], then [B, C, D] and at last [C, D]. D now sits at
    // place 1, where C was, so minimizing D would hide the frame of C if that frame went by a
    // place and not by its id. A frame whose window is removed answers as hidden.
    const FStep Steps[] = {
        {"C closed", [](FZvkWindowManager& M) { M.CloseWindow("Win.C", true, true); }, true, false},
        {"C restored", [](FZvkWindowManager& M) { M.RestoreWindow("Win.C", true); }, true, true},
        {"A removed: B and C move down", [](FZvkWindowManager& M) { M.RemoveWindow("Win.A"); }, true, true},
        {"B minimized", [](FZvkWindowManager& M) { M.MinimizeWindow("Win.B", true); }, false, true},
        {"D opened after them", [](FZvkWindowManager& M) { M.OpenWindow(Spec("Win.D"), EZvkWindowState::Open); }, false, true},
        {"B removed: D takes C's old place", [](FZvkWindowManager& M) { M.RemoveWindow("Win.B"); }, false, true},
        {"D minimized", [](FZvkWindowManager& M) { M.MinimizeWindow("Win.D", true); }, false, true},
        {"C minimized", [](FZvkWindowManager& M) { M.MinimizeWindow("Win.C", true); }, false, false},
    };
    for (const FStep& Step : Steps)
    {
        Step.Apply(*Manager);
        EXPECT_EQ(Shown(B), Step.bB) << Step.What;
        EXPECT_EQ(Shown(C), Step.bC) << Step.What;
        // The first question may have moved the hint, and the second must give the same answer
        // with it.
        EXPECT_EQ(Shown(C), Shown(C)) << Step.What << ", asked again";
    }

    // The lookup itself, from hints left anywhere before: [C, D] now.
    const FZvkWindowManager& Reader = *Manager;
    // 0 and 1 are real places, 2 is just past the end and 99 far past it. A and B are no longer
    // there, so a hint must neither read outside the records nor find something for a missing id.
    for (size_t Start : {size_t{0}, size_t{1}, size_t{2}, size_t{99}})
        for (const char* Id : {"Win.C", "Win.D", "Win.A", "Win.B"})
        {
            FZvkWindowRecordHint Hint{Start, 0};
            EXPECT_EQ(Reader.FindWindowRecord(Id, Hint), Reader.FindWindowRecord(Id)) << Id << " from " << Start;
        }
    FZvkWindowRecordHint Hint;
    ASSERT_NE(Reader.FindWindowRecord("Win.D", Hint), nullptr);
    // The lookup writes the place it found back into the hint: D is the second of [C, D].
    EXPECT_EQ(Hint.Index, 1u);
    EXPECT_EQ(Reader.FindWindowRecord("Win.D", Hint)->Spec.Id, "Win.D");
}

// The states revision moves with each open, show, restore (its ghost's
// start and its landing both), minimize, close and remove, and stays
// through what leaves every state as it was; no two managers share one.
TEST_F(WindowManager, TheStatesRevisionMovesWithEveryChangeOfAWindowsState)
{
    GiveTargets();
    struct FStep
    {
        const char* What;
        // The steps capture nothing, so the fixture's motion switch is passed in for the one step
        // that has to turn it on.
        void (*Apply)(FZvkWindowManager&, bool& bMotion);
        bool bMoves;
    };
    const FStep Steps[] = {
        {"A opened", [](FZvkWindowManager& M, bool&) { M.OpenWindow(Spec("Win.A"), EZvkWindowState::Open); }, true},
        {"B opened closed", [](FZvkWindowManager& M, bool&) { M.OpenWindow(Spec("Win.B"), EZvkWindowState::Closed); }, true},
        {"A focused", [](FZvkWindowManager& M, bool&) { M.FocusWindow("Win.A"); }, false},
        {"A moved", [](FZvkWindowManager& M, bool&) { M.MoveWindow("Win.A", {300, 200}, false); }, false},
        {"A lit", [](FZvkWindowManager& M, bool&) { M.SetWindowAttention("Win.A", true); }, false},
        {"A minimized", [](FZvkWindowManager& M, bool&) { M.MinimizeWindow("Win.A", true); }, true},
        {"A restored at once", [](FZvkWindowManager& M, bool&) { M.RestoreWindow("Win.A", true); }, true},
        {"A closed", [](FZvkWindowManager& M, bool&) { M.CloseWindow("Win.A", true, true); }, true},
        {"B's ghost starts to fly", [](FZvkWindowManager& M, bool& bMotion) {
             // Motion is turned on just here, so the earlier steps change state at once and only B
             // gets a ghost. It flies for 0.21 s: 0.1 s leaves it in the air and 0.1 + 0.2 = 0.3 s
             // lands it.
             bMotion = true;
             M.RestoreWindow("Win.B", false);
         }, true},
        {"B's ghost halfway", [](FZvkWindowManager& M, bool&) { M.Tick(0.1f); }, false},
        {"B's ghost lands", [](FZvkWindowManager& M, bool&) { M.Tick(0.2f); }, true},
        {"nobody closed", [](FZvkWindowManager& M, bool&) { M.CloseWindow("Win.Nobody", true, true); }, false},
        {"A removed", [](FZvkWindowManager& M, bool&) { M.RemoveWindow("Win.A"); }, true},
    };
    const std::shared_ptr<FZvkWindowManager> Other = FZvkWindowManager::Make(&Ticker);
    for (const FStep& Step : Steps)
    {
        const uint64_t Before = Manager->GetWindowStatesRevision();
        Step.Apply(*Manager, bMotion);
        // Only a difference is asked for, not a higher number or a step of one.
        EXPECT_EQ(Manager->GetWindowStatesRevision() != Before, Step.bMoves) << Step.What;
        // The other manager changes in every step too, so the two numbers are compared at many
        // points and not just at the start. A reader that keeps a revision can then tell the
        // managers apart by it as well.
        Other->OpenWindow(Spec(std::string("Win.Other.") + Step.What), EZvkWindowState::Open);
        EXPECT_NE(Other->GetWindowStatesRevision(), Manager->GetWindowStatesRevision()) << Step.What;
    }
    EXPECT_EQ(State("Win.B"), EZvkWindowState::Open) << "the ghost landed";
}

// A frame asked between every change shows exactly while its window is
// open and on the desktop of the mode: each change of its own state, of the
// mode, or of another window's record is seen at the next asking; a frame
// goes by its id, so the frame of a removed window shows again with the
// window opened again under that id.
TEST_F(WindowManager, AFrameAskedBetweenChangesShowsWhileItsWindowIsOpenInTheMode)
{
    // The targets are there from the start, but motion is still off, so a ghost can fly only after
    // the step that turns it on.
    GiveTargets();
    FZvkWindowSpec Session = Spec("Win.Session");
    Session.VisibleInSession = true;
    Manager->OpenWindow(Spec("Win.Play"), EZvkWindowState::Closed);
    Manager->OpenWindow(Session, EZvkWindowState::Open);
    const std::shared_ptr<SZvkWindow> Play = Manager->GetWindow("Win.Play");
    const std::shared_ptr<SZvkWindow> Other = Manager->GetWindow("Win.Session");
    // Visible is compared directly, so any other answer counts as not shown.
    const auto Shown = [](const std::shared_ptr<SZvkWindow>& Frame) { return Frame->GetVisibility() == hv::Visibility::Visible; };
    struct FStep
    {
        const char* What;
        void (*Apply)(FZvkWindowManager&, bool& bMotion);
        bool bPlay, bSession;
    };
    const FStep Steps[] = {
        {"opened closed", [](FZvkWindowManager&, bool&) {}, false, true},
        {"restoring: its ghost flies", [](FZvkWindowManager& M, bool& bMotion) {
             // The state has changed but the frame has to stay hidden until the ghost lands, so
             // the expected value is still false. The 0.25 s of the next step are more than the
             // 0.21 s of the flight.
             bMotion = true;
             M.RestoreWindow("Win.Play", false);
         }, false, true},
        {"the ghost lands", [](FZvkWindowManager& M, bool&) { M.Tick(0.25f); }, true, true},
        {"session mode", [](FZvkWindowManager& M, bool&) { M.SetMode(EZvkDesktopMode::Session); }, false, true},
        {"desktop mode", [](FZvkWindowManager& M, bool&) { M.SetMode(EZvkDesktopMode::Desktop); }, true, true},
        {"minimized at once", [](FZvkWindowManager& M, bool&) { M.MinimizeWindow("Win.Play", true); }, false, true},
        {"the other closed", [](FZvkWindowManager& M, bool&) { M.CloseWindow("Win.Session", true, true); }, false, false},
        {"restored at once", [](FZvkWindowManager& M, bool&) { M.RestoreWindow("Win.Play", true); }, true, false},
        {"the other removed", [](FZvkWindowManager& M, bool&) { M.RemoveWindow("Win.Session"); }, true, false},
        {"closed", [](FZvkWindowManager& M, bool&) { M.CloseWindow("Win.Play", true, true); }, false, false},
        {"the other opened again", [](FZvkWindowManager& M, bool&) { M.OpenWindow(Spec("Win.Session"), EZvkWindowState::Open); }, false, true},
        {"restored at once again", [](FZvkWindowManager& M, bool&) { M.RestoreWindow("Win.Play", true); }, true, true},
    };
    for (const FStep& Step : Steps)
    {
        Step.Apply(*Manager, bMotion);
        // Play and Session are asked after each step even if it was about the other one, so an
        // answer kept too long would show up here.
        EXPECT_EQ(Shown(Play), Step.bPlay) << Step.What;
        EXPECT_EQ(Shown(Play), Step.bPlay) << Step.What << ", asked again";
        EXPECT_EQ(Shown(Other), Step.bSession) << Step.What;
    }
    // The window opened again has its frame from the manager, and it shows together with the old
    // one held in Other, as both go by the same id.
    EXPECT_TRUE(Shown(Manager->GetWindow("Win.Session")));
}
