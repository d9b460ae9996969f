/*
 * Records attempts frame by frame and saves the finished ones on the task pool. RecordFrame keeps
 * a ring of recent frames even when no attempt runs; Begin copies it in as the pre-roll,
 * MarkFinished starts a tail, and CompleteArchive then moves the attempt to the Completed queue.
 * StartEarlySave can save a copy during the tail, and StartSaves launches the full save, which
 * waits for the early one. Tasks work on their captured job, result and mark, not on the
 * recorder's members. Routes and EarlySaves find their attempt by its lower-cased id.
 */
#include "Game/Demos/Public/ZvkDemoRecorder.h"

#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Game/Demos/Store/ZvkDemoStreamMark.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

// Lower-cased because ZvkIsDemoId, which the meta reader applies, refuses capital hex digits.
std::string ZvkNewDemoId()
{
    return hv::ZvkLowerAscii(hv::FZvkGuid::NewGuid().ToDigits());
}

namespace
{
// One body for whole archives and block-packed recordings. Streams is empty for an archive; for a
// recording it passes on the mark to fill and the mark of an earlier save, either of which may be
// null.
template <typename TDemo, typename... TStreams>
FZvkDemoSaveResult RunDemoSave(const TDemo& Archive, const FZvkDemoUploadRoute& Route, const std::string& Folder, TStreams... Streams)
{
    FZvkDemoSaveResult Result;
    Result.Id = Archive.Meta.Id;
    Result.Server = Route.Server;
    Result.Identity = Route.Identity;
    FZvkPersonalBestFiled Filed;
    const FZvkPendingEntry Entry{Result.Id, std::string(), Route.Server, Route.Identity};
    Result.bSaved = ZvkSavePersonalBestDemo(Archive, Folder, Filed, &Entry, Streams...);
    Result.SavedPath = Filed.SavedPath;
    Result.Message = Filed.Message;
    Result.bNotABest = Filed.Status == EZvkPersonalBestFiling::NotBetter;
    return Result;
}
}

FZvkDemoSaveResult ZvkRunDemoSave(const FZvkDemoArchive& Archive, const FZvkDemoUploadRoute& Route, const std::string& Folder)
{
    return RunDemoSave(Archive, Route, Folder);
}

FZvkDemoSaveResult ZvkRunDemoSave(const FZvkDemoRecording& Recording, const FZvkDemoUploadRoute& Route, const std::string& Folder,
                                  FZvkDemoStreamMark* OutMark, const FZvkDemoStreamMark* After)
{
    return RunDemoSave(Recording, Route, Folder, OutMark, After);
}

FZvkDemoRecorder::FZvkDemoRecorder() = default;

void FZvkDemoRecorder::Configure(int32_t TickMs)
{
    Clear();
    RingWrite = 0;
    RingCount = 0;
    // The tick ends up between 1 and 100 ms, which is also the range the meta reader accepts.
    Tick = std::min(TickMs, 100);
    if (Tick < 2)
        Tick = 1;
    // Rounded up, so that the slots together cover at least the whole pre-roll time.
    Ring.assign(static_cast<size_t>((Tick + ZvkDemoPreRollMs - 1) / Tick), {});
    ++Generation;
    FrameCounter = 0;
}

void FZvkDemoRecorder::Clear()
{
    // An attempt in its tail is queued, never lost.
    CompleteArchive();
    SnapshotHead.reset();
    Archive = FZvkDemoRecording{};
    bRecording = false;
    bFinished = false;
    TailMsLeft = 0;
    Stop.clear();
}

