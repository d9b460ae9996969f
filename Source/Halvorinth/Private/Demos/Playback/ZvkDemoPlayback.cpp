/*
 * Opens a recorded run, takes over the pawn's course, rules and view to show it, and gives them
 * back afterwards. OpenDemo checks the archive, saves the live state in the player object and
 * loads the recorded course. From then on Tick moves the clock, updates the figure state, shows it
 * and replays the events that were crossed. Seek and SetView finish with a zero-length Tick, so
 * their result shows even while paused. Stop restores what OpenDemo saved, while ReleaseOnEndPlay
 * only lets go of what is held.
 */
#include "Game/Demos/Public/ZvkDemoPlayback.h"

#include "Game/Console/Public/ZvkLoadoutText.h"
#include "Game/Demos/Playback/ZvkDemoWeaponLook.h"
#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Figures/Public/ZvkFigureViewDistance.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRunCompanions.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkViewInfo.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkParseStyleName.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace
{
// In library units, like the origin handed to the chase camera with it.
constexpr float ChaseDistance = 150.0f;

// Only the last extension is removed: "run.v2.demo" gives "run.v2".
std::string FileBaseName(const std::string& Path)
{
    return std::filesystem::path(Path).stem().string();
}

// Raised for the length of a scope, put back as it was after.
class FRaisedFlag
{
public:
    explicit FRaisedFlag(bool& InFlag) : Flag(InFlag), bWas(InFlag) { Flag = true; }
    // Putting back the old value rather than false lets scopes nest: an inner one leaves the flag
    // raised for the outer one.
    ~FRaisedFlag() { Flag = bWas; }
    FRaisedFlag(const FRaisedFlag&) = delete;
    FRaisedFlag& operator=(const FRaisedFlag&) = delete;

private:
    bool& Flag;
    bool bWas;
};
}

// Either the demo's id or its file name without extension will do, in upper or lower case.
bool ZvkDemoMatchesName(const FZvkDemoInfo& Info, std::string_view Name)
{
    return hv::ZvkEqualsIgnoreCase(Info.Meta.Id, Name) || hv::ZvkEqualsIgnoreCase(FileBaseName(Info.Path), Name);
}

// The tokens are lowered first, so callbacks that still hold them can tell that this object is
// gone.
FZvkDemoPlayback::~FZvkDemoPlayback()
{
    *Alive = false;
    *PresentationsAlive = false;
    RestoreEngineFrameRate();
}

void FZvkDemoPlayback::SetStatus(const std::string& Text)
{
    StatusText = Text;
    Print(Text);
}

void FZvkDemoPlayback::Print(const std::string& Text) const
{
    Pawn.ConsolePrint("DEMO", Text);
}

std::vector<std::string> FZvkDemoPlayback::ListBestDemos() const
{
    const std::string Folder = ZvkGetDemoFolder();
    return ZvkDemoListingLines(ZvkListBestDemos(Folder), Folder);
}

bool FZvkDemoPlayback::PlayDemoFile(std::string_view Name)
{
    // A message from an earlier attempt must not stay behind as if it belonged to this one.
    StatusText.clear();
    if (!Pawn.Level.Get() || !Pawn.Camera || !Pawn.GetWorld())
        return false;
    const std::vector<FZvkDemoInfo> Listed = ZvkListDemoFiles();
    // The first match in the listing's order wins when a name fits several demos.
    const auto Found = std::find_if(Listed.begin(), Listed.end(), [Name](const FZvkDemoInfo& Info) { return ZvkDemoMatchesName(Info, Name); });
    if (Found == Listed.end())
    {
        SetStatus("Demo not found. Select one from My demos or use /demos.");
        return false;
    }
    FZvkDemoArchive Archive;
    std::string Error;
    if (!ZvkLoadDemoFile(Found->Path, Archive, Error) || Archive.FrameCount() == 0)
    {
        SetStatus("Cannot open demo: " + Error);
        return false;
    }
    return OpenDemo(std::move(Archive), EZvkDemoPlayerMode::Local);
}

