/*
 * Builds the nodes of a snapshot chain and joins a chain back into one run of frames. Each node
 * keeps its older neighbour alive through a shared pointer and carries totals for the whole chain,
 * while construction and destruction keep a shared counter at the size of the living nodes.
 */
#include "Game/Demos/Public/ZvkDemoSnapshot.h"

// The chain totals read the members after the parameters were moved into them, so Older, FrameData
// and FrameOffsets must be declared ahead of the totals.
FZvkDemoSnapshotNode::FZvkDemoSnapshotNode(std::shared_ptr<const FZvkDemoSnapshotNode> InOlder, std::shared_ptr<int64_t> InByteCounter,
                                           std::vector<uint8_t> InFrameData, std::vector<int32_t> InFrameOffsets, int32_t InTickMs, bool bInRecording,
                                           FZvkDemoMeta InMeta)
    : Older(std::move(InOlder)), ByteCounter(std::move(InByteCounter)), FrameData(std::move(InFrameData)), FrameOffsets(std::move(InFrameOffsets)),
      TickMs(InTickMs), bRecording(bInRecording), Meta(std::move(InMeta)),
      ChainFrameDataLength((Older ? Older->ChainFrameDataLength : 0) + static_cast<int64_t>(FrameData.size())),
      ChainFrameCount((Older ? Older->ChainFrameCount : 0) + static_cast<int32_t>(FrameOffsets.size())),
      ChainNodeCount((Older ? Older->ChainNodeCount : 0) + 1)
{
    *ByteCounter += CountedBytes(FrameData.size(), FrameOffsets.size());
}

FZvkDemoSnapshotNode::~FZvkDemoSnapshotNode()
{
    *ByteCounter -= CountedBytes(FrameData.size(), FrameOffsets.size());
}

void ZvkJoinDemoSnapshot(const FZvkDemoSnapshotNode& Newest, std::vector<uint8_t>& OutFrameData, std::vector<int32_t>& OutFrameOffsets)
{
    std::vector<const FZvkDemoSnapshotNode*> Chain;
    for (const FZvkDemoSnapshotNode* Node = &Newest; Node; Node = Node->Older.get())
        Chain.push_back(Node);
    OutFrameData.clear();
    OutFrameOffsets.clear();
    OutFrameData.reserve(static_cast<size_t>(Newest.ChainFrameDataLength));
    OutFrameOffsets.reserve(static_cast<size_t>(Newest.ChainFrameCount));
    for (auto Node = Chain.rbegin(); Node != Chain.rend(); ++Node)
    {
        // Offsets are relative to their own node: after 500 bytes from older nodes, offsets 0 and
        // 120 become 500 and 620.
        const int32_t Base = static_cast<int32_t>(OutFrameData.size());
        for (const int32_t Offset : (*Node)->FrameOffsets)
            OutFrameOffsets.push_back(Base + Offset);
        OutFrameData.insert(OutFrameData.end(), (*Node)->FrameData.begin(), (*Node)->FrameData.end());
    }
}
