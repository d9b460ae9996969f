#pragma once

#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/Online/Public/ZvkServerBrowser.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "ZvkLoopbackPeer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Stand-in game servers and their master on 127.0.0.1, and a front end
// that hands the Servers page a browser of the test's own.

// A stand-in on 127.0.0.1: every connection gets Reply's answer to its
// first line and is closed.
class FZvkServersStandIn : public FZvkLoopbackPeer
{
public:
    // Reply gets the first line without its newline. What it returns is sent as it is, so it has
    // to add its own line end.
    explicit FZvkServersStandIn(std::function<std::string(const std::string&)> InReply) : Reply(std::move(InReply)) {}
    // Each connection goes through reading, answering and closing, and one call takes it as far as
    // the socket allows. The next call goes on from there.
    void Step()
    {
        while (std::unique_ptr<hv::TcpStream> Accepted = Listener.Accept())
            Open.push_back({std::move(Accepted), {}, {}, 0});
        for (FOpen& Each : Open)
        {
            // A finished connection keeps its entry with no stream, so it is passed over from then
            // on.
            if (!Each.Stream)
                continue;
            // An empty Answer means the request has not been read in full yet.
            if (Each.Answer.empty())
            {
                ReceiveReady(*Each.Stream, Each.Heard);
                const size_t Feed = Each.Heard.find('\n');
                // Without a newline the request is incomplete; the connection stays open for a
                // later Step.
                if (Feed == std::string::npos)
                    continue;
                Each.Answer = Reply(Each.Heard.substr(0, Feed));
                ++Heard;
            }
            size_t Now = 0;
            // The socket may take only part of the answer. If it takes 200 of 300 bytes and then
            // no more, Sent stays at 200 and the next Step sends the last 100.
            while (Each.Sent < Each.Answer.size() &&
                   Each.Stream->Send(reinterpret_cast<const uint8_t*>(Each.Answer.data()) + Each.Sent, Each.Answer.size() - Each.Sent, Now) ==
                       hv::TcpIoResult::Done &&
                   Now > 0)
                Each.Sent += Now;
            if (Each.Sent == Each.Answer.size())
                Each.Stream.reset();
        }
    }
    // Requests read so far; tests compare it before and after a click to see whether the server
    // was asked again.
    int32_t Heard = 0;

private:
    struct FOpen
    {
        std::unique_ptr<hv::TcpStream> Stream;
        std::string Heard;
        std::string Answer;
        size_t Sent;
    };
    std::function<std::string(const std::string&)> Reply;
    std::vector<FOpen> Open;
};

// Builds a full status reply. Players sets the length of the player list: "Alpha" with 2 gives A0
// with a best of 61.25 and A1 with 62.25. MaxPlayers is not checked against it.
inline hv::FZvkJson ZvkStandInStatus(const std::string& Name, int32_t Players, int32_t MaxPlayers, const std::string& Country)
{
    hv::FZvkJson Made = {{"type", "status"}, {"protocol", 1}, {"name", Name},          {"course", "hv_zz_offered"},
                         {"mode", "cpm"},    {"country", Country}, {"max_players", MaxPlayers}, {"players", hv::FZvkJson::array()}};
    for (int32_t Index = 0; Index < Players; ++Index)
        Made["players"].push_back({{"name", Name.substr(0, 1) + std::to_string(Index)}, {"mode", "flux"}, {"best", 61.25 + Index}, {"loadout", "FJ"}});
    // The one map has the same id as the status's course, so the server offers the course it is
    // running.
    Made["maps"] = hv::FZvkJson::array(
        {{{"id", "hv_zz_offered"}, {"size", 10}, {"map_hash", 1}, {"sha256", std::string(64, 'a')}, {"title", "Offered"}}});
    return Made;
}

// Game servers and their master, all stand-ins.
struct FZvkServersFleet
{
    std::vector<std::unique_ptr<FZvkServersStandIn>> Servers;
    std::unique_ptr<FZvkServersStandIn> Master;