void FZvkDemoPlayback::LoadCourse(const std::string& CourseId)
{
    // The course already loaded is only started over: the run restarts at
    // its start, as a reload would put it.
    if (hv::ZvkEqualsIgnoreCase(Pawn.GetCourseId(), CourseId))
    {
        Pawn.Run().ResetRun();
        return;
    }
    // Lives until the function returns, so it covers the whole map change.
    const FZvkInternalCourseChange Internal(Pawn.CourseState());
    Pawn.map(CourseId);
}

// The checks up to the Stop call change neither the pawn nor a demo already playing, so a refusal
// there leaves the current demo running. After that point each failure goes through
// RestoreAfterFailedOpen.
bool FZvkDemoPlayback::OpenDemo(FZvkDemoArchive&& Archive, EZvkDemoPlayerMode Mode)
{
    if (!Pawn.Level.Get() || !Pawn.Camera || !Pawn.GetWorld() || Archive.FrameCount() == 0)
        return false;
    auto Opened = std::make_shared<FZvkDemoPlayer>();
    Opened->Archive = std::move(Archive);
    Opened->Mode = Mode;
    // A local demo plays at once; the presented and watched ones wait for a control to start them.
    Opened->bPaused = Mode != EZvkDemoPlayerMode::Local;
    const FZvkDemoMeta& Meta = Opened->Archive.Meta;
    const std::string CourseId = ZvkNormalizeCourseId(Meta.Course);
    if (CourseId.empty() || ZvkCourseVariantPath(CourseId, 0, {}).empty())
    {
        SetStatus("Download this demo's map first: " + ZvkCourseDisplayName(Meta.Course));
        return false;
    }
    uint32_t Style = 0;
    uint32_t Loadout = 0;
    // An empty loadout is valid and leaves the mask at 0; only a text that cannot be parsed is
    // refused.
    if (!ZvkParseStyleName(Meta.Mode, Style) || (!Meta.Loadout.empty() && !ZvkParseLoadout(Meta.Loadout, Loadout)))
    {
        SetStatus("This demo names an unknown movement style or modifier.");
        return false;
    }
    // Stop puts back the live course, rules and view. It must run before the saves below, or they
    // would record the previous demo's settings as the player's own.
    if (Player)
        Stop();
    Opened->SavedCourse = Pawn.GetCourseId();
    Opened->SavedRules = Pawn.Run().GetRules();
    Opened->SavedLoadout = Pawn.Run().GetLoadoutMask();
    Opened->SavedThirdPerson = bThirdPerson;
    Opened->SavedSpectating = Pawn.Mode().Is(EZvkPawnMode::Spectate);
    Opened->SavedGunSelected = Pawn.Input().IsGunSelected();

    FRaisedFlag Switching(bSwitching);
    // The rules are set before the course is loaded, so the run that LoadCourse starts already
    // uses the recorded style and loadout.
    Pawn.Run().SetLoadoutMask(static_cast<uint8_t>(Loadout));
    Pawn.Run().SetStyleDefaults(Style);
    Pawn.Run().RebuildRules();
    {
        FRaisedFlag Opening(bOpening);
        LoadCourse(CourseId);
    }
    // The pawn reports the hash of its loaded course, so this can only be compared after
    // LoadCourse.
    if (Meta.MapHash != Pawn.GetMapHash())
        return RestoreAfterFailedOpen(*Opened, "The installed map differs from the map recorded in this demo.");
    // Also fills the figure state for the first ShowFrame, and proves that the frame can be read
    // before the player is published.
    if (!Opened->UpdateFigureState())
        return RestoreAfterFailedOpen(*Opened, "The first demo frame is invalid.");

    Opened->Title = ZvkDemoPlaybackTitle(Opened->Archive);
    Opened->Marks = ZvkCollectCheckpointMarks(Opened->Archive);
    // Until this line Player is null, so a failed open never shows up as a running demo.
    Player = std::move(Opened);
    bThirdPerson = false;
    ChaseSmoothing = {};
    Pawn.LeaveMode(EZvkPawnMode::Noclip);
    Pawn.LeaveMode(EZvkPawnMode::Editor);
    Pawn.LeaveMode(EZvkPawnMode::Posed);
    Pawn.Input().AutoDrive() = {};
    Pawn.Run().ResetTimer();
    Pawn.Run().ClearSplitNotice();
    Pawn.Input().ReleaseHeldInput();
    Pawn.Weapons->ResetForRestart();
    // Needs the new Player, whose archive and frame index it reads.
    ResetWeaponSway();
    Pawn.SetFrontEndOpen(false, false);
    // Shows the first picture at once, also for a demo that opens paused.
    Tick(0.0f);
    return true;
}

