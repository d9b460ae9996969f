#pragma once

#include <cstdint>
#include <string>

// The game-server client: the run reports and the run's live top list.
class IZvkLobbyClient
{
public:
    virtual ~IZvkLobbyClient() = default;

    virtual bool IsConnected() const = 0;
    // Reports not yet sent go out before the pawn ends play.
    virtual void FlushPendingReports() = 0;

    // The run's entry in the server's live top list.
    virtual bool IsRunTopActive() const = 0;
    virtual void BeginRunTop(const std::string& CourseId, const std::string& Style, uint32_t MapHash, uint32_t RulesHash,
                             const std::string& Loadout) = 0;
    virtual void NoteRunSpeed(float Speed, bool bPostable) = 0;
    virtual void FlushRunTop() = 0;
    virtual void ClearRunTop() = 0;
};

// Does nothing: it never connects until the lobby client lands, so the
// game stays offline.
class FZvkNullLobbyClient final : public IZvkLobbyClient
{
public:
    bool IsConnected() const override { return false; }
    void FlushPendingReports() override {}
    bool IsRunTopActive() const override { return false; }
    void BeginRunTop(const std::string&, const std::string&, uint32_t, uint32_t, const std::string&) override {}
    void NoteRunSpeed(float, bool) override {}
    void FlushRunTop() override {}
    void ClearRunTop() override {}
};
