#pragma once

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Platform/Net/ZvkTcpSocket.h"
#include "ZvkLoopbackPeer.h"
#include "ZvkStandInServer.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Ticks a lobby client against a peer on 127.0.0.1 until a condition holds
// or a few real seconds pass; everything runs on the test's thread.
inline bool ZvkTickUntil(FZvkLobbyClient& Client, const std::function<void()>& StepPeer, const std::function<bool()>& Done,
                         double Seconds = 5.0)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
    while (std::chrono::steady_clock::now() < Deadline)
    {
        Client.Tick();
        StepPeer();
        if (Done())
            return true;
    }
    return false;
}

// A client that records what its handlers were told.
struct FZvkRecordingClient
{
    FZvkLobbyClient Client;
    std::vector<std::string> Errors;
    std::vector<std::vector<FZvkRunRecord>> Listings;
    std::vector<std::string> ChatLines;

    FZvkRecordingClient()
    {
        Client.IsCourseOnThisPc = [](const std::string& Course) { return Course == "hv_first_steps"; };
        Client.OnError = [this](const std::string& Reason) { Errors.push_back(Reason); };
        Client.OnRecordsComplete = [this](std::vector<FZvkRunRecord> Rows) {
            if (!Rows.empty())
                Listings.push_back(std::move(Rows));
        };
        Client.OnChat = [this](const std::string& Player, const std::string& Text, bool) { ChatLines.push_back(Player + ": " + Text); };
    }
    void Connect(int Port) { Client.Connect("127.0.0.1", Port, "Tester", "", FZvkSurfaceColors{}, "relay"); }
};

// A peer that says exactly what a test tells it to.
class FZvkScriptedPeer : public FZvkLoopbackPeer
{
public:

    void Step()
    {
        if (!Stream)
        {
            Stream = Listener.Accept();
            SentOnStream = 0;
            HeardOnStream = 0;
        }
        if (!Stream)
            return;
        const size_t HeardBefore = Received.size();
        ReceiveReady(*Stream, Received);
        HeardOnStream += Received.size() - HeardBefore;
        while (!Outgoing.empty())
        {
            size_t Sent = 0;
            if (Stream->Send(reinterpret_cast<const uint8_t*>(Outgoing.data()), Outgoing.size(), Sent) != hv::TcpIoResult::Done || Sent == 0)
                break;
            Outgoing.erase(0, Sent);
            SentOnStream += Sent;
        }
    }
    void Say(const std::string& Bytes) { Outgoing += Bytes; }
    void Hangup() { Stream.reset(); }
    bool HeardLineWith(const std::string& Text) const { return Received.find(Text) != std::string::npos; }
    bool IsSending() const { return !Outgoing.empty(); }
    // Byte counts of the current connection, to match against the client's.
    uint64_t SentOnStream = 0;
    uint64_t HeardOnStream = 0;

    std::string Received;

private:
    std::unique_ptr<hv::TcpStream> Stream;
    std::string Outgoing;
};

// Ticks until the peer said everything, then until each side has read every
// byte the other sent and a whole tick moved nothing more, but for at least
// MinSeconds. Settling is counted, not timed, so a test thread descheduled
// under load still sees every answer; the minimum keeps its meaning for
// tests that check something did not happen. A dropped connection has
// nothing more to deliver.
inline void ZvkTickUntilSettled(FZvkLobbyClient& Client, FZvkScriptedPeer& Peer, double MinSeconds = 0.1)
{
    const auto Mark = [&] {
        const FZvkNetStats& Stats = Client.NetStats;
        return std::array<uint64_t, 4>{Stats.BytesIn, Stats.BytesOut, static_cast<uint64_t>(Stats.LinesHandled), Peer.HeardOnStream};
    };
    const auto Delivered = [&] {
        const FZvkNetStats& Stats = Client.NetStats;
        return !Client.IsConnected() ||
               (!Peer.IsSending() && Stats.BytesIn == Peer.SentOnStream && Stats.BytesOut == Peer.HeardOnStream);
    };
    ZvkTickUntil(Client, [&] { Peer.Step(); }, [&] { return !Peer.IsSending(); });
    const auto Started = std::chrono::steady_clock::now();
    auto Last = Mark();
    ZvkTickUntil(Client, [&] { Peer.Step(); }, [&] {
        const auto Now = Mark();
        const bool bQuiet = Now == Last && Delivered();
        Last = Now;
        return bQuiet && std::chrono::steady_clock::now() - Started >= std::chrono::duration<double>(MinSeconds);
    });
}

inline const char* ZvkPlainWelcome()
{
    return R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"legacy","features":[]})"
           "\n";
}
