// A demo file with more frames than an earlier one of the same attempt
// goes on from the earlier one's stream where that stream still holds the
// attempt's first frames, and either way inflates to exactly the frames a
// file made in one pass holds: a best's demo is filed before its tail is
// in and again with it.

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkDemoRecorder.h"
#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Game/Demos/Store/ZvkDemoStreamMark.h"
#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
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

// Clears injected file faults when the scope ends, so that an ASSERT leaving the test early cannot
// pass a full disk on to the next test.
struct FClearFaults
{
    ~FClearFaults() { hv::ZvkClearFileFaults(); }
};

// An attempt's payloads: the pre-roll, Timed frames to the finish frame,
// then Tail more. The sideways speed wanders, so that the stream is more
// than repeats.
FPayloads Payloads(int32_t Timed, int32_t Tail, uint32_t Seed = 5)
{
    // The fixed seed gives the same payloads on each call, so a test can compare two attempts
    // built alike; another seed gives an attempt of the same length and times with other speeds.
    std::mt19937 Random(Seed);
    std::uniform_real_distribution<float> Speed(-320.0f, 320.0f);
    FPayloads Out;
    // The bound is inclusive because the finish frame lies between the timed frames and the tail:
    // 100 timed and 500 tail make 3 + 100 + 1 + 500 = 604 frames.
    for (int32_t Index = 0; Index <= PreRoll + Timed + Tail; ++Index)
    {
        // With 100 timed frames, indexes 0 to 2 are state 0, 3 to 102 state 1, and 103, the finish
        // frame, begins state 2.
        const int32_t State = Index < PreRoll ? 0 : Index < PreRoll + Timed ? 1 : 2;
        // The time is -1 before the start, runs from 0 in steps of 8 ms and stands still after the
        // finish: with 100 timed frames, the finish frame and the whole tail carry 0.8 s.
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
    // Each frame is its payload's length in four bytes, lowest first, then the payload; 300 bytes
    // give the length 2C 01 00 00. Building this apart from the recorder keeps the expected bytes
    // independent of the code under test.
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
    // Takes the highest byte first, as the number is stored lowest byte first. The cast to uint8_t
    // matters where char is signed: a byte of 0xFF would otherwise widen to -1 and set all the
    // bits above it.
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
    // The stream begins after the 32-byte header and the section whose length the header holds at
    // offset 12, and runs to the end of the file.
    return Bytes.substr(32 + ReadU32(Bytes, 12));
}

// What zlib's own reader makes of a demo file's stream: all of it read, to
// the length the header claims, with its check value.
std::optional<std::vector<uint8_t>> Inflated(const std::string& Bytes)
{
    // Header, section and stream have to add up to the file's size exactly, so a cut file and one
    // with extra bytes both fail. The sum is made in 64 bits, where two lengths near 4 GiB cannot
    // wrap round to a size that happens to match.
    if (Bytes.size() < 32 || uint64_t(32) + ReadU32(Bytes, 12) + ReadU32(Bytes, 24) != Bytes.size())
        return std::nullopt;
    const std::string Stream = StreamOf(Bytes);
    uLongf Length = ReadU32(Bytes, 20);
    uLong Read = static_cast<uLong>(Stream.size());
    // The spare byte gives data() something to point at even when the claimed length is 0. zlib is
    // told the claimed length alone, so a stream that holds more does not return Z_OK.
    std::vector<uint8_t> Out(Length + 1);
    // On return Length is what was written and Read what was consumed. Z_OK covers the stream's
    // end and its Adler-32; the two comparisons catch a stream shorter than claimed and bytes left
    // over behind its end.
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
    // ASSERT leaves just this helper, not the test that called it, which is why the loops below
    // ask HasFailure() after each case.
    ASSERT_TRUE(Plain) << When << ": zlib cannot read the stream";
    EXPECT_TRUE(*Plain == Frames) << When << ": other frames";
    FZvkDemoArchive Loaded;
    std::string Error;
    ASSERT_TRUE(FZvkDemoArchive::FromBytes(std::span(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()), Loaded, Error))
        << When << ": " << Error;
    EXPECT_TRUE(Loaded.FrameData == Frames) << When;
}

// The pre-roll and timed count are those Payloads uses, so the finish time in the metadata agrees
// with the times in the frames. The ID is the same for each call.
FZvkDemoMeta MetaFinishingAt(int32_t Timed)
{
    return ZvkTestDemoArchive(1, PreRoll, Timed, 0).Meta;
}

// Takes the frames from First up to but not including End, so the call for the tail can start at
// the End of the call before it.
void Append(FZvkDemoRecording& Recording, const FPayloads& Frames, size_t First, size_t End)
{
    for (size_t Index = First; Index < End; ++Index)
        Recording.Frames.Append(Frames[Index]);
}

// Opens Path, lets Write fill it and finishes it. A failed Open skips Write, and Finish comes
// first in the return so that it also runs after a failed write; the result is true if all three
// steps succeeded.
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
    // Writing fills in the mark's point, but the writer function gets no path, so the path is
    // added here. Without it the mark counts as that of a failed early save, and nothing can be
    // taken up.
    FZvkDemoStreamMark Mark;
    WriteFile(Path, [&](hv::FZvkFileWriter& Out, std::string& Error) { return ZvkWriteMarkedDemo(AtFinish, Out, Mark, Error); });
    Mark.Path = Path;
    return Mark;
}

