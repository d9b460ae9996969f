/*
 * Follows page names and clicks to the page, slot and window they open, and checks the texts the
 * menu makes from the host's values. Slots 0 to 4 are the Play, Maps, Servers, Demos and Settings
 * windows, and the settings pages share the last one. The menu reports its last settings and HUD
 * pages to the host, and a later menu starts from them. Its windows are registered with the host's
 * window manager, so a menu that is replaced or finished has to be detached as well as removed
 * from the screen.
 */
#include "ZvkMainMenuTestFixture.h"

TEST_F(FZvkMainMenuTest, EachFrontEndPageNameOpensItsPagesWindow)
{
    // A name as the console or front end would give it, with the window and page it must lead to.
    struct FCase
    {
        const char* Name;
        const char* Window;
        EZvkMenuPage Page;
    };
    // Covers other words for a page ("volume" for Audio), mixed case, and names with a tail after
    // the page's word. The beginning of the name decides: "settings-search-strafe-helper" goes to
    // Graphics although it ends in "helper", and "helper-cgaz-options" goes to Helper.
    const FCase Cases[] = {
        {"demos", "Win.Demos", EZvkMenuPage::Demos},
        {"online", "Win.Servers", EZvkMenuPage::Servers},
        {"courses", "Win.Maps", EZvkMenuPage::Local},
        {"local-selected", "Win.Maps", EZvkMenuPage::Local},
        {"volume", "Win.Settings", EZvkMenuPage::Audio},
        {"event-sounds", "Win.Settings", EZvkMenuPage::Sounds},
        {"Controls-Walk", "Win.Settings", EZvkMenuPage::Controls},
        {"graphics-end", "Win.Settings", EZvkMenuPage::Graphics},
        {"settings-search-strafe-helper", "Win.Settings", EZvkMenuPage::Graphics},
        {"helper-cgaz-options", "Win.Settings", EZvkMenuPage::Helper},
        {"crosshair-120", "Win.Settings", EZvkMenuPage::HudSpeedo},
        {"racers", "Win.Settings", EZvkMenuPage::Ghosts},
        {"camera-third", "Win.Settings", EZvkMenuPage::Camera},
        {"loadout-rlpg", "Win.Settings", EZvkMenuPage::Race},
        {"identity-code", "Win.Settings", EZvkMenuPage::Character},
        {"play", "Win.Play", EZvkMenuPage::Play},
    };
    Open(false);
    // One menu serves the whole table, so each name is also tried from the page the previous row
    // left open.
    for (const FCase& Case : Cases)
    {
        std::string Error;
        EXPECT_TRUE(Menu->ShowFrontEndPage(Case.Name, Error)) << Case.Name;
        EXPECT_EQ(Error, "") << Case.Name;
        EXPECT_EQ(Menu->GetCurrentPage(), Case.Page) << Case.Name;
        EXPECT_EQ(StateOf(Case.Window), EZvkWindowState::Open) << Case.Name;
        EXPECT_TRUE(Menu->IsSlotBuilt(ZvkMenuSlotOfWindow(Case.Window))) << Case.Name;
    }
    // The Settings slot keeps the page it was given last.
    EXPECT_EQ(Menu->GetSlotPage(4), EZvkMenuPage::Character);
}

TEST_F(FZvkMainMenuTest, TheRememberedSettingsAndHudPagesAnswerOptionsAndHud)
{
    Open(false);
    std::string Error;
    ASSERT_TRUE(Menu->ShowFrontEndPage("options", Error));
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Quick) << "Quick access before any settings page was shown";
    ASSERT_TRUE(Menu->ShowFrontEndPage("hud", Error));
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::HudSpeedo);
    ASSERT_TRUE(Menu->ShowFrontEndPage("ghosts", Error));
    ASSERT_TRUE(Menu->ShowFrontEndPage("startup", Error));
    // Startup replaces the remembered settings page but leaves the HUD page at "ghosts", since it
    // does not belong to the HUD group. The two memories are separate.
    EXPECT_EQ(Host->SettingsPage, "startup");
    EXPECT_EQ(Host->HudPage, "ghosts");
    // Opens the remembered HUD page. That page is a settings page as well, so it also becomes the
    // one "options" returns to.
    ASSERT_TRUE(Menu->ShowFrontEndPage("settings-hud", Error));
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Ghosts);
    ASSERT_TRUE(Menu->ShowFrontEndPage("options", Error));
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Ghosts) << "the HUD page was the last settings page";

    // A new menu starts from what the front end remembered; ids that name no
    // page of the group are ignored.
    struct FRemembered
    {
        const char* Settings;
        const char* Hud;
        // The pages expected once the ids above have been checked against their group.
        EZvkMenuPage LastSettings;
        EZvkMenuPage LastHud;
    };
    // "play" is no settings page, so Quick is used, and "race" is a settings page but no HUD page,
    // so HudSpeedo is used. "SOUNDS" is accepted in capitals.
    for (const FRemembered& Case : {FRemembered{"play", "camera", EZvkMenuPage::Quick, EZvkMenuPage::Camera},
                                    FRemembered{"SOUNDS", "race", EZvkMenuPage::Sounds, EZvkMenuPage::HudSpeedo}})
    {
        // Set before Open, because a menu takes the remembered ids when it starts.
        Host->SettingsPage = Case.Settings;
        Host->HudPage = Case.Hud;
        Driver.GetApp().RemoveLayer(Menu);
        // Removing the layer takes the menu off the screen. This takes its windows out of the
        // manager, before the new menu registers its own.
        Menu->DetachFromWindowManager();
        Open(false);
        EXPECT_EQ(Menu->GetLastSettingsPage(), Case.LastSettings) << Case.Settings;
        // The Settings slot already has its page although no settings page has been shown in this
        // menu.
        EXPECT_EQ(Menu->GetSlotPage(4), Case.LastSettings) << Case.Settings;
        EXPECT_EQ(Menu->GetLastHudPage(), Case.LastHud) << Case.Hud;
    }
}

