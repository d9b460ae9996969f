/*
 * Checks the Play page in two layers. The first tests call the menu's static text functions with
 * made-up servers, counts and times and compare whole strings. The later ones open the menu on a
 * fake host, replace the functions in PlaySources to feed it data, and let the driver run frames
 * and click by tag before reading labels and window states. What the host holds is mostly set
 * before the menu opens, while the sources can be swapped only once the menu exists.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/MainMenu/Shell/Tests/ZvkMainMenuTestFixture.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

namespace
{
// Spelled as UTF-8 bytes, so the expected texts do not depend on the encoding the compiler assumes
// for this source.
const std::string Dot = "\xC2\xB7";
// The leading blank is part of the constant, so expected labels add it straight after the last
// word.
const std::string Arrow = " \xE2\x96\xB6";

// Host and port are the same for all servers made here. They matter just where the name is empty,
// because the readout then shows them in its place.
FZvkPlayServer Server(std::string Name, int32_t Ping, int32_t Players = 0, bool bAnswered = true)
{
    FZvkPlayServer Made;
    Made.Name = std::move(Name);
    Made.Host = "10.0.0.9";
    Made.Port = 27960;
    Made.PingMs = Ping;
    Made.Players = Players;
    Made.bAnswered = bAnswered;
    return Made;
}

// Flattens styled pieces into plain strings that can be compared in one go: bold text gets a
// leading "*", muted text a "~". A piece that is both would count as bold.
std::vector<std::string> Texts(const std::vector<FZvkTextSegment>& Segments, char Bold = '*', char Muted = '~')
{
    std::vector<std::string> Out;
    for (const FZvkTextSegment& Each : Segments)
        Out.push_back(Each.bBold ? Bold + Each.Text : Each.bMuted ? Muted + Each.Text : Each.Text);
    return Out;
}
}

// A name of up to 28 characters is shown whole. A longer one keeps 27 and gets the ellipsis as its
// 28th, so the shown name never grows past 28.
TEST(PlayPageTexts, TheReturnButtonCutsLongNamesToTwentySevenCharacters)
{
    struct FCase
    {
        std::string Name;
        std::string Label;
    };
    const FCase Cases[] = {
        {"Defrag Den", "Return to Defrag Den" + Arrow},
        // 28 characters still fit.
        {"abcdefghijklmnopqrstuvwxyz12", "Return to abcdefghijklmnopqrstuvwxyz12" + Arrow},
        // 30 characters: the first 27 and an ellipsis.
        {"abcdefghijklmnopqrstuvwxyz1234", "Return to abcdefghijklmnopqrstuvwxyz1\xE2\x80\xA6" + Arrow},
        // The 27th character is a blank: it goes before the ellipsis.
        {"Halvorinth Public Server 1 Europe", "Return to Halvorinth Public Server 1\xE2\x80\xA6" + Arrow},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(SZvkMainMenu::ReturnButtonTextFor(Case.Name), Case.Label) << Case.Name;

    // Letters, not bytes: of 29 two-byte letters 27 stay.
    std::string Wide;
    std::string Kept;
    // The 29 letters take 58 bytes. A cut at 27 bytes would fall inside the fourteenth letter and
    // leave broken UTF-8.
    for (int32_t Index = 0; Index < 29; ++Index)
        Wide += "\xC3\xA9";
    for (int32_t Index = 0; Index < 27; ++Index)
        Kept += "\xC3\xA9";
    EXPECT_EQ(SZvkMainMenu::ReturnButtonTextFor(Wide), "Return to " + Kept + "\xE2\x80\xA6" + Arrow);
}

TEST(PlayPageTexts, TheOnlineCardNamesTheAnsweredServersAndCountsTheirRacers)
{
    EXPECT_EQ(SZvkMainMenu::OnlineDescriptionFor({}), "Race with other players. Shared boards, chat, ghosts.");
    EXPECT_EQ(SZvkMainMenu::OnlineDescriptionFor({Server("", 20), Server("Quiet", 30, 0, false), Server("Alpha", 40)}),
              "Alpha. Shared boards, chat, ghosts.")
        << "servers without a name or an answer are left out";
    EXPECT_EQ(SZvkMainMenu::OnlineDescriptionFor({Server("Alpha", 1), Server("Beta", 2)}), "Alpha and Beta. Shared boards, chat, ghosts.");
    // The last name is joined with "and", the ones before it with commas.
    EXPECT_EQ(SZvkMainMenu::OnlineDescriptionFor({Server("Alpha", 1), Server("Beta", 2), Server("Gamma", 3)}),
              "Alpha, Beta and Gamma. Shared boards, chat, ghosts.");

    // The first argument tells whether the list was ever filled. While it is false, the four
    // racers passed in are not counted.
    EXPECT_EQ(SZvkMainMenu::OnlineStatusFor(false, {Server("Alpha", 1, 4)}), "Server list") << "a list never filled";
    EXPECT_EQ(SZvkMainMenu::OnlineStatusFor(true, {}), "0 servers " + Dot + " 0 racing");
    // The server without an answer adds neither to the servers nor to the racers: its 9 are left
    // out and 3 remain. One server also takes the singular.
    EXPECT_EQ(SZvkMainMenu::OnlineStatusFor(true, {Server("Alpha", 1, 3), Server("Gone", 1, 9, false)}), "1 server " + Dot + " 3 racing");
    EXPECT_EQ(SZvkMainMenu::OnlineStatusFor(true, {Server("Alpha", 1, 3), Server("Beta", 1, 2)}), "2 servers " + Dot + " 5 racing");

    EXPECT_EQ(SZvkMainMenu::DemoCountText(0), "No demos yet");
    EXPECT_EQ(SZvkMainMenu::DemoCountText(1), "1 demo");
    EXPECT_EQ(SZvkMainMenu::DemoCountText(12), "12 demos");
}

TEST(PlayPageTexts, TheLocalReadoutShowsThePersonalBestAsMinutesAndSeconds)
{
    // The readout comes as separate pieces: the course count, a muted dot, and a text for the best
    // time. Without a time that last text is a single piece, with one it is a label followed by
    // the bold time.
    EXPECT_EQ(Texts(SZvkMainMenu::LocalReadoutFor(1, "No time yet", "Vector")), (std::vector<std::string>{"1 course", "~" + Dot, "No time on Vector"}));
    EXPECT_EQ(Texts(SZvkMainMenu::LocalReadoutFor(0, "no TIME yet", "Vector")), (std::vector<std::string>{"0 courses", "~" + Dot, "No time on Vector"}))
        << "the no-time text is found whatever its letter case";
    // 83.456 s.
    EXPECT_EQ(Texts(SZvkMainMenu::LocalReadoutFor(14, "01:23.456", "Vector")),
              (std::vector<std::string>{"14 courses", "~" + Dot, "PB Vector", "*1:23.456"}));
    // Just a leading zero of the minutes is dropped: "01:23.456" above turns into "1:23.456",
    // while "12:00.010" stays as it is.
    EXPECT_EQ(Texts(SZvkMainMenu::LocalReadoutFor(14, "12:00.010", "Vector")),
              (std::vector<std::string>{"14 courses", "~" + Dot, "PB Vector", "*12:00.010"}));
}

TEST(PlayPageTexts, TheOnlineReadoutListsTheThreeNearestServers)
{
    // Pings 40, 12, 12 and 90: the two 12 ms servers in list order, then the 40 ms one.
    const std::vector<FZvkPlayServer> Four{Server("Far", 40), Server("Near", 12), Server("Also near", 12), Server("Farthest", 90)};
    // Equal pings must keep their list order, so the sort has to be stable. The 90 ms server is
    // the fourth and falls away.
    EXPECT_EQ(Texts(SZvkMainMenu::OnlineReadoutFor(Four, "unused")),
              (std::vector<std::string>{"Near", "*12 ms", "~" + Dot, "Also near", "*12 ms", "~" + Dot, "Far", "*40 ms"}));
    // The server with ping -1 comes out ahead of the one with 25 ms, and it has no bold piece
    // after its name.
    EXPECT_EQ(Texts(SZvkMainMenu::OnlineReadoutFor({Server("", 25), Server("Unmeasured", -1), Server("Silent", 1, 0, false)}, "unused")),
              (std::vector<std::string>{"Unmeasured", "~" + Dot, "10.0.0.9:27960", "*25 ms"}))
        << "no ms piece without a ping; host and port without a name; a silent server is left out";
    // The second argument is shown when no answering server is left. The calls above pass "unused"
    // to prove that it stays out otherwise.
    EXPECT_EQ(Texts(SZvkMainMenu::OnlineReadoutFor({Server("Silent", 1, 0, false)}, "No servers online")),
              (std::vector<std::string>{"No servers online"}));
}

class FZvkPlayPageTest : public FZvkMainMenuTest
{
protected:
    std::string Shown(const std::string& Tag) { return ZvkLabelOf(Driver, Tag); }
    // The display name is taken from the catalogue, so renaming the course there does not break
    // the expected texts.
    std::string Vector() const { return ZvkCourseDisplayName("hv_vector"); }
};

TEST_F(FZvkPlayPageTest, OfflineThePageOffersLocalRacingAndTheServerList)
{
    Host->Courses = 3;
    Open(false);
    ASSERT_NE(Driver.Find("MenuPlayChoice"), nullptr);
    EXPECT_EQ(Shown("PlayHeading"), "Where do you want to race?");
    // The cast is not checked at run time, so the widget tagged PlayHeading has to remain a text
    // block.
    const hv::LinearColor Heading = std::static_pointer_cast<hv::TextBlock>(Driver.Find("PlayHeading"))->ColorAndOpacity.Get();
    EXPECT_EQ(std::vector<float>({Heading.R, Heading.G, Heading.B, Heading.A}), std::vector<float>({1.0f, 1.0f, 1.0f, 1.0f})) << "the heading is white";
    EXPECT_FALSE(Driver.IsShown("PlayConnected")) << "the connected row is collapsed offline";
    EXPECT_EQ(Driver.Find("PlayConnected")->GetVisibility(), hv::Visibility::Collapsed);
    EXPECT_EQ(Shown("PlayLocalTitle"), "Local");
    EXPECT_EQ(Shown("PlayLocalBlurb"), "Race any course on this machine. Times stay local.");
    EXPECT_EQ(Shown("PlayLocalBadge"), "Last raced " + Dot + " " + Vector());
    // The number in the tag is the index of the piece: 0 is the course count, 1 the dot and 2 the
    // text for the best time.
    EXPECT_EQ(Shown("PlayLocalReadout_0"), "3 courses");
    EXPECT_EQ(Shown("PlayLocalReadout_2"), "No time on " + Vector());
    EXPECT_EQ(Shown("PlayOnlineTitle"), "Online");
    EXPECT_EQ(Shown("PlayOnlineBadge"), "Server list");
    EXPECT_EQ(Shown("PlayOnlineBlurb"), "Race with other players. Shared boards, chat, ghosts.");
    EXPECT_EQ(Shown("PlayOnlineReadout_0"), "Servers not checked yet");
    EXPECT_EQ(Shown("PlayDemosCount"), "No demos yet");
    EXPECT_EQ(Shown("PlayLocalStart"), "Start" + Arrow);
    EXPECT_EQ(Shown("PlayOnlineBrowse"), "Browse" + Arrow);
}

TEST_F(FZvkPlayPageTest, TheCardsFollowTheServerListWithoutARebuild)
{
    Open(false);
    Host->Servers.bListed = true;
    Host->Servers.Answered = 2;
    // Set after the menu is open, so the new texts can appear only if the page asks its sources
    // again.
    Menu->PlaySources.Servers = [] { return std::vector<FZvkPlayServer>{Server("Alpha", 30, 4), Server("Beta", 20, 1)}; };
    Menu->PlaySources.BestTimeText = [](const std::string& Course, const FZvkPreferences&) { return Course == "hv_vector" ? "01:23.456" : "No time yet"; };
    // Moves the clock on before the frame, so updates that wait for time to pass get their turn.
    Driver.Advance(0.2);
    Driver.Frame();
    EXPECT_EQ(Shown("PlayOnlineBadge"), "2 servers " + Dot + " 5 racing");
    EXPECT_EQ(Shown("PlayOnlineBlurb"), "Alpha and Beta. Shared boards, chat, ghosts.");
    // The readout sorts by ping, so Beta with 20 ms leads, while the blurb above keeps the list
    // order. Beta's name, its ping and the dot take pieces 0 to 2, which puts Alpha at 3.
    EXPECT_EQ(Shown("PlayOnlineReadout_0"), "Beta");
    EXPECT_EQ(Shown("PlayOnlineReadout_1"), "20 ms");
    EXPECT_EQ(Shown("PlayOnlineReadout_3"), "Alpha");
    EXPECT_EQ(Shown("PlayLocalReadout_2"), "PB " + Vector());
    EXPECT_EQ(Shown("PlayLocalReadout_3"), "1:23.456");
}

TEST_F(FZvkPlayPageTest, TheLocalCardOpensTheCoursePickerAndTheOnlineCardTheServerList)
{
    Open(false);
    // The click lands on the title inside the card, so this also proves that the text lets the
    // click through to the card.
    ASSERT_TRUE(Driver.Click("PlayLocalTitle"));
    Driver.Frame();
    EXPECT_EQ(StateOf("Win.Maps"), EZvkWindowState::Open);
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Local);

    // The click before moved the menu to another page, so the cards have to be brought back before
    // the next one.
    Menu->SetPage(EZvkMenuPage::Play);
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("PlayOnlineTitle"));
    Driver.Frame();
    EXPECT_EQ(StateOf("Win.Servers"), EZvkWindowState::Open) << "offline the online card lists the servers";
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Servers);
    EXPECT_EQ(Host->CountOf("return to server"), 0);

    Menu->SetPage(EZvkMenuPage::Play);
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("PlayDemos"));
    Driver.Frame();
    EXPECT_EQ(StateOf("Win.Demos"), EZvkWindowState::Open);
}

TEST_F(FZvkPlayPageTest, StartRacesTheDefaultCourseOnlyWithoutUnappliedSettings)
{
    Open(false);
    std::vector<std::string> Raced;
    bool bListed = true;
    // Holds bListed by reference, so the last part of the test can withdraw the course without
    // replacing the function.
    Menu->PlaySources.IsCourseListed = [&bListed](const std::string& Course) { return bListed && Course == "hv_vector"; };
    // Records the course instead of loading it, so the test can count how often a race was
    // started.
    Menu->PlaySources.SelectCourse = [&Raced](const std::string& Course, const FZvkPreferences&) { Raced.push_back(Course); };

    EditPending();
    ASSERT_TRUE(Driver.Click("PlayLocalStart"));
    Driver.Frame();
    EXPECT_TRUE(Raced.empty()) << "unapplied settings keep Start from racing";
    EXPECT_EQ(StateOf("Win.Maps"), EZvkWindowState::Closed) << "the action button does not run the card's action";

    // The edit taken back leaves nothing pending.
    Menu->GetPending().PendingPreferences.player.pop_back();
    // Despite its name the call compares the pending settings anew: with the edit taken back, the
    // menu is no longer dirty.
    Menu->MarkSettingsDirty();
    ASSERT_FALSE(Menu->IsSettingsDirty());
    ASSERT_TRUE(Driver.Click("PlayLocalStart"));
    Driver.Frame();
    EXPECT_EQ(Raced, std::vector<std::string>{"hv_vector"});

    bListed = false;
    ASSERT_TRUE(Driver.Click("PlayLocalStart"));
    // The size stays at 1 from the successful start above, so this click added nothing.
    EXPECT_EQ(Raced.size(), 1u) << "a course that cannot be picked now is not raced";
    EXPECT_EQ(StateOf("Win.Maps"), EZvkWindowState::Closed);
}

TEST_F(FZvkPlayPageTest, OnlineTheConnectedRowNamesTheServerAndReturnsToIt)
{
    Host->bOnline = true;
    Host->bInRace = true;
    Host->CourseId = "hv_vector";
    // The blanks around the name are there to be trimmed: none of the texts below contains them.
    Host->ServerName = "  Halvorinth Public Server 02 EU  ";
    Open(false);
    // One player checks the singular in the details text.
    Menu->PlaySources.ServerPlayerCount = [] { return 1; };
    // With votes on, the local card's blurb speaks of calling a vote instead of racing on this
    // machine.
    Menu->PlaySources.CourseVotes = [] { return true; };
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("PlayConnected"));
    EXPECT_EQ(Shown("PlayConnectedServer"), "Halvorinth Public Server 02 EU");
    EXPECT_EQ(Menu->ConnectedDetailsText(), Dot + "  " + Vector() + "  " + Dot + "  1 player on the server");
    // The trimmed name has 30 characters. Its first 27 end exactly after "02", so the button drops
    // " EU" and adds the ellipsis, while the badge and the blurb show the name in full.
    EXPECT_EQ(Shown("PlayReturn"), "Return to Halvorinth Public Server 02\xE2\x80\xA6" + Arrow);
    EXPECT_EQ(Shown("PlayOnlineBadge"), "Connected " + Dot + " Halvorinth Public Server 02 EU");
    EXPECT_EQ(Shown("PlayOnlineBlurb"), "You are connected to Halvorinth Public Server 02 EU. Shared boards, chat, ghosts.");
    EXPECT_EQ(Shown("PlayLocalBlurb"), "Browse every course. On a server, choosing one calls a vote for the room.");
    EXPECT_EQ(Shown("PlayLocalBadge"), "On the server " + Dot + " " + Vector());

    ASSERT_TRUE(Driver.Click("PlayReturn"));
    EXPECT_EQ(Host->CountOf("return to server"), 1);
    ASSERT_TRUE(Driver.Click("PlayOnlineTitle"));
    // The count goes from 1 to 2 because the return button and the card lead to the same host
    // call.
    EXPECT_EQ(Host->CountOf("return to server"), 2) << "online the card goes back to the server";
}

TEST_F(FZvkPlayPageTest, TheServerListIsAskedForOnceWhenThePageOpensPastTheTitle)
{
    int32_t Asked = 0;
    Host->bTitleDismissed = true;
    // Made by hand instead of through Open, because the counter has to be in place before the
    // first frame, when the page may already ask.
    Menu = SZvkMainMenu::Make(Host);
    Menu->PlaySources.RefreshServersIfStale = [&Asked] { ++Asked; };
    Driver.AddLayer(Menu, 60);
    Driver.Frame();
    // The second frame proves that the request is not repeated while the page stays open.
    Driver.Frame();
    EXPECT_EQ(Asked, 1);

    Host->bTitleDismissed = false;
    auto Titled = SZvkMainMenu::Make(Host);
    int32_t TitledAsked = 0;
    Titled->PlaySources.RefreshServersIfStale = [&TitledAsked] { ++TitledAsked; };
    Driver.AddLayer(Titled, 61);
    Driver.Frame();
    EXPECT_EQ(TitledAsked, 0) << "never while the title screen shows";
    // This second menu is local to the test, so the test itself detaches it from the window
    // manager and takes its layer away.
    Titled->DetachFromWindowManager();
    Driver.GetApp().RemoveLayer(Titled);
}

TEST_F(FZvkPlayPageTest, TheDeskCarriesTheWallpaperAndItsIcons)
{
    Open(false);
    // The cast gives null for a missing widget as well as for one of another type, so a single
    // check covers both.
    EXPECT_NE(std::dynamic_pointer_cast<SZvkWallpaper>(Driver.Find("DesktopWallpaper")), nullptr);
    ASSERT_NE(Driver.Find("DeskOnline"), nullptr);
    ASSERT_NE(Driver.Find("DeskPlayerShortcut"), nullptr);
    ASSERT_TRUE(Driver.Click("DeskLocal"));
    Driver.Frame();
    EXPECT_EQ(StateOf("Win.Maps"), EZvkWindowState::Open);
    ASSERT_TRUE(Driver.Click("DeskSettings"));
    Driver.Frame();
    // No settings page has been shown in this test, so the icon falls back to Quick.
    EXPECT_EQ(Menu->GetCurrentPage(), EZvkMenuPage::Quick) << "the settings page shown last, Quick before any";
    ASSERT_TRUE(Driver.Click("MenuQuit"));
    Driver.Frame();
    // Quitting asks first: the click brings up the dialog.
    EXPECT_TRUE(Menu->IsQuitDialogShown());
}
