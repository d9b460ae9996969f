#pragma once

#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Game/Profile/Public/ZvkRunSpeedStats.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FZvkLobbyClient;

// What the practice tools need of the joined game server: whether it takes
// part, the save point exchange and the segmented boards.
class IZvkPracticeServer
{
public:
    virtual ~IZvkPracticeServer() = default;

    // Welcomed, and the server offered this feature (lower case).
    virtual bool Offers(const char* Feature) const = 0;
    virtual void SendPersonalPut(const hv::FZvkJson& Message) = 0;
    virtual void RequestSegmentedRecords(const FZvkBoardKey& Board) = 0;
    // A finished segmented run for the server's segmented board.
    virtual void SubmitSegmentedRun(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits,
                                    const FZvkRunSpeedStats& Speeds, const std::string& RunId) = 0;
};

// Offline: no server takes part, nothing is sent.
class FZvkNullPracticeServer final : public IZvkPracticeServer
{
public:
    bool Offers(const char*) const override { return false; }
    void SendPersonalPut(const hv::FZvkJson&) override {}
    void RequestSegmentedRecords(const FZvkBoardKey&) override {}
    void SubmitSegmentedRun(const FZvkBoardKey&, double, const std::vector<double>&, const FZvkRunSpeedStats&, const std::string&) override {}
};

// The lobby client as the practice tools' server. The client must outlive it.
class FZvkLobbyPracticeServer final : public IZvkPracticeServer
{
public:
    explicit FZvkLobbyPracticeServer(FZvkLobbyClient& InClient) : Client(InClient) {}

    bool Offers(const char* Feature) const override;
    void SendPersonalPut(const hv::FZvkJson& Message) override;
    void RequestSegmentedRecords(const FZvkBoardKey& Board) override;
    void SubmitSegmentedRun(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits, const FZvkRunSpeedStats& Speeds,
                            const std::string& RunId) override;

private:
    FZvkLobbyClient& Client;
};
