#pragma once

#include "Game/Demos/Public/Slots/ZvkDemos.h"
#include "Game/Demos/Public/ZvkDemoMeta.h"

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int32_t ZvkDemoMaxSnapshotNodes = 2048;
inline constexpr int64_t ZvkDemoMaxSnapshotBytes = 268435456;

// The frames a practice save point adds to the recording since the one
// before it of the same attempt; older frames stay in the nodes it links
// to, so save points share what was recorded before them. Immutable once
// made; its bytes count against the recorder's cap while it lives.
struct FZvkDemoSnapshotNode
{
    FZvkDemoSnapshotNode(std::shared_ptr<const FZvkDemoSnapshotNode> InOlder, std::shared_ptr<int64_t> InByteCounter, std::vector<uint8_t> InFrameData,
                         std::vector<int32_t> InFrameOffsets, int32_t InTickMs, bool bInRecording, FZvkDemoMeta InMeta);
    ~FZvkDemoSnapshotNode();
    FZvkDemoSnapshotNode(const FZvkDemoSnapshotNode&) = delete;
    FZvkDemoSnapshotNode& operator=(const FZvkDemoSnapshotNode&) = delete;

    // What the node adds to the counter: its frame bytes and 4 per offset.
    static int64_t CountedBytes(size_t FrameDataLength, size_t FrameCount) { return static_cast<int64_t>(FrameDataLength + 4 * FrameCount); }

    const std::shared_ptr<const FZvkDemoSnapshotNode> Older;
    const std::shared_ptr<int64_t> ByteCounter;
    const std::vector<uint8_t> FrameData;
    // Rebased to this node's own bytes.
    const std::vector<int32_t> FrameOffsets;
    const int32_t TickMs;
    const bool bRecording;
    const FZvkDemoMeta Meta;
    // The whole chain up to and including this node.
    const int64_t ChainFrameDataLength;
    const int32_t ChainFrameCount;
    const int32_t ChainNodeCount;
};

// The chain's frames joined oldest node first, in the archive's layout.
void ZvkJoinDemoSnapshot(const FZvkDemoSnapshotNode& Newest, std::vector<uint8_t>& OutFrameData, std::vector<int32_t>& OutFrameOffsets);
