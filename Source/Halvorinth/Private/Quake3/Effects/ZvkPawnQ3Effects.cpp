#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"

#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponentLookup.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
// A shot's muzzle in the third-person demo view, library units above the
// racer's origin.
constexpr double DemoMuzzleHeight = 24.0;
// A hit is traced this far either side of where the shot stopped, library units.
constexpr float HitProbe = 4.0f;
constexpr double SamePoint = 1e-4;
constexpr uint32_t SolidContents = 1;

UZvkQ3Runtime* ProfileRuntime()
{
    return ZvkQ3RuntimeGet(FZvkLocalProfile::Get().GetPreferences());
}

hv::Vector3 EngineOf(const float Point[3], double Scale)
{
    return {Point[0] * Scale, -Point[1] * Scale, Point[2] * Scale};
}
}

void FZvkPawnQ3Effects::SetRuntimeSource(UZvkQ3Effects::FRuntimeSource Source)
{
    RuntimeSource = std::move(Source);
    for (const hv::Handle<UZvkQ3Effects>& Held : Components)
        if (UZvkQ3Effects* Live = Held.Get())
            Live->SetRuntimeSource(RuntimeSource ? RuntimeSource : UZvkQ3Effects::FRuntimeSource(ProfileRuntime));
}

UZvkQ3Runtime* FZvkPawnQ3Effects::CurrentRuntime() const
{
    return RuntimeSource ? RuntimeSource() : ProfileRuntime();
}

bool FZvkPawnQ3Effects::HasRuntime() const
{
    return CurrentRuntime() != nullptr;
}

UZvkQ3Effects* FZvkPawnQ3Effects::Get(int32_t Which)
{
    hv::Handle<UZvkQ3Effects>& Held = Components[Which == Remote ? Remote : Own];
    if (!Held.Get())
    {
        auto* Made = Pawn.NewComponent<UZvkQ3Effects>(Which == Remote ? "Q3RemoteEffects" : "Q3Effects");
        if (RuntimeSource)
            Made->SetRuntimeSource(RuntimeSource);
        Made->RegisterComponent();
        Held = Made;
    }
    const AZvkLevel* Course = Pawn.Level.Get();
    Held.Get()->SetTraceWorld(Course ? Course->LoadedCourse.world : nullptr, &Pawn.Run().GetSim().current);
    return Held.Get();
}

bool FZvkPawnQ3Effects::OwnRunShows() const
{
    const AZvkLevel* Course = Pawn.Level.Get();
    return Pawn.Camera && Course && Course->LoadedCourse.world && Pawn.HasBegunPlay() && Pawn.Mode().Is(EZvkPawnMode::Race) &&
           !Pawn.IsMenuHolding() && !Pawn.Demos->IsPlaying();
}

FZvkQ3EffectsView FZvkPawnQ3Effects::CameraView() const
{
    const hv::Transform Where = Pawn.Camera->GetComponentTransform();
    return {Where.Location, Where.Rotation.Rotate({0.0, 1.0, 0.0}), Where.Rotation.Rotate({0.0, 0.0, 1.0})};
}

float FZvkPawnQ3Effects::EffectsVolume() const
{
    return Pawn.GameplaySounds ? Pawn.GameplaySounds->GetScale() : 0.0f;
}

void FZvkPawnQ3Effects::HandleTick(const zvk_player_state& State)
{
    if (OwnRunShows() && HasRuntime())
        ZvkSpawnQ3TickImpacts(*Get(Own), State, Pawn.WorldScale);
}

void FZvkPawnQ3Effects::UpdateOwnRun(float DeltaSeconds)
{
    ForgetDemo();
    if (!OwnRunShows() || !HasRuntime())
    {
        if (UZvkQ3Effects* Live = Components[Own].Get())
            Live->ClearAll();
        return;
    }
    ZvkUpdateQ3Projectiles(*Get(Own), Pawn.Run().GetSim().current, DeltaSeconds, CameraView(), Pawn.WorldScale, EffectsVolume());
}

