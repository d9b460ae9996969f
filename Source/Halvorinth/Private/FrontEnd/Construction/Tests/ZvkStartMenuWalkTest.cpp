// Every entry of the start menu, chosen in turn on the desktop the pawn
// builds: the start menu closes, the entry's window opens and holds the
// keyboard, and once its close button is clicked the window is gone and
// nothing inside it keeps the focus.
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkSignIn.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

#include <set>

namespace
{
// Depth first, parent before children, and the first match wins. A null start returns null.
std::shared_ptr<hv::Widget> FindTagged(const std::shared_ptr<hv::Widget>& From, const std::string& Tag)
{
    if (!From || From->Tag == Tag)
        return From;
    std::shared_ptr<hv::Widget> Found;
    From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (!Found)
            Found = FindTagged(Child, Tag);
    });
    return Found;
}

// True if Target is From itself or lies anywhere below it, compared by pointer. Null on either
// side counts as not held, so a missing focus can be passed straight in.
bool Holds(const std::shared_ptr<hv::Widget>& From, const hv::Widget* Target)
{
    if (!From || !Target)
        return false;
    if (From.get() == Target)
        return true;
    bool bFound = false;
    // Once the target is found, the short circuit spares the remaining children the descent.
    From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) { bFound = bFound || Holds(Child, Target); });
    return bFound;
}
}

// Fixture that drives the desktop with real mouse events. Frames keeps game and painting in step,
// Click aims at the geometry painted last, and OpenWindows gives the set of window ids that the
// walk compares before and after.
class FZvkStartMenuWalkTest : public FZvkGameTest
{
protected:
    void TearDown() override
    {
        // The game goes first, since the front end takes its layers out of the app that the host
        // owns.
        Game.reset();
        Host.reset();
        FZvkGameTest::TearDown();
    }
    std::shared_ptr<hv::Widget> Find(const std::string& Tag) const
    {
        const std::vector<std::shared_ptr<hv::Widget>> Roots = Host->GetApp().GetRoots();
        // Goes from the last root to the first, so if two roots carry the same tag the later one
        // is found.
        for (auto Each = Roots.rbegin(); Each != Roots.rend(); ++Each)
            if (std::shared_ptr<hv::Widget> Found = FindTagged(*Each, Tag))
                return Found;
        return nullptr;
    }
    // Game frames, each painted as the window would paint it.
    void Frames(int32_t Count)
    {
        for (int32_t Each = 0; Each < Count; ++Each)
        {
            // The step comes before the painting, so what is drawn, and the geometry that Click
            // reads, shows the state after this step.
            Game->Step(1, 0.016f);
            Host->GetApp().RunFrame(0.016f);
        }
    }
    // A press and release at the middle of what was painted last.
    bool Click(const std::string& Tag)
    {
        // Needs a frame painted beforehand. A widget that is missing or was not painted gives
        // false, so a click on a hidden entry fails the test instead of hitting something else.
        const std::shared_ptr<hv::Widget> Target = Find(Tag);
        if (!Target || !Target->WasPainted())
            return false;
        const hv::UiRect Rect = Target->GetLastGeometry().ScreenRect();
        // The centre in screen units: with X 100 and W 40 the click lands at 120.
        const hv::UiVec Middle{Rect.X + 0.5f * Rect.W, Rect.Y + 0.5f * Rect.H};
        Host->GetApp().ProcessMouseMove(Middle);
        const bool bDown = Host->GetApp().ProcessMouseButtonDown(Middle, "LeftMouseButton");
        const bool bUp = Host->GetApp().ProcessMouseButtonUp(Middle, "LeftMouseButton");
        // About half a second of frames, so that menus and windows have opened or closed before
        // the caller looks.
        Frames(30);
        // Tells that press or release was handled by something at that point, not that it was the
        // tagged widget; the callers check the effect as well.
        return bDown || bUp;
    }
    std::set<std::string> OpenWindows() const
    {
        std::set<std::string> Ids;
        for (const std::string& Id : Windows->GetWindowIds())
            if (Windows->GetWindowState(Id) == EZvkWindowState::Open)
                Ids.insert(Id);
        return Ids;
    }

    std::unique_ptr<hv::UiViewportHost> Host;
    // Borrowed from the pawn's slot, not owned here.
    FZvkDesktopFrontEnd* FrontEnd = nullptr;
    std::shared_ptr<FZvkWindowManager> Windows;
};

