// The profile's run history: four files read at load, one of them rewritten
// whole from memory on every completed run, and the board queries.

#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkGuid.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace
{
const char* const UnknownLoadout = "The completed run has an unknown set of movement weapons.";
const char* const InvalidRun = "The completed run has an invalid course, movement mode, or time.";
const char* const InvalidIdentifier = "The completed run identifier is invalid.";
const char* const AttachedIdentifier = "That run identifier is already attached to a different result.";
const char* const PreviousBest = "Previous best";
// An imported best this close to a kept row is that row again.
constexpr double ImportedBestSlack = 0.001;

// Also the order in which loaded rows enter RunHistory, and so the order of equal times on a
// board.
constexpr EZvkRunHistoryFile HistoryFiles[] = {EZvkRunHistoryFile::Times, EZvkRunHistoryFile::LoadoutTimes,
                                               EZvkRunHistoryFile::DownloadTimes, EZvkRunHistoryFile::SegmentedTimes};

// Version exactly 1, a "runs" array of rows that all read, no identifier twice.
bool ReadRunRows(const hv::FZvkJson& Object, EZvkRunHistoryFile File, std::vector<FZvkRunRecord>& OutRows)
{
    double Version = 0;
    const hv::FZvkJson* Runs = ZvkMember(Object, "runs");
    if (!ZvkFiniteNumber(Object, "version", Version) || Version != 1 || !Runs || !Runs->is_array())
        return false;
    // Covers one file only. Row.id is lower case by now, so identifiers that differ only in letter
    // case count as duplicates.
    std::unordered_set<std::string> Ids;
    OutRows.reserve(Runs->size());
    for (const hv::FZvkJson& Element : *Runs)
    {
        FZvkRunRecord Row;
        // One bad row refuses the whole file. Skipping it instead would lose it for good at the
        // next rewrite, which writes only the rows in memory.
        if (!Element.is_object() || !ZvkReadRunRecord(Element, Row, File) || !Ids.insert(Row.id).second)
            return false;
        OutRows.push_back(std::move(Row));
    }
    return true;
}

FZvkBoard QueryKey(std::string_view Course, std::string_view Mode, uint32_t MapHash, uint32_t RulesHash, std::string_view Loadout)
{
    // Copies the text as given; callers run ZvkNormalizeBoard before comparing.
    return FZvkBoard{std::string(Course), std::string(Mode), MapHash, RulesHash, std::string(Loadout)};
}

bool SameCourseModeLoadout(const FZvkRunRecord& Row, const FZvkBoard& Board)
{
    // Map and rules hashes are left out, so runs on different versions of a map can match.
    return hv::ZvkEqualsIgnoreCase(Row.course, Board.Course) && hv::ZvkEqualsIgnoreCase(Row.mode, Board.Mode) &&
           hv::ZvkEqualsIgnoreCase(Row.loadout, Board.Loadout);
}

// A null RulesHash accepts runs under any rules. The map hash is not compared and segmented runs
// never count. The result is -1 if nothing matches, which no real time can be.
float BestOf(const std::vector<FZvkRunRecord>& Rows, const FZvkBoard& Board, const uint32_t* RulesHash)
{
    double Best = -1;
    bool bFound = false;
    for (const FZvkRunRecord& Row : Rows)
    {
        if (Row.bSegmented || !SameCourseModeLoadout(Row, Board) || (RulesHash && Row.rulesHash != *RulesHash))
            continue;
        if (!bFound || Row.seconds < Best)
            Best = Row.seconds;
        bFound = true;
    }
    return bFound ? static_cast<float>(Best) : -1.0f;
}
}

void FZvkLocalProfile::LoadRunHistories()
{
    // Rows and states are reset together; without this a second load would append every row again.
    RunHistory.clear();
    for (FZvkProfileFileState& State : RunHistoryStates)
        State = {};
    // Each file has its own state, so one that cannot be read does not keep the others from
    // loading.
    for (EZvkRunHistoryFile File : HistoryFiles)
        ReadRunHistory(ZvkRunHistoryFileName(File), File);
}

