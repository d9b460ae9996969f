#pragma once

// The one demo archive the lobby client is sending to the server's private
// archive; empty Id when none is under way.

#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t ZvkDemoPieceBytes = 8192;
inline constexpr size_t ZvkLeastDemoArchiveBytes = 32;
inline constexpr size_t ZvkMostDemoArchiveBytes = 67'108'864;
inline constexpr double ZvkDemoUploadTimeoutSeconds = 45.0;

struct FZvkDemoUpload
{
    std::string Id;
    std::string Sha256;
    std::vector<uint8_t> Bytes;
    int32_t SentBytes = 0;
    bool bReady = false;
    bool bDoneSent = false;
    double NextChunkAt = 0.0;
    double LastProgressAt = 0.0;
};

// {"type": Type, "id": Id}, the start of every demo message.
hv::FZvkJson ZvkMakeTypedMessage(const char* Type, const std::string& Id);
