// The journal of a personal best's filing: written before the filing's
// first file moves, removed after its last, and at load the filing it names
// is taken as done or put back.

#include "Game/Profile/Public/ZvkFilingJournal.h"

#include "Game/Profile/Public/ZvkGhostAppearance.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Game/Profile/Public/ZvkRunHistory.h"
#include "Platform/Public/Services/ZvkFileLock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace
{
constexpr int64_t JournalLimit = 64 * 1024;
constexpr const char* AppearanceSuffix = ".appearance.json";

std::string JournalPath(const std::string& ProfileDir)
{
    return hv::ZvkJoinPath(ProfileDir, ZvkFilingJournalName);
}

// Held from the journal's writing to its removal: a journal whose lock can
// be taken belongs to a game that is gone, never to a filing under way here
// or in another game instance.
hv::FZvkFileLock& OpenJournalLock()
{
    static hv::FZvkFileLock Lock;
    return Lock;
}

std::string LockPath(const std::string& ProfileDir)
{
    return JournalPath(ProfileDir) + ".lock";
}

void RemoveJournal(const std::string& ProfileDir)
{
    hv::ZvkDeleteFile(JournalPath(ProfileDir));
    OpenJournalLock().Release();
}

std::string ReplaysFolder(const std::string& ProfileDir)
{
    return hv::ZvkJoinPath(ProfileDir, "replays");
}

// A board replay's own name: "best_" or "online_best_", then hex and "_", ".zvkr".
bool IsBoardReplayName(const std::string& Name)
{
    const std::string Body = Name.starts_with("online_best_") ? Name.substr(12) : Name.starts_with("best_") ? Name.substr(5) : std::string();
    auto IsHex = [](std::string_view Digits) {
        return std::all_of(Digits.begin(), Digits.end(), [](char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; });
    };
    return Body.size() == 22 && Body.ends_with(".zvkr") && Body[8] == '_' && IsHex(std::string_view(Body).substr(0, 8)) &&
           IsHex(std::string_view(Body).substr(9, 8));
}

std::optional<hv::FZvkJson> ReadJournal(const std::string& ProfileDir)
{
    std::vector<uint8_t> Bytes;
    const hv::EZvkFileRead Read = hv::ZvkReadFile(JournalPath(ProfileDir), JournalLimit, Bytes);
    if (Read == hv::EZvkFileRead::Missing)
        return std::nullopt;
    hv::FZvkJson Object;
    // A journal that does not read names nothing: it is an empty object.
    if (Read != hv::EZvkFileRead::Read ||
        !hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Object) || !Object.is_object())
        return hv::FZvkJson::object();
    return Object;
}

std::string Text(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

// A writer stopped midway leaves "<journal>.part-<GUID>".
void RemoveJournalPartials(const std::string& ProfileDir)
{
    const std::string Prefix = std::string(ZvkFilingJournalName) + ".part-";
    std::vector<std::string> Names;
    hv::ZvkListFiles(ProfileDir, "", Names);
    for (const std::string& Name : Names)
        if (Name.starts_with(Prefix))
            hv::ZvkDeleteFile(hv::ZvkJoinPath(ProfileDir, Name));
}

// The copies KeepPrevious made of Replay, with the bytes whose digest is Digest.
std::vector<std::string> CopiesWithDigest(const std::string& Replay, const std::string& Digest)
{
    const std::string Folder = hv::ZvkPathFolder(Replay);
    const std::string Prefix = hv::ZvkPathFileName(Replay) + ".previous-";
    std::vector<std::string> Names;
    hv::ZvkListFiles(Folder, ".zvkr", Names);
    std::vector<std::string> Copies;
    for (const std::string& Name : Names)
        if (Name.starts_with(Prefix) && ZvkSha256OfFile(hv::ZvkJoinPath(Folder, Name)) == Digest)
            Copies.push_back(hv::ZvkJoinPath(Folder, Name));
    return Copies;
}

// The replay and its appearance as they were before the filing; true when
// the folder holds them so.
bool PutBackReplay(const std::string& Replay, const std::string& OldDigest)
{
    const std::string Appearance = Replay + AppearanceSuffix;
    const std::string Current = ZvkSha256OfFile(Replay);
    if (OldDigest.empty())
        // The board had no replay before.
        return hv::ZvkDeleteFile(Appearance) && hv::ZvkDeleteFile(Replay);
    const std::vector<std::string> Copies = CopiesWithDigest(Replay, OldDigest);
    if (Current == OldDigest)
    {
        // Never replaced: only the copy the filing made goes.
        bool bAll = true;
        for (const std::string& Copy : Copies)
            bAll = hv::ZvkDeleteFile(Copy + AppearanceSuffix) && hv::ZvkDeleteFile(Copy) && bAll;
        return bAll;
    }
    if (Copies.empty())
        // Nothing to put back: a replay the board never had is not left to drive its ghost.
        return hv::ZvkDeleteFile(Appearance) && hv::ZvkDeleteFile(Replay);
    const std::string& Copy = Copies.front();
    // The copy's appearance is the old one's, or the old replay had none.
    // The appearance first: the new one's never stands beside the old replay.
    const bool bAppearance = hv::ZvkFileExists(Copy + AppearanceSuffix) ? hv::ZvkReplaceFile(Copy + AppearanceSuffix, Appearance)
                                                                          : hv::ZvkDeleteFile(Appearance);
    return bAppearance && hv::ZvkReplaceFile(Copy, Replay);
}
}

