#pragma once

#include "Game/Demos/Public/ZvkDemoArchive.h"
#include "Game/Demos/Public/ZvkPresentationRecord.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What demo presentations need of the lobby: whether the joined server
// offers them, the lobby's presentation record, starting and ending the own
// show, joining and leaving another's, and the shows to join.
class IZvkDemoPresentations
{
public:
    virtual ~IZvkDemoPresentations() = default;

    virtual bool AreAvailable() const = 0;
    // Null without a lobby client.
    virtual const FZvkLobbyPresentation* GetRecord() const = 0;
    virtual bool StartPresentation(const FZvkDemoMeta& Meta, const std::vector<uint8_t>& Bytes) = 0;
    virtual void EndPresentation() = 0;
    virtual bool WatchPresentation(std::string_view ShowId) = 0;
    virtual void LeavePresentation() = 0;
    virtual void SendControl(const FZvkPresentControl& Control) = 0;
    virtual void SendReadyView() = 0;
    // The lobby's error and complete watched demo, emptied there.
    virtual std::string TakeError() = 0;
    virtual std::vector<uint8_t> TakeReceivedDemo() = 0;
    // The roster player with this id is on the private-message block list.
    virtual bool IsPresenterBlocked(std::string_view HostId) const = 0;
    // {show id, "name — course · mode · time"} of the shows a player can join.
    virtual std::vector<std::pair<std::string, std::string>> ListShows() const = 0;
};

// No lobby client: nothing is available, started or joined.
class FZvkNullDemoPresentations final : public IZvkDemoPresentations
{
public:
    bool AreAvailable() const override { return false; }
    const FZvkLobbyPresentation* GetRecord() const override { return nullptr; }
    bool StartPresentation(const FZvkDemoMeta&, const std::vector<uint8_t>&) override { return false; }
    void EndPresentation() override {}
    bool WatchPresentation(std::string_view) override { return false; }
    void LeavePresentation() override {}
    void SendControl(const FZvkPresentControl&) override {}
    void SendReadyView() override {}
    std::string TakeError() override { return {}; }
    std::vector<uint8_t> TakeReceivedDemo() override { return {}; }
    bool IsPresenterBlocked(std::string_view) const override { return false; }
    std::vector<std::pair<std::string, std::string>> ListShows() const override { return {}; }
};
