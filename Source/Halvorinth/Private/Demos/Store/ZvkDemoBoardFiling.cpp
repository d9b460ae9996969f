/*
 * Keeps the fastest demo of each board in the demo folder and moves beaten ones to its Replaced
 * folder, together with their queue entries in Pending. A new best is written in full under a
 * temporary name, then its entry and last the demo itself are renamed into place, and only after
 * that do the older demos move. The public calls that file, retire or repair take the demo files
 * lock first. If a filing stops midway, ZvkRepairDemoFolder can tell from the names and entries
 * left in the folders what to remove or move on.
 */
#include "Game/Demos/Store/ZvkDemoBoardFiling.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Demos/Store/ZvkDemoStreamMark.h"
#include "Platform/Public/Services/ZvkFileMove.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkFileWriter.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace
{
std::string FolderOrDemoFolder(const std::string& Folder)
{
    return Folder.empty() ? ZvkGetDemoFolder() : Folder;
}

// New bytes written in full beside their place, then renamed onto it
// without replacing anything; removed when never renamed.
class FZvkStagedFile
{
public:
    explicit FZvkStagedFile(std::string InTarget) : Target(std::move(InTarget)) {}
    // A name still held here was not committed, so whatever was written under it goes, on each way
    // out of the filing.
    ~FZvkStagedFile()
    {
        if (!Temporary.empty())
            hv::ZvkDeleteFile(Temporary);
    }
    FZvkStagedFile(const FZvkStagedFile&) = delete;
    FZvkStagedFile& operator=(const FZvkStagedFile&) = delete;

    bool Write(const void* Data, size_t Size)
    {
        // The name is kept before the write starts, so that a write failing halfway is cleaned up
        // as well.
        Temporary = NewTemporary(Target);
        return hv::ZvkWriteFileDurably(Temporary, Data, Size);
    }
    // Bytes too many to gather first, written as Fill makes them.
    template <typename TFill>
    bool Stream(TFill Fill)
    {
        Temporary = NewTemporary(Target);
        hv::FZvkFileWriter Out;
        return Out.Open(Temporary) && Fill(Out) && Out.Finish();
    }
    // The temporary name only adds to the target's, so both lie in one folder and a rename is
    // enough to put the file in place. IsLeftoverTemporary knows this form: a change here has to
    // be made there too.
    static std::string NewTemporary(const std::string& Target) { return Target + "." + hv::FZvkGuid::NewGuid().ToDigits() + ".tmp"; }
    // Fails when nothing was written or the target already exists. Forgetting the temporary name
    // on success keeps the destructor from touching it.
    bool Commit()
    {
        if (Temporary.empty() || !hv::ZvkRenameNoReplace(Temporary, Target))
            return false;
        Temporary.clear();
        return true;
    }

private:
    std::string Target;
    std::string Temporary;
};

// The cast matters: isxdigit is undefined for a negative char, which a file name outside ASCII can
// hold.
bool IsHexDigits(std::string_view Text, size_t Count)
{
    return Text.size() == Count && std::all_of(Text.begin(), Text.end(), [](char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; });
}

// What a writer stopped midway leaves: "<name>.<GUID>.tmp" or
// "<name>.part-<GUID>".
bool IsLeftoverTemporary(const std::string& Name)
{
    // The 5 is the dot before the digits and the four characters of ".tmp". The shortest match has
    // 38 characters, such as "a", a dot, 32 digits and ".tmp": the dot is then at 1 and the digits
    // start at 2.
    constexpr size_t Guid = 32;
    if (Name.ends_with(".tmp") && Name.size() > Guid + 5 && Name[Name.size() - Guid - 5] == '.')
        return IsHexDigits(std::string_view(Name).substr(Name.size() - Guid - 4, Guid), Guid);
    const size_t Part = Name.rfind(".part-");
    return Part != std::string::npos && IsHexDigits(std::string_view(Name).substr(Part + 6), Guid);
}

// Goes on past a file it cannot delete and reports that at the end. The demo files lock has to be
// held, or the temporary of a filing still under way could be deleted.
bool RemoveLeftoverTemporaries(const std::string& Folder)
{
    std::vector<std::string> Names;
    hv::ZvkListFiles(Folder, "", Names);
    bool bAll = true;
    for (const std::string& Name : Names)
        if (IsLeftoverTemporary(Name) && !hv::ZvkDeleteFile(hv::ZvkJoinPath(Folder, Name)))
            bAll = false;
    return bAll;
}

// Where a retired demo of this file name lies in Replaced, or empty.
std::string RetiredDemoOf(const std::string& Replaced, const std::string& FileName)
{
    if (hv::ZvkFileExists(hv::ZvkJoinPath(Replaced, FileName)))
        return hv::ZvkJoinPath(Replaced, FileName);
    std::vector<std::string> Names;
    hv::ZvkListFiles(Replaced, ".hvdemo", Names);
    // ZvkMoveToReplaced puts 32 GUID digits and a dash before a name that was taken, which makes
    // 33 characters more. Only that form counts as the same demo.
    for (const std::string& Name : Names)
        if (Name.size() == FileName.size() + 33 && Name[32] == '-' && hv::ZvkEqualsIgnoreCase(Name.substr(33), FileName))
            return hv::ZvkJoinPath(Replaced, Name);
    return {};
}

// Name itself when free, else the fallback a fresh GUID makes.
template <class MakeFallback>
std::string FreeTarget(const std::string& Preferred, MakeFallback Fallback)
{
    // The name may still be taken between this look and the rename, which is why callers rename
    // without replacing.
    return hv::ZvkFileExists(Preferred) ? Fallback(hv::FZvkGuid::NewGuid().ToDigits()) : Preferred;
}
}

