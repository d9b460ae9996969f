/*
 * Drives the quick menu through a UI driver and checks what it shows and what it asks of its host.
 * FMenuStage joins the parts: a scripted session supplies the lobby client, the host hands that
 * client to the menu together with a clock the test can move, and the driver draws frames and
 * sends keys and clicks. Votes, map votes and time limits are fed straight into the client's vote
 * state, stamped with the host's clock, so moving Clock is enough to make them run out. Votes cast
 * and requests to close or leave are recorded as strings in order, which lets a test compare the
 * whole sequence.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace
{
// The front end's answers over a lobby client a scripted server on
// 127.0.0.1 talks to, with a clock of the test's own.
struct FMenuHost final : IZvkQuickMenuHost
{
    // Borrowed from the session, not owned. While it is null the host reports itself offline,
    // whatever bOnline says.
    FZvkLobbyClient* Client = nullptr;
    bool bOnline = true;
    // Seconds on an arbitrary scale. Only differences count: a 20 s vote received at 1000 ends at
    // 1020.
    double Clock = 1000.0;
    bool bSpectating = false;
    bool bMapVoteShown = false;
    // The course the menu leaves out when it counts what can be voted for.
    std::string Room = "hv_first_steps";
    // Keyed by vote id, so an answer to one vote does not show up under the next.
    std::map<uint32_t, bool> Answers;
    std::vector<std::string> Calls;

    // Going offline also takes the client away, so the menu has to cope with a null client as well
    // as with IsOnline() being false.
    FZvkLobbyClient* GetLobbyClient() const override { return bOnline ? Client : nullptr; }
    bool IsOnline() const override { return bOnline && Client; }
    double Now() const override { return Clock; }
    bool IsSpectating() const override { return bSpectating; }
    std::string GetCourseId() const override { return "hv_first_steps"; }
    std::string GetStyleName() const override { return "LEGACY"; }
    // Carries colour codes on purpose: the header must show plain "Marrow".
    std::string GetPlayerName() const override { return "^1Mar^7row"; }
    std::string GetRoomCourse() const override { return Room; }
    bool IsMapVoteShown() const override { return bMapVoteShown; }
    std::optional<bool> GetVoteAnswer(uint32_t Id) const override
    {
        // A missing id has to stay apart from a stored false, since the vote page words "not
        // voted" and "voted No" differently.
        const auto Found = Answers.find(Id);
        return Found == Answers.end() ? std::nullopt : std::optional<bool>(Found->second);
    }
    void CastVote(bool bYes) override { Calls.push_back(bYes ? "yes" : "no"); }
    void CloseMenu() override { Calls.push_back("close"); }
    void OpenConsole() override { Calls.push_back("console"); }
    void LeaveServer() override { Calls.push_back("leave server"); }
    void LeaveRace() override { Calls.push_back("leave race"); }
    void QuitGame() override { Calls.push_back("quit"); }
};

// Offers two courses in different letter case. With the default room hv_first_steps exactly one of
// them, HV_SECOND, can be voted for.
hv::FZvkJson Welcome(const hv::FZvkJson& Features)
{
    hv::FZvkJson Made = ZvkTestWelcome(Features);
    Made["courses"] = hv::FZvkJson::array({"hv_first_steps", "HV_SECOND"});
    return Made;
}

// A menu on a full-HD viewport over a welcomed client.
struct FMenuStage
{
    // Declared first and so destroyed last: the host keeps a raw pointer into this session, and
    // the menu reaches the client through the host.
    FZvkScriptedLobbySession Session;
    std::shared_ptr<FMenuHost> Host = std::make_shared<FMenuHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkQuickMenu> Menu;

    explicit FMenuStage(const hv::FZvkJson& Features = hv::FZvkJson::array({"callvote"})) : Session(Welcome(Features))
    {
        // The client must be in place before Make, because making the menu already builds its
        // first page from what the host answers.
        Host->Client = &Session.Client();
        Menu = SZvkQuickMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        Driver.Frame();
    }
    FZvkLobbyVotes& Votes() { return *Session.Client().Votes; }
    // A running vote as the server reports it, received at the host's clock.
    void VoteRuns(hv::FZvkJson Extra = hv::FZvkJson::object())
    {
        // Defaults describe vote 4 with 20 s left. Extra is merged over them key by key, so a test
        // can replace the id or add a kind, caller or eligibility without spelling out the rest.
        hv::FZvkJson Status = {{"type", "vote_status"}, {"id", 4}, {"course", "hv_first_steps"}, {"result", "pending"}, {"yes", 2},
                               {"no", 1},           {"required", 3}, {"seconds_left", 20}};
        for (const auto& [Key, Value] : Extra.items())
            Status[Key] = Value;
        ASSERT_TRUE(Votes().HandleVoteStatus(Status, Host->Clock));
    }
    bool Enabled(const std::string& Tag)
    {
        // A frame is drawn first so that bound enabled states reflect what the test has just
        // changed. A tag that is not on the page counts as disabled.
        Driver.Frame();
        const auto Found = Driver.Find(Tag);
        return Found && Found->IsEnabled();
    }
};
}

TEST(QuickMenuClock, SecondsRoundUpAndHoursGetTheirOwnField)
{
    // Fractions round up before the split into fields, so 599.4 becomes 600 and reads "10:00", and
    // 10799.5 becomes 10800 and reads "3:00:00". Negative input is held at zero.
    const struct
    {
        double Seconds;
        const char* Text;
    } Cases[] = {{0.0, "0:00"}, {0.2, "0:01"}, {59.0, "0:59"}, {60.0, "1:00"}, {599.4, "10:00"}, {3599.0, "59:59"}, {3600.0, "1:00:00"},
                 {9600.0, "2:40:00"}, {10799.5, "3:00:00"}, {-4.0, "0:00"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkFormatClock(Case.Seconds), Case.Text) << Case.Seconds;
}

TEST(QuickMenu, EscapeWalksBackToTheRaceAndOutOfTheMenu)
{
    const struct
    {
        const char* Name;
        bool bMapSessions;
        EZvkQuickPage From;
        EZvkQuickPage To;
    } Cases[] = {
        {"new map", false, EZvkQuickPage::NewMap, EZvkQuickPage::CallVote}, {"extend", false, EZvkQuickPage::Extend, EZvkQuickPage::CallVote},
        {"maps, vote server", false, EZvkQuickPage::Maps, EZvkQuickPage::NewMap}, {"maps, map sessions", true, EZvkQuickPage::Maps, EZvkQuickPage::Race},
        {"call vote", false, EZvkQuickPage::CallVote, EZvkQuickPage::Race},      {"vote", false, EZvkQuickPage::Vote, EZvkQuickPage::Race},
        {"quit", false, EZvkQuickPage::Quit, EZvkQuickPage::Race},               {"change map", false, EZvkQuickPage::ChangeMap, EZvkQuickPage::Race},
        {"live streaming", false, EZvkQuickPage::LiveStreaming, EZvkQuickPage::Race},
    };
    for (const auto& Case : Cases)
    {
        // The Maps page has two ways back, chosen by the map_sessions feature: to the race page
        // with it, to the new map page without it.
        FMenuStage Stage(Case.bMapSessions ? hv::FZvkJson::array({"callvote", "map_sessions"}) : hv::FZvkJson::array({"callvote"}));
        ASSERT_TRUE(Stage.Session.bReady) << Case.Name;
        Stage.Menu->ShowPage(Case.From);
        // The key press goes to the focused widget, so the menu needs the focus before Escape can
        // reach its key handler.
        Stage.Driver.GetApp().SetKeyboardFocus(Stage.Menu);
        ASSERT_TRUE(Stage.Driver.PressKey("Escape")) << Case.Name;
        EXPECT_EQ(Stage.Menu->GetPage(), int32_t(Case.To)) << Case.Name;
        // Stepping back between pages must not touch the host; closing the menu is left to the
        // race page.
        EXPECT_TRUE(Stage.Host->Calls.empty()) << Case.Name;
    }
    // A new menu starts on the race page, so no ShowPage is needed before Escape.
    FMenuStage Stage;
    Stage.Driver.GetApp().SetKeyboardFocus(Stage.Menu);
    Stage.Driver.PressKey("Escape");
    EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{"close"}) << "the race page closes the menu";
}

TEST(QuickMenu, PagesSwitchAndRebuildAsTheyShouldAndNameThemselves)
{
    FMenuStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    EXPECT_EQ(Stage.Driver.TextOf("QuickName"), "Marrow");
    // The host's style "LEGACY" is shown as "VQ3", and the bytes C2 B7 are the UTF-8 middle dot
    // between the parts.
    EXPECT_EQ(Stage.Driver.TextOf("QuickSub"), "Racing \xC2\xB7 " + ZvkCourseDisplayName("hv_first_steps") + " \xC2\xB7 VQ3");
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "QuickBack"), "Back to race");
    EXPECT_EQ(Stage.Menu->GetPageTitle(), "Online") << "a server without a name";

    // The build count shows whether ShowPage replaced the page's widgets or kept them, which the
    // page number alone cannot tell.
    const int32_t Built = Stage.Menu->GetBuildCount();
    Stage.Menu->ShowPage(EZvkQuickPage::Move);
    EXPECT_EQ(Stage.Menu->GetPage(), int32_t(EZvkQuickPage::Race)) << "the movement page is the race page";
    EXPECT_EQ(Stage.Menu->GetBuildCount(), Built + 1) << "showing the current page rebuilds it";
    Stage.Menu->ShowPage(EZvkQuickPage::Quit);
    Stage.Menu->ShowPage(EZvkQuickPage::Race);
    EXPECT_EQ(Stage.Menu->GetBuildCount(), Built + 1) << "the race page and the quit question share one build";
    Stage.Menu->ShowPage(9);
    EXPECT_EQ(Stage.Menu->GetPageTitle(), "Live streaming");
    Stage.Menu->ShowPage(42);
    EXPECT_EQ(Stage.Menu->GetPage(), 0) << "a number that names no page is the race page";

    Stage.Menu->ShowPage(EZvkQuickPage::Extend);
    Stage.Driver.Frame();
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "QuickBack"), "Back");
    // The footer label follows the host's state: the same race page reads "Back to race" or "Back
    // to spectating".
    Stage.Host->bSpectating = true;
    Stage.Menu->ShowPage(EZvkQuickPage::Race);
    Stage.Driver.Frame();
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "QuickBack"), "Back to spectating");
    EXPECT_EQ(Stage.Driver.TextOf("QuickSub").rfind("Spectating", 0), 0u);
}

TEST(QuickMenu, CallsAreBarredWhileAnythingElseDecidesTheMap)
{
    FMenuStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Menu->ShowPage(EZvkQuickPage::CallVote);
    EXPECT_TRUE(Stage.Enabled("QuickCallVote"));
    EXPECT_TRUE(Stage.Enabled("VoteNewMap")) << "HV_SECOND differs from the room's course";
    EXPECT_FALSE(Stage.Enabled("VoteExtend")) << "no time limit";
    EXPECT_FALSE(Stage.Driver.IsShown("QuickVote")) << "no vote runs";

    // Differs from the offered "HV_SECOND" in letter case only. Course ids compare without regard
    // to case, so this one is excluded and hv_first_steps is what remains.
    Stage.Host->Room = "hv_SECOND";
    Stage.Menu->ShowPage(EZvkQuickPage::NewMap);
    EXPECT_TRUE(Stage.Enabled("VoteRandom")) << "hv_first_steps is another course";
    Stage.Session.Client().RoomCourseIds = {"hv_second", "HV_Second"};
    EXPECT_FALSE(Stage.Enabled("VoteRandom")) << "every offered course is the room's";
    EXPECT_FALSE(Stage.Enabled("VoteSpecified"));
    Stage.Session.Client().RoomCourseIds = {"hv_first_steps", "hv_second"};

    // Each entry changes one condition on a menu that could call a vote just before, so a failure
    // names the condition that was missed.
    const struct
    {
        const char* Name;
        std::function<void(FMenuStage&)> Bar;
    } Bars[] = {
        {"a running vote", [](FMenuStage& S) { S.VoteRuns(); }},
        {"the map vote on screen", [](FMenuStage& S) { S.Host->bMapVoteShown = true; }},
        {"a map vote preparing",
         [](FMenuStage& S) { S.Votes().HandleMapVote({{"type", "mapvote"}, {"phase", "prepare"}, {"id", 2}, {"seconds_left", 9}}, S.Host->Clock); }},
        {"an announced course change",
         [](FMenuStage& S) { S.Votes().HandleNextCourse({{"next_course", "hv_first_steps"}, {"change_seconds", 10}}, S.Host->Clock); }},
        {"offline", [](FMenuStage& S) { S.Host->bOnline = false; }},
    };
    for (const auto& Bar : Bars)
    {
        FMenuStage Barred;
        ASSERT_TRUE(Barred.Session.bReady) << Bar.Name;
        Barred.Menu->ShowPage(EZvkQuickPage::NewMap);
        // Proves the button was enabled beforehand; otherwise the checks after the bar could pass
        // for another reason.
        ASSERT_TRUE(Barred.Enabled("VoteRandom")) << Bar.Name;
        Bar.Bar(Barred);
        EXPECT_FALSE(Barred.Menu->CanCallVote()) << Bar.Name;
        // The page is not shown again after the bar, so this also checks that an open page's
        // buttons follow the change without a rebuild.
        EXPECT_FALSE(Barred.Enabled("VoteRandom")) << Bar.Name;
        EXPECT_FALSE(Barred.Enabled("VoteSpecified")) << Bar.Name;
    }
}

TEST(QuickMenu, ExtendChoicesStopAtThreeHoursOnTheCourse)
{
    FMenuStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Menu->ShowPage(EZvkQuickPage::Extend);
    EXPECT_EQ(Stage.Driver.TextOf("QuickExtendNote"), "This server has no time limit.");
    // A limit exists here but the time left is null. Without a known remainder the three-hour
    // ceiling cannot be checked, so no extension may be offered.
    Stage.Votes().HandleNextCourse({{"time_limit", 1800}, {"time_left", nullptr}}, Stage.Host->Clock);
    EXPECT_EQ(Stage.Menu->GetPage(), int32_t(EZvkQuickPage::Extend));
    EXPECT_FALSE(Stage.Enabled("Extend10")) << "a limit whose time left is unknown";
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickExtendNote"), "This server has no time limit.");

    // 3 hours are 10,800 s: 10 minutes fit under 10,200 s left, 30 under 9,000, 60 under 7,200.
    const struct
    {
        double Left;
        bool b10, b30, b60;
        // The ceiling itself is allowed: 10200 + 600 and 7200 + 3600 both give exactly 10800. With
        // 9600 left, 10 minutes give 10200 and fit, while 30 give 11400 and do not. In the note
        // 125.5 s rounds up to 126, hence "2:06".
        const char* Note;
    } Cases[] = {{9600.0, true, false, false, "2:40:00"}, {10200.0, true, false, false, "2:50:00"}, {10740.0, false, false, false, "2:59:00"},
                 {7200.0, true, true, true, "2:00:00"},   {125.5, true, true, true, "2:06"}};
    for (const auto& Case : Cases)
    {
        Stage.Votes().HandleNextCourse({{"time_limit", 1800}, {"time_left", Case.Left}}, Stage.Host->Clock);
        EXPECT_EQ(Stage.Enabled("Extend10"), Case.b10) << Case.Left;
        EXPECT_EQ(Stage.Enabled("Extend30"), Case.b30) << Case.Left;
        EXPECT_EQ(Stage.Enabled("Extend60"), Case.b60) << Case.Left;
        EXPECT_EQ(Stage.Driver.TextOf("QuickExtendNote"), std::string(Case.Note) + " left on this course. A vote can take it to 3 hours at most.");
    }

    // The call goes to the server and the menu closes.
    Stage.Session.Pump();
    // Drops whatever the session has sent so far, so the comparison below sees the vote call
    // alone.
    Stage.Session.Peer.Received.clear();
    // The last case left 125.5 s on the course, so the 30 minute button is enabled at this point.
    ASSERT_TRUE(Stage.Driver.Click("Extend30"));
    Stage.Session.Pump();
    // The whole line is compared, with its key order and closing newline. No course is sent for an
    // extension.
    EXPECT_EQ(Stage.Session.Peer.Received, R"({"type":"callvote","minutes":30,"kind":"extend"})" "\n");
    EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{"close"});
}

TEST(QuickMenu, TheVotePageFollowsTheRunningVoteAndItsAnswers)
{
    FMenuStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Menu->ShowPage(EZvkQuickPage::Vote);
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteTitle"), "No vote is running.");
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteTally"), "");
    EXPECT_FALSE(Stage.Enabled("VoteYes"));

    // Vote 4 is received at clock 1000 with 20 s to go; the clock steps below are measured against
    // that.
    Stage.VoteRuns({{"caller", "^2Ben^7ny"}, {"kind", "extend"}, {"minutes", 30}});
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteTitle"), "Extend time by 30 minutes");
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteCaller"), "Called by Benny");
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteTally"), "YES 2   NO 1   NEED 3   \xC2\xB7   20 s left");
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteState"), "You have not voted.");
    EXPECT_TRUE(Stage.Enabled("VoteYes"));
    EXPECT_TRUE(Stage.Enabled("VoteNo"));
    EXPECT_TRUE(Stage.Driver.IsShown("QuickVote"));
    EXPECT_FALSE(Stage.Enabled("QuickCallVote"));

    // The key must equal the running vote's id, which VoteRuns sets to 4 by default.
    Stage.Host->Answers[4] = false;
    Stage.Host->Clock += 19.8;
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteState"), "You voted No. You can change it.");
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteTally"), "YES 2   NO 1   NEED 3   \xC2\xB7   1 s left") << "0.2 s before the end";
    // The clock is now 20.1 s past the vote's arrival, just over its 20 s, so the page falls back
    // without any message from the server.
    Stage.Host->Clock += 0.3;
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteTitle"), "No vote is running.") << "the vote has expired";
    EXPECT_EQ(Stage.Driver.TextOf("QuickVoteState"), "");

    // Answering from the page closes the menu.
    Stage.VoteRuns({{"id", 5}, {"kind", "random"}});
    ASSERT_TRUE(Stage.Driver.Click("VoteYes"));
    // The answer has to come before the close, so the order of the two entries is part of the
    // check.
    EXPECT_EQ(Stage.Host->Calls, (std::vector<std::string>{"yes", "close"}));
}

TEST(QuickMenu, F1AndF2AnswerFromAnyPageOnlyWhenThePlayerMay)
{
    const struct
    {
        const char* Name;
        bool bVote;
        bool bEligible;
        const char* Key;
        std::vector<std::string> Calls;
    } Cases[] = {
        {"F1 answers yes", true, true, "F1", {"yes", "close"}},
        {"F2 answers no", true, true, "F2", {"no", "close"}},
        {"not eligible", true, false, "F1", {}},
        {"no vote", false, true, "F2", {}},
    };
    for (const auto& Case : Cases)
    {
        FMenuStage Stage;
        ASSERT_TRUE(Stage.Session.bReady) << Case.Name;
        if (Case.bVote)
            Stage.VoteRuns({{"eligible", Case.bEligible}});
        // A page that has nothing to do with the vote, to show that the keys do not depend on the
        // vote page being open.
        Stage.Menu->ShowPage(EZvkQuickPage::Extend);
        Stage.Driver.Frame();
        Stage.Driver.GetApp().SetKeyboardFocus(Stage.Menu);
        Stage.Driver.PressKey(Case.Key);
        EXPECT_EQ(Stage.Host->Calls, Case.Calls) << Case.Name;
        // A vote the player may not answer still runs and is still shown; the page gives the
        // reason and keeps the buttons disabled.
        if (Case.bVote && !Case.bEligible)
        {
            Stage.Menu->ShowPage(EZvkQuickPage::Vote);
            Stage.Driver.Frame();
            EXPECT_EQ(Stage.Driver.TextOf("QuickVoteState"), "It opened before you joined, so you cannot answer it.");
            EXPECT_FALSE(Stage.Enabled("VoteYes"));
        }
    }
}

TEST(QuickMenu, AMenuWhoseHostIsGoneDoesNothing)
{
    auto Host = std::make_shared<FMenuHost>();
    auto Menu = SZvkQuickMenu::Make(Host);
    // The menu holds its host weakly, so this releases the last owner and every call below meets a
    // host that can no longer be locked.
    Host.reset();
    Menu->GoBack();
    EXPECT_FALSE(Menu->KeyDown("F1"));
    EXPECT_FALSE(Menu->CanCallVote());
    EXPECT_EQ(Menu->CountVotableCourses(), 0);
    EXPECT_EQ(Menu->GetHeaderSubText(), "");
    EXPECT_EQ(Menu->GetPageTitle(), "Local");
}
