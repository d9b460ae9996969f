#pragma once

#include "Game/Demos/Public/Slots/ZvkDemoUploadLobby.h"
#include "Game/Demos/Public/Slots/ZvkDemos.h"
#include "Game/Demos/Public/ZvkDemoRecorder.h"
#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Game/Profile/Public/ZvkRunHistory.h"

#include <memory>
#include <optional>
#include <string>

class AZvkPawn;

// The pawn's demos: every attempt recorded with its pre-roll and tail, a
// finished attempt filed as its board's best on the task pool, and the
// filed demos offered to the lobby one at a time. Game thread only.
class FZvkGameDemos final : public IZvkDemos, public std::enable_shared_from_this<FZvkGameDemos>
{
public:
    FZvkGameDemos(AZvkPawn& InPawn, std::shared_ptr<IZvkDemoUploadLobby> InLobby);

    void RecordFrame(const zvk_usercmd& Command, const zvk_player_state& State, uint32_t TimerEvents, uint64_t Tick) override;
    void RestartRecording() override;
    bool MarkSegmented() override;
    FZvkDemoSnapshot TakeSnapshot() override;
    bool RestoreSnapshot(const FZvkDemoSnapshot& Snapshot) override;
    FZvkDemoRecordingPosition GetRecordingPosition() const override;
    bool RewindRecording(int64_t TargetFrame, int32_t Generation, bool bToPreRoll) override;
    FZvkFinishedDemo FinishedDemo() const override;
    bool IsPlaying() const override;
    void TickPlayback(float DeltaSeconds) override;
    void PumpUploads() override;
    void ReleaseOnEndPlay() override;
    void StopUploads() override;
    bool OpenFolder(std::string& OutMessage) override;

    // The 17th shot of a tick is dropped.
    void RecordShot(const float End[3], int32_t Gun, bool bHit) override;
    const FZvkDemoRecorder& Recorder() const { return *Held; }
    FZvkDemoRecorder& Recorder() { return *Held; }
    // The upload result as the lobby reports it.
    void OnArchiveResult(const std::string& Id, bool bOk, const std::string& Reason);

private:
    bool MayRecord() const;
    // The board the pawn races on now, as the recorder keys it.
    const std::string& CurrentBoardKey() const;
    int32_t CommandMs() const;
    FZvkDemoMeta StartMeta() const;
    // The tick's frame, valid until the next tick's, but for its player
    // state: the recorder codes the tick's own.
    const FZvkDemoFrame& BuildFrame(const zvk_usercmd& Command, const zvk_player_state& State, uint64_t Tick, bool bFinishTick);
    void DecideFiling(uint64_t Tick);
    // These four are asked every tick or frame and have work on few: each
    // tells so where it is asked, and only the work, with its folder and
    // its texts, is a call.
    void CollectSaves()
    {
        if (Held->HasSavesOrCompleted())
            CollectEndedSaves();
    }
    void CollectEndedSaves();
    // The recorder's completed demos onto workers, if any wait.
    void StartPendingSaves()
    {
        if (Held->CompletedCount() > 0)
            LaunchPendingSaves();
    }
    void LaunchPendingSaves();
    // The finished attempt's early save, once.
    void StartEarlySave()
    {
        if (Held->AwaitsEarlySave())
            LaunchEarlySave();
    }
    void LaunchEarlySave();
    // The folder's repair, launched once, and the best times read again
    // once it is done.
    void StartRetirementOnce()
    {
        if (!bRetirementStarted || Retirement.IsValid())
            StepRetirement();
    }
    void StepRetirement();
    void PumpLobby();
    void TakeScanResult();
    double Now() const;

    AZvkPawn& Pawn;
    std::shared_ptr<IZvkDemoUploadLobby> Lobby;
    std::unique_ptr<FZvkDemoRecorder> Held;
    std::string Folder;

    hv::FZvkTask Retirement;
    bool bRetirementStarted = false;
    bool bHandlerBound = false;
    bool bRefusalBound = false;
    std::string ServerKey;
    std::string UploadingEntry;
    double NextScan = 0.0;
    hv::FZvkTask Scan;
    std::shared_ptr<FZvkPendingUpload> ScanResult;

    // The board key last made, the board it was made of and its style.
    mutable std::optional<FZvkBoard> KeyedBoard;
    mutable uint32_t KeyedStyle = 0;
    mutable std::string KeptBoardKey;
    // Keys made so far, and how many there were when the recorder's key
    // last matched the kept one: the same key matches again with no compare.
    mutable uint64_t BoardKeysMade = 0;
    uint64_t RecorderKeyMatched = 0;
    FZvkDemoFrame Building;
};