// Demos compete only when their keys are equal, so whatever is put in here splits the boards. A
// demo without an owner counts as ZvkDemoOwnerHash's. Segmented runs get boards of their own, one
// for each loadout.
std::string ZvkDemoBoardKey(const FZvkDemoMeta& Meta)
{
    std::string Key = Meta.OwnerHash.empty() ? ZvkDemoOwnerHash() : Meta.OwnerHash;
    char Hashes[40];
    // Hashes are padded to eight digits, so 0x2a reads 0000002a. The text is 20 characters long
    // and fits the buffer.
    std::snprintf(Hashes, sizeof Hashes, "|%08x|%08x|%d", Meta.MapHash, Meta.RulesHash, Meta.bEligible ? 1 : 0);
    Key += "|" + Meta.Course + "|" + Meta.Mode + Hashes;
    if (Meta.bSegmented)
        Key += "|segmented|" + Meta.Loadout;
    return Key;
}

std::string ZvkDemoBoardKey(const FZvkDemoInfo& Info)
{
    return ZvkDemoBoardKey(Info.Meta);
}

// Times are compared in whole milliseconds, so a smaller difference is a tie. The demo created
// earlier then wins, and after that the path decides, which keeps the order the same whatever
// order the files are listed in.
bool ZvkIsBetterDemo(const FZvkDemoInfo& A, const FZvkDemoInfo& B)
{
    const int64_t MsA = ZvkWholeMilliseconds(A.Meta.Seconds);
    const int64_t MsB = ZvkWholeMilliseconds(B.Meta.Seconds);
    if (MsA != MsB)
        return MsA < MsB;
    if (const int Created = hv::ZvkCompareIgnoreCase(A.Meta.CreatedAt, B.Meta.CreatedAt); Created != 0)
        return Created < 0;
    return hv::ZvkCompareIgnoreCase(A.Path, B.Path) < 0;
}

namespace
{
bool RetireEntry(const std::string& Folder, const std::string& Entry, const std::string& Id)
{
    const std::string RetiredPending = hv::ZvkJoinPath(hv::ZvkJoinPath(Folder, "Replaced"), "Pending");
    // An entry already retired under this Id is kept; the new one gets a GUID after its Id.
    const std::string EntryTarget = FreeTarget(hv::ZvkJoinPath(RetiredPending, Id + ".json"),
                                               [&](const std::string& Guid) { return hv::ZvkJoinPath(RetiredPending, Id + "-" + Guid + ".json"); });
    return hv::ZvkMakeDirectories(RetiredPending) && hv::ZvkRenameNoReplace(Entry, EntryTarget);
}
}

