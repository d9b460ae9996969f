#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Store/ZvkDemoFrameBlocks.h"
#include "Platform/Public/Services/ZvkFileWriter.h"
#include "Platform/Public/Services/ZvkSpoolFile.h"
#include "Platform/Public/Text/ZvkLittleEndian.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <zlib.h>

namespace
{
constexpr int32_t Block = FZvkDemoFrameBlocks::BlockFrames;

// Payloads of a recording's kinds: a frame that barely changes from the one
// before, one that changes everywhere, one longer and one shorter than the
// one before, and zero bytes where the one before had others.
std::vector<uint8_t> MixedPayload(int32_t Index, std::mt19937& Random)
{
    const size_t Length = Index % 7 == 3 ? 300 : Index % 7 == 4 ? 129 : 200;
    std::vector<uint8_t> Payload(Length, static_cast<uint8_t>(Index % 5 == 0 ? 0 : 0xA5));
    Payload[Length / 2] = static_cast<uint8_t>(Index);
    Payload[Length / 2 + 1] = static_cast<uint8_t>(Index >> 8);
    if (Index % 11 == 0)
        for (uint8_t& Byte : Payload)
            Byte = static_cast<uint8_t>(Random());
    return Payload;
}

// The frames in the plain archive layout, beside the packed ones.
struct FBoth
{
    FZvkDemoFrameBlocks Packed;
    FZvkDemoArchive Plain;

    void Append(const std::vector<uint8_t>& Payload)
    {
        Packed.Append(Payload);
        Plain.AppendPayload(Payload);
    }
    void Truncate(int32_t Count)
    {
        Packed.Truncate(Count);
        Plain.FrameData.resize(static_cast<size_t>(Plain.FrameOffsets[static_cast<size_t>(Count)]));
        Plain.FrameOffsets.resize(static_cast<size_t>(Count));
    }
    // Each frame's payload read on its own, Kind naming what the frame holds.
    void ExpectEachPayload(const std::function<std::string(int32_t)>& Kind) const
    {
        for (int32_t Frame = 0; Frame < Packed.FrameCount(); ++Frame)
        {
            const size_t At = static_cast<size_t>(Plain.FrameOffsets[static_cast<size_t>(Frame)]);
            const uint32_t Length = hv::ZvkReadLeU32(Plain.FrameData, At);
            EXPECT_EQ(Packed.Payload(Frame), std::vector<uint8_t>(Plain.FrameData.begin() + static_cast<std::ptrdiff_t>(At + 4),
                                                                  Plain.FrameData.begin() + static_cast<std::ptrdiff_t>(At + 4 + Length)))
                << "frame " << Frame << ", " << Kind(Frame);
        }
    }
    void ExpectSame(const std::string& Where) const
    {
        ASSERT_EQ(Packed.FrameCount(), Plain.FrameCount()) << Where;
        EXPECT_EQ(Packed.DataLength(), Plain.FrameData.size()) << Where;
        std::vector<uint8_t> Data;
        std::vector<int32_t> Offsets;
        Packed.CopyFrom(0, Data, Offsets);
        EXPECT_EQ(Data, Plain.FrameData) << Where;
        EXPECT_EQ(Offsets, Plain.FrameOffsets) << Where;
    }
};

FZvkDemoRecording RecordingOf(const FZvkDemoArchive& Whole)
{
    FZvkDemoRecording Recording;
    Recording.Meta = Whole.Meta;
    for (int32_t Index = 0; Index < Whole.FrameCount(); ++Index)
    {
        const size_t At = static_cast<size_t>(Whole.FrameOffsets[static_cast<size_t>(Index)]);
        Recording.Frames.Append(std::span<const uint8_t>(Whole.FrameData).subspan(At + 4, hv::ZvkReadLeU32(Whole.FrameData, At)));
    }
    return Recording;
}

FBoth Filled(int32_t Count, std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open())
{
    std::mt19937 Random(7);
    FBoth Both;
    Both.Packed.SetSpool(std::move(Spool));
    for (int32_t Index = 0; Index < Count; ++Index)
        Both.Append(MixedPayload(Index, Random));
    return Both;
}
}

