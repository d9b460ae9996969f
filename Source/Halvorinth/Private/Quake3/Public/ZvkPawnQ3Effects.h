#pragma once

#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "Game/Quake3/Public/ZvkQ3EffectsFeed.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>
#include <memory>

class AZvkPawn;
class UZvkQ3Runtime;
struct FZvkDemoFrame;
struct FZvkDemoPlayer;

// How a demo is being shown.
struct FZvkQ3DemoView
{
    bool bThirdPerson = false;
    bool bPaused = false;
    bool bExporting = false;
};

// The Quake III look of weapon fire round the pawn: its own run's shots and
// projectiles, those of the demo it plays and those of the record ghost,
// which its figure draws in the ghost look. Driven once a frame by the
// pawn; the runtime decides whether anything shows.
class FZvkPawnQ3Effects
{
public:
    enum : int32_t
    {
        Own = 0,
        Remote = 1,
    };

    explicit FZvkPawnQ3Effects(AZvkPawn& InPawn) : Pawn(InPawn) {}

    // Made on first use; every call points its traces at the level's
    // collision world and the pawn's simulated state.
    UZvkQ3Effects* Get(int32_t Which);
    // The runtime the effects draw with; null while the Quake III look is off.
    UZvkQ3Runtime* GetRuntime() const { return CurrentRuntime(); }
    // Where new components take their runtime; by default the profile's.
    void SetRuntimeSource(UZvkQ3Effects::FRuntimeSource Source);
    // The Quake III look is on with its runtime: the weapons' own effects stand down.
    bool HasRuntime() const;

    // After every tick of the own run.
    void HandleTick(const zvk_player_state& State);
    // Once a frame after the run's branch.
    void UpdateOwnRun(float DeltaSeconds);
    // Once a frame after the demo's own tick.
    void UpdateDemo();
    // The frames the demo's clock crossed since the last call, then its
    // current frame's projectiles; a new demo, a seek or a clock gone back
    // starts afresh.
    void ShowDemo(const FZvkDemoPlayer& Demo, const FZvkQ3DemoView& How);

    // Every replay tick the ghost plays, then once a frame at the ghost's
    // state, which must outlive the effects' traces; Clear when it stops
    // showing. The effects go on the ghost's actor, in the ghost's colour.
    void PlayGhostTick(hv::Actor& Ghost, const hv::LinearColor& GhostColor, const zvk_player_state& State);
    void UpdateGhost(hv::Actor& Ghost, const hv::LinearColor& GhostColor, const zvk_player_state& State, double Now);
    void ClearGhost(hv::Actor& Ghost);

private:
    bool OwnRunShows() const;
    UZvkQ3Runtime* CurrentRuntime() const;
    FZvkQ3EffectsView CameraView() const;
    float EffectsVolume() const;
    void ForgetDemo();
    UZvkQ3Effects* GhostEffects(hv::Actor& Ghost, const hv::LinearColor& GhostColor, const zvk_player_state& State);
    void PlayDemoFrame(UZvkQ3Effects& Effects, const FZvkDemoFrame& Frame, const FZvkQ3DemoView& How);

    AZvkPawn& Pawn;
    UZvkQ3Effects::FRuntimeSource RuntimeSource;
    hv::Handle<UZvkQ3Effects> Components[2];
    // The demo whose frames were last played, its last frame and time.
    const FZvkDemoPlayer* ShownDemo = nullptr;
    int32_t DemoSeekCount = 0;
    int32_t DemoFrame = 0;
    double DemoTime = 0.0;
    // When the ghost's effects last moved on; below 0 before its first frame.
    double GhostTime = -1.0;
};

// Where a pawn keeps its Quake III effects: made with the pawn.
class UZvkPawnQ3Effects : public hv::ActorComponent
{
    HV_CLASS(UZvkPawnQ3Effects, hv::ActorComponent)

public:
    // The effects of the pawn that owns this; null without one. Asked
    // several times a tick: only the first call makes them.
    FZvkPawnQ3Effects* Get() { return Effects ? Effects.get() : MakeEffects(); }

private:
    FZvkPawnQ3Effects* MakeEffects();

    std::unique_ptr<FZvkPawnQ3Effects> Effects;
};

// The pawn's Quake III effects; null when it was made without them.
FZvkPawnQ3Effects* ZvkPawnQ3EffectsOf(AZvkPawn& Pawn);

// The ghost figure's own effects in its ghost look; null when it has none yet.
UZvkQ3Effects* ZvkGhostQ3Effects(hv::Actor& Ghost);
