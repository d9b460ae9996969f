#include "Game/Pawn/Public/ZvkRewindBuffer.h"

#include <algorithm>
#include <cstring>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define ZVK_REWIND_WIDE_COMPARE 1
#endif

namespace
{
// Block indices are 16-bit in a delta.
constexpr int32_t LargestSnapshot = FZvkRewindBuffer::BlockBytes * 65535;
// A changed block's share of a delta: its index and its bytes, rounded up
// so that a delta never outgrows the keyframe it saves.
constexpr int32_t DeltaCostPerBlock = 68;

void WriteU16(uint8_t* Out, uint16_t Value)
{
    Out[0] = static_cast<uint8_t>(Value & 0xffu);
    Out[1] = static_cast<uint8_t>(Value >> 8);
}

// Whole blocks are compared by OR-ed word differences, which the compiler
// keeps in vector registers; a call to the library's compare costs more.
bool SameBlock(const uint8_t* A, const uint8_t* B)
{
    uint64_t Difference = 0;
    for (int32_t Word = 0; Word < FZvkRewindBuffer::BlockBytes / 8; ++Word)
    {
        uint64_t WordA;
        uint64_t WordB;
        std::memcpy(&WordA, A + Word * 8, 8);
        std::memcpy(&WordB, B + Word * 8, 8);
        Difference |= WordA ^ WordB;
    }
    return Difference == 0;
}

// Where the processor has them, a block is one 32-byte load, its
// difference and one test: half the instructions of the word compare,
// with the same blocks found.
#if defined(ZVK_REWIND_WIDE_COMPARE)
static_assert(FZvkRewindBuffer::BlockBytes == 32, "the wide compare takes a block in one 32-byte load");
__attribute__((target("avx"))) size_t ScanBlocksWide(const uint8_t* Keyframe, const uint8_t* Snapshot, int32_t Begin, int32_t End, uint16_t* Indices,
                                                       size_t Changed)
{
#pragma GCC unroll 4
    for (int32_t Block = Begin; Block < End; ++Block)
    {
        const size_t Offset = static_cast<size_t>(Block) * FZvkRewindBuffer::BlockBytes;
        const __m256 Kept = _mm256_loadu_ps(reinterpret_cast<const float*>(Keyframe + Offset));
        const __m256 Now = _mm256_loadu_ps(reinterpret_cast<const float*>(Snapshot + Offset));
        const __m256i Difference = _mm256_castps_si256(_mm256_xor_ps(Kept, Now));
        Indices[Changed] = static_cast<uint16_t>(Block);
        Changed += _mm256_testz_si256(Difference, Difference) ? 0 : 1;
    }
    return Changed;
}
#endif

size_t ScanBlocksNarrow(const uint8_t* Keyframe, const uint8_t* Snapshot, int32_t Begin, int32_t End, uint16_t* Indices, size_t Changed)
{
#pragma GCC unroll 4
    for (int32_t Block = Begin; Block < End; ++Block)
    {
        const size_t Offset = static_cast<size_t>(Block) * FZvkRewindBuffer::BlockBytes;
        Indices[Changed] = static_cast<uint16_t>(Block);
        Changed += SameBlock(Keyframe + Offset, Snapshot + Offset) ? 0 : 1;
    }
    return Changed;
}

bool ProcessorHasWideCompare()
{
#if defined(ZVK_REWIND_WIDE_COMPARE)
    return __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

uint64_t ReadWord(const uint8_t* In)
{
    uint64_t Word;
    std::memcpy(&Word, In, 8);
    return Word;
}

// The snapshot's short last block, of a length the compiler cannot see:
// whole words and then a last word that may overlap them, or bytes under
// eight. A call to the library's compare or copy costs more than these.
bool SameShortBlock(const uint8_t* A, const uint8_t* B, size_t Length)
{
    uint64_t Difference = 0;
    if (Length < 8)
    {
        for (size_t At = 0; At < Length; ++At)
            Difference |= static_cast<uint64_t>(A[At] ^ B[At]);
        return Difference == 0;
    }
    for (size_t At = 0; At + 8 < Length; At += 8)
        Difference |= ReadWord(A + At) ^ ReadWord(B + At);
    Difference |= ReadWord(A + Length - 8) ^ ReadWord(B + Length - 8);
    return Difference == 0;
}

void CopyShortBlock(uint8_t* Out, const uint8_t* From, size_t Length)
{
    if (Length < 8)
    {
        for (size_t At = 0; At < Length; ++At)
            Out[At] = From[At];
        return;
    }
    for (size_t At = 0; At + 8 < Length; At += 8)
        std::memcpy(Out + At, From + At, 8);
    std::memcpy(Out + Length - 8, From + Length - 8, 8);
}

uint16_t ReadU16(const uint8_t* In)
{
    return static_cast<uint16_t>(In[0] | (In[1] << 8));
}
}

FZvkRewindBuffer::FZvkRewindBuffer() : bWideCompare(ProcessorHasWideCompare())
{
}

void FZvkRewindBuffer::SetWideCompare(bool bWanted)
{
    bWideCompare = bWanted && ProcessorHasWideCompare();
}

void FZvkRewindBuffer::Init(int32_t InSnapshotBytes, int32_t InMaxSnapshots, int32_t InMaxPerSlot, int64_t InBudgetBytes)
{
    SnapshotBytes = std::clamp(InSnapshotBytes, 1, LargestSnapshot);
    MaxSnapshots = std::max(InMaxSnapshots, 1);
    MaxPerSlot = std::clamp(InMaxPerSlot, 1, 4096);
    BlockCount = (SnapshotBytes + BlockBytes - 1) / BlockBytes;
    BudgetBytes = std::max(InBudgetBytes, static_cast<int64_t>(SnapshotBytes) * 2);
    MaxChangedBlocks = SnapshotBytes / DeltaCostPerBlock;
    // Room for every block: the scan writes an index before it knows.
    ChangedScratch.assign(static_cast<size_t>(BlockCount), 0);
    Incoming.assign(static_cast<size_t>(SnapshotBytes), 0);
    const int32_t Capacity = (MaxSnapshots + 2 * MaxPerSlot - 1) / MaxPerSlot + 2;
    Slots.assign(static_cast<size_t>(Capacity), FSlot{});
    Head = 0;
    UsedSlots = 0;
    Count = 0;
    UsedBytes = 0;
}

int64_t FZvkRewindBuffer::GetReservedBytes() const
{
    int64_t Bytes = static_cast<int64_t>(Slots.capacity() * sizeof(FSlot) + ChangedScratch.capacity() * sizeof(uint16_t) + Incoming.capacity());
    for (const FSlot& Slot : Slots)
        Bytes += static_cast<int64_t>(Slot.Keyframe.capacity() + Slot.Deltas.capacity() + Slot.DeltaOffsets.capacity() * sizeof(int32_t));
    return Bytes;
}

int32_t FZvkRewindBuffer::BlockLength(int32_t Block) const
{
    return std::min(BlockBytes, SnapshotBytes - BlockBytes * Block);
}

void FZvkRewindBuffer::DropOldestSlot()
{
    FSlot& Oldest = Slots[static_cast<size_t>(Head)];
    Count -= Oldest.SnapshotCount();
    UsedBytes -= Oldest.HeldBytes();
    // Cleared, not freed: the next keyframe in this slot reuses the memory.
    Oldest.Keyframe.clear();
    Oldest.DeltaBytes = 0;
    Oldest.DeltaOffsets.clear();
    Head = (Head + 1) % static_cast<int32_t>(Slots.size());
    --UsedSlots;
}

void FZvkRewindBuffer::DropNewestSlot()
{
    FSlot& Slot = Newest();
    Count -= Slot.SnapshotCount();
    UsedBytes -= Slot.HeldBytes();
    Slot.Keyframe.clear();
    Slot.DeltaBytes = 0;
    Slot.DeltaOffsets.clear();
    --UsedSlots;
}

bool FZvkRewindBuffer::Push(const uint8_t* Snapshot, int32_t Length)
{
    return PushSkipping(Snapshot, Length, 0, 0);
}

bool FZvkRewindBuffer::PushArea(int32_t SameOffset, int32_t SameBytes)
{
    if (SameBytes <= 0)
        return PushSkipping(Incoming.data(), SnapshotBytes, 0, 0);
    // Only whole blocks inside the vouched range are passed over.
    const int64_t Begin = std::clamp<int64_t>(SameOffset, 0, SnapshotBytes);
    const int64_t End = std::clamp<int64_t>(static_cast<int64_t>(SameOffset) + std::max(SameBytes, 0), Begin, SnapshotBytes);
    const int32_t FirstSame = static_cast<int32_t>((Begin + BlockBytes - 1) / BlockBytes);
    const int32_t EndSame = std::max(static_cast<int32_t>(End / BlockBytes), FirstSame);
    return PushSkipping(Incoming.data(), static_cast<int32_t>(Incoming.size()), FirstSame, EndSame);
}

bool FZvkRewindBuffer::PushSkipping(const uint8_t* Snapshot, int32_t Length, int32_t FirstSame, int32_t EndSame)
{
    if (!Snapshot || Length != SnapshotBytes || Slots.empty())
        return false;
    while (UsedSlots > 1)
    {
        const int32_t OldestCount = Slots[static_cast<size_t>(Head)].SnapshotCount();
        if (Count - OldestCount < MaxSnapshots && UsedBytes + SnapshotBytes <= BudgetBytes)
            break;
        DropOldestSlot();
    }
    if (UsedSlots > 0)
    {
        FSlot& Slot = Newest();
        const int32_t Changed = Slot.SnapshotCount() < MaxPerSlot ? FindChangedBlocks(Slot.Keyframe.data(), Snapshot, FirstSame, EndSame) : -1;
        if (Changed >= 0)
        {
            AppendDelta(Slot, Snapshot, Changed);
            return true;
        }
    }
    PushKeyframe(Snapshot);
    return true;
}

// The changed blocks' indices go to ChangedScratch; -1 when there are more
// than a delta may hold. Blocks FirstSame..EndSame-1 are known unchanged.
// A snapshot is a few dozen blocks: each whole one is compared and its
// index written without a branch on the outcome, which costs less than
// finding the changed ones first; four blocks a turn, counted in a word
// that needs no widening to index, so that a block costs little more than
// its compare.
int32_t FZvkRewindBuffer::FindChangedBlocks(const uint8_t* Keyframe, const uint8_t* Snapshot, int32_t FirstSame, int32_t EndSame)
{
    const int32_t WholeBlocks = SnapshotBytes / BlockBytes;
    if (FirstSame >= EndSame)
        FirstSame = EndSame = WholeBlocks;
    uint16_t* const Indices = ChangedScratch.data();
    size_t Changed = 0;
#if defined(ZVK_REWIND_WIDE_COMPARE)
    if (bWideCompare)
    {
        Changed = ScanBlocksWide(Keyframe, Snapshot, 0, FirstSame, Indices, Changed);
        Changed = ScanBlocksWide(Keyframe, Snapshot, EndSame, WholeBlocks, Indices, Changed);
    }
    else
#endif
    {
        Changed = ScanBlocksNarrow(Keyframe, Snapshot, 0, FirstSame, Indices, Changed);
        Changed = ScanBlocksNarrow(Keyframe, Snapshot, EndSame, WholeBlocks, Indices, Changed);
    }
    // The short last block lies past every vouched whole block.
    const size_t TailOffset = static_cast<size_t>(WholeBlocks) * BlockBytes;
    if (WholeBlocks < BlockCount && !SameShortBlock(Keyframe + TailOffset, Snapshot + TailOffset, static_cast<size_t>(SnapshotBytes) - TailOffset))
        Indices[Changed++] = static_cast<uint16_t>(WholeBlocks);
    return Changed <= static_cast<size_t>(MaxChangedBlocks) ? static_cast<int32_t>(Changed) : -1;
}

void FZvkRewindBuffer::AppendDelta(FSlot& Slot, const uint8_t* Snapshot, int32_t Changed)
{
    // Every block is whole but the snapshot's short last, which comes last:
    // the whole ones go out with their indices in one pass.
    const int32_t WholeBlocks = SnapshotBytes / BlockBytes;
    const bool bShortLast = Changed > 0 && ChangedScratch[static_cast<size_t>(Changed - 1)] == WholeBlocks;
    const size_t WholeChanged = static_cast<size_t>(bShortLast ? Changed - 1 : Changed);
    const size_t ShortBytes = static_cast<size_t>(SnapshotBytes - WholeBlocks * BlockBytes);
    const size_t Length = 2 + static_cast<size_t>(Changed) * 2 + WholeChanged * BlockBytes + (bShortLast ? ShortBytes : 0);
    const size_t Start = Slot.DeltaBytes;
    // Grown by doubling; the slot keeps this memory when the ring reuses it.
    if (Slot.Deltas.size() < Start + Length)
        Slot.Deltas.resize(std::max(Slot.Deltas.size() * 2, Start + Length));
    Slot.DeltaBytes = Start + Length;
    uint8_t* const Out = Slot.Deltas.data() + Start;
    WriteU16(Out, static_cast<uint16_t>(Changed));
    uint8_t* const IndicesOut = Out + 2;
    uint8_t* const BlocksOut = IndicesOut + 2 * static_cast<size_t>(Changed);
    for (size_t Index = 0; Index < WholeChanged; ++Index)
    {
        const uint16_t Block = ChangedScratch[Index];
        WriteU16(IndicesOut + 2 * Index, Block);
        std::memcpy(BlocksOut + Index * BlockBytes, Snapshot + static_cast<size_t>(Block) * BlockBytes, BlockBytes);
    }
    if (bShortLast)
    {
        WriteU16(IndicesOut + 2 * WholeChanged, static_cast<uint16_t>(WholeBlocks));
        CopyShortBlock(BlocksOut + WholeChanged * BlockBytes, Snapshot + static_cast<size_t>(WholeBlocks) * BlockBytes, ShortBytes);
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
        std::vector<FSlot> Grown(static_cast<size_t>(Capacity) * 2);
        for (int32_t Age = 0; Age < UsedSlots; ++Age)
            Grown[static_cast<size_t>(Age)] = std::move(Slots[static_cast<size_t>(SlotIndex(Age))]);
        Slots = std::move(Grown);
        Head = 0;
    }
    ++UsedSlots;
    FSlot& Slot = Newest();
    Slot.Keyframe.assign(Snapshot, Snapshot + SnapshotBytes);
    Slot.DeltaBytes = 0;
    Slot.DeltaOffsets.clear();
    UsedBytes += SnapshotBytes;
    ++Count;
}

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
        if (Back < Deltas)
            ApplyDelta(Slot, Deltas - Back - 1, OutSnapshot.data());
        return true;
    }
    return false;
}

void FZvkRewindBuffer::DropNewest(int32_t N)
{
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
        const size_t Keep = Slot.DeltaOffsets.size() - static_cast<size_t>(N);
        const size_t Cut = static_cast<size_t>(Slot.DeltaOffsets[Keep]);
        UsedBytes -= static_cast<int64_t>(Slot.DeltaBytes - Cut);
        Slot.DeltaBytes = Cut;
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

void FZvkRewindBuffer::Clear()
{
    DropNewest(Count);
}