TEST(ZvkDemoFrameBlocksTest, PackedFramesGiveBackTheArchiveLayoutAtEveryBlockEdge)
{
    for (const int32_t Count : {0, 1, Block - 1, Block, Block + 1, 3 * Block + 17})
    {
        const FBoth Both = Filled(Count);
        Both.ExpectSame(std::to_string(Count) + " frames");
        for (const int32_t First : {0, 1, Block - 1, Block, Block + 1, Count - 1, Count})
        {
            if (First < 0 || First > Count)
                continue;
            std::vector<uint8_t> Data;
            std::vector<int32_t> Offsets;
            Both.Packed.CopyFrom(First, Data, Offsets);
            const size_t Base = First < Count ? static_cast<size_t>(Both.Plain.FrameOffsets[static_cast<size_t>(First)]) : Both.Plain.FrameData.size();
            EXPECT_EQ(Data, std::vector<uint8_t>(Both.Plain.FrameData.begin() + static_cast<std::ptrdiff_t>(Base), Both.Plain.FrameData.end()))
                << Count << " frames from " << First;
            ASSERT_EQ(Offsets.size(), static_cast<size_t>(Count - First));
            for (size_t Index = 0; Index < Offsets.size(); ++Index)
                EXPECT_EQ(Offsets[Index] + Base, static_cast<size_t>(Both.Plain.FrameOffsets[First + Index]));
        }
        for (const int32_t Index : {0, Block - 1, Block, Count - 1})
            if (Index >= 0 && Index < Count)
            {
                const size_t At = static_cast<size_t>(Both.Plain.FrameOffsets[static_cast<size_t>(Index)]);
                const uint32_t Length = hv::ZvkReadLeU32(Both.Plain.FrameData, At);
                EXPECT_EQ(Both.Packed.Payload(Index), std::vector<uint8_t>(Both.Plain.FrameData.begin() + static_cast<std::ptrdiff_t>(At + 4),
                                                                           Both.Plain.FrameData.begin() + static_cast<std::ptrdiff_t>(At + 4 + Length)))
                    << "frame " << Index << " of " << Count;
            }
    }
}

// Each frame is the one before with a change of its own kind: at either
// end, on either side of a sixteen- and a sixty-four-byte edge, two changes
// one or two unchanged bytes apart, a run across an edge, a frame grown
// with zeros or with other bytes, and a shorter one.
TEST(ZvkDemoFrameBlocksTest, FramesChangedAtTheirEndsAndAtWordEdgesComeBackWhole)
{
    struct FStep
    {
        const char* Kind;
        int32_t Grow;
        uint8_t GrownByte;
        std::vector<int32_t> FromStart;
        std::vector<int32_t> FromEnd;
    };
    const std::vector<FStep> Steps = {
        {"the first byte", 0, 0, {0}, {}},
        {"the last byte", 0, 0, {}, {1}},
        {"both ends", 0, 0, {0}, {1}},
        {"the second and the one before last", 0, 0, {1}, {2}},
        {"either side of sixteen", 0, 0, {15, 16}, {}},
        {"either side of sixty-four", 0, 0, {63, 64}, {}},
        {"one unchanged byte between", 0, 0, {20, 22}, {}},
        {"two unchanged bytes between", 0, 0, {30, 33}, {}},
        {"a run across sixty-four", 0, 0, {60, 61, 62, 63, 64, 65, 66, 67}, {}},
        {"one unchanged byte before the end", 0, 0, {}, {2}},
        {"grown by zeros", 37, 0, {}, {}},
        {"grown by other bytes", 29, 0x5A, {}, {}},
        {"grown by one byte", 1, 0x01, {}, {}},
        {"shorter", -41, 0, {5}, {}},
        {"shorter by one", -1, 0, {}, {1}},
        {"no change", 0, 0, {}, {}},
        {"a byte past a hundred and twenty-eight", 0, 0, {127, 128, 129}, {}},
        // The record's pieces are judged eight at a time; its length comes
        // first, so payload byte 12 is the second piece's first.
        {"a byte in each of eight pieces", 0, 0, {0, 12, 28, 44, 60, 76, 92, 108}, {}},
        {"the eighth piece alone", 0, 0, {108}, {}},
        {"the sixth and eighth pieces, not the seventh", 0, 0, {76, 123}, {}},
        {"the last piece of one eight and the first of the next", 0, 0, {123, 124}, {}},
    };
    FBoth Both;
    std::vector<uint8_t> Payload(191, 0x33);
    for (int32_t Frame = 0; Frame < 3 * Block + 40; ++Frame)
    {
        const FStep& Step = Steps[static_cast<size_t>(Frame) % Steps.size()];
        // Frames stay 129..300 bytes long.
        int32_t Grow = Step.Grow;
        if (static_cast<int32_t>(Payload.size()) + Grow < 129 || static_cast<int32_t>(Payload.size()) + Grow > 300)
            Grow = -Grow;
        Payload.resize(static_cast<size_t>(static_cast<int32_t>(Payload.size()) + Grow), Step.GrownByte);
        for (const int32_t At : Step.FromStart)
            Payload[static_cast<size_t>(At)] ^= static_cast<uint8_t>(Frame | 1);
        for (const int32_t Back : Step.FromEnd)
            Payload[Payload.size() - static_cast<size_t>(Back)] ^= static_cast<uint8_t>(Frame | 1);
        Both.Append(Payload);
    }
    Both.ExpectSame("every kind of change");
    Both.ExpectEachPayload([&](int32_t Frame) { return Steps[static_cast<size_t>(Frame) % Steps.size()].Kind; });
}

