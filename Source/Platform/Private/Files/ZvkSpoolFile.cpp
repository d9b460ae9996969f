/*
 * Spools bytes to a file that has no name in the file system, so its space is freed once the
 * descriptor closes. Append writes at End and moves it on, and Read refuses what lies past it;
 * AppendRun and ReadRun add a checksum to the same two calls. Lock guards End: Append holds it
 * through the write, Read only for the range check.
 */
#include "Platform/Public/Services/ZvkSpoolFile.h"

#include "Platform/Public/Services/ZvkCrc32.h"
#include "ZvkPositionedIo.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace hv
{
namespace
{
std::string SpoolFolder(const std::string& Folder)
{
    if (!Folder.empty())
        return Folder;
    std::error_code Error;
    const std::filesystem::path Temporary = std::filesystem::temp_directory_path(Error);
    return Error ? std::string("/tmp") : Temporary.string();
}

uint32_t CheckOf(std::span<const uint8_t> Bytes)
{
    return ZvkCrc32(0, Bytes);
}

// Linux makes a file that never had a name; elsewhere a named one is
// unlinked at once.
int OpenNameless(const std::string& Folder)
{
#ifdef O_TMPFILE
    // On a file system without support for this flag open fails, and the named way below is tried
    // instead.
    const int Descriptor = open(Folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (Descriptor >= 0)
        return Descriptor;
#endif
    std::string Pattern = Folder + "/halvorinth-spool-XXXXXX";
    const int Named = mkstemp(Pattern.data());
    if (Named < 0)
        return -1;
    unlink(Pattern.c_str());
    fcntl(Named, F_SETFD, FD_CLOEXEC);
    return Named;
}
}  // namespace

std::shared_ptr<FZvkSpoolFile> FZvkSpoolFile::Open(const std::string& Folder)
{
    const int Descriptor = OpenNameless(SpoolFolder(Folder));
    if (Descriptor < 0)
        return nullptr;
    return std::shared_ptr<FZvkSpoolFile>(new FZvkSpoolFile(Descriptor));
}

FZvkSpoolFile::~FZvkSpoolFile()
{
    if (Descriptor >= 0)
        close(Descriptor);
}

std::optional<uint64_t> FZvkSpoolFile::Append(std::span<const uint8_t> Bytes)
{
    const std::lock_guard<std::mutex> Guard(Lock);
    const uint64_t At = End;
    // A part written past the end is never read: the next append writes
    // over it.
    if (!ZvkWriteWholeAt(Descriptor, Bytes.data(), Bytes.size(), At))
        return std::nullopt;
    // Moved only after a whole write, so a failed append leaves the size as it was.
    End = At + Bytes.size();
    return At;
}

bool FZvkSpoolFile::Read(uint64_t At, std::span<uint8_t> Out) const
{
    {
        const std::lock_guard<std::mutex> Guard(Lock);
        // Subtracting avoids a sum that could overflow: with End 100 and At 90, 20 bytes are
        // refused since 20 > 10.
        if (At > End || Out.size() > End - At)
            return false;
    }
    return ZvkReadWholeAt(Descriptor, Out.data(), Out.size(), At);
}

std::optional<FZvkSpoolRun> FZvkSpoolFile::AppendRun(std::span<const uint8_t> Bytes)
{
    const std::optional<uint64_t> At = Append(Bytes);
    if (!At)
        return std::nullopt;
    return FZvkSpoolRun{*At, static_cast<uint32_t>(Bytes.size()), CheckOf(Bytes)};
}

bool FZvkSpoolFile::ReadRun(const FZvkSpoolRun& Run, std::vector<uint8_t>& Out) const
{
    Out.resize(Run.Size);
    return Read(Run.At, Out) && CheckOf(Out) == Run.Check;
}

// Drops all bytes from At on. The next append reuses those offsets, so runs reaching past At must
// be given up by their holders too.
void FZvkSpoolFile::Forget(uint64_t At)
{
    const std::lock_guard<std::mutex> Guard(Lock);
    if (At >= End)
        return;
    End = At;
    // Gives the disk back; a file that keeps its length is still right,
    // since nothing past End is read.
    [[maybe_unused]] const int Ignored = ftruncate(Descriptor, static_cast<off_t>(At));
}

uint64_t FZvkSpoolFile::Size() const
{
    const std::lock_guard<std::mutex> Guard(Lock);
    return End;
}
}  // namespace hv
