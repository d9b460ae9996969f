#pragma once

#include "Records/ZvkGhostInfo.h"
#include "ZvkJson.h"

#include <functional>
#include <memory>
#include <string>

class FZvkLobbyClient;

// What the practice tools need of the joined game server: whether it takes
// part, the save point exchange and the segmented boards.
class IZvkPracticeServer
{
public:
    virtual ~IZvkPracticeServer() = default;

    // Welcomed, and the server offered this feature (lower case).
    virtual bool Offers(const char* Feature) const = 0;
    virtual void SendPersonalPut(const FZvkJson& Message) = 0;
    virtual void RequestSegmentedRecords(const FZvkBoardKey& Board) = 0;
};

// Offline: no server takes part, nothing is sent.
class FZvkNullPracticeServer final : public IZvkPracticeServer
{
public:
    bool Offers(const char*) const override { return false; }
    void SendPersonalPut(const FZvkJson&) override {}
    void RequestSegmentedRecords(const FZvkBoardKey&) override {}
};

// The lobby client as the practice tools' server. The client must outlive it.
class FZvkLobbyPracticeServer final : public IZvkPracticeServer
{
public:
    explicit FZvkLobbyPracticeServer(FZvkLobbyClient& InClient) : Client(InClient) {}

    bool Offers(const char* Feature) const override;
    void SendPersonalPut(const FZvkJson& Message) override;
    void RequestSegmentedRecords(const FZvkBoardKey& Board) override;

private:
    FZvkLobbyClient& Client;
};