TEST_F(FZvkMainMenuTest, AnUnknownPageNameIsRefusedWithItsSentenceAndShowsPlay)
{
    Open(false);
    // Starts away from Play, so that the fallback shows as a change of page and as a closed Demos
    // window.
    Menu->SetPage(EZvkMenuPage::Demos);
    std::string Error;
    // A tail is not accepted on every page: "graphics-end" is a name in the first table, but
    // "play-end" is refused.
    EXPECT_FALSE(Menu->ShowFrontEndPage("play-end", Error));
    EXPECT_EQ(Error, "There is no menu page named \"play-end\"; the Play page is shown.");
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Play);
    EXPECT_EQ(StateOf("Win.Demos"), EZvkWindowState::Closed) << "Play closes the other windows";
    EXPECT_FALSE(Menu->ShowFrontEndPage("", Error));
    EXPECT_EQ(Error, "There is no menu page named \"\"; the Play page is shown.");
}

TEST_F(FZvkMainMenuTest, TheTitlePageShowsTheTitleAndTheNextNameLeavesItAndTakesTheDesktopWindowsOnce)
{
    // Stands for windows the desktop had before the menu. They are registered closed, since the
    // menu has to take over windows whether or not they are showing.
    for (const char* Id : {"Win.Online", "Win.Music"})
    {
        FZvkWindowSpec Spec;
        Spec.Id = Id;
        Spec.Title = std::string(Id);
        Host->Manager->OpenWindow(Spec, EZvkWindowState::Closed);
    }
    Open(false);
    std::string Error;
    ASSERT_TRUE(Menu->ShowFrontEndPage("TITLE", Error));
    EXPECT_TRUE(Menu->IsTitleShown());
    EXPECT_EQ(Host->Manager->GetMode(), EZvkDesktopMode::Session);
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("MenuTitle"));
    EXPECT_FALSE(Driver.IsShown("MenuQuit")) << "the desk is hidden under the title";

    ASSERT_TRUE(Menu->ShowFrontEndPage("servers", Error));
    EXPECT_FALSE(Menu->IsTitleShown());
    EXPECT_EQ(Host->Manager->GetMode(), EZvkDesktopMode::Desktop);
    // The ids come in the order in which the windows were registered.
    EXPECT_EQ(Menu->GetAdoptedWindowIds(), (std::vector<std::string>{"Win.Online", "Win.Music"}));
    EXPECT_TRUE(Menu->GetWindowLayer()->HasWindow("Win.Music"));
    ASSERT_TRUE(Menu->ShowFrontEndPage("title", Error));
    // This leaves the title a second time. If windows were taken again on each leaving, the list
    // would hold four ids here, not two.
    ASSERT_TRUE(Menu->ShowFrontEndPage("demos", Error));
    EXPECT_EQ(Menu->GetAdoptedWindowIds().size(), 2u) << "once per menu";

    // Taken down, the menu hands them back and takes its own windows away.
    Menu->DetachFromWindowManager();
    // The menu's layer lets go of the window while the manager keeps it. Windows taken over are
    // handed back, but those the menu registered itself are removed, which the loop checks against
    // the menu's own table.
    EXPECT_FALSE(Menu->GetWindowLayer()->HasWindow("Win.Music"));
    EXPECT_TRUE(Host->Manager->HasWindow("Win.Music"));
    for (const FZvkMenuWindowSpec& Row : ZvkMenuWindowSpecs())
        EXPECT_FALSE(Host->Manager->HasWindow(Row.WindowId)) << Row.WindowId;
}

