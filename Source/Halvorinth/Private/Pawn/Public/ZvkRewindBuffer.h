#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The rewind history: a ring of slots, each one whole snapshot (its
// keyframe) followed by deltas against that keyframe. A delta lists the
// 32-byte blocks that changed, so a tick that moves only the player costs a
// few blocks instead of a whole snapshot.
class FZvkRewindBuffer
{
public:
    static constexpr int32_t BlockBytes = 32;

    FZvkRewindBuffer();
    // Blocks are compared wide where the processor can, else word by word;
    // false keeps the word compare. Both find the same changed blocks.
    void SetWideCompare(bool bWanted);
    bool UsesWideCompare() const { return bWideCompare; }

    // The limits are clamped: at least one byte and one snapshot, 1 to
    // 4,096 snapshots per slot, a budget of at least two snapshots.
    void Init(int32_t SnapshotBytes, int32_t MaxSnapshots, int32_t MaxPerSlot, int64_t BudgetBytes);

    // The snapshot must be SnapshotBytes long; other lengths are refused.
    bool Push(const uint8_t* Snapshot, int32_t Length);
    // SnapshotBytes of room the next snapshot can be written into, then
    // pushed by PushArea without a copy of its own. The area keeps what was
    // written until the next write. The caller may vouch that the bytes in
    // [SameOffset, SameOffset + SameBytes) equal those of every snapshot
    // held: a delta then leaves them uncompared.
    uint8_t* GetPushArea() { return Incoming.data(); }
    bool PushArea(int32_t SameOffset = 0, int32_t SameBytes = 0);
    // Back 0 is the newest; false when Back is outside 0..Count-1.
    bool Get(int32_t Back, std::vector<uint8_t>& OutSnapshot) const;
    void DropNewest(int32_t N);
    // Empties the history; the ring keeps its capacity.
    void Clear();

    int32_t GetCount() const { return Count; }
    int32_t GetSnapshotBytes() const { return SnapshotBytes; }
    int32_t GetMaxSnapshots() const { return MaxSnapshots; }
    int32_t GetBlockCount() const { return BlockCount; }
    int32_t GetMaxChangedBlocks() const { return MaxChangedBlocks; }
    int32_t GetCapacity() const { return static_cast<int32_t>(Slots.size()); }
    int32_t GetUsedSlots() const { return UsedSlots; }
    int64_t GetUsedBytes() const { return UsedBytes; }
    // What the history holds in memory: its slots' allocations and the ring.
    int64_t GetReservedBytes() const;

private:
    struct FSlot
    {
        std::vector<uint8_t> Keyframe;
        // Room for the deltas; the first DeltaBytes are held. Room is
        // grown, never cleared, so that a delta is written without filling.
        std::vector<uint8_t> Deltas;
        size_t DeltaBytes = 0;
        std::vector<int32_t> DeltaOffsets;
        int32_t SnapshotCount() const { return Keyframe.empty() ? 0 : 1 + static_cast<int32_t>(DeltaOffsets.size()); }
        int64_t HeldBytes() const { return static_cast<int64_t>(Keyframe.size() + DeltaBytes); }
    };

    // Head and Age are each below the ring's size: one wrap, no division.
    int32_t SlotIndex(int32_t Age) const
    {
        const int32_t At = Head + Age;
        const int32_t Size = static_cast<int32_t>(Slots.size());
        return At < Size ? At : At - Size;
    }
    FSlot& Newest() { return Slots[SlotIndex(UsedSlots - 1)]; }
    int32_t BlockLength(int32_t Block) const;
    void DropOldestSlot();
    void DropNewestSlot();
    bool PushSkipping(const uint8_t* Snapshot, int32_t Length, int32_t FirstSame, int32_t EndSame);
    int32_t FindChangedBlocks(const uint8_t* Keyframe, const uint8_t* Snapshot, int32_t FirstSame, int32_t EndSame);
    void AppendDelta(FSlot& Slot, const uint8_t* Snapshot, int32_t Changed);
    void PushKeyframe(const uint8_t* Snapshot);
    void ApplyDelta(const FSlot& Slot, int32_t Delta, uint8_t* Out) const;

    std::vector<FSlot> Slots;
    int32_t Head = 0;
    int32_t UsedSlots = 0;
    int32_t Count = 0;
    int32_t SnapshotBytes = 1;
    int32_t MaxSnapshots = 1;
    int32_t MaxPerSlot = 1;
    int32_t BlockCount = 1;
    int64_t BudgetBytes = 2;
    int64_t UsedBytes = 0;
    int32_t MaxChangedBlocks = 0;
    bool bWideCompare = false;
    std::vector<uint16_t> ChangedScratch;
    std::vector<uint8_t> Incoming;
};
