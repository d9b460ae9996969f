/*
 * Keeps demos waiting for upload as one JSON entry each in the demo folder's "Pending" folder. A
 * scan walks the entries by name and fills its result from the first one that is due, fits the
 * job's server and identity, and whose demo file can be read. The upload's outcome then either
 * puts a retry time into the entry or moves it to "Receipts". The scan takes the demo files lock
 * itself; the functions that write entries do not, so their callers hold it.
 */
#include "Game/Demos/Public/ZvkDemoUploadQueue.h"

#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int64_t EntryLimit = 16384;
// Counted in characters, not bytes.
constexpr size_t ReasonLimit = 160;

std::string TextOf(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

bool IsDayLongRefusal(const std::string& Reason)
{
    for (const char* Final : {"bad_demo", "id_conflict", "too_big", "bad_board"})
        if (hv::ZvkEqualsIgnoreCase(Reason, Final))
            return true;
    return false;
}

// Cuts only before a byte that starts a UTF-8 character, so no character is split. With Count 2,
// "aéb" (bytes 61 C3 A9 62) is cut at index 3 and gives "aé".
std::string FirstCharacters(const std::string& Text, size_t Count)
{
    size_t Seen = 0;
    for (size_t Index = 0; Index < Text.size(); ++Index)
        if ((static_cast<unsigned char>(Text[Index]) & 0xC0) != 0x80 && Seen++ == Count)
            return Text.substr(0, Index);
    return Text;
}

// An entry whose retryAfter is missing, not a number or not finite is due at once, so a damaged
// time cannot hold it back for good.
bool IsDue(const hv::FZvkJson& Entry, int64_t Now)
{
    const auto Retry = Entry.find("retryAfter");
    if (Retry == Entry.end() || !Retry->is_number())
        return true;
    const double After = Retry->get<double>();
    return !std::isfinite(After) || double(Now) >= After;
}

// An empty loadout passes on every server. Otherwise "fj" counts anywhere in the name but "hs"
// only at its end: "FJ_hs" needs all three offers.
bool LoadoutAllowed(const std::string& Loadout, const FZvkDemoServerOffers& Offers)
{
    if (Loadout.empty())
        return true;
    const std::string Lower = hv::ZvkLowerAscii(Loadout);
    return Offers.bLoadouts && (Lower.find("fj") == std::string::npos || Offers.bForceJump) && (!Lower.ends_with("hs") || Offers.bHasteBoards);
}

// Steps 2.1 to 2.10 of the scan for one entry.
bool TryEntry(const FZvkDemoScanJob& Job, const std::string& EntryPath, int64_t Now, FZvkPendingUpload& Out)
{
    const std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(EntryPath);
    if (!Entry || !IsDue(*Entry, Now))
        return false;
    const std::string Id = TextOf(*Entry, "id");
    const std::string File = TextOf(*Entry, "file");
    const std::string Server = TextOf(*Entry, "server");
    const std::string Identity = TextOf(*Entry, "identity");
    // The name is joined to the job's folder below, so it must be a bare file name without
    // folders.
    if (!ZvkIsDemoId(Id) || File.empty() || !hv::ZvkEqualsIgnoreCase(File, hv::ZvkPathFileName(File)) || File.find('\\') != std::string::npos ||
        !hv::ZvkLowerAscii(File).ends_with(".hvdemo"))
        return false;
    // An entry without a server or identity fits any job; the result then carries the job's own.
    if ((!Server.empty() && !hv::ZvkEqualsIgnoreCase(Server, Job.Server)) || (!Identity.empty() && !ZvkSameIdentityKey(Identity, Job.Identity)))
        return false;
    FZvkDemoInfo Info;
    std::string Error;
    const std::string DemoPath = hv::ZvkJoinPath(Job.Folder, File);
    // The id inside the demo must match too, or another demo under the same file name would be
    // sent for this entry.
    if (!ZvkReadDemoInfo(DemoPath, Info, Error) || !hv::ZvkEqualsIgnoreCase(Info.Meta.Id, Id))
        return false;
    if ((Info.Meta.bSegmented && !Job.bSegmentedAllowed) || !LoadoutAllowed(Info.Meta.Loadout, Job.Offers))
        return false;
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(DemoPath, ZvkDemoMaxFileSize, Bytes) != hv::EZvkFileRead::Read || Bytes.size() < ZvkDemoHeaderSize)
        return false;
    // Out is written only once every check has passed, so a refused entry leaves nothing behind
    // for the next one tried.
    Out.Id = Id;
    Out.DemoPath = DemoPath;
    Out.EntryPath = EntryPath;
    Out.Server = Job.Server;
    Out.Identity = Job.Identity;
    // Hashed before Bytes is moved away below.
    Out.Sha256 = ZvkSha256Hex(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    Out.Meta = std::move(Info.Meta);
    Out.Bytes = std::move(Bytes);
    Out.bFound = true;
    return true;
}
}

