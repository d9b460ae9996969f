// The lobby client's cost per received state line with 64 remote racers:
// a batched states message of 64 racers read into their tracks, a single
// spectated state line with shot events, and sampling all 64 tracks as a
// frame does. Target: under 50 us per racer state, parsing included.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int Racers = 64;

// Index + 2 matches the sid that Seat gives the same racer, since sid 1 is the client's own. The x
// position advances by 320 per second of Clock, in step with the velocity sent: racer 0 is at
// 3300.0 for Clock 10.00 and at 3316.0 for 10.05.
std::string RacerLine(int Index, double Clock)
{
    char Text[320];
    std::snprintf(Text, sizeof(Text),
                  R"({"i":%d,"p":[%.1f,-50.0,24.0],"v":[320,0,0],"a":[0.0,90.0],"t":%.3f,"r":1,"cp":2,"k":%.3f,"f":257,"w":[1,0,1]})",
                  Index + 2, 100.0 + Index * 40.0 + 320.0 * Clock, Clock, Clock);
    return Text;
}

// A client welcomed with the racers features and a roster of 64 others.
void Seat(FZvkLobbyClient& Client)
{
    // Welcome and features are set directly on the client, so lines can be fed to HandleLine
    // without a connection or handshake.
    Client.bWelcomed = true;
    Client.Features.bRoster = Client.Features.bRacers = Client.Features.bWeaponRelay = true;
    Client.OwnId = "me";
    hv::FZvkJson Players = hv::FZvkJson::array();
    Players.push_back({{"id", "me"}, {"name", "Me"}, {"sid", 1}});
    for (int Index = 0; Index < Racers; ++Index)
        Players.push_back({{"id", "r" + std::to_string(Index)}, {"name", "Racer"}, {"sid", Index + 2}, {"racers", true}});
    ZvkParseRoster(Client, hv::FZvkJson{{"type", "roster"}, {"players", Players}});
}

// Joins one RacerLine per racer into a single message, all at the same Clock, with a comma before
// each entry but the first.
std::string StatesMessage(double Clock)
{
    std::string Line = R"({"type":"states","s":[)";
    for (int Index = 0; Index < Racers; ++Index)
        Line += (Index > 0 ? "," : "") + RacerLine(Index, Clock);
    return Line + "]}";
}
}

static void BM_BatchedStatesOf64Racers(benchmark::State& State)
{
    FZvkLobbyClient Client;
    Seat(Client);
    // The 64 messages are 0.05 s apart, covering clocks 10.00 to 13.15. They are built before the
    // timed loop so that formatting text is not measured.
    std::vector<std::string> Lines;
    for (int Step = 0; Step < 64; ++Step)
        Lines.push_back(StatesMessage(10.0 + 0.05 * Step));
    size_t Next = 0;
    for (auto _ : State)
    {
        const std::string& Line = Lines[Next++ % Lines.size()];
        benchmark::DoNotOptimize(Client.HandleLine(reinterpret_cast<const uint8_t*>(Line.data()), Line.size()));
    }
    // Each message carries 64 states, so the item rate is per racer state: a message handled in
    // 640 us counts as 10 us a state.
    State.SetItemsProcessed(State.iterations() * Racers);
    State.counters["racers"] = static_cast<double>(Client.RaceTracks.size());
}
BENCHMARK(BM_BatchedStatesOf64Racers);

static void BM_SpectatedStateLineWithShots(benchmark::State& State)
{
    FZvkLobbyClient Client;
    Seat(Client);
    Client.bSpectatingOnServer = true;
    std::vector<std::string> Lines;
    for (int Step = 0; Step < 64; ++Step)
    {
        // Six ticks a step against 0.05 s of "k" makes 120 ticks a second. Step 2 gives id r2,
        // tick 1012 and a clock of 10.1, and its shot entry starts with 3, 1012.
        const int Tick = 1000 + 6 * Step;
        Lines.push_back(R"({"type":"state","id":"r)" + std::to_string(Step % Racers) +
                        R"(","p":[100.0,-50.0,24.0],"v":[320,0,0],"a":[0.0,90.0],"t":1.000,"r":1,"cp":0,"k":)" +
                        std::to_string(10.0 + 0.05 * Step) + R"(,"n":)" + std::to_string(Tick) + R"(,"x":[[)" +
                        std::to_string(Step + 1) + "," + std::to_string(Tick) + R"(,1,1,0,0,0,900,0,0,15000,1]]})");
    }
    size_t Next = 0;
    for (auto _ : State)
    {
        const std::string& Line = Lines[Next++ % Lines.size()];
        benchmark::DoNotOptimize(Client.HandleLine(reinterpret_cast<const uint8_t*>(Line.data()), Line.size()));
    }
    // One line holds one racer's state here, so iterations are not multiplied by Racers.
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_SpectatedStateLineWithShots);

static void BM_SampleAll64TracksForAFrame(benchmark::State& State)
{
    FZvkLobbyClient Client;
    Seat(Client);
    // Fills the tracks, untimed, with 30 messages for clocks 10.00 to 11.45.
    for (int Step = 0; Step < 30; ++Step)
    {
        const std::string Line = StatesMessage(10.0 + 0.05 * Step);
        Client.HandleLine(reinterpret_cast<const uint8_t*>(Line.data()), Line.size());
    }
    // Read once after the tracks are filled, so every iteration samples the same instant and the
    // clock call is not measured.
    const double Now = hv::MonotonicSeconds();
    for (auto _ : State)
        for (const auto& [Id, Track] : Client.RaceTracks)
        {
            FZvkRacerState Out;
            benchmark::DoNotOptimize(Track.Sample(Now, ZvkRaceTrackDelay, Out));
        }
    // One iteration samples every track, so the count uses the tracks that really exist and the
    // rate is per sample.
    State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Client.RaceTracks.size()));
}
BENCHMARK(BM_SampleAll64TracksForAFrame);
