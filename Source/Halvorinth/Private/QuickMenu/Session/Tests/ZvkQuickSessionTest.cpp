/*
 * Checks the session texts, the footer and the quit question against a fake host that records what
 * it is asked to do. The text tests call the free functions directly, while the others build a
 * real menu in an FSessionStage and find widgets by tag through the driver. Bound texts and
 * visibility are read after Driver.Frame(), so a test changes the host, client or page, runs a
 * frame and then looks.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// A client the tests fill by hand: nothing here talks to a server.
struct FSessionHost final : IZvkQuickMenuHost
{
    // Borrowed, not owned: whoever sets it must keep the client alive as long as the host is used.
    // Null stands for having no lobby client.
    FZvkLobbyClient* Client = nullptr;
    bool bOnline = false;
    // Host actions in the order they arrive. Tests compare the whole list, so an extra call fails
    // them as surely as a missing one.
    std::vector<std::string> Calls;

    FZvkLobbyClient* GetLobbyClient() const override { return Client; }
    bool IsOnline() const override { return bOnline; }
    double Now() const override { return 100.0; }
    bool IsSpectating() const override { return false; }
    std::string GetCourseId() const override { return "hv_first_steps"; }
    std::string GetStyleName() const override { return "CPM"; }
    std::string GetPlayerName() const override { return "Marrow"; }
    std::string GetRoomCourse() const override { return "hv_first_steps"; }
    bool IsMapVoteShown() const override { return false; }
    std::optional<bool> GetVoteAnswer(uint32_t) const override { return std::nullopt; }
    void CastVote(bool bYes) override { Calls.push_back(bYes ? "yes" : "no"); }
    void CloseMenu() override { Calls.push_back("close"); }
    void OpenConsole() override { Calls.push_back("console"); }
    void LeaveServer() override { Calls.push_back("leave server"); }
    void LeaveRace() override { Calls.push_back("leave race"); }
    void QuitGame() override { Calls.push_back("quit"); }
};

// Replaces the roster instead of adding to it, so Seat 2 followed by Seat 3 leaves three players,
// p0 to p2.
void Seat(FZvkLobbyClient& Client, int32_t Count)
{
    Client.Players.clear();
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        FZvkLobbyPlayer Player;
        Player.Id = "p" + std::to_string(Index);
        Client.Players.push_back(Player);
    }
}

// Keeps the whole setup alive for one test. The menu locks its host from a weak pointer, so the
// shared pointer here is what keeps the host there. Members are destroyed in reverse order, which
// makes Client outlive the menu, the driver and the host that point to it.
struct FSessionStage
{
    FZvkLobbyClient Client;
    std::shared_ptr<FSessionHost> Host = std::make_shared<FSessionHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkQuickMenu> Menu;

    explicit FSessionStage(bool bOnline)
    {
        // Host and client are filled in before the menu is made, because the footer picks its
        // leave button from IsOnline while it is being built.
        Host->Client = &Client;
        Host->bOnline = bOnline;
        Client.ServerName = "Frost Yard";
        Menu = SZvkQuickMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        // A first frame, so that tests can look up widgets and their geometry straight away.
        Driver.Frame();
    }
};
}

// Each row aims at one branch of the text. The offline row still has a named client with players
// and a ping, which proves that being offline outweighs all of them.
TEST(QuickSessionText, NamesTheServerItsSeatsAndPingOrALocalSession)
{
    const struct
    {
        const char* Name;
        bool bOnline;
        bool bClient;
        const char* Server;
        int32_t Players;
        int32_t Limit;
        // Negative means no ping measured yet, while 0 is a real value and must be printed.
        int32_t Ping;
        const char* Text;
    } Cases[] = {
        {"offline", false, true, "Frost Yard", 3, 16, 20, "Local session"},
        {"online without a client", true, false, "", 0, 0, -1, "Local session"},
        {"nameless, no limit", true, true, "", 3, 0, 45, "Online session \xC2\xB7 3 here \xC2\xB7 45 ms"},
        {"limit, no ping yet", true, true, "Frost Yard", 5, 16, -1, "Frost Yard \xC2\xB7 5 / 16"},
        {"empty roster", true, true, "Frost Yard", 0, 16, -1, "Frost Yard"},
        {"a zero ping is a ping", true, true, "Frost Yard", 1, 1, 0, "Frost Yard \xC2\xB7 1 / 1 \xC2\xB7 0 ms"},
    };
    for (const auto& Case : Cases)
    {
        // A new client for each row, so no name, limit or roster carries over from the one before.
        FZvkLobbyClient Client;
        Client.ServerName = Case.Server;
        Client.MaxPlayers = Case.Limit;
        Client.RoundTripMs = Case.Ping;
        Seat(Client, Case.Players);
        FSessionHost Host;
        Host.bOnline = Case.bOnline;
        Host.Client = Case.bClient ? &Client : nullptr;
        EXPECT_EQ(ZvkQuickSessionText(&Host), Case.Text) << Case.Name;
    }
    EXPECT_EQ(ZvkQuickSessionText(nullptr), "Local session") << "no front end left";
}

// The warning hangs on IsOnline alone; a missing host gets the same note as an offline one.
TEST(QuickSessionText, TheQuitNoteWarnsOfLeavingOnlyOnline)
{
    FSessionHost Host;
    EXPECT_EQ(ZvkQuitNoteText(&Host), "Your times, ghosts and settings are already saved.");
    FZvkLobbyClient Client;
    Host.Client = &Client;
    Host.bOnline = true;
    EXPECT_EQ(ZvkQuitNoteText(&Host), "You will leave the server. Your times, ghosts and settings are already saved.");
    EXPECT_EQ(ZvkQuitNoteText(nullptr), "Your times, ghosts and settings are already saved.");
}

// Builds the footer once offline and once online and expects exactly one of the two leave buttons,
// with its own label, width and host call.
TEST(QuickSessionFooter, TheLeaveButtonFitsTheSessionItWasBuiltFor)
{
    const struct
    {
        bool bOnline;
        const char* Shown;
        const char* Absent;
        const char* Label;
        float Width;
        const char* Call;
    } Cases[] = {
        {false, "QuickMainMenu", "QuickLeave", "Leave race", 137.0f, "leave race"},
        {true, "QuickLeave", "QuickMainMenu", "Leave server", 152.0f, "leave server"},
    };
    for (const auto& Case : Cases)
    {
        FSessionStage Stage(Case.bOnline);
        ASSERT_TRUE(Stage.Driver.Find("QuickFoot")) << Case.Label;
        EXPECT_EQ(Stage.Driver.GeometryOf("QuickFoot").H, 44.0f);
        EXPECT_FALSE(Stage.Driver.Find(Case.Absent)) << Case.Label;
        EXPECT_EQ(ZvkLabelOf(Stage.Driver, Case.Shown), Case.Label);
        EXPECT_EQ(Stage.Driver.GeometryOf(Case.Shown).W, Case.Width) << Case.Label;
        EXPECT_EQ(Stage.Driver.GeometryOf("QuickQuit").W, 143.0f);
        EXPECT_EQ(ZvkLabelOf(Stage.Driver, "QuickQuit"), "Quit game\xE2\x80\xA6");

        // Going on or off line while open leaves the button as built.
        Stage.Host->bOnline = !Case.bOnline;
        // The host now reports the opposite state. The click that follows must still make the call
        // the button was built for, so a footer built online asks to leave the server even though
        // the host has gone offline.
        Stage.Driver.Frame();
        EXPECT_FALSE(Stage.Driver.Find(Case.Absent)) << Case.Label;
        ASSERT_TRUE(Stage.Driver.Click(Case.Shown));
        EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{Case.Call});
    }
}

// Changes the client under an open menu and expects the new text after one frame. The first text
// has no ping part because none has been set; the second gains it together with the third player.
TEST(QuickSessionFooter, ThePillFollowsTheRosterWhileOpen)
{
    FSessionStage Stage(true);
    Seat(Stage.Client, 2);
    Stage.Client.MaxPlayers = 8;
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickSessionText"), "Frost Yard \xC2\xB7 2 / 8");
    Seat(Stage.Client, 3);
    Stage.Client.RoundTripMs = 31;
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickSessionText"), "Frost Yard \xC2\xB7 3 / 8 \xC2\xB7 31 ms");
    EXPECT_EQ(Stage.Driver.GeometryOf("QuickLive").H, 30.0f);
}

// Opens the question anew for each way of dismissing it, on a fresh stage, so one way cannot
// affect the next.
TEST(QuickQuitConfirmation, ShowsOverTheRacePageAndEveryWayOutReturnsToIt)
{
    const struct
    {
        const char* Name;
        // Decides how Tag is read: as a key name when true, as the tag of a widget to click when
        // false.
        bool bKey;
        const char* Tag;
    } Ways[] = {{"cancel", false, "QuitNo"}, {"window close", false, "Win.SessionQuit.Close"}, {"escape", true, "Escape"}};
    for (const auto& Way : Ways)
    {
        FSessionStage Stage(true);
        EXPECT_FALSE(Stage.Driver.IsShown("QuickQuitConfirm")) << Way.Name;
        // Taken before the question opens. It must be the same at the end, since the question is
        // laid over the race page and dismissing it uncovers that page again.
        const int32_t Builds = Stage.Menu->GetBuildCount();
        ASSERT_TRUE(Stage.Driver.Click("QuickQuit")) << Way.Name;
        Stage.Driver.Frame();
        EXPECT_EQ(Stage.Menu->GetPage(), int32_t(EZvkQuickPage::Quit));
        EXPECT_TRUE(Stage.Driver.IsShown("QuickQuitConfirm")) << Way.Name;
        EXPECT_EQ(Stage.Driver.TextOf("QuitNote"), "You will leave the server. Your times, ghosts and settings are already saved.");
        EXPECT_FALSE(Stage.Driver.Find("Win.SessionQuit.Minimize")) << "no minimize";
        EXPECT_FALSE(Stage.Driver.Find("Win.SessionQuit.Maximize")) << "no maximize";
        const hv::UiRect Box = Stage.Driver.GeometryOf("Win.SessionQuit");
        EXPECT_EQ(Box.W, 420.0f);
        EXPECT_EQ(Box.H, 190.0f);

        if (Way.bKey)
            ASSERT_TRUE(Stage.Driver.PressKey(Way.Tag)) << Way.Name;
        else
            ASSERT_TRUE(Stage.Driver.Click(Way.Tag)) << Way.Name;
        Stage.Driver.Frame();
        EXPECT_EQ(Stage.Menu->GetPage(), int32_t(EZvkQuickPage::Race)) << Way.Name;
        EXPECT_FALSE(Stage.Driver.IsShown("QuickQuitConfirm")) << Way.Name;
        EXPECT_EQ(Stage.Menu->GetBuildCount(), Builds) << Way.Name << ": the race page is kept, not built again";
        EXPECT_TRUE(Stage.Host->Calls.empty()) << Way.Name << ": nothing quits and the menu stays";
    }
}

// Starts from the vote page, so here the race page does not exist yet when Quit is clicked and one
// build is expected.
TEST(QuickQuitConfirmation, QuitEndsTheGameAndAnotherPageGivesWayToTheRacePage)
{
    FSessionStage Stage(false);
    Stage.Menu->ShowPage(EZvkQuickPage::CallVote);
    Stage.Driver.Frame();
    // Counted after the vote page has been shown, so the one build expected below is the race page
    // alone.
    const int32_t Builds = Stage.Menu->GetBuildCount();
    ASSERT_TRUE(Stage.Driver.Click("QuickQuit"));
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Menu->GetBuildCount(), Builds + 1) << "the race page is built under the question";
    EXPECT_TRUE(Stage.Driver.IsShown("QuickQuitConfirm"));
    EXPECT_EQ(Stage.Driver.TextOf("QuitNote"), "Your times, ghosts and settings are already saved.");
    ASSERT_TRUE(Stage.Driver.Click("QuitYes"));
    // The list holds "quit" and nothing else: confirming neither closes the menu nor leaves the
    // race separately.
    EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{"quit"});
}
