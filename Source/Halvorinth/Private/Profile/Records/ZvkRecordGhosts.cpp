/*
 * Keeps at most one replay per board in a folder, with a JSON index that describes each of them.
 * Keep checks a description against its bytes, writes the replay, then has UpdateIndexWith put the
 * entry first in the index; Lookup hashes a replay again before handing it out and drops an entry
 * that fails. Both updates work on a list freshly read from disk, not on Entries, which is the
 * copy in memory and takes over the list once it is written. A failed index read sets LastError,
 * and from then on Keep and Remove refuse.
 */
#include "Game/Profile/Public/ZvkRecordGhosts.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int32_t IndexVersion = 1;
// Tries for one index update; each starts again with a fresh read, so a second try works on what
// is then on disk.
constexpr int32_t IndexAttempts = 2;
constexpr const char* IndexFileName = "index.json";
constexpr const char* NewerIndexError = "record_ghosts/index.json was written by a newer build";
constexpr const char* UnkeptBoardError = "not a board a ghost is kept for";
constexpr const char* UndescribedBytesError = "its bytes are not the ones described";
constexpr const char* NoneKeptError = "none kept";
constexpr const char* FileGoneError = "its file is gone";
constexpr const char* FileChangedError = "its file is not the one kept";

constexpr size_t MostCourseChars = 32;
constexpr size_t MostModeChars = 16;
constexpr size_t MostLoadoutChars = 8;
constexpr size_t MostHolderChars = 256;
constexpr size_t MostFingerprintChars = 32;
constexpr size_t MostFileChars = 128;
constexpr size_t MostServerChars = 64;
constexpr size_t MostSavedAtChars = 40;
constexpr double LeastSeconds = 0.1;
constexpr double MostSeconds = 86400.0;

// Lengths count UTF-16 units, as the engine's strings do.
bool FitsUnits(const std::string& Text, size_t MostUnits)
{
    // Text has at least as many UTF-8 bytes as UTF-16 units, so a short byte count settles it
    // without converting. Otherwise one unit past the limit is enough to show an overflow: with a
    // limit of 32, twenty two-byte letters are 40 bytes but 20 units, and fit.
    return Text.size() <= MostUnits || ZvkUtf8ToUtf16(Text, MostUnits + 1).size() <= MostUnits;
}

std::string FirstUnits(const std::string& Text, size_t MostUnits)
{
    if (Text.size() <= MostUnits)
        return Text;
    std::u16string Units = ZvkUtf8ToUtf16(Text, MostUnits);
    // The cut can fall inside a surrogate pair. The lone first half is dropped, so the result may
    // be one unit short of the limit.
    if (!Units.empty() && ZvkIsHighSurrogate(Units.back()))
        Units.pop_back();
    return ZvkUtf16ToUtf8(Units);
}

// Null means the key is absent. A key whose value is JSON null still gives a pointer, so an
// optional field written as null counts as present and then fails its type check.
const hv::FZvkJson* Member(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found == Object.end() ? nullptr : &*Found;
}

// OutText is filled before its length is checked, so after a false return it may hold text that is
// too long.
bool ReadString(const hv::FZvkJson& Object, const char* Key, size_t MostUnits, std::string& OutText)
{
    const hv::FZvkJson* Value = Member(Object, Key);
    if (!Value || !Value->is_string())
        return false;
    OutText = Value->get<std::string>();
    return FitsUnits(OutText, MostUnits);
}

bool ReadNumber(const hv::FZvkJson& Object, const char* Key, double& OutValue)
{
    const hv::FZvkJson* Value = Member(Object, Key);
    if (!Value || !Value->is_number())
        return false;
    OutValue = Value->get<double>();
    return std::isfinite(OutValue);
}

bool IsWhole(double Value)
{
    return std::isfinite(Value) && Value == std::floor(Value);
}

bool IsUsableSeconds(double Seconds)
{
    return std::isfinite(Seconds) && Seconds >= LeastSeconds && Seconds <= MostSeconds;
}

