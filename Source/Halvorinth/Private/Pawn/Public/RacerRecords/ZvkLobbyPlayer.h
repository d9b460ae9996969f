#pragma once

#include "Game/Profile/Public/ZvkSurfaceColors.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One player of the session, as the server's roster sent it.
struct FZvkLobbyPlayer
{
    std::string Id;
    std::string Name;
    std::string Course;
    uint32_t MapHash = 0;
    bool bLoading = false;
    std::string Mode;
    double BestSeconds = -1.0;
    int32_t PingMs = -1;
    int32_t ConnectedSeconds = 0;
    double ConnectedSince = 0.0;
    bool bHasConnected = false;
    bool bSpectating = false;
    bool bLiveHidden = false;
    std::string Color;
    FZvkSurfaceColors SurfaceColors;
    std::string Character = "relay";
    std::string Loadout;
    std::string Fingerprint;
    bool bPrivateMessages = false;
    int32_t Sid = 0;
    bool bRacers = false;
    std::string Watching;
};

// Racer ids match ignoring the case of ASCII letters only.
bool ZvkSameRacerId(std::string_view A, std::string_view B);

// Orders racer ids so that ids equal by ZvkSameRacerId share a key.
struct FZvkRacerIdLess
{
    bool operator()(const std::string& A, const std::string& B) const;
};

// The roster row of a racer id; null for none.
using FZvkFindLobbyPlayer = std::function<const FZvkLobbyPlayer*(std::string_view Id)>;