// Moves the demo first and its queue entry after it. If the entry cannot follow, the demo is moved
// back and the call fails. The caller holds the demo files lock.
bool ZvkMoveToReplaced(const FZvkDemoInfo& Info, const std::string& Folder, std::string& OutNewPath)
{
    const std::string Replaced = hv::ZvkJoinPath(Folder, "Replaced");
    // Making the inner Pending folder makes Replaced as well, so both moves have a place to go
    // before the first one starts.
    if (!hv::ZvkMakeDirectories(hv::ZvkJoinPath(Replaced, "Pending")))
        return false;
    const std::string FileName = hv::ZvkPathFileName(Info.Path);
    const std::string Target = FreeTarget(hv::ZvkJoinPath(Replaced, FileName), [&](const std::string& Guid) { return hv::ZvkJoinPath(Replaced, Guid + "-" + FileName); });
    // Set before the rename, so after a failure it names where the demo was meant to go.
    OutNewPath = Target;
    if (!hv::ZvkRenameNoReplace(Info.Path, Target))
        return false;
    const std::string Entry = hv::ZvkJoinPath(hv::ZvkJoinPath(Folder, "Pending"), Info.Meta.Id + ".json");
    // A demo without a queue entry is done once it has moved.
    if (!hv::ZvkFileExists(Entry) || RetireEntry(Folder, Entry, Info.Meta.Id))
        return true;
    // A demo and its queue entry stay together.
    hv::ZvkRenameNoReplace(Target, Info.Path);
    return false;
}