TEST_F(FZvkStartMenuWalkTest, EveryEntryOpensItsWindowAndClosingItLeavesNoFocusBehind)
{
    std::string Error;
    // Made before the game starts, because the desktop's Build takes the current host and
    // otherwise creates no windows.
    Host = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Host) << Error;
    StartGame();
    Game->Step(1, 0.016f);
    FrontEnd = dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn->FrontEnd.Get());
    ASSERT_TRUE(FrontEnd);
    Windows = FrontEnd->GetDesktopWindows();
    ASSERT_TRUE(Windows);
    const FZvkWindowRecord* SignIn = Windows->FindWindowRecord("Win.SignIn");
    ASSERT_TRUE(SignIn);
    const auto Body = std::dynamic_pointer_cast<SZvkSignIn>(SignIn->Spec.Content);
    ASSERT_TRUE(Body);
    // Signs in through the window's own body, the way the player passes it, since the main menu is
    // held back until then.
    ASSERT_TRUE(Body->SignIn());
    ASSERT_TRUE(FrontEnd->ShowFrontEndPage("desktop", Error)) << Error;
    Frames(30);
    // OpenWindows returns its own set, so closing windows inside the loop does not disturb the
    // iteration.
    for (const std::string& Id : OpenWindows())
        Windows->CloseWindow(Id, true, true);
    Frames(10);
    ASSERT_TRUE(OpenWindows().empty()) << "a bare desktop to start from";

    // A main-menu page opens over the menu's Play window, which then stays as the desk.
    struct FEntry
    {
        const char* Id;
        const char* Window;
        bool bOnPlay;
    };
    const FEntry Entries[] = {
        {"Start.Play", "Win.Play", false},         {"Start.Player", "Win.Settings", true},    {"Start.Settings", "Win.Settings", true},
        {"Start.Demos", "Win.Demos", true},        {"Start.Music", "Win.Music", false},       {"Start.Servers", "Win.Servers", true},
        {"Start.Database", "Win.Database", false}, {"Start.Legend", "Win.ModifierLegend", false}, {"Start.About", "Win.About", false},
    };
    for (const FEntry& Entry : Entries)
    {
        SCOPED_TRACE(Entry.Id);
        // Carries over from entry to entry. Start.Play begins and ends with no window.
        // Start.Player then expects Settings and Play, and closing Settings leaves Play, which is
        // therefore already in Before for Start.Settings and the entries after it.
        const std::set<std::string> Before = OpenWindows();
        ASSERT_TRUE(Click("Shell.Start"));
        ASSERT_TRUE(FrontEnd->GetShell()->IsStartMenuOpen());
        ASSERT_TRUE(Click(Entry.Id));
        EXPECT_FALSE(FrontEnd->GetShell()->IsStartMenuOpen()) << "choosing an entry closes the menu";
        std::set<std::string> Expected = Before;
        Expected.insert(Entry.Window);
        if (Entry.bOnPlay)
            Expected.insert("Win.Play");
        const std::set<std::string> After = OpenWindows();
        EXPECT_EQ(After, Expected);
        EXPECT_EQ(Windows->GetActiveOpenWindow(), Entry.Window);
        // Held past the close, so that the old widget tree can still be searched for the focus
        // afterwards.
        const std::shared_ptr<SZvkWindow> Window = Windows->GetWindow(Entry.Window);
        ASSERT_TRUE(Window);
        // The keyboard is in the new window or with the menu that keeps the desk's keys.
        const std::shared_ptr<hv::Widget> Focused = Host->GetApp().GetFocusedWidget();
        // Null when no main menu stands; the comparison below then cannot match a focused widget.
        const std::shared_ptr<hv::Widget> Menu = FrontEnd->GetMainMenu() ? FrontEnd->GetMainMenu()->GetWidget() : nullptr;
        EXPECT_TRUE(!Focused || Holds(Window, Focused.get()) || Focused == Menu)
            << "focus left behind on " << (Focused ? Focused->Tag : std::string());

        // A window's close button is tagged with the window's id followed by ".Close".
        ASSERT_TRUE(Click(std::string(Entry.Window) + ".Close"));
        Expected.erase(Entry.Window);
        EXPECT_EQ(OpenWindows(), Expected) << "only the entry's window closed";
        const std::shared_ptr<hv::Widget> Left = Host->GetApp().GetFocusedWidget();
        EXPECT_FALSE(Left && Holds(Window, Left.get())) << "the closed window keeps the focus: " << (Left ? Left->Tag : std::string());
        EXPECT_TRUE(!Left || Left->WasPainted()) << "what holds the keyboard is on screen: " << (Left ? Left->Tag : std::string());
    }
    // "Quit game…" asks first, in the menu's own dialog; Cancel leaves everything as it was.
    const std::set<std::string> Before = OpenWindows();
    ASSERT_TRUE(Click("Shell.Start"));
    ASSERT_TRUE(Click("Start.Quit"));
    // Kept across the Cancel, so the same widget can be asked whether it is still painted.
    const std::shared_ptr<hv::Widget> Question = Find("MenuQuitConfirm");
    ASSERT_TRUE(Question);
    EXPECT_TRUE(Question->WasPainted()) << "the quit question shows";
    // The question belongs to the menu and not to the window manager, so the set of open windows
    // must not change.
    EXPECT_EQ(OpenWindows(), Before);
    ASSERT_TRUE(Click("MenuQuitNo"));
    EXPECT_FALSE(Question->WasPainted()) << "and goes on Cancel";
    EXPECT_EQ(OpenWindows(), Before);
    const std::shared_ptr<hv::Widget> Left = Host->GetApp().GetFocusedWidget();
    // The message may read Left without a test, because it is put together on failure alone and
    // the check can fail only with a focused widget.
    EXPECT_FALSE(Left && Holds(Question, Left.get())) << "the question keeps no focus: " << Left->Tag;

    // Offline the show entries cannot be chosen.
    ASSERT_TRUE(Click("Shell.Start"));
    // The start menu is still open from the click above. Both entries have to be there and greyed
    // out, not missing.
    for (const char* Disabled : {"Start.Present", "Start.Watch"})
    {
        const std::shared_ptr<hv::Widget> Entry = Find(Disabled);
        ASSERT_TRUE(Entry) << Disabled;
        EXPECT_FALSE(Entry->IsEnabled()) << Disabled;
    }
}
