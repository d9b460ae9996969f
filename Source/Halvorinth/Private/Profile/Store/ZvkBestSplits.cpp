/*
 * Holds the best split times of each board in memory and carries them to a JSON file on a task
 * pool. Merge updates the boards at once and passes a numbered copy to HandOver, which keeps only
 * the newest; one WriteTask per store takes these copies and WriteFile merges each into what the
 * file then holds. Lock guards the hand-over state and the write result. The boards themselves are
 * read and changed without it, so FindBoard and Merge must not run at the same time on different
 * threads.
 */
#include "Game/Profile/Store/ZvkBestSplits.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Platform/Public/Services/ZvkCrypto.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
// One week in seconds, and the limit itself is still a valid split.
constexpr double LongestSplit = 604800.0;
constexpr size_t LongestCourse = 128;
constexpr size_t LongestMode = 16;
constexpr size_t LongestLoadout = 8;
constexpr int WriteAttempts = 4;
constexpr double SameSplitSeconds = 0.0005;

void SleepSeconds(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

// The steady clock does not jump when the system time is set. Its starting point is arbitrary, so
// only differences between two calls mean anything.
double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The writers hash files with the crypto library, which keeps state per
// thread. Setting the library up before the threads start makes the
// threads end first at exit, each freeing its state, before the library's
// own clean-up runs.
int ThreadsAfterCrypto(int Threads)
{
    // The digest is thrown away; the call matters only for the set-up it triggers. Threads comes
    // back unchanged so that this can wrap a constructor argument.
    hv::FZvkSha1Digest Digest;
    uint8_t Byte = 0;
    hv::ZvkSha1(&Byte, 1, Digest);
    return Threads;
}

bool HasValidTime(const std::vector<double>& Splits)
{
    return std::any_of(Splits.begin(), Splits.end(), [](double Split) { return ZvkCheckSplitSeconds(Split) > 0; });
}

// The first 64 entries, each a valid time or -1.
std::vector<double> CleanSplits(const std::vector<double>& Splits)
{
    // Entries keep their index, since the index is the checkpoint: {3, 0, 700000} becomes {3, -1,
    // -1}.
    std::vector<double> Clean(Splits.begin(), Splits.begin() + std::min(Splits.size(), ZvkMostBestSplits));
    for (double& Split : Clean)
        Split = ZvkCheckSplitSeconds(Split);
    return Clean;
}

// A checkpoint records the timer's seconds in single precision, the run
// history the same milliseconds in double precision: a split this close to
// the one held is the same time, not a faster one.
bool IsFaster(double Split, double Held)
{
    // With 12.5 held, 12.4996 counts as the same time and 12.499 as faster. A held -1 gives way to
    // any positive split.
    return Split > 0 && (Held <= 0 || Split < Held - SameSplitSeconds);
}

// The held splits merged with faster ones. An equal run changes nothing,
// so nothing is written, and a held time keeps every digit it was written
// with.
std::vector<double> MergeFaster(const std::vector<double>& Held, const std::vector<double>& Splits)
{
    // Past the end of a list a split reads as -1, so a longer list can add times while trailing
    // unknowns change nothing.
    const auto SplitAt = [](const std::vector<double>& List, size_t Index) { return Index < List.size() ? List[Index] : -1.0; };
    bool bFaster = false;
    for (size_t Index = 0; Index < Splits.size(); ++Index)
        bFaster = bFaster || IsFaster(Splits[Index], SplitAt(Held, Index));
    if (!bFaster)
        return Held;
    // One faster split sends the whole list through the merge, so nearly equal neighbours must be
    // put back afterwards. With {10, 20} held and {9.9998, 19} new, the second entry triggers the
    // merge and the first is restored to 10. The loop relies on a merged list at least as long as
    // Held.
    std::vector<double> Merged = ZvkMergeBestSplits(Held, Splits);
    for (size_t Index = 0; Index < Held.size(); ++Index)
        if (Held[Index] > 0 && !IsFaster(SplitAt(Splits, Index), Held[Index]))
            Merged[Index] = Held[Index];
    return Merged;
}

bool WithinLength(const std::string& Text, size_t Shortest, size_t Longest)
{
    // Both limits are inclusive; a Shortest of 0 admits an empty text, as for the loadout.
    const size_t Length = ZvkCharacterCount(Text);
    return Length >= Shortest && Length <= Longest;
}

// A board element as it is written; no catalogue lookup, so that the
// writer can run it on its own thread.
bool ReadBoardObject(const hv::FZvkJson& Element, FZvkBestSplitBoard& OutBoard)
{
    if (!Element.is_object())
        return false;
    const std::string* Course = ZvkStringMember(Element, "course");
    const std::string* Mode = ZvkStringMember(Element, "mode");
    const hv::FZvkJson* Loadout = ZvkMember(Element, "loadout");
    // A missing loadout is read as empty, but one of another type refuses the board. OutBoard may
    // already be partly filled on a refusal, so callers must discard it.
    if (!Course || !Mode || (Loadout && !Loadout->is_string()) || !ZvkReadUint32(Element, "mapHash", OutBoard.MapHash) ||
        !ZvkReadUint32(Element, "rulesHash", OutBoard.RulesHash))
        return false;
    OutBoard.Course = *Course;
    OutBoard.Mode = *Mode;
    OutBoard.Loadout = Loadout ? Loadout->get<std::string>() : std::string();
    if (!WithinLength(OutBoard.Course, 1, LongestCourse) || !WithinLength(OutBoard.Mode, 1, LongestMode) ||
        !WithinLength(OutBoard.Loadout, 0, LongestLoadout))
        return false;
    OutBoard.Splits.clear();
    // Missing or mistyped splits do not refuse the board. An entry that is no number becomes -1 to
    // keep later checkpoints in place: [3.25, null, 4] gives {3.25, -1, 4}.
    if (const hv::FZvkJson* Splits = ZvkMember(Element, "splits"); Splits && Splits->is_array())
        for (const hv::FZvkJson& Split : *Splits)
        {
            if (OutBoard.Splits.size() == ZvkMostBestSplits)
                break;
            OutBoard.Splits.push_back(Split.is_number() ? ZvkCheckSplitSeconds(Split.get<double>()) : -1.0);
        }
    return true;
}

// A course the catalogue does not know keeps its id when it is a valid
// downloadable id: the course may simply not be on this PC yet.
bool NormalizeLoadedBoard(FZvkBestSplitBoard& Board)
{
    // Kept before ZvkNormalizeBoard gets the board to modify, because the fallback tests the id as
    // it was read.
    const std::string Course = Board.Course;
    if (ZvkNormalizeBoard(Board))
        return true;
    std::string Loadout;
    Board.Mode = ZvkNormalizeModeName(Board.Mode);
    if (!ZvkIsValidCourseId(Course) || Board.Mode.empty() || !ZvkCanonicalLoadout(Board.Loadout, Loadout))
        return false;
    Board.Course = Course;
    Board.Loadout = Loadout;
    return true;
}

hv::FZvkJson SplitsJson(const std::vector<double>& Splits)
{
    hv::FZvkJson Array = hv::FZvkJson::array();
    // Unknown splits become null, which ReadBoardObject turns back into -1.
    for (double Split : Splits)
        Array.push_back(ZvkCheckSplitSeconds(Split) > 0 ? ZvkNumberJson(Split) : hv::FZvkJson(nullptr));
    return Array;
}

hv::FZvkJson NewBoardObject(const FZvkBestSplitBoard& Board)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["course"] = Board.Course;
    Object["mode"] = Board.Mode;
    Object["mapHash"] = Board.MapHash;
    Object["rulesHash"] = Board.RulesHash;
    // An empty loadout is left out, and reading takes the missing member as empty again.
    if (!Board.Loadout.empty())
        Object["loadout"] = Board.Loadout;
    Object["splits"] = SplitsJson(Board.Splits);
    return Object;
}