void FZvkDemoRecorder::Begin(const FZvkDemoMeta& Meta)
{
    // Comes before Archive is filled, so that an earlier attempt still in its tail is queued and
    // not overwritten.
    Clear();
    if (Ring.empty())
        Configure(Meta.TickMs);
    Archive.Meta = Meta;
    // The ring's tick replaces the caller's, because the pre-roll frames copied below were kept at
    // that rate.
    Archive.Meta.TickMs = Tick;
    // The pre-roll fills frames 0 to RingCount - 1, so the run's own first frame lands at this
    // index.
    Archive.Meta.StartFrame = RingCount;
    Archive.Meta.FinishFrame = -1;
    Archive.Meta.Id = ZvkNewDemoId();
    Archive.Meta.CreatedAt = hv::FZvkDateTime::UtcNow().ToIso8601();
    for (int32_t Index = 0; Index < RingCount; ++Index)
        Archive.Frames.Append(RingPayload(Index));
    bRecording = true;
}

const std::vector<uint8_t>& FZvkDemoRecorder::RingPayload(int32_t Index) const
{
    const int32_t Slots = static_cast<int32_t>(Ring.size());
    // Index 0 is the oldest frame kept. With 10 slots, all filled, and RingWrite at 3, it gives (3
    // - 10 + 0 + 10) % 10 = 3, the slot to be overwritten next. Adding Slots keeps the left side
    // of % from going negative.
    return Ring[static_cast<size_t>((RingWrite - RingCount + Index + Slots) % Slots)];
}

void FZvkDemoRecorder::PushRing(std::vector<uint8_t> Payload)
{
    Ring[static_cast<size_t>(RingWrite)] = std::move(Payload);
    AdvanceRing();
}

void FZvkDemoRecorder::AdvanceRing()
{
    RingWrite = (RingWrite + 1) % static_cast<int32_t>(Ring.size());
    RingCount = std::min(RingCount + 1, static_cast<int32_t>(Ring.size()));
}

bool FZvkDemoRecorder::FitsLimits(size_t PayloadLength) const
{
    // The 4 is the length that precedes each payload in the archive's layout.
    return Archive.FrameCount() < Limits.Frames && Archive.Frames.DataLength() + PayloadLength + 4 <= Limits.FrameData;
}

void FZvkDemoRecorder::RecordFrame(const FZvkDemoFrame& Frame)
{
    RecordFrame(Frame, Frame.PlayerState);
}

void FZvkDemoRecorder::RecordFrame(const FZvkDemoFrame& Frame, const zvk_player_state& State)
{
    // A ring that was never configured takes its tick from the first frame, or 8 ms where the
    // command names none.
    if (Ring.empty())
        Configure(Frame.Command.msec < 1 ? 8 : Frame.Command.msec);
    // Kept from the start because CompleteArchive may clear bFinished further down, while the ring
    // still has to be given this frame as it came in.
    const bool bTail = bFinished;
    // The frame is coded into the pre-roll's next slot, whose room it takes
    // over; the slot keeps what it held until a frame codes whole.
    std::vector<uint8_t>& Slot = Ring[static_cast<size_t>(RingWrite)];
    const std::vector<uint8_t>* Payload = &Slot;
    bool bCoded = false;
    if (bTail)
    {
        // The tail shows the final time.
        FZvkDemoFrame Kept = Frame;
        Kept.RunSeconds = Archive.Meta.Seconds;
        Kept.RunState = 2;
        Kept.Hud.LastText.clear();
        Kept.Hud.LastNumber = -1.0;
        bCoded = ZvkEncodeDemoFrame(Kept, State, TailPayload);
        Payload = &TailPayload;
    }
    else
        bCoded = ZvkEncodeDemoFrame(Frame, State, Slot);
    if (!bCoded)
    {
        // A bad frame in the tail only cuts the tail short, and the finished run is still queued.
        // Before the finish it spoils the attempt. Either way the ring does not advance.
        if (bFinished)
            CompleteArchive();
        else if (bRecording)
            Stop = "A recorded demo frame was invalid; this attempt cannot be saved.";
        ++FrameCounter;
        return;
    }
    if (bRecording && Stop.empty())
    {
        if (FitsLimits(Payload->size()))
        {
            Archive.Frames.Append(*Payload);
            // The tail runs down by one tick for each frame appended, and the frame that uses it
            // up is still part of the attempt.
            if (bFinished && (TailMsLeft -= Tick) <= 0)
                CompleteArchive();
        }
        else if (bFinished)
            CompleteArchive();
        else
        {
            Stop = "This run exceeded the demo recording limit; its time is unaffected.";
            // The frames are freed at once, but bRecording stays set; the text in Stop is what
            // keeps further frames out and makes MarkFinished refuse.
            Archive.Frames.Clear();
        }
    }
    // The pre-roll keeps the frame as it came in, not the tail's copy.
    if (bTail && !ZvkEncodeDemoFrame(Frame, State, Slot))
        Slot = TailPayload;
    AdvanceRing();
    ++FrameCounter;
}