namespace
{
// What a filing makes of a demo's stream, and what it may take up.
struct FStreams
{
    // The stream is marked where a later file may take it up.
    FZvkDemoStreamMark* Marked = nullptr;
    // The file of an earlier filing of the same attempt, to take up.
    const FZvkDemoStreamMark* After = nullptr;
};

// A whole archive has no stream to mark or take up, so the streams are ignored.
bool WriteDemoFile(const FZvkDemoArchive& Archive, hv::FZvkFileWriter& Out, std::string& OutError, const FStreams&)
{
    return Archive.ToFile(Out, OutError);
}

bool WriteDemoFile(const FZvkDemoRecording& Recording, hv::FZvkFileWriter& Out, std::string& OutError, const FStreams& Streams)
{
    // Marking comes first: when both are given, the stream is marked and the earlier one is not
    // taken up.
    if (Streams.Marked)
        return ZvkWriteMarkedDemo(Recording, Out, *Streams.Marked, OutError);
    if (Streams.After)
        return ZvkWriteDemoAfterMark(Recording, *Streams.After, Out, OutError);
    return Recording.ToFile(Out, OutError);
}

// The mark counts once its file is in place.
void MarkFiled(const FStreams& Streams, const std::string& Path)
{
    // The path is set only after the rename, so a filing that failed does not leave its path in
    // the mark.
    if (Streams.Marked)
        Streams.Marked->Path = Path;
}

// The attempt filed before its tail was in gets the tail: the whole demo
// replaces it in one rename, its entry and receipt stay. On failure the one
// filed stays as it is.
template <typename TDemo>
bool CompleteFiledDemo(const TDemo& Archive, const FZvkDemoInfo& Filed, FZvkPersonalBestFiled& OutFiled, const FStreams& Streams)
{
    std::string Ignored;
    // FZvkStagedFile does not fit here, as its commit refuses an existing target and this one is
    // meant to be replaced. The temporary is therefore deleted by hand on failure.
    const std::string Temporary = FZvkStagedFile::NewTemporary(Filed.Path);
    hv::FZvkFileWriter Out;
    if (Out.Open(Temporary) && WriteDemoFile(Archive, Out, Ignored, Streams) && Out.Finish() && hv::ZvkReplaceFile(Temporary, Filed.Path))
    {
        OutFiled.Status = EZvkPersonalBestFiling::Saved;
        OutFiled.SavedPath = Filed.Path;
        MarkFiled(Streams, Filed.Path);
        return true;
    }
    hv::ZvkDeleteFile(Temporary);
    OutFiled.Message = "The demo was kept without the seconds after its finish: they could not be saved.";
    // Still true, since the shorter demo of the same attempt stays filed. Only the message tells
    // that the tail is missing, and the status is left as it was.
    return true;
}

// A whole archive or a recording's packed frames.
template <typename TDemo>
bool SavePersonalBestDemo(const TDemo& Archive, const std::string& FolderIn, FZvkPersonalBestFiled& OutFiled, const FZvkPendingEntry* Entry,
                          const FStreams& Streams)
{
    // Held from the listing to the last move, so that another call taking this lock cannot change
    // the folder between choosing the best and filing it.
    hv::FZvkScopeLock Lock(ZvkDemoFilesLock());
    OutFiled = FZvkPersonalBestFiled{};
    const std::string Folder = FolderOrDemoFolder(FolderIn);
    const std::string Key = ZvkDemoBoardKey(Archive.Meta);
    const int64_t Milliseconds = ZvkWholeMilliseconds(Archive.Meta.Seconds);
    std::vector<FZvkDemoInfo> SameBoard;
    for (FZvkDemoInfo& Info : ZvkListDemoFiles(Folder))
    {
        if (!hv::ZvkEqualsIgnoreCase(ZvkDemoBoardKey(Info), Key))
            continue;
        // Has to come before the time check. The same attempt normally has the same time, so its
        // longer recording would be turned away there as no better.
        if (hv::ZvkEqualsIgnoreCase(Info.Meta.Id, Archive.Meta.Id) && Archive.FrameCount() > Info.FrameCount)
            return CompleteFiledDemo(Archive, Info, OutFiled, Streams);
        // An equal time leaves the older demo in place: at 61234 ms against 61234 ms nothing is
        // filed. The result is true with the status untouched, as being no better is not an error.
        if (ZvkWholeMilliseconds(Info.Meta.Seconds) <= Milliseconds)
            return true;
        // Only slower demos of this board get this far, so all of them have to make way for the
        // new one.
        SameBoard.push_back(std::move(Info));
    }
    if (!FZvkDemoFileWriter::CanWrite(Archive.Meta, Archive.FrameCount(), Archive.DataLength(), OutFiled.Message))
        return false;
    const std::string Path = hv::ZvkJoinPath(Folder, ZvkDemoFileName(Archive.Meta));
    if (hv::ZvkFileExists(Path))
    {
        OutFiled.Message = "A demo with this ID already exists; it was not overwritten.";
        return false;
    }
    FZvkPendingEntry Queued;
    std::string EntryText;
    if (Entry)
    {
        Queued = *Entry;
        Queued.File = hv::ZvkPathFileName(Path);
        EntryText = ZvkPendingEntryText(Queued);
    }
    // Without an entry this path comes from an empty one and is not written to.
    const std::string EntryPath = ZvkPendingEntryPath(Folder, Queued.Id);
    // Every folder the filing renames into is made before anything moves.
    const bool bFolders = hv::ZvkMakeDirectories(Folder) && (!Entry || hv::ZvkMakeDirectories(hv::ZvkPathFolder(EntryPath))) &&
                          (SameBoard.empty() || hv::ZvkMakeDirectories(hv::ZvkJoinPath(hv::ZvkJoinPath(Folder, "Replaced"), "Pending")));
    // From here on each early return removes whatever was written under a temporary name.
    FZvkStagedFile StagedDemo(Path);
    FZvkStagedFile StagedEntry(EntryPath);
    // A demo that cannot be made says why; a disk that cannot take it says so.
    bool bDemoFault = false;
    const auto WriteDemo = [&](hv::FZvkFileWriter& Out) {
        std::string Why;
        if (WriteDemoFile(Archive, Out, Why, Streams))
            return true;
        // If the file itself has not failed, the fault lies with the demo, and its own reason is
        // shown. Otherwise the general message about the Demos directory is used.
        bDemoFault = !Out.HasFailed();
        if (bDemoFault)
            OutFiled.Message = Why;
        return false;
    };
    // Everything that can fail in the writing happens here, before any rename. An empty entry text
    // or an entry already at that path stops the filing as well.
    if (!bFolders || (Entry && (EntryText.empty() || hv::ZvkFileExists(EntryPath))) || !StagedDemo.Stream(WriteDemo) ||
        (Entry && !StagedEntry.Write(EntryText.data(), EntryText.size())))
    {
        if (!bDemoFault)
            OutFiled.Message = "Could not save the demo to the Demos directory.";
        return false;
    }
    // The entry goes in before the demo. A stop between the two leaves an entry without a demo,
    // which ZvkRepairDemoFolder recognises and deletes.
    if (Entry && !StagedEntry.Commit())
    {
        OutFiled.Message = "Could not save the demo to the Demos directory.";
        return false;
    }
    // The demo's rename files the best.
    if (!StagedDemo.Commit())
    {
        // The entry was put in just above for a demo that did not arrive, so it is taken out
        // again.
        if (Entry)
            hv::ZvkDeleteFile(EntryPath);
        OutFiled.Message = hv::ZvkFileExists(Path) ? "A demo with this ID already exists; it was not overwritten." : "Could not save the demo to the Demos directory.";
        return false;
    }
    OutFiled.SavedPath = Path;
    MarkFiled(Streams, Path);
    OutFiled.Status = SameBoard.empty() ? EZvkPersonalBestFiling::Saved : EZvkPersonalBestFiling::SavedReplacing;
    // The new best is already in place, so an older file that will not move only changes the
    // message and not the result. With several older demos, ReplacedPath ends up with the last
    // one's.
    for (const FZvkDemoInfo& Older : SameBoard)
        if (!ZvkMoveToReplaced(Older, Folder, OutFiled.ReplacedPath))
            OutFiled.Message = "New best saved; an older file or receipt could not be moved to Replaced. Refresh still shows only the best.";
    return true;
}

}

