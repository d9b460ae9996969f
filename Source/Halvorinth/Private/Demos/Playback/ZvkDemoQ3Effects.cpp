// The Quake III look of a demo's shots: the frames its clock crossed played
// through the pawn's remote effects.
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/World/ZvkActor.h"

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
// Multiplied by the world scale at use. Below this length the muzzle and the end count as one
// point, and dividing by the length would give no usable direction.
constexpr double SamePoint = 1e-4;
constexpr uint32_t SolidContents = 1;

// Engine space mirrors the library's Y axis: (1, 2, 3) at scale 2 becomes (2, -4, 6).
hv::Vector3 EngineOf(const float Point[3], double Scale)
{
    return {Point[0] * Scale, -Point[1] * Scale, Point[2] * Scale};
}
}

void FZvkPawnQ3Effects::UpdateDemo()
{
    const FZvkDemoPlayback& Playback = Pawn.GetDemoPlayback();
    if (const FZvkDemoPlayer* Player = Playback.GetPlayer())
        ShowDemo(*Player, {Playback.IsThirdPerson(), Playback.IsPaused(), Playback.IsExporting()});
    else
        ForgetDemo();
}

// Plays the shots of the frames crossed since the last call, then moves the projectiles to the
// present. With DemoFrame at 12 and the clock now in frame 15, frames 13, 14 and 15 are played
// once.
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
        // Starting from the current frame keeps a seek from firing the shots of the stretch it
        // skipped.
        DemoFrame = Demo.FrameAt(Demo.Time);
        DemoTime = Demo.Time;
    }
    const bool bExporting = How.bExporting;
    const int32_t Last = std::min(Demo.FrameAt(Demo.Time), Demo.FrameCount() - 1);
    for (int32_t Index = DemoFrame + 1; Index <= Last; ++Index)
        if (FZvkDemoFrame Frame; Demo.Archive.DecodeFrame(Index, Frame))
            PlayDemoFrame(Effects, Frame, How);
    DemoFrame = std::max(DemoFrame, Last);
    // Demo time, not real time, so a paused clock gives a zero step and the playback rate is
    // already included.
    const float Step = static_cast<float>(Demo.Time - DemoTime);
    DemoTime = Demo.Time;
    const float Volume = How.bPaused || bExporting ? 0.0f : EffectsVolume();
    ZvkUpdateQ3Projectiles(Effects, Demo.Current.PlayerState, Step, CameraView(), Pawn.WorldScale, Volume);
}

// Needs Pawn.Camera, which ShowDemo checks before it calls.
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
        // The fallback normal points back along the shot to the muzzle, or straight up when the
        // two points coincide.
        hv::Vector3 Normal = Length < SamePoint * S ? hv::Vector3{0.0, 0.0, 1.0} : Back * (1.0 / Length);
        if (Shot.bHit && World && Length >= SamePoint * S)
        {
            // The shot's direction in library space. Y keeps its sign because reversing Back and
            // undoing the mirrored axis cancel out.
            const float Along[3] = {static_cast<float>(-Back.X / Length), static_cast<float>(Back.Y / Length), static_cast<float>(-Back.Z / Length)};
            float From[3], To[3];
            for (int32_t Axis = 0; Axis < 3; ++Axis)
            {
                // The probe crosses the stop point: for a shot straight down ending at height 0 it
                // runs from 4 to -4.
                From[Axis] = Shot.End[Axis] - Along[Axis] * HitProbe;
                To[Axis] = Shot.End[Axis] + Along[Axis] * HitProbe;
            }
            zvk_trace_result Hit{};
            zvk_trace(World, &Hit, From, To, nullptr, nullptr, SolidContents, &Frame.PlayerState, 0);
            // A probe that starts in solid or meets nothing keeps the fallback normal. The plane's
            // normal is mirrored like a point but not scaled, being a direction.
            if (!Hit.startsolid && Hit.fraction < 1.0f)
                Normal = {Hit.plane_normal[0], -Hit.plane_normal[1], Hit.plane_normal[2]};
        }
        Effects.SpawnBrass(Muzzle, End, Normal, Shot.bHit, bExporting ? 0.0f : EffectsVolume(), bExporting);
        UZvkQ3Runtime* Runtime = CurrentRuntime();
        // Picks one of four sounds, machgf1b to machgf4b. An export skips this and also passes
        // zero volume to SpawnBrass, so neither call is asked for sound.
        if (!bExporting && Runtime && Pawn.GetWorld())
            Runtime->PlaySound(*Pawn.GetWorld(), "sound/weapons/machinegun/machgf" + std::to_string(1 + std::rand() % 4) + "b.wav", Muzzle,
                               EffectsVolume(), false, false);
    }
}
