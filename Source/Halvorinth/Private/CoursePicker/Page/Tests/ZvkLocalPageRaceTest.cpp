// The whole road in the game: the Local page picks a course with the
// keyboard and Enter starts the race on it.
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkLocalPage.h"
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

#include <filesystem>

namespace
{
// Depth-first search that tests the widget itself before its children, so with duplicate tags the
// first one met on the way down wins. A null start or an unknown tag gives null.
std::shared_ptr<hv::Widget> FindTagged(const std::shared_ptr<hv::Widget>& From, const std::string& Tag)
{
    if (!From)
        return nullptr;
    if (From->Tag == Tag)
        return From;
    std::shared_ptr<hv::Widget> Found;
    From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        // The callback has no way to end the walk, so the remaining siblings are still visited
        // after a hit. This test keeps a later sibling from overwriting the match.
        if (!Found)
            Found = FindTagged(Child, Tag);
    });
    return Found;
}
}

class FZvkLocalPageRaceTest : public FZvkGameTest
{
protected:
    // Lets go of the game first, then of the viewport host it was shown on, and only then runs the
    // base teardown. Left alone, Host would last until the fixture object is destroyed, which
    // GoogleTest does after TearDown.
    void TearDown() override
    {
        Game.reset();
        Host.reset();
        FZvkGameTest::TearDown();
    }
    // Searches the root widgets in order and returns the first hit, or null. Host must already
    // exist, so a test can call this only once the game has been started on it.
    std::shared_ptr<hv::Widget> Find(const std::string& Tag) const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Host->GetApp().GetRoots())
            if (std::shared_ptr<hv::Widget> Found = FindTagged(Root, Tag))
                return Found;
        return nullptr;
    }
    // Sends one key-down with no modifiers and not marked as a repeat, then steps the game a frame
    // so that it can act on the key. The result tells whether the UI took the key, not whether
    // anything changed.
    bool Press(const std::string& Key)
    {
        const bool bTaken = Host->GetApp().ProcessKeyDown({Key, {}, false});
        Game->Step(1, 0.016f);
        return bTaken;
    }
    // The game on its first course, the menu's Local page shown over it.
    void StartOnLocalPage()
    {
        // The catalogue comes from a static accessor, so it may hold a list made before the test
        // copied its maps. Marking it before StartGame gets the new files listed.
        FZvkCourseCatalog::Get().MarkForRescan();
        std::string Error;
        Host = hv::UiViewportHost::Create(Error);
        // A fatal assertion leaves only this function, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Host) << Error;
        StartGame();
        Game->Step(1, 0.016f);
        // Fixes the starting point: later checks for another course id prove a change only because
        // this one was loaded first.
        ASSERT_EQ(Pawn->GetCourseId(), "hv_first_steps");
        Pawn->frontendpage("local");
        Game->Step(3, 0.016f);
    }
    // A left click at the middle of the widget as a frame paints it.
    bool Click(const std::string& Tag)
    {
        // The frame lays out and paints the widgets, so the geometry read below belongs to the
        // current state of the page.
        Host->GetApp().RunFrame(0.016f);
        const std::shared_ptr<hv::Widget> Found = Find(Tag);
        if (!Found || !Found->WasPainted())
        {
            // Records the failure without stopping the test; the false returned here is what the
            // caller's ASSERT_TRUE acts on.
            ADD_FAILURE() << Tag << (Found ? " was not painted" : " is nowhere");
            return false;
        }
        const hv::UiRect Rect = Found->GetLastGeometry().ScreenRect();
        // The middle of the rectangle: with X 100 and W 40 the click lands at 120.
        const hv::UiVec At{Rect.X + 0.5f * Rect.W, Rect.Y + 0.5f * Rect.H};
        hv::UiApp& App = Host->GetApp();
        App.ProcessMouseMove(At);
        // Both results are stored before they are combined. Writing the two calls straight into
        // the || would skip the button-up whenever the button-down was taken, and leave the button
        // pressed.
        const bool bDown = App.ProcessMouseButtonDown(At, "LeftMouseButton");
        const bool bUp = App.ProcessMouseButtonUp(At, "LeftMouseButton");
        Game->Step(1, 0.016f);
        return bDown || bUp;
    }
    // Finds the menu by its type, where Find goes by tag. The first match in tree order ends the
    // search, and null means that no root holds a menu.
    std::shared_ptr<SZvkMainMenu> FindMenu() const
    {
        std::shared_ptr<SZvkMainMenu> Menu;
        // A std::function and not a plain auto lambda, because the body passes itself on to
        // ForEachChild by name. It captures locals by reference and must not outlive this call.
        std::function<void(const std::shared_ptr<hv::Widget>&)> Visit = [&](const std::shared_ptr<hv::Widget>& Widget)
        {
            if (Menu || !Widget)
                return;
            Menu = std::dynamic_pointer_cast<SZvkMainMenu>(Widget);
            if (!Menu)
                Widget->ForEachChild(Visit);
        };
        for (const std::shared_ptr<hv::Widget>& Root : Host->GetApp().GetRoots())
            Visit(Root);
        return Menu;
    }
    std::unique_ptr<hv::UiViewportHost> Host;
};