void FZvkLocalProfile::ReadRunHistory(std::string_view FileName, EZvkRunHistoryFile File)
{
    FZvkProfileFileState& State = RunHistoryState(File);
    std::shared_ptr<hv::FZvkJson> Object;
    if (!ReadJsonFile(FileName, ZvkRunHistoryFileLimit, State.Digest, State.bWritable, State.Error, Object))
        return;
    // Collected apart from RunHistory, so a file that fails halfway adds none of its rows.
    std::vector<FZvkRunRecord> Rows;
    if (!ReadRunRows(*Object, File, Rows))
    {
        QuarantineFile(FileName, State.bWritable, State.Error);
        return;
    }
    RunHistory.insert(RunHistory.end(), std::make_move_iterator(Rows.begin()), std::make_move_iterator(Rows.end()));
}

// Selects by the file each row remembers, in the order held in memory. Rows of the other files
// must be left out, or they would be stored twice.
hv::FZvkJson FZvkLocalProfile::WriteRunHistory(const std::vector<FZvkRunRecord>& Rows, EZvkRunHistoryFile File)
{
    hv::FZvkJson Runs = hv::FZvkJson::array();
    for (const FZvkRunRecord& Row : Rows)
        if (Row.HistoryFile == File)
            Runs.push_back(ZvkWriteRunRecord(Row));
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["version"] = 1;
    Object["runs"] = std::move(Runs);
    return Object;
}

// True means the run is on record, either stored now or already held. On failure LastError gives
// the reason and RunHistory is as it was.
bool FZvkLocalProfile::AddCompletedRun(const FZvkFinishedRun& Run)
{
    if (!bLoaded)
        Load();
    LastError.clear();

    FZvkRunRecord Row;
    if (!ZvkCanonicalLoadout(Run.Loadout, Row.loadout))
    {
        LastError = UnknownLoadout;
        return false;
    }
    Row.course = ZvkNormalizeCourseId(Run.Course);
    Row.mode = ZvkCanonicalMode(Run.Mode);
    if (Row.course.empty() || Row.mode.empty() || !ZvkIsRunSeconds(Run.Seconds))
    {
        LastError = InvalidRun;
        return false;
    }
    Row.mapHash = Run.MapHash;
    Row.rulesHash = Run.RulesHash;
    Row.seconds = Run.Seconds;
    Row.bSegmented = Run.bSegmented;
    Row.online = Run.bOnline;
    Row.importedBest = Run.bImportedBest;
    // Needs the course, the loadout and the segmented flag, so it comes after they are set.
    Row.HistoryFile = ZvkRunHistoryFileOf(Row);

    FZvkProfileFileState& State = RunHistoryState(Row.HistoryFile);
    // Checked before the row is added, because saving rewrites the whole file from memory and
    // would overwrite contents that could not be loaded.
    if (!State.bWritable)
    {
        LastError = State.Error;
        return false;
    }
    // A caller that passes its own identifier can report the same run again without creating a
    // second row; an empty one gets a new GUID.
    if (Run.RunId.empty())
        Row.id = hv::FZvkGuid::NewGuid().ToHyphenatedLower();
    else if (!ZvkParseRunIdentifier(Run.RunId, Row.id))
    {
        LastError = InvalidIdentifier;
        return false;
    }
    Row.player = Run.bImportedBest ? PreviousBest : ZvkPlainName(Run.PlayerName);

    for (const FZvkRunRecord& Held : RunHistory)
    {
        if (hv::ZvkEqualsIgnoreCase(Held.id, Row.id))
        {
            // The same identifier with the same result is a repeated report and succeeds without a
            // write. With a different result it is refused, since an identifier stands for one
            // run.
            if (Held.SameBoard(Row) && Held.seconds == Row.seconds && hv::ZvkEqualsIgnoreCase(Held.player, Row.player) &&
                Held.importedBest == Row.importedBest)
                return true;
            LastError = AttachedIdentifier;
            return false;
        }
        // Importing again must not pile up rows: 61.2345 against a held 61.2340 differs by 0.0005,
        // within the slack, and counts as held. The held row need not be an imported one.
        if (Run.bImportedBest && Held.SameBoard(Row) && Held.online == Row.online && std::fabs(Held.seconds - Row.seconds) <= ImportedBestSlack)
            return true;
    }

    Row.SpeedStats = FZvkRunSpeedStats(Run.RawSpeeds, Run.Seconds);
    Row.recordedAt = hv::UtcNow().ToIso8601();
    // Unusable splits cost only the splits, not the run.
    if (!ZvkValidateSplits(Run.Splits, Run.Seconds, Row.splits))
        Row.splits.clear();

    // Copied first because Row is moved from on the next line.
    const EZvkRunHistoryFile File = Row.HistoryFile;
    RunHistory.push_back(std::move(Row));
    // The new row must already be in RunHistory, as the file is built from it. On success
    // State.Digest becomes that of the new file, ready for the next run.
    if (!ZvkWriteProfileJson(PathOf(ZvkRunHistoryFileName(File)), WriteRunHistory(RunHistory, File), ZvkRunHistoryFileLimit, State.Digest,
                             LastError))
    {
        // The new row is still the last one, so this removes exactly it and memory matches the
        // unchanged file again.
        RunHistory.pop_back();
        return false;
    }
    return true;
}