// Undoes the rules and the course only, as the view, modes and input are not changed until the
// open has succeeded. Rules come before the course, for the same reason as in OpenDemo. It returns
// false so that the caller can pass the result straight on.
bool FZvkDemoPlayback::RestoreAfterFailedOpen(const FZvkDemoPlayer& Failed, const std::string& Message)
{
    Pawn.Run().SetRules(Failed.SavedRules, Failed.SavedLoadout);
    LoadCourse(Failed.SavedCourse);
    SetStatus(Message);
    return false;
}

// The order matters: the clock moves first, then the figure state follows it, then the picture,
// then the events. Those events need the camera and the figure already in place, because shots
// start from them.
void FZvkDemoPlayback::Tick(float DeltaSeconds)
{
    if (!Player || !Pawn.Level.Get() || !Pawn.Camera)
        return;
    // The stop path may release the player mid-tick; this keeps it alive.
    const std::shared_ptr<FZvkDemoPlayer> Held = Player;
    UpdateViewUpkeep(DeltaSeconds);
    const double Before = Held->Time;
    double CatchUp = 1.0;
    if (Held->Mode == EZvkDemoPlayerMode::Presenting)
        SendPresenterControl();
    else if (Held->Mode == EZvkDemoPlayerMode::Watching && Held->bFollowing && !Held->bApplyingControl)
        CatchUp = StepFollow();
    // The presentation steps above, like the clock step below, can end the demo, so Player is
    // checked again after each.
    if (!Player)
        return;
    if (Held->Export.Fps != 0)
        StepExportClock();
    else if (!Held->bPaused)
        Held->AdvanceClock(DeltaSeconds, CatchUp);
    if (!Player)
        return;
    // A frame that cannot be read ends the demo rather than leaving a stale picture.
    if (!Held->UpdateFigureState())
    {
        Stop();
        return;
    }
    // Effects follow demo time, not real time. While paused the step is 0; an export at 50 per
    // second gives 0.02 for each new frame and 0 while it waits for a file.
    const double DemoStep = Held->Time - Before;
    ShowFrame(DemoStep);
    ReplayCrossedFrames();
    const float Step = static_cast<float>(DemoStep);
    Pawn.Weapons->TickEffects(Step);
    Pawn.Weapons->UpdateView(Step);
    // Pausing at the end is what lets Resume start the demo over. An export ends itself in
    // StepExportClock.
    if (Held->Time >= Held->Duration() && Held->Export.Fps == 0)
        Held->bPaused = true;
    // Asked for last, when the scene for this time is complete. The rate is read again because the
    // export may have finished during this tick.
    if (Held->Export.Fps != 0)
        RequestExportCapture();
}