// Mode may differ from its normalized form in letter case only; a name that normalizing turns into
// another one is refused.
bool IsKeptBoard(const FZvkGhostInfo& Ghost)
{
    const std::string Mode = ZvkNormalizeModeName(Ghost.Board.Mode);
    return ZvkIsValidCourseId(Ghost.Board.Course) && !Mode.empty() && hv::ZvkEqualsIgnoreCase(Mode, Ghost.Board.Mode) &&
           ZvkLoadoutId(Ghost.Board.Loadout) != -1 && ZvkIsValidRecordId(Ghost.Record) &&
           // A description the index could not read back would vanish, and
           // its replay with it, at the next read.
           IsUsableSeconds(Ghost.Seconds) && FitsUnits(Ghost.Fingerprint, MostFingerprintChars);
}

// The count is checked against the description and the limits first, so the hash runs only over a
// buffer of acceptable size.
bool AreDescribedBytes(const FZvkGhostInfo& Ghost, const std::vector<uint8_t>& Bytes)
{
    const int64_t Count = static_cast<int64_t>(Bytes.size());
    return Count == Ghost.Size && Count >= ZvkLeastReplayBytes && Count <= ZvkMostGhostReplayBytes &&
           hv::ZvkEqualsIgnoreCase(ZvkSha256Hex(Bytes.data(), Count), Ghost.Sha256);
}

void RemoveBoard(std::vector<FZvkRecordGhostEntry>& List, const FZvkBoardKey& Board)
{
    std::erase_if(List, [&](const FZvkRecordGhostEntry& Entry) { return Entry.Board.SameBoard(Board); });
}

// The newest always stays; the rest while count and total size allow.
void Trim(std::vector<FZvkRecordGhostEntry>& List)
{
    int64_t Total = 0;
    for (size_t Index = 0; Index < List.size(); ++Index)
    {
        Total += List[Index].Size;
        if (Index > 0 && (Index >= static_cast<size_t>(ZvkMostRecordGhosts) || Total > ZvkMostRecordGhostTotalBytes))
        {
            List.resize(Index);
            return;
        }
    }
}

bool EndsWithIgnoreCase(std::string_view Text, std::string_view End)
{
    return Text.size() >= End.size() && hv::ZvkEqualsIgnoreCase(Text.substr(Text.size() - End.size()), End);
}

bool ContainsIgnoreCase(std::string_view Text, std::string_view Part)
{
    return hv::ZvkLowerAscii(Text).find(hv::ZvkLowerAscii(Part)) != std::string::npos;
}
}

std::string ZvkRecordGhostFolder()
{
    return hv::ZvkJoinPath(FZvkLocalProfile::GetProfileDir(), "record_ghosts");
}

// The name follows from the board alone, so a new replay for a board overwrites the old one.
// Hashes are padded to eight digits: a map hash of 0x1a2b gives "-00001a2b". The tail is 23
// characters and fits the buffer with its terminator.
std::string ZvkRecordGhostFileName(const FZvkBoardKey& Board)
{
    char Hashes[32];
    std::snprintf(Hashes, sizeof Hashes, "-%08x-%08x.zvkr", Board.MapHash, Board.RulesHash);
    return Board.Course + "-" + Board.Mode + Hashes;
}

bool ZvkReadJsonUint32(const hv::FZvkJson& Value, uint32_t& OutValue)
{
    if (!Value.is_number())
        return false;
    const double Number = Value.get<double>();
    // The range is checked before the cast, as converting a double outside it is undefined. A
    // double holds every 32-bit integer exactly, so 4294967295 passes unchanged, while 12.5, -1
    // and 4294967296 are refused.
    if (!IsWhole(Number) || Number < 0.0 || Number > 4294967295.0)
        return false;
    OutValue = static_cast<uint32_t>(Number);
    return true;
}

