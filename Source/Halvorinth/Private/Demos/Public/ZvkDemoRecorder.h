#pragma once

#include "Game/Demos/Public/ZvkDemoArchive.h"
#include "Game/Demos/Public/ZvkDemoSnapshot.h"
#include "Game/Demos/Store/ZvkDemoFrameBlocks.h"
#include "Platform/Public/Services/ZvkTaskPool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Where a finished attempt's upload should go.
struct FZvkDemoUploadRoute
{
    std::string Server;
    std::string Identity;
};

// What a save task hands back to the game thread.
struct FZvkDemoSaveResult
{
    std::string Id;
    std::string SavedPath;
    std::string Message;
    std::string Server;
    std::string Identity;
    bool bSaved = false;
    bool bNotABest = false;
};

// A save task under way and the result it fills.
struct FZvkDemoSave
{
    hv::FZvkTask Task;
    std::shared_ptr<FZvkDemoSaveResult> Result;
};

struct FZvkDemoStreamMark;

// An attempt's save before its tail, and where its file's stream may be
// taken up, once the task is done.
struct FZvkEarlyDemoSave
{
    hv::FZvkTask Task;
    std::shared_ptr<FZvkDemoStreamMark> Mark;
};

inline constexpr int32_t ZvkDemoPreRollMs = 5000;
inline constexpr int32_t ZvkDemoTailMs = 4000;
inline constexpr size_t ZvkDemoMaxSavesInFlight = 4;

// 32 lower-case hex digits of a fresh GUID.
std::string ZvkNewDemoId();

// Files a finished attempt as its board's best and queues its upload in
// Pending; runs on the task pool.
FZvkDemoSaveResult ZvkRunDemoSave(const FZvkDemoArchive& Archive, const FZvkDemoUploadRoute& Route, const std::string& Folder);
// A recording's file may leave OutMark, or take up After's file, as
// ZvkSavePersonalBestDemo does.
FZvkDemoSaveResult ZvkRunDemoSave(const FZvkDemoRecording& Recording, const FZvkDemoUploadRoute& Route, const std::string& Folder,
                                  FZvkDemoStreamMark* OutMark = nullptr, const FZvkDemoStreamMark* After = nullptr);

// The attempt under way, its 5-second pre-roll and its 4-second tail, and
// the finished attempts waiting to be saved. Game thread only; the save
// tasks work on archives moved out of it.
class FZvkDemoRecorder
{
public:
    FZvkDemoRecorder();

    void Configure(int32_t TickMs);
    void Clear();
    void Begin(const FZvkDemoMeta& Meta);
    void RecordFrame(const FZvkDemoFrame& Frame);
    // The same frame with State for its player state.
    void RecordFrame(const FZvkDemoFrame& Frame, const zvk_player_state& State);
    bool MarkFinished(double Seconds, bool bEligible, bool bPersonalBest, bool bRecord);
    // The finished attempt is not filed at all: its run was refused.
    void DropFinished();
    // Files the finished attempt as it stands, once, before its tail is in:
    // a game stopped during the tail keeps the demo without it, and the
    // whole one replaces it when the tail is complete, going on from that
    // file's stream instead of deflating the run again.
    void StartEarlySave(const std::string& Folder);
    void CompleteArchive();
    bool PopCompletedArchive(FZvkDemoArchive& OutArchive);

    // Launches save tasks for completed archives, at most four in flight.
    void StartSaves(const std::string& Folder);
    // Results of the saves that have ended, oldest launch last.
    std::vector<FZvkDemoSaveResult> CollectSaves();
    void WaitForSaves();
    bool HasSavesOrCompleted() const { return !Saves.empty() || !Completed.empty(); }

    void RebuildBestTimes(const std::string& Folder);
    // The best demo's whole milliseconds on the board, or -1.
    int64_t BestDemoMilliseconds(const std::string& BoardKey) const;

    void RouteUpload(const std::string& Id, FZvkDemoUploadRoute Route);

    // Practice save points and the rewind: a snapshot of the recording, the
    // recording continued from one, and the last frames taken back. Each
    // refusal leaves the recording as it was.
    FZvkDemoSnapshot TakeSnapshot();
    bool RestoreFromSnapshot(const FZvkDemoSnapshot& Snapshot);
    bool DropFrames(int64_t Count, bool bToPreRoll);
    bool MarkSegmented();
    FZvkDemoRecordingPosition RecordingPosition() const;
    // Live snapshot bytes, 4 counted for each frame's offset.
    int64_t SnapshotBytes() const { return *SnapshotByteCounter; }

    const FZvkDemoRecording& InProgress() const { return Archive; }
    bool IsRecording() const { return bRecording; }
    bool IsFinished() const { return bFinished; }
    // Finished, and its early save not yet started.
    bool AwaitsEarlySave() const { return bFinished && !bEarlySaved; }
    const std::string& StopReason() const { return Stop; }
    int32_t TickMs() const { return Tick; }
    int32_t PreRollSlots() const { return static_cast<int32_t>(Ring.size()); }
    int32_t PreRollCount() const { return RingCount; }
    int64_t FramesOffered() const { return FrameCounter; }
    size_t CompletedCount() const { return Completed.size(); }

    // An attempt's caps; tests make them small.
    struct FLimits
    {
        int32_t Frames = ZvkDemoMaxFrames;
        uint64_t FrameData = ZvkDemoMaxFrameData;
    };
    FLimits Limits;
    // The board the recorder records for; a change reconfigures it.
    std::string BoardKey;
    bool bStopNoticeShown = false;
    std::vector<FZvkDemoShot> PendingShots;

private:
    bool FitsLimits(size_t PayloadLength) const;
    bool CanCut() const { return bRecording && !bFinished && Stop.empty(); }
    // The pre-roll's frames oldest first, Index below RingCount.
    const std::vector<uint8_t>& RingPayload(int32_t Index) const;
    void PushRing(std::vector<uint8_t> Payload);
    // Steps past the slot just written.
    void AdvanceRing();
    void StepRingBack(int64_t Frames);

    int64_t FrameCounter = 0;
    int32_t Generation = 0;
    int32_t Tick = 8;
    int32_t RingWrite = 0;
    int32_t RingCount = 0;
    std::vector<std::vector<uint8_t>> Ring;
    // The tail's frames, coded here since the pre-roll keeps another copy.
    std::vector<uint8_t> TailPayload;
    FZvkDemoRecording Archive;
    bool bRecording = false;
    bool bFinished = false;
    bool bEarlySaved = false;
    int32_t TailMsLeft = 0;
    std::vector<FZvkDemoRecording> Completed;
    std::string Stop;
    std::vector<FZvkDemoSave> Saves;
    // By lower-case demo id, until the attempt's whole save is launched.
    std::map<std::string, FZvkEarlyDemoSave> EarlySaves;
    std::map<std::string, FZvkDemoUploadRoute> Routes;
    std::map<std::string, int64_t> BestTimes;
    FZvkDemoSnapshot SnapshotHead;
    std::shared_ptr<int64_t> SnapshotByteCounter = std::make_shared<int64_t>(0);
};
