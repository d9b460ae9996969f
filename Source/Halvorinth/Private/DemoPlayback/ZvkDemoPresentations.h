#pragma once

#include "Demos/ZvkDemoArchive.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What demo presentations need of the lobby: whether the joined server
// offers them, starting a show with the demo's bytes, and the shows to join.
class IZvkDemoPresentations
{
public:
    virtual ~IZvkDemoPresentations() = default;

    virtual bool AreAvailable() const = 0;
    virtual bool StartPresentation(const FZvkDemoMeta& Meta, const std::vector<uint8_t>& Bytes) = 0;
    virtual void EndPresentation() = 0;
    virtual bool WatchPresentation(std::string_view ShowId) = 0;
    // {show id, "name — course · mode · time"} of the shows a player can join.
    virtual std::vector<std::pair<std::string, std::string>> ListShows() const = 0;
};

// No server offers presentations until the lobby speaks them: nothing is
// available, started or joined.
class FZvkNullDemoPresentations final : public IZvkDemoPresentations
{
public:
    bool AreAvailable() const override { return false; }
    bool StartPresentation(const FZvkDemoMeta&, const std::vector<uint8_t>&) override { return false; }
    void EndPresentation() override {}
    bool WatchPresentation(std::string_view) override { return false; }
    std::vector<std::pair<std::string, std::string>> ListShows() const override { return {}; }
};
