#include "Game/Online/Services/Tests/ZvkOnlinePeer.h"
#include "Game/Online/Services/ZvkLineRequest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
struct FExchange
{
    std::string Reply;
    std::string Error;
    // Stays negative when the exchange fails; 0 is a real result on a fast connection.
    int32_t Ping = -1;
    std::string Heard;
};

// One request against a peer that answers with the given bytes.
FExchange RunExchange(const std::string& Answer, bool bHangUp, const FZvkLineRequestOwner& Owner = ZvkPublicRecordsRequest,
                      const std::string& Host = "127.0.0.1")
{
    FZvkOnlinePeer Peer;
    EXPECT_TRUE(Peer.IsListening());
    Peer.Answer(Answer, bHangUp);
    FZvkLineRequest Request(Host, Peer.Port(), std::string(R"({"type":"status"})") + "\n", Owner);
    bool bDone = false;
    // Stepping gives up after 5 real seconds, so a request that never finishes fails the test
    // instead of hanging it.
    EXPECT_TRUE(ZvkStepUntil(
        [&] {
            Peer.Step();
            bDone = Request.Pump(0.0);
        },
        [&] { return bDone; }));
    return {Request.GetReplyLine(), Request.GetError(), Request.GetPing(), Peer.Heard};
}

// Nested(2) is "[[]]". Inside the braces used below, the whole reply is one level deeper than
// Depth.
std::string Nested(int Depth) { return std::string(size_t(Depth), '[') + std::string(size_t(Depth), ']'); }

TEST(LineRequest, SendsOneLineAndTakesTheFirstReplyLine)
{
    const FExchange Result = RunExchange("{\"ok\":true}\r\n{\"second\":1}\n", false);
    EXPECT_EQ(Result.Heard, "{\"type\":\"status\"}\n");
    EXPECT_EQ(Result.Error, "");
    // The carriage return stays; the second line is never read.
    EXPECT_EQ(Result.Reply, "{\"ok\":true}\r");
    EXPECT_GE(Result.Ping, 0);
}

TEST(LineRequest, AHostNameIsResolvedFirst)
{
    const FExchange Result = RunExchange("{\"ok\":1}\n", true, ZvkServerStatusRequest, "localhost");
    EXPECT_EQ(Result.Error, "");
    EXPECT_EQ(Result.Reply, "{\"ok\":1}");
}

TEST(LineRequest, EndingsOfTheReply)
{
    // Two characters are left for the quotation marks, so the quoted line has exactly the
    // permitted length; the line feed does not count.
    const std::string Limit(ZvkPublicRecordsRequest.ReplyLineLimit - 2, 'x');
    // An array straight inside braces is not valid JSON, yet 16 levels of it pass: the request
    // checks depth and characters, not grammar. The row with the zero byte gives its length of 10,
    // because the string would otherwise end at that byte.
    const struct
    {
        std::string Answer;
        bool bHangUp;
        std::string Reply;
        std::string Error;
        const char* Why;
    } Cases[] = {
        {"{\"a\":1}\n", true, "{\"a\":1}", "", "the line feed arrives with the close"},
        {"{\"a\":1}", true, "", "Closed without a reply", "a close before any line feed"},
        {"\n", false, "", "", "an empty line is a reply"},
        {"\"" + Limit + "\"\n", false, "\"" + Limit + "\"", "", "a line of exactly the limit"},
        {"\"" + Limit + "x\"\n", false, "", "Reply too large", "one byte over the limit"},
        {"{" + Nested(15) + "}\n", false, "{" + Nested(15) + "}", "", "16 deep"},
        {"{" + Nested(16) + "}\n", false, "", "Malformed reply", "17 deep"},
        {std::string("{\"a\":\"\0\"}\n", 10), false, "", "Malformed reply", "a zero byte"},
        {"{\"a\":\"\xC0\xAF\"}\n", false, "", "Malformed reply", "an overlong character"},
    };
    for (const auto& Case : Cases)
    {
        const FExchange Result = RunExchange(Case.Answer, Case.bHangUp);
        EXPECT_EQ(Result.Error, Case.Error) << Case.Why;
        EXPECT_EQ(Result.Reply, Case.Reply) << Case.Why;
        // A ping is reported exactly when there is no error.
        EXPECT_EQ(Result.Ping >= 0, Case.Error.empty()) << Case.Why;
    }
}

TEST(LineRequest, PingRunsFromTheEndOfSendingOrFromTheStart)
{
    for (const bool bWithRequest : {true, false})
    {
        double Clock = 100.0;
        FZvkOnlinePeer Peer;
        const std::optional<std::string> Text = bWithRequest ? std::optional<std::string>("{}\n") : std::nullopt;
        // The clock is captured by reference, so changing Clock moves the request's time; this one
        // starts at 100.0.
        FZvkLineRequest Request("127.0.0.1", Peer.Port(), Text, ZvkMasterListRequest, [&] { return Clock; });
        // Connecting and sending take 0.5 s; the peer answers 42.4 ms later.
        Clock = 100.5;
        if (bWithRequest)
        {
            // Sending must be over while the clock shows 100.5. Without this wait the request
            // might leave at 100.5424 and the ping would come out as 0.
            ASSERT_TRUE(ZvkStepUntil(
                [&] {
                    Peer.Step();
                    Request.Pump(Clock);
                },
                [&] { return Peer.Heard == "{}\n"; }));
        }
        Clock = 100.5424;
        // The answer is handed over only now, so no reply can arrive early. It goes out at connect
        // because the run without a request never sends the line feed the peer would wait for.
        Peer.Answer("{}\n", false, true);
        bool bDone = false;
        ASSERT_TRUE(ZvkStepUntil(
            [&] {
                Peer.Step();
                bDone = Request.Pump(Clock);
            },
            [&] { return bDone; }));
        EXPECT_EQ(Request.GetError(), "");
        // From sending: 100.5424 - 100.5 = 42.4 ms, given as 42. From the start: 100.5424 - 100.0
        // = 542.4 ms, given as 542.
        EXPECT_EQ(Request.GetPing(), bWithRequest ? 42 : 542) << (bWithRequest ? "from sending" : "from the start");
    }
}

TEST(LineRequest, FailuresGiveTheirSentences)
{
    {
        // The whole exchange, resolution included, has one time-out.
        FZvkLineRequest Request("localhost", 1, std::string("{}\n"), ZvkServerStatusRequest, [] { return 10.0; });
        // The request began at 10.0, so 3.01 s have passed and the first Pump already ends it.
        EXPECT_TRUE(Request.Pump(13.01));
        EXPECT_EQ(Request.GetError(), "No response");
        EXPECT_EQ(Request.GetPing(), -1);
    }
    {
        // Take a port that was just in use and let its listener go, so that nothing answers there
        // and the connection is refused.
        int ClosedPort = 0;
        {
            FZvkOnlinePeer Gone;
            ClosedPort = Gone.Port();
        }
        FZvkLineRequest Request("127.0.0.1", ClosedPort, std::string("{}\n"), ZvkServerStatusRequest);
        bool bDone = false;
        ASSERT_TRUE(ZvkStepUntil([&] { bDone = Request.Pump(0.0); }, [&] { return bDone; }));
        EXPECT_EQ(Request.GetError(), "Connection refused");
    }
}
}
