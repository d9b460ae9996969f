/*
 * Drives the Quake III effects of a pawn's own run and of a ghost, through components that are
 * made on first use. Tick calls spawn impacts from a player state, while the per-frame updates
 * move the projectiles; both need a camera and a runtime, and the updates clear the effects when
 * either is lacking. The pawn reaches all this through a slot object, registered at the end, which
 * looks the driver up on each call and does nothing if there is none.
 */
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"
#include "Game/Quake3/Public/Slots/ZvkQuakeEffects.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponentLookup.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
UZvkQ3Runtime* ProfileRuntime()
{
    const FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    return ZvkQ3RuntimeGet(Profile.GetPreferences(), Profile.GetPreferencesRevision());
}
}

// Components made later take the source in Get, so only the living ones are told here. An empty
// source hands them ProfileRuntime, as they would otherwise keep the one set before.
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

// Any index but Remote means Own. The handle reads null once its component is gone, and a new one
// is then made; the runtime source is set before the component registers.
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
    // Renewed on every call, because the level and its loaded course can change while the
    // component lives on; without a level the world is null.
    Held.Get()->SetTraceWorld(Course ? Course->LoadedCourse.world : nullptr, &Pawn.Run().GetSim().current);
    return Held.Get();
}

// Also the guard for CameraView: a true result means that the pawn has a camera.
bool FZvkPawnQ3Effects::OwnRunShows() const
{
    const AZvkLevel* Course = Pawn.Level.Get();
    return Pawn.Camera && Course && Course->LoadedCourse.world && Pawn.HasBegunPlay() && Pawn.Mode().Is(EZvkPawnMode::Race) &&
           !Pawn.IsMenuHolding() && !Pawn.Demos->IsPlaying();
}

// Needs a camera, which the callers check first. Gives the camera's place and its own y and z axes
// turned into world space.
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
    // Comes before the early return, so that a demo's leftovers go even when the own run does not
    // show.
    ForgetDemo();
    if (!OwnRunShows() || !HasRuntime())
    {
        // Reads the handle instead of calling Get, which would make a component just to clear it.
        if (UZvkQ3Effects* Live = Components[Own].Get())
            Live->ClearAll();
        return;
    }
    ZvkUpdateQ3Projectiles(*Get(Own), Pawn.Run().GetSim().current, DeltaSeconds, CameraView(), Pawn.WorldScale, EffectsVolume());
}

void FZvkPawnQ3Effects::ForgetDemo()
{
    // ShownDemo doubles as the mark that something is left to clear, so the calls after the first
    // cost nothing.
    if (!ShownDemo)
        return;
    ShownDemo = nullptr;
    if (UZvkQ3Effects* Live = Components[Remote].Get())
        Live->ClearAll();
}

// The component is looked up on the ghost itself and no handle is kept here. The colour counts
// only when the component is made; a later call with another colour leaves the look as it was.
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
    // A negative GhostTime means no earlier frame, so the first step is 0. After 12.5, a Now of
    // 12.75 steps 0.25 s, while a jump back to 3.0 steps 0 and counts on from 3.0.
    const float Step = GhostTime < 0.0 ? 0.0f : static_cast<float>(std::max(Now - GhostTime, 0.0));
    GhostTime = Now;
    // The ghost makes no sound.
    ZvkUpdateQ3Projectiles(*GhostEffects(Ghost, GhostColor, State), State, Step, CameraView(), Pawn.WorldScale, 0.0f);
}

void FZvkPawnQ3Effects::ClearGhost(hv::Actor& Ghost)
{
    // Forgets the time as well, so that the next UpdateGhost starts with a step of 0 instead of
    // the whole pause.
    GhostTime = -1.0;
    if (UZvkQ3Effects* Held = ZvkGhostQ3Effects(Ghost))
        Held->ClearAll();
}

FZvkPawnQ3Effects* UZvkPawnQ3Effects::MakeEffects()
{
    // Only an AZvkPawn gets a driver; for another owner Effects is returned as it stands.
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
    // Asked every frame, for one ghost at a time.
    thread_local hv::ComponentByClassLookup<UZvkQ3Effects> Lookup;
    return Lookup.Find(Ghost);
}

namespace
{
// The pawn drives its Quake III effects through its slot; they are found
// through the component made with the pawn, so a pawn made without them
// shows none.
class FZvkPawnQuakeEffects final : public IZvkQuakeEffects
{
public:
    explicit FZvkPawnQuakeEffects(AZvkPawn& InPawn) : Pawn(InPawn) {}

    void HandleTick(const zvk_player_state& State) override
    {
        if (FZvkPawnQ3Effects* Effects = ZvkPawnQ3EffectsOf(Pawn))
            Effects->HandleTick(State);
    }
    void UpdateOwnRun(float DeltaSeconds) override
    {
        if (FZvkPawnQ3Effects* Effects = ZvkPawnQ3EffectsOf(Pawn))
            Effects->UpdateOwnRun(DeltaSeconds);
    }
    void UpdateDemo() override
    {
        if (FZvkPawnQ3Effects* Effects = ZvkPawnQ3EffectsOf(Pawn))
            Effects->UpdateDemo();
    }
    // Goes to a free function that is not told the pawn, so it works even where the pawn has no
    // driver.
    void SetLookOverride(int32_t Value) override { ZvkSetQ3LookOverride(Value); }

private:
    AZvkPawn& Pawn;
};

void PutInQuakeEffects(AZvkPawn& Pawn)
{
    // Adds the component that ZvkPawnQ3EffectsOf later finds. The slot object keeps a reference to
    // the pawn and must not be used after the pawn is gone.
    Pawn.CreateDefaultSubobject<UZvkPawnQ3Effects>("Q3EffectsDriver");
    Pawn.QuakeEffects.Set(std::make_shared<FZvkPawnQuakeEffects>(Pawn));
}

// Registered beside the effects that the weapons, the figures and the demos
// find on the pawn, so that every program that links them links this too.
const FZvkPawnStartRegistrar GQuakeEffectsStart({.Name = "quake effects", .Construct = &PutInQuakeEffects});
}
