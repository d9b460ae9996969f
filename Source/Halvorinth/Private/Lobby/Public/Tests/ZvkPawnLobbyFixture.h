#pragma once

// The game started headless, its pawn joined to a server on 127.0.0.1 (the
// stand-in, or a peer that says what the test tells it), and a second
// client beside it; everything is stepped from the test's thread.

#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "ZvkPawnTestFixture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class FZvkPawnLobbyTest : public FZvkGameTest
{
protected:
    // Joining gives the profile an identity, which the process-wide identity
    // keeps after the folder is emptied: the next test's profile would
    // otherwise file its practice points and demos under it.
    void TearDown() override
    {
        FZvkGameTest::TearDown();
        std::error_code Ignored;
        std::filesystem::remove(Profile("identity.json"), Ignored);
        FZvkPlayerIdentity::Get().Load();
    }

    static FZvkStandInOptions RacerOptions(std::vector<std::string> Features)
    {
        FZvkStandInOptions Options;
        Options.Features = std::move(Features);
        Options.LifetimeSeconds = 30.0;
        return Options;
    }

    // The stand-in, the pawn joined to it and welcomed.
    void JoinStandIn(FZvkStandInOptions Options)
    {
        Server = std::make_unique<FZvkStandInServer>(std::move(Options));
        std::string Error;
        ASSERT_TRUE(Server->Listen(Error)) << Error;
        Pawn->ConnectLobby("127.0.0.1", Server->Port());
        ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed; }));
    }

    // A scripted peer that welcomes the pawn to the bundled course with the
    // features given (JSON strings, comma-separated).
    void JoinWelcomingPeer(const std::string& Features)
    {
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":[)" + Features + "]}\n");
        ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed; }));
    }

    // A second racer on the same server.
    void JoinOther(const std::string& Name)
    {
        Other = std::make_unique<FZvkRecordingClient>();
        Other->Client.Connect("127.0.0.1", Server->Port(), Name, "", FZvkSurfaceColors{}, "relay");
        ASSERT_TRUE(FramesUntil([&] { return Other->Client.bWelcomed && Client()->FindPlayer(Other->Client.OwnId) != nullptr; }));
    }

    FZvkLobbyClient* Client() const { return Pawn->GetLobbyClient(); }

    // One game frame of Seconds, then a round of the server and the other
    // client, until Done or a few real seconds.
    bool FramesUntil(const std::function<bool()>& Done, float Seconds = 0.008f, double RealSeconds = 5.0)
    {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(RealSeconds);
        while (std::chrono::steady_clock::now() < Deadline)
        {
            Frame(Seconds);
            if (Done())
                return true;
        }
        return false;
    }

    void Frame(float Seconds)
    {
        Game->Step(1, Seconds);
        if (Server)
            Server->Step(1);
        if (Peer)
            Peer->Step();
        if (Other)
        {
            Other->Client.Tick();
            if (Server)
                Server->Step(0);
        }
    }

    // Whether the console printed the line ("TAG: text").
    bool PrintedLine(const std::string& Line) const
    {
        const std::vector<std::string> Lines = Pawn->GetConsoleLines();
        return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
    }

    // The notices posted under a tag, in order.
    std::vector<std::string> NoticesTagged(const std::string& Tag) const
    {
        std::vector<std::string> Texts;
        for (const FZvkNotice& Notice : Pawn->GetNotices())
            if (Notice.Tag == Tag)
                Texts.push_back(Notice.Text);
        return Texts;
    }

    std::unique_ptr<FZvkStandInServer> Server;
    std::unique_ptr<FZvkScriptedPeer> Peer;
    std::unique_ptr<FZvkRecordingClient> Other;
};
