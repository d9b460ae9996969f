#include "Game/Pawn/Public/ZvkRewindBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
using FSnapshot = std::vector<uint8_t>;

// A run of snapshots where each tick changes a few bytes, and every 37th
// tick rewrites most of it (a teleport-like jump that needs a keyframe).
std::vector<FSnapshot> Ticks(int32_t Bytes, int32_t Total)
{
    std::vector<FSnapshot> Out;
    FSnapshot Current(static_cast<size_t>(Bytes), 0);
    uint32_t Noise = 12345;
    for (int32_t Tick = 0; Tick < Total; ++Tick)
    {
        const int32_t Changes = Tick % 37 == 36 ? Bytes : 1 + Tick % 3;
        for (int32_t Change = 0; Change < Changes; ++Change)
        {
            Noise = Noise * 1103515245u + 12345u;
            Current[(Noise >> 8) % static_cast<uint32_t>(Bytes)] = static_cast<uint8_t>(Noise >> 24);
        }
        Out.push_back(Current);
    }
    return Out;
}

void PushAll(FZvkRewindBuffer& Buffer, const std::vector<FSnapshot>& Snapshots)
{
    for (const FSnapshot& Snapshot : Snapshots)
        ASSERT_TRUE(Buffer.Push(Snapshot.data(), static_cast<int32_t>(Snapshot.size())));
}

// Every snapshot the buffer holds is the one pushed that many ticks ago.
void ExpectHistoryOf(const FZvkRewindBuffer& Buffer, const std::vector<FSnapshot>& Pushed, size_t Newest)
{
    FSnapshot Got;
    for (int32_t Back = 0; Back < Buffer.GetCount(); ++Back)
    {
        ASSERT_TRUE(Buffer.Get(Back, Got)) << Back;
        ASSERT_EQ(Got, Pushed[Newest - static_cast<size_t>(Back)]) << "back " << Back;
    }
    EXPECT_FALSE(Buffer.Get(Buffer.GetCount(), Got));
    EXPECT_FALSE(Buffer.Get(-1, Got));
}
}

TEST(ZvkRewindBuffer, ThePawnsLimitsGiveTheRingOfTheWorkedExample)
{
    // 17,784 bytes: ceil(17784 / 32) = 556 blocks, 17784 / 68 = 261 changed
    // blocks at most, and (3750 + 128 - 1) / 64 + 2 = 62 slots.
    FZvkRewindBuffer Buffer;
    Buffer.Init(17784, 3750, 64, 67108864);
    EXPECT_EQ(Buffer.GetBlockCount(), 556);
    EXPECT_EQ(Buffer.GetMaxChangedBlocks(), 261);
    EXPECT_EQ(Buffer.GetCapacity(), 62);
    EXPECT_EQ(Buffer.GetCount(), 0);
}

TEST(ZvkRewindBuffer, ADeltaHoldsItsCountIndicesAndChangedBlocks)
{
    // 300 bytes: 10 blocks, the last one 12 bytes; 300 / 68 = 4 blocks at most.
    struct FCase
    {
        const char* Name;
        std::vector<int32_t> ChangedBytes;
        int64_t Cost;
    };
    const FCase Cases[] = {
        {"one full block", {0}, 2 + 2 + 32},
        {"the short last block", {299}, 2 + 2 + 12},
        {"two bytes in one block", {40, 41}, 2 + 2 + 32},
        {"two blocks", {33, 70}, 2 + 4 + 64},
        {"four blocks", {0, 40, 80, 299}, 2 + 8 + 3 * 32 + 12},
        {"five blocks: a keyframe", {0, 40, 80, 120, 160}, 300},
        {"nothing changed", {}, 2},
    };
    for (const FCase& Case : Cases)
    {
        FZvkRewindBuffer Buffer;
        Buffer.Init(300, 100, 8, 1 << 20);
        FSnapshot First(300, 7);
        FSnapshot Second = First;
        for (int32_t Byte : Case.ChangedBytes)
            Second[static_cast<size_t>(Byte)] ^= 0x5a;
        PushAll(Buffer, {First, Second});
        EXPECT_EQ(Buffer.GetUsedBytes(), 300 + Case.Cost) << Case.Name;
        EXPECT_EQ(Buffer.GetUsedSlots(), Case.Cost == 300 ? 2 : 1) << Case.Name;
        ExpectHistoryOf(Buffer, {First, Second}, 1);
    }
}