std::string ZvkPendingEntryPath(const std::string& DemoFolder, const std::string& Id)
{
    return hv::ZvkJoinPath(hv::ZvkJoinPath(DemoFolder, "Pending"), Id + ".json");
}

namespace
{
hv::FZvkJson EntryObject(const FZvkPendingEntry& Entry)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["id"] = Entry.Id;
    Object["file"] = Entry.File;
    Object["server"] = Entry.Server;
    Object["identity"] = Entry.Identity;
    return Object;
}
}

// Replaces the whole entry, so an earlier retryAfter and lastError are dropped and the entry is
// due again.
bool ZvkWritePendingEntry(const std::string& DemoFolder, const FZvkPendingEntry& Entry)
{
    return ZvkWriteJsonFileAtomic(ZvkPendingEntryPath(DemoFolder, Entry.Id), EntryObject(Entry));
}

std::string ZvkPendingEntryText(const FZvkPendingEntry& Entry)
{
    std::string Text;
    return hv::ZvkSerializeJson(EntryObject(Entry), Text) ? Text : std::string();
}

std::optional<hv::FZvkJson> ZvkReadJsonObjectFile(const std::string& Path)
{
    std::vector<uint8_t> Bytes;
    hv::FZvkJson Object;
    if (hv::ZvkReadFile(Path, EntryLimit, Bytes) != hv::EZvkFileRead::Read ||
        !hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Object) || !Object.is_object())
        return std::nullopt;
    return Object;
}

bool ZvkWriteJsonFileAtomic(const std::string& Path, const hv::FZvkJson& Object)
{
    std::string Text;
    // The text is made before the disk is touched, so an object that cannot be serialised leaves
    // the old file as it was.
    return hv::ZvkSerializeJson(Object, Text) && hv::ZvkMakeDirectories(hv::ZvkPathFolder(Path)) &&
           hv::ZvkReplaceFileWith(Path, Text.data(), Text.size()) == hv::EZvkFileReplace::Replaced;
}

int64_t ZvkUnixSeconds(const hv::FZvkDateTime& Time)
{
    const int64_t Nanoseconds = Time.UnixNanoseconds();
    // Rounds down before 1970 as well: -1500000000 ns gives -2, where plain division would give
    // -1.
    return Nanoseconds >= 0 ? Nanoseconds / 1000000000 : -((-Nanoseconds + 999999999) / 1000000000);
}

// Keeps the entry's other fields and sets when it may be tried again. At Now 1000, "too_big" gives
// 87400, a day later, and a reason outside the day-long list gives 1060.
bool ZvkMarkPendingUploadFailed(const std::string& EntryPath, const std::string& Id, const std::string& Reason, int64_t Now)
{
    std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(EntryPath);
    // TextOf also gives an empty string for a missing id, which an empty Id would match; the
    // string check refuses that.
    if (!Entry || !hv::ZvkEqualsIgnoreCase(TextOf(*Entry, "id"), Id) || !(*Entry)["id"].is_string())
        return false;
    (*Entry)["retryAfter"] = Now + (IsDayLongRefusal(Reason) ? 86400 : 60);
    (*Entry)["lastError"] = FirstCharacters(Reason, ReasonLimit);
    return ZvkWriteJsonFileAtomic(EntryPath, *Entry);
}

bool ZvkConfirmPendingUpload(const std::string& DemoFolder, const std::string& EntryPath)
{
    std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(EntryPath);
    if (!Entry)
        return false;
    (*Entry)["archived"] = true;
    const std::string Receipt = hv::ZvkJoinPath(hv::ZvkJoinPath(DemoFolder, "Receipts"), hv::ZvkPathFileName(EntryPath));
    // The receipt is written first: if that fails, the entry stays pending and the upload is not
    // forgotten.
    return ZvkWriteJsonFileAtomic(Receipt, *Entry) && hv::ZvkDeleteFile(EntryPath);
}

FZvkPendingUpload ZvkScanPendingUploads(const FZvkDemoScanJob& Job, int64_t Now)
{
    hv::FZvkScopeLock Lock(ZvkDemoFilesLock());
    FZvkPendingUpload Upload;
    // Set before any return, so the caller can tell which server even an empty result belongs to.
    Upload.ServerKey = Job.ServerKey;
    const std::string Pending = hv::ZvkJoinPath(Job.Folder, "Pending");
    std::vector<std::string> Names;
    if (!hv::ZvkListFiles(Pending, ".json", Names))
        return Upload;
    // Sorted so that the choice does not hang on the order the file system lists names in.
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) { return hv::ZvkCompareIgnoreCase(A, B) < 0; });
    for (const std::string& Name : Names)
        if (TryEntry(Job, hv::ZvkJoinPath(Pending, Name), Now, Upload))
            break;
    return Upload;
}