// Merges one snapshot board into the first matching element, or appends it.
void MergeIntoList(hv::FZvkJson& List, const FZvkBestSplitBoard& Board)
{
    for (hv::FZvkJson& Element : List)
    {
        FZvkBestSplitBoard Written;
        // Elements that cannot be read are passed over and stay in the list as they are.
        if (!ReadBoardObject(Element, Written) || !Written.SameBoard(Board))
            continue;
        const std::vector<double> Merged = MergeFaster(Written.Splits, Board.Splits);
        // Only the splits are replaced, so other members of the element survive. If nothing is
        // faster, the element keeps its exact content.
        if (Merged != Written.Splits)
            Element["splits"] = SplitsJson(Merged);
        return;
    }
    List.push_back(NewBoardObject(Board));
}

bool IsNewerVersion(const hv::FZvkJson& Object)
{
    double Version = 0;
    // A version of 1 is not newer, while 1.5 or 2 is.
    return ZvkFiniteNumber(Object, "version", Version) && Version > 1;
}
}

// The pool is built on the first call. Its argument is evaluated before its constructor runs,
// which gives the order that ThreadsAfterCrypto needs.
hv::FZvkTaskPool& ZvkBestSplitWriterPool()
{
    // One store writes on one thread at a time; the two stores may overlap.
    static hv::FZvkTaskPool Pool(ThreadsAfterCrypto(2));
    return Pool;
}

