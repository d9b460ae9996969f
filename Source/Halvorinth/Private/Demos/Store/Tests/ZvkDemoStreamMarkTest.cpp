// A demo file with more frames than an earlier one of the same attempt
// goes on from the earlier one's stream where that stream still holds the
// attempt's first frames, and either way inflates to exactly the frames a
// file made in one pass holds.

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Store/ZvkDemoStreamMark.h"
#include "Platform/Public/Services/ZvkFileWriter.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>

namespace
{
constexpr int32_t Block = FZvkDemoFrameBlocks::BlockFrames;
constexpr int32_t PreRoll = 3;
using FPayloads = std::vector<std::vector<uint8_t>>;

// An attempt's payloads: the pre-roll, Timed frames to the finish frame,
// then Tail more. The sideways speed wanders, so that the stream is more
// than repeats.
FPayloads Payloads(int32_t Timed, int32_t Tail, uint32_t Seed = 5)
{
    std::mt19937 Random(Seed);
    std::uniform_real_distribution<float> Speed(-320.0f, 320.0f);
    FPayloads Out;
    for (int32_t Index = 0; Index <= PreRoll + Timed + Tail; ++Index)
    {
        const int32_t State = Index < PreRoll ? 0 : Index < PreRoll + Timed ? 1 : 2;
        FZvkDemoFrame Frame = ZvkTestDemoFrame(Index, State, State == 0 ? -1.0 : std::min(Index - PreRoll, Timed) * 0.008);
        Frame.PlayerState.velocity[1] = Speed(Random);
        std::vector<uint8_t> Payload;
        EXPECT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
        Out.push_back(std::move(Payload));
    }
    return Out;
}

// The first Count frames in the archive layout, laid out here.
std::vector<uint8_t> Layout(const FPayloads& Frames, size_t Count)
{
    std::vector<uint8_t> Data;
    for (size_t Index = 0; Index < Count; ++Index)
    {
        for (int Shift = 0; Shift < 32; Shift += 8)
            Data.push_back(static_cast<uint8_t>(Frames[Index].size() >> Shift));
        Data.insert(Data.end(), Frames[Index].begin(), Frames[Index].end());
    }
    return Data;
}

uint32_t ReadU32(const std::string& Bytes, size_t At)
{
    uint32_t Value = 0;
    for (int Index = 3; Index >= 0; --Index)
        Value = Value << 8 | static_cast<uint8_t>(Bytes[At + static_cast<size_t>(Index)]);
    return Value;
}

// The stream the header bounds, as a demo file's bytes hold it.
std::string StreamOf(const std::string& Bytes)
{
    if (Bytes.size() < 32)
        return {};
    return Bytes.substr(32 + ReadU32(Bytes, 12));
}

// What zlib's own reader makes of a demo file's stream: all of it read, to
// the length the header claims, with its check value.
std::optional<std::vector<uint8_t>> Inflated(const std::string& Bytes)
{
    if (Bytes.size() < 32 || uint64_t(32) + ReadU32(Bytes, 12) + ReadU32(Bytes, 24) != Bytes.size())
        return std::nullopt;
    const std::string Stream = StreamOf(Bytes);
    uLongf Length = ReadU32(Bytes, 20);
    uLong Read = static_cast<uLong>(Stream.size());
    std::vector<uint8_t> Out(Length + 1);
    if (uncompress2(Out.data(), &Length, reinterpret_cast<const Bytef*>(Stream.data()), &Read) != Z_OK || Length != ReadU32(Bytes, 20) ||
        Read != Stream.size())
        return std::nullopt;
    Out.resize(Length);
    return Out;
}

// The file inflates, by zlib's reader and by the game's, to Frames.
void ExpectFrames(const std::string& Path, const std::vector<uint8_t>& Frames, const std::string& When)
{
    const std::string Bytes = ZvkTestReadFile(Path);
    const std::optional<std::vector<uint8_t>> Plain = Inflated(Bytes);
    ASSERT_TRUE(Plain) << When << ": zlib cannot read the stream";
    EXPECT_TRUE(*Plain == Frames) << When << ": other frames";
    FZvkDemoArchive Loaded;
    std::string Error;
    ASSERT_TRUE(FZvkDemoArchive::FromBytes(std::span(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()), Loaded, Error))
        << When << ": " << Error;
    EXPECT_TRUE(Loaded.FrameData == Frames) << When;
}

FZvkDemoMeta MetaFinishingAt(int32_t Timed)
{
    return ZvkTestDemoArchive(1, PreRoll, Timed, 0).Meta;
}

void Append(FZvkDemoRecording& Recording, const FPayloads& Frames, size_t First, size_t End)
{
    for (size_t Index = First; Index < End; ++Index)
        Recording.Frames.Append(Frames[Index]);
}

template <typename TWrite>
bool WriteFile(const std::string& Path, TWrite Write)
{
    hv::FZvkFileWriter Out;
    std::string Error;
    const bool bWritten = Out.Open(Path) && Write(Out, Error);
    EXPECT_TRUE(bWritten) << Path << ": " << Error;
    return Out.Finish() && bWritten;
}

// The recording as it stood at its finish frame, written marked, as the
// early save writes it.
FZvkDemoStreamMark WriteEarly(const FZvkDemoRecording& AtFinish, const std::string& Path)
{
    FZvkDemoStreamMark Mark;
    WriteFile(Path, [&](hv::FZvkFileWriter& Out, std::string& Error) { return ZvkWriteMarkedDemo(AtFinish, Out, Mark, Error); });
    Mark.Path = Path;
    return Mark;
}

EZvkDemoStream WriteAfter(const FZvkDemoRecording& Recording, const FZvkDemoStreamMark& Mark, const std::string& Path)
{
    EZvkDemoStream How = EZvkDemoStream::Whole;
    WriteFile(Path, [&](hv::FZvkFileWriter& Out, std::string& Error) { return ZvkWriteDemoAfterMark(Recording, Mark, Out, Error, &How); });
    return How;
}

const char* Named(EZvkDemoStream How)
{
    return How == EZvkDemoStream::TakenUp ? "taken up" : "whole";
}
}

