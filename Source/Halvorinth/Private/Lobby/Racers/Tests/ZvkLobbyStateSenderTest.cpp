/*
 * Checks when the sender lets a state line out and which flag bits it would carry. Movement ticks
 * are latched between lines and folded into the flags by BuildFlags, while IsWatched decides
 * whether a frame may go out at all and SendLobbyState adds the spacing in time. Send times are
 * passed in as plain numbers, so the tests move the sender's clock by hand. Where a watcher
 * matters, a scripted peer provides the connection and a roster with a second racer.
 */
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Game/Lobby/Racers/ZvkLobbyStateSender.h"

#include <gtest/gtest.h>

namespace
{
// A client connected to a scripted peer that welcomed it to a lobby with
// a roster.
struct FWelcomed
{
    FZvkScriptedPeer Peer;
    FZvkRecordingClient Recorder;

    // False if the peer cannot listen or the welcome does not arrive. It has to succeed before
    // AddRacerToFollow, which speaks over the same connection.
    bool Welcome()
    {
        if (!Peer.IsListening())
            return false;
        Recorder.Connect(Peer.Port());
        Peer.Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":["roster"]})"
                 "\n");
        return ZvkTickUntil(Recorder.Client, [&] { Peer.Step(); }, [&] { return Recorder.Client.bWelcomed; });
    }

    // The roster brings another racer, whom the player may watch.
    bool AddRacerToFollow()
    {
        Peer.Say(R"({"type":"roster","players":[{"id":"me","name":"Me"},{"id":"a","name":"A","racers":true}]})"
                 "\n");
        return ZvkTickUntil(Recorder.Client, [&] { Peer.Step(); }, [&] { return Recorder.Client.HasRacerToFollow(); });
    }
};

int CountStateLines(const std::string& Received)
{
    int Count = 0;
    // Searching on from At + 1 leaves the hit just counted behind; starting at At would find it
    // again for ever.
    for (size_t At = Received.find(R"("type":"state")"); At != std::string::npos; At = Received.find(R"("type":"state")", At + 1))
        ++Count;
    return Count;
}
}

TEST(LobbyStateSender, SendsAtMostEveryTwentiethOfASecondAndOnlyWhileWatched)
{
    FWelcomed Lobby;
    ASSERT_TRUE(Lobby.Welcome());
    FZvkScriptedPeer& Peer = Lobby.Peer;
    FZvkLobbyClient& Client = Lobby.Recorder.Client;

    FZvkLobbyStateSender Sender;
    FZvkLobbyStateFrame Frame;
    Frame.bOnline = true;
    Frame.ShotCounter = 3;
    // Nobody watches: nothing goes out and the latches are dropped.
    Sender.NoteMovementTick(true, false, false, false);
    Sender.NoteMovementTick(false, true, false, false);
    EXPECT_FALSE(Sender.SendLobbyState(Client, Frame, 1.0));
    // The counter is taken over although no line went out.
    EXPECT_EQ(Sender.LastSentShotCounter, 3);
    // The jump made of the two ticks is still counted, as 1 above the low byte, but the latched
    // ground bit 0x01 is gone. Without the unwatched call in between the flags would be 0x0101.
    EXPECT_EQ(Sender.BuildFlags(Frame), 0x0100);

    ASSERT_TRUE(Lobby.AddRacerToFollow());
    int Sent = 0;
    // Sixteen frames 5 ms apart run from 2.0 to 2.075 s. One line goes out at 2.0 and one about
    // 0.05 s later; a third would not be due before 2.1.
    for (int FrameIndex = 0; FrameIndex < 16; ++FrameIndex)
        Sent += Sender.SendLobbyState(Client, Frame, 2.0 + FrameIndex * 0.005) ? 1 : 0;
    EXPECT_EQ(Sent, 2);
    // The sent lines still have to reach the peer. A wait that runs out needs no check of its own,
    // as the count below then fails.
    ZvkTickUntil(Client, [&] { Peer.Step(); }, [&] { return CountStateLines(Peer.Received) == 2; });
    EXPECT_EQ(CountStateLines(Peer.Received), 2);
}

