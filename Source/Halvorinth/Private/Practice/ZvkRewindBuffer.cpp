/*
 * Keeps a bounded history of fixed-length snapshots in a ring of slots, each slot a full keyframe
 * followed by deltas that hold the blocks differing from that keyframe. Push and PushArea go
 * through PushSkipping to Append, while PushWritten calls Append directly; Append drops old slots,
 * then stores a delta or starts a new keyframe. WriteTracked fills the Incoming area and notes the
 * blocks it changes, which lets PushWritten compare only those while bAreaTracked holds. Init must
 * come before a push, as pushes are refused while there are no slots.
 */
#include "Practice/ZvkRewindBuffer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// Block indices are 16-bit in a delta.
constexpr int32_t LargestSnapshot = FZvkRewindBuffer::BlockBytes * 65535;
// A changed block's share of a delta: its index and its bytes, rounded up
// so that a delta never outgrows the keyframe it saves.
constexpr int32_t DeltaCostPerBlock = 68;

// Low byte first whatever the machine's byte order, and ReadU16 reads it back the same way: 0x1234
// is stored as 0x34, 0x12.
void WriteU16(uint8_t* Out, uint16_t Value)
{
    Out[0] = static_cast<uint8_t>(Value & 0xffu);
    Out[1] = static_cast<uint8_t>(Value >> 8);
}

// A tick changes only a few blocks: runs of unchanged bytes are passed by
// the library's wide compare, a whole block by OR-ed word differences.
bool SameBytes(const uint8_t* A, const uint8_t* B, int32_t Length)
{
    // Pieces cut by a write's edge and the snapshot's short last block go this way; the loop below
    // reads exactly one whole block.
    if (Length != FZvkRewindBuffer::BlockBytes)
        return std::memcmp(A, B, static_cast<size_t>(Length)) == 0;
    uint64_t Difference = 0;
    for (int32_t Word = 0; Word < FZvkRewindBuffer::BlockBytes / 8; ++Word)
    {
        // Loaded through memcpy because neither pointer need be aligned for a 64-bit read.
        uint64_t WordA;
        uint64_t WordB;
        std::memcpy(&WordA, A + Word * 8, 8);
        std::memcpy(&WordB, B + Word * 8, 8);
        Difference |= WordA ^ WordB;
    }
    return Difference == 0;
}

uint16_t ReadU16(const uint8_t* In)
{
    return static_cast<uint16_t>(In[0] | (In[1] << 8));
}
}

// Starts an empty history and may be called again to resize it. Out-of-range arguments are pulled
// into range rather than refused.
void FZvkRewindBuffer::Init(int32_t InSnapshotBytes, int32_t InMaxSnapshots, int32_t InMaxPerSlot, int64_t InBudgetBytes)
{
    SnapshotBytes = std::clamp(InSnapshotBytes, 1, LargestSnapshot);
    MaxSnapshots = std::max(InMaxSnapshots, 1);
    MaxPerSlot = std::clamp(InMaxPerSlot, 1, 4096);
    BlockCount = (SnapshotBytes + BlockBytes - 1) / BlockBytes;
    // At least two snapshots fit, so a lone keyframe and the next push stay within the budget even
    // when the caller asks for less.
    BudgetBytes = std::max(InBudgetBytes, static_cast<int64_t>(SnapshotBytes) * 2);
    MaxChangedBlocks = SnapshotBytes / DeltaCostPerBlock;
    ChangedScratch.assign(static_cast<size_t>(MaxChangedBlocks) + 1, 0);
    Incoming.assign(static_cast<size_t>(SnapshotBytes), 0);
    WrittenFlags.assign(static_cast<size_t>(BlockCount), 0);
    WrittenBlocks.clear();
    WrittenBlocks.reserve(static_cast<size_t>(BlockCount));
    Candidates.clear();
    // The union of the written blocks and the last delta's blocks can't exceed this sum, so a push
    // does not allocate here.
    Candidates.reserve(static_cast<size_t>(BlockCount) + static_cast<size_t>(MaxChangedBlocks) + 1);
    NewestChanged.clear();
    NewestChanged.reserve(static_cast<size_t>(MaxChangedBlocks) + 1);
    bAreaTracked = false;
    // Room for slots that are mostly full: 1000 snapshots at 100 per slot give 1199 / 100 + 2 =
    // 13. Slots closed early by large changes can need more, and PushKeyframe then grows the ring.
    const int32_t Capacity = (MaxSnapshots + 2 * MaxPerSlot - 1) / MaxPerSlot + 2;
    Slots.assign(static_cast<size_t>(Capacity), FSlot{});
    Head = 0;
    UsedSlots = 0;
    Count = 0;
    UsedBytes = 0;
}

