/*
 * Reads, checks and replaces the profile's JSON files so that a damaged file or a second process
 * cannot cost the player data. A read hands back the bytes or object with a digest of the
 * contents, and the caller keeps that digest for its next save. A save re-reads the file under a
 * lock and goes on only while the digest still matches, then writes a temporary beside the target
 * and swaps it in. Preparing and swapping are separate steps, so a caller can prepare several
 * files before it replaces the first. Malformed files are copied aside, and temporaries left by
 * interrupted saves are cleared separately.
 */
#include "Game/Profile/Public/ZvkProfileFiles.h"

#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/Services/ZvkCrypto.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace
{
std::string DigestOf(const uint8_t* Bytes, size_t Size)
{
    hv::FZvkSha1Digest Digest;
    // An empty digest never matches, so a failed hash refuses the write.
    if (!hv::ZvkSha1(Bytes, Size, Digest))
        return {};
    // SHA-1 gives 20 bytes, so the text has 40 hex digits.
    return hv::ZvkHexText(Digest.data(), Digest.size(), true);
}

// Enough of the digest to tell damaged contents apart in a name.
constexpr size_t CopyDigestCharacters = 32;

// The disk's date for the copy's name: a tool's pretended clock would date
// it wrongly.
std::string RealDateText()
{
    const auto Now = std::chrono::system_clock::now().time_since_epoch();
    return hv::FZvkDateTime::FromUnixNanoseconds(std::chrono::duration_cast<std::chrono::nanoseconds>(Now).count()).Format("%Y%m%d-%H%M%S");
}

// The kept copy of the damaged bytes: one made before for the same digest,
// else a new one; empty when none could be made.
std::string KeptCopyOf(const std::string& Path, const std::string& Digest)
{
    // The digest in the name lets a file that stays damaged reuse one copy instead of gaining
    // another at each load. Prefix and suffix must both match, because another file in the folder
    // may have a copy with the same contents. A name reads times.json.corrupt-<date and time>-<32
    // digits>.bak.
    const std::string Folder = hv::ZvkPathFolder(Path);
    const std::string Prefix = std::string(hv::ZvkPathFileName(Path)) + ".corrupt-";
    const std::string Suffix = "-" + Digest.substr(0, CopyDigestCharacters) + ".bak";
    std::vector<std::string> Names;
    hv::ZvkListFiles(Folder, ".bak", Names);
    for (const std::string& Name : Names)
        if (Name.starts_with(Prefix) && Name.ends_with(Suffix))
            return hv::ZvkJoinPath(Folder, Name);
    const std::string Backup = Path + ".corrupt-" + RealDateText() + Suffix;
    return hv::ZvkCopyFileNoReplace(Path, Backup) ? Backup : std::string();
}

bool DigestsMatch(const std::string& A, const std::string& B)
{
    // Only A needs the empty test: an empty B cannot equal a non-empty A. Letter case is ignored
    // because both are hex text.
    return !A.empty() && hv::ZvkEqualsIgnoreCase(A, B);
}

// UTF-16 after its byte-order mark; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::vector<uint8_t>& Bytes, bool bLittleEndian)
{
    auto Unit = [&](size_t Index) {
        const uint32_t First = Bytes[Index], Second = Bytes[Index + 1];
        return bLittleEndian ? (Second << 8 | First) : (First << 8 | Second);
    };
    std::string Text;
    Text.reserve(Bytes.size());
    // Starts at 2 to step over the byte-order mark.
    for (size_t Index = 2; Index + 1 < Bytes.size(); Index += 2)
    {
        uint32_t CodePoint = Unit(Index);
        // The Index + 3 test keeps the second unit inside the buffer, so a high surrogate at the
        // very end counts as a lone one.
        if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && Index + 3 < Bytes.size())
        {
            const uint32_t Low = Unit(Index + 2);
            if (Low >= 0xDC00 && Low <= 0xDFFF)
            {
                // Joins a pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
                // extra step of 2 skips the low half, which would otherwise be read again as a
                // lone surrogate.
                CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Low - 0xDC00);
                Index += 2;
            }
        }
        if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
            CodePoint = 0xFFFD;
        ZvkAppendUtf8(Text, CodePoint);
    }
    return Text;
}