// Fills a local entry and moves it out at the end, so OutEntry is untouched on failure. Loadout
// and fingerprint may be absent, but a bad value in either rejects the entry; a bad server or
// savedAt is just left empty.
bool ZvkReadRecordGhostEntry(const hv::FZvkJson& Element, FZvkRecordGhostEntry& OutEntry)
{
    FZvkRecordGhostEntry Entry;
    FZvkBoardKey& Board = Entry.Board;
    if (!ReadString(Element, "course", MostCourseChars, Board.Course) || !ZvkIsValidCourseId(Board.Course))
        return false;
    if (!ReadString(Element, "mode", MostModeChars, Board.Mode))
        return false;
    // Normalized before the file name is derived below, since the mode is part of that name.
    Board.Mode = ZvkNormalizeModeName(Board.Mode);
    if (Board.Mode.empty())
        return false;
    const hv::FZvkJson* MapHash = Member(Element, "mapHash");
    const hv::FZvkJson* RulesHash = Member(Element, "rulesHash");
    if (!MapHash || !ZvkReadJsonUint32(*MapHash, Board.MapHash) || !RulesHash || !ZvkReadJsonUint32(*RulesHash, Board.RulesHash))
        return false;
    if (Member(Element, "loadout") &&
        (!ReadString(Element, "loadout", MostLoadoutChars, Board.Loadout) || ZvkLoadoutId(Board.Loadout) < 1))
        return false;
    if (!ReadString(Element, "record", 64, Entry.Record) || !ZvkIsValidRecordId(Entry.Record))
        return false;
    if (!ReadString(Element, "holder", MostHolderChars, Entry.Holder))
        return false;
    if (!ReadNumber(Element, "seconds", Entry.Seconds) || !IsUsableSeconds(Entry.Seconds))
        return false;
    if (!ReadString(Element, "sha256", 64, Entry.Sha256) || !ZvkIsSha256Hex(Entry.Sha256))
        return false;
    double Size = 0.0;
    // Whole and within both limits before the cast to an integer. Lookup later reads up to this
    // many bytes, so the limit here bounds that read as well.
    if (!ReadNumber(Element, "size", Size) || !IsWhole(Size) || Size < static_cast<double>(ZvkLeastReplayBytes) ||
        Size > static_cast<double>(ZvkMostGhostReplayBytes))
        return false;
    Entry.Size = static_cast<int64_t>(Size);
    if (!ReadString(Element, "file", MostFileChars, Entry.File))
        return false;
    Entry.Appearance = FZvkGhostAppearance::FromJson(Member(Element, "appearance"));
    Entry.Holder = ZvkPlainName(Entry.Holder);
    // The name the store writes: on a file system that minds case, a name
    // spelt otherwise would find no file.
    const std::string File = ZvkRecordGhostFileName(Board);
    // The index cannot point at some other file: its name has to match the one derived from the
    // board.
    if (!hv::ZvkEqualsIgnoreCase(Entry.File, File))
        return false;
    Entry.File = File;
    if (Member(Element, "fingerprint") && !ReadString(Element, "fingerprint", MostFingerprintChars, Entry.Fingerprint))
        return false;
    // Read into a local because ReadString may leave overlong text in its output even when it
    // returns false.
    if (std::string Server; ReadString(Element, "server", MostServerChars, Server))
        Entry.Server = std::move(Server);
    if (std::string SavedAt; ReadString(Element, "savedAt", MostSavedAtChars, SavedAt))
        Entry.SavedAt = std::move(SavedAt);
    OutEntry = std::move(Entry);
    return true;
}

hv::FZvkJson ZvkRecordGhostEntryToJson(const FZvkRecordGhostEntry& Entry)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["course"] = Entry.Board.Course;
    Object["mode"] = Entry.Board.Mode;
    Object["mapHash"] = Entry.Board.MapHash;
    Object["rulesHash"] = Entry.Board.RulesHash;
    // Left out when empty, because the reader accepts a loadout that is present only if its id is
    // at least 1.
    if (!Entry.Board.Loadout.empty())
        Object["loadout"] = Entry.Board.Loadout;
    Object["record"] = Entry.Record;
    Object["appearance"] = Entry.Appearance.ToJson();
    Object["holder"] = Entry.Holder;
    if (!Entry.Fingerprint.empty())
        Object["fingerprint"] = Entry.Fingerprint;
    Object["seconds"] = Entry.Seconds;
    Object["sha256"] = Entry.Sha256;
    Object["size"] = Entry.Size;
    Object["file"] = Entry.File;
    if (!Entry.Server.empty())
        Object["server"] = Entry.Server;
    Object["savedAt"] = Entry.SavedAt;
    return Object;
}

