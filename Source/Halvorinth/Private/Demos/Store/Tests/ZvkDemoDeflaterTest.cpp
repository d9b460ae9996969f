// The demo deflater makes the same bytes for the same data and flushes
// however the data is cut and wherever its state lies, and zlib inflates
// what it makes, a stream gone on from a sync flush with the data before it
// as its window included.

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Game/Demos/Store/ZvkDemoDeflater.h"
#include "Game/Demos/Store/ZvkDemoFrameBlocks.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <random>

namespace
{
// Records of a slowly changing state with a little noise, about as
// compressible as recorded runs.
std::vector<uint8_t> RecordLikeBytes(size_t Size)
{
    std::vector<uint8_t> Bytes(Size);
    std::mt19937 Noise(11);
    for (size_t At = 0; At < Size; ++At)
        Bytes[At] = static_cast<uint8_t>((At % 97 == 0) ? Noise() : (At / 400 + At % 13));
    return Bytes;
}

// Bytes no deflate makes smaller: a piece's stream is longer than the piece.
std::vector<uint8_t> NoiseBytes(size_t Size)
{
    std::vector<uint8_t> Bytes(Size);
    std::mt19937 Noise(29);
    for (uint8_t& Byte : Bytes)
        Byte = static_cast<uint8_t>(Noise());
    return Bytes;
}

std::vector<uint8_t> DeflateInCuts(std::span<const uint8_t> Data, size_t Cut, size_t SyncAt = 0, std::vector<uint8_t> Out = {})
{
    FZvkDemoDeflater Deflater;
    for (size_t At = 0; At < Data.size(); At += Cut)
    {
        const size_t Length = std::min(Cut, Data.size() - At);
        const bool bSync = SyncAt > At && SyncAt <= At + Length;
        const size_t Before = bSync ? SyncAt - At : Length;
        EXPECT_TRUE(Deflater.Deflate(Data.subspan(At, Before), bSync ? EZvkDeflateFlush::Sync : EZvkDeflateFlush::None, Out));
        EXPECT_TRUE(Deflater.Deflate(Data.subspan(At + Before, Length - Before), EZvkDeflateFlush::None, Out));
    }
    EXPECT_TRUE(Deflater.Deflate({}, EZvkDeflateFlush::Finish, Out));
    return Out;
}

// zlib's raw inflate of Stream, primed with Window; empty when it does not
// end exactly at the stream's end.
std::vector<uint8_t> Inflate(std::span<const uint8_t> Stream, std::span<const uint8_t> Window, size_t Expected)
{
    z_stream Inflater{};
    EXPECT_EQ(inflateInit2(&Inflater, -MAX_WBITS), Z_OK);
    if (!Window.empty())
    {
        EXPECT_EQ(inflateSetDictionary(&Inflater, Window.data(), static_cast<uInt>(Window.size())), Z_OK);
    }
    std::vector<uint8_t> Out(Expected + 16);
    Inflater.next_in = const_cast<Bytef*>(Stream.data());
    Inflater.avail_in = static_cast<uInt>(Stream.size());
    Inflater.next_out = Out.data();
    Inflater.avail_out = static_cast<uInt>(Out.size());
    const int Status = inflate(&Inflater, Z_FINISH);
    Out.resize(Inflater.total_out);
    inflateEnd(&Inflater);
    if (Status != Z_STREAM_END || Inflater.avail_in != 0)
        Out.clear();
    return Out;
}
}

TEST(ZvkDemoDeflaterTest, TheBytesDependOnTheDataAndFlushesAloneAndInflateBack)
{
    const std::vector<uint8_t> Data = RecordLikeBytes(300000);
    const std::vector<uint8_t> Whole = DeflateInCuts(Data, Data.size());
    ASSERT_FALSE(Whole.empty());
    EXPECT_LT(Whole.size() * 4, Data.size());
    EXPECT_EQ(Inflate(Whole, {}, Data.size()), Data);
    for (const size_t Cut : {size_t{1}, size_t{1000}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{131072}, size_t{200001}})
        EXPECT_EQ(DeflateInCuts(Data, Cut), Whole) << "cut every " << Cut << " bytes";

    const std::vector<uint8_t> Synced = DeflateInCuts(Data, Data.size(), 123457);
    EXPECT_EQ(Inflate(Synced, {}, Data.size()), Data);
    for (const size_t Cut : {size_t{777}, size_t{65536}, size_t{100000}})
        EXPECT_EQ(DeflateInCuts(Data, Cut, 123457), Synced) << "cut every " << Cut << " bytes";
}

