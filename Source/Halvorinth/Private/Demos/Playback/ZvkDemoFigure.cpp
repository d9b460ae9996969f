/*
 * Turns one moment of a demo into the figure seen in the world. ZvkDemoFigureSample converts the
 * recorded state into engine space, and Show feeds that sample to a figure it spawns on first use,
 * then poses it and gives it its weapon. ShowShadow draws the figure's ground shadow from the same
 * state. Release drops the figure, so the next Show builds a new one.
 */
#include "Game/Demos/Public/ZvkDemoFigure.h"

#include "Game/Figures/Public/ZvkFigureForceJump.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
constexpr int32_t WalkingFlag = 1;
constexpr int32_t SlidingFlag = 4;
constexpr int32_t JumpFlag = 0x10000;
}

FZvkFigureMotionSample ZvkDemoFigureSample(const FZvkDemoFigureState& State, float WorldScale)
{
    const double W = WorldScale;
    FZvkFigureMotionSample Sample;
    // The Y axis is mirrored between library and engine: at scale 2, (100, 50, 24) becomes (200,
    // -100, 48). Velocity below needs the same flip, or the figure would animate against its own
    // path.
    Sample.Position = {State.Position[0] * W, -State.Position[1] * W, State.Position[2] * W};
    // The library turns yaw and pitch the other way round from the engine.
    Sample.Yaw = -State.Yaw;
    Sample.ViewPitch = -State.Pitch;
    Sample.Velocity = {State.Velocity[0] * W, -State.Velocity[1] * W, State.Velocity[2] * W};
    Sample.bHasFlags = 1;
    Sample.bExactGround = 1;
    // Flags is a bit set, so several states can hold at once: a value of 5 gives both grounded and
    // surfing.
    Sample.bGrounded = (State.Flags & WalkingFlag) != 0;
    Sample.bCrouched = State.bCrouched;
    Sample.bJumped = (State.Flags & JumpFlag) != 0;
    Sample.bSurfing = (State.Flags & SlidingFlag) != 0;
    ZvkFillRacerSampleFromMove(Sample, ZvkForceJumpStateOf(State.ForceJump));
    return Sample;
}

void FZvkDemoFigure::Show(hv::World* Where, const FZvkDemoMeta& Meta, const FZvkDemoFigureState& State, double Time, float WorldScale,
                          bool bThirdPerson, const FZvkFigureView& Camera)
{
    // The looks taken from Meta are applied only when the figure is made; a different demo needs
    // Release first.
    if (!Figure.Get() && Where)
    {
        if (AZvkRacerFigure* Made = Where->SpawnActor<AZvkRacerFigure>())
        {
            Made->SetCharacter(Meta.Character);
            Made->RefreshBody(WorldScale, ZvkRelayFigureKind);
            Made->SetNameColor(Meta.Color, Meta.Player);
            Made->SetSurfaceColors(Meta.SurfaceColors);
            Made->SetTimingBand(FZvkLocalProfile::Get().GetPreferences().pilotTimingBand);
            Figure = Made;
        }
    }
    AZvkRacerFigure* Shown = Figure.Get();
    if (!Shown)
        return;
    Shown->ApplyMotionState(ZvkDemoFigureSample(State, WorldScale), Time);
    Shown->ApplyPoseFrame(Time, nullptr);
    // In first person the figure is only hidden; its motion and pose are still updated.
    Shown->SetActorHiddenInGame(!bThirdPerson);
    Shown->SetWeaponActive(State.bWeaponActive);
    // Its trial model while that is in use, else the built-in or Quake III look.
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    UZvkQ3Runtime* Runtime = ZvkIsQ3LookActive(Preferences) ? ZvkQ3RuntimeGet(Preferences) : nullptr;
    Shown->HoldWeaponWith(HeldWeapon, ZvkWeaponModelKind(State.Weapon, State.GunIndex), bThirdPerson, WorldScale, Runtime);
    Shown->EndHeldWeaponFrame();
    if (bThirdPerson)
        Shown->FaceToward(Camera);
}

void FZvkDemoFigure::ShowShadow(hv::Actor& Owner, const FZvkShadowGround& Ground, const FZvkDemoFigureState& State)
{
    if (!Shadows)
        Shadows = std::make_unique<FZvkPawnLandingShadows>(Owner);
    // The recorded racer counts as another racer: its shadow follows that setting.
    const FZvkTreeVector Position{State.Position[0], State.Position[1], State.Position[2]};
    // Position and yaw go in as library values, without the mirroring and scaling of the motion
    // sample.
    Shadows->UpdateRacer(true, ZvkDemoShadowKey, Ground, Position, State.Yaw, FZvkLocalProfile::Get().GetPreferences());
}

void FZvkDemoFigure::Release()
{
    HeldWeapon.Hide();
    if (AZvkRacerFigure* Shown = Figure.Get())
        Shown->Destroy();
    // With the pointer cleared, the next Show spawns a figure again. The shadow object is kept and
    // only emptied.
    Figure = nullptr;
    if (Shadows)
        Shadows->ClearRacers();
}