double ZvkCheckSplitSeconds(double Seconds)
{
    // NaN, infinities, zero, negatives and times over a week all become -1, so callers need only
    // test for a result above 0.
    return std::isfinite(Seconds) && Seconds > 0 && Seconds <= LongestSplit ? Seconds : -1.0;
}

FZvkBestSplits::FZvkBestSplits(std::string InFilePath, std::string InFileName, hv::FZvkTaskPool& InPool)
    : FilePath(std::move(InFilePath)), FileName(std::move(InFileName)), Pool(InPool)
{
}

std::shared_ptr<FZvkBestSplits> FZvkBestSplits::Create(const std::string& FolderPath, const std::string& FileName, hv::FZvkTaskPool& Pool)
{
    // The store has to be owned by a shared_ptr, because its tasks use shared_from_this to keep it
    // alive until they end. Load finishes before the pointer is returned, so no task can exist
    // yet.
    std::shared_ptr<FZvkBestSplits> Store(new FZvkBestSplits(hv::ZvkJoinPath(FolderPath, FileName), FileName, Pool));
    Store->Load();
    return Store;
}

void FZvkBestSplits::Load()
{
    std::shared_ptr<hv::FZvkJson> Object;
    std::string Digest, Message;
    bool bMalformed = false;
    // A file that cannot be read makes the store read-only: it still collects times in memory, but
    // does not write over content it never saw.
    if (!ZvkReadProfileJson(FilePath, ZvkBestSplitsFileLimit, Object, Digest, bMalformed, Message))
    {
        bReadOnly = true;
        ReadOnlyReason = Message;
        return;
    }
    // A damaged file is backed up by the first write.
    if (!Object)
        return;
    // There is no return here: boards from a newer file are still loaded for use, just not written
    // back.
    if (IsNewerVersion(*Object))
    {
        bReadOnly = true;
        ReadOnlyReason = FileName + " was written by a newer build.";
    }
    const hv::FZvkJson* List = ZvkMember(*Object, "boards");
    if (!List || !List->is_array())
        return;
    for (const hv::FZvkJson& Element : *List)
    {
        FZvkBestSplitBoard Board;
        if (!ReadBoardObject(Element, Board) || !NormalizeLoadedBoard(Board))
            continue;
        // Elements that differ in the file may become the same board once normalized, so their
        // splits are joined rather than held twice.
        auto Held = std::find_if(Boards.begin(), Boards.end(), [&](const FZvkBestSplitBoard& Other) { return Other.SameBoard(Board); });
        if (Held == Boards.end())
            Boards.push_back(std::move(Board));
        else
            Held->Splits = ZvkMergeBestSplits(Held->Splits, Board.Splits);
    }
}

