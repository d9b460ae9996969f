/*
 * Gives file queries, size-limited reads, listing and durable changes on top of POSIX calls.
 * Changes ask FileFaults first, so a failure can be staged in them. ZvkReplaceFileWith joins the
 * main steps: ZvkWriteFileDurably fills and flushes a new file beside the target, then
 * ZvkReplaceFile renames it over the target and flushes the folder. Someone opening the target
 * thus finds the old content or the new, never a half-written file.
 */
#include "Platform/Public/Services/ZvkFileSystem.h"

#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace hv
{
namespace
{
// Closes on scope exit; Release hands the descriptor back to the caller.
class FDescriptor
{
public:
    explicit FDescriptor(int InValue) : Value(InValue) {}
    ~FDescriptor()
    {
        if (Value >= 0)
            close(Value);
    }
    FDescriptor(const FDescriptor&) = delete;
    FDescriptor& operator=(const FDescriptor&) = delete;
    int Get() const { return Value; }
    // close can report a write error that came late, which the destructor would ignore. Value is
    // cleared first so that the destructor does not close the number again.
    bool CloseChecked()
    {
        const int Closing = Value;
        Value = -1;
        return close(Closing) == 0;
    }

private:
    int Value;
};

bool WriteAllOf(int Descriptor, const uint8_t* Data, size_t Size)
{
    while (Size > 0)
    {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t Written = write(Descriptor, Data, Size);
        if (Written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        Data += Written;
        Size -= static_cast<size_t>(Written);
    }
    return true;
}

// As much as the disk takes: a full one takes fewer bytes and fails.
bool WriteAll(int Descriptor, const uint8_t* Data, size_t Size)
{
    // With room for 600 of 1000 bytes, 600 are written and the result is still false.
    const size_t Taken = FileFaults::WritableBytes(Size);
    return WriteAllOf(Descriptor, Data, Taken) && Taken == Size;
}

// The file a process stopped while writing it leaves: half its bytes.
bool StopMidWrite(int Descriptor, const uint8_t* Data, size_t Size)
{
    // The result of this write does not matter: the caller is told of failure either way, unless
    // StoppedMidway ends the process.
    WriteAllOf(Descriptor, Data, Size / 2);
    FileFaults::StoppedMidway();
    return false;
}

bool SyncFolderOf(const std::string& Path)
{
    const std::string Folder = ZvkPathFolder(Path);
    // A new name is sure to outlast a power cut only once its folder is flushed. A bare file name
    // has no folder part and lies in the current one.
    FDescriptor Directory(open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return Directory.Get() >= 0 && fsync(Directory.Get()) == 0;
}

bool IsRegularFile(const std::string& Path, struct stat& OutStat)
{
    // stat follows links, so a link to a regular file passes, while a folder, a FIFO or a dangling
    // link does not.
    return stat(Path.c_str(), &OutStat) == 0 && S_ISREG(OutStat.st_mode);
}
}

bool ZvkFileExists(const std::string& Path)
{
    struct stat Info;
    return IsRegularFile(Path, Info);
}

bool ZvkDirectoryExists(const std::string& Path)
{
    struct stat Info;
    return stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

int64_t ZvkFileSize(const std::string& Path)
{
    struct stat Info;
    // An empty file gives 0, so -1 is left to mean that there is no regular file.
    return IsRegularFile(Path, Info) ? static_cast<int64_t>(Info.st_size) : -1;
}

bool ZvkFileModifiedTime(const std::string& Path, FZvkDateTime& OutTime)
{
    struct stat Info;
    if (!IsRegularFile(Path, Info))
        return false;
    OutTime = FZvkDateTime::FromUnixNanoseconds(static_cast<int64_t>(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec);
    return true;
}

EZvkFileRead ZvkReadFile(const std::string& Path, int64_t MaxBytes, std::vector<uint8_t>& OutBytes)
{
    // Non-blocking: opening a FIFO would otherwise wait for a writer for good.
    FDescriptor File(open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (File.Get() < 0)
        return errno == ENOENT ? EZvkFileRead::Missing : EZvkFileRead::Failed;
    struct stat Info;
    // Checking the open descriptor rather than the path makes sure that the file judged is the
    // file read.
    if (fstat(File.Get(), &Info) != 0 || !S_ISREG(Info.st_mode))
        return EZvkFileRead::Failed;
    if (Info.st_size > MaxBytes)
        return EZvkFileRead::TooLarge;

    // The spare byte leaves room for the read that finds the end: a 10-byte file gets 11 bytes, is
    // read in full and then yields 0 without the buffer growing.
    std::vector<uint8_t> Bytes(static_cast<size_t>(Info.st_size) + 1);
    size_t Filled = 0;
    for (;;)
    {
        if (Filled == Bytes.size())
        {
            // The file may grow while it is read, so its size at opening is not enough. With a
            // limit of 10, a full buffer of 11 already proves it too large.
            if (static_cast<int64_t>(Bytes.size()) > MaxBytes)
                return EZvkFileRead::TooLarge;
            Bytes.resize(Bytes.size() * 2);
        }
        const ssize_t Got = read(File.Get(), Bytes.data() + Filled, Bytes.size() - Filled);
        if (Got < 0)
        {
            if (errno == EINTR)
                continue;
            return EZvkFileRead::Failed;
        }
        if (Got == 0)
            break;
        Filled += static_cast<size_t>(Got);
    }
    // Doubling can pass the limit: 6 bytes become 12, which may hold 11 when 10 are allowed.
    if (static_cast<int64_t>(Filled) > MaxBytes)
        return EZvkFileRead::TooLarge;
    Bytes.resize(Filled);
    // The caller's vector is touched only here, so a failed read leaves it as it was.
    OutBytes = std::move(Bytes);
    return EZvkFileRead::Read;
}

bool ZvkListFiles(const std::string& Folder, const std::string& Extension, std::vector<std::string>& OutNames)
{
    OutNames.clear();
    DIR* Directory = opendir(Folder.c_str());
    if (!Directory)
        return false;
    while (const dirent* Entry = readdir(Directory))
    {
        const std::string Name = Entry->d_name;
        // The name must be longer than the extension, so a file called just ".txt" does not match
        // ".txt". The same test keeps the subtraction from going below zero.
        if (Name.size() <= Extension.size() || !ZvkEqualsIgnoreCase(std::string_view(Name).substr(Name.size() - Extension.size()), Extension))
            continue;
        if (ZvkFileExists(ZvkJoinPath(Folder, Name)))
            OutNames.push_back(Name);
    }
    closedir(Directory);
    return true;
}

bool ZvkMakeDirectories(const std::string& Folder)
{
    // A folder already there is no change and uses up none of the staged count.
    if (ZvkDirectoryExists(Folder))
        return true;
    if (FileFaults::Begin() != FileFaults::EChange::Go)
        return false;
    std::error_code Error;
    std::filesystem::create_directories(Folder, Error);
    // The folder's presence decides, not Error, so it is also a success when another process made
    // it meanwhile.
    return ZvkDirectoryExists(Folder);
}

bool ZvkIsSafeFileInside(const std::string& Root, const std::string& Path, EZvkFileUse Use)
{
    std::error_code Error;
    // A root not made yet holds no links.
    const std::filesystem::path RealRoot = std::filesystem::weakly_canonical(Root, Error);
    if (Error)
        return false;
    struct stat Own;
    // lstat sees the link itself, where stat would report what it points to.
    const bool bPresent = lstat(Path.c_str(), &Own) == 0;
    if (!bPresent && errno != ENOENT)
        return false;
    // A link is refused for writing wherever it leads; for reading, its resolved target is judged
    // below.
    if (bPresent && S_ISLNK(Own.st_mode) && Use == EZvkFileUse::Write)
        return false;
    struct stat Target;
    if (bPresent && !IsRegularFile(Path, Target))
        return false;
    // An absent file is judged by the folder it would be made in.
    const std::filesystem::path Real = std::filesystem::weakly_canonical(Path, Error);
    if (Error)
        return false;
    const std::filesystem::path Relative = Real.lexically_relative(RealRoot);
    // Under root /data, /data/a/b.txt becomes a/b.txt and passes. /data2/x becomes ../data2/x and
    // is refused, though a plain prefix comparison would let it in. The root itself gives "." and
    // is refused too.
    return !Relative.empty() && *Relative.begin() != ".." && *Relative.begin() != ".";
}

bool ZvkDeleteFile(const std::string& Path)
{
    struct stat Own {};
    // A file already absent counts as deleted and as no change.
    if (lstat(Path.c_str(), &Own) != 0 && errno == ENOENT)
        return true;
    if (FileFaults::Begin() != FileFaults::EChange::Go)
        return false;
    if (unlink(Path.c_str()) != 0)
        return errno == ENOENT;
    // The size comes from the lstat before the unlink, as the name can no longer be asked.
    FileFaults::GiveBack(S_ISREG(Own.st_mode) ? static_cast<int64_t>(Own.st_size) : 0);
    return true;
}

bool ZvkCopyFileNoReplace(const std::string& From, const std::string& To)
{
    FDescriptor Source(open(From.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat Info;
    if (Source.Get() < 0 || fstat(Source.Get(), &Info) != 0 || !S_ISREG(Info.st_mode))
        return false;
    // The source is checked first, so a copy that could not start uses up no change.
    const FileFaults::EChange Change = FileFaults::BeginWrite();
    if (Change == FileFaults::EChange::Refused)
        return false;
    // O_EXCL makes an existing target fail here, before the clean-up below could unlink a file
    // this call did not make.
    FDescriptor Target(open(To.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (Target.Get() < 0)
        return false;
    if (Change == FileFaults::EChange::Midway)
    {
        std::vector<uint8_t> Bytes(static_cast<size_t>(Info.st_size));
        const ssize_t Got = read(Source.Get(), Bytes.data(), Bytes.size());
        return StopMidWrite(Target.Get(), Bytes.data(), Got > 0 ? static_cast<size_t>(Got) : 0);
    }
    uint8_t Buffer[65536];
    bool bOk = true;
    for (;;)
    {
        const ssize_t Got = read(Source.Get(), Buffer, sizeof Buffer);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got <= 0)
        {
            // Zero is the end of the source; a negative count is a read error and spoils the copy.
            bOk = Got == 0;
            break;
        }
        if (!WriteAll(Target.Get(), Buffer, static_cast<size_t>(Got)))
        {
            bOk = false;
            break;
        }
    }
    bOk = bOk && fsync(Target.Get()) == 0;
    struct stat Written;
    const int64_t WrittenSize = fstat(Target.Get(), &Written) == 0 ? static_cast<int64_t>(Written.st_size) : 0;
    // CloseChecked stands first so that it runs even when the copy has already failed.
    bOk = Target.CloseChecked() && bOk;
    if (!bOk && unlink(To.c_str()) == 0)
        FileFaults::GiveBack(WrittenSize);
    return bOk;
}

bool ZvkWriteFileDurably(const std::string& Path, const void* Data, size_t Size)
{
    const FileFaults::EChange Change = FileFaults::BeginWrite();
    if (Change == FileFaults::EChange::Refused)
        return false;
    // O_TRUNC empties an existing file at once, so a later failure costs its old content.
    // ZvkReplaceFileWith avoids that by passing a new name.
    FDescriptor File(open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (File.Get() < 0)
        return false;
    if (Change == FileFaults::EChange::Midway)
        return StopMidWrite(File.Get(), static_cast<const uint8_t*>(Data), Size);
    const bool bWritten = WriteAll(File.Get(), static_cast<const uint8_t*>(Data), Size) && fsync(File.Get()) == 0;
    return File.CloseChecked() && bWritten;
}

bool ZvkSyncFile(const std::string& Path)
{
    // Not blocking: a FIFO put in the file's place would wait for a writer.
    FDescriptor File(open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // fsync flushes the file's data whichever descriptor wrote it, so one opened for reading will
    // do.
    return File.Get() >= 0 && fsync(File.Get()) == 0 && File.CloseChecked();
}

bool ZvkReplaceFile(const std::string& From, const std::string& To)
{
    if (FileFaults::Begin() != FileFaults::EChange::Go)
        return false;
    if (rename(From.c_str(), To.c_str()) != 0)
        return false;
    // The rename has happened; a folder that cannot be flushed (some file
    // systems refuse fsync on folders) does not undo it.
    SyncFolderOf(To);
    return true;
}

EZvkFileReplace ZvkReplaceFileWith(const std::string& Path, const void* Data, size_t Size)
{
    // The new GUID keeps two writers of one path apart, and the shared folder keeps the rename
    // inside one file system, where it is atomic.
    const std::string Partial = Path + ".part-" + FZvkGuid::NewGuid().ToDigits();
    if (!ZvkWriteFileDurably(Partial, Data, Size))
    {
        // After a staged stop this deletion is refused as well, so the partial file stays behind
        // as it would after a crash.
        ZvkDeleteFile(Partial);
        return EZvkFileReplace::NotWritten;
    }
    if (!ZvkReplaceFile(Partial, Path))
    {
        ZvkDeleteFile(Partial);
        return EZvkFileReplace::NotReplaced;
    }
    return EZvkFileReplace::Replaced;
}
}  // namespace hv
