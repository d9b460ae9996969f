#pragma once

#include "Game/Pawn/Practice/ZvkPracticeServer.h"
#include "Game/Pawn/Practice/ZvkPracticeStore.h"
#include "Game/Pawn/Practice/ZvkSavePoint.h"
#include "Game/Pawn/Practice/ZvkSavedPositionStack.h"
#include "Game/Pawn/Practice/ZvkSavedPositions.h"
#include "Game/Pawn/Practice/ZvkTasState.h"
#include "Game/Pawn/Public/Slots/ZvkPracticeTools.h"
#include "Game/Pawn/Public/ZvkRunSnapshot.h"
#include "Game/Profile/Public/ZvkRunHistory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AZvkPawn;
struct FZvkMotionFlags;

// The motion a restored state shows: grounded and surfing as the state has
// them, and nothing latched since the last read.
void ZvkRestoreMotionFlags(FZvkMotionFlags& Flags, const zvk_player_state& State);

// The pawn's practice tools. The pawn owns it through its practice slot;
// it reaches back into the pawn's run state, which it changes only here.
class FZvkPractice final : public IZvkPracticeTools, public IZvkSavedPositions
{
public:
    explicit FZvkPractice(AZvkPawn& InPawn);

    void ToggleNoclip(int32_t bOn) override;
    void ControlFrame(float DeltaSeconds, int64_t& InOutMicroseconds, float& InOutTurnSeconds) override;
    void TickFrame(float DeltaSeconds) override;
    void FlyNoclip(float DeltaSeconds) override;
    void AfterFrame(float DeltaSeconds, int32_t TicksRun) override;
    void AfterTick() override;
    bool PlaceRestart(bool bNewCourse, bool bMayUseSavePoint, float InOutOrigin[3], float& InOutPitch, float& InOutYaw) override;
    bool RunMayFilePersonalBest() const override;
    void SubmitSegmentedRun(double Seconds, const std::vector<double>& Splits, const FZvkRunSpeedStats& Speeds) override;
    void OnSavePointPressed() override;
    void OnSavePointReleased() override;
    void OnTasSlowPressed() override;
    void OnTasPausePressed() override;
    void OnTasStepPressed() override;
    void OnTasStepReleased() override;
    void OnTasRewindPressed() override;
    void OnTasRewindReleased() override;
    void ReleaseTasPause() override;
    bool HandleCommand(const std::string& Name, const std::string& Arguments, std::string& OutReply) override;
    std::string GetTasHudText() const override;
    FZvkSavePointHud GetSavePointHud() const override;
    const FZvkTasHold* GetTasHold() const override;

    // The frozen online state: taken when a tool is first used online, kept
    // while one is in use and a second after.
    void UpdateTasHold();
    bool IsTasHoldActive() const { return Tas.bHoldActive; }
    void SetHudReadout(std::shared_ptr<IZvkHudReadout> Readout);

    // Tool-assisted tools.
    bool CheckTasAllowed(std::string& OutReason, bool bNeedsMovement) const;
    void MarkRunAsTas();
    // A timed run a tool touched goes on as a segmented run while the demo
    // keeps recording; otherwise it stops counting.
    void MakeRunSegmented();
    void SetTasPaused(bool bPause);
    bool IsTasPaused() const { return Tas.bPaused; }
    float GetTimescale() const { return RunTimescale; }
    // How fast the run's presentation goes: 0 while paused or rewinding.
    float GetTasTimeScale() const override;
    void SetTimescale(float Scale);
    // This frame's simulation microseconds, turning seconds and rewinds.
    void ComputeFrameStep(float DeltaSeconds, int64_t& OutMicros, float& OutScaledSeconds, int32_t& OutRewindTicks);
    void ReleaseTasKeys();
    void ResetTasState();

    // Rewind history.
    void PushRewindSnapshot();
    int32_t RewindTicks(int32_t N);
    void ClearRewindHistory();
    // Whether the history was kept of this run on World, the collision world
    // the caller already holds.
    bool IsRewindHistoryCurrent(const zvk_world* World) const;
    const FZvkRewindBuffer& GetHistory() const { return Tas.History; }
    void CaptureRunMarks(FZvkRunSnapshotMarks& Out) const;
    void RestoreRunSnapshot(const FZvkRunSnapshot& Snapshot);

    // Save point.
    bool SetSavePoint(std::string& OutMessage) override;
    bool ClearSavePoint() override;
    void TickSavePoint(float DeltaSeconds);
    const FZvkSavePoint& GetSavePoint() const { return SavePoint; }
    FZvkSavePointSpot MakeSpotQuery() const;
    // The first key bound to SavePoint, as the HUD names it. Read for every
    // race view: named again only when the preferences change.
    const std::string& GetSavePointKeyName() const;

    // The practice file keeps the save point of every board. Asked every
    // frame: the key is made again only when one of its parts changes.
    const std::string& GetPracticeBoardKey() const;
    void SavePracticePoint();
    void LoadPracticePoint();
    const FZvkPracticeStore& GetPracticeStore() const { return Store; }

    float GetNoclipSpeed() const { return NoclipSpeed; }