// Counts capacity rather than content, so the memory dropped slots keep for reuse is included,
// unlike in UsedBytes.
int64_t FZvkRewindBuffer::GetReservedBytes() const
{
    int64_t Bytes = static_cast<int64_t>(Slots.capacity() * sizeof(FSlot) + ChangedScratch.capacity() * sizeof(uint16_t) + Incoming.capacity());
    for (const FSlot& Slot : Slots)
        Bytes += static_cast<int64_t>(Slot.Keyframe.capacity() + Slot.Deltas.capacity() + Slot.DeltaOffsets.capacity() * sizeof(int32_t));
    return Bytes;
}

// The last block may be short: a snapshot of two blocks and 10 bytes has a block 2 of length 10.
int32_t FZvkRewindBuffer::BlockLength(int32_t Block) const
{
    return std::min(BlockBytes, SnapshotBytes - BlockBytes * Block);
}

// The totals are reduced before the vectors are cleared, since the slot's count and size are taken
// from its contents.
void FZvkRewindBuffer::DropOldestSlot()
{
    FSlot& Oldest = Slots[static_cast<size_t>(Head)];
    Count -= Oldest.SnapshotCount();
    UsedBytes -= Oldest.HeldBytes();
    // Cleared, not freed: the next keyframe in this slot reuses the memory.
    Oldest.Keyframe.clear();
    Oldest.Deltas.clear();
    Oldest.DeltaOffsets.clear();
    Head = (Head + 1) % static_cast<int32_t>(Slots.size());
    --UsedSlots;
}

// Head stays where it is: the newest slot is at the far end of the ring, so lowering UsedSlots is
// enough to release it.
void FZvkRewindBuffer::DropNewestSlot()
{
    FSlot& Slot = Newest();
    Count -= Slot.SnapshotCount();
    UsedBytes -= Slot.HeldBytes();
    Slot.Keyframe.clear();
    Slot.Deltas.clear();
    Slot.DeltaOffsets.clear();
    --UsedSlots;
}

bool FZvkRewindBuffer::Push(const uint8_t* Snapshot, int32_t Length)
{
    const bool bPushed = PushSkipping(Snapshot, Length, 0, 0);
    // The area does not hold what came from elsewhere.
    bAreaTracked = false;
    return bPushed;
}

// Pushes the Incoming area. The caller vouches that the given range equals the newest keyframe,
// not merely the last snapshot: a skipped block is left out of the delta, so Get returns the
// keyframe's bytes for it.
bool FZvkRewindBuffer::PushArea(int32_t SameOffset, int32_t SameBytes)
{
    // Only whole blocks inside the vouched range are passed over.
    const int64_t Begin = std::clamp<int64_t>(SameOffset, 0, SnapshotBytes);
    const int64_t End = std::clamp<int64_t>(static_cast<int64_t>(SameOffset) + std::max(SameBytes, 0), Begin, SnapshotBytes);
    // The start rounds up and the end down. A range from 0.5 to 3.5 blocks skips blocks 1 and 2;
    // one lying inside a single block skips none, as the end is raised to the start.
    const int32_t FirstSame = static_cast<int32_t>((Begin + BlockBytes - 1) / BlockBytes);
    const int32_t EndSame = std::max(static_cast<int32_t>(End / BlockBytes), FirstSame);
    const bool bPushed = PushSkipping(Incoming.data(), static_cast<int32_t>(Incoming.size()), FirstSame, EndSame);
    bAreaTracked = bPushed;
    return bPushed;
}

bool FZvkRewindBuffer::PushWritten()
{
    if (Slots.empty())
        return false;
    // Without tracking, as after Init, Push or DropNewest, the whole area is compared once; from
    // then on the noted writes are enough.
    Append(Incoming.data(), 0, 0, bAreaTracked);
    bAreaTracked = true;
    return true;
}