// From an attempt with no packed block yet to one of many, and tails of
// none, one frame and 4 seconds.
TEST(ZvkDemoStreamMarkTest, TheWholeFileGoesOnFromTheEarlyOnesStreamWithTheFramesOfOnePass)
{
    FZvkTestFolder Folder;
    struct FCase
    {
        int32_t Timed;
        int32_t Tail;
        EZvkDemoStream How;
    };
    // Frames to the finish: PreRoll + Timed + 1.
    for (const FCase& Case : {FCase{100, 500, EZvkDemoStream::Whole}, FCase{253, 500, EZvkDemoStream::TakenUp},
                              FCase{300, 0, EZvkDemoStream::TakenUp}, FCase{3 * Block - PreRoll - 1, 1, EZvkDemoStream::TakenUp},
                              FCase{3 * Block - PreRoll, 0, EZvkDemoStream::TakenUp}, FCase{4000, 500, EZvkDemoStream::TakenUp}})
    {
        const std::string When = std::to_string(Case.Timed) + " timed, " + std::to_string(Case.Tail) + " tail";
        const FPayloads Frames = Payloads(Case.Timed, Case.Tail);
        const size_t AtFinish = static_cast<size_t>(PreRoll + Case.Timed + 1);
        FZvkDemoRecording Recording;
        Recording.Meta = MetaFinishingAt(Case.Timed);
        Append(Recording, Frames, 0, AtFinish);
        const FZvkDemoStreamMark Mark = WriteEarly(Recording, Folder / "early");
        Append(Recording, Frames, AtFinish, Frames.size());

        EXPECT_EQ(Named(WriteAfter(Recording, Mark, Folder / "whole")), Named(Case.How)) << When;
        ASSERT_TRUE(
            WriteFile(Folder / "one pass", [&](hv::FZvkFileWriter& Out, std::string& Error) { return Recording.ToFile(Out, Error); }));
        ExpectFrames(Folder / "early", Layout(Frames, AtFinish), When + ", early");
        ExpectFrames(Folder / "whole", Layout(Frames, Frames.size()), When + ", whole");
        EXPECT_TRUE(Inflated(ZvkTestReadFile(Folder / "whole")) == Inflated(ZvkTestReadFile(Folder / "one pass"))) << When;
        if (Case.How == EZvkDemoStream::TakenUp)
        {
            ASSERT_GT(Mark.Point.Length, 2u) << When;
            EXPECT_EQ(StreamOf(ZvkTestReadFile(Folder / "whole")).substr(0, Mark.Point.Length),
                      StreamOf(ZvkTestReadFile(Folder / "early")).substr(0, Mark.Point.Length))
                << When << ": the early stream was not copied";
        }
        if (HasFailure())
            return;
    }
}

