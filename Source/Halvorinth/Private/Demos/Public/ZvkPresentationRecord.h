#pragma once

// The lobby's record of shows as demo presentations read it through their
// slot: the shows the server lists, the presenter's playback state as its
// last control carried it, the player's own show and the watched one.

#include "Game/Profile/Public/ZvkGhostInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A presenter sends its playback state this often, in seconds.
inline constexpr double ZvkPresentControlInterval = 0.2;

// One show the server lists.
struct FZvkLobbyShow
{
    std::string Id;
    std::string Host;
    std::string Name;
    FZvkBoardKey Board;
    double Seconds = 0.0;
    double Duration = 0.0;
};

// The presenter's playback state as the last control carried it.
struct FZvkPresentControl
{
    double T = 0.0;
    double ReceivedAt = 0.0;
    double Age = 0.0;
    float Rate = 1.0f;
    float Cur = 1.0f;
    int32_t Seq = -1;
    int32_t Seeks = 0;
    int32_t Cam = 1;
    bool bPaused = true;
};

struct FZvkLobbyPresentation
{
    std::vector<FZvkLobbyShow> Shows;
    std::string PresentId;
    std::string WatchId;
    std::string PresentError;
    FZvkLobbyShow WatchedShow;
    FZvkPresentControl Control;
    std::vector<uint8_t> UploadData;
    std::vector<uint8_t> ReceiveBuffer;
    std::vector<uint8_t> ReceivedDemo;
    std::string ExpectedSha256;
    int32_t UploadOffset = 0;
    int32_t ExpectedSize = 0;
    int32_t AudienceCount = 0;
    int32_t ReadyCount = -1;
    bool bReceiving = false;
    bool bReadyAckWanted = false;
    bool bReadyViewSent = false;
    bool bServerReady = false;
    bool bUploadDone = false;
    bool bPresentStarted = false;
    bool bShowEnded = false;
    double NextChunkTime = 0.0;
    double LastActivity = 0.0;
    double NextControlSend = 0.0;

    // Ids ignoring case.
    const FZvkLobbyShow* FindShow(std::string_view Id) const;
    void RemoveShows(std::string_view Id);
    // Demo bytes are going out or coming in; the archive upload waits.
    bool HoldsTransfer() const { return !UploadData.empty() || bReceiving; }
};