// Copies into the Incoming area only what differs and notes the blocks touched. A start outside
// the snapshot is ignored and an overhanging end is cut off.
void FZvkRewindBuffer::WriteTracked(int32_t Offset, const void* Source, int32_t Bytes)
{
    if (!Source || Offset < 0 || Offset >= SnapshotBytes || Bytes <= 0)
        return;
    Bytes = std::min(Bytes, SnapshotBytes - Offset);
    const uint8_t* From = static_cast<const uint8_t*>(Source);
    uint8_t* Area = Incoming.data();
    // Most of a tick's bytes are as they were: runs of them are passed by
    // the library's wide compare, and only a run that differs is walked
    // block by block.
    constexpr int32_t RunBytes = 512;
    for (int32_t Run = 0; Run < Bytes; Run += RunBytes)
    {
        const int32_t RunEnd = std::min(Run + RunBytes, Bytes);
        if (std::memcmp(Area + Offset + Run, From + Run, static_cast<size_t>(RunEnd - Run)) == 0)
            continue;
        for (int32_t Piece = Run; Piece < RunEnd;)
        {
            const int32_t At = Offset + Piece;
            const int32_t Block = At / BlockBytes;
            // A piece stops at the block's edge so that each difference is noted for the right
            // block. A write at offset 10 has a first piece of BlockBytes - 10 bytes, unless the
            // run ends sooner.
            const int32_t PieceEnd = std::min(RunEnd, (Block + 1) * BlockBytes - Offset);
            const int32_t Length = PieceEnd - Piece;
            if (!SameBytes(Area + At, From + Piece, Length))
            {
                std::memcpy(Area + At, From + Piece, static_cast<size_t>(Length));
                NoteBlockWritten(Block);
            }
            Piece = PieceEnd;
        }
    }
}

// The flag keeps a block from being listed twice, so the list never outgrows the BlockCount
// entries reserved for it.
void FZvkRewindBuffer::NoteBlockWritten(int32_t Block)
{
    if (WrittenFlags[static_cast<size_t>(Block)])
        return;
    WrittenFlags[static_cast<size_t>(Block)] = 1;
    WrittenBlocks.push_back(static_cast<uint16_t>(Block));
}

// Resets only the flags that were set, which costs less than clearing one for every block on each
// push.
void FZvkRewindBuffer::ForgetWrites()
{
    for (uint16_t Block : WrittenBlocks)
        WrittenFlags[Block] = 0;
    WrittenBlocks.clear();
}

bool FZvkRewindBuffer::PushSkipping(const uint8_t* Snapshot, int32_t Length, int32_t FirstSame, int32_t EndSame)
{
    if (!Snapshot || Length != SnapshotBytes || Slots.empty())
        return false;
    return Append(Snapshot, FirstSame, EndSame, false);
}

// Stores the snapshot, as a delta if the newest slot has room and few enough blocks changed,
// otherwise as a keyframe. Callers have already checked the pointer, the length and that slots
// exist.
bool FZvkRewindBuffer::Append(const uint8_t* Snapshot, int32_t FirstSame, int32_t EndSame, bool bWritten)
{
    while (UsedSlots > 1)
    {
        // A slot goes only when the others alone hold MaxSnapshots, since its deltas are useless
        // without its keyframe. With a limit of 10, slots of 4, 4 and 4 all stay, but 4, 4, 4 and
        // 2 lose the oldest. The last slot is never dropped here.
        const int32_t OldestCount = Slots[static_cast<size_t>(Head)].SnapshotCount();
        if (Count - OldestCount < MaxSnapshots && UsedBytes + SnapshotBytes <= BudgetBytes)
            break;
        DropOldestSlot();
    }
    bool bDelta = false;
    if (UsedSlots > 0 && Newest().SnapshotCount() < MaxPerSlot)
    {
        const uint8_t* Keyframe = Newest().Keyframe.data();
        const int32_t Changed = bWritten ? FindWrittenChanges(Keyframe) : FindChangedBlocks(Keyframe, Snapshot, FirstSame, EndSame);
        if (Changed >= 0)
        {
            AppendDelta(Newest(), Snapshot, Changed);
            // Kept for the next FindWrittenChanges: these blocks still differ from the keyframe
            // even if nobody writes them again.
            NewestChanged.assign(ChangedScratch.begin(), ChangedScratch.begin() + Changed);
            bDelta = true;
        }
    }
    if (!bDelta)
    {
        PushKeyframe(Snapshot);
        // The newest snapshot is now the keyframe itself, so no block differs from it.
        NewestChanged.clear();
    }
    ForgetWrites();
    return true;
}