// Each frame is the one before, cut or grown, with changes of its own,
// across the edges of the sixteen-byte pieces it is packed in (its record
// is its four-byte length, then its payload): a record of a whole piece,
// one byte past it and short of it, grown by whole pieces of other bytes
// and of zeros, changes either side of an edge, a record of many pieces,
// and one of its length alone.
TEST(ZvkDemoFrameBlocksTest, FramesComeBackWholeAcrossTheEdgesOfTheirPieces)
{
    struct FStep
    {
        const char* Kind;
        size_t PayloadLength;
        uint8_t GrownByte;
        std::vector<size_t> Changed;
    };
    const std::vector<FStep> Steps = {
        {"a whole piece", 12, 0x11, {}},
        {"one byte past a piece", 13, 0x22, {}},
        {"its last byte changed", 13, 0, {12}},
        {"cut back to a whole piece", 12, 0, {0}},
        {"one byte short of a piece", 11, 0, {}},
        {"grown by whole pieces of other bytes", 44, 0x33, {}},
        {"no change", 44, 0, {}},
        {"either side of two edges", 44, 0, {11, 12, 27, 28}},
        {"grown by pieces of zeros", 76, 0, {}},
        {"cut by whole pieces", 28, 0, {20}},
        {"many pieces", 2044, 0x44, {1000, 2043}},
        {"one byte short of many pieces", 2043, 0, {}},
        {"its length alone", 0, 0, {}},
    };
    FBoth Both;
    std::vector<uint8_t> Payload;
    for (int32_t Frame = 0; Frame < 2 * Block + 5; ++Frame)
    {
        const FStep& Step = Steps[static_cast<size_t>(Frame) % Steps.size()];
        Payload.resize(Step.PayloadLength, Step.GrownByte);
        for (const size_t At : Step.Changed)
            Payload[At] ^= static_cast<uint8_t>(Frame | 1);
        Both.Append(Payload);
    }
    Both.ExpectSame("every edge");
    Both.ExpectEachPayload([&](int32_t Frame) { return Steps[static_cast<size_t>(Frame) % Steps.size()].Kind; });
}

TEST(ZvkDemoFrameBlocksTest, CuttingFramesOffAndRecordingOnMatchesThePlainLayout)
{
    std::mt19937 Random(11);
    for (const int32_t Keep : {0, 1, Block - 1, Block, Block + 1, 2 * Block, 3 * Block + 16})
    {
        FBoth Both = Filled(3 * Block + 17);
        Both.Truncate(Keep);
        Both.ExpectSame("kept " + std::to_string(Keep));
        for (int32_t Index = 0; Index < Block + 3; ++Index)
            Both.Append(MixedPayload(1000 + Index, Random));
        Both.ExpectSame("kept " + std::to_string(Keep) + " and recorded on");
    }
    FBoth Both = Filled(Block + 5);
    Both.Packed.Truncate(Block + 5);
    Both.Packed.Truncate(Block + 40);
    Both.ExpectSame("a cut at or past the end keeps everything");
    Both.Packed.Clear();
    EXPECT_EQ(Both.Packed.FrameCount(), 0);
    EXPECT_EQ(Both.Packed.DataLength(), 0u);
}

