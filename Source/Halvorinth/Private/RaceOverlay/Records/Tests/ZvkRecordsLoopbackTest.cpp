/*
 * Runs the records lookup against a scripted server over a loopback socket and checks what it
 * asks, what it keeps and when it tries again. A Tick sends a request through FLobbyLink and the
 * lobby client to the peer; an answer comes back through the client's OnFeatureMessage into
 * HandleReply. FServed ties both ends together and holds the time and the view, which the tests
 * change by hand between Ticks. Each test first needs bReady, then goes in turns: Tick, Heard to
 * get the request, Answer to reply to it.
 */
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Game/RaceOverlay/Records/ZvkRecordsLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The lookup joined to a real lobby client that talks to a scripted server
// on 127.0.0.1. The lookup's clock is the test's: only the sockets are real.
class FLobbyLink final : public IZvkRecordsLink
{
public:
    explicit FLobbyLink(FZvkLobbyClient& InClient) : Client(InClient) {}

    bool SendFeatureRequest(const hv::FZvkJson& Message) override { return Client.SendFeatureRequest(Message); }
    std::shared_ptr<hv::FZvkJson> CompileQuery(std::string_view QueryText) override
    {
        // Nothing is compiled here: the text is wrapped as it is, so a page request cannot fail at
        // this step.
        auto Request = std::make_shared<hv::FZvkJson>(hv::FZvkJson::object());
        (*Request)["type"] = "db_query";
        (*Request)["select"] = std::string(QueryText);
        return Request;
    }
    // Rows gives this fingerprint to its third row, which is how the second test gets its OwnIndex
    // of 2.
    bool IsSelf(std::string_view, std::string_view Fingerprint) const override { return Fingerprint == "ab12"; }
    void OnBoardRecordsChanged(std::string_view) override { ++Changes; }
    void OnBrowseLeft() override {}

    FZvkLobbyClient& Client;
    int Changes = 0;
};

// The order of the members matters: Link refers to Recorder.Client and Lookup refers to Link, so
// each must be built after the one it uses.
struct FServed
{
    FZvkScriptedPeer Peer;
    FZvkRecordingClient Recorder;
    FLobbyLink Link{Recorder.Client};
    FZvkRecordsLookup Lookup{Link};
    FZvkRecordsView View;
    // Far enough from the lookup's initial LastRequestTime of 0 that the one-second gap never
    // holds back the first request.
    double Now = 50.0;
    // Offset in Peer.Received just after the last line Heard has looked at.
    size_t Read = 0;
    bool bReady = false;

    FServed()
    {
        View.bConnected = View.bServerRoster = View.bRecordsDb = View.bRecordsBrowser = true;
        View.bBoardShown = View.bMouseMode = true;
        View.CourseId = "hv_first_steps";
        View.CourseTitle = "First Steps";
        View.ServerHost = "127.0.0.1";
        View.ServerPort = Peer.Port();
        // The handler keeps this and reads Now and View when the reply arrives, so the fixture
        // must stay where it was built.
        Recorder.Client.OnFeatureMessage.push_back([this](const hv::FZvkJson& Reply) { Lookup.HandleReply(Now, View, Reply); });
        if (!Peer.IsListening())
            return;
        Recorder.Connect(Peer.Port());
        Peer.Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm",)"
                 R"("features":["roster","records_db","records_browser"]})"
                 "\n");
        bReady = ZvkTickUntil(Recorder.Client, [this] { Peer.Step(); }, [this] { return Recorder.Client.bWelcomed; });
    }
    // The next line the server heard of this type, or null after a few seconds.
    hv::FZvkJson Heard(const char* Type)
    {
        hv::FZvkJson Found;
        ZvkTickUntil(Recorder.Client, [this] { Peer.Step(); }, [&] {
            // Lines of other types are passed over for good, so requests must be asked for in the
            // order they were sent. A line whose newline has not come yet is left for the next
            // round.
            for (size_t End = Peer.Received.find('\n', Read); End != std::string::npos; End = Peer.Received.find('\n', Read))
            {
                hv::FZvkJson Line;
                const bool bParsed = hv::ZvkParseJson(std::string_view(Peer.Received).substr(Read, End - Read), Line);
                Read = End + 1;
                if (bParsed && Line.value("type", "") == Type)
                {
                    Found = Line;
                    return true;
                }
            }
            return false;
        });
        return Found;
    }
    void Answer(hv::FZvkJson Reply, const hv::FZvkJson& Request)
    {
        // HandleReply drops a reply whose id is not the pending one, so the id is copied from the
        // request being answered.
        Reply["request_id"] = Request["request_id"];
        Peer.Say(Reply.dump() + "\n");
        ZvkTickUntilSettled(Recorder.Client, Peer);
    }
};

// Course, style and empty mods match the board "CPM||normal", as one differing row would have the
// whole page refused. Ranks count from 1 while the index counts from 0.
hv::FZvkJson Rows(int Count)
{
    hv::FZvkJson Out = hv::FZvkJson::array();
    for (int Index = 0; Index < Count; ++Index)
        Out.push_back({{"course", "hv_first_steps"}, {"style", "CPM"}, {"mods", ""}, {"player", "runner"},
                       {"time", 20.0 + Index}, {"fingerprint", Index == 2 ? "ab12" : "ff00"}, {"rank", Index + 1}});
    return Out;
}
}  // namespace

