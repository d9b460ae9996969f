// A finished run online: the time goes to the server as the library raced
// it, unless the server keeps no times from this visit, which is told once.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
class PawnTimePosting : public FZvkPawnLobbyTest
{
protected:
    void JoinPeer(const std::string& WelcomeExtra)
    {
        StartGame();
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","features":[],"id":"p1")" + WelcomeExtra + "}\n");
        ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
    }

    // The script raced with the peer answering between frames.
    void Race()
    {
        Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
        LeaveMenu();
        for (int Guard = 0; Pawn->Run().GetSim().tick_count < ZvkScriptLastTick(ZvkFirstStepsScript) && Guard < 100000; ++Guard)
            Frame(0.008f);
        for (int Round = 0; Round < 20; ++Round)
            Frame(0.008f);
    }
};

// The finish in milliseconds from the library's own race of the script.
double LibraryFinishMs()
{
    for (const std::string& Line : ZvkLibraryRace(ZvkFirstStepsMap, ZvkFirstStepsScript))
    {
        unsigned long long Tick = 0;
        long long Seconds = 0;
        long long Ms = 0;
        if (std::sscanf(Line.c_str(), "finish: tick %llu, time %lld.%lld", &Tick, &Seconds, &Ms) == 3)
            return static_cast<double>(Seconds * 1000 + Ms);
    }
    return -1.0;
}
}

TEST_F(PawnTimePosting, AFinishedRunIsSentOrTheRefusalExplainedOnce)
{
    const double FinishMs = LibraryFinishMs();
    ASSERT_GT(FinishMs, 0.0);
    const struct
    {
        const char* What;
        std::string Welcome;
        bool bSent;
        std::vector<std::string> Identity;
    } Cases[] = {
        {"a server that takes the time", "", true, {}},
        {"a server that refuses the default name", R"(,"unposted":{"code":"default_name","message":"Pick a name."})", false,
         {"Not posted: Runner can't post times. Pick a name in Player"}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        JoinPeer(Case.Welcome);
        Race();
        ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_FINISHED);
        const size_t Submitted = Peer->Received.find("\"submit_time\"");
        ASSERT_EQ(Submitted != std::string::npos, Case.bSent);
        std::vector<std::string> Refusals = NoticesTagged("IDENTITY");
        std::erase_if(Refusals, [](const std::string& Text) { return !Text.starts_with("Not posted"); });
        EXPECT_EQ(Refusals, Case.Identity);
        if (!Case.bSent)
            continue;
        // The whole line around it; before the first line rfind gives npos, and npos + 1 is 0.
        const size_t Begin = Peer->Received.rfind('\n', Submitted) + 1;
        const hv::FZvkJson Sent = hv::FZvkJson::parse(Peer->Received.substr(Begin, Peer->Received.find('\n', Submitted) - Begin), nullptr, false);
        ASSERT_TRUE(Sent.is_object()) << Peer->Received;
        EXPECT_EQ(Sent.value("course", ""), "hv_first_steps");
        EXPECT_NEAR(Sent.value("seconds", 0.0), FinishMs / 1000.0, 0.0005);
    }
}