TEST(ZvkRewindBuffer, EverySnapshotComesBackByteForByteWhileOldSlotsLeaveWhole)
{
    struct FCase
    {
        int32_t Bytes;
        int32_t MaxSnapshots;
        int32_t MaxPerSlot;
    };
    for (const FCase& Case : {FCase{1000, 100, 8}, FCase{333, 50, 1}, FCase{64, 10, 64}, FCase{1, 5, 3}})
    {
        const std::vector<FSnapshot> Pushed = Ticks(Case.Bytes, 700);
        FZvkRewindBuffer Buffer;
        Buffer.Init(Case.Bytes, Case.MaxSnapshots, Case.MaxPerSlot, 1 << 24);
        for (size_t Tick = 0; Tick < Pushed.size(); ++Tick)
        {
            ASSERT_TRUE(Buffer.Push(Pushed[Tick].data(), Case.Bytes));
            const int32_t Held = static_cast<int32_t>(Tick) + 1;
            if (Held >= Case.MaxSnapshots)
            {
                ASSERT_GE(Buffer.GetCount(), Case.MaxSnapshots) << Case.Bytes << " bytes, tick " << Tick;
                ASSERT_LE(Buffer.GetCount(), Case.MaxSnapshots + Case.MaxPerSlot) << "at most a slot more than asked";
            }
            else
                ASSERT_EQ(Buffer.GetCount(), Held);
        }
        ExpectHistoryOf(Buffer, Pushed, Pushed.size() - 1);
    }
}

TEST(ZvkRewindBuffer, DroppingTheNewestCutsAcrossSlotsAndPushingGoesOnFromThere)
{
    std::vector<FSnapshot> Pushed = Ticks(500, 200);
    FZvkRewindBuffer Buffer;
    Buffer.Init(500, 1000, 16, 1 << 24);
    PushAll(Buffer, Pushed);
    const int64_t FullBytes = Buffer.GetUsedBytes();
    for (int32_t Drop : {1, 5, 16, 17, 40})
    {
        Buffer.DropNewest(Drop);
        Pushed.resize(Pushed.size() - static_cast<size_t>(Drop));
        ASSERT_EQ(Buffer.GetCount(), static_cast<int32_t>(Pushed.size())) << Drop;
        ExpectHistoryOf(Buffer, Pushed, Pushed.size() - 1);
    }
    EXPECT_LT(Buffer.GetUsedBytes(), FullBytes);

    // The history forks here: new snapshots follow the kept ones.
    const std::vector<FSnapshot> Fork = Ticks(500, 300);
    for (size_t Tick = 250; Tick < Fork.size(); ++Tick)
    {
        Pushed.push_back(Fork[Tick]);
        ASSERT_TRUE(Buffer.Push(Fork[Tick].data(), 500));
    }
    ExpectHistoryOf(Buffer, Pushed, Pushed.size() - 1);

    Buffer.DropNewest(100000);
    EXPECT_EQ(Buffer.GetCount(), 0);
    EXPECT_EQ(Buffer.GetUsedBytes(), 0);
    const int32_t Capacity = Buffer.GetCapacity();
    PushAll(Buffer, {Pushed[3]});
    Buffer.Clear();
    EXPECT_EQ(Buffer.GetCount(), 0);
    EXPECT_EQ(Buffer.GetCapacity(), Capacity) << "clearing keeps the ring";
}

TEST(ZvkRewindBuffer, TheRingGrowsWhenKeyframesFillMoreSlotsThanItWasSizedFor)
{
    // Sized for 16 snapshots of 8 a slot: (16 + 15) / 8 + 2 = 5 slots. Every
    // snapshot here differs wholly, so each is a keyframe in a slot of its own.
    std::vector<FSnapshot> Pushed;
    for (int32_t Tick = 0; Tick < 40; ++Tick)
        Pushed.push_back(FSnapshot(40, static_cast<uint8_t>(Tick + 1)));
    FZvkRewindBuffer Buffer;
    Buffer.Init(40, 16, 8, 1 << 20);
    EXPECT_EQ(Buffer.GetCapacity(), 5);
    PushAll(Buffer, Pushed);
    EXPECT_EQ(Buffer.GetCount(), 17) << "16 kept, and the newest before the next eviction";
    EXPECT_EQ(Buffer.GetCapacity(), 20) << "doubled twice";
    ExpectHistoryOf(Buffer, Pushed, Pushed.size() - 1);
}

