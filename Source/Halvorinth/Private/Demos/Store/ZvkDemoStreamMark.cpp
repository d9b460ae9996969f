#include "Game/Demos/Store/ZvkDemoStreamMark.h"

#include "Platform/Public/Services/ZvkCrc32.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkFileWriter.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace
{
// As the recording's own ToFile says it.
constexpr const char* UnreadableFrames = "The demo's recorded frames could not be read back from the disk.";

// Window ends as the frame data handed over so far ends.
void KeepEnd(std::vector<uint8_t>& Window, std::span<const uint8_t> Data)
{
    constexpr size_t Room = FZvkDemoFileWriter::WindowBytes;
    if (Data.size() >= Room)
    {
        Window.assign(Data.end() - static_cast<std::ptrdiff_t>(Room), Data.end());
        return;
    }
    const size_t Keep = std::min(Window.size(), Room - Data.size());
    Window.erase(Window.begin(), Window.end() - static_cast<std::ptrdiff_t>(Keep));
    Window.insert(Window.end(), Data.begin(), Data.end());
}

// The marked file's stream up to the point, when the file still holds it
// as it was written: the file may have been changed or replaced since, and
// its bytes count as that stream only while their CRC-32 is the one counted
// as they were made. The room, megabytes read over whole, is not zeroed
// first.
bool ReadMarkedStream(const FZvkDemoStreamMark& Mark, std::unique_ptr<uint8_t[]>& OutStream)
{
    const int64_t Size = hv::ZvkFileSize(Mark.Path);
    if (Size < 0 || Size > ZvkDemoMaxFileSize || Mark.At > uint64_t(Size) || Mark.Point.Length > uint64_t(Size) - Mark.At)
        return false;
    std::ifstream In(Mark.Path, std::ios::binary);
    const size_t Length = static_cast<size_t>(Mark.Point.Length);
    OutStream = std::make_unique_for_overwrite<uint8_t[]>(Length);
    In.seekg(static_cast<std::streamoff>(Mark.At));
    In.read(reinterpret_cast<char*>(OutStream.get()), static_cast<std::streamsize>(Length));
    return In && static_cast<size_t>(In.gcount()) == Length &&
           hv::ZvkCrc32(0, std::span<const uint8_t>(OutStream.get(), Length)) == Mark.Point.Crc;
}
}

bool ZvkWriteMarkedDemo(const FZvkDemoRecording& Recording, hv::FZvkFileWriter& Out, FZvkDemoStreamMark& OutMark, std::string& OutError)
{
    OutMark = FZvkDemoStreamMark{};
    if (!Recording.Frames.IsWhole())
    {
        OutError = UnreadableFrames;
        return false;
    }
    FZvkDemoFileWriter Writer;
    if (!Writer.Begin(Recording.Meta, Recording.FrameCount(), Recording.DataLength(), Out, OutError,
                      FZvkDemoFileWriter::EStream::Flushable))
        return false;
    const int32_t Packed = Recording.Frames.PackedBlockCount();
    FZvkDemoStreamMark Mark;
    int32_t Seen = 0;
    bool bAdded = true;
    const auto Add = [&](std::span<const uint8_t> Data, std::span<const int32_t> Offsets) {
        bAdded = Writer.AddFrames(Data, Offsets, OutError, FZvkDemoFileWriter::EFrameCheck::Layout);
        if (!bAdded || Seen == Packed)
            return bAdded;
        KeepEnd(Mark.Window, Data);
        // A run of packed blocks holds them whole.
        Seen += static_cast<int32_t>(Offsets.size()) / FZvkDemoFrameBlocks::BlockFrames;
        if (Seen == Packed)
            bAdded = Writer.Flush(Mark.Point, OutError);
        return bAdded;
    };
    if (!Recording.Frames.ForEachBlockRun(Add))
    {
        if (bAdded)
            OutError = UnreadableFrames;
        return false;
    }
    if (!Writer.Finish(OutError))
        return false;
    if (Packed > 0)
    {
        Mark.At = Writer.StreamStart();
        Mark.Blocks = Packed;
        Mark.Frames = Recording.Frames;
        OutMark = std::move(Mark);
    }
    return true;
}

bool ZvkWriteDemoAfterMark(const FZvkDemoRecording& Recording, const FZvkDemoStreamMark& Mark, hv::FZvkFileWriter& Out,
                           std::string& OutError, EZvkDemoStream* OutStream)
{
    if (OutStream)
        *OutStream = EZvkDemoStream::Whole;
    // The stream up to the point holds the mark's blocks' frames; they are
    // the recording's first ones only while it still holds those very
    // blocks, which a cut into them or a new start replaces.
    const int32_t First = Mark.Blocks * FZvkDemoFrameBlocks::BlockFrames;
    std::vector<uint8_t> Rest;
    std::vector<int32_t> RestOffsets;
    std::unique_ptr<uint8_t[]> Prefix;
    if (Mark.IsFiled() && Mark.Point.Frames == First && Recording.Frames.IsWhole() &&
        Recording.Frames.SharesPackedBlocks(Mark.Frames, Mark.Blocks) && Recording.Frames.CopyFrom(First, Rest, RestOffsets) &&
        Mark.Point.DataLength + Rest.size() == Recording.DataLength() && ReadMarkedStream(Mark, Prefix))
    {
        if (OutStream)
            *OutStream = EZvkDemoStream::TakenUp;
        FZvkDemoFileWriter Writer;
        return Writer.BeginAfter(Recording.Meta, Recording.FrameCount(), Recording.DataLength(), Out,
                                 std::span<const uint8_t>(Prefix.get(), static_cast<size_t>(Mark.Point.Length)), Mark.Point, Mark.Window,
                                 OutError) &&
               Writer.AddFrames(Rest, RestOffsets, OutError, FZvkDemoFileWriter::EFrameCheck::Layout) && Writer.Finish(OutError);
    }
    return Recording.ToFile(Out, OutError);
}