constexpr const char* TemporaryMark = ".tmp-";
constexpr size_t GuidDigits = 32;

// The target of an atomic writer's temporary "<target>.tmp-<GUID>", or empty.
std::string TemporaryTarget(const std::string& Name)
{
    const size_t Mark = Name.rfind(TemporaryMark);
    // The 5 is the length of ".tmp-". For "times.json.tmp-" and 32 digits, Mark is 10 and the size
    // 47, so 47 - 10 - 5 = 32. A mark at 0 would leave no target name.
    if (Mark == std::string::npos || Mark == 0 || Name.size() - Mark - 5 != GuidDigits)
        return {};
    const bool bGuid = std::all_of(Name.begin() + static_cast<std::ptrdiff_t>(Mark + 5), Name.end(),
                                   [](char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; });
    return bGuid ? Name.substr(0, Mark) : std::string();
}

void RemoveTemporariesIn(const std::string& Folder)
{
    std::vector<std::string> Names;
    hv::ZvkListFiles(Folder, "", Names);
    for (const std::string& Name : Names)
    {
        const std::string Target = TemporaryTarget(Name);
        // Every atomic writer takes its target's lock before its temporary
        // exists; a file without that lock beside it is someone else's.
        const std::string LockPath = hv::ZvkJoinPath(Folder, Target + ".lock");
        hv::FZvkFileLock Lock;
        // A writer holds this lock from before its temporary exists until the replacement is done.
        // Getting the lock therefore means that no live save owns the temporary, and failing to
        // get it leaves the file alone.
        if (!Target.empty() && std::filesystem::is_regular_file(LockPath) && Lock.TryAcquire(LockPath))
            hv::ZvkDeleteFile(hv::ZvkJoinPath(Folder, Name));
    }
}

std::string DecodeText(const std::vector<uint8_t>& Bytes)
{
    // UTF-16 needs whole two-byte units; an odd size falls through and is taken as UTF-8.
    const bool bEvenUtf16 = Bytes.size() >= 2 && Bytes.size() % 2 == 0;
    if (bEvenUtf16 && Bytes[0] == 0xFF && Bytes[1] == 0xFE)
        return Utf16ToUtf8(Bytes, true);
    if (bEvenUtf16 && Bytes[0] == 0xFE && Bytes[1] == 0xFF)
        return Utf16ToUtf8(Bytes, false);
    const size_t Skip = Bytes.size() >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF ? 3 : 0;
    return std::string(Bytes.begin() + static_cast<std::ptrdiff_t>(Skip), Bytes.end());
}
}

// A missing file is a success with its own marker digest and leaves OutBytes alone, so a first
// save can demand that the file still does not exist. Both outputs keep their old values when the
// read fails.
bool ZvkReadProfileFile(const std::string& Path, int64_t Limit, std::vector<uint8_t>& OutBytes, std::string& OutDigest,
                        std::string& OutError)
{
    std::vector<uint8_t> Bytes;
    switch (hv::ZvkReadFile(Path, Limit, Bytes))
    {
    case hv::EZvkFileRead::Missing:
        OutDigest = ZvkMissingFileDigest;
        return true;
    case hv::EZvkFileRead::TooLarge:
        OutError = "Cannot safely read " + Path + " (file size is outside the supported limit).";
        return false;
    case hv::EZvkFileRead::Failed:
        OutError = "Could not read " + Path + ". Check folder access and whether another application is using it.";
        return false;
    case hv::EZvkFileRead::Read:
        break;
    }
    OutDigest = DigestOf(Bytes.data(), Bytes.size());
    OutBytes = std::move(Bytes);
    return true;
}

