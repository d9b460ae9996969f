#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/MainMenu/Servers/ZvkServersPage.h"
#include "Game/MainMenu/Servers/Tests/ZvkServersStandIn.h"
#include "Game/MainMenu/Shell/Tests/ZvkMainMenuTestFixture.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace
{
// UTF-8 bytes for a space and an up triangle, then a space and a down triangle, as they follow the
// caption of the sorted column.
const std::string Up = " \xE2\x96\xB2";
const std::string Down = " \xE2\x96\xBC";

class FZvkServersPageTest : public FZvkDesktopWidgetTest
{
protected:
    // Each status becomes one server, so Fleet->Servers keeps the order of Statuses whatever order
    // the rows have. A failed ASSERT leaves this helper, not the test that called it.
    void Start(std::vector<hv::FZvkJson> Statuses)
    {
        // The fleet comes first: the browser needs the master's port, which is known once its
        // listener exists.
        Fleet = std::make_unique<FZvkServersFleet>(std::move(Statuses));
        ASSERT_TRUE(Fleet->Master->IsListening());
        Host = std::make_shared<FZvkServersTestHost>();
        Host->Browser = std::make_shared<FZvkServerBrowser>(Fleet->MasterAddress(), FZvkLineRequest::FClock{});
        SZvkServersPage::FArguments Arguments;
        Arguments.Host = Host;
        // The page calls this whenever it wants the answer, so a test can change bDirty later
        // without building a new page.
        Arguments.IsSettingsDirty = [this] { return bDirty; };
        Page = Place(SZvkServersPage::Make(std::move(Arguments)), 0.0f, 0.0f, 1400.0f, 900.0f);
        // Opening the page asked the master server.
        ASSERT_TRUE(Host->Browser->IsRefreshing());
        // This wait means something only because the refresh was seen running just before;
        // otherwise it could end on its first pass, before any reply.
        ASSERT_TRUE(PumpUntil([this] { return !Host->Browser->IsRefreshing(); }));
    }
    // Steps the stand-ins, the browser and the page until Done, or gives up
    // after a few seconds.
    bool PumpUntil(const std::function<bool()>& Done)
    {
        // A steady clock keeps the limit at five seconds even if the system time is changed during
        // the run.
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < Deadline)
        {
            // Servers and browser share this thread, so a request is answered only if both are
            // stepped in turn.
            Fleet->Step();
            Host->Browser->Tick();
            // Done runs before the page is polled, so a condition on the page sees its state from
            // the last poll. On success the poll and the frame bring the widgets up to date; on a
            // timeout neither happens.
            if (Done())
            {
                Page->Poll();
                Driver.Frame();
                return true;
            }
        }
        return false;
    }
    // Index is the position on screen, not the index in Fleet->Servers. A missing row reads "(no
    // row)", while a row without the tagged cell reads as an empty string.
    std::string Row(int32_t Index, const std::string& CellTag) const
    {
        const std::shared_ptr<hv::Widget> Found = Driver.Find(ZvkMakeIndexedName("ServerRow", Index));
        if (!Found)
            return "(no row)";
        std::string Text;
        ZvkVisitWidgets(Found, [&](const hv::Widget& Each) {
            if (Each.Tag == CellTag)
                Text = Each.GetReadableText();
        });
        return Text;
    }
    // The first text shown at or under the tagged widget.
    std::string Shown(const std::string& Tag) const
    {
        std::string Text;
        // The visitor is called for later widgets too, so the empty check is what keeps the first
        // text block that has any text.
        ZvkVisitWidgets(Driver.Find(Tag), [&](const hv::Widget& Each) {
            if (Text.empty() && dynamic_cast<const hv::TextBlock*>(&Each))
                Text = Each.GetReadableText();
        });
        return Text;
    }
    // The count comes from the page's list and the names from the widgets, so a listed row that
    // was not drawn shows up as "(no row)".
    std::vector<std::string> Names() const
    {
        std::vector<std::string> Out;
        for (int32_t Index = 0; Index < static_cast<int32_t>(Page->GetList().Rows.size()); ++Index)
            Out.push_back(Row(Index, "ServerName"));
        return Out;
    }
    // The extra frame lets the page rebuild what the click changed before the test reads it.
    void Click(const std::string& Tag)
    {
        ASSERT_TRUE(Driver.Click(Tag)) << Tag;
        Driver.Frame();
    }

    std::unique_ptr<FZvkServersFleet> Fleet;
    std::shared_ptr<FZvkServersTestHost> Host;
    std::shared_ptr<SZvkServersPage> Page;
    // Stands for settings not yet applied; the page reads it through IsSettingsDirty.
    bool bDirty = false;
};
}