// OutError is set only on failure, and tells a file that could not be written from one that could
// not be put in place of the old.
bool ZvkWriteFileReplacing(const std::string& Path, const std::vector<uint8_t>& Bytes, std::string& OutError)
{
    switch (hv::ZvkReplaceFileWith(Path, Bytes.data(), Bytes.size()))
    {
    case hv::EZvkFileReplace::Replaced:
        return true;
    case hv::EZvkFileReplace::NotWritten:
        OutError = "could not write " + Path;
        return false;
    case hv::EZvkFileReplace::NotReplaced:
        break;
    }
    OutError = "could not replace " + Path;
    return false;
}

// Touches no file; the index is read by the first call that needs it.
FZvkRecordGhosts::FZvkRecordGhosts(std::string InFolder) : Folder(std::move(InFolder))
{
}

std::string FZvkRecordGhosts::IndexPath() const
{
    return hv::ZvkJoinPath(Folder, IndexFileName);
}

void FZvkRecordGhosts::EnsureLoaded()
{
    if (bLoaded)
        return;
    // Set before the read, so a failed read is not repeated by later calls. Entries then stays
    // empty and Lookup reports that none is kept.
    bLoaded = true;
    LastError.clear();
    std::string Digest;
    bool bDamaged = false;
    std::string Error;
    if (!ReadIndex(Entries, Digest, bDamaged, Error))
    {
        Entries.clear();
        LastError = Error;
    }
}

// The pointer goes into Entries and is good only until that list is next replaced.
const FZvkRecordGhostEntry* FZvkRecordGhosts::FindEntry(const FZvkBoardKey& Board) const
{
    const auto Found =
        std::find_if(Entries.begin(), Entries.end(), [&](const FZvkRecordGhostEntry& Entry) { return Entry.Board.SameBoard(Board); });
    return Found == Entries.end() ? nullptr : &*Found;
}

// False means the index must not be overwritten: it could not be read or has another version. True
// with an empty list covers an index that gave no object, or one without a usable version, which
// is flagged as damaged.
bool FZvkRecordGhosts::ReadIndex(std::vector<FZvkRecordGhostEntry>& OutList, std::string& OutDigest, bool& bOutDamaged,
                                 std::string& OutError) const
{
    OutList.clear();
    std::shared_ptr<hv::FZvkJson> Object;
    if (!ZvkReadProfileJson(IndexPath(), ZvkRecordGhostIndexFileLimit, Object, OutDigest, bOutDamaged, OutError))
        return false;
    if (!Object)
        return true;
    const hv::FZvkJson* Version = Member(*Object, "version");
    if (!Version || !Version->is_number())
    {
        bOutDamaged = true;
        return true;
    }
    if (Version->get<double>() != IndexVersion)
    {
        OutError = NewerIndexError;
        return false;
    }
    const hv::FZvkJson* Ghosts = Member(*Object, "ghosts");
    if (!Ghosts || !Ghosts->is_array())
        return true;
    for (const hv::FZvkJson& Element : *Ghosts)
    {
        if (OutList.size() >= static_cast<size_t>(ZvkMostRecordGhosts))
            break;
        FZvkRecordGhostEntry Entry;
        // One bad element costs only itself. It is absent from the list, though, so the next index
        // write drops it for good and its replay becomes a stale file.
        if (!Element.is_object() || !ZvkReadRecordGhostEntry(Element, Entry))
            continue;
        const bool bBoardTaken = std::any_of(OutList.begin(), OutList.end(),
                                             [&](const FZvkRecordGhostEntry& Kept) { return Kept.Board.SameBoard(Entry.Board); });
        // The first entry for a board wins. UpdateIndexWith writes the newest first, so a
        // duplicate further down is the one ignored.
        if (!bBoardTaken)
            OutList.push_back(std::move(Entry));
    }
    return true;
}

bool FZvkRecordGhosts::ReadIndexForUpdate(FIndexRead& Out, std::string& OutError)
{
    if (ReadIndex(Out.List, Out.Digest, Out.bDamaged, OutError))
        return true;
    LastError = OutError;
    return false;
}