    // Saved positions.
    bool CheckPracticePositions(std::string& OutReason) const;
    bool SavePosition(std::string& OutMessage);
    bool RestorePosition(std::string& OutMessage);
    void SavePosition() override;
    void RestorePosition() override;
    bool UndoSavedPosition(std::string& OutMessage) override;
    void DropSavedPositions() override;
    const FZvkSavedPositionStack& GetSavedPositions() const { return Positions; }

    // The scoreboard shows the segmented board while a run goes on as one.
    void ShowSegmentedBoard();
    void RefreshSegmentedRecords();
    bool IsSegmentedBoardShown() const { return bSegmentedBoard; }
    // The player's own switch: a restart leaves it as it is.
    void ToggleSegmentedBoard();

    // The joined server's side of the save point: the null form offline.
    void SetServer(std::shared_ptr<IZvkPracticeServer> InServer);
    // Once a frame: asks for the server's state of the board, or sends the
    // local change, when due.
    void SyncPracticePoint();
    // A personal_state message the lobby client passed on.
    void HandleSavePointReply(const hv::FZvkJson& Message);
    const std::string& GetPendingRequestId() const { return PendingRequestId; }
    // The current board as the server names it.
    hv::FZvkJson MakePracticeBoardJson() const;

    // Run marks the tools leave until the next restart.
    bool bSavePointStart = false;
    bool bNoclipUsed = false;

private:
    void PrepareHistory();
    bool IsTasToolActive() const;
    void CaptureTasHold();
    // The file of the identity loaded now; a new file begins a new sync cycle.
    void EnsurePracticeStore();
    void ForgetSyncCycle();
    // Whether Key, the board key now, is the one whose point was last looked
    // up or saved: the texts are not compared while the key has not moved
    // since, as this is asked every frame without a save point.
    bool IsLoadedKey(const std::string& Key) const;
    void NoteLoadedKey(const std::string& Key);
    void ForgetLoadedKey();
    void ShowSavePointMessage(const std::string& Message, int32_t Kind);
    // Sets the save point there, on the current board.
    void StampSavePoint(const float Origin[3], float Pitch, float Yaw);
    std::string ReplySlowMotion();
    void AnswerTasCommand(const std::string& Name, const std::string& Arguments, std::string& OutReply);
    // Shared by a rewind and a restored position: the state becomes the
    // simulation's, and the run time goes on from the captured tick.
    void ResetSavePointHold();
    void PutBackPlayerState(const zvk_player_state& State);
    void PutBackTimer(const zvk_timer& Saved, uint64_t CapturedTick);
    // What a restored moment shows and plays: the view, the motion read by
    // the state lines and the figure, the sounds, jump speeds and the ghost.
    void PresentRestoredState(uint64_t CapturedTick);
    void ClearSegmentedBoard();
    FZvkBoardKey MakeBoardKey() const;
    bool ServerTakesPart() const;

    AZvkPawn& Pawn;
    float NoclipSpeed = 0.0f;
    FZvkTasState Tas;
    float RunTimescale = 1.0f;
    double RunTimescaleCarry = 0.0;
    // A rewind's packed snapshot and the whole image made from it.
    std::vector<uint8_t> Packed;
    std::vector<uint8_t> Image;
    std::unique_ptr<FZvkRunSnapshot> Scratch;

    FZvkSavePoint SavePoint;
    FZvkPracticeStore Store;
    bool bStoreOpened = false;
    std::string LoadedKey;
    // The KeyTextRevision LoadedKey was taken at; 0 while it was not taken
    // from the key.
    uint64_t LoadedKeyRevision = 0;
    bool bSavePointKeyDown = false;
    bool bSavePointHoldUsed = false;
    float SavePointHoldSeconds = 0.0f;
    std::string SavePointMessage;
    float SavePointMessageAge = -1.0f;
    int32_t SavePointMessageKind = 0;
    // The save point key's name and the preferences revision it was named in.
    mutable uint64_t SavePointKeyRevision = 0;
    mutable std::string SavePointKeyName;

    FZvkSavedPositionStack Positions;
    bool bSegmentedBoard = false;
    bool bSegmentedBoardChanged = false;

    std::shared_ptr<IZvkPracticeServer> Server = std::make_shared<FZvkNullPracticeServer>();
    std::shared_ptr<IZvkHudReadout> HudReadout = std::make_shared<FZvkNullHudReadout>();
    // The board key's parts as they were when KeyText was made of them,
    // with the style and loadout that named them.
    mutable std::optional<FZvkBoard> KeyedBoard;
    mutable uint32_t KeyedStyle = 0;
    mutable uint32_t KeyedLoadout = 0;
    mutable std::string KeyText;
    // Moves on whenever KeyText comes to read otherwise, so that a holder of
    // the key compares the text only after it moved.
    mutable uint64_t KeyTextRevision = 0;
    // The practice file's path, and what it was made of.
    std::string StorePath;
    std::string StorePathFolder;
    std::string StorePathFingerprint;
    std::string SyncKey;
    // The KeyTextRevision SyncKey was last compared at; 0 after it was forgotten.
    uint64_t SyncKeyRevision = 0;
    std::string PendingRequestId;
    std::string PendingKey;
    double NextSyncSeconds = 0.0;
    double LastSyncSeconds = -1e9;
    int32_t ChangeCount = 0;
    int32_t RequestChangeCount = 0;
};
