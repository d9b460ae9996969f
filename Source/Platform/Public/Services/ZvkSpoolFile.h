#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hv
{
// Where a run of bytes went, and its CRC-32, which a read checks.
struct FZvkSpoolRun
{
    uint64_t At = 0;
    uint32_t Size = 0;
    uint32_t Check = 0;
};

// A nameless file in the temporary folder that holds runs of bytes a
// recording no longer needs at hand: appended once, read back by where they
// went. It is gone with its last holder, and nothing else can open it.
// Appends and reads may come from several threads at once.
class FZvkSpoolFile
{
public:
    // Null when no such file can be made there (an empty Folder means the
    // system's temporary folder).
    static std::shared_ptr<FZvkSpoolFile> Open(const std::string& Folder = {});
    ~FZvkSpoolFile();
    FZvkSpoolFile(const FZvkSpoolFile&) = delete;
    FZvkSpoolFile& operator=(const FZvkSpoolFile&) = delete;

    // Where the bytes went, or nothing when they could not all be written
    // (the disk is full): then the file is as it was.
    std::optional<uint64_t> Append(std::span<const uint8_t> Bytes);
    // Exactly Out.size() bytes from At; false when the file holds fewer.
    bool Read(uint64_t At, std::span<uint8_t> Out) const;
    // The same for a run kept whole and given back as it went: its bytes
    // fill Out, and false means the file holds fewer or other bytes.
    std::optional<FZvkSpoolRun> AppendRun(std::span<const uint8_t> Bytes);
    bool ReadRun(const FZvkSpoolRun& Run, std::vector<uint8_t>& Out) const;
    // Forgets every byte from At on, so that appends reuse the room; for
    // the only holder, once nothing from At on is read again.
    void Forget(uint64_t At);
    uint64_t Size() const;

private:
    explicit FZvkSpoolFile(int InDescriptor) : Descriptor(InDescriptor) {}

    int Descriptor = -1;
    mutable std::mutex Lock;
    uint64_t End = 0;
};
}  // namespace hv
