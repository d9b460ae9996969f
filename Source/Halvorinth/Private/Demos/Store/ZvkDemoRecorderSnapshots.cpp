/*
 * Takes and restores snapshots of a demo recorder and winds its frames back. During a recording
 * the snapshots form a chain: each new node holds just the frames added since SnapshotHead, and
 * restoring joins the chain back into the ring and the archive. Outside a recording a snapshot is
 * a single node copied from the ring. A cut that goes on recording moves ring, archive, chain and
 * FrameCounter together, since the next snapshot starts in the archive where the chain ends.
 */
#include "Game/Demos/Public/ZvkDemoRecorder.h"

#include "Platform/Public/Services/ZvkDateTime.h"

#include <algorithm>

namespace
{
constexpr int64_t LargestFrameDrop = 1073741823;

// One frame's payload without its 4-byte length.
std::vector<uint8_t> PayloadAt(const std::vector<uint8_t>& FrameData, int32_t Offset)
{
    // The length is little-endian: bytes 5, 1, 0, 0 give 5 + 256 = 261. Offset must point at a
    // length whose payload lies wholly inside FrameData.
    const size_t At = static_cast<size_t>(Offset);
    const uint32_t Length = uint32_t(FrameData[At]) | uint32_t(FrameData[At + 1]) << 8 | uint32_t(FrameData[At + 2]) << 16 | uint32_t(FrameData[At + 3]) << 24;
    return {FrameData.begin() + static_cast<std::ptrdiff_t>(At + 4), FrameData.begin() + static_cast<std::ptrdiff_t>(At + 4 + Length)};
}
}

FZvkDemoSnapshot FZvkDemoRecorder::TakeSnapshot()
{
    if (bFinished || !Stop.empty() || Ring.empty())
        return {};
    // With 300 frames in the chain and 450 in the archive, the new node takes the last 150; with
    // none added, the head itself is returned.
    const int32_t Shared = bRecording && SnapshotHead ? SnapshotHead->ChainFrameCount : 0;
    if (bRecording && SnapshotHead && Shared == Archive.FrameCount())
        return SnapshotHead;
    std::vector<uint8_t> Bytes;
    std::vector<int32_t> Offsets;
    if (bRecording)
    {
        if (!Archive.Frames.CopyFrom(Shared, Bytes, Offsets))
            return {};
    }
    else
    {
        FZvkDemoArchive Joined;
        for (int32_t Index = 0; Index < RingCount; ++Index)
            Joined.AppendPayload(RingPayload(Index));
        Bytes = std::move(Joined.FrameData);
        Offsets = std::move(Joined.FrameOffsets);
    }
    const FZvkDemoSnapshot Older = bRecording ? SnapshotHead : nullptr;
    // The node's constructor raises the shared counter, so the new size is added here beforehand.
    // A refusal leaves the chain as it was.
    if ((Older && Older->ChainNodeCount >= ZvkDemoMaxSnapshotNodes) ||
        *SnapshotByteCounter + FZvkDemoSnapshotNode::CountedBytes(Bytes.size(), Offsets.size()) > ZvkDemoMaxSnapshotBytes)
        return {};
    auto Node = std::make_shared<const FZvkDemoSnapshotNode>(Older, SnapshotByteCounter, std::move(Bytes), std::move(Offsets), Tick, bRecording, Archive.Meta);
    if (bRecording)
        SnapshotHead = Node;
    return Node;
}

