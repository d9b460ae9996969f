/*
 * Shows the local player as a racer figure built from the pawn's own movement state. Each update
 * spawns the figure if it is missing, turns the player state into a motion sample, folds in what
 * the motion marks collected since the last read, and then poses and colours the figure. Last it
 * decides from the camera's distance whether the figure is hidden. The jump count and the camera
 * answer carry over from one update to the next, and releasing the figure resets both.
 */
#include "Game/Figures/Public/ZvkOwnFigure.h"

#include "Game/Figures/Public/ZvkFigureForceJump.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkMotionFlags.h"
#include "Game/Pawn/Public/ZvkPawnCamera.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// The pawn keeps its own figure's outline at its thinnest.
constexpr float OwnLineWidth = 0.055f;
}

// Y changes sign between the two coordinate systems, and the angles with it. With a WorldScale of
// 2, a velocity of (100, 50, 0) becomes (200, -100, 0), and a ViewYaw of 90 becomes -90.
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
    // A direction, so its Y is flipped but it is not scaled. Without a ground plane the sample
    // keeps its default normal.
    if (State.ground_plane)
        Sample.SurfNormal = {State.ground_normal[0], -State.ground_normal[1], State.ground_normal[2]};
    ZvkFillRacerSampleFromMove(Sample, State.forcejump);
    return Sample;
}

// Must run after the sample is filled, because it replaces the grounded flag. A touch that began
// and ended between two frames still counts through the since-read marks. They are cleared here,
// so a second reader in the same frame would miss it.
void ZvkTakeOwnFigureMotion(FZvkFigureMotionSample& Sample, FZvkMotionFlags& Marks, int32_t& LastJumpCount)
{
    Sample.bGrounded = Marks.bGrounded || Marks.bGroundedSinceRead;
    Sample.bSurfing = Marks.bSurfing || Marks.bSurfedSinceRead;
    // A negative count means nothing was read yet. Going from -1 to 7 is no jump, 7 to 8 is one,
    // and 7 to 9 is still reported as a single jump.
    Sample.bJumped = LastJumpCount >= 0 && Marks.JumpCount != LastJumpCount;
    LastJumpCount = Marks.JumpCount;
    Marks.bGroundedSinceRead = false;
    Marks.bSurfedSinceRead = false;
}

void ZvkDrawFigureInMainPass(AZvkRacerFigure& Figure, bool bMainPass)
{
    for (hv::ActorComponent* Part : Figure.GetComponents())
        if (auto* Primitive = hv::Cast<hv::PrimitiveComponent>(Part))
            Primitive->SetRenderInMainPass(bMainPass);
}

void FZvkOwnFigure::Spawn(const FZvkOwnFigureFrame& Frame)
{
    // When no actor comes out, the handle stays empty and the next update tries again.
    AZvkRacerFigure* Made = Frame.World ? Frame.World->SpawnActor<AZvkRacerFigure>() : nullptr;
    if (!Made)
        return;
    Made->SetCharacter(FZvkLocalProfile::Get().GetPreferences().character);
    Made->RefreshBody(Frame.WorldScale, ZvkRelayFigureKind);
    Figure = Made;
}

void FZvkOwnFigure::Update(const FZvkOwnFigureFrame& Frame)
{
    if (!Figure.Get())
        Spawn(Frame);
    AZvkRacerFigure* Shown = Figure.Get();
    if (!Shown)
        return;
    // State and Marks are read without a check, so the frame must carry both whenever a figure
    // exists.
    const zvk_player_state& State = *Frame.State;
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    Shown->SetCharacter(Preferences.character);
    FZvkFigureMotionSample Sample = ZvkOwnFigureSample(Frame.WorldOrigin, State, Frame.ViewPitch, Frame.ViewYaw, Frame.WorldScale);
    ZvkTakeOwnFigureMotion(Sample, *Frame.Marks, LastJumpCount);
    Shown->ApplyMotionState(Sample, Frame.Clock);
    Shown->ApplyPoseFrame(Frame.Clock, nullptr);
    Shown->EndHeldWeaponFrame();
    Shown->UpdateGlowArcs(Frame.Clock);
    Shown->SetNameColor(Preferences.suitColor, Preferences.player);
    Shown->SetSurfaceColors(Preferences.ActiveSurfaceColors);
    Shown->SetTimingBand(Preferences.pilotTimingBand);
    ZvkDrawFigureInMainPass(*Shown, !Frame.bMirrorOnly);
    const bool bCrouched = (State.pm_flags & ZVK_PMF_DUCKED) != 0;
    // The previous answer goes back into the distance test. In mirror-only mode the test is
    // skipped and the figure stays unhidden, merely left out of the main pass.
    bCameraClear = Frame.bMirrorOnly || ZvkCameraClearOfPlayer(ZvkDistanceToPlayerBox(Frame.Camera, Frame.Origin, bCrouched), bCameraClear);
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
    // Back to "nothing read yet", so the first count after a new spawn is not taken for a jump.
    LastJumpCount = -1;
}

double FZvkOwnFigure::GetBodyYawOffset() const
{
    const AZvkRacerFigure* Shown = Figure.Get();
    return Shown ? Shown->GetPoser().LowerYawOffset : 0.0;
}

// Also true in mirror-only mode, where the figure is unhidden but not drawn in the main pass.
bool FZvkOwnFigure::IsShown() const
{
    const AZvkRacerFigure* Shown = Figure.Get();
    return Shown && !Shown->IsHidden();
}