EZvkDemoStream WriteAfter(const FZvkDemoRecording& Recording, const FZvkDemoStreamMark& Mark, const std::string& Path)
{
    // Starts as Whole, so a write that fails before it has chosen a way is not reported as taken
    // up.
    EZvkDemoStream How = EZvkDemoStream::Whole;
    WriteFile(Path, [&](hv::FZvkFileWriter& Out, std::string& Error) { return ZvkWriteDemoAfterMark(Recording, Mark, Out, Error, &How); });
    return How;
}

// Lets a failed comparison print a word. EXPECT_EQ compares const char* values by address, so both
// sides have to come from this function; a literal written in a test could differ from an equal
// word returned here.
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
        // What the frame counts lead to: 100 timed frames make 104 by the finish, too few for a
        // packed block, so there is no point to go on from; 253 make 257, which is enough. 3 *
        // Block - PreRoll - 1 puts the finish frame at the very end of the third block, and one
        // timed frame more puts it at the start of the fourth.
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
        // The mark has to be made before the tail is appended, and the tail has to go into this
        // same recording: an equal copy would not match the mark, as the next test shows.
        const FZvkDemoStreamMark Mark = WriteEarly(Recording, Folder / "early");
        Append(Recording, Frames, AtFinish, Frames.size());

        EXPECT_EQ(Named(WriteAfter(Recording, Mark, Folder / "whole")), Named(Case.How)) << When;
        ASSERT_TRUE(
            WriteFile(Folder / "one pass", [&](hv::FZvkFileWriter& Out, std::string& Error) { return Recording.ToFile(Out, Error); }));
        ExpectFrames(Folder / "early", Layout(Frames, AtFinish), When + ", early");
        ExpectFrames(Folder / "whole", Layout(Frames, Frames.size()), When + ", whole");
        // The files are compared by what they inflate to, since a stream with a flush point inside
        // need not have the same compressed bytes as one made in a single pass.
        EXPECT_TRUE(Inflated(ZvkTestReadFile(Folder / "whole")) == Inflated(ZvkTestReadFile(Folder / "one pass"))) << When;
        if (Case.How == EZvkDemoStream::TakenUp)
        {
            // The zlib header alone is two bytes, so a longer point proves that compressed frames
            // are carried over and the comparison below is not an empty one.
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
    // As long as Original and with the same times, but with other speeds, so a wrong take-up shows
    // in the frames and not in the lengths.
    const FPayloads Other = Payloads(Timed, 500, 11);
    // What a case may change: the recording, its payloads as the test keeps
    // them, the mark and the early file.
    struct FState
    {
        // References, so that a change reaches the very recording, mark and file the case then
        // saves from. Frames has to be changed along with Recording, as the expected bytes are
        // laid out from it.
        FZvkDemoRecording& Recording;
        FPayloads& Frames;
        FZvkDemoStreamMark& Mark;
        const std::string& Early;
    };
    // Flipping the lowest bit is sure to change the byte and leaves the file's size alone, so the
    // change cannot be noticed by length.
    const auto FlipByte = [](const std::string& Path, size_t At) {
        std::string Bytes = ZvkTestReadFile(Path);
        Bytes[At] = static_cast<char>(Bytes[At] ^ 0x01);
        ZvkTestWriteFile(Path, Bytes);
    };
    // Frames cut back to Keep and recorded on with Then's from there.
    const auto Recut = [](FState& State, size_t Keep, const FPayloads& Then) {
        // Both copies are cut and refilled in step. Since Then has 1,504 frames, as the recording
        // had, the frame count is the same again afterwards, and a check of the count alone would
        // miss the cut.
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
    // The mark covers the file's bytes from Mark.At up to Mark.At + Point.Length, not including
    // the last. With a length of 1,000, flipping byte At + 999 forbids taking up, while At + 1,000
    // is past the point and may change. On the recording's side the marked blocks themselves have
    // to be untouched: cutting into them forbids taking up even if equal frames are recorded
    // again.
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
             // The other attempt overwrites the early file and its own mark is dropped, so the
             // first attempt's mark now points at a stream of other frames under the same path and
             // metadata.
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
             // The frames end up equal to those marked, yet the marked blocks were thrown away in
             // between, so the stream is made anew.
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
        // The cuts in the cases rely on this count: 2 * Block + 5 falls in the third block, Block
        // at the start of the second, and AtFinish - 10 behind all three.
        ASSERT_EQ(Mark.Blocks, 3) << "the early file's stream is marked after its third block";
        // The tail goes in before the change, so a case can cut or replace a complete recording,
        // as it stands just before the whole save.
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
        // Split is how many frames come before the flush point, and Window how many bytes of them
        // the writer gets as its dictionary. A split at Count leaves no frames to add, and a
        // window of 0 gives no earlier bytes to refer back to.
        int32_t Split;
        size_t Window;
    };
    for (const FCase& Case : {FCase{1, 32768}, FCase{300, 32768}, FCase{300, 100}, FCase{300, 0}, FCase{Count, 32768}})
    {
        const std::string When = "split at " + std::to_string(Case.Split) + ", window " + std::to_string(Case.Window);
        const size_t Before = Layout(Frames, static_cast<size_t>(Case.Split)).size();
        z_stream Stream{};
        ASSERT_EQ(deflateInit(&Stream, 6), Z_OK);
        // compressBound allows for a finished stream; the 64 bytes more leave room for the flush,
        // so that a single deflate call can take all the input.
        std::vector<uint8_t> Prefix(compressBound(static_cast<uLong>(Before)) + 64);
        Stream.next_in = const_cast<Bytef*>(Data.data());
        Stream.avail_in = static_cast<uInt>(Before);
        Stream.next_out = Prefix.data();
        Stream.avail_out = static_cast<uInt>(Prefix.size());
        // Z_SYNC_FLUSH brings out all the input so far and ends on a whole byte without closing
        // the stream, so that more blocks can be put straight behind it.
        ASSERT_EQ(deflate(&Stream, Z_SYNC_FLUSH), Z_OK);
        ASSERT_EQ(Stream.avail_in, 0u);
        Prefix.resize(Prefix.size() - Stream.avail_out);
        // The stream was never finished, so deflateEnd returns Z_DATA_ERROR here, which is
        // expected; it frees the state all the same.
        deflateEnd(&Stream);

        FZvkDemoFileWriter::FFlushPoint Point;
        Point.Length = Prefix.size();
        // The Adler-32 of the uncompressed bytes before the point. The stream's trailer covers all
        // the data, so the writer has to carry on from this value; a wrong one would make Inflated
        // fail on the check value.
        Point.Adler = static_cast<uint32_t>(adler32(adler32(0, Z_NULL, 0), Data.data(), static_cast<uInt>(Before)));
        Point.Frames = Case.Split;
        Point.DataLength = Before;
        // A window may not reach back past the first byte: one frame is less than 32,768 bytes, so
        // that case gets all of it and no more.
        const size_t Window = std::min(Case.Window, Before);
        // The bytes straight before the point, as distances in the stream count back from there.
        const std::span<const uint8_t> Dictionary(Data.data() + Before - Window, Window);
        std::vector<int32_t> Offsets;
        // Offsets count from the split, not from the start of the data, and each frame takes four
        // bytes more than its payload: payloads of 200, 180 and 190 bytes start at 0, 204 and 388.
        for (size_t Index = static_cast<size_t>(Case.Split), At = 0; Index < Frames.size(); At += 4 + Frames[Index++].size())
            Offsets.push_back(static_cast<int32_t>(At));
        const auto Write = [&](hv::FZvkFileWriter& Out, std::string& Error) {
            FZvkDemoFileWriter Writer;
            // The count and size given to BeginAfter are those of the whole file, while AddFrames
            // gets just what follows the point. The chain stops at the first step that fails, so
            // Error keeps that step's message.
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
    // Half of this is over 40,000, so a window of 32,769 bytes still fits the data before the
    // point, and that case can fail on the 32 KiB limit alone.
    ASSERT_GT(Length, 80000u);
    const std::vector<uint8_t> Prefix = {0x78, 0x5e, 0x00, 0x00, 0xff, 0xff};
    const std::vector<uint8_t> Window(40000, 0);
    struct FCase
    {
        const char* Name;
        size_t PrefixLength;
        // The recording has 3 + 300 + 1 = 304 frames, so 305 is the first count too many.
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
        // Each refused case departs from the fitting one in a single value, so a refusal can be
        // put down to that value. The point's length stays 6, the full length of Prefix.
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

namespace
{
using FZvkDemoStreamFilingTest = FZvkDemoFolderTest;
const FZvkDemoUploadRoute Route{"127.0.0.1:27960", "ABCD-1234"};
}

// The early save files the demo and marks it; the whole save replaces it
// going on from its stream, or, where the early one was never filed or is
// gone, files the whole demo as before.
TEST_F(FZvkDemoStreamFilingTest, TheWholeSaveReplacesTheEarlyFileGoingOnFromItsStream)
{
    FClearFaults Clear;
    constexpr int32_t Timed = 700;
    constexpr size_t AtFinish = PreRoll + Timed + 1;
    const FPayloads Frames = Payloads(Timed, 500);
    struct FCase
    {
        const char* Name;
        // The bytes that can be written before the disk counts as full; -1 sets no fault.
        int64_t EarlyDiskBytes;
        bool bRemoveEarly;
        bool bTakenUp;
    };
    for (const FCase& Case : {FCase{"filed", -1, false, true}, FCase{"early save refused by a full disk", 1000, false, false},
                              FCase{"early file gone", -1, true, false}})
    {
        std::filesystem::remove_all(Folder);
        FZvkDemoRecording Recording;
        Recording.Meta = MetaFinishingAt(Timed);
        Append(Recording, Frames, 0, AtFinish);
        FZvkDemoStreamMark Mark;
        if (Case.EarlyDiskBytes >= 0)
            hv::ZvkFillDiskAfterBytes(Case.EarlyDiskBytes);
        const FZvkDemoSaveResult Early = ZvkRunDemoSave(Recording, Route, Folder, &Mark);
        // The fault is for the early save alone; left in place, it would make the whole save fail
        // too.
        hv::ZvkClearFileFaults();
        EXPECT_EQ(Early.bSaved, Case.EarlyDiskBytes < 0) << Case.Name << ": " << Early.Message;
        EXPECT_EQ(Mark.IsFiled(), Early.bSaved) << Case.Name;
        EXPECT_EQ(Mark.Path, Early.SavedPath) << Case.Name;
        // Read now, as the whole save replaces this file.
        const std::string EarlyStream = StreamOf(ZvkTestReadFile(Early.SavedPath));
        if (Case.bRemoveEarly)
        {
            ASSERT_TRUE(hv::ZvkDeleteFile(Early.SavedPath));
            // The upload entry goes with the demo, so that nothing the early save filed is left
            // for the whole one to find.
            ASSERT_TRUE(hv::ZvkDeleteFile(ZvkPendingEntryPath(Folder, Recording.Meta.Id)));
        }
        Append(Recording, Frames, AtFinish, Frames.size());
        const FZvkDemoSaveResult Whole = ZvkRunDemoSave(Recording, Route, Folder, nullptr, &Mark);
        ASSERT_TRUE(Whole.bSaved && Whole.Message.empty()) << Case.Name << ": " << Whole.Message;

        const std::vector<FZvkDemoInfo> Filed = ZvkListDemoFiles(Folder);
        ASSERT_EQ(Filed.size(), 1u) << Case.Name;
        EXPECT_EQ(Filed.front().Path, Whole.SavedPath) << Case.Name;
        EXPECT_EQ(Filed.front().FrameCount, static_cast<int32_t>(Frames.size())) << Case.Name;
        ExpectFrames(Whole.SavedPath, Layout(Frames, Frames.size()), Case.Name);
        const std::string WholeStream = StreamOf(ZvkTestReadFile(Whole.SavedPath));
        // Taking up shows in the bytes: the whole stream has to begin with the early one's first
        // Point.Length bytes. Where the early file was deleted the mark still counts as filed, so
        // there it is the comparison that has to come out unequal.
        EXPECT_EQ(Case.bTakenUp, Mark.IsFiled() && WholeStream.compare(0, Mark.Point.Length, EarlyStream, 0, Mark.Point.Length) == 0)
            << Case.Name;
        if (HasFailure())
            return;
    }
}

// Through the recorder, as the game saves a best: the early save before
// the tail, the whole one after it, which waits for the early one and
// goes on from its file; the frames are those of an attempt saved once.
TEST_F(FZvkDemoStreamFilingTest, TheRecordersWholeSaveGoesOnFromItsEarlySave)
{
    const std::string Once = Folder + "/once";
    const std::string Twice = Folder + "/twice";
    FZvkDemoRecorder SavedOnce;
    FZvkDemoRecorder SavedTwice;
    // Both recorders get the same frames, so the extra early save is the one difference between
    // them. Time 0 falls on index 700, the first frame fed after Begin.
    const auto Feed = [&](int32_t First, int32_t Count, int32_t RunState) {
        std::mt19937 Random(static_cast<uint32_t>(First));
        std::uniform_real_distribution<float> Speed(-320.0f, 320.0f);
        for (int32_t Index = First; Index < First + Count; ++Index)
        {
            FZvkDemoFrame Frame = ZvkTestDemoFrame(Index, RunState, RunState == 0 ? -1.0 : (Index - 700) * 0.008);
            Frame.PlayerState.velocity[1] = Speed(Random);
            SavedOnce.RecordFrame(Frame);
            SavedTwice.RecordFrame(Frame);
        }
    };
    FZvkDemoMeta Meta = ZvkTestDemoArchive(1).Meta;
    for (FZvkDemoRecorder* Recorder : {&SavedOnce, &SavedTwice})
        Recorder->Configure(8);
    Feed(0, 700, 0);
    for (FZvkDemoRecorder* Recorder : {&SavedOnce, &SavedTwice})
        Recorder->Begin(Meta);
    Feed(700, 3000, 1);
    // Frame 3699 is the last one fed, and its time is (3699 - 700) * 0.008 = 23.992 s.
    for (FZvkDemoRecorder* Recorder : {&SavedOnce, &SavedTwice})
        ASSERT_TRUE(Recorder->MarkFinished(23.992, true, true, false));
    SavedTwice.StartEarlySave(Twice);
    // The early file as it was before the whole one replaced it.
    SavedTwice.WaitForSaves();
    const std::vector<FZvkDemoInfo> EarlyFiled = ZvkListDemoFiles(Twice);
    ASSERT_EQ(EarlyFiled.size(), 1u);
    const std::string EarlyStream = StreamOf(ZvkTestReadFile(EarlyFiled.front().Path));
    Feed(3700, 500, 1);
    ASSERT_EQ(SavedTwice.CompletedCount(), 1u);
    SavedOnce.StartSaves(Once);
    SavedTwice.StartSaves(Twice);
    SavedOnce.WaitForSaves();
    SavedTwice.WaitForSaves();
    for (const FZvkDemoSaveResult& Result : SavedTwice.CollectSaves())
        EXPECT_TRUE(Result.bSaved && Result.Message.empty()) << Result.Message;

    const std::vector<FZvkDemoInfo> Whole = ZvkListDemoFiles(Twice);
    const std::vector<FZvkDemoInfo> Single = ZvkListDemoFiles(Once);
    ASSERT_EQ(Whole.size(), 1u);
    ASSERT_EQ(Single.size(), 1u);
    // Of the 700 frames fed before Begin the recorder keeps the last 625, which are 5 s at 8 ms
    // each; with the run and the tail that makes 4,125.
    EXPECT_EQ(Whole.front().FrameCount, 625 + 3000 + 500);
    const std::optional<std::vector<uint8_t>> Frames = Inflated(ZvkTestReadFile(Whole.front().Path));
    ASSERT_TRUE(Frames);
    EXPECT_TRUE(Frames == Inflated(ZvkTestReadFile(Single.front().Path))) << "other frames than the attempt saved once";
    ExpectFrames(Whole.front().Path, *Frames, "whole");

    // The early stream up to its flush, the last empty stored block in it,
    // begins the whole one.
    const std::string Flush("\x00\x00\xff\xff", 4);
    // The pattern begins with a zero byte, so its length of 4 has to be given, or the string would
    // be empty. The search runs from the back to find the last flush, and the + 4 below takes the
    // pattern itself into the comparison.
    const size_t Point = EarlyStream.rfind(Flush);
    ASSERT_NE(Point, std::string::npos);
    EXPECT_EQ(StreamOf(ZvkTestReadFile(Whole.front().Path)).substr(0, Point + 4), EarlyStream.substr(0, Point + 4));
}