// The blocks the area's snapshot differs in from the keyframe: a block not
// written since the last push is as the last snapshot had it, so only the
// written ones and those the last delta held can have changed.
int32_t FZvkRewindBuffer::FindWrittenChanges(const uint8_t* Keyframe)
{
    // Writers that walk the image note its blocks in ascending order; the
    // union with the last delta's (ascending too) is then a merge.
    if (!std::is_sorted(WrittenBlocks.begin(), WrittenBlocks.end()))
        std::sort(WrittenBlocks.begin(), WrittenBlocks.end());
    // Deltas are taken against the keyframe, not against each other. With 3 and 9 written and 3
    // and 5 in the last delta, blocks 3, 5 and 9 are compared; if 3 was written back to its
    // keyframe value, only 5 and 9 can remain.
    Candidates.clear();
    std::set_union(WrittenBlocks.begin(), WrittenBlocks.end(), NewestChanged.begin(), NewestChanged.end(), std::back_inserter(Candidates));
    const uint8_t* Area = Incoming.data();
    int32_t Changed = 0;
    for (uint16_t Block : Candidates)
    {
        const size_t Offset = static_cast<size_t>(Block) * BlockBytes;
        const bool bSame = SameBytes(Keyframe + Offset, Area + Offset, BlockLength(Block));
        if (bSame)
            continue;
        // Tested before storing, so exactly MaxChangedBlocks still make a delta and one more makes
        // Append start a keyframe.
        if (Changed == MaxChangedBlocks)
            return -1;
        ChangedScratch[static_cast<size_t>(Changed++)] = Block;
    }
    return Changed;
}

// The changed blocks' indices go to ChangedScratch; -1 when there are more
// than a delta may hold. Blocks FirstSame..EndSame-1 are known unchanged.
int32_t FZvkRewindBuffer::FindChangedBlocks(const uint8_t* Keyframe, const uint8_t* Snapshot, int32_t FirstSame, int32_t EndSame)
{
    constexpr int32_t GroupBlocks = 16;
    const int32_t WholeBlocks = SnapshotBytes / BlockBytes;
    int32_t Changed = 0;
    for (int32_t Block = 0; Block < BlockCount; ++Block)
    {
        if (Block == FirstSame && FirstSame < EndSame)
        {
            // The loop's increment then lands on EndSame: with blocks 4 to 9 vouched for, the next
            // one looked at is 10.
            Block = EndSame - 1;
            continue;
        }
        const size_t Offset = static_cast<size_t>(Block) * BlockBytes;
        // Sixteen whole blocks are tried in one compare. A group reaching into the vouched range
        // is walked singly instead, so that the loop meets FirstSame exactly; a group that differs
        // is also walked singly to find which blocks changed.
        if (Block % GroupBlocks == 0 && Block + GroupBlocks <= WholeBlocks && (Block + GroupBlocks <= FirstSame || Block >= EndSame) &&
            std::memcmp(Keyframe + Offset, Snapshot + Offset, GroupBlocks * BlockBytes) == 0)
        {
            Block += GroupBlocks - 1;
            continue;
        }
        const bool bSame = SameBytes(Keyframe + Offset, Snapshot + Offset, BlockLength(Block));
        if (bSame)
            continue;
        if (Changed == MaxChangedBlocks)
            return -1;
        ChangedScratch[static_cast<size_t>(Changed++)] = static_cast<uint16_t>(Block);
    }
    return Changed;
}

// A delta is the block count, then all indices, then the blocks' bytes in the same order. Three
// changed blocks take 2 + 6 bytes before their data. The indices are read from ChangedScratch,
// which must still hold the latest search's result.
void FZvkRewindBuffer::AppendDelta(FSlot& Slot, const uint8_t* Snapshot, int32_t Changed)
{
    size_t Length = 2 + 2 * static_cast<size_t>(Changed);
    for (int32_t Index = 0; Index < Changed; ++Index)
        Length += static_cast<size_t>(BlockLength(ChangedScratch[static_cast<size_t>(Index)]));
    const size_t Start = Slot.Deltas.size();
    // Grown in one step; the slot keeps this memory when the ring reuses it.
    Slot.Deltas.resize(Start + Length);
    uint8_t* Out = Slot.Deltas.data() + Start;
    WriteU16(Out, static_cast<uint16_t>(Changed));
    Out += 2;
    for (int32_t Index = 0; Index < Changed; ++Index, Out += 2)
        WriteU16(Out, ChangedScratch[static_cast<size_t>(Index)]);
    for (int32_t Index = 0; Index < Changed; ++Index)
    {
        const int32_t Block = ChangedScratch[static_cast<size_t>(Index)];
        const size_t BlockSize = static_cast<size_t>(BlockLength(Block));
        std::memcpy(Out, Snapshot + static_cast<size_t>(Block) * BlockBytes, BlockSize);
        Out += BlockSize;
    }
    Slot.DeltaOffsets.push_back(static_cast<int32_t>(Start));
    UsedBytes += static_cast<int64_t>(Length);
    ++Count;
}