bool FZvkRecordGhosts::WriteIndex(const std::vector<FZvkRecordGhostEntry>& List, std::string Digest, bool bDamaged,
                                  std::string& OutError)
{
    // The flag is remembered once the move succeeds, so a second attempt does not move the index
    // again. If the move fails, the write still goes ahead and a later one tries the move again.
    if (bDamaged && !bDamagedIndexMovedAside)
    {
        std::string Message;
        bDamagedIndexMovedAside = ZvkQuarantineMalformedFile(IndexPath(), Message);
    }
    hv::FZvkJson Ghosts = hv::FZvkJson::array();
    for (const FZvkRecordGhostEntry& Entry : List)
        Ghosts.push_back(ZvkRecordGhostEntryToJson(Entry));
    hv::FZvkJson Index = hv::FZvkJson::object();
    Index["version"] = IndexVersion;
    Index["ghosts"] = std::move(Ghosts);
    return ZvkWriteProfileJson(IndexPath(), Index, ZvkRecordGhostIndexFileLimit, Digest, OutError);
}

bool FZvkRecordGhosts::Keep(const FZvkGhostInfo& Ghost, const std::vector<uint8_t>& Bytes, const std::string& ServerAddress,
                            std::string& OutError)
{
    EnsureLoaded();
    if (!LastError.empty())
    {
        OutError = LastError;
        return false;
    }
    if (!IsKeptBoard(Ghost))
    {
        OutError = UnkeptBoardError;
        return false;
    }
    if (!AreDescribedBytes(Ghost, Bytes))
    {
        OutError = UndescribedBytesError;
        return false;
    }
    hv::ZvkMakeDirectories(Folder);

    FZvkRecordGhostEntry Entry;
    // Copies only the description part; the fields set below either belong to the entry or replace
    // a copied value with its stored form.
    static_cast<FZvkGhostInfo&>(Entry) = Ghost;
    // Stored as the index reads them back.
    Entry.Board.Mode = ZvkNormalizeModeName(Ghost.Board.Mode);
    Entry.Holder = ZvkPlainName(Ghost.Holder);
    Entry.Sha256 = hv::ZvkLowerAscii(Ghost.Sha256);
    Entry.File = ZvkRecordGhostFileName(Entry.Board);
    Entry.Server = FirstUnits(ServerAddress, MostServerChars);
    Entry.SavedAt = hv::FZvkDateTime::UtcNow().ToIso8601();

    // The replay is written before the index names it. If the index update then fails for a new
    // board, what remains is an unnamed file that RemoveStaleFiles can delete once it is old
    // enough.
    if (!ZvkWriteFileReplacing(hv::ZvkJoinPath(Folder, Entry.File), Bytes, OutError))
        return false;
    return UpdateIndexWith(Entry, OutError);
}

bool FZvkRecordGhosts::UpdateIndexWith(const FZvkRecordGhostEntry& Entry, std::string& OutError)
{
    for (int32_t Attempt = 0; Attempt < IndexAttempts; ++Attempt)
    {
        FIndexRead Read;
        if (!ReadIndexForUpdate(Read, OutError))
            return false;
        std::vector<FZvkRecordGhostEntry>& List = Read.List;
        RemoveBoard(List, Entry.Board);
        // Newest first, as Trim needs. ISO 8601 times in one format sort as text in time order; an
        // entry with no time goes last and is trimmed first.
        std::stable_sort(List.begin(), List.end(), [](const FZvkRecordGhostEntry& A, const FZvkRecordGhostEntry& B) {
            return hv::ZvkCompareIgnoreCase(A.SavedAt, B.SavedAt) > 0;
        });
        // Inserted after the sort, so the new entry stays at index 0, which Trim never drops, even
        // if another entry carries a later time from a clock that ran ahead.
        List.insert(List.begin(), Entry);
        Trim(List);
        if (WriteIndex(List, Read.Digest, Read.bDamaged, OutError))
        {
            Entries = std::move(List);
            // Has to follow the assignment to Entries, which decides which replays still have a
            // name. This is also how the files of trimmed boards go.
            RemoveStaleFiles();
            return true;
        }
    }
    return false;
}