// The library alone would hash a fresh stream's third byte from the address
// of the deflater's state, and recorded frames show it in the matches
// found. Each deflater here is made while room is held after the ones
// before, so that their states lie apart; each makes the same bytes.
TEST(ZvkDemoDeflaterTest, TheBytesDoNotDependOnWhereTheStateLies)
{
    const FZvkDemoArchive Frames = ZvkTestDemoArchive(5, 600, 12 * FZvkDemoFrameBlocks::BlockFrames, 17);
    const std::vector<uint8_t>& Data = Frames.FrameData;
    const std::vector<uint8_t> First = DeflateInCuts(Data, Data.size());
    ASSERT_EQ(Inflate(First, {}, Data.size()), Data);
    std::vector<std::unique_ptr<uint8_t[]>> Held;
    for (int Made = 1; Made < 600; ++Made)
    {
        ASSERT_EQ(DeflateInCuts(Data, Data.size()), First) << "deflater " << Made;
        Held.push_back(std::make_unique_for_overwrite<uint8_t[]>(64 * 1024));
    }
}

// The stream goes after what the output already holds, also where a call
// makes more than one step of output room at a time.
TEST(ZvkDemoDeflaterTest, TheStreamIsAppendedToTheOutputWhateverItsLength)
{
    const std::vector<uint8_t> Held = {0x48, 0x56, 0x00, 0xFF, 0x07};
    const struct
    {
        const char* Name;
        std::vector<uint8_t> Data;
    } Cases[] = {{"record-like", RecordLikeBytes(300000)}, {"noise", NoiseBytes(300000)}};
    for (const auto& Case : Cases)
    {
        const std::vector<uint8_t> Alone = DeflateInCuts(Case.Data, Case.Data.size());
        EXPECT_EQ(Inflate(Alone, {}, Case.Data.size()), Case.Data) << Case.Name;
        for (const size_t Cut : {size_t{1000}, size_t{65536}, size_t{300000}})
        {
            const std::vector<uint8_t> Out = DeflateInCuts(Case.Data, Cut, 0, Held);
            ASSERT_EQ(Out.size(), Held.size() + Alone.size()) << Case.Name << ", cut every " << Cut << " bytes";
            EXPECT_TRUE(std::equal(Held.begin(), Held.end(), Out.begin())) << Case.Name << ", cut every " << Cut << " bytes";
            EXPECT_TRUE(std::equal(Alone.begin(), Alone.end(), Out.begin() + static_cast<std::ptrdiff_t>(Held.size())))
                << Case.Name << ", cut every " << Cut << " bytes";
        }
    }
    EXPECT_GT(DeflateInCuts(Cases[1].Data, 65536).size(), Cases[1].Data.size());
}

// Sync flushed, the stream ends on the empty stored block's marker, and a
// second stream primed with the data's end goes on from there: the two
// joined inflate to the whole data.
TEST(ZvkDemoDeflaterTest, AStreamGoesOnFromASyncFlushWithTheDataBeforeAsItsWindow)
{
    const std::vector<uint8_t> Data = RecordLikeBytes(200000);
    const std::span<const uint8_t> Before = std::span(Data).first(90000);
    const std::span<const uint8_t> After = std::span(Data).subspan(90000);

    FZvkDemoDeflater First;
    std::vector<uint8_t> Stream;
    ASSERT_TRUE(First.Deflate(Before, EZvkDeflateFlush::Sync, Stream));
    ASSERT_GE(Stream.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(Stream.end() - 4, Stream.end()), (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0xFF}));

    FZvkDemoDeflater Second;
    const std::span<const uint8_t> Window = Before.last(32768);
    ASSERT_TRUE(Second.SetWindow(Window));
    std::vector<uint8_t> Rest;
    ASSERT_TRUE(Second.Deflate(After, EZvkDeflateFlush::Finish, Rest));
    EXPECT_EQ(Inflate(Rest, Window, After.size()), std::vector<uint8_t>(After.begin(), After.end()));

    Stream.insert(Stream.end(), Rest.begin(), Rest.end());
    EXPECT_EQ(Inflate(Stream, {}, Data.size()), Data);

    FZvkDemoDeflater TooLong;
    EXPECT_FALSE(TooLong.SetWindow(Before.last(32769)));
}