void FZvkPawnQ3Effects::ForgetDemo()
{
    if (!ShownDemo)
        return;
    ShownDemo = nullptr;
    if (UZvkQ3Effects* Live = Components[Remote].Get())
        Live->ClearAll();
}

void FZvkPawnQ3Effects::UpdateDemo()
{
    const FZvkDemoPlayback& Playback = Pawn.GetDemoPlayback();
    if (const FZvkDemoPlayer* Player = Playback.GetPlayer())
        ShowDemo(*Player, {Playback.IsThirdPerson(), Playback.IsPaused(), Playback.IsExporting()});
    else
        ForgetDemo();
}

void FZvkPawnQ3Effects::ShowDemo(const FZvkDemoPlayer& Demo, const FZvkQ3DemoView& How)
{
    if (UZvkQ3Effects* Live = Components[Own].Get())
        Live->ClearAll();
    if (!Pawn.Camera || !HasRuntime() || Demo.FrameCount() == 0)
        return ForgetDemo();
    UZvkQ3Effects& Effects = *Get(Remote);
    // A new demo, a seek or a clock that went back: what was shown is of another moment.
    if (&Demo != ShownDemo || Demo.SeekCount != DemoSeekCount || Demo.Time < DemoTime)
    {
        Effects.ClearAll();
        ShownDemo = &Demo;
        DemoSeekCount = Demo.SeekCount;
        DemoFrame = Demo.FrameAt(Demo.Time);
        DemoTime = Demo.Time;
    }
    const bool bExporting = How.bExporting;
    const int32_t Last = std::min(Demo.FrameAt(Demo.Time), Demo.FrameCount() - 1);
    for (int32_t Index = DemoFrame + 1; Index <= Last; ++Index)
        if (FZvkDemoFrame Frame; Demo.Archive.DecodeFrame(Index, Frame))
            PlayDemoFrame(Effects, Frame, How);
    DemoFrame = std::max(DemoFrame, Last);
    const float Step = static_cast<float>(Demo.Time - DemoTime);
    DemoTime = Demo.Time;
    const float Volume = How.bPaused || bExporting ? 0.0f : EffectsVolume();
    ZvkUpdateQ3Projectiles(Effects, Demo.Current.PlayerState, Step, CameraView(), Pawn.WorldScale, Volume);
}

void FZvkPawnQ3Effects::PlayDemoFrame(UZvkQ3Effects& Effects, const FZvkDemoFrame& Frame, const FZvkQ3DemoView& How)
{
    const bool bExporting = How.bExporting;
    const double S = Pawn.WorldScale;
    ZvkSpawnQ3TickImpacts(Effects, Frame.PlayerState, Pawn.WorldScale);
    const AZvkLevel* Course = Pawn.Level.Get();
    const zvk_world* World = Course ? Course->LoadedCourse.world : nullptr;
    const hv::Vector3 Muzzle = How.bThirdPerson
                                   ? EngineOf(Frame.PlayerState.origin, S) + hv::Vector3{0.0, 0.0, DemoMuzzleHeight * S}
                                   : Pawn.Camera->GetComponentLocation();
    for (const FZvkDemoShot& Shot : Frame.Shots)
    {
        const hv::Vector3 End = EngineOf(Shot.End, S);
        const hv::Vector3 Back = Muzzle - End;
        const double Length = Back.Length();
        hv::Vector3 Normal = Length < SamePoint * S ? hv::Vector3{0.0, 0.0, 1.0} : Back * (1.0 / Length);
        if (Shot.bHit && World && Length >= SamePoint * S)
        {
            const float Along[3] = {static_cast<float>(-Back.X / Length), static_cast<float>(Back.Y / Length), static_cast<float>(-Back.Z / Length)};
            float From[3], To[3];
            for (int32_t Axis = 0; Axis < 3; ++Axis)
            {
                From[Axis] = Shot.End[Axis] - Along[Axis] * HitProbe;
                To[Axis] = Shot.End[Axis] + Along[Axis] * HitProbe;
            }
            zvk_trace_result Hit{};
            zvk_trace(World, &Hit, From, To, nullptr, nullptr, SolidContents, &Frame.PlayerState, 0);
            if (!Hit.startsolid && Hit.fraction < 1.0f)
                Normal = {Hit.plane_normal[0], -Hit.plane_normal[1], Hit.plane_normal[2]};
        }
        Effects.SpawnBrass(Muzzle, End, Normal, Shot.bHit, bExporting ? 0.0f : EffectsVolume(), bExporting);
        UZvkQ3Runtime* Runtime = CurrentRuntime();
        if (!bExporting && Runtime && Pawn.GetWorld())
            Runtime->PlaySound(*Pawn.GetWorld(), "sound/weapons/machinegun/machgf" + std::to_string(1 + std::rand() % 4) + "b.wav", Muzzle,
                               EffectsVolume(), false, false);
    }
}