bool FZvkDemoRecorder::RestoreFromSnapshot(const FZvkDemoSnapshot& Snapshot)
{
    if (!Snapshot || Snapshot->TickMs != Tick)
        return false;
    Configure(Snapshot->TickMs);
    FZvkDemoArchive Joined;
    ZvkJoinDemoSnapshot(*Snapshot, Joined.FrameData, Joined.FrameOffsets);
    const int32_t Slots = static_cast<int32_t>(Ring.size());
    for (int32_t Index = std::max(0, Joined.FrameCount() - Slots); Index < Joined.FrameCount(); ++Index)
        PushRing(PayloadAt(Joined.FrameData, Joined.FrameOffsets[static_cast<size_t>(Index)]));
    if (!Snapshot->bRecording)
        return true;
    Archive.Frames.Clear();
    for (const int32_t Offset : Joined.FrameOffsets)
        Archive.Frames.Append(PayloadAt(Joined.FrameData, Offset));
    Archive.Meta = Snapshot->Meta;
    Archive.Meta.bSegmented = true;
    // A new ID gives the restored attempt a file name of its own, as the name is built from the
    // ID.
    Archive.Meta.Id = ZvkNewDemoId();
    Archive.Meta.CreatedAt = hv::FZvkDateTime::UtcNow().ToIso8601();
    // The archive now holds exactly this chain's frames, so the next snapshot stores just what
    // follows them.
    SnapshotHead = Snapshot;
    bRecording = true;
    return true;
}

void FZvkDemoRecorder::StepRingBack(int64_t Frames)
{
    const int32_t Slots = static_cast<int32_t>(Ring.size());
    const int32_t Back = static_cast<int32_t>(std::min<int64_t>(Frames, RingCount));
    // The first % can give a negative result: with 8 slots, write position 2 and 5 back, -3 + 8
    // gives slot 5. The ring must not be empty.
    RingWrite = ((RingWrite - Back) % Slots + Slots) % Slots;
    RingCount -= Back;
}

bool FZvkDemoRecorder::DropFrames(int64_t Count, bool bToPreRoll)
{
    if (Count < 1)
        return true;
    if (bFinished || Ring.empty())
        return false;
    const int64_t Dropped = std::min(Count, LargestFrameDrop);
    if (!bRecording)
        StepRingBack(Dropped);
    else if (bToPreRoll)
    {
        // The attempt is abandoned; what it recorded before the cut becomes
        // the pre-roll of the next start.
        if (!Stop.empty())
            StepRingBack(Dropped);
        else
        {
            // Refilled from the archive, the ring can be full again despite the cut: with 8 slots,
            // 100 frames and 5 dropped, it gets frames 87 to 94.
            const int32_t End = static_cast<int32_t>(std::max<int64_t>(0, Archive.FrameCount() - Dropped));
            Archive.Frames.Truncate(End);
            std::vector<uint8_t> Kept;
            std::vector<int32_t> KeptOffsets;
            // Frames that cannot be read back leave the pre-roll short.
            Archive.Frames.CopyFrom(End - static_cast<int32_t>(Ring.size()), Kept, KeptOffsets);
            RingWrite = 0;
            RingCount = 0;
            for (const int32_t Offset : KeptOffsets)
                PushRing(PayloadAt(Kept, Offset));
        }
        Archive = FZvkDemoRecording{};
        SnapshotHead.reset();
        bRecording = false;
        Stop.clear();
    }
    else
    {
        if (!Stop.empty())
            return false;
        const int64_t Keep = Archive.FrameCount() - Dropped;
        // The run's start is never cut.
        if (Archive.Meta.StartFrame >= Keep)
            return false;
        Archive.Frames.Truncate(static_cast<int32_t>(Keep));
        // Nodes reaching past the cut leave the chain, while one ending exactly at Keep stays.
        // Otherwise the next snapshot would start beyond the archive's end.
        while (SnapshotHead && SnapshotHead->ChainFrameCount > Keep)
            SnapshotHead = SnapshotHead->Older;
        StepRingBack(Dropped);
    }
    FrameCounter = std::max<int64_t>(0, FrameCounter - Count);
    return true;
}

bool FZvkDemoRecorder::MarkSegmented()
{
    if (!CanCut())
        return false;
    Archive.Meta.bSegmented = true;
    return true;
}

FZvkDemoRecordingPosition FZvkDemoRecorder::RecordingPosition() const
{
    return {FrameCounter, Generation, CanCut()};
}