void FZvkRecordGhosts::RemoveStaleFiles() const
{
    std::vector<std::string> Names;
    if (!hv::ZvkListFiles(Folder, "", Names))
        return;
    const hv::FZvkDateTime Now = hv::FZvkDateTime::UtcNow();
    constexpr int64_t LeftoverNanoseconds = ZvkRecordGhostLeftoverSeconds * 1000000000;
    for (const std::string& Name : Names)
    {
        // A partial file does not end in ".zvkr", so it needs its own test. Names that match
        // neither test, the index among them, are left alone.
        const bool bPartial = ContainsIgnoreCase(Name, ".zvkr.part-");
        const bool bUnnamed = EndsWithIgnoreCase(Name, ".zvkr") &&
                              std::none_of(Entries.begin(), Entries.end(),
                                           [&](const FZvkRecordGhostEntry& Entry) { return hv::ZvkEqualsIgnoreCase(Entry.File, Name); });
        if (!bPartial && !bUnnamed)
            continue;
        const std::string Path = hv::ZvkJoinPath(Folder, Name);
        hv::FZvkDateTime Modified;
        // The age limit spares a replay that has just been written but is not in the index yet. A
        // file whose time cannot be read, or lies in the future, stays too.
        if (hv::ZvkFileModifiedTime(Path, Modified) && Now.UnixNanoseconds() - Modified.UnixNanoseconds() > LeftoverNanoseconds)
            hv::ZvkDeleteFile(Path);
    }
}

bool FZvkRecordGhosts::Lookup(const FZvkBoardKey& Board, FZvkGhostInfo& OutGhost, std::vector<uint8_t>& OutBytes,
                              std::string& OutError)
{
    EnsureLoaded();
    OutBytes.clear();
    const FZvkRecordGhostEntry* Found = FindEntry(Board);
    if (!Found)
    {
        OutError = NoneKeptError;
        return false;
    }
    // A copy, because Remove below replaces Entries and would leave the pointer dangling.
    const FZvkRecordGhostEntry Entry = *Found;
    const std::string Path = hv::ZvkJoinPath(Folder, Entry.File);
    const int64_t Size = hv::ZvkFileSize(Path);
    // The size is compared before reading, so a file of the wrong length is neither loaded nor
    // hashed.
    if (Size == Entry.Size && hv::ZvkReadFile(Path, Entry.Size, OutBytes) == hv::EZvkFileRead::Read &&
        static_cast<int64_t>(OutBytes.size()) == Entry.Size &&
        hv::ZvkEqualsIgnoreCase(ZvkSha256Hex(OutBytes.data(), Entry.Size), Entry.Sha256))
    {
        OutGhost = Entry;
        return true;
    }
    OutBytes.clear();
    OutError = Size == -1 ? FileGoneError : FileChangedError;
    std::string Dropped;
    // Passing the record limits the removal to this very ghost: if the index on disk already holds
    // another record for the board, that one stays. The error goes to a separate string so the
    // caller still gets the reason the lookup failed.
    Remove(Entry.Board, Entry.Record, Dropped);
    return false;
}

// An empty Record matches whatever is kept for the board. If nothing matches, the result is false
// with OutError left as it was, and Entries takes the list just read.
bool FZvkRecordGhosts::Remove(const FZvkBoardKey& Board, const std::string& Record, std::string& OutError)
{
    EnsureLoaded();
    if (!LastError.empty())
    {
        OutError = LastError;
        return false;
    }
    for (int32_t Attempt = 0; Attempt < IndexAttempts; ++Attempt)
    {
        FIndexRead Read;
        if (!ReadIndexForUpdate(Read, OutError))
            return false;
        std::vector<FZvkRecordGhostEntry>& List = Read.List;
        const auto Found = std::find_if(List.begin(), List.end(),
                                        [&](const FZvkRecordGhostEntry& Entry) { return Entry.Board.SameBoard(Board); });
        if (Found == List.end() || (!Record.empty() && !hv::ZvkEqualsIgnoreCase(Record, Found->Record)))
        {
            Entries = std::move(List);
            return false;
        }
        // Copied before the erase, after which Found no longer refers to this entry.
        const std::string File = Found->File;
        List.erase(Found);
        if (WriteIndex(List, Read.Digest, Read.bDamaged, OutError))
        {
            Entries = std::move(List);
            // Deleted only once the index no longer names it. If the write fails, the entry and
            // its replay both remain.
            hv::ZvkDeleteFile(hv::ZvkJoinPath(Folder, File));
            return true;
        }
    }
    return false;
}
