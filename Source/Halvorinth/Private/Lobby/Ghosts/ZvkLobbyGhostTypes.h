#pragma once

// What the lobby client keeps while it fetches a record ghost from a game
// server or sends the player's own replay to one.

#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int64_t ZvkGhostLimitBytes = 2097152;
inline constexpr int64_t ZvkGhostLimitBytesV7 = 8388608;
inline constexpr size_t ZvkMostServerGhosts = 32;
inline constexpr int32_t ZvkGhostPieceBytes = 8192;
inline constexpr double ZvkGhostStallSeconds = 30.0;
inline constexpr double ZvkGhostUploadAnswerSeconds = 150.0;

struct FZvkGhostDownload
{
    bool bPending = false;
    FZvkBoardKey Board;
    bool bMetaReceived = false;
    FZvkGhostInfo Meta;
    std::vector<uint8_t> Bytes;
    double LastActivity = 0.0;
};

struct FZvkGhostUpload
{
    bool bActive = false;
    std::string Record;
    std::vector<uint8_t> Bytes;
    int32_t SentBytes = 0;
    bool bDoneSent = false;
    double StartedAt = 0.0;
};

// How many of each ghost message this client has sent.
struct FZvkGhostCounters
{
    int32_t Gets = 0;
    int32_t Cancels = 0;
    int32_t Puts = 0;
    int32_t Chunks = 0;
    int32_t Dones = 0;
    int32_t Skips = 0;
};

// A server's description of a stored ghost. The board's course must be a
// downloadable course id, as the store names its files after it.
bool ZvkParseGhostInfo(const hv::FZvkJson& Object, FZvkGhostInfo& OutInfo);

// {"type":"ghost_chunk","data":"<base64>"} and its line feed.
std::string ZvkMakeGhostChunkLine(const uint8_t* Bytes, size_t Length);

// A replay file of version 7: its version word, bytes 4 to 7, little-endian.
bool ZvkIsVersion7Replay(const std::vector<uint8_t>& Bytes);
