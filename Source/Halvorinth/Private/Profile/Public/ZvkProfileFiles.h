#pragma once

#include "Platform/Public/Services/ZvkFileLock.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Every JSON file of the profile folder is read and written here. A file's
// digest is "missing" or the SHA-1 of its bytes in 40 upper-case hex digits;
// holders keep the digest of what they last read or wrote and hand it back
// when they write, so that a file another game instance changed is never
// overwritten.

inline constexpr const char* ZvkMissingFileDigest = "missing";

// The profile storage limit of each file: the largest size read and written.
inline constexpr int64_t ZvkPreferencesFileLimit = 131072;
inline constexpr int64_t ZvkLoadoutFileLimit = 65536;
inline constexpr int64_t ZvkAppearanceFileLimit = 65536;
inline constexpr int64_t ZvkRunHistoryFileLimit = 67108864;
inline constexpr int64_t ZvkBestSplitsFileLimit = 8388608;
inline constexpr int64_t ZvkUiSettingsFileLimit = 65536;
inline constexpr int64_t ZvkBlockedFileLimit = 65536;
inline constexpr int64_t ZvkRecordGhostIndexFileLimit = 1048576;
inline constexpr int64_t ZvkBackfilledHistoryFileLimit = 33554432;

// True with OutDigest "missing" (OutBytes untouched) for an absent file,
// true with the bytes and their digest when read, false with OutError.
bool ZvkReadProfileFile(const std::string& Path, int64_t Limit, std::vector<uint8_t>& OutBytes, std::string& OutDigest,
                        std::string& OutError);

// UTF-8 (a byte-order mark skipped) or UTF-16 with its mark; true only for
// a JSON object.
bool ZvkParseProfileJson(const std::vector<uint8_t>& Bytes, hv::FZvkJson& OutObject);

// False only when the read failed. A present file that is no JSON object
// gives true, no object and bOutMalformed; nothing is moved or copied.
bool ZvkReadProfileJson(const std::string& Path, int64_t Limit, std::shared_ptr<hv::FZvkJson>& OutObject, std::string& OutDigest,
                        bool& bOutMalformed, std::string& OutError);

// True when Object shares keys with Written, the object its writer makes,
// and each shared key holds a value of another JSON type there: such a file
// parses but holds nothing of it, and counts as damaged.
bool ZvkHoldsOnlyMistypedValues(const hv::FZvkJson& Object, const hv::FZvkJson& Written);

// Copies a damaged file aside (it stays in place), once for each distinct
// content: a copy of the same bytes kept before is named again. The copy's
// name carries the real date, whatever clock the process runs on. False
// when no backup could be made: the file must then not be overwritten.
bool ZvkQuarantineMalformedFile(const std::string& Path, std::string& OutMessage);

// One locked, checked, atomic replacement. Write prepares it (lock held,
// new content complete and flushed in a temporary file beside the target);
// Commit replaces the target in one rename. A writer destroyed before its
// Commit abandons the preparation.
class FZvkAtomicJsonWriter
{
public:
    FZvkAtomicJsonWriter() = default;
    ~FZvkAtomicJsonWriter();
    FZvkAtomicJsonWriter(const FZvkAtomicJsonWriter&) = delete;
    FZvkAtomicJsonWriter& operator=(const FZvkAtomicJsonWriter&) = delete;

    bool Write(const std::string& Path, const hv::FZvkJson& Object, int64_t Limit, const std::string& ExpectedDigest,
               std::string& OutError);
    bool Commit(std::string& InOutDigest, std::string& OutError);
    // Deletes a pending temporary file and releases the lock; the lock file
    // itself stays.
    void Abandon();

private:
    std::string TargetPath;
    std::string TempPath;
    std::string NewDigest;
    hv::FZvkFileLock LockHandle;
};

// Write followed at once by Commit.
bool ZvkWriteProfileJson(const std::string& Path, const hv::FZvkJson& Object, int64_t Limit, std::string& InOutDigest,
                         std::string& OutError);

// Run at start: removes the temporary files writers stopped midway left in
// Folder and its direct subfolders, each only while its target's lock can
// be taken, so that a save under way in another game instance keeps its own.
void ZvkRemoveStaleProfileTemporaries(const std::string& Folder);