TEST_F(FZvkMainMenuTest, TheRoadFromTheTitleToTheMapsWindowAndBack)
{
    Open(true);
    Driver.PressKey("Enter");
    // The desk was hidden under the title, so a frame has to pass before its button can be found
    // on screen and clicked.
    Driver.Frame();
    ASSERT_TRUE(Driver.IsShown("PlayLocalStart"));
    ASSERT_TRUE(Driver.Click("PlayLocalStart"));
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Local);
    EXPECT_EQ(StateOf("Win.Maps"), EZvkWindowState::Open);
    EXPECT_EQ(Host->Manager->GetActiveOpenWindow(), "Win.Maps");
    EXPECT_EQ(Menu->BackItemText(1), "Back to Play");
    EXPECT_TRUE(Escape());
    EXPECT_EQ(StateOf("Win.Maps"), EZvkWindowState::Closed);
    EXPECT_EQ(Host->Manager->GetActiveOpenWindow(), "Win.Play") << "the window that opened the Maps window gets the focus back";
    EXPECT_FALSE(Menu->IsSlotBuilt(1));
}

TEST_F(FZvkMainMenuTest, SlotOperationsOutsideTheirSlotsDoNothing)
{
    Open(false);
    // Slot 0 is Play, which this call does not close. Slot 5 is one past the last slot, and slot 2
    // has not been built, so there is nothing to release.
    Menu->CloseWindowSlot(0);
    Menu->CloseWindowSlot(5);
    Menu->ReleaseWindowSlot(2);
    EXPECT_EQ(StateOf("Win.Play"), EZvkWindowState::Open);
    EXPECT_TRUE(Menu->IsSlotBuilt(0));
    EXPECT_FALSE(Menu->IsSlotBuilt(2));
    Menu->ReleaseWindowSlot(0);
    EXPECT_TRUE(Menu->IsSlotBuilt(0)) << "the Play page is never released";
}

TEST_F(FZvkMainMenuTest, TheWindowsAreSizedByTheDesktopAndCarryTheirMenus)
{
    Open(false);
    EXPECT_EQ(Menu->ClampedWindowSize(1).Width, 1640.0);
    EXPECT_EQ(Host->Manager->GetWindowSize("Win.Maps").X, 1640.0);
    // Sizes follow the desktop after a window is registered: narrowing it to 760 takes Maps from
    // 1640 to 640 with no page shown again.
    Host->Manager->SetDesktopSize({760.0, 600.0});
    EXPECT_EQ(Host->Manager->GetWindowSize("Win.Maps").X, 640.0);
    EXPECT_EQ(Host->Manager->GetWindowSize("Win.Play").X, 640.0);
    const FZvkWindowRecord* Maps = Host->Manager->FindWindowRecord("Win.Maps");
    ASSERT_TRUE(Maps);
    ASSERT_EQ(Maps->Spec.Menus.size(), 3u);
    EXPECT_EQ(Maps->Spec.Menus[0].Title, "File");
    EXPECT_EQ(Maps->Spec.Menus[0].Items[0].Tag, "Win.Maps.FileBack");
    EXPECT_EQ(Maps->Spec.Menus[0].Items[0].Hint, "Esc");
    EXPECT_EQ(Host->Manager->FindWindowRecord("Win.Play")->Spec.Menus[0].Title, "Game");
    EXPECT_EQ(Host->Manager->FindWindowRecord("Win.Play")->Spec.TaskbarOrder, -30);

    // A second menu replaces the five windows, not adds to them, and the
    // first one's teardown leaves the second one's windows standing.
    auto Second = SZvkMainMenu::Make(Host);
    const std::vector<std::string> Ids = Host->Manager->GetWindowIds();
    EXPECT_EQ(std::count(Ids.begin(), Ids.end(), "Win.Maps"), 1);
    // The first menu no longer owns the registered windows, so its detach must not remove them by
    // id. They go when the second menu is detached.
    Menu->DetachFromWindowManager();
    EXPECT_TRUE(Host->Manager->HasWindow("Win.Maps"));
    Second->DetachFromWindowManager();
    EXPECT_FALSE(Host->Manager->HasWindow("Win.Maps"));
}

