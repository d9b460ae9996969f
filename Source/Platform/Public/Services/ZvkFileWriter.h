#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace hv
{
// A file written a part at a time, for one too large to gather in memory
// first, then flushed to the disk: what ZvkWriteFileDurably does for bytes
// at hand, and counted by the file faults as one write. After any failure
// nothing more is written and Finish is false; the caller removes the file.
class FZvkFileWriter
{
public:
    FZvkFileWriter() = default;
    ~FZvkFileWriter();
    FZvkFileWriter(const FZvkFileWriter&) = delete;
    FZvkFileWriter& operator=(const FZvkFileWriter&) = delete;

    // Creates or truncates the file.
    bool Open(const std::string& Path);
    bool Append(const void* Data, size_t Size);
    // Over bytes already appended, as a header filled in once the rest is known.
    bool WriteAt(uint64_t At, const void* Data, size_t Size);
    // Flushes and closes: true when every byte is on the disk.
    bool Finish();

    bool HasFailed() const { return bFailed; }
    uint64_t Size() const { return Written; }

private:
    bool Fail();

    int Descriptor = -1;
    uint64_t Written = 0;
    bool bStopsMidway = false;
    bool bFailed = false;
};
}  // namespace hv