UZvkQ3Effects* FZvkPawnQ3Effects::GhostEffects(hv::Actor& Ghost, const hv::LinearColor& GhostColor, const zvk_player_state& State)
{
    UZvkQ3Effects* Held = ZvkGhostQ3Effects(Ghost);
    if (!Held)
    {
        Held = Ghost.NewComponent<UZvkQ3Effects>("Q3ReplayEffects");
        if (RuntimeSource)
            Held->SetRuntimeSource(RuntimeSource);
        Held->UseGhostLook(GhostColor);
        Held->RegisterComponent();
    }
    const AZvkLevel* Course = Pawn.Level.Get();
    Held->SetTraceWorld(Course ? Course->LoadedCourse.world : nullptr, &State);
    return Held;
}

void FZvkPawnQ3Effects::PlayGhostTick(hv::Actor& Ghost, const hv::LinearColor& GhostColor, const zvk_player_state& State)
{
    if (Pawn.Camera && HasRuntime())
        ZvkSpawnQ3TickImpacts(*GhostEffects(Ghost, GhostColor, State), State, Pawn.WorldScale);
}

void FZvkPawnQ3Effects::UpdateGhost(hv::Actor& Ghost, const hv::LinearColor& GhostColor, const zvk_player_state& State, double Now)
{
    if (!Pawn.Camera || !HasRuntime())
        return ClearGhost(Ghost);
    const float Step = GhostTime < 0.0 ? 0.0f : static_cast<float>(std::max(Now - GhostTime, 0.0));
    GhostTime = Now;
    // The ghost makes no sound.
    ZvkUpdateQ3Projectiles(*GhostEffects(Ghost, GhostColor, State), State, Step, CameraView(), Pawn.WorldScale, 0.0f);
}

void FZvkPawnQ3Effects::ClearGhost(hv::Actor& Ghost)
{
    GhostTime = -1.0;
    if (UZvkQ3Effects* Held = ZvkGhostQ3Effects(Ghost))
        Held->ClearAll();
}

FZvkPawnQ3Effects* UZvkPawnQ3Effects::Get()
{
    if (!Effects)
        if (auto* Owner = dynamic_cast<AZvkPawn*>(GetOwner()))
            Effects = std::make_unique<FZvkPawnQ3Effects>(*Owner);
    return Effects.get();
}

FZvkPawnQ3Effects* ZvkPawnQ3EffectsOf(AZvkPawn& Pawn)
{
    // Asked every frame.
    thread_local hv::ComponentByClassLookup<UZvkPawnQ3Effects> Lookup;
    UZvkPawnQ3Effects* Held = Lookup.Find(Pawn);
    return Held ? Held->Get() : nullptr;
}

UZvkQ3Effects* ZvkGhostQ3Effects(hv::Actor& Ghost)
{
    return Ghost.FindComponentByClass<UZvkQ3Effects>();
}