// The pointer leads into Boards, so it is good only until a Merge adds a board, which may move the
// whole vector.
const FZvkBestSplitBoard* FZvkBestSplits::FindBoard(const FZvkBoard& Key) const
{
    const auto Found = std::find_if(Boards.begin(), Boards.end(), [&](const FZvkBestSplitBoard& Board) { return Board.SameBoard(Key); });
    return Found == Boards.end() ? nullptr : &*Found;
}

// The result tells whether a held time improved, not whether it reached the file; write errors
// show up in WaitForPendingWrite.
bool FZvkBestSplits::Merge(const FZvkBoard& Key, const std::vector<double>& Splits)
{
    const std::vector<double> Clean = CleanSplits(Splits);
    if (!HasValidTime(Clean))
        return false;
    auto Board = std::find_if(Boards.begin(), Boards.end(), [&](const FZvkBestSplitBoard& Held) { return Held.SameBoard(Key); });
    if (Board == Boards.end())
    {
        // A new board starts without splits, so the valid time checked above always counts as
        // faster and no empty board stays behind. The iterator is taken again because push_back
        // may have moved the elements.
        FZvkBestSplitBoard Added;
        static_cast<FZvkBoard&>(Added) = Key;
        Boards.push_back(std::move(Added));
        Board = Boards.end() - 1;
    }
    std::vector<double> Merged = MergeFaster(Board->Splits, Clean);
    if (Merged == Board->Splits)
        return false;
    Board->Splits = std::move(Merged);
    if (bReadOnly)
        return true;

    // The task gets a copy of all boards and never touches Boards itself. Numbering it here
    // records the order of the merges, whatever order the pool runs the tasks in.
    std::vector<FZvkBestSplitBoard> Snapshot = Boards;
    const uint64_t Generation = ++SnapshotsMade;
    if (Lock.TryLock())
    {
        const bool bStart = HandOver(std::move(Snapshot), Generation);
        Lock.Unlock();
        if (bStart)
            StartWriteTask();
        return true;
    }
    // The lock is busy: a worker hands the snapshot over, so a checkpoint
    // never waits for it.
    ++HandoversQueued;
    Pool.Launch([Self = shared_from_this(), Snapshot = std::move(Snapshot), Generation]() mutable {
        bool bStart = false;
        {
            hv::FZvkScopeLock Guard(Self->Lock);
            bStart = Self->HandOver(std::move(Snapshot), Generation);
            // Lowered under the same lock that publishes the snapshot, so a waiting thread sees
            // either the queued hand-over or the scheduled write.
            --Self->HandoversQueued;
        }
        // Already on a worker, so the write runs here without launching another task.
        if (bStart)
            Self->WriteTask();
    });
    return true;
}

// Call with Lock held. True means the caller must start a WriteTask; false means the snapshot is
// outdated or a running task will pick it up.
bool FZvkBestSplits::HandOver(std::vector<FZvkBestSplitBoard>&& Snapshot, uint64_t Generation)
{
    // If snapshot 5 gets the lock while 4 is still queued, 4 is dropped when it arrives. Nothing
    // is lost, as each snapshot contains all boards.
    if (Generation <= NewestHandedOver)
        return false;
    NewestHandedOver = Generation;
    PendingSnapshot = std::move(Snapshot);
    if (bWriteScheduled)
        return false;
    bWriteScheduled = true;
    return true;
}

