/*
 * Spawns the figure of the player's own racer, moves it with the simulation and decides when it
 * may be seen. Update makes the figure if there is none, turns the player state into a motion
 * sample in engine space, merges in the marks gathered since the last read, then poses, colours
 * and shows or hides it. Release destroys it and resets what was remembered, so the next Update
 * starts anew.
 */
#include "Game/Pawn/Public/ZvkOwnFigure.h"

#include "Game/Figures/Public/ZvkFigureForceJump.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCamera.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// The pawn keeps its own figure's outline at its thinnest.
constexpr float OwnLineWidth = 0.055f;
}

// WorldOrigin arrives already converted, while velocity is converted here: y is negated and all of
// it scaled, so (100, 50, 0) at scale 2 becomes (200, -100, 0).
FZvkFigureMotionSample ZvkOwnFigureSample(const hv::Vector3& WorldOrigin, const zvk_player_state& State, float ViewPitch, float ViewYaw,
                                          float WorldScale)
{
    FZvkFigureMotionSample Sample;
    Sample.Position = WorldOrigin;
    // The library turns yaw and pitch the other way round from the engine.
    Sample.Yaw = -ViewYaw;
    Sample.ViewPitch = -ViewPitch;
    Sample.Velocity = hv::Vector3{State.velocity[0], -State.velocity[1], State.velocity[2]} * WorldScale;
    Sample.bHasFlags = 1;
    Sample.bGrounded = State.ground_plane != 0;
    Sample.bExactGround = 1;
    Sample.bCrouched = (State.pm_flags & ZVK_PMF_DUCKED) != 0;
    // A direction, so it is mirrored but not scaled. Without a ground plane there is no normal to
    // copy.
    if (State.ground_plane)
        Sample.SurfNormal = {State.ground_normal[0], -State.ground_normal[1], State.ground_normal[2]};
    ZvkFillRacerSampleFromMove(Sample, State.forcejump);
    return Sample;
}

// Call it after the sample is built, as it overwrites bGrounded. Reading uses the marks up: a
// second read in the same frame would miss a brief touch.
void ZvkTakeOwnFigureMotion(FZvkFigureMotionSample& Sample, FZvkMotionFlags& Marks, int32_t& LastJumpCount)
{
    // A touch that began and ended between two frames still counts for this one.
    Sample.bGrounded = Marks.bGrounded || Marks.bGroundedSinceRead;
    Sample.bSurfing = Marks.bSurfing || Marks.bSurfedSinceRead;
    // A negative LastJumpCount means nothing was read yet. From -1, a count of 7 is no jump; 8 on
    // the next read is one.
    Sample.bJumped = LastJumpCount >= 0 && Marks.JumpCount != LastJumpCount;
    LastJumpCount = Marks.JumpCount;
    Marks.bGroundedSinceRead = false;
    Marks.bSurfedSinceRead = false;
}

bool ZvkIsOriginalLookRaceView(const AZvkPawn& Pawn)
{
    if (!Pawn.HasBegunPlay() || !Pawn.Mode().Is(EZvkPawnMode::Race))
        return false;
    // Behind a menu the race counts only once entered, and not during a rogue run.
    if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && (!Pawn.FrontEndState().IsRaceEntered() || Pawn.RogueRun->IsActive()))
        return false;
    return Pawn.OriginalLook->IsActive();
}

// Leaves the actor itself unhidden; components that are not primitives are passed over.
void ZvkDrawFigureInMainPass(AZvkRacerFigure& Figure, bool bMainPass)
{
    for (hv::ActorComponent* Part : Figure.GetComponents())
        if (auto* Primitive = hv::Cast<hv::PrimitiveComponent>(Part))
            Primitive->SetRenderInMainPass(bMainPass);
}

// Leaves Figure empty without a world or when the spawn fails; Update then gives up for this frame
// and tries again on the next.
void FZvkOwnFigure::Spawn()
{
    hv::World* Where = Pawn.GetWorld();
    AZvkRacerFigure* Made = Where ? Where->SpawnActor<AZvkRacerFigure>() : nullptr;
    if (!Made)
        return;
    Made->SetCharacter(FZvkLocalProfile::Get().GetPreferences().character);
    Made->RefreshBody(Pawn.WorldScale, ZvkRelayFigureKind);
    Figure = Made;
}

void FZvkOwnFigure::Update(const hv::Vector3& Origin, const zvk_player_state& State, const hv::Vector3& Camera, bool bMirrorOnly)
{
    if (!Figure.Get())
        Spawn();
    AZvkRacerFigure* Shown = Figure.Get();
    if (!Shown)
        return;
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    // Set on each update, so a change in the preferences reaches a figure already made.
    Shown->SetCharacter(Preferences.character);
    const float At[3] = {static_cast<float>(Origin.X), static_cast<float>(Origin.Y), static_cast<float>(Origin.Z)};
    FZvkFigureMotionSample Sample = ZvkOwnFigureSample(Pawn.CoreToWorld(At), State, Pawn.View().Pitch(), Pawn.View().Yaw(), Pawn.WorldScale);
    ZvkTakeOwnFigureMotion(Sample, Pawn.Motion().Figure(), LastJumpCount);
    Shown->ApplyMotionState(Sample, Pawn.View().ScaledClock());
    Shown->ApplyPoseFrame(Pawn.View().ScaledClock(), nullptr);
    Shown->EndHeldWeaponFrame();
    Shown->UpdateGlowArcs(Pawn.View().ScaledClock());
    Shown->SetNameColor(Preferences.suitColor, Preferences.player);
    Shown->SetSurfaceColors(Preferences.ActiveSurfaceColors);
    Shown->SetTimingBand(Preferences.pilotTimingBand);
    // Set on each update too, because the view can switch between mirror and chase camera while
    // the figure lives on.
    ZvkDrawFigureInMainPass(*Shown, !bMirrorOnly);
    const bool bCrouched = (State.pm_flags & ZVK_PMF_DUCKED) != 0;
    // The last answer goes back in as an input, so Release must reset it. Mirror-only skips the
    // distance test, as no camera position is given then.
    bCameraClear = bMirrorOnly || ZvkCameraClearOfPlayer(ZvkDistanceToPlayerBox(Camera, Origin, bCrouched), bCameraClear);
    Shown->SetActorHiddenInGame(!bCameraClear);
    if (bCameraClear)
        Shown->SetLineWidth(OwnLineWidth);
}

void FZvkOwnFigure::Release()
{
    if (AZvkRacerFigure* Shown = Figure.Get())
        Shown->Destroy();
    Figure = nullptr;
    bCameraClear = false;
    // Back to "nothing read yet", or jumps made while there was no figure would show as a new one.
    LastJumpCount = -1;
    Pawn.Motion().Figure().bGroundedSinceRead = false;
    Pawn.Motion().Figure().bSurfedSinceRead = false;
}

// Zero without a figure, so callers that must tell the two apart check for the figure first.
double FZvkOwnFigure::GetBodyYawOffset() const
{
    const AZvkRacerFigure* Shown = Figure.Get();
    return Shown ? Shown->GetPoser().LowerYawOffset : 0.0;
}

bool FZvkOwnFigure::IsShown() const
{
    const AZvkRacerFigure* Shown = Figure.Get();
    return Shown && !Shown->IsHidden();
}