// Puts the pawn, its camera and the demo's figure at the current figure state. DemoStep is used
// only to smooth the third-person camera.
void FZvkDemoPlayback::ShowFrame(double DemoStep)
{
    const FZvkDemoFigureState& Figure = Player->FigureState;
    // A copy of the decoded frame, with position, velocity and angles replaced by those of the
    // figure state, so the pawn and the figure agree.
    zvk_player_state Shown = Player->Current.PlayerState;
    std::copy_n(Figure.Position, 3, Shown.origin);
    std::copy_n(Figure.Velocity, 3, Shown.velocity);
    Shown.view_angles[0] = Figure.Pitch;
    Shown.view_angles[1] = Figure.Yaw;
    // Both states the same: the pawn does not interpolate on its own.
    Pawn.Run().ShowState(Shown);
    Pawn.View().SetPitch(Figure.Pitch);
    Pawn.View().SetYaw(Figure.Yaw);
    Pawn.SetActorLocation(Pawn.CoreToWorld(Figure.Position));
    if (AZvkLevel* Course = Pawn.Level.Get())
        Course->UpdateClipBrushMovers(Shown);
    if (bThirdPerson)
        PlaceThirdPersonCamera(DemoStep);
    else
    {
        Pawn.Camera->SetRelativeLocation({0.0, 0.0, static_cast<double>(Figure.GetViewHeight()) * Pawn.WorldScale});
        Pawn.Camera->SetWorldRotation(Pawn.GetViewRotation());
    }
    // Copies the camera's rotation, so it must come after either way of placing the camera.
    if (hv::PlayerController* Controller = Pawn.GetController())
        Controller->SetControlRotation(Pawn.Camera->GetComponentRotation());
    if (FZvkRunCompanions* Companions = ZvkRunCompanionsOf(Pawn))
        Companions->UpdateMirrorCapture();
    // The weapons look as they were recorded, before the figure takes its weapon.
    ZvkSetQ3LookOverride(ZvkDemoQ3LookOverride(ZvkQuakeArsenalOnly(), Player->Archive.Meta.bQ3Weapons));
    // The player's own figure stays out of the demo's picture; the live
    // view shows it again once the demo is over.
    if (const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Pawn.ViewHelpers.Get()))
        if (AZvkRacerFigure* Own = Chase->GetOwnFigure().GetFigure())
            Own->SetActorHiddenInGame(true);
    // Read after the camera was placed, so the figure is turned toward this frame's view.
    const FZvkFigureView Viewer = ZvkFigureViewOf(Pawn.GetViewInfo());
    DemoFigure.Show(Pawn.GetWorld(), Player->Archive.Meta, Figure, Player->Time, Pawn.WorldScale, bThirdPerson, Viewer);
    const AZvkLevel* Course = Pawn.Level.Get();
    const std::shared_ptr<FZvkSurfaceTree> Surfaces = Course ? Course->GetShadowSurfaces() : nullptr;
    const FZvkShadowGround Ground{Course ? Course->LoadedCourse.world : nullptr, Surfaces.get(), Pawn.WorldScale, static_cast<float>(Player->Time)};
    DemoFigure.ShowShadow(Pawn, Ground, Figure);
}