TEST_F(FZvkLocalPageRaceTest, DownAndEnterRaceTheNextCourseOfTheList)
{
    // A copy of a loadable map under a new name gives the list a second course that can really be
    // raced. It has to be there before StartOnLocalPage has the catalogue rescanned.
    std::filesystem::copy_file(ZvkFirstStepsMap, Profile("maps/hv_second_go.map"));
    // Not a course file at all: listed, and the picker still works around it.
    std::filesystem::path Broken = Profile("maps/hv_broken.map");
    FILE* Out = std::fopen(Broken.string().c_str(), "wb");
    ASSERT_TRUE(Out);
    std::fputs("not a map", Out);
    std::fclose(Out);
    ASSERT_NO_FATAL_FAILURE(StartOnLocalPage());

    const auto Page = std::dynamic_pointer_cast<SZvkLocalPage>(Find("LocalPage"));
    ASSERT_TRUE(Page) << "the Local page shows the course picker";
    // The order matters as much as the contents: each Down below moves one row along this list.
    EXPECT_EQ(Page->GetGrid()->GetFilteredCourseIds(), (std::vector<std::string>{"hv_arsenal_smoke", "hv_broken", "hv_first_steps", "hv_second_go"}))
        << "the project's bundled courses are listed beside the profile's";
    // The menu's course (the last one raced, none yet in a new profile) is
    // not on this PC: the first listed course stands in for it.
    EXPECT_EQ(Page->GetState().SelectedCourseId, "hv_arsenal_smoke");
    // Key presses are delivered through keyboard focus, so the page needs it before the first
    // Down.
    Host->GetApp().SetKeyboardFocus(Page);

    EXPECT_TRUE(Press("Down"));
    EXPECT_EQ(Page->GetState().SelectedCourseId, "hv_broken");

    EXPECT_TRUE(Press("Down"));
    EXPECT_EQ(Page->GetState().SelectedCourseId, "hv_first_steps");
    EXPECT_TRUE(Press("Down"));
    EXPECT_EQ(Page->GetState().SelectedCourseId, "hv_second_go");
    EXPECT_TRUE(Press("Enter"));
    Game->Step(5, 0.016f);
    EXPECT_EQ(Pawn->GetCourseId(), "hv_second_go");
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the race begins: the menu is gone";
    // Starting a race also stores its course in the profile's preferences.
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().lastCourse, "hv_second_go");
}