TEST(ZvkDemoFrameBlocksTest, RecordedFramesDecodeAndHoldFarLessThanTheirLength)
{
    FZvkDemoFrameBlocks Packed;
    std::vector<uint8_t> Payload;
    constexpr int32_t Count = 20 * Block;
    for (int32_t Tick = 0; Tick < Count; ++Tick)
    {
        ASSERT_TRUE(ZvkEncodeDemoFrame(ZvkTestDemoFrame(Tick, 1, Tick * 0.008), Payload));
        Packed.Append(Payload);
    }
    for (const int32_t Tick : {0, Block - 1, Block, 7 * Block + 3, Count - 1})
    {
        FZvkDemoFrame Frame;
        ASSERT_TRUE(Packed.DecodeFrame(Tick, Frame)) << Tick;
        EXPECT_EQ(Frame.PlayerState.origin[0], static_cast<float>(Tick));
        EXPECT_EQ(Frame.PlayerState.origin[1], static_cast<float>(2 * Tick));
        EXPECT_EQ(Frame.RunSeconds, Tick * 0.008);
    }
    FZvkDemoFrame Frame;
    EXPECT_FALSE(Packed.DecodeFrame(Count, Frame));
    EXPECT_FALSE(Packed.DecodeFrame(-1, Frame));
    // A tick changes the origin, the clock and a few bytes more.
    EXPECT_LT(Packed.HeldBytes() * 8, Packed.DataLength()) << Packed.HeldBytes() << " bytes held for " << Packed.DataLength();
}

// The frames are handed on each once and in order: the packed blocks in
// runs of whole blocks, more than one run where they pass a mebibyte, the
// open block last on its own, every run's offsets from its own start.
TEST(ZvkDemoFrameBlocksTest, EveryFrameIsHandedOnOnceInRunsOfWholePackedBlocksThenTheOpenOne)
{
    for (const int32_t Count : {0, Block - 1, Block, 3 * Block + 17, 40 * Block, 40 * Block + 5})
    {
        const FBoth Both = Filled(Count);
        const int32_t Packed = Both.Packed.PackedBlockCount();
        std::vector<uint8_t> Joined;
        std::vector<int32_t> JoinedOffsets;
        int32_t BlocksSeen = 0;
        int32_t Runs = 0;
        int32_t OpenCalls = 0;
        EXPECT_TRUE(Both.Packed.ForEachBlockRun([&](std::span<const uint8_t> Data, std::span<const int32_t> Offsets) {
            EXPECT_EQ(OpenCalls, 0) << "nothing after the open block";
            if (BlocksSeen < Packed)
            {
                EXPECT_EQ(Offsets.size() % size_t(Block), 0u);
                BlocksSeen += static_cast<int32_t>(Offsets.size()) / Block;
                ++Runs;
            }
            else
                ++OpenCalls;
            for (const int32_t Offset : Offsets)
                JoinedOffsets.push_back(static_cast<int32_t>(Joined.size()) + Offset);
            Joined.insert(Joined.end(), Data.begin(), Data.end());
            return true;
        })) << Count << " frames";
        EXPECT_EQ(BlocksSeen, Packed) << Count << " frames";
        EXPECT_EQ(OpenCalls, Count > Packed * Block ? 1 : 0) << Count << " frames";
        EXPECT_EQ(Runs > 1, Count >= 40 * Block) << Count << " frames in " << Runs << " runs";
        EXPECT_EQ(Joined, Both.Plain.FrameData) << Count << " frames";
        EXPECT_EQ(JoinedOffsets, Both.Plain.FrameOffsets) << Count << " frames";
    }
}

