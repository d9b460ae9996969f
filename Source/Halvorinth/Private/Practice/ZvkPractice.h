#pragma once

#include "Practice/ZvkPracticeStore.h"
#include "Practice/ZvkPracticeTools.h"
#include "Practice/ZvkRunSnapshot.h"
#include "Practice/ZvkSavePoint.h"
#include "Practice/ZvkTasState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AZvkPawn;

// The pawn's practice tools. The pawn owns it through its practice slot;
// it reaches back into the pawn's run state, which it changes only here.
class FZvkPractice final : public IZvkPracticeTools
{
public:
    explicit FZvkPractice(AZvkPawn& InPawn);

    void ToggleNoclip(int32_t bOn) override;
    void ControlFrame(float DeltaSeconds, int64_t& InOutMicroseconds, float& InOutTurnSeconds) override;
    void FlyNoclip(float DeltaSeconds) override;
    void AfterFrame(float DeltaSeconds, int32_t TicksRun) override;
    void AfterTick() override;
    bool PlaceRestart(bool bNewCourse, bool bMayUseSavePoint, float InOutOrigin[3], float& InOutPitch, float& InOutYaw) override;
    bool RunMayFilePersonalBest() const override;
    void OnSavePointPressed() override;
    void OnSavePointReleased() override;
    void OnTasSlowPressed() override;
    void OnTasPausePressed() override;
    void OnTasStepPressed() override;
    void OnTasStepReleased() override;
    void OnTasRewindPressed() override;
    void OnTasRewindReleased() override;
    bool HandleCommand(const std::string& Name, const std::string& Arguments, std::string& OutReply) override;
    std::string GetTasHudText() const override;
    FZvkSavePointHud GetSavePointHud() const override;

    // Tool-assisted tools.
    bool CheckTasAllowed(std::string& OutReason, bool bNeedsMovement) const;
    void MarkRunAsTas();
    // A timed run a tool touched goes on as a segmented run while the demo
    // keeps recording; otherwise it stops counting.
    void MakeRunSegmented();
    void SetTasPaused(bool bPause);
    bool IsTasPaused() const { return Tas.bPaused; }
    float GetTimescale() const { return RunTimescale; }
    void SetTimescale(float Scale);
    // This frame's simulation microseconds, turning seconds and rewinds.
    void ComputeFrameStep(float DeltaSeconds, int64_t& OutMicros, float& OutScaledSeconds, int32_t& OutRewindTicks);
    void ReleaseTasKeys();
    void ResetTasState();

    // Rewind history.
    void PushRewindSnapshot();
    int32_t RewindTicks(int32_t N);
    void ClearRewindHistory();
    bool IsRewindHistoryCurrent() const;
    const FZvkRewindBuffer& GetHistory() const { return Tas.History; }
    void CaptureRunMarks(FZvkRunSnapshotMarks& Out) const;
    void RestoreRunSnapshot(const FZvkRunSnapshot& Snapshot);

    // Save point.
    bool SetSavePoint(std::string& OutMessage);
    bool ClearSavePoint();
    void TickSavePoint(float DeltaSeconds);
    const FZvkSavePoint& GetSavePoint() const { return SavePoint; }
    FZvkSavePointSpot MakeSpotQuery() const;

    // The practice file keeps the save point of every board.
    std::string GetPracticeBoardKey() const;
    void SavePracticePoint();
    void LoadPracticePoint();
    const FZvkPracticeStore& GetPracticeStore() const { return Store; }

    float GetNoclipSpeed() const { return NoclipSpeed; }

    // Run marks the tools leave until the next restart.
    bool bSavePointStart = false;
    bool bNoclipUsed = false;

private:
    void EnsureHistory();
    void EnsurePracticeStore();
    void ShowSavePointMessage(const std::string& Message, int32_t Kind);
    // Sets the save point there, on the current board.
    void StampSavePoint(const float Origin[3], float Pitch, float Yaw);
    std::string ReplySlowMotion();

    AZvkPawn& Pawn;
    float NoclipSpeed = 0.0f;
    FZvkTasState Tas;
    float RunTimescale = 1.0f;
    double RunTimescaleCarry = 0.0;
    std::vector<uint8_t> Image;
    std::unique_ptr<FZvkRunSnapshot> Scratch;

    FZvkSavePoint SavePoint;
    FZvkPracticeStore Store;
    bool bStoreOpened = false;
    std::string LoadedKey;
    bool bSavePointKeyDown = false;
    bool bSavePointHoldUsed = false;
    float SavePointHoldSeconds = 0.0f;
    std::string SavePointMessage;
    float SavePointMessageAge = -1.0f;
    int32_t SavePointMessageKind = 0;
};
