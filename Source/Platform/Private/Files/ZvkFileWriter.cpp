/*
 * Writes a file from front to back and can patch bytes already written. Open comes first, then
 * Append and WriteAt, and Finish flushes; Written is the file's end so far. Any failure closes the
 * descriptor and makes later calls fail too, so checking Finish alone is enough.
 */
#include "Platform/Public/Services/ZvkFileWriter.h"

#include "Platform/Public/Services/ZvkFileFaults.h"
#include "ZvkPositionedIo.h"

#include <fcntl.h>
#include <unistd.h>

namespace hv
{
FZvkFileWriter::~FZvkFileWriter()
{
    if (Descriptor >= 0)
        close(Descriptor);
}

bool FZvkFileWriter::Fail()
{
    bFailed = true;
    if (Descriptor >= 0)
        close(Descriptor);
    Descriptor = -1;
    return false;
}

bool FZvkFileWriter::Open(const std::string& Path)
{
    if (Descriptor >= 0 || bFailed)
        return Fail();
    const FileFaults::EChange Change = FileFaults::BeginWrite();
    if (Change == FileFaults::EChange::Refused)
        return Fail();
    // A write the process is stopped in leaves half its bytes: which half
    // is known only at the end.
    bStopsMidway = Change == FileFaults::EChange::Midway;
    Descriptor = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Written = 0;
    return Descriptor >= 0 || Fail();
}

bool FZvkFileWriter::Append(const void* Data, size_t Size)
{
    if (Descriptor < 0)
        return Fail();
    // A full disk takes what fits, and the write fails.
    const size_t Taken = bStopsMidway ? Size : FileFaults::WritableBytes(Size);
    if (!ZvkWriteWholeAt(Descriptor, static_cast<const uint8_t*>(Data), Taken, Written))
        return Fail();
    Written += Taken;
    return Taken == Size || Fail();
}

bool FZvkFileWriter::WriteAt(uint64_t At, const void* Data, size_t Size)
{
    // A patch must lie within the bytes written: with Written 100 and At 90, Size 10 passes and 11
    // fails. Subtracting avoids the overflow that At + Size could have.
    if (Descriptor < 0 || At > Written || Size > Written - At)
        return Fail();
    return ZvkWriteWholeAt(Descriptor, static_cast<const uint8_t*>(Data), Size, At) || Fail();
}

bool FZvkFileWriter::Finish()
{
    if (Descriptor < 0)
        return Fail();
    if (bStopsMidway)
    {
        // All appends count as one change, so the cut halves the whole file: 101 bytes become 50.
        [[maybe_unused]] const int Cut = ftruncate(Descriptor, static_cast<off_t>(Written / 2));
        FileFaults::StoppedMidway();
        return Fail();
    }
    const bool bFlushed = fsync(Descriptor) == 0;
    const int Closing = Descriptor;
    // Cleared before the close so that Fail cannot close the same number twice.
    Descriptor = -1;
    const bool bClosed = close(Closing) == 0;
    return (bFlushed && bClosed) || Fail();
}
}  // namespace hv