void FZvkRewindBuffer::PushKeyframe(const uint8_t* Snapshot)
{
    const int32_t Capacity = static_cast<int32_t>(Slots.size());
    if (UsedSlots == Capacity)
    {
        // Slots are moved in order of age, so a ring that wrapped around is straight again and
        // Head can be 0. With Head at 2 of 4, slots 2, 3, 0, 1 become 0, 1, 2, 3.
        std::vector<FSlot> Grown(static_cast<size_t>(Capacity) * 2);
        for (int32_t Age = 0; Age < UsedSlots; ++Age)
            Grown[static_cast<size_t>(Age)] = std::move(Slots[static_cast<size_t>(SlotIndex(Age))]);
        Slots = std::move(Grown);
        Head = 0;
    }
    // Raised first, so that Newest() is the fresh slot and not the one before it.
    ++UsedSlots;
    FSlot& Slot = Newest();
    Slot.Keyframe.assign(Snapshot, Snapshot + SnapshotBytes);
    Slot.Deltas.clear();
    Slot.DeltaOffsets.clear();
    UsedBytes += SnapshotBytes;
    ++Count;
}

// Out must already hold this slot's keyframe, as only the changed blocks are overwritten.
void FZvkRewindBuffer::ApplyDelta(const FSlot& Slot, int32_t Delta, uint8_t* Out) const
{
    const uint8_t* In = Slot.Deltas.data() + Slot.DeltaOffsets[static_cast<size_t>(Delta)];
    const int32_t Changed = ReadU16(In);
    const uint8_t* Bytes = In + 2 + 2 * static_cast<size_t>(Changed);
    for (int32_t Index = 0; Index < Changed; ++Index)
    {
        const int32_t Block = ReadU16(In + 2 + 2 * static_cast<size_t>(Index));
        const int32_t Length = BlockLength(Block);
        std::memcpy(Out + static_cast<size_t>(Block) * BlockBytes, Bytes, static_cast<size_t>(Length));
        Bytes += Length;
    }
}

// Back counts from the newest snapshot, which is 0. OutSnapshot is left alone when Back is out of
// range.
bool FZvkRewindBuffer::Get(int32_t Back, std::vector<uint8_t>& OutSnapshot) const
{
    if (Back < 0 || Back >= Count)
        return false;
    for (int32_t Age = UsedSlots - 1; Age >= 0; --Age)
    {
        const FSlot& Slot = Slots[static_cast<size_t>(SlotIndex(Age))];
        const int32_t Held = Slot.SnapshotCount();
        if (Back >= Held)
        {
            Back -= Held;
            continue;
        }
        OutSnapshot = Slot.Keyframe;
        const int32_t Deltas = static_cast<int32_t>(Slot.DeltaOffsets.size());
        // With 3 snapshots in the newest slot and 5 in the one before, Back 4 becomes 1 there, and
        // delta 4 - 1 - 1 = 2 is applied. Back equal to the number of deltas means the keyframe as
        // it stands.
        if (Back < Deltas)
            ApplyDelta(Slot, Deltas - Back - 1, OutSnapshot.data());
        return true;
    }
    return false;
}

// An N above Count simply empties the history.
void FZvkRewindBuffer::DropNewest(int32_t N)
{
    // The area no longer holds the newest snapshot.
    bAreaTracked = false;
    while (N > 0 && UsedSlots > 0)
    {
        FSlot& Slot = Newest();
        const int32_t Held = Slot.SnapshotCount();
        if (N >= Held)
        {
            DropNewestSlot();
            N -= Held;
            continue;
        }
        // Fewer than the slot holds are dropped, so its keyframe stays. Dropping 2 of 5 deltas
        // keeps 3 and cuts the bytes where delta 3 starts.
        const size_t Keep = Slot.DeltaOffsets.size() - static_cast<size_t>(N);
        const size_t Cut = static_cast<size_t>(Slot.DeltaOffsets[Keep]);
        UsedBytes -= static_cast<int64_t>(Slot.Deltas.size() - Cut);
        Slot.Deltas.resize(Cut);
        Slot.DeltaOffsets.resize(Keep);
        Count -= N;
        break;
    }
    if (UsedSlots == 0)
    {
        Count = 0;
        Head = 0;
        UsedBytes = 0;
    }
}

// The slots keep their memory, and the Incoming area keeps its bytes.
void FZvkRewindBuffer::Clear()
{
    DropNewest(Count);
}