bool ZvkSavePersonalBestDemo(const FZvkDemoArchive& Archive, const std::string& Folder, FZvkPersonalBestFiled& OutFiled, const FZvkPendingEntry* Entry)
{
    return SavePersonalBestDemo(Archive, Folder, OutFiled, Entry, FStreams{});
}

bool ZvkSavePersonalBestDemo(const FZvkDemoRecording& Recording, const std::string& Folder, FZvkPersonalBestFiled& OutFiled,
                             const FZvkPendingEntry* Entry, FZvkDemoStreamMark* OutMark, const FZvkDemoStreamMark* After)
{
    return SavePersonalBestDemo(Recording, Folder, OutFiled, Entry, FStreams{OutMark, After});
}

namespace
{
// The caller holds the demo files lock.
bool RetireOlderBestDemosLocked(const std::string& Folder)
{
    std::set<std::string> Bests;
    for (const FZvkDemoInfo& Best : ZvkListBestDemos(Folder))
        Bests.insert(hv::ZvkLowerAscii(Best.Path));
    bool bAllMoved = true;
    for (const FZvkDemoInfo& Info : ZvkListDemoFiles(Folder))
    {
        std::string NewPath;
        if (!Bests.contains(hv::ZvkLowerAscii(Info.Path)) && !ZvkMoveToReplaced(Info, Folder, NewPath))
            bAllMoved = false;
    }
    return bAllMoved;
}
}

bool ZvkRetireOlderBestDemos(const std::string& FolderIn)
{
    hv::FZvkScopeLock Lock(ZvkDemoFilesLock());
    return RetireOlderBestDemosLocked(FolderOrDemoFolder(FolderIn));
}

// Works in three steps: it clears temporaries, settles entries whose demo is gone, then retires
// demos that are not the best. It does as much as it can and returns false if any step failed.
bool ZvkRepairDemoFolder(const std::string& FolderIn)
{
    hv::FZvkScopeLock Lock(ZvkDemoFilesLock());
    const std::string Folder = FolderOrDemoFolder(FolderIn);
    const std::string Pending = hv::ZvkJoinPath(Folder, "Pending");
    const std::string Replaced = hv::ZvkJoinPath(Folder, "Replaced");
    bool bAll = true;
    // The call stands before bAll, so that a failure in one folder does not skip the rest. The
    // same order is used for the steps below.
    for (const std::string& Each : {Folder, Pending, Replaced, hv::ZvkJoinPath(Replaced, "Pending"), hv::ZvkJoinPath(Folder, "Receipts")})
        bAll = RemoveLeftoverTemporaries(Each) && bAll;
    std::vector<std::string> Entries;
    hv::ZvkListFiles(Pending, ".json", Entries);
    for (const std::string& Name : Entries)
    {
        const std::string EntryPath = hv::ZvkJoinPath(Pending, Name);
        const std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(EntryPath);
        // Without an entry this iterator is only a placeholder; the check below tests Entry first
        // and so does not compare it.
        const auto File = Entry ? Entry->find("file") : hv::FZvkJson::const_iterator{};
        // An entry this filing did not write is left as it is.
        if (!Entry || File == Entry->end() || !File->is_string())
            continue;
        const std::string FileName = File->get<std::string>();
        // The name has to be a bare file name, so one with a folder in it is left alone. An entry
        // whose demo is still in the folder is in order and stays.
        if (FileName.empty() || FileName != hv::ZvkPathFileName(FileName) || hv::ZvkFileExists(hv::ZvkJoinPath(Folder, FileName)))
            continue;
        // Takes off the five characters of ".json".
        const std::string Id = Name.substr(0, Name.size() - 5);
        // The demo was retired but its entry was left behind, as when a stop came between the two
        // renames in ZvkMoveToReplaced. The entry now follows it.
        if (!RetiredDemoOf(Replaced, FileName).empty())
            bAll = RetireEntry(Folder, EntryPath, Id) && bAll;
        else
            // Its demo never arrived: the filing it began did not happen.
            bAll = hv::ZvkDeleteFile(EntryPath) && bAll;
    }
    // Retiring comes last and is called before bAll is looked at, so it runs even when an earlier
    // step failed.
    return RetireOlderBestDemosLocked(Folder) && bAll;
}