void FZvkDemoPlayback::PlaceThirdPersonCamera(double DemoStep)
{
    const AZvkLevel* Course = Pawn.Level.Get();
    const FZvkDemoFigureState& Figure = Player->FigureState;
    const hv::Vector3 Origin{Figure.Position[0], Figure.Position[1], Figure.Position[2]};
    const FZvkChasePose Pose = ZvkPlaceChaseCamera({Course ? Course->LoadedCourse.world : nullptr, &Pawn.Run().GetSim().current, Origin,
                                                    Figure.GetViewHeight(), Figure.Pitch, Figure.Yaw, ChaseDistance},
                                                   static_cast<float>(DemoStep), ChaseSmoothing);
    const float Camera[3] = {static_cast<float>(Pose.Camera.X), static_cast<float>(Pose.Camera.Y), static_cast<float>(Pose.Camera.Z)};
    // Rounding can push Z slightly past 1, where asin would give NaN; the clamp prevents that.
    const double Pitch = std::asin(std::clamp(Pose.Direction.Z, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    const double Yaw = std::atan2(Pose.Direction.Y, Pose.Direction.X) * 180.0 / std::numbers::pi;
    // The yaw sign flips for the engine: a direction of (0, 1, 0) gives 90 degrees here and -90 on
    // the camera. CoreToWorld converts the position.
    Pawn.Camera->SetWorldLocationAndRotation(Pawn.CoreToWorld(Camera), {Pitch, -Yaw, 0.0});
}

void FZvkDemoPlayback::Pause()
{
    if (!Player)
        return;
    if (IsExporting())
    {
        Print("Use /demo_stop to cancel frame export.");
        return;
    }
    // A viewer cannot pause on its own; the presenter's control decides that.
    if (Player->Mode == EZvkDemoPlayerMode::Watching)
        return;
    Player->bControlDirty = true;
    Player->bPaused = true;
}

void FZvkDemoPlayback::Resume()
{
    // A presenter plays once the server started the show; a viewer follows.
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    const bool bShowStarted = Record != nullptr && Record->bPresentStarted;
    if (!Player || IsExporting() || Player->Mode == EZvkDemoPlayerMode::Watching ||
        (Player->Mode == EZvkDemoPlayerMode::Presenting && !bShowStarted))
        return;
    Player->bControlDirty = true;
    // Still paused here, so the tick inside Seek shows the first frame without moving the clock
    // on.
    if (Player->Time >= Player->Duration())
        Seek(0.0);
    Player->bPaused = false;
}

// Does nothing for a time that is not finite, during an export, or for a viewer unless the
// presenter's control is being applied. Other times are clamped, so -5 goes to the start.
void FZvkDemoPlayback::Seek(double Seconds)
{
    if (!Player || !std::isfinite(Seconds) || IsExporting() || (Player->Mode == EZvkDemoPlayerMode::Watching && !Player->bApplyingControl))
        return;
    ++Player->SeekCount;
    Player->bControlDirty = true;
    Player->Time = std::clamp(Seconds, 0.0, Player->Duration());
    // The frame at the new time counts as crossed: its events are not replayed.
    Player->FrameIndex = Player->FrameAt(Player->Time);
    // What was in flight belongs to another moment; the figure comes back
    // at the new time.
    Pawn.Weapons->ResetForRestart();
    // Reads the frame index set above. With 8 ms ticks it replays the 125 frames before the new
    // time, so the weapon does not jump into its sway.
    ResetWeaponSway();
    DemoFigure.Release();
    ChaseSmoothing = {};
    if (Pawn.MapGameplay)
        Pawn.MapGameplay->ClearVisuals();
    Tick(0.0f);
}

void FZvkDemoPlayback::SetSpeed(float Rate)
{
    // NaN must be refused here, because clamp would let it through into the clock's rate.
    if (!Player || !std::isfinite(Rate) || IsExporting() || (Player->Mode == EZvkDemoPlayerMode::Watching && !Player->bApplyingControl))
        return;
    Player->bControlDirty = true;
    Player->Rate = std::clamp(Rate, ZvkDemoSlowestRate, ZvkDemoFastestRate);
}

void FZvkDemoPlayback::StepSpeed(int32_t Direction)
{
    if (Player && Direction != 0)
        SetSpeed(ZvkStepDemoRate(Player->Rate, Direction));
}

// Takes 1 for first person and 3 for third person, and ignores other numbers.
void FZvkDemoPlayback::SetView(int32_t View)
{
    if (!Player || (View != 1 && View != 3))
        return;
    Player->bControlDirty = true;
    // A viewer's own choice of view stops following the presenter's.
    Player->bFollowCamera = Player->bFollowCamera && Player->bApplyingControl;
    bThirdPerson = View == 3;
    // Smoothing left from an earlier use of the chase camera would pull the view from an old
    // place.
    ChaseSmoothing = {};
    Tick(0.0f);
}

// Gives the pawn back to the live run. Harmless without a demo, when it only cancels a join still
// pending.
void FZvkDemoPlayback::Stop()
{
    // Stopping also gives up a show still being joined.
    if (!PendingJoinId.empty())
        CancelPresentationJoin();
    if (!Player)
        return;
    // Queries report no demo from here on; the player lives to the end.
    const std::shared_ptr<FZvkDemoPlayer> Stopped = std::move(Player);
    Player.reset();
    // Player is already empty here, so a Stop caused by these calls finds no demo and returns.
    if (Stopped->Mode == EZvkDemoPlayerMode::Presenting)
        Presentations->EndPresentation();
    else if (Stopped->Mode == EZvkDemoPlayerMode::Watching)
        Presentations->LeavePresentation();
    FRaisedFlag Switching(bSwitching);
    DemoFigure.Release();
    *Alive = false;
    Alive = std::make_shared<bool>(true);
    RestoreEngineFrameRate();
    // ShowFrame sets this override on each frame, and it must not outlast the demo.
    ZvkSetQ3LookOverride(-1);
    Pawn.Weapons->ResetForRestart();
    Pawn.Input().SetGunSelected(Stopped->SavedGunSelected);
    // Spectating stood through the demo: entering or leaving it stops the
    // demo first. It ends here only when the server went away meanwhile.
    if (!Stopped->SavedSpectating || !Pawn.IsOnline())
        Pawn.LeaveMode(EZvkPawnMode::Spectate);
    bThirdPerson = Stopped->SavedThirdPerson;
    // Set before LoadCourse, so the live run restarts under its own rules.
    Pawn.Run().SetRules(Stopped->SavedRules, Stopped->SavedLoadout);
    Pawn.Input().ReleaseHeldInput();
    // The demo's rings, marks and messages belong to its moment, not the live run.
    if (Pawn.MapGameplay)
        Pawn.MapGameplay->ClearVisuals();
    // Last, as it restarts the run, or changes the map when the demo used another course.
    LoadCourse(Stopped->SavedCourse);
}

// For the end of play: unlike Stop, it restores no rules, view or course. The token stays false,
// so late captures remain ignored.
void FZvkDemoPlayback::ReleaseOnEndPlay()
{
    ClosePresentationJoin();
    PendingJoinId.clear();
    *Alive = false;
    if (Player)
        ZvkSetQ3LookOverride(-1);
    DemoFigure.Release();
    Player.reset();
    RestoreEngineFrameRate();
}

// Seconds from the start of the demo, or -1 when no demo is open or the recorded frame lies
// outside it. With ticks of 0.008 seconds, start frame 250 gives 2.0.
double FZvkDemoPlayback::GetStartTime() const
{
    if (!Player || Player->Archive.Meta.StartFrame < 0 || Player->Archive.Meta.StartFrame >= Player->FrameCount())
        return -1.0;
    return Player->Archive.Meta.StartFrame * Player->TickSeconds();
}

// Uses the same -1 rule as GetStartTime, so a run without a valid finish frame can be told from
// one that ends at 0.
double FZvkDemoPlayback::GetFinishTime() const
{
    if (!Player || Player->Archive.Meta.FinishFrame < 0 || Player->Archive.Meta.FinishFrame >= Player->FrameCount())
        return -1.0;
    return Player->Archive.Meta.FinishFrame * Player->TickSeconds();
}

// Without a demo OutWeapon is left untouched, so the caller must check the result first. The
// velocity is in library units, not mirrored for the engine.
bool FZvkDemoPlayback::GetRacerWeapon(FZvkDemoRacerWeapon& OutWeapon) const
{
    if (!Player)
        return false;
    // The same bit as WalkingFlag in ZvkDemoFigure.cpp; the two must stay equal.
    constexpr int32_t Walking = 1;
    const FZvkDemoFigureState& Figure = Player->FigureState;
    OutWeapon.Weapon = Figure.Weapon;
    OutWeapon.GunIndex = Figure.GunIndex;
    OutWeapon.bActive = Figure.bWeaponActive;
    for (int Axis = 0; Axis < 3; ++Axis)
        OutWeapon.Velocity[Axis] = Figure.Velocity[Axis];
    OutWeapon.bWalking = (Figure.Flags & Walking) != 0;
    return true;
}