// OutObject changes only on success. Valid JSON whose top level is an array or a plain value is
// refused as well.
bool ZvkParseProfileJson(const std::vector<uint8_t>& Bytes, hv::FZvkJson& OutObject)
{
    hv::FZvkJson Parsed;
    if (!hv::ZvkParseJson(DecodeText(Bytes), Parsed) || !Parsed.is_object())
        return false;
    OutObject = std::move(Parsed);
    return true;
}

// False means the file could not be read. True covers three cases: an object, a missing file (null
// object, not malformed) and malformed contents (null object, bOutMalformed set). The digest is
// filled in for malformed contents too.
bool ZvkReadProfileJson(const std::string& Path, int64_t Limit, std::shared_ptr<hv::FZvkJson>& OutObject, std::string& OutDigest,
                        bool& bOutMalformed, std::string& OutError)
{
    OutObject.reset();
    bOutMalformed = false;
    std::vector<uint8_t> Bytes;
    if (!ZvkReadProfileFile(Path, Limit, Bytes, OutDigest, OutError))
        return false;
    if (OutDigest == ZvkMissingFileDigest)
        return true;
    auto Object = std::make_shared<hv::FZvkJson>();
    if (ZvkParseProfileJson(Bytes, *Object))
        OutObject = std::move(Object);
    else
        bOutMalformed = true;
    return true;
}

// True when the objects share at least one key and every shared key has the wrong type. With
// Written {"a":1,"b":"x"}, {"a":"1","b":2} gives true, while {"a":2.5,"b":2} gives false because
// "a" is a number in both. Keys unknown to Written are ignored.
bool ZvkHoldsOnlyMistypedValues(const hv::FZvkJson& Object, const hv::FZvkJson& Written)
{
    if (!Object.is_object() || !Written.is_object())
        return false;
    bool bShared = false;
    for (const auto& [Key, Value] : Object.items())
    {
        const auto Expected = Written.find(Key);
        if (Expected == Written.end())
            continue;
        // Integers and fractions are both numbers to every reader.
        if (Value.is_number() ? Expected->is_number() : Value.type() == Expected->type())
            return false;
        bShared = true;
    }
    return bShared;
}

// The damaged file stays where it is and only a copy is made. False means that no copy exists, so
// the caller must not let the file be overwritten.
bool ZvkQuarantineMalformedFile(const std::string& Path, std::string& OutMessage)
{
    std::vector<uint8_t> Bytes;
    const int64_t Size = hv::ZvkFileSize(Path);
    // The file's own size serves as the limit, so a file too large for a normal load can still be
    // copied.
    const std::string Digest = Size >= 0 && hv::ZvkReadFile(Path, Size, Bytes) == hv::EZvkFileRead::Read ? DigestOf(Bytes.data(), Bytes.size()) : "";
    const std::string Backup = Digest.empty() ? std::string() : KeptCopyOf(Path, Digest);
    if (Backup.empty())
    {
        OutMessage = Path + " is unreadable or malformed, and its safety backup failed. It has not been overwritten. Fix folder access before saving.";
        return false;
    }
    OutMessage = Path + " was malformed. The original is preserved at " + Backup + "; it will only be replaced when you save new data.";
    return true;
}

FZvkAtomicJsonWriter::~FZvkAtomicJsonWriter()
{
    Abandon();
}