// The footer's two buttons: "Select map" races the course picked with the
// keys; "Return to course" goes back to the loaded one unless settings wait.
TEST_F(FZvkLocalPageRaceTest, SelectMapRacesThePickedCourseAndReturnGoesBackToTheLoadedOne)
{
    std::filesystem::copy_file(ZvkFirstStepsMap, Profile("maps/hv_second_go.map"));
    ASSERT_NO_FATAL_FAILURE(StartOnLocalPage());
    const std::shared_ptr<SZvkMainMenu> Menu = FindMenu();
    ASSERT_TRUE(Menu);
    const auto Page = std::dynamic_pointer_cast<SZvkLocalPage>(Find("LocalPage"));
    ASSERT_TRUE(Page);
    ASSERT_TRUE(Find("NavPlay")) << "the way back leads the search bar";
    Host->GetApp().SetKeyboardFocus(Page);
    EXPECT_EQ(ZvkLabelOf(*Find("StartRun")), "Return to course");

    // Pending settings: the menu stays, and its status line says why in the attention colour.
    Menu->GetPending().PendingPreferences.player = "Someone Else";
    Menu->MarkSettingsDirty();
    Game->Step(1, 0.016f);
    ASSERT_TRUE(Menu->IsSettingsDirty());
    // The click is still taken while settings are pending. The button stays live and the menu
    // refuses to leave, unlike "Select map", which is disabled.
    ASSERT_TRUE(Click("StartRun"));
    Game->Step(2, 0.016f);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_EQ(Menu->GetPending().SettingsStatusText, "Apply or discard your settings before returning to the course.");
    EXPECT_TRUE(Menu->GetPending().IsStatusError());
    ASSERT_TRUE(Find("MapSelect"));
    EXPECT_FALSE(Find("MapSelect")->IsEnabled());
    // The discard and the status text are reset separately, so that the second half starts with
    // neither pending settings nor an old message.
    Menu->GetPending().Discard();
    Menu->GetPending().SettingsStatusText.clear();
    Game->Step(1, 0.016f);
    ASSERT_FALSE(Menu->IsSettingsDirty());

    // Nothing pending: back on the loaded course, the menu gone.
    ASSERT_TRUE(Click("StartRun"));
    Game->Step(3, 0.016f);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_EQ(Pawn->GetCourseId(), "hv_first_steps");

    Pawn->frontendpage("local");
    Game->Step(3, 0.016f);
    const auto Again = std::dynamic_pointer_cast<SZvkLocalPage>(Find("LocalPage"));
    ASSERT_TRUE(Again);
    Host->GetApp().SetKeyboardFocus(Again);
    // Selects the loaded course explicitly, so the Down that follows has a known start and must
    // land on hv_second_go.
    Again->GetGrid()->SelectIndex(Again->GetGrid()->IndexOfEntry("hv_first_steps"));
    ASSERT_EQ(Again->GetState().SelectedCourseId, "hv_first_steps");
    EXPECT_TRUE(Press("Down"));
    ASSERT_EQ(Again->GetState().SelectedCourseId, "hv_second_go");
    ASSERT_TRUE(Find("MapSelect") && Find("MapSelect")->IsEnabled());
    ASSERT_TRUE(Click("MapSelect"));
    Game->Step(5, 0.016f);
    EXPECT_EQ(Pawn->GetCourseId(), "hv_second_go");
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the race on the picked course begins";
}

// "local-selected" scrolls the list to the picked course, "local-first" back
// to the top; a list of sixty courses is taller than the window.
TEST_F(FZvkLocalPageRaceTest, PageNamesPlaceTheCourseList)
{
    // The two-digit padding keeps name order equal to number order, from hv_row_00 to hv_row_59.
    for (int Index = 0; Index < 60; ++Index)
    {
        char Name[32];
        std::snprintf(Name, sizeof Name, "maps/hv_row_%02d.map", Index);
        std::filesystem::copy_file(ZvkFirstStepsMap, Profile(Name));
    }
    FZvkCourseCatalog::Get().MarkForRescan();
    std::string Error;
    Host = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Host) << Error;
    StartGame();
    Game->Step(1, 0.016f);
    Pawn->frontendpage("local");
    Game->Step(3, 0.016f);
    const auto Page = std::dynamic_pointer_cast<SZvkLocalPage>(Find("LocalPage"));
    ASSERT_TRUE(Page);
    const std::shared_ptr<SZvkCourseList> List = Page->GetGrid()->GetCourseList();
    ASSERT_TRUE(List);
    // The index of the last row, here 61 for sixty copies and two bundled courses. An empty list
    // would give -1 and fail the next check.
    const int32_t Last = static_cast<int32_t>(Page->GetGrid()->GetFilteredCourseIds().size()) - 1;
    ASSERT_GT(Last, 40);
    ASSERT_TRUE(Page->GetGrid()->SelectIndex(Last));
    // Returns the list to the top whatever picking the last row did to it, so the scrolling
    // checked later can come only from the page name.
    List->SetScrollOffset(0.0f, false);
    Game->Step(2, 0.016f);
    ASSERT_LT(List->GetLastVisibleIndex(), Last) << "the last course starts out of view";

    Pawn->frontendpage("local-selected");
    Game->Step(2, 0.016f);
    EXPECT_GT(List->GetScrollOffset(), 0.0f);
    EXPECT_GE(Last, List->GetFirstVisibleIndex());
    EXPECT_LE(Last, List->GetLastVisibleIndex()) << "the picked course is in view";

    Pawn->frontendpage("local-first");
    Game->Step(2, 0.016f);
    EXPECT_EQ(List->GetScrollOffset(), 0.0f);
    EXPECT_EQ(List->GetFirstVisibleIndex(), 0);
}
