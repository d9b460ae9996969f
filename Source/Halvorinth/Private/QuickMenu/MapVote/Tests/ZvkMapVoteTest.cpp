/*
 * Tests the map vote overlay from its pure helpers up to its widgets. The stage joins a lobby
 * client, fed by a scripted server, to a recording host and a UI driver. Messages change the
 * client's vote state, the overlay reads it through the host, and the driver then shows what is on
 * screen. Key presses and clicks travel the other way, through the host to the client and on to
 * the server.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/QuickMenu/Public/ZvkMapVote.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

namespace
{
// The front end's answers over a lobby client a scripted server on
// 127.0.0.1 talks to; the clock is the test's own unless it follows the
// client's.
struct FVoteHost final : IZvkMapVoteHost
{
    // Not owned. FVoteStage points it at its session's client, and while it is null the host
    // reports no vote.
    FZvkLobbyClient* Client = nullptr;
    // When set, it replaces the real clock for every use of Now(), so a test can stand at an exact
    // moment of the countdown.
    std::optional<double> FixedNow;
    // Records each request in order, which lets a test prove both what the overlay asked for and
    // what it did not.
    std::vector<std::string> Calls;
    std::string ChatKey = "Enter";
    std::string QuickChatKey = "Y";

    const FZvkMapVoteState* GetMapVote() const override { return Client ? Client->Votes->GetMapVote(Now()) : nullptr; }
    double Now() const override { return FixedNow ? *FixedNow : hv::MonotonicSeconds(); }
    void PickOption(int32_t Option) override
    {
        // The call is recorded before the client sees it, so a pick that the client turns down
        // still appears in the list.
        Calls.push_back("pick " + std::to_string(Option));
        if (Client)
            Client->Votes->VoteMapOption(Option, Now());
    }
    void OpenQuickMenu() override { Calls.push_back("quick menu"); }
    std::optional<std::string> FindActionForKey(std::string_view Key) const override
    {
        if (Key == ChatKey)
            return std::string("Chat");
        if (Key == QuickChatKey)
            return std::string("QuickChat");
        return std::nullopt;
    }
    void OpenChat(bool bQuick) override { Calls.push_back(bQuick ? "quick chat" : "chat"); }
    bool NeedsCourseDownload(const std::string& CourseId) const override { return CourseId == "hv_far_away"; }
};

// Builds a message in the "vote" phase. An option may be a bare course id or an object that also
// carries a title, votes or the random mark.
hv::FZvkJson VoteMessage(uint32_t Id, const hv::FZvkJson& Options, double SecondsLeft = 20.0)
{
    return {{"type", "mapvote"}, {"phase", "vote"}, {"id", Id}, {"seconds_left", SecondsLeft}, {"options", Options}};
}

hv::FZvkJson Courses(int32_t Count)
{
    hv::FZvkJson Options = hv::FZvkJson::array();
    for (int32_t Index = 0; Index < Count; ++Index)
        Options.push_back("hv_course_" + std::to_string(Index));
    return Options;
}

// The overlay on a full-HD viewport over a welcomed client.
struct FVoteStage
{
    // Declared first and so destroyed last: the host keeps a raw pointer to this session's client.
    FZvkScriptedLobbySession Session{ZvkTestWelcome(hv::FZvkJson::array({"callvote", "mapvote"}))};
    // The overlay holds its host weakly, so this pointer is what keeps the host alive during a
    // test.
    std::shared_ptr<FVoteHost> Host = std::make_shared<FVoteHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkMapVote> Overlay;

    FVoteStage()
    {
        Host->Client = &Session.Client();
        Overlay = SZvkMapVote::Make(Host);
        Driver.AddLayer(Overlay, 35);
    }
    // Delivers a server message and brings the screen up to date. The order matters: the client
    // must take the message in before Refresh reads the vote, and Frame must come after Refresh
    // has swapped the cards.
    void Hear(const hv::FZvkJson& Message)
    {
        Session.Say(Message);
        Session.Pump();
        Overlay->Refresh();
        Driver.Frame();
    }
    hv::LinearColor FillOf(const std::string& Tag) const
    {
        // A missing tag, or one on another kind of widget, gives a default colour rather than a
        // null access.
        const auto Found = std::dynamic_pointer_cast<hv::Border>(Driver.Find(Tag));
        return Found ? Found->BackgroundTint.Get() : hv::LinearColor{};
    }
};

void ExpectColor(const hv::LinearColor& Got, const char* Css, float Alpha, const char* What)
{
    // Widgets take colours as shown: the colour text's bytes over 255.
    unsigned R = 0, G = 0, B = 0;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(std::sscanf(Css, "#%02x%02x%02x", &R, &G, &B), 3);
    // The tolerance is smaller than one byte step, 1 / 255 = 0.0039, so a colour that is off by
    // one fails.
    EXPECT_NEAR(Got.R, R / 255.0f, 0.003f) << What;
    EXPECT_NEAR(Got.G, G / 255.0f, 0.003f) << What;
    EXPECT_NEAR(Got.B, B / 255.0f, 0.003f) << What;
    EXPECT_NEAR(Got.A, Alpha, 0.003f) << What;
}
}

TEST(MapVoteGrid, CardsShareTheCanvasByTheirNumber)
{
    // Worked by hand: columns n up to 5, else (n + 1) / 2 up to 6; the
    // width is the least of the row's share of 1440, 300, and the column's
    // share of 405 less the 58 of title and frame, stretched to 16:9.
    const struct
    {
        int32_t Options, Columns, Rows;
        float Width, Picture;
    } Cases[] = {
        {1, 1, 1, 300, 169}, {4, 4, 1, 300, 169},  {5, 5, 1, 273, 154},  {6, 3, 2, 240, 135},
        {7, 4, 2, 240, 135}, {11, 6, 2, 225, 127}, {13, 6, 3, 115, 65},  {16, 6, 3, 115, 65},
    };
    for (const auto& Case : Cases)
    {
        // For 13 options, (13 + 1) / 2 = 7 is capped at 6 columns, which makes 3 rows. The height
        // share is ((405 - 36) / 3 - 58) x 16 / 9 = 115.6, hence a width of 115 and a picture of
        // 65.
        const FZvkMapVoteGrid Grid = ZvkMapVoteGrid(Case.Options);
        EXPECT_EQ(Grid.Columns, Case.Columns) << Case.Options;
        EXPECT_EQ(Grid.Rows, Case.Rows) << Case.Options;
        EXPECT_EQ(Grid.CardWidth, Case.Width) << Case.Options;
        EXPECT_EQ(Grid.PictureHeight, Case.Picture) << Case.Options;
    }
}

TEST(MapVoteKeys, DigitRowAndKeypadNameTheFirstElevenCards)
{
    const struct
    {
        const char* Key;
        int32_t Card;
    } Cases[] = {{"One", 0},       {"Nine", 8},       {"Zero", 9},     {"Hyphen", 10}, {"NumPadOne", 0}, {"NumPadZero", 9},
                 {"Subtract", 10}, {"NumPadNine", 8}, {"Equals", -1},  {"A", -1},      {"Add", -1},      {"", -1}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkVoteKeyIndex(Case.Key), Case.Card) << Case.Key;
}

TEST(MapVoteTitles, ServerTitlesStandInForCoursesThisPcDoesNotKnow)
{
    FZvkMapVoteState Vote;
    Vote.Options = {"hv_zz_titled", "random", "hv_zz_untitled", "hv_zz_blank"};
    // The random option has an empty title too, but it is recognised by its id before any title is
    // looked up.
    Vote.Titles = {"Night Canal", "", "", ""};
    EXPECT_EQ(ZvkVoteCardTitle(Vote, 0), "Night Canal");
    EXPECT_EQ(ZvkVoteCardTitle(Vote, 1), "Random Map");
    EXPECT_EQ(ZvkVoteCardTitle(Vote, 2), ZvkCourseDisplayName("hv_zz_untitled"));
    // Four options end at index 3, so 4 is the first index past the end.
    EXPECT_EQ(ZvkVoteCardTitle(Vote, 4), "");
    EXPECT_EQ(ZvkVoteCardTitle(Vote, -1), "");
    Vote.Titles.resize(1);
    EXPECT_EQ(ZvkVoteCardTitle(Vote, 3), ZvkCourseDisplayName("hv_zz_blank")) << "a title list shorter than the options";
    EXPECT_TRUE(ZvkIsRandomVoteOption("RANDOM"));
    EXPECT_FALSE(ZvkIsRandomVoteOption("randoms"));
}

TEST(MapVoteCards, ShowsOnlyInTheVotePhaseWithCardsFromTheServer)
{
    // Walks one vote through its phases: none, prepare, vote and result. The card spacing expected
    // on screen is 318 canvas units times the viewport's scale of 1.2, which is 381.6.
    FVoteStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Overlay->Refresh();
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Driver.IsShown("MapVoteHeader")) << "no vote yet";

    Stage.Hear({{"type", "mapvote"}, {"phase", "prepare"}, {"id", 3}, {"seconds_left", 5}});
    EXPECT_FALSE(Stage.Driver.IsShown("MapVoteHeader")) << "preparing";

    Stage.Hear(VoteMessage(3, hv::FZvkJson::array({hv::FZvkJson{{"course", "hv_zz_canal"}, {"title", "Night Canal"}, {"votes", 1}},
                                                   hv::FZvkJson{{"random", true}}, "hv_far_away"})));
    ASSERT_TRUE(Stage.Driver.IsShown("MapVoteHeader"));
    EXPECT_EQ(Stage.Driver.TextOf("MapVoteHeader"), "VOTE FOR THE NEXT MAP");
    EXPECT_EQ(Stage.Driver.TextOf("MapVoteNote"), "Click a card or press its number. You can change your vote.");
    EXPECT_EQ(Stage.Driver.TextOf("MapVoteFooter"), "CLICK A CARD OR PRESS ITS KEY   \xC2\xB7   ESC MENU   \xC2\xB7   ENTER CHAT");
    EXPECT_EQ(Stage.Driver.TextOf("MapVoteTitle_0"), "Night Canal");
    EXPECT_EQ(Stage.Driver.TextOf("MapVoteTitle_1"), "Random Map");
    EXPECT_TRUE(Stage.Driver.IsShown("MapVoteRandom_1"));
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "MapVoteKey_2"), "3");
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "MapVoteCount_0"), "1 VOTE");
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "MapVoteCount_1"), "0 VOTES");
    EXPECT_TRUE(Stage.Driver.IsShown("MapVoteDownload_2")) << "a course not on this PC";
    // A download badge is built only for a course that needs it, so its absence is tested. The
    // own-pick badge is part of every card and merely collapsed, so that one is tested by
    // visibility.
    EXPECT_EQ(Stage.Driver.Find("MapVoteDownload_0"), nullptr);
    EXPECT_EQ(Stage.Driver.Find("MapVoteDownload_1"), nullptr) << "never on the random card";
    EXPECT_FALSE(Stage.Driver.IsShown("MapVoteMine_0"));
    // Three cards of 300 in one row, 18 apart.
    EXPECT_NEAR(Stage.Driver.GeometryOf("MapVoteCard_1").X - Stage.Driver.GeometryOf("MapVoteCard_0").X,
                (300.0f + 18.0f) * 1080.0f / 900.0f, 0.5f);

    Stage.Hear({{"type", "mapvote"}, {"phase", "result"}, {"id", 3}, {"winner", 0}, {"seconds_left", 3}});
    EXPECT_FALSE(Stage.Driver.IsShown("MapVoteHeader")) << "the result takes the cards down";
    // The cards are removed from the tree, not just hidden with the overlay.
    EXPECT_EQ(Stage.Driver.Find("MapVoteCard_0"), nullptr);
}

TEST(MapVoteCards, KeysPickCardsTheServerHearsAndCountsFollowWithoutARebuild)
{
    FVoteStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    // Twelve options are one more than there are keys, which puts the last card beyond the
    // keyboard's reach.
    Stage.Hear(VoteMessage(8, Courses(12)));
    ASSERT_TRUE(Stage.Driver.IsShown("MapVoteCard_0"));
    EXPECT_EQ(Stage.Driver.Find("MapVoteKey_11"), nullptr) << "the twelfth card has no key";
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "MapVoteKey_10"), "-");
    // Compared later to show that picks and new counts update the existing widgets instead of
    // building them again.
    const int32_t Built = Stage.Overlay->GetBuildCount();
    Stage.Driver.GetApp().SetKeyboardFocus(Stage.Overlay);

    // "Three" is card 2, as cards count from zero. The test sends no new tally before the checks
    // that follow.
    ASSERT_TRUE(Stage.Driver.PressKey("Three"));
    Stage.Session.Pump();
    Stage.Overlay->Refresh();
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Driver.IsShown("MapVoteMine_2"));
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "MapVoteCount_2"), "1 VOTE");
    EXPECT_EQ(Stage.Driver.TextOf("MapVoteNote"), "Your vote: " + ZvkCourseDisplayName("hv_course_2") + ". You can change it.");
    ExpectColor(Stage.FillOf("MapVoteFrame_2"), "#8ce9ee", 1.0f, "the own pick's frame");
    ExpectColor(Stage.FillOf("MapVoteCount_2"), "#8ce9ee", 1.0f, "a counted card's badge");
    ExpectColor(Stage.FillOf("MapVoteCount_3"), "#040a12", 0.88f, "an empty card's badge");
    ExpectColor(Stage.FillOf("MapVoteFrame_3"), "#1e2e3c", 1.0f, "another card's frame");

    // A held key picks nothing more; the keypad's minus is the eleventh card.
    EXPECT_TRUE(Stage.Overlay->OnKeyDown({}, hv::KeyEvent{"Four", {}, true}).IsHandled());
    ASSERT_TRUE(Stage.Driver.PressKey("Subtract"));
    EXPECT_EQ(Stage.Session.Client().Votes->MapVote.MyPick, 10);
    // Picks go out at most so often: the second follows within a few seconds.
    ASSERT_TRUE(Stage.Session.PumpUntil([&] { return Stage.Session.Heard("mapvote").size() >= 2; }));
    // Only the first and last messages are compared, and as exact text, so the order of the JSON
    // fields matters too.
    const auto Sent = Stage.Session.Heard("mapvote");
    EXPECT_EQ(Sent.front().dump(), R"({"type":"mapvote","id":8,"option":2})");
    EXPECT_EQ(Sent.back().dump(), R"({"type":"mapvote","id":8,"option":10})");
    // The held "Four" is missing here although the overlay reported it as handled.
    EXPECT_EQ(Stage.Host->Calls, (std::vector<std::string>{"pick 2", "pick 10"}));

    // The server's tally: counts change, the body stays.
    hv::FZvkJson Counted = VoteMessage(8, Courses(12));
    // Replaces the bare id with an object for the same course. The list of ids stays the same,
    // which is why no rebuild is due.
    Counted["options"][5] = hv::FZvkJson{{"course", "hv_course_5"}, {"votes", 4}};
    Counted["options"][10] = hv::FZvkJson{{"course", "hv_course_10"}, {"votes", 1}};
    Counted["you"] = 10;
    Stage.Hear(Counted);
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "MapVoteCount_5"), "4 VOTES");
    EXPECT_EQ(Stage.Overlay->GetBuildCount(), Built);

    // The same options in another order build the cards again, in that order.
    hv::FZvkJson Reordered = VoteMessage(8, Courses(12));
    std::swap(Reordered["options"][0], Reordered["options"][1]);
    Stage.Hear(Reordered);
    EXPECT_EQ(Stage.Overlay->GetBuildCount(), Built + 1);
    EXPECT_EQ(Stage.Driver.TextOf("MapVoteTitle_0"), ZvkCourseDisplayName("hv_course_1"));
}

TEST(MapVoteCards, EscapeAndChatKeysGoElsewhereAndPickNoCard)
{
    FVoteStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    Stage.Hear(VoteMessage(2, Courses(3)));
    Stage.Driver.GetApp().SetKeyboardFocus(Stage.Overlay);
    // "Two" would otherwise pick card 1, so this shows that the chat binding is looked up before
    // the card keys.
    Stage.Host->ChatKey = "Two";
    EXPECT_TRUE(Stage.Driver.PressKey("Escape"));
    EXPECT_TRUE(Stage.Driver.PressKey("Two")) << "bound to chat, so no pick";
    EXPECT_TRUE(Stage.Driver.PressKey("Y"));
    // "F5" is no chat key and names no card, so the overlay must leave it for others.
    EXPECT_FALSE(Stage.Overlay->OnKeyDown({}, hv::KeyEvent{"F5", {}, false}).IsHandled()) << "other keys travel on";
    EXPECT_EQ(Stage.Host->Calls, (std::vector<std::string>{"quick menu", "chat", "quick chat"}));
    EXPECT_TRUE(Stage.Session.Heard("mapvote").empty());

    // A click is a pick as well.
    ASSERT_TRUE(Stage.Driver.Click("MapVoteCard_1"));
    EXPECT_EQ(Stage.Host->Calls.back(), "pick 1");
}

TEST(MapVoteCards, ClockRoundsUpAndWarmsForTheLastFiveSeconds)
{
    FVoteStage Stage;
    ASSERT_TRUE(Stage.Session.bReady);
    FZvkLobbyVotes& Votes = *Stage.Session.Client().Votes;
    // Handed straight to the vote state, so that the time of receipt is the test's 1000.0 and not
    // the real clock. Ten seconds left then puts the end at 1010.0.
    Votes.HandleMapVote(VoteMessage(4, Courses(2), 10.0), 1000.0);
    // The cases sit on the edges. At 1004.99 there are 5.01 s left, which rounds up to 6 and stays
    // calm; at 1005.0 exactly 5 s are left and the warm colour starts.
    const struct
    {
        double Now;
        const char* Text;
        const char* Color;
    } Cases[] = {{1000.0, "10", "#8ce9ee"}, {1004.99, "6", "#8ce9ee"}, {1005.0, "5", "#ffb84d"}, {1009.8, "1", "#ffb84d"}, {1010.0, "0", "#ffb84d"}};
    for (const auto& Case : Cases)
    {
        Stage.Host->FixedNow = Case.Now;
        Stage.Overlay->Refresh();
        Stage.Driver.Frame();
        EXPECT_EQ(Stage.Driver.TextOf("MapVoteClock"), Case.Text) << Case.Now;
        const auto Clock = std::dynamic_pointer_cast<hv::TextBlock>(Stage.Driver.Find("MapVoteClock"));
        ASSERT_NE(Clock, nullptr);
        ExpectColor(Clock->ColorAndOpacity.Get(), Case.Color, 1.0f, Case.Text);
    }
    // Out of time, a pick changes nothing.
    Stage.Driver.GetApp().SetKeyboardFocus(Stage.Overlay);
    // The clock still stands at 1010.0 from the last case, so the client receives this pick with
    // no time left.
    Stage.Driver.PressKey("One");
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Driver.IsShown("MapVoteMine_0"));
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "MapVoteCount_0"), "0 VOTES");
}

TEST(MapVoteCards, AHostThatIsGoneLeavesKeysAloneAndTheOverlayEmpty)
{
    auto Host = std::make_shared<FVoteHost>();
    auto Overlay = SZvkMapVote::Make(Host);
    // Drops the only owning pointer, since the overlay holds just a weak one. Each question from
    // here on must take its path without a host.
    Host.reset();
    Overlay->Refresh();
    EXPECT_FALSE(Overlay->OnKeyDown({}, hv::KeyEvent{"One", {}, false}).IsHandled());
    EXPECT_EQ(Overlay->GetVisibility(), hv::Visibility::Collapsed);
    EXPECT_EQ(Overlay->GetClockText(), "0");
    EXPECT_EQ(Overlay->GetStatusText(), "");
}