// First half of a save. Success leaves the lock held and the temporary on disk until Commit or
// Abandon; every failure leaves the target untouched and the lock released.
bool FZvkAtomicJsonWriter::Write(const std::string& Path, const hv::FZvkJson& Object, int64_t Limit, const std::string& ExpectedDigest,
                                 std::string& OutError)
{
    Abandon();
    std::string Text;
    if (!hv::ZvkSerializeJson(Object, Text))
    {
        OutError = "Could not encode the profile data.";
        return false;
    }
    // Tested before any folder, lock or temporary is made, so data over the limit leaves no trace
    // on disk.
    if (Limit < static_cast<int64_t>(Text.size()))
    {
        OutError = "The profile storage limit was reached. Existing history is retained; this change was not saved.";
        return false;
    }
    const std::string Folder = hv::ZvkPathFolder(Path);
    if (!hv::ZvkMakeDirectories(Folder))
    {
        OutError = "Could not create profile folder " + Folder + ".";
        return false;
    }
    if (!LockHandle.TryAcquire(Path + ".lock"))
    {
        OutError = "The profile is being saved by another process, or " + Folder + " is not writable. Try again.";
        return false;
    }

    // Under the lock the re-read, the comparison and the replacement are one
    // step for every other writer of this file.
    std::vector<uint8_t> Current;
    std::string CurrentDigest;
    if (!ZvkReadProfileFile(Path, Limit, Current, CurrentDigest, OutError))
    {
        Abandon();
        return false;
    }
    if (!DigestsMatch(CurrentDigest, ExpectedDigest))
    {
        Abandon();
        OutError = "The profile changed in another game instance. Reload the profile before saving; no data was overwritten.";
        return false;
    }

    // Lies in the target's folder, since an atomic rename needs both names on one volume. The GUID
    // keeps names of different saves apart, and TemporaryTarget recognises this exact form.
    const std::string Temp = Path + ".tmp-" + hv::FZvkGuid::NewGuid().ToDigits();
    if (!hv::ZvkWriteFileDurably(Temp, Text.data(), Text.size()))
    {
        // TempPath is not set yet, so Abandon would not delete this partly written file.
        hv::ZvkDeleteFile(Temp);
        Abandon();
        OutError = "Could not write or flush " + Path + ". Existing data is unchanged.";
        return false;
    }
    TargetPath = Path;
    TempPath = Temp;
    NewDigest = DigestOf(reinterpret_cast<const uint8_t*>(Text.data()), Text.size());
    return true;
}

// InOutDigest changes only after the replacement, so after a failure it still describes the file
// on disk. Without a prepared Write there is no temporary and the call fails.
bool FZvkAtomicJsonWriter::Commit(std::string& InOutDigest, std::string& OutError)
{
    const bool bReplaced = !TempPath.empty() && hv::ZvkReplaceFile(TempPath, TargetPath);
    if (!bReplaced)
    {
        OutError = "Could not replace " + TargetPath + " atomically. Existing data is unchanged; check folder permissions or file locks.";
        Abandon();
        return false;
    }
    // The temporary has become the target; clearing the path keeps the destructor's Abandon from
    // trying to delete it.
    TempPath.clear();
    LockHandle.Release();
    InOutDigest = NewDigest;
    return true;
}

// Can be called at any time and more than once. The temporary goes before the lock is released, so
// no other writer gets in while it still exists.
void FZvkAtomicJsonWriter::Abandon()
{
    if (!TempPath.empty())
    {
        hv::ZvkDeleteFile(TempPath);
        TempPath.clear();
    }
    LockHandle.Release();
}

bool ZvkWriteProfileJson(const std::string& Path, const hv::FZvkJson& Object, int64_t Limit, std::string& InOutDigest,
                         std::string& OutError)
{
    FZvkAtomicJsonWriter Writer;
    // The old digest is the expected one for Write and is overwritten by Commit. If either step
    // fails, the writer's destructor cleans up.
    return Writer.Write(Path, Object, Limit, InOutDigest, OutError) && Writer.Commit(InOutDigest, OutError);
}

void ZvkRemoveStaleProfileTemporaries(const std::string& Folder)
{
    RemoveTemporariesIn(Folder);
    std::error_code Error;
    // Goes one level deep only and does not follow links out of the folder. A folder that cannot
    // be opened yields no entries.
    for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error))
        if (!Entry.is_symlink(Error) && Entry.is_directory(Error))
            RemoveTemporariesIn(Entry.path().string());
}