TEST_F(FZvkServersPageTest, TheListSortsFiltersAndKeepsItsSelectionAgainstAStandInMaster)
{
    // Players of 3 in 4, 0 in 8 and 4 in 4 give one part-filled, one empty and one full server, so
    // each filter has exactly one to remove.
    Start({ZvkStandInStatus("Alpha", 3, 4, "de"), ZvkStandInStatus("Bravo", 0, 8, "us"), ZvkStandInStatus("Charlie", 4, 4, "")});
    EXPECT_EQ(Driver.TextOf("ServerAnswered"), "3 of 3 servers answered");
    EXPECT_EQ(Page->GetList().Rows.size(), 3u);
    EXPECT_FALSE(Driver.IsShown("ServerListEmpty"));
    // Pings to the loopback differ by chance: sort by players for a known order.
    Click("ServerSort_Players");
    // The first click puts the most players on top, 4, 3, 0, and that order carries the up mark.
    EXPECT_EQ(Shown("ServerSort_Players"), "Players" + Up);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Charlie", "Alpha", "Bravo"}));
    EXPECT_EQ(Row(0, "ServerPlayerCount"), "4 / 4");
    EXPECT_EQ(Row(1, "RoomCountry"), "Germany");
    EXPECT_EQ(Row(2, "RoomCountry"), "United States");
    EXPECT_EQ(Row(0, "RoomCountry"), "\xE2\x80\x94") << "no country given";

    // The page picked the first row by itself; the sort kept it on its server.
    const std::string Picked = Page->GetList().SelectedKey();
    ASSERT_NE(Page->GetList().SelectedPort, 0);
    // The addresses stand in the order of the sorted rows: Charlie is server 2, Alpha 0 and Bravo
    // 1. A position in this list is therefore a row number. Which server was picked depends on the
    // first pings, so the test looks it up instead of expecting a name.
    const std::vector<std::string> Ports = {"127.0.0.1:" + std::to_string(Fleet->Servers[2]->Port()),
                                            "127.0.0.1:" + std::to_string(Fleet->Servers[0]->Port()),
                                            "127.0.0.1:" + std::to_string(Fleet->Servers[1]->Port())};
    const auto At = std::find(Ports.begin(), Ports.end(), Picked);
    ASSERT_NE(At, Ports.end());
    EXPECT_TRUE(Page->GetServerListView()->IsSelected(static_cast<int32_t>(At - Ports.begin())));
    // Opening the page already asked this server, so only a rise above this count proves that the
    // click sent a new request.
    const int32_t HeardBefore = Fleet->Servers[0]->Heard;
    ASSERT_TRUE(Driver.Click(ZvkMakeIndexedName("ServerRow", 1)));
    Driver.Frame();
    EXPECT_EQ(Page->GetList().SelectedKey(), "127.0.0.1:" + std::to_string(Fleet->Servers[0]->Port()));
    // Both conditions are needed: Heard rises when the server has read the request, while the
    // browser may still be waiting for the reply.
    ASSERT_TRUE(PumpUntil([&] { return Fleet->Servers[0]->Heard > HeardBefore && !Host->Browser->IsRefreshing(); }))
        << "a click asks the server again";

    // A second click on the same column turns the order round to 0, 3, 4.
    Click("ServerSort_Players");
    EXPECT_EQ(Shown("ServerSort_Players"), "Players" + Down);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bravo", "Alpha", "Charlie"}));
    EXPECT_TRUE(Page->GetServerListView()->IsSelected(1)) << "the selection moved with Alpha";

    Click("ServerHideFull");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bravo", "Alpha"})) << "Charlie is full";
    // Empty servers are shown at first, so this click turns them off and Bravo goes. Alpha moves
    // from row 1 to row 0 and must stay selected.
    Click("ServerShowEmpty");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha"}));
    EXPECT_TRUE(Page->GetServerListView()->IsSelected(0));
    // The count ignores the filters: with one row left it still gives 3 servers and 3 + 0 + 4 = 7
    // players.
    EXPECT_EQ(ZvkServerCountText(Host->Browser.get()), "3 servers \xC2\xB7 7 players");
}