// The file made from the blocks is the whole archive's, its frames
// compressed in one zlib stream that zlib inflates to all of them.
TEST(ZvkDemoFrameBlocksTest, TheFileFromTheBlocksIsTheWholeArchivesFile)
{
    const FZvkDemoArchive Whole = ZvkTestDemoArchive(5, 600, 3 * Block, 17);
    const FZvkDemoRecording Recording = RecordingOf(Whole);
    std::vector<uint8_t> FromBlocks;
    std::vector<uint8_t> FromWhole;
    std::string Error;
    ASSERT_TRUE(Recording.ToBytes(FromBlocks, Error)) << Error;
    ASSERT_TRUE(Whole.ToBytes(FromWhole, Error)) << Error;
    EXPECT_EQ(FromBlocks, FromWhole);

    const uint32_t MetaLength = hv::ZvkReadLeU32(FromBlocks, 12);
    const size_t StreamAt = ZvkDemoHeaderSize + MetaLength;
    EXPECT_EQ(hv::ZvkReadLeU32(FromBlocks, 16), static_cast<uint32_t>(Whole.FrameCount()));
    EXPECT_EQ(hv::ZvkReadLeU32(FromBlocks, 20), Whole.FrameData.size());
    EXPECT_EQ(hv::ZvkReadLeU32(FromBlocks, 24), FromBlocks.size() - StreamAt);
    std::vector<uint8_t> Inflated(Whole.FrameData.size() + 1);
    uLongf InflatedLength = static_cast<uLongf>(Inflated.size());
    ASSERT_EQ(uncompress(Inflated.data(), &InflatedLength, FromBlocks.data() + StreamAt, static_cast<uLong>(FromBlocks.size() - StreamAt)), Z_OK);
    Inflated.resize(InflatedLength);
    EXPECT_EQ(Inflated, Whole.FrameData);

    FZvkDemoRecording Empty;
    Empty.Meta = Whole.Meta;
    EXPECT_FALSE(Empty.ToBytes(FromBlocks, Error));
    EXPECT_EQ(Error, "The demo's metadata or duration is invalid.");
    EXPECT_TRUE(FromBlocks.empty());
}

// A copy taken while recording goes on (the early save's) keeps exactly the
// frames it was taken with, whatever the original does after: records on,
// cuts back into the copy's packed blocks and records other frames there.
TEST(ZvkDemoFrameBlocksTest, ACopyKeepsItsFramesWhileTheOriginalRecordsOnAndCutsBack)
{
    std::mt19937 Random(23);
    for (const int32_t Taken : {Block - 1, Block, 3 * Block + 17})
    {
        FBoth Both = Filled(Taken);
        const FZvkDemoFrameBlocks Copy = Both.Packed;
        const FZvkDemoArchive PlainThen = Both.Plain;
        for (int32_t Index = 0; Index < 2 * Block; ++Index)
            Both.Append(MixedPayload(5000 + Index, Random));
        Both.Truncate(std::max(Taken - Block - 3, 0));
        for (int32_t Index = 0; Index < Block + 9; ++Index)
            Both.Append(MixedPayload(9000 + Index, Random));
        Both.ExpectSame("the original after " + std::to_string(Taken));
        std::vector<uint8_t> Data;
        std::vector<int32_t> Offsets;
        Copy.CopyFrom(0, Data, Offsets);
        EXPECT_EQ(Data, PlainThen.FrameData) << "copied at " << Taken;
        EXPECT_EQ(Offsets, PlainThen.FrameOffsets) << "copied at " << Taken;
    }
}

// Blocks on the disk and blocks kept in memory (where no spool could be
// had) give the same frames through a cut and recording on.
TEST(ZvkDemoFrameBlocksTest, FramesKeptInMemoryOrOnTheDiskComeBackTheSame)
{
    FZvkTestFolder Folder;
    struct FCase
    {
        const char* Where;
        std::shared_ptr<hv::FZvkSpoolFile> Spool;
    };
    for (const FCase& Case : {FCase{"memory", nullptr}, FCase{"disk", hv::FZvkSpoolFile::Open(Folder.Path)}})
    {
        std::mt19937 Random(3);
        FBoth Both = Filled(6 * Block + 9, Case.Spool);
        Both.ExpectSame(Case.Where);
        Both.Truncate(2 * Block + 100);
        for (int32_t Index = 0; Index < 2 * Block; ++Index)
            Both.Append(MixedPayload(700 + Index, Random));
        Both.ExpectSame(std::string(Case.Where) + ", cut and recorded on");
        if (Case.Spool)
            EXPECT_LT(Both.Packed.HeldBytes(), size_t(2 * Block * 300 + 4096)) << "only the open block stays in memory";
        else
            EXPECT_GE(Both.Packed.HeldBytes(), Both.Packed.PackedBytes()) << "every packed block stays in memory";
    }
}

