#pragma once

// The lobby's side of shows: one player streams a demo of theirs to the
// server, everyone else may watch it. The record keeps the player's own show
// and the watched one.

#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t ZvkMostListedShows = 4;
inline constexpr int32_t ZvkPresentChunkBytes = 8192;
inline constexpr int64_t ZvkLeastPresentedBytes = 33;
inline constexpr int64_t ZvkMostPresentedBytes = 8'388'608;
inline constexpr double ZvkPresentTransferTimeout = 45.0;
inline constexpr double ZvkPresentChunkInterval = 0.025;
inline constexpr double ZvkPresentControlInterval = 0.2;

inline constexpr const char* ZvkPresentTimedOutText = "Demo transfer timed out. Try joining the show again.";
inline constexpr const char* ZvkPresentBadBytesText = "Invalid demo transfer.";
inline constexpr const char* ZvkPresentBadDigestText = "Demo checksum or playback clock did not match.";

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

// {"type": Type, "id": Id}, the start of every presentation message.
FZvkJson ZvkMakePresentMessage(const char* Type, const std::string& Id);
// 64 lower-case hex digits of the bytes' SHA-256.
std::string ZvkDemoSha256Hex(const std::vector<uint8_t>& Bytes);
// False for any field out of its range; OutShow is then unchanged.
bool ZvkParseShow(const FZvkJson& Object, FZvkLobbyShow& OutShow);
// The "ctl" object and the message's "age" against the show's duration.
// A control older than the stored one (lower seq) is accepted and dropped.
bool ZvkParsePresentControl(const FZvkJson& Message, FZvkPresentControl& Target, double Duration, double Now);