TEST(ZvkRewindBuffer, TheByteBudgetEvictsBeforeTheSnapshotCountDoes)
{
    // Keyframes only (one per slot) of 1,000 bytes in a 10,000-byte budget.
    const std::vector<FSnapshot> Pushed = Ticks(1000, 50);
    FZvkRewindBuffer Buffer;
    Buffer.Init(1000, 40, 1, 10000);
    PushAll(Buffer, Pushed);
    EXPECT_EQ(Buffer.GetCount(), 10);
    EXPECT_LE(Buffer.GetUsedBytes(), 10000);
    ExpectHistoryOf(Buffer, Pushed, Pushed.size() - 1);
}

TEST(ZvkRewindBuffer, ASnapshotOfAnotherLengthIsRefused)
{
    FZvkRewindBuffer Buffer;
    Buffer.Init(64, 10, 4, 1 << 20);
    const FSnapshot Short(63, 0);
    EXPECT_FALSE(Buffer.Push(Short.data(), 63));
    EXPECT_FALSE(Buffer.Push(nullptr, 64));
    EXPECT_EQ(Buffer.GetCount(), 0);
}

TEST(ZvkRewindBuffer, OneChangedByteAnywhereCostsExactlyItsBlockWhenWrittenInPlace)
{
    // 1,000 bytes: 31 whole blocks and an 8-byte tail. A delta of one block
    // holds its count, its index and the block's bytes.
    struct FCase
    {
        int32_t Offset;
        int32_t DeltaBytes;
    };
    for (const FCase& Case : {FCase{0, 2 + 2 + 32}, FCase{511, 2 + 2 + 32}, FCase{512, 2 + 2 + 32}, FCase{991, 2 + 2 + 32}, FCase{999, 2 + 2 + 8}})
    {
        FZvkRewindBuffer Buffer;
        Buffer.Init(1000, 10, 4, 1 << 20);
        FSnapshot Expected(1000, 0);
        std::copy(Expected.begin(), Expected.end(), Buffer.GetPushArea());
        ASSERT_TRUE(Buffer.PushArea());
        Expected[static_cast<size_t>(Case.Offset)] = 0x5a;
        std::copy(Expected.begin(), Expected.end(), Buffer.GetPushArea());
        ASSERT_TRUE(Buffer.PushArea());
        EXPECT_EQ(Buffer.GetUsedSlots(), 1) << Case.Offset;
        EXPECT_EQ(Buffer.GetUsedBytes(), 1000 + Case.DeltaBytes) << Case.Offset;
        FSnapshot Got;
        ASSERT_TRUE(Buffer.Get(0, Got));
        EXPECT_EQ(Got, Expected) << Case.Offset;
        ASSERT_TRUE(Buffer.Get(1, Got));
        EXPECT_EQ(Got, FSnapshot(1000, 0)) << Case.Offset;
    }
}

TEST(ZvkRewindBuffer, AChangeAtAnyByteOfTheShortLastBlockIsKeptWhateverItsLength)
{
    // Four whole blocks, so that a delta of one block is worth keeping, and
    // a last block of every length a block can fall short by; each of its
    // bytes changed alone, and then all of them.
    constexpr int32_t WholeBytes = 4 * FZvkRewindBuffer::BlockBytes;
    for (int32_t Tail = 1; Tail < FZvkRewindBuffer::BlockBytes; ++Tail)
    {
        const int32_t Bytes = WholeBytes + Tail;
        const FSnapshot Keyframe(static_cast<size_t>(Bytes), 0x11);
        for (int32_t Byte = WholeBytes; Byte <= Bytes; ++Byte)
        {
            SCOPED_TRACE(::testing::Message() << "tail " << Tail << ", byte " << Byte);
            FSnapshot Changed = Keyframe;
            if (Byte < Bytes)
                Changed[static_cast<size_t>(Byte)] = 0xee;
            else
                std::fill(Changed.begin() + WholeBytes, Changed.end(), 0xee);
            FZvkRewindBuffer Buffer;
            Buffer.Init(Bytes, 10, 4, 1 << 20);
            ASSERT_TRUE(Buffer.Push(Keyframe.data(), Bytes));
            ASSERT_TRUE(Buffer.Push(Changed.data(), Bytes));
            ASSERT_TRUE(Buffer.Push(Keyframe.data(), Bytes));
            // A delta of the last block alone: its count, its index and its bytes.
            EXPECT_EQ(Buffer.GetUsedBytes(), Bytes + (2 + 2 + Tail) + 2);
            FSnapshot Got;
            ASSERT_TRUE(Buffer.Get(1, Got));
            EXPECT_EQ(Got, Changed);
            for (const int32_t Back : {0, 2})
            {
                ASSERT_TRUE(Buffer.Get(Back, Got));
                EXPECT_EQ(Got, Keyframe) << "back " << Back;
            }
        }
    }
}

