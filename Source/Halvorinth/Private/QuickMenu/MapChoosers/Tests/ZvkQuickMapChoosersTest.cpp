/*
 * Tests how the quick menu sorts, filters, pages and acts on its map lists. The first tests call
 * the sorting and author functions directly; the others open a menu on a scripted lobby session
 * or, offline, on course files in the test profile. Input goes in through the UI driver or the
 * menu's own handlers, a frame brings the widgets up to date, and pumping the session lets the
 * server's side hear the calls. The course catalogue is one shared object, so courses merged by
 * one test stay known to later ones.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/QuickMenu/Public/Tests/ZvkQuickMenuTestHost.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
// The key is the title in lower case, and the title also serves as the id when none is given.
FZvkMapEntry Entry(const std::string& Title, const std::string& Id = {})
{
    std::string Key = Title;
    for (char& C : Key)
        C = C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
    return {Id.empty() ? Title : Id, Title, Key, "Unknown"};
}

// Takes the entries by value, so the shared lists of the cases keep their order from one case to
// the next.
std::vector<std::string> Sorted(std::vector<FZvkMapEntry> Entries, int32_t Mode)
{
    ZvkSortMapEntries(Entries, Mode);
    std::vector<std::string> Titles;
    for (const FZvkMapEntry& Each : Entries)
        Titles.push_back(Each.Title);
    return Titles;
}

// Leaves the other fields at their defaults; title and credit are what these tests read.
FZvkCourseDescriptor Described(const std::string& Id, const std::string& Title, const std::string& Credit)
{
    FZvkCourseDescriptor Course;
    Course.Id = Id;
    Course.Title = Title;
    Course.Credit = Credit;
    return Course;
}

// Pads to two digits, so 3 gives hv_lap_03 and the ids sort as text in the order of their numbers.
std::string LapId(int32_t Number)
{
    char Id[32];
    std::snprintf(Id, sizeof Id, "hv_lap_%02d", Number);
    return Id;
}

// A server offering 35 courses, hv_lap_01 to hv_lap_35, the player on hv_lap_01.
struct FChooserStage
{
    // Declared first and so destroyed last: the host keeps a pointer to this session's client, and
    // the menu uses the host.
    FZvkScriptedLobbySession Session;
    std::shared_ptr<FZvkQuickTestHost> Host = std::make_shared<FZvkQuickTestHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkQuickMenu> Menu;
    std::vector<std::string> Errors;

    // Static because it runs while Session is being initialised, before the host, driver and menu
    // exist.
    static hv::FZvkJson Welcome(const hv::FZvkJson& Features)
    {
        hv::FZvkJson Made = ZvkTestWelcome(Features);
        Made["courses"] = hv::FZvkJson::array();
        for (int32_t Number = 1; Number <= 35; ++Number)
            Made["courses"].push_back(LapId(Number));
        return Made;
    }
    explicit FChooserStage(const hv::FZvkJson& Features = hv::FZvkJson::array({"callvote"})) : Session(Welcome(Features))
    {
        // The callback holds this stage's address, so a stage has to stay where it was made.
        Session.Client().OnError = [this](const std::string& Text) { Errors.push_back(Text); };
        // Every offered course is installed, so a map vote may name any of them.
        Session.Client().IsCourseOnThisPc = [](const std::string&) { return true; };
        Host->Client = &Session.Client();
        Host->bOnline = true;
        Host->Room = "hv_lap_01";
        Menu = SZvkQuickMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        Driver.Frame();
    }
    // Looks up every offered id by its tag; rows of other pages have no widget, so this counts the
    // current page only.
    int32_t CountRows(const std::string& Prefix)
    {
        int32_t Rows = 0;
        for (int32_t Number = 1; Number <= 35; ++Number)
            Rows += Driver.Find(Prefix + LapId(Number)) ? 1 : 0;
        return Rows;
    }
};
}

TEST(QuickMapOrder, TitlesSortByTheirNumbersAndThenByTheirLetters)
{
    const std::vector<FZvkMapEntry> Plain = {Entry("Map 10"), Entry("map 02b"), Entry("Map 2")};
    const std::vector<FZvkMapEntry> Numbered = {Entry("Run 7"), Entry("Course"), Entry("Run 12")};
    const struct
    {
        const char* Name;
        const std::vector<FZvkMapEntry>* Entries;
        int32_t Mode;
        std::vector<std::string> Order;
    } Cases[] = {
        // 2 and 02 are the same number; the shorter key goes first.
        {"A-Z", &Plain, 0, {"Map 2", "map 02b", "Map 10"}},
        {"Z-A", &Plain, 1, {"Map 10", "map 02b", "Map 2"}},
        {"an unknown order reads A-Z", &Plain, -1, {"Map 2", "map 02b", "Map 10"}},
        {"numbers high to low, no number last", &Numbered, 3, {"Run 12", "Run 7", "Course"}},
        {"numbers low to high, no number last", &Numbered, 2, {"Run 7", "Run 12", "Course"}},
        {"A-Z with digits as numbers", &Numbered, 0, {"Course", "Run 7", "Run 12"}},
    };
    // Unknown modes such as -1 fall back to A-Z, and in both number orders an entry without a
    // number comes last.
    for (const auto& Case : Cases)
        EXPECT_EQ(Sorted(*Case.Entries, Case.Mode), Case.Order) << Case.Name;
    // Equal keys fall back to the ids, reversed with the order.
    EXPECT_EQ(Sorted({Entry("Twin", "hv_b"), Entry("Twin", "hv_a")}, 0), (std::vector<std::string>{"Twin", "Twin"}));
    // The titles of the twins are equal, so the sorted list above cannot show which came first;
    // comparing the entries directly does.
    EXPECT_TRUE(ZvkMapEntryLess(Entry("Twin", "hv_a"), Entry("Twin", "hv_b"), 0));
    EXPECT_TRUE(ZvkMapEntryLess(Entry("Twin", "hv_b"), Entry("Twin", "hv_a"), 1));
}

TEST(QuickMapOrder, AuthorsComeOnlyFromAMapByCredit)
{
    // Covers the parts of the credit rule: text in brackets is dropped, letter case and extra
    // blanks do not matter, "by" without "map" does not count, and a name that is empty once the
    // brackets are gone gives Unknown.
    FZvkCourseCatalog::Get().MergeServerCourses({Described("hv_cred_a", "A", "map by Vell (remixed)"), Described("hv_cred_b", "B", "Map By  Vell "),
                                                 Described("hv_cred_c", "C", "by Vell"), Described("hv_cred_d", "D", "map by  (nobody)")});
    const struct
    {
        const char* Id;
        const char* Author;
    } Cases[] = {{"hv_cred_a", "Vell"}, {"hv_cred_b", "Vell"}, {"hv_cred_c", "Unknown"}, {"hv_cred_d", "Unknown"}, {"hv_not_known", "Unknown"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkCourseAuthor(Case.Id), Case.Author) << Case.Id;
}

TEST(QuickMapChoosers, TheServersListPagesAndAPickCallsTheVoteOnTheServer)
{
    FChooserStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Menu->ShowPage(EZvkQuickPage::Maps);
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Menu->GetPageTitle(), "Choose the next map");
    EXPECT_EQ(Stage.Driver.TextOf("VoteMapCount"), "35 maps  \xC2\xB7  Select a map to call a vote");
    // The 35 offered courses split into a page of 30 and a page of 5.
    EXPECT_EQ(Stage.CountRows("VoteMap_"), 30) << "a page holds 30 rows";
    EXPECT_EQ(Stage.Driver.TextOf("MapPageText"), "Page 1 of 2");
    EXPECT_FALSE(Stage.Driver.Find("VoteMap_hv_lap_01")->IsEnabled()) << "the room's course cannot be called";
    EXPECT_FALSE(Stage.Driver.Find("MapPrev")->IsEnabled());

    ASSERT_TRUE(Stage.Driver.Click("MapNext"));
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.CountRows("VoteMap_"), 5);
    EXPECT_EQ(Stage.Driver.TextOf("MapPageText"), "Page 2 of 2");
    EXPECT_FALSE(Stage.Driver.Find("MapNext")->IsEnabled());
    // Keys go to the focused widget, so the menu needs the focus before PageUp can turn the page.
    Stage.Driver.GetApp().SetKeyboardFocus(Stage.Menu);
    ASSERT_TRUE(Stage.Driver.PressKey("PageUp"));
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Menu->GetMapPage(), 0);

    // A search in capitals finds lower-case ids and starts again on page one.
    Stage.Menu->OnMapSearchChanged("  LAP_3");
    Stage.Driver.Frame();
    // The blanks round the search are dropped and the rest is found inside the id: "lap_3" is in
    // hv_lap_30 to hv_lap_35 but not in hv_lap_03.
    EXPECT_EQ(Stage.Menu->GetShownCourseIds(), (std::vector<std::string>{"hv_lap_30", "hv_lap_31", "hv_lap_32", "hv_lap_33", "hv_lap_34", "hv_lap_35"}));
    EXPECT_EQ(Stage.Driver.TextOf("MapPageText"), "Page 1 of 1");

    ASSERT_TRUE(Stage.Driver.Click("VoteMap_hv_lap_33"));
    // The click only sends the vote; the scripted server hears it once the session is pumped.
    Stage.Session.Pump();
    const std::vector<hv::FZvkJson> Calls = Stage.Session.Heard("callvote");
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].value("kind", ""), "map");
    EXPECT_EQ(Calls[0].value("course", ""), "hv_lap_33");
    EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{"close"}) << "a called vote closes the menu";

    // The server refuses; its own sentence reaches the player, cleaned.
    Stage.Session.Say({{"type", "error"}, {"message", "Map votes are off\x07 here."}});
    Stage.Session.Pump();
    // The control character turns into a blank and the blank after it stays, hence the two in a
    // row.
    EXPECT_EQ(Stage.Errors, std::vector<std::string>{"Map votes are off  here."});
}

TEST(QuickMapChoosers, SearchesAreCutAndAFilterThatMatchesNothingSaysSo)
{
    FChooserStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Menu->ShowPage(EZvkQuickPage::Maps);
    // No offered id contains a q, so the list stays empty however much of the search is kept.
    Stage.Menu->OnMapSearchChanged(std::string(150, 'q'));
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Menu->GetShownCourseIds().empty());
    EXPECT_TRUE(Stage.Driver.IsShown("VoteNoMaps"));
    EXPECT_EQ(Stage.Driver.TextOf("VoteMapCount"), "0 maps  \xC2\xB7  Select a map to call a vote");
    // With nothing listed there is nothing to draw from.
    EXPECT_FALSE(Stage.Driver.Find("VoteMapRandom")->IsEnabled());

    // Only blanks: every course again, and no filter counts as active, so
    // the random choice leaves the draw to the server.
    Stage.Menu->OnMapSearchChanged("   ");
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Menu->GetShownCourseIds().size(), 35u);
    Stage.Driver.GetApp().SetKeyboardFocus(Stage.Menu);
    // Control and R is the keyboard's way to the random choice, and it too needs the focus on the
    // menu.
    hv::ModifierKeys Control;
    Control.bControl = true;
    ASSERT_TRUE(Stage.Driver.PressKey("R", Control));
    Stage.Session.Pump();
    const std::vector<hv::FZvkJson> Calls = Stage.Session.Heard("callvote");
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].value("kind", ""), "random");
}

TEST(QuickMapChoosers, WithMapSessionsAPickMovesThePlayerThere)
{
    // The server offers map sessions and no votes, which changes the title, the count line and
    // what a click does.
    FChooserStage Stage(hv::FZvkJson::array({"map_sessions"}));
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Menu->ShowPage(EZvkQuickPage::Maps);
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Menu->GetPageTitle(), "Select map");
    EXPECT_EQ(Stage.Driver.TextOf("VoteMapCount"), "35 maps  \xC2\xB7  Choose where you want to race");
    ASSERT_TRUE(Stage.Driver.Click("VoteMap_hv_lap_02"));
    // The pick goes to the host as a course selection with its physics mode; the empty list of
    // votes below confirms that the server was not asked.
    EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{"select hv_lap_02 CPM"});
    Stage.Session.Pump();
    EXPECT_TRUE(Stage.Session.Heard("callvote").empty());
}

TEST(QuickMapChoosers, TheAuthorFilterMergesSpellingsAndServerTitlesAreShownSafely)
{
    // A server title with an escape sequence, a line break and far more letters than a row can
    // show.
    const std::string Hostile = "Evil\x1b[2J\nTitle" + std::string(200, 'W');
    FZvkCourseCatalog::Get().MergeServerCourses({Described("hv_lap_04", "Four", "map by Rook"), Described("hv_lap_05", "Five", "map by ROOK (v2)"),
                                                 Described("hv_lap_06", Hostile, "map by Wren")});
    FChooserStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Menu->ShowPage(EZvkQuickPage::Maps);
    Stage.Driver.Frame();
    // "Rook" and "ROOK (v2)" merge under the first spelling. The 32 courses without a credit share
    // Unknown, and All authors stands at index 0.
    EXPECT_EQ(Stage.Menu->GetMapAuthorOptions(), (std::vector<std::string>{"All authors", "Rook", "Unknown", "Wren"}));
    Stage.Menu->OnAuthorChosen(1);
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Menu->GetShownCourseIds(), (std::vector<std::string>{"hv_lap_04", "hv_lap_05"}));
    // Index 3 is Wren, whose only course has the hostile title.
    Stage.Menu->OnAuthorChosen(3);
    Stage.Driver.Frame();
    const std::string Shown = ZvkLabelOf(Stage.Driver, "VoteMap_hv_lap_06");
    EXPECT_EQ(Shown.find_first_of("\x1b\n"), std::string::npos) << Shown;
    // The escape character and the line break each become one blank. That makes 14 characters up
    // to the end of "Title" and leaves 50 for the rest of the 64.
    EXPECT_EQ(Shown.rfind("Evil [2J Title", 0), 0u) << Shown;
    EXPECT_EQ(Shown.size(), 64u) << "the title is cut to one line's worth";
}

TEST(QuickMapChoosers, OfflineTheLocalListLoadsACourseAndOnlineItOnlyShowsThem)
{
    // Three course files in the test profile's maps folder.
    const std::filesystem::path Maps(FZvkCourseCatalog::GetMapsDir());
    std::filesystem::create_directories(Maps);
    for (const char* Name : {"hv_local_alpha", "hv_local_beta", "hv_local_gamma"})
        std::ofstream(Maps / (std::string(Name) + ".map")) << "course";
    // The catalogue may have scanned the folder before these files were written; without the mark
    // it could go on listing the old contents.
    FZvkCourseCatalog::Get().MarkForRescan();

    auto Host = std::make_shared<FZvkQuickTestHost>();
    Host->Course = "hv_local_beta";
    hv::UiDriver Driver;
    auto Menu = SZvkQuickMenu::Make(Host);
    Driver.AddLayer(Menu, 60);
    Menu->ShowPage(EZvkQuickPage::ChangeMap);
    Driver.Frame();
    const std::vector<std::string> Local = Menu->GetShownCourseIds();
    // Other courses may be installed too, so the test looks for its own and compares against Count
    // instead of a fixed number.
    ASSERT_NE(std::find(Local.begin(), Local.end(), "hv_local_alpha"), Local.end());
    const size_t Count = Local.size();
    EXPECT_EQ(Driver.TextOf("ChangeMapCount"), std::to_string(Count) + (Count == 1 ? " map" : " maps"));
    EXPECT_FALSE(Driver.Find("ChangeMap_hv_local_beta")->IsEnabled()) << "the course being raced";
    // The current course stays in the list, marked and disabled, so the player can see where they
    // are.
    EXPECT_NE(ZvkLabelOf(Driver, "ChangeMap_hv_local_beta").find("  (current)"), std::string::npos);
    ASSERT_TRUE(Driver.Click("ChangeMap_hv_local_alpha"));
    EXPECT_EQ(Host->Calls, std::vector<std::string>{"select hv_local_alpha CPM"});

    // A search of one letter case finds the other; a change of case alone rebuilds nothing.
    Menu->OnChangeMapFilterChanged("LOCAL_ALPHA");
    Driver.Frame();
    EXPECT_EQ(Menu->GetShownCourseIds(), std::vector<std::string>{"hv_local_alpha"});
    EXPECT_EQ(Driver.TextOf("ChangeMapCount"), "1 map");
    const auto Row = Driver.Find("ChangeMap_hv_local_alpha");
    Menu->OnChangeMapFilterChanged("local_alpha");
    // Compares the widget itself, not its text: a rebuilt list would hold a new row under the same
    // tag.
    EXPECT_EQ(Driver.Find("ChangeMap_hv_local_alpha"), Row);

    Menu->OnChangeMapFilterChanged("beta");
    Driver.Frame();
    // The list is not empty here, but a random choice needs at least one course other than the
    // current one.
    EXPECT_FALSE(Driver.Find("ChangeMapRandom")->IsEnabled()) << "only the course being raced is listed";
    Menu->OnChangeMapFilterChanged(std::string("zz") + std::string(150, 'x'));
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("ChangeMapNoMaps"));
    EXPECT_EQ(Driver.TextOf("ChangeMapCount"), "0 maps");

    // Reopening empties the search; online every row only shows.
    Menu->ShowPage(EZvkQuickPage::Race);
    Menu->ShowPage(EZvkQuickPage::ChangeMap);
    Driver.Frame();
    EXPECT_EQ(Menu->GetShownCourseIds().size(), Count);
    FZvkLobbyClient Client;
    Host->Client = &Client;
    // The host goes online while the page is open. One frame without another ShowPage is enough to
    // disable the rows and the random button, so both follow the host's state live.
    Host->bOnline = true;
    Driver.Frame();
    EXPECT_FALSE(Driver.Find("ChangeMap_hv_local_alpha")->IsEnabled());
    EXPECT_FALSE(Driver.Find("ChangeMapRandom")->IsEnabled());
}
