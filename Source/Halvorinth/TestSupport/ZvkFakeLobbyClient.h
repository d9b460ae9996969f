#pragma once

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

// A lobby client that is connected (or not) and sends nothing; tests
// override the board side their cases ask about.
class FZvkFakeLobbyClient : public IZvkLobbyClient
{
public:
    bool IsConnected() const override { return bConnected; }
    void FlushPendingReports() override {}
    bool IsRunTopActive() const override { return false; }
    void BeginRunTop(const std::string&, const std::string&, uint32_t, uint32_t, const std::string&) override {}
    void NoteRunSpeed(float, bool) override {}
    void FlushRunTop() override {}
    void ClearRunTop() override {}

    bool bConnected = true;
};
