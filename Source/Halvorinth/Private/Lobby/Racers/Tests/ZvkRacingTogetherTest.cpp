#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Game/Lobby/Public/ZvkRemoteShotReplay.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <gtest/gtest.h>

namespace
{
// Two game clients and the stand-in server on loopback, all stepped from
// the test's thread.
struct FTwoRacers
{
    FZvkStandInServer Server;
    FZvkRecordingClient Ann;
    FZvkRecordingClient Ben;
    bool bListening = false;

    // The clients need the server's port, so they connect only after Listen has succeeded. If it
    // fails they stay unconnected, and the tests stop at their check of bListening.
    FTwoRacers() : Server(Options())
    {
        std::string Error;
        bListening = Server.Listen(Error);
        if (!bListening)
            return;
        Ann.Client.Connect("127.0.0.1", Server.Port(), "Ann", "", FZvkSurfaceColors{}, "relay");
        Ben.Client.Connect("127.0.0.1", Server.Port(), "Ben", "", FZvkSurfaceColors{}, "relay");
    }
    // Static because it is called while the members are still being built.
    static FZvkStandInOptions Options()
    {
        FZvkStandInOptions Options;
        Options.Features = {"roster", "racers", "weapon_relay", "spectate_info"};
        Options.LifetimeSeconds = 30.0;
        return Options;
    }
    void Step()
    {
        Ann.Client.Tick();
        Server.Step(0);
        Ben.Client.Tick();
        Server.Step(0);
    }
    bool Until(const std::function<bool()>& Done, double Seconds = 5.0)
    {
        // ZvkTickUntil ticks Ann, and the callback does the rest of the round. The server is
        // stepped on both sides of Ben's tick, so that it can pass on Ann's lines before he runs
        // and pick up his own afterwards.
        return ZvkTickUntil(Ann.Client, [this] {
            Server.Step(0);
            Ben.Client.Tick();
            Server.Step(0);
        }, Done, Seconds);
    }
};

FZvkOwnStateLine StraightLineAt(double Clock)
{
    FZvkOwnStateLine Line;
    // Position follows from the clock at the same 320 units a second that the velocity states, so
    // points between two lines can be worked out exactly: clock 10.2 gives 100 + 320 x 0.2 = 164.
    Line.Position[0] = 100.0 + 320.0 * (Clock - 10.0);
    Line.Position[1] = -50.0;
    Line.Position[2] = 24.0;
    Line.Velocity[0] = 320.0;
    Line.Yaw = 90.0f;
    Line.SenderClock = Clock;
    Line.Flags = 1;
    return Line;
}

// The least arrival-minus-clock of the samples, the track's own mapping.
double LeastDelay(const FZvkRacerTrack& Track)
{
    double Least = 1e300;
    // The two clocks start from different zero points, so each difference is their offset plus the
    // time spent on the way. Lateness can only add to it, which makes the least difference the
    // closest to the true offset. An empty track returns the starting 1e300.
    for (const FZvkRacerState& State : Track.Samples)
        Least = std::min(Least, State.ReceivedAt - State.SenderClock);
    return Least;
}
}

TEST(RacingTogether, EachSeesTheOtherAndStateLinesBecomeInterpolatedSamples)
{
    FTwoRacers Race;
    ASSERT_TRUE(Race.bListening);
    FZvkLobbyClient& Ann = Race.Ann.Client;
    FZvkLobbyClient& Ben = Race.Ben.Client;
    // Both clients need both players in their rosters before the lookups by id below can succeed.
    ASSERT_TRUE(Race.Until([&] {
        return Ann.Players.size() == 2 && Ben.Players.size() == 2 && Ann.HasRacerToFollow() && Ben.HasRacerToFollow();
    }));
    const FZvkLobbyPlayer* BenSeen = Ann.FindPlayer(Ben.OwnId);
    const FZvkLobbyPlayer* AnnSeen = Ben.FindPlayer(Ann.OwnId);
    ASSERT_NE(BenSeen, nullptr);
    ASSERT_NE(AnnSeen, nullptr);
    EXPECT_EQ(BenSeen->Name, "Ben");
    EXPECT_EQ(AnnSeen->Name, "Ann");
    EXPECT_TRUE(AnnSeen->bRacers);
    EXPECT_GT(AnnSeen->Sid, 0);
    EXPECT_EQ(Ben.ServerName, "Stand-in");

    // Ann sends five lines, 0.05 s apart on her clock, at 320 u/s along x.
    for (int Index = 0; Index < 5; ++Index)
    {
        Ann.SendState(StraightLineAt(10.0 + 0.05 * Index), nullptr, -1);
        const double Until = hv::MonotonicSeconds() + 0.05;
        // Real time has to pass between the lines, so that they arrive about as far apart as their
        // sender clocks say. Waiting through Until keeps both clients and the server running
        // meanwhile.
        Race.Until([&] { return hv::MonotonicSeconds() >= Until; });
    }
    ASSERT_TRUE(Race.Until([&] {
        const auto Found = Ben.RaceTracks.find(Ann.OwnId);
        return Found != Ben.RaceTracks.end() && Found->second.Samples.size() == 5;
    }));
    const FZvkRacerTrack& Track = Ben.RaceTracks.at(Ann.OwnId);
    EXPECT_EQ(Track.Samples[4].Position[0], 164.0);
    EXPECT_EQ(Track.Samples[4].Flags, 1u);
    EXPECT_EQ(Track.Samples[4].SenderClock, 10.2);

    // Clock c plays at c + least delay + 0.15 s; x = 100 + 320 (c - 10).
    const double Least = LeastDelay(Track);
    struct FCase
    {
        double Clock;
        double X;
    };
    // 10.0 and 10.1 fall on samples, the other two halfway between: 10.025 lies between x = 100
    // and 116, giving 108, and 10.175 between 148 and 164, giving 156.
    const FCase Cases[] = {{10.0, 100.0}, {10.025, 108.0}, {10.1, 132.0}, {10.175, 156.0}};
    for (const FCase& Case : Cases)
    {
        FZvkRacerState Out;
        // Adding Least turns the sender's clock into a time of arrival, and adding the delay makes
        // up for the one Sample takes off, so the track is read exactly at Case.Clock.
        ASSERT_TRUE(Track.Sample(Case.Clock + Least + ZvkRaceTrackDelay, ZvkRaceTrackDelay, Out));
        EXPECT_NEAR(Out.Position[0], Case.X, 1e-6) << Case.Clock;
        EXPECT_EQ(Out.Position[1], -50.0);
        EXPECT_EQ(Out.Position[2], 24.0);
        EXPECT_FLOAT_EQ(Out.Yaw, 90.0f);
    }
    // Ann hears nothing of herself.
    EXPECT_TRUE(Ann.RaceTracks.empty());
}

