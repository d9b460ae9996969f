// The lobby client under load: 200 clients against the stand-in game server
// on loopback for 30 seconds, each pinging once a second. Every ping must be
// answered and no line lost; the figure is the clients' cost per received
// line. A plain timed run.
#include "Game/Lobby/Public/Tests/ZvkLobbyLoad.h"

#include <cstdio>
#include <cstdlib>

int main(int Count, char** Arguments)
{
    const int Clients = Count > 1 ? std::atoi(Arguments[1]) : 200;
    const double Seconds = Count > 2 ? std::atof(Arguments[2]) : 30.0;
    const FZvkLobbyLoadResult Result = ZvkRunLobbyLoad(Clients, Seconds);
    const int64_t Lines = Result.ClientLinesHandled;
    std::printf("clients %d, seconds %.0f: pings %lld, pongs %lld, unanswered %lld, failures %lld\n", Clients, Seconds,
                static_cast<long long>(Result.PingsSent), static_cast<long long>(Result.PongsReceived),
                static_cast<long long>(Result.PingsUnanswered), static_cast<long long>(Result.Failures));
    std::printf("server lines in %lld (hellos and pings %lld), client lines handled %lld\n",
                static_cast<long long>(Result.ServerLinesReceived), static_cast<long long>(Clients + Result.PingsSent),
                static_cast<long long>(Lines));
    if (Lines > 0)
        std::printf("client tick time per received line (idle ticks included): %.2f us\n", Result.ClientTickSeconds * 1e6 / static_cast<double>(Lines));
    const bool bNoneLost = Result.bAllWelcomed && Result.Failures == 0 && Result.PingsUnanswered == 0 &&
                           Result.ServerLinesReceived == Clients + Result.PingsSent && Lines == Clients + Result.PongsReceived;
    std::printf("%s\n", bNoneLost ? "every line answered, none lost" : "LINES LOST OR UNANSWERED");
    return bNoneLost ? 0 : 1;
}