    // The servers are made before the master's reply because the reply has to carry their ports.
    explicit FZvkServersFleet(std::vector<hv::FZvkJson> Statuses)
    {
        hv::FZvkJson List = hv::FZvkJson::array();
        for (const hv::FZvkJson& Each : Statuses)
        {
            const std::string Line = Each.dump() + "\n";
            // The line is captured by value since the local ends with each turn of the loop. The
            // request is ignored, so a server gives the same status every time.
            Servers.push_back(std::make_unique<FZvkServersStandIn>([Line](const std::string&) { return Line; }));
            List.push_back({{"host", "127.0.0.1"}, {"port", Servers.back()->Port()}});
        }
        const std::string Reply = hv::FZvkJson{{"type", "servers"}, {"servers", List}}.dump() + "\n";
        Master = std::make_unique<FZvkServersStandIn>([Reply](const std::string&) { return Reply; });
    }
    std::string MasterAddress() const { return "127.0.0.1:" + std::to_string(Master->Port()); }
    void Step()
    {
        Master->Step();
        for (auto& Each : Servers)
            Each->Step();
    }
};

// The front end as the page asks it: the test's browser and the joins asked for.
class FZvkServersTestHost final : public IZvkMainMenuHost
{
public:
    // May be empty, or set after the page was built; GetServerBrowser returns whatever is here at
    // the time of the call.
    std::shared_ptr<FZvkServerBrowser> Browser;
    // Holds "host:port" for each join and "left" for each leave, in the order they were asked for.
    std::vector<std::string> Joins;
    bool bOnline = false;
    std::string OnHost;
    int32_t OnPort = 0;

    hv::UiApp* GetApp() const override { return nullptr; }
    std::shared_ptr<FZvkWindowManager> GetWindowManager() const override { return nullptr; }
    std::shared_ptr<SZvkShell> GetShell() const override { return nullptr; }
    bool IsOnline() const override { return bOnline; }
    bool IsInRace() const override { return false; }
    std::string GetCourseId() const override { return {}; }
    std::string GetServerName() const override { return {}; }
    // Both outputs are written even when the result is false; a port of 0 means that no server is
    // remembered.
    bool GetRememberedServer(std::string& OutHost, int32_t& OutPort) const override
    {
        OutHost = OnHost;
        OutPort = OnPort;
        return OnPort != 0;
    }
    int32_t CountCourses() const override { return 0; }
    FServerCounts GetServerCounts() const override { return {}; }
    bool IsTitleDismissed() const override { return true; }
    void MarkTitleDismissed() override {}
    std::string GetRememberedSettingsPage() const override { return {}; }
    std::string GetRememberedHudPage() const override { return {}; }
    void RememberPages(const std::string&, const std::string&) override {}
    void ReturnToRace() override {}
    void ReturnToServer() override {}
    void LeaveRaceForMenu() override {}
    void QuitGame() override {}
    void OpenAboutBox() override {}
    void OpenModifierLegend() override {}
    AZvkPawn* GetPawn() const override { return nullptr; }
    std::shared_ptr<FZvkServerBrowser> GetServerBrowser() const override { return Browser; }
    void JoinServer(const std::string& Host, int32_t Port) override { Joins.push_back(Host + ":" + std::to_string(Port)); }
    void LeaveServer() override { Joins.push_back("left"); }
};


// Steps the fleet and the browser until Done, or gives up after a few real seconds.
inline bool ZvkPumpFleetUntil(FZvkServersFleet& Fleet, FZvkServerBrowser& Browser, const std::function<bool()>& Done)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < Deadline)
    {
        // The page is neither polled nor drawn here, so it learns of new replies only from the
        // frames a test draws afterwards.
        Fleet.Step();
        Browser.Tick();
        if (Done())
            return true;
    }
    return false;
}