// Whatever changed the early file or the recording's first frames since
// the early save, the whole file holds the recording's frames; a change
// past what the mark covers leaves the stream to take up.
TEST(ZvkDemoStreamMarkTest, AnEarlyFileOrFramesChangedSinceTheMarkAreNeverTakenUp)
{
    FZvkTestFolder Folder;
    constexpr int32_t Timed = 1000;
    constexpr size_t AtFinish = PreRoll + Timed + 1;
    const FPayloads Original = Payloads(Timed, 500);
    const FPayloads Other = Payloads(Timed, 500, 11);
    // What a case may change: the recording, its payloads as the test keeps
    // them, the mark and the early file.
    struct FState
    {
        FZvkDemoRecording& Recording;
        FPayloads& Frames;
        FZvkDemoStreamMark& Mark;
        const std::string& Early;
    };
    const auto FlipByte = [](const std::string& Path, size_t At) {
        std::string Bytes = ZvkTestReadFile(Path);
        Bytes[At] = static_cast<char>(Bytes[At] ^ 0x01);
        ZvkTestWriteFile(Path, Bytes);
    };
    // Frames cut back to Keep and recorded on with Then's from there.
    const auto Recut = [](FState& State, size_t Keep, const FPayloads& Then) {
        State.Recording.Frames.Truncate(static_cast<int32_t>(Keep));
        State.Frames.resize(Keep);
        for (size_t Index = Keep; Index < Then.size(); ++Index)
        {
            State.Recording.Frames.Append(Then[Index]);
            State.Frames.push_back(Then[Index]);
        }
    };
    struct FCase
    {
        const char* Name;
        std::function<void(FState&)> Change;
        EZvkDemoStream How;
    };
    const FCase Cases[] = {
        {"nothing", [](FState&) {}, EZvkDemoStream::TakenUp},
        {"early file removed", [](FState& State) { std::filesystem::remove(State.Early); }, EZvkDemoStream::Whole},
        {"early save failed", [](FState& State) { State.Mark.Path.clear(); }, EZvkDemoStream::Whole},
        {"zlib header changed", [&](FState& State) { FlipByte(State.Early, State.Mark.At); }, EZvkDemoStream::Whole},
        {"stream changed by a byte", [&](FState& State) { FlipByte(State.Early, State.Mark.At + State.Mark.Point.Length / 2); },
         EZvkDemoStream::Whole},
        {"last byte before the point changed", [&](FState& State) { FlipByte(State.Early, State.Mark.At + State.Mark.Point.Length - 1); },
         EZvkDemoStream::Whole},
        {"byte after the point changed", [&](FState& State) { FlipByte(State.Early, State.Mark.At + State.Mark.Point.Length); },
         EZvkDemoStream::TakenUp},
        {"early file cut before the point",
         [](FState& State) { std::filesystem::resize_file(State.Early, State.Mark.At + State.Mark.Point.Length - 1); },
         EZvkDemoStream::Whole},
        {"early file replaced by another attempt's",
         [&](FState& State) {
             FZvkDemoRecording Another;
             Another.Meta = State.Recording.Meta;
             Append(Another, Other, 0, AtFinish);
             WriteEarly(Another, State.Early);
         },
         EZvkDemoStream::Whole},
        {"frames cut into the marked blocks, recorded again alike", [&](FState& State) { Recut(State, 2 * Block + 5, Original); },
         EZvkDemoStream::Whole},
        {"frames cut into the marked blocks, recorded otherwise", [&](FState& State) { Recut(State, Block, Other); },
         EZvkDemoStream::Whole},
        {"frames cut past the marked blocks, recorded otherwise", [&](FState& State) { Recut(State, AtFinish - 10, Other); },
         EZvkDemoStream::TakenUp},
        {"recording started again alike",
         [&](FState& State) {
             State.Recording.Frames.Clear();
             Append(State.Recording, Original, 0, Original.size());
             State.Frames = Original;
         },
         EZvkDemoStream::Whole},
        {"another recording of the same frames",
         [&](FState& State) {
             FZvkDemoRecording Alike;
             Alike.Meta = State.Recording.Meta;
             Append(Alike, Original, 0, Original.size());
             State.Recording = std::move(Alike);
         },
         EZvkDemoStream::Whole},
    };
    for (const FCase& Case : Cases)
    {
        FZvkDemoRecording Recording;
        Recording.Meta = MetaFinishingAt(Timed);
        Append(Recording, Original, 0, AtFinish);
        const std::string Early = Folder / "early";
        FZvkDemoStreamMark Mark = WriteEarly(Recording, Early);
        ASSERT_EQ(Mark.Blocks, 3) << "the early file's stream is marked after its third block";
        Append(Recording, Original, AtFinish, Original.size());
        FPayloads Frames = Original;
        FState State{Recording, Frames, Mark, Early};
        Case.Change(State);

        EXPECT_EQ(Named(WriteAfter(Recording, Mark, Folder / "whole")), Named(Case.How)) << Case.Name;
        ExpectFrames(Folder / "whole", Layout(Frames, Frames.size()), Case.Name);
        if (HasFailure())
            return;
    }
}

