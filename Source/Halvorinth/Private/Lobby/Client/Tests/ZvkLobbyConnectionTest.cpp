#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Client/ZvkLobbyOnlineGate.h"
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"

#include <gtest/gtest.h>

namespace
{
// The seed bytes run 1, 8, 15 up to 218 (31 × 7 + 1) without wrapping, so the key is the same in
// each run and can be compared with the one in a listing.
FZvkIdentityKeyPair FixedKeys()
{
    std::vector<uint8_t> Seed(32);
    for (size_t Index = 0; Index < Seed.size(); ++Index)
        Seed[Index] = static_cast<uint8_t>(Index * 7 + 1);
    FZvkIdentityKeyPair Pair;
    ZvkDeriveKeyPair(Seed, Pair);
    return Pair;
}

// Starts listening as it is built. A constructor cannot report a failure, so the outcome is kept
// in bListening, which a test has to assert before it connects.
struct FStandIn
{
    explicit FStandIn(FZvkStandInOptions Options = {}) : Server(std::move(Options))
    {
        std::string Error;
        bListening = Server.Listen(Error);
    }
    // The returned function holds a pointer to this object, so it must not be used after the
    // object is gone.
    std::function<void()> Stepper()
    {
        return [this] { Server.Step(1); };
    }
    FZvkStandInServer Server;
    bool bListening = false;
};

TEST(LobbyConnection, JoinsProvesItsIdentityPostsATimeAndReadsItBackInAListing)
{
    FStandIn StandIn;
    ASSERT_TRUE(StandIn.bListening);
    FZvkRecordingClient Recorder;
    FZvkLobbyClient& Client = Recorder.Client;
    std::vector<std::string> Remembered;
    // The handler and the keys are set before Connect, so they are in place by the time the server
    // asks for a proof.
    Client.RememberServerHandler = [&](const std::string& Id, const std::string& Address) { Remembered.push_back(Id + "@" + Address); };
    const FZvkIdentityKeyPair Keys = FixedKeys();
    Client.SetIdentityKeys(Keys);
    Client.Connect("localhost", StandIn.Server.Port(), "Tester", "", FZvkSurfaceColors{}, "relay");
    EXPECT_EQ(Client.StatusText, "Resolving server…");
    // Waiting for an error as well ends the test at once on a failed join, with its reason,
    // instead of running out the wait.
    ASSERT_TRUE(ZvkTickUntil(Client, StandIn.Stepper(), [&] { return Client.bWelcomed || !Recorder.Errors.empty(); }));
    // If the client is not welcomed here, the wait above ended on an error, so the list has a
    // first entry to print.
    ASSERT_TRUE(Client.bWelcomed) << Recorder.Errors.front();

    // The client connected to "localhost", but what it shows and remembers is the resolved numeric
    // address.
    const std::string Address = "127.0.0.1:" + std::to_string(StandIn.Server.Port());
    EXPECT_EQ(Client.ServerAddressText, Address);
    EXPECT_EQ(Client.StatusText, "Online · client-reported times");
    EXPECT_EQ(StandIn.Server.ProofsVerified.load(), 1);
    EXPECT_TRUE(Client.bIdentityActive);
    // One entry, so the server is remembered once for each join, under the id it gave.
    EXPECT_EQ(Remembered, std::vector<std::string>{"00112233445566778899aabbccddeeff@" + Address});
    EXPECT_EQ(Client.RoomCourse, "hv_first_steps");
    EXPECT_EQ(Client.RoomMode, "LEGACY");
    EXPECT_TRUE(Client.IsOwnFingerprint(ZvkBytesToHex(Keys.PublicKey)));

    ASSERT_TRUE(Client.CanSubmitTime());
    // The mode is passed in lower case, and further down the board is found under "LEGACY".
    Client.SubmitTime("hv_first_steps", "legacy", 11, 22, 12.5, {4.25, 8.5}, "", FZvkRunSpeedStats{});
    Client.RequestRecords("hv_first_steps", "legacy", 11, 22, "");
    ASSERT_TRUE(ZvkTickUntil(Client, StandIn.Stepper(), [&] { return !Recorder.Listings.empty(); }));
    ASSERT_EQ(Recorder.Listings.front().size(), 1u);
    const FZvkRunRecord& Row = Recorder.Listings.front().front();
    // 12.5 is exact in binary, so the trip through text must give back the same number.
    EXPECT_DOUBLE_EQ(Row.seconds, 12.5);
    EXPECT_EQ(Row.player, "Tester");
    EXPECT_EQ(Row.IdentityKey, ZvkBytesToHex(Keys.PublicKey));
    EXPECT_TRUE(Client.IsServerCourseBoard("hv_first_steps", "LEGACY", 11, 22, ""));
    EXPECT_TRUE(Recorder.Errors.empty());
}

TEST(LobbyConnection, AListingOf250RowsArrivesInThreePagesAndIsHandedOverOnce)
{
    FStandIn StandIn;
    ASSERT_TRUE(StandIn.bListening);
    // The times rise by 0.01 from 10.00 to 12.49, so the order by time is also the order of the
    // row numbers, and the first and last ids show that no page was lost or swapped.
    for (int Index = 0; Index < 250; ++Index)
    {
        FZvkStandInServer::FRow Row;
        Row.Id = "row" + std::to_string(Index);
        Row.Player = "P" + std::to_string(Index);
        Row.Seconds = 10.0 + Index * 0.01;
        Row.RecordedAt = "2026-01-01T00:00:00.000Z";
        StandIn.Server.AddRecord("hv_first_steps", "LEGACY", 5, 6, Row);
    }
    FZvkRecordingClient Recorder;
    Recorder.Connect(StandIn.Server.Port());
    ASSERT_TRUE(ZvkTickUntil(Recorder.Client, StandIn.Stepper(), [&] { return Recorder.Client.bWelcomed; }));
    Recorder.Client.RequestRecords("hv_first_steps", "LEGACY", 5, 6, "");
    ASSERT_TRUE(ZvkTickUntil(Recorder.Client, StandIn.Stepper(), [&] { return !Recorder.Listings.empty(); }));
    // A listing handed over after each page would give three entries here.
    ASSERT_EQ(Recorder.Listings.size(), 1u);
    ASSERT_EQ(Recorder.Listings[0].size(), 250u);
    EXPECT_EQ(Recorder.Listings[0][0].id, "row0");
    EXPECT_EQ(Recorder.Listings[0][249].id, "row249");
    EXPECT_EQ(StandIn.Server.LinesReceived.load(), 4); // hello, three page requests
}

TEST(LobbyConnection, AServerThatDropsTheConnectionIsReportedAsDisconnected)
{
    FStandIn StandIn;
    ASSERT_TRUE(StandIn.bListening);
    FZvkRecordingClient Recorder;
    Recorder.Connect(StandIn.Server.Port());
    ASSERT_TRUE(ZvkTickUntil(Recorder.Client, StandIn.Stepper(), [&] { return Recorder.Client.bWelcomed; }));
    // Dropped only after the welcome, so this is a lost session and not a failed join.
    StandIn.Server.DropConnections();
    ASSERT_TRUE(ZvkTickUntil(Recorder.Client, StandIn.Stepper(), [&] { return !Recorder.Errors.empty(); }));
    // The whole list is compared: one loss must be reported once.
    EXPECT_EQ(Recorder.Errors, std::vector<std::string>{"Lobby disconnected"});
    EXPECT_EQ(Recorder.Client.StatusText, "Lobby disconnected");
    EXPECT_FALSE(Recorder.Client.bConnected);
}

TEST(LobbyConnection, AServerThatNeverAnswersTimesOutAfterTenSeconds)
{
    FZvkStandInOptions Silent;
    Silent.bSilent = true;
    FStandIn StandIn(Silent);
    ASSERT_TRUE(StandIn.bListening);
    hv::FakeClock Clock;
    hv::ScopedClockSource UseClock(Clock);
    FZvkRecordingClient Recorder;
    Recorder.Connect(StandIn.Server.Port());
    // The clock stands still during this wait, so however long the hello really takes, none of the
    // ten seconds are used up.
    ASSERT_TRUE(ZvkTickUntil(Recorder.Client, StandIn.Stepper(), [&] { return StandIn.Server.LinesReceived.load() == 1; }));
    // 9.9 seconds is still in time; the further 0.2 makes 10.1, and a single Tick must then report
    // it.
    Clock.Advance(9.9);
    Recorder.Client.Tick();
    EXPECT_TRUE(Recorder.Errors.empty());
    Clock.Advance(0.2);
    Recorder.Client.Tick();
    EXPECT_EQ(Recorder.Errors, std::vector<std::string>{"Lobby connection timed out"});
}

TEST(LobbyConnection, AServerThatFallsSilentAfterItsWelcomeStopsResponding)
{
    FStandIn StandIn;
    ASSERT_TRUE(StandIn.bListening);
    hv::FakeClock Clock;
    hv::ScopedClockSource UseClock(Clock);
    FZvkRecordingClient Recorder;
    Recorder.Connect(StandIn.Server.Port());
    ASSERT_TRUE(ZvkTickUntil(Recorder.Client, StandIn.Stepper(), [&] { return Recorder.Client.bWelcomed; }));
    // Fifteen quiet seconds are enough for the client to measure the round trip.
    Clock.Advance(15.0);
    ASSERT_TRUE(ZvkTickUntil(Recorder.Client, StandIn.Stepper(), [&] { return Recorder.Client.RoundTripMs >= 0; }));
    // Below zero means not measured yet. The clock did not move between question and answer, so
    // the measured time is exactly 0.
    EXPECT_EQ(Recorder.Client.RoundTripMs, 0);
    // Only the client is ticked after this jump, so it finds 45.5 seconds gone by since the
    // answer.
    Clock.Advance(45.5);
    Recorder.Client.Tick();
    EXPECT_EQ(Recorder.Errors, std::vector<std::string>{"Lobby stopped responding"});
}

TEST(LobbyConnection, BadHostsAndPortsFailBeforeAnyLookup)
{
    // The ports are just outside 1–65535, and a host of spaces counts as empty.
    const struct
    {
        const char* Host;
        int Port;
    } Cases[] = {{"localhost", 0}, {"localhost", 65536}, {"   ", 27961}, {"", 27961}};
    for (const auto& Case : Cases)
    {
        FZvkRecordingClient Recorder;
        Recorder.Client.Connect(Case.Host, Case.Port, "Tester", "", FZvkSurfaceColors{}, "relay");
        EXPECT_EQ(Recorder.Errors, std::vector<std::string>{"Enter a server hostname and port 1–65535"}) << Case.Host << Case.Port;
        // A further Tick must not report the same failure again.
        Recorder.Client.Tick();
        EXPECT_EQ(Recorder.Errors.size(), 1u);
    }
    FZvkRecordingClient Unknown;
    // Names under .invalid are reserved and do not resolve. The port is good, so this one does
    // reach the lookup; the longer wait leaves the system's resolver time to give up.
    Unknown.Client.Connect("no-such-host.invalid", 27961, "Tester", "", FZvkSurfaceColors{}, "relay");
    ASSERT_TRUE(ZvkTickUntil(Unknown.Client, [] {}, [&] { return !Unknown.Errors.empty(); }, 15.0));
    EXPECT_EQ(Unknown.Errors, std::vector<std::string>{"Server hostname could not be resolved"});
}

TEST(LobbyConnection, NobodyListeningIsARefusedConnection)
{
    int FreePort = 0;
    {
        // Port 0 lets the system pick a free port. The listener closes at the end of this block,
        // which leaves a port number that nobody is listening on.
        hv::TcpLoopbackListener Listener;
        std::string Error;
        ASSERT_TRUE(Listener.Listen(0, Error));
        FreePort = Listener.Port();
    }
    FZvkRecordingClient Recorder;
    Recorder.Connect(FreePort);
    ASSERT_TRUE(ZvkTickUntil(Recorder.Client, [] {}, [&] { return !Recorder.Errors.empty(); }));
    EXPECT_EQ(Recorder.Errors, std::vector<std::string>{"Server refused the connection"});
}

TEST(LobbyConnection, ALeaveBeforeTheLookupEndsIgnoresItsLateResult)
{
    FZvkRecordingClient Recorder;
    Recorder.Connect(27961);
    // Comes before the first Tick, so the lookup's result has not been taken in yet.
    Recorder.Client.Disconnect();
    EXPECT_EQ(Recorder.Client.StatusText, "Offline");
    // Gives a late result fifty chances to be picked up; none may bring the status back or raise
    // an error.
    for (int Tick = 0; Tick < 50; ++Tick)
        Recorder.Client.Tick();
    EXPECT_EQ(Recorder.Client.StatusText, "Offline");
    EXPECT_TRUE(Recorder.Errors.empty());
}

TEST(LobbyConnection, OfflineOnlyKeepsTheClientFromJoiningUntilTheUpdateCheckAllowsIt)
{
    // The arguments and the online permission are shared by the whole process, so they are put
    // back at the end; otherwise later tests would join, or fail to, under the last case's
    // settings.
    const std::vector<std::string> Saved = hv::FZvkCommandLine::Arguments();
    // The profile folder switch alone changes the sentence from "for now" to one that asks for a
    // restart. With permission given, -ZvkOfflineOnly no longer blocks, and without that switch no
    // permission is needed.
    const struct
    {
        std::vector<std::string> Arguments;
        bool bAllowed;
        const char* Sentence;
    } Cases[] = {
        {{"-ZvkOfflineOnly", "-ZvkOnlineAfterCheck"}, false,
         "Offline for now: the update check has not succeeded yet. Online opens as soon as this game reaches the update service and "
         "sees it is current, or start Halvorinth again."},
        {{"-ZvkOfflineOnly", "-ZvkOnlineAfterCheck", "-ZvkProfileDir=/tmp/p"}, false,
         "Offline play only: the update check did not finish. Close the game and start Halvorinth again to check for updates before "
         "joining a server."},
        {{"-ZvkOfflineOnly"}, true, nullptr},
        {{}, false, nullptr},
    };
    for (const auto& Case : Cases)
    {
        hv::FZvkCommandLine::SetArguments(Case.Arguments);
        ZvkSetOnlineAllowed(Case.bAllowed);
        FZvkRecordingClient Recorder;
        Recorder.Connect(27961);
        if (Case.Sentence)
        {
            // There is no Tick before this: the refusal comes from Connect itself.
            EXPECT_EQ(Recorder.Errors, std::vector<std::string>{Case.Sentence});
        }
        else
        {
            EXPECT_TRUE(Recorder.Errors.empty());
            EXPECT_EQ(Recorder.Client.StatusText, "Resolving server…");
        }
    }
    ZvkSetOnlineAllowed(false);
    hv::FZvkCommandLine::SetArguments(Saved);
}
}
