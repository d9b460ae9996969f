#pragma once

#include "Game/Demos/Playback/ZvkPresentationJoin.h"
#include "Game/Demos/Public/Slots/ZvkDemoPlayback.h"
#include "Game/Demos/Public/Slots/ZvkDemoPresentations.h"
#include "Game/Demos/Public/Slots/ZvkPresentationCourses.h"
#include "Game/Demos/Public/Slots/ZvkWatchedDemo.h"
#include "Game/Demos/Public/ZvkDemoFigure.h"
#include "Game/Demos/Public/ZvkDemoPlayer.h"
#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Demos/Public/ZvkPresentationSteps.h"
#include "Game/Pawn/Public/ZvkPawnCamera.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AZvkPawn;

// The meta's id or the file's base name equals the name, ignoring case.
bool ZvkDemoMatchesName(const FZvkDemoInfo& Info, std::string_view Name);

// The pawn's demo playback: opens a demo in place of the live run, drives
// its eased clock each frame, shows the frame through the pawn's view, and
// puts the pawn back as it was when playback stops. Game thread only.
class FZvkDemoPlayback final : public IZvkDemoPlayback, public IZvkWatchedDemo
{
public:
    explicit FZvkDemoPlayback(AZvkPawn& InPawn) : Pawn(InPawn) {}
    ~FZvkDemoPlayback() override;
    FZvkDemoPlayback(const FZvkDemoPlayback&) = delete;
    FZvkDemoPlayback& operator=(const FZvkDemoPlayback&) = delete;

    std::vector<std::string> ListBestDemos() const override;
    // A demo of the demo folder by id or file name, without regard to case.
    bool PlayDemoFile(std::string_view Name) override;
    bool OpenDemo(FZvkDemoArchive&& Archive, EZvkDemoPlayerMode Mode);
    void Tick(float DeltaSeconds);
    void Pause() override;
    void Resume() override;
    void Seek(double Seconds) override;
    void SetSpeed(float Rate) override;
    void StepSpeed(int32_t Direction);
    // 1 first person, 3 third person; anything else is refused.
    void SetView(int32_t View) override;
    void Stop() override;
    // End of play: the player goes without restoring the course.
    void ReleaseOnEndPlay();

    // The fixed-rate PNG sequence of a local demo, 1..240 frames a second.
    void StartFrameExport(int32_t FramesPerSecond) override;

    bool PresentDemo(std::string_view Id) override;
    bool WatchPresentation(std::string_view Id) override;
    // Back to the presenter's position after playing on alone.
    void FollowPresenter() override;
    void CancelPresentationJoin();
    // Once a frame after the lobby's tick: ends shows that are gone, posts
    // the lobby's errors, announces shows and completes a pending join.
    void TickPresentations();
    std::vector<std::pair<std::string, std::string>> ListPresentations() const override;
    void SetPresentations(std::shared_ptr<IZvkDemoPresentations> InPresentations);
    void SetPresentationCourses(std::shared_ptr<IZvkPresentationCourses> InCourses);
    void SetPresentationJoinView(std::shared_ptr<IZvkPresentationJoinView> InView);
    bool CanWatchPresentations() const { return Presentations->AreAvailable(); }
    bool IsInPresentation() const override { return Player && Player->Mode != EZvkDemoPlayerMode::Local; }
    bool IsWatchingPresentation() const { return Player && Player->Mode == EZvkDemoPlayerMode::Watching; }
    bool IsPresentationEnded() const;
    bool IsFollowingPresenter() const;
    std::string GetPresentationStatus() const;
    std::string GetPresentationHudText() const;
    std::string GetPresentationJoinStatus() const;
    const std::string& GetPendingJoinId() const { return PendingJoinId; }
    const FZvkPresentationJoinOverlay* GetPresentationJoin() const { return JoinOverlay.get(); }