TEST(RecordsLoopback, MatrixThenPagesOverTheLobbyWithTheGapAndTheChecks)
{
    FServed S;
    ASSERT_TRUE(S.bReady) << "no loopback listener or no welcome";

    S.Lookup.Tick(S.Now, S.View);
    const hv::FZvkJson Matrix = S.Heard("db_matrix");
    ASSERT_TRUE(Matrix.is_object());
    EXPECT_EQ(Matrix["course"], "hv_first_steps");
    // One style with one cell under empty mods, which becomes the single board "CPM|".
    S.Answer({{"type", "db_result"}, {"cells", {{"CPM", {{"", hv::FZvkJson::object()}}}}}}, Matrix);
    EXPECT_EQ(S.Lookup.GetMatrixState(), EZvkMatrixState::Known);
    EXPECT_EQ(S.Lookup.GetBrowsableBoards(), std::vector<std::string>{"CPM|"});

    // Browsing the plain board: nothing inside the gap, then page 0.
    S.View.bBrowsing = true;
    S.View.Browsed = {"CPM", "", 0, false};
    // The matrix went out at 50.0. At 50.5 only half the gap has passed; at 51.0 the difference is
    // exactly 1.0, which is enough.
    S.Now += 0.5;
    S.Lookup.Tick(S.Now, S.View);
    EXPECT_FALSE(S.Lookup.IsRequestPending());
    S.Now += 0.5;
    S.Lookup.Tick(S.Now, S.View);
    const hv::FZvkJson Page = S.Heard("db_query");
    ASSERT_TRUE(Page.is_object());
    EXPECT_EQ(Page["offset"], 0);
    EXPECT_EQ(Page["category"], "normal");
    EXPECT_EQ(Page["request_id"].get<std::string>().size(), 32u);

    // An oversized page is refused whole, and the connection stays.
    S.Answer({{"type", "db_result"}, {"rows", Rows(101)}, {"total", 300}, {"category", "normal"}}, Page);
    // The entry was made as "CPM||normal"; the other spelling shows that keys are matched without
    // regard to case.
    const FZvkBoardRecords* Board = S.Lookup.Find("cpm||NORMAL");
    ASSERT_NE(Board, nullptr);
    EXPECT_EQ(Board->Message, "This server can't show CPM records for First Steps.");
    EXPECT_TRUE(Board->Pages.empty());
    EXPECT_TRUE(S.Recorder.Client.IsConnected());
}

TEST(RecordsLoopback, AServerThatNeverAnswersIsGivenUpAndAskedAgain)
{
    FServed S;
    ASSERT_TRUE(S.bReady) << "no loopback listener or no welcome";
    // Without the mouse no matrix is asked; the board opened, then browsed.
    S.View.bMouseMode = false;
    // Nothing is sent, so LastRequestTime stays 0 and the Tick that browses can ask at the same
    // Now.
    S.Lookup.Tick(S.Now, S.View);
    EXPECT_FALSE(S.Lookup.IsRequestPending());
    S.View.bBrowsing = true;
    S.View.Browsed = {"CPM", "", 0, false};

    S.Lookup.Tick(S.Now, S.View);
    const hv::FZvkJson First = S.Heard("db_query");
    ASSERT_TRUE(First.is_object());
    // Exactly AnswerTimeout after the request at 50.0, which already counts as given up. The retry
    // is set for 66 + 10 = 76, so this Tick sends nothing more.
    S.Now += 16.0;
    S.Lookup.Tick(S.Now, S.View);
    const FZvkBoardRecords* Board = S.Lookup.Find("CPM||normal");
    ASSERT_NE(Board, nullptr);
    EXPECT_EQ(Board->Message, "The server didn't answer. Trying again\xE2\x80\xA6");

    // The late answer finds nobody waiting for it.
    S.Answer({{"type", "db_result"}, {"rows", Rows(3)}, {"category", "normal"}}, First);
    EXPECT_TRUE(Board->Pages.empty());

    // Reaches 76.0, the retry time itself, so the message is cleared and page 0 is asked under a
    // new id. Board still points at the same entry, since the server has not changed.
    S.Now += 10.0;
    S.Lookup.Tick(S.Now, S.View);
    const hv::FZvkJson Again = S.Heard("db_query");
    ASSERT_TRUE(Again.is_object());
    EXPECT_NE(Again["request_id"], First["request_id"]);
    S.Answer({{"type", "db_result"}, {"rows", Rows(3)}, {"total", 3}, {"category", "normal"}}, Again);
    ASSERT_EQ(Board->Pages.count(0), 1u);
    EXPECT_EQ(Board->Pages.at(0).size(), 3u);
    EXPECT_EQ(Board->Pages.at(0)[1].Rank, 2);
    EXPECT_EQ(Board->OwnIndex, 2);
    EXPECT_EQ(Board->Message, "");
}
