#pragma once

// The lobby's side of shows: one player streams a demo of theirs to the
// server, everyone else may watch it. The transfer's limits and texts and
// the messages' reading and writing; the record of the shows, which the
// demo presentations read, comes with the demos.

#include "Game/Demos/Public/ZvkPresentationRecord.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t ZvkMostListedShows = 4;
inline constexpr int32_t ZvkPresentChunkBytes = 8192;
inline constexpr int64_t ZvkLeastPresentedBytes = 33;
inline constexpr int64_t ZvkMostPresentedBytes = 8'388'608;
inline constexpr double ZvkPresentTransferTimeout = 45.0;
inline constexpr double ZvkPresentChunkInterval = 0.025;

inline constexpr const char* ZvkPresentTimedOutText = "Demo transfer timed out. Try joining the show again.";
inline constexpr const char* ZvkPresentBadBytesText = "Invalid demo transfer.";
inline constexpr const char* ZvkPresentBadDigestText = "Demo checksum or playback clock did not match.";

// {"type": Type, "id": Id}, the start of every presentation message.
hv::FZvkJson ZvkMakePresentMessage(const char* Type, const std::string& Id);
// 64 lower-case hex digits of the bytes' SHA-256.
std::string ZvkDemoSha256Hex(const std::vector<uint8_t>& Bytes);
// False for any field out of its range; OutShow is then unchanged.
bool ZvkParseShow(const hv::FZvkJson& Object, FZvkLobbyShow& OutShow);
// The "ctl" object and the message's "age" against the show's duration.
// A control older than the stored one (lower seq) is accepted and dropped.
bool ZvkParsePresentControl(const hv::FZvkJson& Message, FZvkPresentControl& Target, double Duration, double Now);