// The last frame recorded becomes the finish, so the finishing tick must go through RecordFrame
// first. At least two frames are needed from StartFrame on: with a start of 250 there must be 252,
// which puts the finish at 251. A second call returns true and changes nothing.
bool FZvkDemoRecorder::MarkFinished(double Seconds, bool bEligible, bool bPersonalBest, bool bRecord)
{
    if (bFinished)
        return true;
    if (!bRecording || !Stop.empty() || Archive.Meta.StartFrame + 1 >= Archive.FrameCount())
        return false;
    Archive.Meta.bRecord = bRecord;
    Archive.Meta.FinishFrame = Archive.FrameCount() - 1;
    Archive.Meta.Seconds = Seconds;
    Archive.Meta.bEligible = bEligible;
    Archive.Meta.bPersonalBest = bPersonalBest;
    bFinished = true;
    bEarlySaved = false;
    TailMsLeft = ZvkDemoTailMs;
    return true;
}

// Throws the finished attempt away where Clear would queue it. An early save already launched is
// not stopped, and its result still comes out of CollectSaves.
void FZvkDemoRecorder::DropFinished()
{
    if (!bFinished)
        return;
    Routes.erase(hv::ZvkLowerAscii(Archive.Meta.Id));
    EarlySaves.erase(hv::ZvkLowerAscii(Archive.Meta.Id));
    Archive = FZvkDemoRecording{};
    bRecording = false;
    bFinished = false;
    TailMsLeft = 0;
    Stop.clear();
}

void FZvkDemoRecorder::StartEarlySave(const std::string& Folder)
{
    if (!bFinished || bEarlySaved)
        return;
    bEarlySaved = true;
    FZvkDemoUploadRoute Route;
    // The route is copied and left in the map, because StartSaves looks it up again for the full
    // save.
    if (const auto Found = Routes.find(hv::ZvkLowerAscii(Archive.Meta.Id)); Found != Routes.end())
        Route = Found->second;
    auto Result = std::make_shared<FZvkDemoSaveResult>();
    // The copy shares the packed blocks, which never change, so the tail can go on being recorded
    // while the task reads it.
    auto Job = std::make_shared<FZvkDemoRecording>(Archive);
    // The mark is the task's own until it is done.
    auto Mark = std::make_shared<FZvkDemoStreamMark>();
    hv::FZvkTask Task =
        hv::FZvkTaskPool::Get().Launch([Job, Route, Folder, Result, Mark] { *Result = ZvkRunDemoSave(*Job, Route, Folder, Mark.get()); });
    Saves.push_back(FZvkDemoSave{Task, Result});
    EarlySaves[hv::ZvkLowerAscii(Archive.Meta.Id)] = FZvkEarlyDemoSave{Task, Mark};
}

// Does nothing unless the run has finished, which lets Clear call it at any time; an unfinished
// attempt is never queued.
void FZvkDemoRecorder::CompleteArchive()
{
    if (!bFinished)
        return;
    Completed.push_back(std::move(Archive));
    Archive = FZvkDemoRecording{};
    bRecording = false;
    bFinished = false;
    bEarlySaved = false;
    TailMsLeft = 0;
    Stop.clear();
}

