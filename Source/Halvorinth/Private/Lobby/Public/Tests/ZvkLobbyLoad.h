/*
 * Runs a load test in one call: a server loop on its own thread and all clients ticked in turn on
 * the caller's thread. The run goes through joining, a timed stretch with rapid pings on, and a
 * one-second drain, then adds up the clients' own counters. An error reported by a client cuts the
 * first two phases short, but the drain still runs its full second.
 */
#pragma once

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "ZvkStandInServer.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Many lobby clients pinging the stand-in server once a second over
// loopback, the server on a thread of its own.
struct FZvkLobbyLoadResult
{
    bool bAllWelcomed = false;
    int64_t PingsSent = 0;
    int64_t PongsReceived = 0;
    // Pings still pending when the drain ends.
    int64_t PingsUnanswered = 0;
    int64_t ServerLinesReceived = 0;
    int64_t ClientLinesHandled = 0;
    int64_t Failures = 0;
    // Seconds the clients' ticks took, all clients together.
    double ClientTickSeconds = 0.0;
};

inline FZvkLobbyLoadResult ZvkRunLobbyLoad(int ClientCount, double Seconds)
{
    using FClock = std::chrono::steady_clock;
    FZvkLobbyLoadResult Result;
    FZvkStandInOptions Options;
    // Outlasts the longest run: with Seconds at 10, 70 against 15 for joining, 10 of load and 1 of
    // drain.
    Options.LifetimeSeconds = Seconds + 60.0;
    FZvkStandInServer Server(Options);
    std::string Error;
    // Returns before the thread starts, so the result keeps its defaults and bAllWelcomed stays
    // false.
    if (!Server.Listen(Error))
        return Result;
    std::thread ServerThread([&] { Server.Run(); });

    std::vector<std::unique_ptr<FZvkLobbyClient>> Clients;
    for (int Index = 0; Index < ClientCount; ++Index)
    {
        auto Client = std::make_unique<FZvkLobbyClient>();
        Client->IsCourseOnThisPc = [](const std::string&) { return true; };
        Client->OnError = [&Result](const std::string&) { ++Result.Failures; };
        Client->Connect("127.0.0.1", Server.Port(), "Load" + std::to_string(Index), "", FZvkSurfaceColors{}, "relay");
        Clients.push_back(std::move(Client));
    }
    const auto TickAll = [&] {
        const auto Start = FClock::now();
        for (auto& Client : Clients)
            Client->Tick();
        // Taken before the sleep, so the pause is not counted; join and drain ticks are.
        Result.ClientTickSeconds += std::chrono::duration<double>(FClock::now() - Start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const auto AllWelcomed = [&] {
        for (const auto& Client : Clients)
            if (!Client->bWelcomed)
                return false;
        return true;
    };
    const auto JoinDeadline = FClock::now() + std::chrono::seconds(15);
    while (!AllWelcomed() && Result.Failures == 0 && FClock::now() < JoinDeadline)
        TickAll();
    // A join that timed out is only recorded here; the load still runs.
    Result.bAllWelcomed = AllWelcomed();
    for (auto& Client : Clients)
        Client->bRapidPing = true;
    const auto LoadEnd = FClock::now() + std::chrono::duration<double>(Seconds);
    while (FClock::now() < LoadEnd && Result.Failures == 0)
        TickAll();
    // No new pings; the last ones get a second to come back.
    for (auto& Client : Clients)
        Client->bRapidPing = false;
    const auto DrainEnd = FClock::now() + std::chrono::seconds(1);
    while (FClock::now() < DrainEnd)
        TickAll();
    for (const auto& Client : Clients)
    {
        Result.PongsReceived += static_cast<int64_t>(Client->NetStats.RoundTrips.size());
        Result.PingsUnanswered += static_cast<int64_t>(Client->PendingPings.size());
        Result.ClientLinesHandled += Client->NetStats.LinesHandled;
    }
    // Derived, not counted at sending: 298 answered and 2 pending give 300.
    Result.PingsSent = Result.PongsReceived + Result.PingsUnanswered;
    Clients.clear();
    Server.Stop();
    // Joined before the line count is read, so the server loop can add nothing more.
    ServerThread.join();
    Result.ServerLinesReceived = Server.LinesReceived.load();
    return Result;
}