float FZvkLocalProfile::GetBestSeconds(std::string_view Course, std::string_view Mode, std::string_view Loadout) const
{
    // The zeros are placeholders: BestOf does not compare the map hash, and with a null pointer it
    // ignores the rules as well.
    FZvkBoard Board = QueryKey(Course, Mode, 0, 0, Loadout);
    return ZvkNormalizeBoard(Board) ? BestOf(RunHistory, Board, nullptr) : -1.0f;
}

float FZvkLocalProfile::GetBestSecondsForRules(std::string_view Course, std::string_view Mode, uint32_t RulesHash,
                                               std::string_view Loadout) const
{
    FZvkBoard Board = QueryKey(Course, Mode, 0, RulesHash, Loadout);
    // Passing the address turns on the rules comparison, so a hash of 0 is compared like any other
    // value.
    return ZvkNormalizeBoard(Board) ? BestOf(RunHistory, Board, &RulesHash) : -1.0f;
}

std::vector<FZvkRunRecord> FZvkLocalProfile::GetBoardRuns(std::string_view Course, std::string_view Mode, uint32_t MapHash,
                                                          uint32_t RulesHash, std::string_view Loadout, bool bSegmented) const
{
    FZvkBoard Board = QueryKey(Course, Mode, MapHash, RulesHash, Loadout);
    if (!ZvkNormalizeBoard(Board))
        return {};
    std::vector<FZvkRunRecord> Runs;
    // Unlike the best-time queries, this requires both hashes to match, and segmented and ordinary
    // runs are never mixed.
    for (const FZvkRunRecord& Row : RunHistory)
        if (Row.bSegmented == bSegmented && Row.Board().SameBoard(Board))
            Runs.push_back(Row);
    // A stable sort leaves equal times in the order of RunHistory, so a run added later ranks
    // below the one it ties with.
    std::stable_sort(Runs.begin(), Runs.end(), [](const FZvkRunRecord& A, const FZvkRunRecord& B) { return A.seconds < B.seconds; });
    return Runs;
}

std::vector<FZvkRunRecord> FZvkLocalProfile::GetBoardRunsByOrigin(bool bOnline, std::string_view Course, std::string_view Mode,
                                                                  uint32_t MapHash, uint32_t RulesHash, std::string_view Loadout,
                                                                  bool bSegmented) const
{
    std::vector<FZvkRunRecord> Runs = GetBoardRuns(Course, Mode, MapHash, RulesHash, Loadout, bSegmented);
    // Removing rows keeps the order of the rest, so the list stays sorted by time.
    std::erase_if(Runs, [&](const FZvkRunRecord& Row) { return Row.online != bOnline; });
    return Runs;
}
