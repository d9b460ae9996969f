#pragma once

#include "Game/Demos/Public/ZvkDemoMeta.h"
#include "Game/Demos/Store/ZvkDemoFrame.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr uint32_t ZvkDemoHeaderSize = 32;
inline constexpr int64_t ZvkDemoMaxFileSize = 67108864;
inline constexpr int32_t ZvkDemoMaxFrames = 450000;
inline constexpr uint64_t ZvkDemoMaxFrameData = 268435456;
inline constexpr uint32_t ZvkDemoMaxMetaSize = 65536;

// The fields of a demo file's first 32 bytes.
struct FZvkDemoHeader
{
    uint32_t Version = 0;
    uint32_t MetaLength = 0;
    uint32_t FrameCount = 0;
    uint32_t FrameDataLength = 0;
    uint32_t CompressedLength = 0;
};

// The header checked against the file's whole size.
bool ZvkReadDemoHeader(std::span<const uint8_t> FirstBytes, int64_t FileSize, FZvkDemoHeader& OutHeader);

// One demo in memory: every frame as a 32-bit little-endian payload length
// and the payload, back to back, and where each frame starts.
struct FZvkDemoArchive
{
    FZvkDemoMeta Meta;
    std::vector<uint8_t> FrameData;
    std::vector<int32_t> FrameOffsets;

    int32_t FrameCount() const { return static_cast<int32_t>(FrameOffsets.size()); }
    // Appends one encoded payload at the end of the frame data.
    void AppendPayload(std::span<const uint8_t> Payload);

    // The file's bytes; OutBytes is empty on failure.
    bool ToBytes(std::vector<uint8_t>& OutBytes, std::string& OutError) const;
    // Every check holds or nothing of OutArchive changes.
    static bool FromBytes(std::span<const uint8_t> Bytes, FZvkDemoArchive& OutArchive, std::string& OutError);
    bool DecodeFrame(int32_t Index, FZvkDemoFrame& OutFrame) const;
};
