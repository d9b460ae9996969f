/*
 * Runs the public records client against small line servers on the loopback address. A query goes
 * in through Send, and Poll is then called until it reports an end, with either a reply or an
 * error; RunUntilFinished does this while stepping the servers in the same thread. Time is a plain
 * variable handed to the client, so time-outs are tested without waiting. What the client learns
 * about a server refusing haste_boards outlives the client object, which is why the fixture clears
 * it around each test.
 */
#include "Game/Online/Services/Tests/ZvkOnlinePeer.h"
#include "Game/Online/Services/ZvkPublicRecords.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkIni.h"

#include <gtest/gtest.h>

namespace
{
// How one request ended: Reply is set on an answer, and Error holds the reason otherwise.
// FinishedAt is in seconds of the fake clock.
struct FRecordsRun
{
    std::shared_ptr<hv::FZvkJson> Reply;
    std::string Error;
    double FinishedAt = -1.0;
};

FZvkServerAddress At(const FZvkLinePeer& Peer) { return {"127.0.0.1", Peer.Port()}; }

// The request id decides which replies count, so a server's canned answer must carry the same one.
std::shared_ptr<hv::FZvkJson> Query(const char* RequestId)
{
    return std::make_shared<hv::FZvkJson>(hv::FZvkJson{{"type", "db_query"}, {"request_id", RequestId}, {"course", "hv_alpha"}});
}

// Polls until the client finishes; the fake clock moves on by a quarter of
// a second each round while Advance says so.
FRecordsRun RunUntilFinished(FZvkPublicRecords& Records, std::vector<FZvkLinePeer*> Peers, double& Clock,
                             const std::function<bool()>& Advance = [] { return false; })
{
    // By default Advance returns false and the clock stands still, so a request that finishes then
    // did not need a time-out.
    FRecordsRun Run;
    bool bDone = false;
    EXPECT_TRUE(ZvkStepUntil(
        [&] {
            // Servers are stepped before the poll because nothing else runs them: without it they
            // would neither read the request nor send an answer.
            for (FZvkLinePeer* Peer : Peers)
                Peer->Step();
            bDone = Records.Poll(Run.Reply, Run.Error);
            if (!bDone && Advance())
                Clock += 0.25;
        },
        [&] { return bDone; }));
    Run.FinishedAt = Clock;
    return Run;
}

class PublicRecords : public ::testing::Test
{
protected:
    // Cleared before as well as after, so a test does not depend on which ones ran earlier in the
    // process.
    void SetUp() override { FZvkPublicRecords::ForgetHasteAnswers(); }
    void TearDown() override
    {
        FZvkPublicRecords::ForgetHasteAnswers();
        hv::FZvkCommandLine::SetArguments({});
    }
};

TEST_F(PublicRecords, WrapsTheQueryAndTakesTheMatchingReply)
{
    FZvkLinePeer Server([](const std::string&) { return std::string(R"({"type":"DB_RESULT","request_id":"Q-7","rows":[1,2]})") + "\n"; });
    double Clock = 0.0;
    FZvkPublicRecords Records({At(Server)}, [&] { return Clock; });
    Records.Send(Query("q-7"));
    const FRecordsRun Run = RunUntilFinished(Records, {&Server}, Clock);
    EXPECT_EQ(Run.Error, "");
    ASSERT_TRUE(Run.Reply);
    EXPECT_EQ((*Run.Reply)["rows"], hv::FZvkJson::array({1, 2})) << "the id and type match without regard to case";
    ASSERT_EQ(Server.Lines.size(), 1u);
    // The query is wrapped in a records_read envelope and gains haste_boards; comparing the whole
    // line also fixes the order of the keys.
    EXPECT_EQ(Server.Lines[0], R"({"type":"records_read","protocol":1,"query":{"type":"db_query","request_id":"q-7","course":"hv_alpha","haste_boards":true}})");
}

// Each server gets 7 seconds: with a second one that answers the run ends near 7, with two silent
// ones near 7 + 7 = 14. The tolerance of one second leaves room for the quarter-second steps.
TEST_F(PublicRecords, FailsOverAfterTheTimeOutAndGivesUpAfterTheLast)
{
    // An empty string from the handler means the server takes the line but sends nothing back.
    FZvkLinePeer Silent([](const std::string&) { return std::string(); });
    FZvkLinePeer Answering([](const std::string&) { return std::string(R"({"type":"db_result","request_id":"a"})") + "\n"; });
    double Clock = 0.0;
    {
        FZvkPublicRecords Records({At(Silent), At(Answering)}, [&] { return Clock; });
        Records.Send(Query("a"));
        const FRecordsRun Run =
            RunUntilFinished(Records, {&Silent, &Answering}, Clock, [&] { return Answering.Lines.empty(); });
        ASSERT_TRUE(Run.Reply) << Run.Error;
        EXPECT_NEAR(Run.FinishedAt, 7.0, 1.0) << "the first server is given its 7 seconds";
    }
    Clock = 0.0;
    FZvkLinePeer AlsoSilent([](const std::string&) { return std::string(); });
    FZvkPublicRecords Records({At(Silent), At(AlsoSilent)}, [&] { return Clock; });
    Records.Send(Query("a"));
    const FRecordsRun Run = RunUntilFinished(Records, {&Silent, &AlsoSilent}, Clock, [] { return true; });
    EXPECT_FALSE(Run.Reply);
    EXPECT_EQ(Run.Error, ZvkRecordsUnavailable);
    EXPECT_NEAR(Run.FinishedAt, 14.0, 1.0);
}

TEST_F(PublicRecords, WrongAnswersMoveOnToTheNextServer)
{
    // In order: another request's id, another type, JSON that is not an object, and a result
    // without an id.
    const char* Wrong[] = {
        R"({"type":"db_result","request_id":"other"})",
        R"({"type":"chat","request_id":"a"})",
        R"(["not an object"])",
        R"({"type":"db_result"})",
    };
    for (const char* Answer : Wrong)
    {
        FZvkLinePeer First([&](const std::string&) { return std::string(Answer) + "\n"; });
        FZvkLinePeer Second([](const std::string&) { return std::string(R"({"type":"db_result","request_id":"a","from":2})") + "\n"; });
        double Clock = 0.0;
        FZvkPublicRecords Records({At(First), At(Second)}, [&] { return Clock; });
        Records.Send(Query("a"));
        // The clock stands still, so the client must move on because of the answer itself and not
        // after a time-out.
        const FRecordsRun Run = RunUntilFinished(Records, {&First, &Second}, Clock);
        ASSERT_TRUE(Run.Reply) << Answer;
        EXPECT_EQ((*Run.Reply)["from"], 2) << Answer;
    }
}

TEST_F(PublicRecords, ADeeplyNestedReplyIsAWrongAnswer)
{
    // Within the reply line limit, nested far deeper than any reply needs,
    // with keys after the nesting.
    const size_t Levels = 65000;
    // 65,000 opening and as many closing brackets are valid JSON, so it is the depth that has to
    // be refused and not the syntax.
    const std::string Deep = R"({"type":"db_result","request_id":"a","rows":)" + std::string(Levels, '[') + std::string(Levels, ']') +
                             R"(,"after":1,"more":{"a":[1,2]}})";
    // If the line were over the limit it would be dropped for its length, and the test would say
    // nothing about nesting.
    ASSERT_LT(Deep.size(), ZvkPublicRecordsRequest.ReplyLineLimit);
    FZvkLinePeer First([&](const std::string&) { return Deep + "\n"; });
    FZvkLinePeer Second([](const std::string&) { return std::string(R"({"type":"db_result","request_id":"a","from":2})") + "\n"; });
    double Clock = 0.0;
    FZvkPublicRecords Records({At(First), At(Second)}, [&] { return Clock; });
    Records.Send(Query("a"));
    const FRecordsRun Run = RunUntilFinished(Records, {&First, &Second}, Clock);
    ASSERT_TRUE(Run.Reply) << Run.Error;
    EXPECT_EQ((*Run.Reply)["from"], 2);
}

TEST_F(PublicRecords, ARefusedHasteRequestIsSentOnceMoreWithoutIt)
{
    // Plays a server that does not know haste_boards: it refuses a query that has the key and
    // answers one without it.
    FZvkLinePeer Server([](const std::string& Line) {
        const bool bHaste = hv::FZvkJson::parse(Line)["query"].contains("haste_boards");
        return std::string(bHaste ? R"({"type":"db_error","request_id":"a","code":"BAD_REQUEST"})"
                                  : R"({"type":"db_result","request_id":"a"})") +
               "\n";
    });
    double Clock = 0.0;
    FZvkPublicRecords Records({At(Server)}, [&] { return Clock; });
    Records.Send(Query("a"));
    FRecordsRun Run = RunUntilFinished(Records, {&Server}, Clock);
    ASSERT_TRUE(Run.Reply);
    EXPECT_EQ((*Run.Reply)["type"], "db_result");
    // Two lines for one Send: the retry is the client's own doing, and the caller sees only the
    // final result, not the BAD_REQUEST.
    ASSERT_EQ(Server.Lines.size(), 2u);
    EXPECT_FALSE(hv::FZvkJson::parse(Server.Lines[1])["query"].contains("haste_boards"));

    // The server is now known to refuse it: the next request goes without.
    Records.Send(Query("a"));
    Run = RunUntilFinished(Records, {&Server}, Clock);
    ASSERT_TRUE(Run.Reply);
    // One more line and not two, so the refused form was not tried again.
    ASSERT_EQ(Server.Lines.size(), 3u);
    EXPECT_FALSE(hv::FZvkJson::parse(Server.Lines[2])["query"].contains("haste_boards"));

    // AllowsHasteBoards answers for the servers that the switch names, so pointing it at this port
    // asks about the server that refused. Port 1 was never contacted and gets the hopeful default.
    hv::FZvkCommandLine::SetArguments({"-ZvkRecords=127.0.0.1:" + std::to_string(Server.Port())});
    EXPECT_FALSE(FZvkPublicRecords::AllowsHasteBoards());
    hv::FZvkCommandLine::SetArguments({"-ZvkRecords=127.0.0.1:1"});
    EXPECT_TRUE(FZvkPublicRecords::AllowsHasteBoards()) << "an unknown server";
}

// Only the refusal of the haste request leads to a second try. Another error code, such as
// no_board, is handed to the caller as a reply after a single line.
TEST_F(PublicRecords, OtherErrorsAreRepliesAndMarkHasteAccepted)
{
    FZvkLinePeer Server([](const std::string&) { return std::string(R"({"type":"db_error","request_id":"a","code":"no_board"})") + "\n"; });
    double Clock = 0.0;
    FZvkPublicRecords Records({At(Server)}, [&] { return Clock; });
    Records.Send(Query("a"));
    const FRecordsRun Run = RunUntilFinished(Records, {&Server}, Clock);
    ASSERT_TRUE(Run.Reply);
    EXPECT_EQ((*Run.Reply)["code"], "no_board");
    EXPECT_EQ(Server.Lines.size(), 1u);
    hv::FZvkCommandLine::SetArguments({"-ZvkRecords=127.0.0.1:" + std::to_string(Server.Port())});
    EXPECT_TRUE(FZvkPublicRecords::AllowsHasteBoards());
}

TEST_F(PublicRecords, NothingIsSentWithoutServersOrForALongRequest)
{
    FZvkLinePeer Server([](const std::string&) { return std::string(R"({"type":"db_result","request_id":"a"})") + "\n"; });
    double Clock = 0.0;
    // The first round has no server to send to; the second has one, but a course name of 16,000
    // characters makes the request too long.
    for (const bool bLong : {false, true})
    {
        FZvkPublicRecords Records(bLong ? std::vector<FZvkServerAddress>{At(Server)} : std::vector<FZvkServerAddress>{},
                                  [&] { return Clock; });
        std::shared_ptr<hv::FZvkJson> Big = Query("a");
        if (bLong)
            (*Big)["course"] = std::string(16'000, 'x');
        Records.Send(Big);
        std::shared_ptr<hv::FZvkJson> Reply;
        std::string Error;
        // Send itself reports nothing; the failure is delivered by the first Poll, so callers have
        // one place to look for the outcome.
        EXPECT_TRUE(Records.Poll(Reply, Error));
        EXPECT_EQ(Error, ZvkRecordsUnavailable);
    }
    // Stepped once so that a request that had been sent after all would have a chance to show up
    // in Lines.
    Server.Step();
    EXPECT_TRUE(Server.Lines.empty());
}

TEST_F(PublicRecords, CancelDropsALateReply)
{
    FZvkLinePeer Server([](const std::string&) { return std::string(R"({"type":"db_result","request_id":"a"})") + "\n"; });
    double Clock = 0.0;
    FZvkPublicRecords Records({At(Server)}, [&] { return Clock; });
    Records.Send(Query("a"));
    std::shared_ptr<hv::FZvkJson> Reply;
    std::string Error;
    ASSERT_TRUE(ZvkStepUntil(
        [&] {
            Server.Step();
            // Polling is needed even before a reply is expected, as it also carries the sending
            // forward.
            Records.Poll(Reply, Error);
        },
        [&] { return !Server.Lines.empty(); }));
    Records.Cancel();
    // Goes on stepping the server so that its answer has time to arrive; Poll must stay false,
    // since a cancelled request has no outcome to report.
    for (int Round = 0; Round < 50; ++Round)
    {
        Server.Step();
        EXPECT_FALSE(Records.Poll(Reply, Error));
    }
    EXPECT_FALSE(Reply);
}

TEST_F(PublicRecords, ServerListFromSwitchIniOrBuiltIn)
{
    hv::IniFile Ini;
    std::string Error;
    // RecordsServers may be repeated and each line adds a server. The entry with a space in its
    // host is skipped without spoiling the others, and one without a port gets 27961.
    ASSERT_TRUE(Ini.Parse("[Halvorinth.Servers]\nRecordsServers=records.example.org\nRecordsServers=bad host\n"
                          "RecordsServers=10.1.2.3:4000\n",
                          Error));
    // The switch replaces the ini list as a whole. OFF, in any case a word and not a host, gives
    // an empty list and does not fall back to the built-in servers.
    const struct
    {
        std::vector<std::string> Arguments;
        bool bUseIni;
        std::vector<std::string> Expected;
    } Cases[] = {
        {{}, true, {"records.example.org:27961", "10.1.2.3:4000"}},
        {{"-ZvkRecords=OFF"}, true, {}},
        {{"-ZvkRecords=10.9.9.9"}, true, {"10.9.9.9:27961"}},
    };
    for (const auto& Case : Cases)
    {
        hv::FZvkCommandLine::SetArguments(Case.Arguments);
        std::vector<std::string> Got;
        for (const FZvkServerAddress& Server : ZvkLoadRecordsServers(Case.bUseIni ? Ini : hv::IniFile()))
            Got.push_back(Server.Host + ":" + std::to_string(Server.Port));
        EXPECT_EQ(Got, Case.Expected);
    }
    hv::FZvkCommandLine::SetArguments({});
    // With neither switch nor ini entries the built-in list applies. Its hosts must be written as
    // IPv4 addresses, so reaching them takes no name lookup.
    const std::vector<FZvkServerAddress> BuiltIn = ZvkLoadRecordsServers(hv::IniFile());
    ASSERT_EQ(BuiltIn.size(), 2u) << "two built-in servers when nothing is configured";
    for (const FZvkServerAddress& Server : BuiltIn)
        EXPECT_TRUE(Server.Port == 27961 && hv::IsIpv4AddressText(Server.Host)) << Server.Host;
}
}