TEST(ZvkRewindBuffer, EveryWholeBlockIsComparedWhateverTheCountOfWholeBlocks)
{
    // Twelve to fifteen whole blocks, with and without a short last block:
    // each block changed alone, and with the block after it, costs a delta
    // of its count, its indices and the blocks' bytes.
    constexpr int32_t Block = FZvkRewindBuffer::BlockBytes;
    for (int32_t WholeBlocks = 12; WholeBlocks < 16; ++WholeBlocks)
        for (const int32_t Tail : {0, 5})
        {
            const int32_t Bytes = WholeBlocks * Block + Tail;
            const FSnapshot Keyframe(static_cast<size_t>(Bytes), 0x33);
            for (int32_t Changed = 0; Changed < WholeBlocks; ++Changed)
                for (const int32_t Run : {1, 2})
                {
                    SCOPED_TRACE(::testing::Message() << WholeBlocks << " whole blocks, tail " << Tail << ", block " << Changed << ", run " << Run);
                    FSnapshot Next = Keyframe;
                    const int32_t Blocks = std::min(Run, WholeBlocks - Changed);
                    for (int32_t Offset = 0; Offset < Blocks; ++Offset)
                        Next[static_cast<size_t>((Changed + Offset) * Block + Block - 1 - Offset)] = 0xcc;
                    FZvkRewindBuffer Buffer;
                    Buffer.Init(Bytes, 10, 4, 1 << 20);
                    ASSERT_TRUE(Buffer.Push(Keyframe.data(), Bytes));
                    ASSERT_TRUE(Buffer.Push(Next.data(), Bytes));
                    EXPECT_EQ(Buffer.GetUsedBytes(), Bytes + 2 + Blocks * (2 + Block));
                    ExpectHistoryOf(Buffer, {Keyframe, Next}, 1);
                }
        }
}

TEST(ZvkRewindBuffer, AVouchedRangeLeavesOnlyItsWholeBlocksUncompared)
{
    // 1,000 bytes vouched the same from 50 to 950: blocks 2 to 28 (bytes 64
    // to 927) are passed over; blocks 1 and 29 reach past the range and
    // are compared whole.
    struct FCase
    {
        const char* Change;
        int32_t Byte;
        bool bRecorded;
    };
    const std::vector<FCase> Cases = {
        {"before the range", 10, true},
        {"in block 1, before the range's start", 40, true},
        {"in block 29, after the range's end", 955, true},
        {"after the range", 990, true},
        // Breaking the promise shows what is passed over.
        {"in a whole block inside the range", 500, false},
        {"in block 29, inside the range", 930, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Change);
        FZvkRewindBuffer Buffer;
        Buffer.Init(1000, 100, 64, 1 << 20);
        std::fill_n(Buffer.GetPushArea(), 1000, 7);
        ASSERT_TRUE(Buffer.PushArea());
        Buffer.GetPushArea()[Case.Byte] = 9;
        ASSERT_TRUE(Buffer.PushArea(50, 900));
        FSnapshot Newest;
        ASSERT_TRUE(Buffer.Get(0, Newest));
        EXPECT_EQ(Newest[static_cast<size_t>(Case.Byte)], Case.bRecorded ? 9 : 7);
        EXPECT_EQ(Buffer.GetCount(), 2);
    }
}