TEST_F(FZvkServersPageTest, ThePlayersOfTheSelectedServerAndItsDetails)
{
    Start({ZvkStandInStatus("Alpha", 2, 4, "de"), ZvkStandInStatus("Bravo", 0, 8, "")});
    // Sorting by players fixes the rows, Alpha with 2 above Bravo with 0, so the row numbers below
    // do not depend on pings.
    Click("ServerSort_Players");
    ASSERT_EQ(Names(), (std::vector<std::string>{"Alpha", "Bravo"}));
    ASSERT_TRUE(Driver.Click(ZvkMakeIndexedName("ServerRow", 0)));
    ASSERT_TRUE(PumpUntil([&] { return !Host->Browser->IsRefreshing(); }));
    EXPECT_EQ(TextsReading("Players on Alpha (2)").size(), 1u) << "the group's caption";
    ASSERT_EQ(Page->GetList().PlayerRows.size(), 2u);
    EXPECT_EQ(Driver.TextOf("ServerPlayerRow_0"), "");
    std::vector<std::string> Bests;
    // Cells are gathered in the order they are visited, so the expected list checks the order of
    // the players and of the columns as well as the texts.
    ZvkVisitWidgets(Driver.Find("ServerPlayers"), [&](const hv::Widget& Each) {
        if (Each.Tag == "ServerPlayerBest" || Each.Tag == "ServerPlayerName" || Each.Tag == "ServerPlayerMode")
            Bests.push_back(Each.GetReadableText());
    });
    // 61.25 s and 62.25 s; FLUX shows as HALV.
    EXPECT_EQ(Bests, (std::vector<std::string>{"A0", "HALV", "1:01.250", "A1", "HALV", "1:02.250"}));
    EXPECT_FALSE(Driver.IsShown("ServerNoPlayers"));
    EXPECT_EQ(Driver.TextOf("ServerWhere"), "Germany \xC2\xB7 Frankfurt");
    EXPECT_EQ(Driver.TextOf("ServerAddressLine"), "CPM room");

    // The fleet is not stepped here, so Bravo cannot answer again; its details have to come from
    // the reply it gave earlier.
    ASSERT_TRUE(Driver.Click(ZvkMakeIndexedName("ServerRow", 1)));
    Driver.Frame();
    Page->Poll();
    Driver.Frame();
    EXPECT_EQ(TextsReading("Players on Bravo (0)").size(), 1u);
    EXPECT_TRUE(Driver.IsShown("ServerNoPlayers"));
    EXPECT_EQ(Driver.TextOf("ServerWhere"), "Location not given");

    // The course is offered for download: Join joins, unless settings wait.
    ASSERT_TRUE(PumpUntil([&] { return !Host->Browser->IsRefreshing(); }));
    bDirty = true;
    Driver.Frame();
    EXPECT_FALSE(Driver.Find("JoinServer")->IsEnabled());
    // Called directly because the button is disabled: the method itself has to refuse and leave
    // the note.
    Page->JoinSelected();
    EXPECT_TRUE(Host->Joins.empty());
    EXPECT_EQ(Page->GetNote(), "Apply or discard your settings before joining a server.");
    bDirty = false;
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("ServerDisconnect")) << "not on a server";
    Click("JoinServer");
    EXPECT_EQ(Host->Joins, std::vector<std::string>{"127.0.0.1:" + std::to_string(Fleet->Servers[1]->Port())});

    // On it now: the row carries the joined tag and Join says so.
    Host->bOnline = true;
    // With bOnline, these fields feed the host's IsOnline and GetRememberedServer. They name
    // Bravo, the server in row 1.
    Host->OnHost = "127.0.0.1";
    Host->OnPort = Fleet->Servers[1]->Port();
    Driver.Frame();
    EXPECT_EQ(Shown("JoinServer"), "Connected");
    EXPECT_FALSE(Driver.Find("JoinServer")->IsEnabled());
    ASSERT_TRUE(Driver.DoubleClick(ZvkMakeIndexedName("ServerRow", 1)));
    EXPECT_EQ(Host->Joins.size(), 1u) << "a double click on the server the player is on does nothing";
    ASSERT_TRUE(Driver.DoubleClick(ZvkMakeIndexedName("ServerRow", 0)));
    EXPECT_EQ(Host->Joins.size(), 2u) << "a double click joins another";
    ASSERT_TRUE(Driver.IsShown("ServerDisconnect"));
    Click("ServerDisconnect");
    // LeaveServer writes "left" into the same list as the joins, so the last entry shows that
    // leaving came after both of them.
    EXPECT_EQ(Host->Joins.back(), "left");
}