// The stream zlib itself flushed after part of the frames, gone on from
// with the rest: zlib reads the whole frames back, for any split, a window
// of any length, and nothing after the point.
TEST(ZvkDemoStreamMarkTest, AStreamGoesOnFromAFlushPointZlibMade)
{
    FZvkTestFolder Folder;
    const FPayloads Frames = Payloads(600, 0);
    const std::vector<uint8_t> Data = Layout(Frames, Frames.size());
    const FZvkDemoMeta Meta = MetaFinishingAt(600);
    const int32_t Count = static_cast<int32_t>(Frames.size());
    struct FCase
    {
        int32_t Split;
        size_t Window;
    };
    for (const FCase& Case : {FCase{1, 32768}, FCase{300, 32768}, FCase{300, 100}, FCase{300, 0}, FCase{Count, 32768}})
    {
        const std::string When = "split at " + std::to_string(Case.Split) + ", window " + std::to_string(Case.Window);
        const size_t Before = Layout(Frames, static_cast<size_t>(Case.Split)).size();
        z_stream Stream{};
        ASSERT_EQ(deflateInit(&Stream, 6), Z_OK);
        std::vector<uint8_t> Prefix(compressBound(static_cast<uLong>(Before)) + 64);
        Stream.next_in = const_cast<Bytef*>(Data.data());
        Stream.avail_in = static_cast<uInt>(Before);
        Stream.next_out = Prefix.data();
        Stream.avail_out = static_cast<uInt>(Prefix.size());
        ASSERT_EQ(deflate(&Stream, Z_SYNC_FLUSH), Z_OK);
        ASSERT_EQ(Stream.avail_in, 0u);
        Prefix.resize(Prefix.size() - Stream.avail_out);
        deflateEnd(&Stream);

        FZvkDemoFileWriter::FFlushPoint Point;
        Point.Length = Prefix.size();
        Point.Adler = static_cast<uint32_t>(adler32(adler32(0, Z_NULL, 0), Data.data(), static_cast<uInt>(Before)));
        Point.Frames = Case.Split;
        Point.DataLength = Before;
        const size_t Window = std::min(Case.Window, Before);
        const std::span<const uint8_t> Dictionary(Data.data() + Before - Window, Window);
        std::vector<int32_t> Offsets;
        for (size_t Index = static_cast<size_t>(Case.Split), At = 0; Index < Frames.size(); At += 4 + Frames[Index++].size())
            Offsets.push_back(static_cast<int32_t>(At));
        const auto Write = [&](hv::FZvkFileWriter& Out, std::string& Error) {
            FZvkDemoFileWriter Writer;
            return Writer.BeginAfter(Meta, Count, Data.size(), Out, Prefix, Point, Dictionary, Error) &&
                   Writer.AddFrames(std::span(Data).subspan(Before), Offsets, Error) && Writer.Finish(Error);
        };
        ASSERT_TRUE(WriteFile(Folder / "demo", Write)) << When;
        ExpectFrames(Folder / "demo", Data, When);
        EXPECT_EQ(StreamOf(ZvkTestReadFile(Folder / "demo")).substr(0, Prefix.size()), std::string(Prefix.begin(), Prefix.end())) << When;
        if (HasFailure())
            return;
    }
}