TEST(RacingTogether, ASpectatorReceivesTheShotsOfTheRacerItWatches)
{
    FTwoRacers Race;
    ASSERT_TRUE(Race.bListening);
    FZvkLobbyClient& Ann = Race.Ann.Client;
    FZvkLobbyClient& Ben = Race.Ben.Client;
    ASSERT_TRUE(Race.Until([&] { return Ann.Players.size() == 2 && Ben.Players.size() == 2; }));
    Ben.SetSpectating(true);
    Ben.SetSpectateTarget(Ann.OwnId);
    // The wait looks at what Ann knows, not at what Ben has set, because his choice has to pass
    // through the server before it can affect what she sends.
    ASSERT_TRUE(Race.Until([&] {
        const FZvkLobbyPlayer* Watcher = Ann.FindPlayer(Ben.OwnId);
        return Watcher != nullptr && Watcher->bSpectating && Watcher->Watching == Ann.OwnId && Ann.IsRacerPresent();
    }));

    FZvkShotEventChannel Shots;
    FZvkProjectileSlots Slots{};
    // Starts the channel from empty slots at tick 1000, so that slot 3, filled for tick 1001,
    // counts as a launch.
    Shots.Push(Slots, 1000, 1);
    Slots[3].Kind = 1;
    Slots[3].LifeMs = 15000;
    Slots[3].Position[0] = 100.0f;
    Slots[3].Position[2] = 56.0f;
    Slots[3].Velocity[0] = 900.0f;
    Shots.QueueFromWeaponState(Slots, {}, 1001, 1);
    Ann.SendState(StraightLineAt(10.0), &Shots, 1001);
    // The same channel goes out again without new events, so the launch is repeated and the
    // receiver has to recognise it as one it already has.
    Ann.SendState(StraightLineAt(10.05), &Shots, 1007);
    ASSERT_TRUE(Race.Until([&] {
        const auto Found = Ben.SpectateTracks.find(Ann.OwnId);
        return Found != Ben.SpectateTracks.end() && Found->second.Samples.size() == 2;
    }));
    const FZvkShotEventReceiver& Received = Ben.ShotRecords.at(Ann.OwnId);
    // The reset and the launch, each once although both lines carried them.
    ASSERT_EQ(Received.Accepted.size(), 2u);
    const FZvkShotEvent* Launch = nullptr;
    for (const FZvkShotEvent& Event : Received.Accepted)
        if (Event.Kind == 1)
            Launch = &Event;
    ASSERT_NE(Launch, nullptr);
    EXPECT_EQ(Launch->Subject, 1);
    EXPECT_EQ(Launch->Origin[0], 100.0f);
    EXPECT_EQ(Launch->Origin[2], 56.0f);
    EXPECT_EQ(Launch->Velocity[0], 900.0f);
    EXPECT_EQ(Launch->LifeMs, 15000u);
    // The second line's tick is six past the first's.
    const FZvkRacerTrack& Track = Ben.SpectateTracks.at(Ann.OwnId);
    EXPECT_EQ(Track.Samples[1].ShotSequence - Track.Samples[0].ShotSequence, 6.0);
    // The received ticks are compared with each other and not with 1001. The launch and the first
    // line both belong to tick 1001, so they have to agree.
    const int64_t FirstTick = static_cast<int64_t>(Track.Samples[0].ShotSequence);
    EXPECT_EQ(Launch->ExtTick, FirstTick);

    // Twelve ticks after launch Ann's rocket blows up at x = 100 + 900 x 0.096.
    Slots[3] = FZvkProjectileSlot{};
    FZvkWeaponTickEvent Blast;
    Blast.bExploded = true;
    Blast.Kind = 1;
    Blast.Point[0] = 186.4f;
    Blast.Point[2] = 56.0f;
    // The slot is now empty and the explosion is reported with it. Tick 1013 is twelve past the
    // launch at 1001, and 0.096 s over twelve ticks makes 8 ms a tick.
    Shots.QueueFromWeaponState(Slots, {Blast}, 1013, 1);
    Ann.SendState(StraightLineAt(10.1), &Shots, 1013);
    ASSERT_TRUE(Race.Until([&] { return Ben.SpectateTracks.at(Ann.OwnId).Samples.size() == 3; }));
    // The reset, the launch and now the explosion.
    ASSERT_EQ(Ben.ShotRecords.at(Ann.OwnId).Accepted.size(), 3u);

    // Ben re-runs it: six ticks along it is at x = 100 + 900 x 0.048.
    FZvkRemoteShotReplay Replay;
    std::vector<FZvkShotEffect> Effects;
    Replay.AddPending(Ben.ShotRecords.at(Ann.OwnId).Accepted);
    // The explosion is already pending but lies six ticks ahead, so the rocket still has to be
    // flying here.
    Replay.Advance(FirstTick + 6, Effects);
    std::vector<FZvkShownProjectile> Flying;
    Replay.ListProjectiles(Flying);
    ASSERT_EQ(Flying.size(), 1u);
    EXPECT_NEAR(Flying[0].Position[0], 143.2f, 1e-3);
    EXPECT_EQ(Flying[0].Position[2], 56.0f);
    Replay.Advance(FirstTick + 12, Effects);
    // Reaching the explosion's tick removes the rocket and leaves an effect in its place.
    EXPECT_EQ(Replay.CountProjectiles(), 0u);
    ASSERT_FALSE(Effects.empty());
    EXPECT_EQ(Effects.back().Type, 1);
    // Explosions travel in whole units.
    EXPECT_NEAR(Effects.back().Position[0], 186.0f, 1e-3);
    EXPECT_EQ(Effects.back().Position[2], 56.0f);
}