void FZvkBestSplits::StartWriteTask()
{
    Pool.Launch([Self = shared_from_this()] { Self->WriteTask(); });
}

void FZvkBestSplits::WriteTask()
{
    for (;;)
    {
        std::vector<FZvkBestSplitBoard> Snapshot;
        {
            hv::FZvkScopeLock Guard(Lock);
            // Finding no snapshot and clearing the flag happen under one lock. A snapshot
            // therefore arrives either in time for this loop or after the flag is down, when
            // HandOver asks for a new task.
            if (!PendingSnapshot)
            {
                bWriteScheduled = false;
                return;
            }
            Snapshot = std::move(*PendingSnapshot);
            PendingSnapshot.reset();
        }
        std::string Message;
        // The file is written without the lock, so further snapshots can be handed over meanwhile.
        const bool bWritten = WriteFile(Snapshot, Message);
        hv::FZvkScopeLock Guard(Lock);
        // A later success clears an earlier error, since its snapshot includes the boards that
        // failed.
        LastWriteError = bWritten ? std::string() : Message;
        WritesDone += bWritten;
    }
}

bool FZvkBestSplits::WriteFile(const std::vector<FZvkBestSplitBoard>& Snapshot, std::string& OutError)
{
    bool bBackedUp = false;
    for (int Attempt = 0; Attempt < WriteAttempts; ++Attempt)
    {
        // The pauses grow from 0.02 to 0.04 and 0.06 seconds.
        if (Attempt > 0)
            SleepSeconds(0.02 * Attempt);
        std::shared_ptr<hv::FZvkJson> Object;
        std::string Digest;
        bool bMalformed = false;
        // Every attempt reads the file again, so the merge and its Digest start from the current
        // content. A failed read ends the call; only a failed write is tried again.
        if (!ZvkReadProfileJson(FilePath, ZvkBestSplitsFileLimit, Object, Digest, bMalformed, OutError))
            return false;
        bMalformed = bMalformed || (Object && ZvkHoldsOnlyMistypedValues(*Object, hv::FZvkJson{{"version", 1}, {"boards", hv::FZvkJson::array()}}));
        // The flag limits the backup to one per call, even if a retry finds the file still
        // damaged.
        if (bMalformed && !bBackedUp)
        {
            if (!ZvkQuarantineMalformedFile(FilePath, OutError))
                return false;
            bBackedUp = true;
        }
        if (Object && IsNewerVersion(*Object))
        {
            OutError = FileName + " was written by a newer build; it is not written over.";
            return false;
        }

        // Starting from the object read keeps top-level members this code does not know.
        hv::FZvkJson Root = Object ? *Object : hv::FZvkJson::object();
        Root["version"] = 1;
        const hv::FZvkJson* Written = ZvkMember(Root, "boards");
        hv::FZvkJson List = Written && Written->is_array() ? *Written : hv::FZvkJson::array();
        for (const FZvkBestSplitBoard& Board : Snapshot)
            if (HasValidTime(Board.Splits))
                MergeIntoList(List, Board);
        Root["boards"] = std::move(List);
        if (ZvkWriteProfileJson(FilePath, Root, ZvkBestSplitsFileLimit, Digest, OutError))
            return true;
    }
    return false;
}

// False means either that the time ran out or that the last write failed. A store with nothing
// pending and no error returns true at once.
bool FZvkBestSplits::WaitForPendingWrite(double TimeoutSeconds)
{
    const double Start = SteadySeconds();
    for (;;)
    {
        {
            hv::FZvkScopeLock Guard(Lock);
            // All three are needed: a snapshot may still sit in a queued task, wait in
            // PendingSnapshot, or be in the middle of being written.
            if (!bWriteScheduled && !PendingSnapshot && HandoversQueued == 0)
                return LastWriteError.empty();
        }
        if (SteadySeconds() > Start + TimeoutSeconds)
            return false;
        SleepSeconds(0.002);
    }
}