TEST(ZvkDemoFrameBlocksTest, ACutGivesItsRoomOnTheDiskBackUnlessACopyStillReadsIt)
{
    FZvkTestFolder Folder;
    // Watched, not held: a holder of the spool shares it as a copy does.
    std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
    ASSERT_TRUE(Spool);
    const std::weak_ptr<hv::FZvkSpoolFile> Watched = Spool;
    const auto Size = [&] { return Watched.lock()->Size(); };
    FBoth Both = Filled(8 * Block, std::move(Spool));
    const uint64_t Whole = Size();
    {
        const FZvkDemoFrameBlocks Copy = Both.Packed;
        Both.Truncate(6 * Block);
        EXPECT_EQ(Size(), Whole) << "the copy still reads the blocks cut";
        std::vector<uint8_t> Data;
        std::vector<int32_t> Offsets;
        EXPECT_TRUE(Copy.CopyFrom(0, Data, Offsets));
        EXPECT_EQ(Offsets.size(), size_t(8 * Block));
    }
    FZvkDemoFrameBlocks Alone = std::move(Both.Packed);
    Both.Packed = FZvkDemoFrameBlocks{};
    Alone.Truncate(2 * Block + 1);
    EXPECT_LT(Size(), Whole / 3) << "the spool keeps only the two whole blocks left";
    EXPECT_GT(Size(), 0u);
}

// A file size limit stands in for a full disk: blocks the spool cannot take
// stay in memory, and the demo made from them is whole.
TEST(ZvkDemoFrameBlocksTest, BlocksTheDiskCannotTakeStayInMemory)
{
    FZvkTestFolder Folder;
    const FZvkDemoArchive Whole = ZvkTestDemoArchive(5, 600, 12 * Block, 17);
    std::vector<uint8_t> Expected;
    std::string Error;
    ASSERT_TRUE(Whole.ToBytes(Expected, Error)) << Error;
    const pid_t Child = fork();
    if (Child == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        FZvkDemoRecording Recording;
        Recording.Meta = Whole.Meta;
        const std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
        const rlimit Limit{16384, 16384};
        if (!Spool || setrlimit(RLIMIT_FSIZE, &Limit) != 0)
            _exit(10);
        Recording.Frames.SetSpool(Spool);
        for (int32_t Index = 0; Index < Whole.FrameCount(); ++Index)
        {
            const size_t At = static_cast<size_t>(Whole.FrameOffsets[static_cast<size_t>(Index)]);
            Recording.Frames.Append(std::span<const uint8_t>(Whole.FrameData).subspan(At + 4, hv::ZvkReadLeU32(Whole.FrameData, At)));
        }
        if (Spool->Size() == 0 || Spool->Size() > 16384)
            _exit(11);
        std::vector<uint8_t> Bytes;
        std::string ChildError;
        _exit(!Recording.ToBytes(Bytes, ChildError) ? 12 : Bytes != Expected ? 13 : 0);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0) << "10 no spool, 11 the spool took no block or too many, 12 no demo, 13 another demo";
}