TEST(LobbyStateSender, LatchesGroundSlideAndJumpsBetweenLines)
{
    struct FTick
    {
        bool bOnGround;
        bool bMovingUp;
        bool bSliding;
        bool bLeft;
    };
    struct FCase
    {
        const char* Why;
        std::vector<FTick> Ticks;
        int32_t Flags;
    };
    // A jump is a ground tick followed by a rising one, counted above the low byte: two jumps give
    // 0x0200, and having touched the ground adds 0x01, though the last tick is in the air. A slide
    // sets 0x04, with 0x20 if it went left, even when it is over by the time of the line.
    const FCase Cases[] = {
        {"two jumps with a landing between, in the air at send time", {{true, false, false, false}, {false, true, false, false}, {true, false, false, false},
                                                       {false, true, false, false}}, 0x0201},
        {"a slide to the left that ended", {{false, false, true, true}, {false, false, false, false}}, 0x04 | 0x20},
        {"a slide to the right still going", {{false, false, true, false}}, 0x04},
        {"rising without having stood", {{false, true, false, false}}, 0x00},
    };
    for (const FCase& Case : Cases)
    {
        FZvkLobbyStateSender Sender;
        for (const FTick& Tick : Case.Ticks)
            Sender.NoteMovementTick(Tick.bOnGround, Tick.bMovingUp, Tick.bSliding, Tick.bLeft);
        // A default frame adds no bits, so what is compared comes from the ticks alone.
        EXPECT_EQ(Sender.BuildFlags(FZvkLobbyStateFrame{}), Case.Flags) << Case.Why;
    }
    FZvkLobbyStateFrame Looks;
    Looks.bCrouched = Looks.bIdle = Looks.bFlying = Looks.bTyping = Looks.bMenusOverRun = true;
    // This sender has noted no ticks, so the bits here come from the frame alone.
    EXPECT_EQ(FZvkLobbyStateSender{}.BuildFlags(Looks), 0x02 | 0x08 | 0x10 | 0x40 | 0x80);
}

// The pawn reads the clock only for a frame someone may watch: no other
// frame moves the sender's next send time, whatever time it is given.
TEST(LobbyStateSender, OnlyAWatchedFrameLooksAtTheTime)
{
    FWelcomed Lobby;
    ASSERT_TRUE(Lobby.Welcome());
    FZvkLobbyClient& Client = Lobby.Recorder.Client;
    FZvkLobbyStateFrame Online;
    Online.bOnline = true;
    EXPECT_FALSE(FZvkLobbyStateSender::IsWatched(Client, Online)) << "nobody to watch";

    ASSERT_TRUE(Lobby.AddRacerToFollow());
    struct FCase
    {
        const char* What;
        bool bOnline;
        bool bSpectating;
        bool bDownloadPending;
        bool bWatched;
    };
    // Each later row changes one condition of the first, which shows that this condition alone
    // stops the sending.
    const FCase Cases[] = {
        {"online", true, false, false, true},
        {"offline", false, false, false, false},
        {"spectating", true, true, false, false},
        {"downloading", true, false, true, false},
    };
    for (const FCase& Case : Cases)
    {
        FZvkLobbyStateFrame Frame;
        Frame.bOnline = Case.bOnline;
        Frame.bSpectating = Case.bSpectating;
        Frame.bDownloadPending = Case.bDownloadPending;
        EXPECT_EQ(FZvkLobbyStateSender::IsWatched(Client, Frame), Case.bWatched) << Case.What;
        FZvkLobbyStateSender Sender;
        EXPECT_EQ(Sender.SendLobbyState(Client, Frame, 5.0), Case.bWatched) << Case.What;
        // A line sent at 5.0 puts the next one at 5.0 + 0.05 = 5.05. An unwatched frame leaves the
        // starting 0.0.
        EXPECT_EQ(Sender.NextStateSendTime, Case.bWatched ? 5.05 : 0.0) << Case.What;
    }
}
