#include "Game/Pawn/Actor/ZvkFrameMicroseconds.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Pawn/Public/ZvkPawnTickInput.h"
#include "Game/Pawn/Public/ZvkViewNearClipPlane.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float PosedCameraHeight = 26.0f;
}

hv::Vector3 AZvkPawn::CoreToWorld(const float Position[3]) const
{
    const double Scale = WorldScale;
    return {Position[0] * Scale, -Position[1] * Scale, Position[2] * Scale};
}

hv::Rotator AZvkPawn::GetViewRotation() const
{
    const float Roll = zvk_gp_is_xonotic(GetLoadedCourse()) ? View().Roll() : 0.0f;
    return {-View().Pitch(), -View().Yaw(), Roll};
}

bool AZvkPawn::IsMenuHolding() const
{
    return Mode().HasOverlay(EZvkPawnOverlay::Menu) &&
           (!FrontEndPart.IsRaceEntered() || !Mode().Is(EZvkPawnMode::Race) || (RogueRun->IsActive() && !IsOnline()));
}

void AZvkPawn::CalcCamera(float DeltaSeconds, hv::MinimalViewInfo& OutResult)
{
    Super::CalcCamera(DeltaSeconds, OutResult);
    OutResult.PerspectiveNearClipPlane =
        ZvkViewNearClipPlane(Weapons->IsViewmodelShown(),
                             ViewHelpers->IsThirdPersonActive() || Mode().Is(EZvkPawnMode::Spectate) || Demos->IsPlaying(), WorldScale);
}

void AZvkPawn::Tick(float DeltaSeconds)
{
    // The race view is refreshed where its readers begin: here for the sky,
    // which reads only the scene, after the lobby client's tick for the
    // state line, before the run for the figures that move with it, and
    // before the draw for the HUD (the viewport client's). Nothing reads
    // the view between the sky and the lobby's refresh. A whole view an
    // unseen draw left due was for readers between frames, so it lapses.
    bRaceViewDue = false;
    RefreshRaceViewScene();
    ViewHelpers->UpdateSky(DeltaSeconds);
    Figures->UpdateSky();
    Sounds->Tick(DeltaSeconds);
    Super::Tick(DeltaSeconds);
    TickFrontEnd(DeltaSeconds);
    FeedLagometer();
    TickPlayerConsole();
    InputPart.TickMappings();
    Demos->PumpUploads();
    Racers->ReleaseDuringDemo();
    if (Demos->IsPlaying())
    {
        Demos->TickPlayback(DeltaSeconds);
        QuakeEffects->UpdateDemo();
        return;
    }
    // Save points and their sync come with the practice tools; the run's
    // presentation keeps the tool-assisted tools' pace.
    PracticeTools->TickFrame(DeltaSeconds);
    Run().RefreshBoardOrigin();
    View().AdvanceScaledClock(PracticeTools->GetTasTimeScale() * std::max(DeltaSeconds, 0.0f));

    // The run's figures read only what this refresh takes; the HUD reads
    // the whole view after the draw's refresh.
    RefreshRaceViewRun();
    const bool bCourseLoaded = GetCollisionWorld() != nullptr;
    const bool bSimulates =
        HasBegunPlay() && bCourseLoaded && !IsMenuHolding() && !Mode().Is(EZvkPawnMode::Editor) && !Mode().Is(EZvkPawnMode::Posed);
    if (!bSimulates && !(Mode().Is(EZvkPawnMode::Spectate) && !Mode().Is(EZvkPawnMode::Posed)))
        Weapons->UpdateDisplay(DeltaSeconds);
    if (HasBegunPlay() && bCourseLoaded)
        TickRunBranch(DeltaSeconds);
    QuakeEffects->UpdateOwnRun(DeltaSeconds);
    PlaceRecordGhost();
    Racers->Update(DeltaSeconds);
    RogueRun->ProcessPendingOutcome();
}

FZvkFrameAdvance AZvkPawn::ComputeFrameAdvance(float DeltaSeconds) const
{
    // Slow motion, pause, single steps and rewind come with the tool-assisted
    // tools; normal play advances by the frame time.
    FZvkFrameAdvance Advance;
    const int64_t Fixed = InputPart.GetTickFrameMicroseconds();
    Advance.Microseconds = Fixed >= 0 ? Fixed : ZvkFrameMicroseconds(DeltaSeconds);
    Advance.TurnSeconds = DeltaSeconds;
    return Advance;
}