// The spool's bytes gone from under the frames, or changed there, stand in
// for a disk that cannot give them back as they went: nothing is made from
// them, and the save says why.
TEST(ZvkDemoFrameBlocksTest, FramesThatCannotBeReadBackAsTheyWereMakeNoDemo)
{
    for (const bool bChanged : {false, true})
    {
        SCOPED_TRACE(bChanged ? "changed" : "gone");
        FZvkTestFolder Folder;
        const std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
        ASSERT_TRUE(Spool);
        const FZvkDemoArchive Whole = ZvkTestDemoArchive(5, 600, 3 * Block, 17);
        FZvkDemoRecording Recording;
        Recording.Meta = Whole.Meta;
        Recording.Frames.SetSpool(Spool);
        for (int32_t Index = 0; Index < Whole.FrameCount(); ++Index)
        {
            const size_t At = static_cast<size_t>(Whole.FrameOffsets[static_cast<size_t>(Index)]);
            Recording.Frames.Append(std::span<const uint8_t>(Whole.FrameData).subspan(At + 4, hv::ZvkReadLeU32(Whole.FrameData, At)));
        }
        std::vector<uint8_t> Spooled(Spool->Size());
        ASSERT_TRUE(Spool->Read(0, Spooled));
        Spool->Forget(0);
        if (bChanged)
        {
            // The same bytes but one bit of the last block's last byte.
            Spooled.back() ^= 0x10;
            ASSERT_TRUE(Spool->Append(Spooled));
        }
        FZvkDemoFrame Frame;
        EXPECT_EQ(Recording.DecodeFrame(Block + 1, Frame), bChanged) << "a block before the changed one reads";
        EXPECT_FALSE(Recording.DecodeFrame(4 * Block + 1, Frame));
        EXPECT_TRUE(Recording.DecodeFrame(Recording.FrameCount() - 1, Frame)) << "the open block is still at hand";
        std::vector<uint8_t> Data;
        std::vector<int32_t> Offsets;
        EXPECT_FALSE(Recording.Frames.CopyFrom(0, Data, Offsets));
        EXPECT_TRUE(Offsets.empty());
        std::vector<uint8_t> Bytes;
        std::string Error;
        EXPECT_FALSE(Recording.ToBytes(Bytes, Error));
        EXPECT_EQ(Error, "The demo's recorded frames could not be read back from the disk.");

        Recording.Frames.Truncate(4 * Block + 10);
        EXPECT_FALSE(Recording.ToBytes(Bytes, Error)) << "a cut into a lost block leaves the frames short, never a demo with a gap";
        EXPECT_EQ(Error, "The demo's recorded frames could not be read back from the disk.");
        EXPECT_TRUE(Bytes.empty());
    }
}

// Written to the disk as it is made, a demo of many parts is the file its
// bytes in memory make.
TEST(ZvkDemoFrameBlocksTest, TheFileWrittenAsItIsMadeIsTheFileOfItsBytes)
{
    FZvkTestFolder Folder;
    const FZvkDemoArchive Whole = ZvkTestDemoArchive(5, 600, 40000, 17);
    const FZvkDemoRecording Recording = RecordingOf(Whole);
    std::vector<uint8_t> Bytes;
    std::string Error;
    ASSERT_TRUE(Whole.ToBytes(Bytes, Error)) << Error;
    ASSERT_GT(Bytes.size(), 524288u) << "the demo is written in more than two parts of 256 KiB";
    struct FCase
    {
        const char* Name;
        std::function<bool(hv::FZvkFileWriter&, std::string&)> Write;
    };
    for (const FCase& Case : {FCase{"archive", [&](hv::FZvkFileWriter& Out, std::string& Why) { return Whole.ToFile(Out, Why); }},
                              FCase{"recording", [&](hv::FZvkFileWriter& Out, std::string& Why) { return Recording.ToFile(Out, Why); }}})
    {
        hv::FZvkFileWriter Out;
        ASSERT_TRUE(Out.Open(Folder / Case.Name));
        ASSERT_TRUE(Case.Write(Out, Error)) << Case.Name << ": " << Error;
        ASSERT_TRUE(Out.Finish());
        EXPECT_TRUE(ZvkTestReadFile(Folder / Case.Name) == std::string(Bytes.begin(), Bytes.end())) << Case.Name;
    }

    hv::FZvkFileWriter Out;
    ASSERT_TRUE(Out.Open(Folder / "empty"));
    FZvkDemoRecording Empty;
    Empty.Meta = Whole.Meta;
    EXPECT_FALSE(Empty.ToFile(Out, Error));
    EXPECT_EQ(Error, "The demo's metadata or duration is invalid.");
}