// Takes the oldest attempt out of the queue, so StartSaves will not save it; its route and early
// save stay in their maps.
bool FZvkDemoRecorder::PopCompletedArchive(FZvkDemoArchive& OutArchive)
{
    if (Completed.empty())
        return false;
    OutArchive = Completed.front().ToArchive();
    Completed.erase(Completed.begin());
    return true;
}

void FZvkDemoRecorder::StartSaves(const std::string& Folder)
{
    // Attempts beyond the limit wait in Completed until a later call finds room, which
    // CollectSaves makes by removing ended saves.
    while (Saves.size() < ZvkDemoMaxSavesInFlight && !Completed.empty())
    {
        FZvkDemoRecording Next = std::move(Completed.front());
        Completed.erase(Completed.begin());
        FZvkDemoUploadRoute Route;
        if (const auto Found = Routes.find(hv::ZvkLowerAscii(Next.Meta.Id)); Found != Routes.end())
        {
            Route = std::move(Found->second);
            Routes.erase(Found);
        }
        // Stays at its default when no early save was made, and the full save is then handed a
        // null mark unless the default holds one.
        FZvkEarlyDemoSave Early;
        if (const auto Found = EarlySaves.find(hv::ZvkLowerAscii(Next.Meta.Id)); Found != EarlySaves.end())
        {
            Early = std::move(Found->second);
            EarlySaves.erase(Found);
        }
        auto Result = std::make_shared<FZvkDemoSaveResult>();
        auto Job = std::make_shared<FZvkDemoRecording>(std::move(Next));
        hv::FZvkTask Task = hv::FZvkTaskPool::Get().Launch([Job, Route, Folder, Result, Early] {
            // The early save's file is read only once it is done. The pool
            // runs its tasks in launch order, so that save, launched first,
            // has ended or runs on another worker (or ran within its launch
            // where there is none): the wait cannot hold this worker for
            // ever. It comes before the demo files lock, which that save
            // takes.
            Early.Task.Wait();
            *Result = ZvkRunDemoSave(*Job, Route, Folder, nullptr, Early.Mark.get());
        });
        Saves.push_back(FZvkDemoSave{Task, Result});
    }
}

std::vector<FZvkDemoSaveResult> FZvkDemoRecorder::CollectSaves()
{
    std::vector<FZvkDemoSaveResult> Ended;
    // Walks backwards so that an erase does not shift the entries still to be visited; the results
    // therefore come out latest launched first.
    for (size_t Index = Saves.size(); Index-- > 0;)
    {
        if (!Saves[Index].Task.IsDone())
            continue;
        Ended.push_back(std::move(*Saves[Index].Result));
        Saves.erase(Saves.begin() + static_cast<std::ptrdiff_t>(Index));
    }
    return Ended;
}

// Waits for launched saves only: attempts still in Completed are not started, and the results stay
// until CollectSaves takes them.
void FZvkDemoRecorder::WaitForSaves()
{
    for (const FZvkDemoSave& Save : Saves)
        Save.Task.Wait();
}

void FZvkDemoRecorder::RebuildBestTimes(const std::string& Folder)
{
    BestTimes.clear();
    for (const FZvkDemoInfo& Info : ZvkListBestDemos(Folder))
        BestTimes[hv::ZvkLowerAscii(ZvkDemoBoardKey(Info))] = ZvkWholeMilliseconds(Info.Meta.Seconds);
}

// Gives -1 when the board has no demo; the times are those of the last RebuildBestTimes.
int64_t FZvkDemoRecorder::BestDemoMilliseconds(const std::string& BoardKey) const
{
    const auto Found = BestTimes.find(hv::ZvkLowerAscii(BoardKey));
    return Found == BestTimes.end() ? -1 : Found->second;
}

// Has to come before the save is started, since a save that finds no route runs with a default
// one. A second route for the same id replaces the first.
void FZvkDemoRecorder::RouteUpload(const std::string& Id, FZvkDemoUploadRoute Route)
{
    Routes[hv::ZvkLowerAscii(Id)] = std::move(Route);
}