// A point the prefix, the frames or the window do not fit begins nothing.
TEST(ZvkDemoStreamMarkTest, AFlushPointThatDoesNotFitIsRefused)
{
    FZvkTestFolder Folder;
    const FPayloads Frames = Payloads(300, 0);
    const FZvkDemoMeta Meta = MetaFinishingAt(300);
    const uint64_t Length = Layout(Frames, Frames.size()).size();
    ASSERT_GT(Length, 80000u);
    const std::vector<uint8_t> Prefix = {0x78, 0x5e, 0x00, 0x00, 0xff, 0xff};
    const std::vector<uint8_t> Window(40000, 0);
    struct FCase
    {
        const char* Name;
        size_t PrefixLength;
        int64_t Frames;
        uint64_t DataLength;
        size_t Window;
        bool bFits;
    };
    for (const FCase& Case :
         {FCase{"a point that fits", 6, 10, Length / 2, 100, true}, FCase{"prefix shorter than the point's", 5, 10, Length / 2, 100, false},
          FCase{"more frames than the file", 6, 305, Length / 2, 100, false},
          FCase{"more data than the file", 6, 10, Length + 1, 100, false}, FCase{"window past the data before", 6, 10, 50, 100, false},
          FCase{"window past 32 KiB", 6, 10, Length / 2, 32769, false}})
    {
        FZvkDemoFileWriter::FFlushPoint Point;
        Point.Length = 6;
        Point.Frames = Case.Frames;
        Point.DataLength = Case.DataLength;
        hv::FZvkFileWriter Out;
        ASSERT_TRUE(Out.Open(Folder / "demo"));
        FZvkDemoFileWriter Writer;
        std::string Error;
        EXPECT_EQ(Writer.BeginAfter(Meta, static_cast<int32_t>(Frames.size()), Length, Out, std::span(Prefix).first(Case.PrefixLength),
                                    Point, std::span(Window).first(Case.Window), Error),
                  Case.bFits)
            << Case.Name;
        EXPECT_EQ(Error, Case.bFits ? "" : "Could not compress the demo.") << Case.Name;
    }
}