TEST(RacingTogether, HostileStateLinesCloseOrAreSkippedAsTheProtocolSays)
{
    FZvkScriptedPeer Peer;
    ASSERT_TRUE(Peer.IsListening());
    FZvkRecordingClient Recorder;
    FZvkLobbyClient& Client = Recorder.Client;
    Recorder.Connect(Peer.Port());
    Peer.Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":["roster","racers"]})"
             "\n"
             R"({"type":"roster","players":[{"id":"me","name":"Me","sid":1},{"id":"a","name":"A","sid":2}]})"
             "\n");
    const auto Step = [&] { Peer.Step(); };
    // A batch names racers only by sid, so the roster that ties sid 2 to "a" has to be in place
    // first.
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Client.Players.size() == 2; }));
    // Only the last of the six entries counts. The others have two position numbers, the client's
    // own sid 1, a sid 99 that nobody has, a sid that is not whole, and a string in place of an
    // object. Each is skipped by itself, and the connection stays up.
    std::string Batch = R"({"type":"states","s":[)"
                        R"({"i":2,"p":[1,2],"v":[0,0,0],"a":[0,0]},)"
                        R"({"i":1,"p":[5,5,5],"v":[0,0,0],"a":[0,0]},)"
                        R"({"i":99,"p":[5,5,5],"v":[0,0,0],"a":[0,0]},)"
                        R"({"i":2.5,"p":[5,5,5],"v":[0,0,0],"a":[0,0]},)"
                        R"("junk",)"
                        R"({"i":2,"p":[7,8,9],"v":[0,0,0],"a":[0,0]}]})";
    Peer.Say(Batch + "\n");
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return !Client.RaceTracks.empty(); }));
    ASSERT_EQ(Client.RaceTracks.size(), 1u);
    // A single sample at x = 7 shows that it came from the last entry; the skipped ones would have
    // left 1 or 5.
    ASSERT_EQ(Client.RaceTracks.at("a").Samples.size(), 1u);
    EXPECT_EQ(Client.RaceTracks.at("a").Samples[0].Position[0], 7.0);

    // A single state with two position numbers is a broken line.
    Peer.Say(R"({"type":"state","id":"a","p":[1,2],"v":[0,0,0],"a":[0,0]})"
             "\n");
    // The fault that cost a batch just one entry closes the connection when the state comes on a
    // line of its own.
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return !Client.bConnected; }));
    EXPECT_EQ(Client.StatusText, "Invalid lobby protocol message");
    // Closing also clears the tracks and the players, so no racer of the lost lobby stays behind.
    EXPECT_TRUE(Client.RaceTracks.empty());
    EXPECT_TRUE(Client.Players.empty());
}