// Start is not used here because it gives the host a browser before the page exists.
TEST_F(FZvkServersPageTest, ABrowserThatArrivesLaterFillsTheListWithinAFewFrames)
{
    Fleet = std::make_unique<FZvkServersFleet>(std::vector<hv::FZvkJson>{ZvkStandInStatus("Alpha", 1, 4, "de")});
    Host = std::make_shared<FZvkServersTestHost>();
    SZvkServersPage::FArguments Arguments;
    Arguments.Host = Host;
    Page = Place(SZvkServersPage::Make(std::move(Arguments)), 0.0f, 0.0f, 1400.0f, 900.0f);
    EXPECT_EQ(Driver.TextOf("ServerAnswered"), "Server list unavailable");
    EXPECT_FALSE(Driver.Find("RefreshServers")->IsEnabled());

    Host->Browser = std::make_shared<FZvkServerBrowser>(Fleet->MasterAddress(), FZvkLineRequest::FClock{});
    Driver.Frame();
    // A browser that turns up after the page was opened is noticed within one frame, but the list
    // waits for the player to press refresh.
    EXPECT_EQ(Driver.TextOf("ServerAnswered"), "Refresh to find servers");
    Click("RefreshServers");
    EXPECT_EQ(Driver.TextOf("ServerListEmpty"), "Looking for servers\xE2\x80\xA6");
    // PumpUntil would poll the page and hide what is tested. This helper steps only the sockets
    // and the browser, so the rows are still empty afterwards.
    ASSERT_TRUE(ZvkPumpFleetUntil(*Fleet, *Host->Browser, [this] { return !Host->Browser->IsRefreshing(); }));
    // Only frames now: the page's own poll finds the new revision.
    EXPECT_TRUE(Page->GetList().Rows.empty());
    // The page may take a few frames to look at the browser again; twelve is the limit this test
    // allows.
    for (int32_t Frame = 0; Frame < 12; ++Frame)
        Driver.Frame();
    ASSERT_EQ(Names(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(Driver.TextOf("ServerAnswered"), "1 of 1 server answered");
    EXPECT_EQ(ZvkServerCountText(Host->Browser.get()), "1 server \xC2\xB7 1 player");
    // A result of 0 from rfind with position 0 means the text starts with this; the time that
    // follows differs from run to run.
    EXPECT_EQ(ZvkServerRefreshedText(Host->Browser.get()).rfind("Ping measured to first byte \xC2\xB7 refreshed ", 0), 0u);
    EXPECT_EQ(Page->GetList().PlayerRows.size(), 1u) << "the answered first row was picked and its players shown";
}

TEST_F(FZvkServersPageTest, DirectConnectTakesAnAddressAndRefusesABadOneWithASentence)
{
    // With no statuses the master still answers, with an empty list, which reads differently from
    // having no browser.
    Start({});
    EXPECT_EQ(Driver.TextOf("ServerAnswered"), "No servers are listed right now");
    EXPECT_TRUE(Driver.IsShown("ServerListEmpty"));
    EXPECT_EQ(Driver.TextOf("ServerListEmpty"), "No servers to show. Refresh, or connect by address.");
    EXPECT_EQ(Driver.TextOf("ServerWhere"), "No server picked");
    EXPECT_FALSE(Driver.Find("JoinServer")->IsEnabled());

    EXPECT_FALSE(Driver.IsShown("ServerAddressGroup"));
    Click("ServerDirectToggle");
    EXPECT_TRUE(Driver.IsShown("ServerAddressGroup"));
    EXPECT_EQ(Shown("ServerDirectToggle"), "Hide address fields");

    struct FCase
    {
        std::string Address;
        std::string Port;
        // The address the host should be asked to join, or empty if the input must be refused.
        std::string Joined;
    };
    // The cases share one page and run in order, so the fields carry over from one to the next. A
    // port in the address beats the port field, as 28000 does over 27970, and 70000 is refused for
    // being above 65535.
    const FCase Cases[] = {
        {"play.example.org", "27970", "play.example.org:27970"},
        {"10.0.0.9:28000", "27970", "10.0.0.9:28000"},
        {"not a host!", "27970", ""},
        {"a.example:70000", "27970", ""},
        // Each change is taken alone: letters leave the last port.
        {"b.example", "abc", "b.example:27970"},
    };
    for (const FCase& Case : Cases)
    {
        Host->Joins.clear();
        // The first pair fixes the element type, which lets the second be written as plain braces.
        for (const auto& [Tag, Text] : {std::pair{"LobbyAddress", Case.Address}, {"LobbyPort", Case.Port}})
        {
            // Typed as the player would: the field takes the text as it changes.
            ASSERT_TRUE(Driver.Click(Tag)) << Tag;
            // Control+A and BackSpace remove what the previous case typed; without them the new
            // text would be added to the old.
            hv::ModifierKeys Control;
            Control.bControl = true;
            Driver.PressKey("A", Control);
            Driver.PressKey("BackSpace");
            Driver.Type(Text);
        }
        Driver.Frame();
        Click("ServerConnect");
        if (Case.Joined.empty())
        {
            EXPECT_TRUE(Host->Joins.empty()) << Case.Address;
            EXPECT_EQ(Driver.TextOf("ServerJoinNote"), "That is not a server address. Type a host name or an IP address, and a port of 1 to "
                                                       "65535 after a colon if it needs one.")
                << Case.Address;
        }
        else
        {
            EXPECT_EQ(Host->Joins, std::vector<std::string>{Case.Joined}) << Case.Address;
            // The case after a refused address also checks that a valid one takes the old note
            // away.
            EXPECT_FALSE(Driver.IsShown("ServerJoinNote")) << Case.Address;
        }
    }
}

TEST_F(FZvkMainMenuTest, TheServersWindowShowsThePageAndSaysWhenThereIsNoBrowser)
{
    Open(false);
    Menu->SetPage(EZvkMenuPage::Servers);
    Driver.Frame();
    ASSERT_NE(Driver.Find("MenuServers"), nullptr);
    EXPECT_EQ(Driver.TextOf("ServerAnswered"), "Server list unavailable");
    EXPECT_EQ(Driver.TextOf("ServerCount"), "0 servers \xC2\xB7 0 players") << "in the window's status bar";
    EXPECT_EQ(Driver.TextOf("ServerRefreshed"), "Ping measured to first byte");
    EXPECT_EQ(Driver.TextOf("ServerListEmpty"), "No servers to show. Refresh, or connect by address.");
    EXPECT_FALSE(Driver.Find("RefreshServers")->IsEnabled());
    // The width of the details is checked as a range, so small changes in layout do not break the
    // test.
    const float Details = Driver.GeometryOf("ServerDetails").W;
    EXPECT_GE(Details, 400.0f);
    EXPECT_LE(Details, 560.0f);
}

// The selected server's message of the day as its status reply sent it:
// cut to 160 characters, control and direction marks made blanks, the ends
// trimmed; a message of only blanks hides the group.
TEST_F(FZvkServersPageTest, TheServersMessageOfTheDayShowsCutAndCleaned)
{
    // Each letter takes two bytes, so 170 letters are 340 bytes and the expected 160 are 320. A
    // cut that counted bytes would keep only 80 letters.
    std::string Accented;
    for (int Each = 0; Each < 170; ++Each)
        Accented += "\xC3\xA9";
    std::string Cut;
    for (int Each = 0; Each < 160; ++Each)
        Cut += "\xC3\xA9";
    // In the first case the escape, the tab and the direction mark each turn into one blank. The
    // mark follows a real space, hence the two blanks before "room", while "[2J" stays because it
    // is ordinary text.
    const struct
    {
        const char* Name;
        std::string Sent;
        std::string Shown;
    } Cases[] = {
        {"controls and a direction mark", "  Welcome\x1b[2J to\tthe \xE2\x80\xAEroom\x07  ", "Welcome [2J to the  room"},
        {"200 letters", std::string(200, 'a'), std::string(160, 'a')},
        {"170 two-byte letters", Accented, Cut},
        {"only blanks", " \t\x01 ", ""},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Start places a new page for each case, so the last one is cleared first and the tags
        // lead to the new page.
        ClearScreen();
        hv::FZvkJson Status = ZvkStandInStatus("Alpha", 1, 4, "de");
        Status["motd"] = Case.Sent;
        Start({Status});
        ASSERT_TRUE(PumpUntil([&] { return Page->GetList().Rows.size() == 1; }));
        ASSERT_TRUE(PumpUntil([&] { return !Host->Browser->IsRefreshing(); }));
        Driver.Frame();
        EXPECT_EQ(Driver.TextOf("ServerMotdText"), Case.Shown);
        EXPECT_EQ(Driver.IsShown("ServerMotdGroup"), !Case.Shown.empty());
    }
}