void AZvkPawn::TickRunBranch(float DeltaSeconds)
{
    TickMenuRunGuard(DeltaSeconds);
    const bool bSpectatorCamera = Mode().Is(EZvkPawnMode::Spectate) && !Mode().Is(EZvkPawnMode::Posed) && !Mode().Is(EZvkPawnMode::Editor);
    if (IsMenuHolding())
    {
        if (bSpectatorCamera)
            Racers->GetSpectator()->Tick(DeltaSeconds);
        // Before the first race the view stands where the run waits, not at
        // the world's origin, which may lie in a floor's plane or a brush.
        else if (!FrontEndPart.IsRaceEntered() && GetCollisionWorld())
            PlaceViewAtRun();
        return;
    }
    FZvkFrameAdvance Advance = ComputeFrameAdvance(DeltaSeconds);
    PracticeTools->ControlFrame(DeltaSeconds, Advance.Microseconds, Advance.TurnSeconds);
    InputPart.HandleKeyTurning(Advance.TurnSeconds);
    // The spectator camera, noclip flight and the course editor move the
    // view themselves; the run holds still under them.
    if (bSpectatorCamera)
        Racers->GetSpectator()->Tick(DeltaSeconds);
    if (FZvkPawnCourseEditor* Editor = Mode().Is(EZvkPawnMode::Editor) ? ZvkPawnCourseEditor(*this) : nullptr)
        Editor->Tick(DeltaSeconds);
    if (Mode().Is(EZvkPawnMode::Noclip) && !Mode().Is(EZvkPawnMode::Editor) && !Mode().Is(EZvkPawnMode::Spectate))
        PracticeTools->FlyNoclip(DeltaSeconds);
    if (bSpectatorCamera || (Mode().Is(EZvkPawnMode::Noclip) && !Mode().Is(EZvkPawnMode::Editor)))
        Weapons->UpdateView(DeltaSeconds);
    if (Mode().Is(EZvkPawnMode::Editor) || Mode().Is(EZvkPawnMode::Spectate) || Mode().Is(EZvkPawnMode::Noclip))
        return;
    if (Mode().Is(EZvkPawnMode::Posed))
    {
        PlacePosedCamera();
        return;
    }
    const uint64_t TicksBefore = Run().GetSim().tick_count;
    StepLocalSimulation(Advance, DeltaSeconds);
    PracticeTools->AfterFrame(DeltaSeconds, static_cast<int32_t>(Run().GetSim().tick_count - TicksBefore));
}

void AZvkPawn::PlacePosedCamera()
{
    SetActorLocation(CoreToWorld(View().PosedCameraOrigin()));
    Camera->SetRelativeLocation({0.0, 0.0, PosedCameraHeight * WorldScale});
    Camera->SetWorldRotation(GetViewRotation());
    if (hv::PlayerController* Controller = GetController())
        Controller->SetControlRotation(GetViewRotation());
}

void AZvkPawn::PlaceViewAtRun()
{
    float Position[3];
    float ViewHeight = 0.0f;
    zvk_sim_lerp_origin(&Run().GetSim(), Position, &ViewHeight, nullptr);
    PlaceView(Position, ViewHeight);
}

void AZvkPawn::PlaceView(const float Position[3], float ViewHeight)
{
    SetActorLocation(CoreToWorld(Position));
    Camera->SetRelativeLocation({0.0, 0.0, static_cast<double>(ViewHeight) * WorldScale});
    // Placing the camera leaves the view and the course as they were.
    const hv::Rotator Rotation = GetViewRotation();
    Camera->SetWorldRotation(Rotation);
    if (hv::PlayerController* Controller = GetController())
        Controller->SetControlRotation(Rotation);
}

void AZvkPawn::StepAutoDrive(float DeltaSeconds)
{
    FZvkAutoDrive& Drive = InputPart.AutoDrive();
    InputPart.SetForwardAxis(1.0f);
    InputPart.SetHeld(EZvkHeldKey::Jump, !Drive.bNoJump);
    if (Drive.bZigzag)
    {
        Drive.Clock += DeltaSeconds;
        const bool bOddStretch = static_cast<int64_t>(std::floor(Drive.Clock * 2.0f / 3.0f)) % 2 != 0;
        InputPart.SetRightAxis(bOddStretch ? -1.0f : 1.0f);
        View().SetYaw(Drive.BaseYaw + (bOddStretch ? -45.0f : 45.0f));
    }
    if (Drive.bSpin)
    {
        Drive.Clock += DeltaSeconds;
        InputPart.SetForwardAxis(0.0f);
        InputPart.SetRightAxis(0.0f);
        InputPart.SetHeld(EZvkHeldKey::Jump, false);
        View().SetYaw(Drive.BaseYaw + Drive.Clock * 90.0f);
    }
    const float Angles[3] = {View().Pitch(), View().Yaw(), View().Roll()};
    RaceRun.SetAngles(Angles);
}