TEST(ZvkRewindBuffer, PushesInPlaceRecordEveryBlockThatDiffersFromTheKeyframe)
{
    // 1,000 bytes: 31 whole blocks and an 8-byte tail (block 31). Each step
    // writes the whole image into the push area; a delta of blocks holds 2
    // bytes of count, 2 per index and the blocks' bytes. The changes move
    // away from the blocks the last delta held.
    struct FStep
    {
        const char* Change;
        std::vector<std::pair<int32_t, uint8_t>> Bytes;
        int32_t DropFirst;
        int64_t UsedBytes;
    };
    const std::vector<FStep> Steps = {
        {"the keyframe", {}, 0, 1000},
        {"block 3 changes", {{100, 1}}, 0, 1000 + 2 + 2 + 32},
        // Block 3 is back to the keyframe's bytes: only the tail is held.
        {"block 3 back, the tail changes", {{100, 0}, {999, 2}}, 0, 1036 + 2 + 2 + 8},
        // Nothing changes, yet the tail still differs from the keyframe.
        {"no change", {}, 0, 1048 + 2 + 2 + 8},
        // After a drop the last delta's blocks are another's: blocks 15 and 31.
        {"block 15 changes after a drop", {{500, 3}}, 1, 1048 + 2 + 4 + 32 + 8},
        // Either side of the last delta's blocks: blocks 0, 15, 30 and 31.
        {"the first and the last whole block change", {{0, 4}, {990, 5}}, 0, 1094 + 2 + 8 + 3 * 32 + 8},
    };
    FZvkRewindBuffer Buffer;
    Buffer.Init(1000, 100, 64, 1 << 20);
    FSnapshot Image(1000, 0);
    std::vector<FSnapshot> Pushed;
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.Change);
        if (Step.DropFirst > 0)
        {
            Buffer.DropNewest(Step.DropFirst);
            Pushed.resize(Pushed.size() - static_cast<size_t>(Step.DropFirst));
        }
        for (const auto& [Offset, Value] : Step.Bytes)
            Image[static_cast<size_t>(Offset)] = Value;
        std::copy(Image.begin(), Image.end(), Buffer.GetPushArea());
        ASSERT_TRUE(Buffer.PushArea());
        Pushed.push_back(Image);
        EXPECT_EQ(Buffer.GetUsedBytes(), Step.UsedBytes);
        ExpectHistoryOf(Buffer, Pushed, Pushed.size() - 1);
    }
}

TEST(ZvkRewindBuffer, TheWideAndTheWordCompareEachKeepEveryByteOfEveryBlock)
{
    // 13 whole blocks and a 5-byte tail. Each byte changed alone costs its
    // block's delta (count, index, bytes); then 400 ticks of changes, a jump
    // every 37th, come back as copied and take the same bytes either way.
    constexpr int32_t Block = FZvkRewindBuffer::BlockBytes;
    constexpr int32_t Bytes = 13 * Block + 5;
    const std::vector<FSnapshot> Pushed = Ticks(Bytes, 400);
    std::vector<int64_t> UsedBytes;
    for (const bool bWide : {true, false})
    {
        SCOPED_TRACE(bWide ? "wide" : "word");
        for (int32_t Offset = 0; Offset < Bytes; ++Offset)
        {
            FZvkRewindBuffer Buffer;
            Buffer.SetWideCompare(bWide);
            Buffer.Init(Bytes, 10, 4, 1 << 20);
            std::fill_n(Buffer.GetPushArea(), Bytes, 0x11);
            ASSERT_TRUE(Buffer.PushArea());
            Buffer.GetPushArea()[Offset] = 0x12;
            ASSERT_TRUE(Buffer.PushArea());
            const int32_t Length = Offset < 13 * Block ? Block : 5;
            ASSERT_EQ(Buffer.GetUsedBytes(), Bytes + 2 + 2 + Length) << "byte " << Offset;
        }
        FZvkRewindBuffer Buffer;
        Buffer.SetWideCompare(bWide);
        Buffer.Init(Bytes, 300, 64, 1 << 20);
        for (size_t Tick = 0; Tick < Pushed.size(); ++Tick)
        {
            std::copy(Pushed[Tick].begin(), Pushed[Tick].end(), Buffer.GetPushArea());
            ASSERT_TRUE(Buffer.PushArea());
            if (Tick % 50 == 49)
                ExpectHistoryOf(Buffer, Pushed, Tick);
        }
        UsedBytes.push_back(Buffer.GetUsedBytes());
    }
    EXPECT_EQ(UsedBytes[0], UsedBytes[1]);
}