    bool IsPlaying() const override { return Player != nullptr; }
    // A demo plays, or its course is being loaded to open it.
    bool IsOpeningOrPlaying() const override { return bOpening || Player != nullptr; }
    // A demo plays, or one is being opened or closed.
    bool IsDemoActive() const override { return bSwitching || Player != nullptr; }
    bool IsPaused() const override { return !Player || Player->bPaused; }
    bool IsThirdPerson() const override { return bThirdPerson; }
    // The recorded racer's figure; null before the first frame is shown.
    AZvkRacerFigure* GetFigure() const { return DemoFigure.GetFigure(); }
    const FZvkDemoFigure& GetDemoFigure() const { return DemoFigure; }
    bool IsExporting() const { return Player && Player->Export.Fps != 0; }
    // The demo's weapon sounds and rocket loops stay quiet: paused or exporting.
    bool HoldsWeaponSounds() const override { return Player && (Player->bPaused || IsExporting()); }
    double GetTime() const override { return Player ? Player->Time : 0.0; }
    float GetRate() const { return Player ? Player->Rate : 1.0f; }
    float GetShownRate() const override { return Player ? Player->ShownRate : 1.0f; }
    double GetDuration() const { return Player ? Player->Duration() : 0.0; }
    // The meta's start and finish frames in seconds; -1 outside the demo.
    double GetStartTime() const;
    double GetFinishTime() const;
    std::vector<double> GetMarks() const { return Player ? Player->Marks : std::vector<double>(); }
    std::string GetWindowTitle() const { return Player ? Player->Title : std::string(); }
    std::string GetHudText() const { return Player ? ZvkDemoHudText(*Player) : std::string(); }
    const FZvkDemoPlayer* GetPlayer() const { return Player.get(); }
    bool GetRacerWeapon(FZvkDemoRacerWeapon& OutWeapon) const override;
    const IZvkWatchedDemo* GetWatchedDemo() const override { return this; }
    bool DescribeWatched(const std::string& CourseId, FZvkWatchedDemo& OutDemo, FZvkFollowedRacer& OutRacer) const override;
    // The last failure of an opening.
    const std::string& GetStatusText() const { return StatusText; }

private:
    void SetStatus(const std::string& Text);
    void Print(const std::string& Text) const;
    bool RestoreAfterFailedOpen(const FZvkDemoPlayer& Failed, const std::string& Message);
    void LoadCourse(const std::string& CourseId);
    // Zoom and field of view, as the live frame keeps them.
    void UpdateViewUpkeep(float DeltaSeconds);
    void ShowFrame(double DemoStep);
    void PlaceThirdPersonCamera(double DemoStep);
    // Replays the ticks from the last replayed one to the one at the clock.
    void ReplayCrossedFrames();
    void ReplayShots(const FZvkDemoFrame& Frame);
    // The weapon's sway rebuilt for a new playback time.
    void ResetWeaponSway();
    // Engine space: the held weapon's muzzle, else above the recorded racer.
    hv::Vector3 ShotMuzzle(const FZvkDemoFrame& Frame) const;
    void StepExportClock();
    void RequestExportCapture();
    void WriteExportFrame(int32_t Width, int32_t Height, const std::vector<uint8_t>& Rgba);
    void FinishExport();
    void RestoreEngineFrameRate();
    void ShowPresentationJoin();
    void ClosePresentationJoin();
    void CompletePresentationJoin(double Now);
    void SendPresenterControl();
    // The catch-up factor of a following viewer's clock.
    double StepFollow();

    AZvkPawn& Pawn;
    std::shared_ptr<FZvkDemoPlayer> Player;
    std::shared_ptr<IZvkDemoPresentations> Presentations = std::make_shared<FZvkNullDemoPresentations>();
    std::shared_ptr<IZvkPresentationCourses> Courses = std::make_shared<FZvkNullPresentationCourses>();
    std::shared_ptr<IZvkPresentationJoinView> JoinView = std::make_shared<FZvkNullPresentationJoinView>();
    std::shared_ptr<FZvkPresentationJoinOverlay> JoinOverlay;
    FZvkShowAnnouncer Announcer;
    std::string PendingJoinId;
    double JoinStartedAt = 0.0;
    bool bJoinSavedFrontEnd = false;
    std::string StatusText;
    bool bThirdPerson = false;
    bool bSwitching = false;
    bool bOpening = false;
    FZvkChaseSmoothing ChaseSmoothing;
    FZvkDemoFigure DemoFigure;
    bool bEngineRateSaved = false;
    bool bSavedUseFixedFrameRate = false;
    float SavedFixedFrameRate = 0.0f;
    // The capture handler holds this weakly: it may come after the playback is gone.
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    // The join overlay holds this weakly for the playback's whole life.
    std::shared_ptr<bool> PresentationsAlive = std::make_shared<bool>(true);
};
