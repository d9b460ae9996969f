#pragma once

#include "Game/Demos/Public/ZvkDemoArchive.h"
#include "Game/Demos/Store/ZvkDemoFrameBlocks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hv
{
class FZvkFileWriter;
}

// Where a filed demo's deflated frames can be taken up by a later file of
// the same attempt with more frames: its stream up to a sync flush after
// its last packed block, as the file holds it. A best's demo is filed
// before its tail is in and again with it, so the second file need not
// deflate the run again.
struct FZvkDemoStreamMark
{
    // The file as filed; empty until the filing renamed it into place.
    std::string Path;
    // Where the stream starts in that file.
    uint64_t At = 0;
    FZvkDemoFileWriter::FFlushPoint Point;
    // The packed blocks the stream holds up to the point; none marks
    // nothing to take up.
    int32_t Blocks = 0;
    // The end of the frame data before the point.
    std::vector<uint8_t> Window;
    // The frames written, holding the blocks the stream was made of.
    FZvkDemoFrameBlocks Frames;

    bool IsFiled() const { return !Path.empty() && Blocks > 0; }
};

// The recording's file, as its ToFile writes it but with its stream
// flushed after the last packed block; OutMark tells where, without its
// Path, which the filing sets once the file is in place.
bool ZvkWriteMarkedDemo(const FZvkDemoRecording& Recording, hv::FZvkFileWriter& Out, FZvkDemoStreamMark& OutMark, std::string& OutError);

enum class EZvkDemoStream : uint8_t
{
    // The marked file's stream was copied and gone on from.
    TakenUp,
    // Deflated whole, as ToFile does.
    Whole,
};

// The recording's file, its frames the same as ToFile's. The stream is
// taken up from the marked file where the recording still begins with the
// blocks the mark holds and the file still holds the stream it wrote up to
// the point; otherwise it is deflated whole.
bool ZvkWriteDemoAfterMark(const FZvkDemoRecording& Recording, const FZvkDemoStreamMark& Mark, hv::FZvkFileWriter& Out,
                           std::string& OutError, EZvkDemoStream* OutStream = nullptr);