bool ZvkOpenFilingJournal(const std::string& ProfileDir, const FZvkBestFiling& Filing, std::string& OutError)
{
    OutError = "could not note the filing in the profile folder";
    std::string RunId;
    const std::string ReplayName = hv::ZvkPathFileName(Filing.ReplayPath);
    if (!ZvkParseRunIdentifier(Filing.RunId, RunId) || !IsBoardReplayName(ReplayName) ||
        hv::ZvkPathFolder(Filing.ReplayPath) != ReplaysFolder(ProfileDir))
        return false;
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["version"] = 1;
    Object["runId"] = RunId;
    Object["replay"] = ReplayName;
    Object["replaySha256"] = ZvkSha256OfFile(Filing.ReplayPath);
    Object["demoId"] = Filing.DemoId;
    Object["demo"] = Filing.DemoPath;
    std::string Bytes;
    if (!hv::ZvkSerializeJson(Object, Bytes) || !hv::ZvkMakeDirectories(ProfileDir) || !OpenJournalLock().TryAcquire(LockPath(ProfileDir)))
        return false;
    if (hv::ZvkReplaceFileWith(JournalPath(ProfileDir), Bytes.data(), Bytes.size()) != hv::EZvkFileReplace::Replaced)
    {
        OpenJournalLock().Release();
        return false;
    }
    OutError.clear();
    return true;
}

void ZvkFilingJournalAfterHistory(const std::string& ProfileDir)
{
    const std::optional<hv::FZvkJson> Journal = ReadJournal(ProfileDir);
    if (Journal && Text(*Journal, "demoId").empty())
        RemoveJournal(ProfileDir);
}

void ZvkFilingJournalAfterDemo(const std::string& ProfileDir, const std::string& DemoId)
{
    const std::optional<hv::FZvkJson> Journal = ReadJournal(ProfileDir);
    if (Journal && !DemoId.empty() && hv::ZvkEqualsIgnoreCase(Text(*Journal, "demoId"), DemoId))
        RemoveJournal(ProfileDir);
}

void ZvkDropFilingJournal(const std::string& ProfileDir)
{
    RemoveJournal(ProfileDir);
}

void FZvkLocalProfile::ResolveFilingJournal()
{
    if (!hv::ZvkFileExists(JournalPath(ProfileDir)) && !hv::ZvkFileExists(LockPath(ProfileDir)))
        return;
    hv::FZvkFileLock Gone;
    if (!Gone.TryAcquire(LockPath(ProfileDir)))
        return;
    RemoveJournalPartials(ProfileDir);
    const std::optional<hv::FZvkJson> Journal = ReadJournal(ProfileDir);
    if (!Journal)
        return;
    const std::string ReplayName = Text(*Journal, "replay");
    std::string RunId;
    // A journal the filing did not write names nothing to put back.
    const auto Version = Journal->find("version");
    if (Version == Journal->end() || !Version->is_number_integer() || Version->get<int64_t>() != 1 ||
        !ZvkParseRunIdentifier(Text(*Journal, "runId"), RunId) || !IsBoardReplayName(ReplayName))
    {
        hv::ZvkDeleteFile(JournalPath(ProfileDir));
        return;
    }
    const auto Row =
        std::find_if(RunHistory.begin(), RunHistory.end(), [&](const FZvkRunRecord& Held) { return hv::ZvkEqualsIgnoreCase(Held.id, RunId); });
    const std::string Demo = Text(*Journal, "demo");
    const bool bDone = Text(*Journal, "demoId").empty() ? Row != RunHistory.end() : hv::ZvkFileExists(Demo);
    if (!bDone)
    {
        if (Row != RunHistory.end())
        {
            const EZvkRunHistoryFile File = Row->HistoryFile;
            FZvkProfileFileState& State = RunHistoryState(File);
            std::vector<FZvkRunRecord> Kept = RunHistory;
            Kept.erase(Kept.begin() + (Row - RunHistory.begin()));
            std::string Error;
            // Kept for the next start when the history cannot be written now.
            if (!State.bWritable ||
                !ZvkWriteProfileJson(PathOf(ZvkRunHistoryFileName(File)), WriteRunHistory(Kept, File), ZvkRunHistoryFileLimit, State.Digest, Error))
                return;
            RunHistory = std::move(Kept);
        }
        if (!PutBackReplay(hv::ZvkJoinPath(ReplaysFolder(ProfileDir), ReplayName), Text(*Journal, "replaySha256")))
            return;
    }
    hv::ZvkDeleteFile(JournalPath(ProfileDir));
}