TEST_F(FZvkMainMenuTest, StatusTextsCountCoursesAndServersInTheirOwnWords)
{
    Open(false);
    struct FCourses
    {
        int32_t Count;
        const char* Status;
        const char* Title;
    };
    // The rows sit at the edges of the wording: the singular at 1, the last number written as a
    // word at 20, and the first written in digits in the title at 21. The status line uses digits
    // throughout.
    const FCourses Courses[] = {
        {0, "0 courses \xC2\xB7 4 styles \xC2\xB7 16 boards each", "No courses. Four movement styles. Your line."},
        {1, "1 course \xC2\xB7 4 styles \xC2\xB7 16 boards each", "One course. Four movement styles. Your line."},
        {20, "20 courses \xC2\xB7 4 styles \xC2\xB7 16 boards each", "Twenty courses. Four movement styles. Your line."},
        {21, "21 courses \xC2\xB7 4 styles \xC2\xB7 16 boards each", "21 courses. Four movement styles. Your line."},
    };
    for (const FCourses& Case : Courses)
    {
        // The texts are worked out from the host when they are called for, so no frame is needed
        // between the change and the check.
        Host->Courses = Case.Count;
        EXPECT_EQ(Menu->CoursesStatusText(), Case.Status);
        EXPECT_EQ(Menu->TitleCourseCountText(), Case.Title);
    }
    struct FServers
    {
        IZvkMainMenuHost::FServerCounts Counts;
        const char* Text;
        const char* Light;
    };
    // A known server counts for more than a search in progress: with 3 found and the search still
    // on, the text gives the count and the light is green. "Looking for servers" appears only
    // while the count is 0.
    const FServers Servers[] = {
        {{false, 0, false}, "Servers not checked yet", "off"},
        {{true, 0, true}, "Looking for servers\xE2\x80\xA6", "off"},
        {{true, 0, false}, "No servers online", "off"},
        {{true, 1, false}, "1 server online", "green"},
        {{true, 3, true}, "3 servers online", "green"},
    };
    for (const FServers& Case : Servers)
    {
        Host->Servers = Case.Counts;
        EXPECT_EQ(Menu->ServersStatusText(), Case.Text);
        EXPECT_EQ(Menu->ServersStatusLight(), Case.Light);
    }
    EXPECT_EQ(Menu->ConnectionStatusText(), "Offline \xC2\xB7 local times");
    Host->bOnline = true;
    Host->ServerName = "Nordic Lines";
    EXPECT_EQ(Menu->ConnectionStatusText(), "Online \xC2\xB7 Nordic Lines");
    // The widget on the Play page needs a frame to show the new text. It reads 3 servers because
    // the last row of the table is still set in the host.
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("PlayStatusServers"), "3 servers online");
}

TEST_F(FZvkMainMenuTest, ThePromptBreathesWithAPeriodOf2Point2Seconds)
{
    // The colour is a function of the seconds passed in, so no menu or clock is needed. The values
    // fit alpha = 0.8 + 0.2 * cos(2 * pi * t / 2.2): at 1.1 s, half a period, that is 0.8 - 0.2 =
    // 0.6, and at 4.4 s, two full periods, it is 1 again.
    EXPECT_NEAR(SZvkMainMenu::TitlePromptColorAt(0.0).A, 1.0f, 1e-5f);
    EXPECT_NEAR(SZvkMainMenu::TitlePromptColorAt(4.4).A, 1.0f, 1e-4f);
    EXPECT_NEAR(SZvkMainMenu::TitlePromptColorAt(1.1).A, 0.6f, 1e-4f);
    EXPECT_NEAR(SZvkMainMenu::TitlePromptColorAt(3.3).A, 0.6f, 1e-4f);
    // A quarter period in: cos(pi / 2) = 0.
    EXPECT_NEAR(SZvkMainMenu::TitlePromptColorAt(0.55).A, 0.8f, 1e-4f);
    // Compared exactly, unlike alpha: only the opacity moves with time, and the red channel is the
    // constant itself.
    EXPECT_EQ(SZvkMainMenu::TitlePromptColorAt(0.55).R, 0.274677f) << "the colour is AccentHi";
}

TEST_F(FZvkMainMenuTest, TheMenuStartsFromTheProfilesCourseAndTheServerJoinedLast)
{
    // The host's answers have to be in place before Open, as the menu takes its starting address,
    // port and course from them.
    Host->LastHost = "lines.example.org";
    Host->LastPort = 27970;
    Host->bInRace = true;
    Host->CourseId = "HV_Nowhere-Steps";
    Open(false);
    EXPECT_EQ(Menu->GetJoinAddress(), "lines.example.org");
    EXPECT_EQ(Menu->GetJoinPort(), 27970);
    EXPECT_EQ(Menu->GetCourseId(), "hv_vector") << "a course the catalogue does not list is left out for the first course";
}
