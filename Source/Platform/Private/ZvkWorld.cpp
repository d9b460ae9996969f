/*
 * Owns the actors of a world and takes them through their life: SpawnActor and AddActor put them
 * in the list, FinishSpawning registers their components, BeginPlay starts them, and Tick advances
 * time, runs the tick groups and then the timers. Destruction has two stages: an actor is first
 * marked, which hides it from lookups, and is freed later by FlushDestroyed. Code that runs actor
 * callbacks works on copied lists, as a callback may spawn or destroy. Changes to what may tick
 * are noted in the shared tick change count, which tick plans and FlushDestroyed compare against.
 */
#include "Platform/Public/World/ZvkWorld.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace hv
{
World::World(Engine* InEngine) : OwningEngine(InEngine)
{
}

World::~World()
{
    if (bBegunPlay)
        EndPlay(EndPlayReason::RemovedFromWorld);
    // Frees the actors of a world that never began play, while the other members still exist for
    // their destructors to use.
    Actors.clear();
}

MaterialParameterCollectionInstance* World::GetParameterCollectionInstance(const std::shared_ptr<MaterialParameterCollection>& Collection)
{
    if (!Collection)
        return nullptr;
    for (const std::unique_ptr<MaterialParameterCollectionInstance>& Held : ParameterCollections)
        if (Held->GetCollection() == Collection)
            return Held.get();
    // Made on first request and held by pointer, so the returned address stays valid when the
    // vector grows.
    return ParameterCollections.emplace_back(std::make_unique<MaterialParameterCollectionInstance>(Collection)).get();
}

std::string World::UniqueName(const std::string& Base)
{
    auto Counter = std::find_if(NameCounters.begin(), NameCounters.end(), [&](const auto& Entry) { return Entry.first == Base; });
    if (Counter == NameCounters.end())
        Counter = NameCounters.insert(NameCounters.end(), {Base, 0});
    for (;;)
    {
        // The counter only rises, and names already taken are stepped over: if someone named an
        // actor Door_1, the base Door yields Door_0, then Door_2.
        std::string Candidate = Base + "_" + std::to_string(Counter->second++);
        if (!FindActorByName(Candidate))
            return Candidate;
    }
}

Actor* World::SpawnActor(const ClassInfo* Class, const SpawnParameters& Parameters, const Transform& Where, std::string& OutError)
{
    if (!Class || !Class->IsRegistered())
    {
        OutError = "The class to spawn is not registered.";
        return nullptr;
    }
    if (!Class->IsChildOf(Actor::StaticClass()))
    {
        OutError = "The class " + Class->GetName() + " is no actor class.";
        return nullptr;
    }
    if (!Class->CanConstruct())
    {
        OutError = "The class " + Class->GetName() + " cannot be constructed.";
        return nullptr;
    }
    // Only a live actor blocks a name; one marked for destruction frees its name at once, as
    // FindActorByName passes it over.
    if (!Parameters.Name.empty() && FindActorByName(Parameters.Name))
    {
        OutError = "An actor named " + Parameters.Name + " already exists.";
        return nullptr;
    }
    const std::string Name = Parameters.Name.empty() ? UniqueName(Class->GetName()) : Parameters.Name;
    std::unique_ptr<Object> Made = Class->Construct(nullptr, Name);
    // The IsChildOf check above is what makes this downcast valid. Ownership passes straight from
    // one pointer to the other.
    std::unique_ptr<Actor> NewActor(static_cast<Actor*>(Made.release()));
    return AddActor(std::move(NewActor), Parameters, Where);
}

Actor* World::AddActor(std::unique_ptr<Actor> NewActor, const SpawnParameters& Parameters, const Transform& Where)
{
    if (!NewActor)
        return nullptr;
    Actor* Added = NewActor.get();
    if (Added->GetName().empty())
        ObjectConstruction::Rename(*Added, UniqueName(Added->GetClass()->GetName().empty() ? "Actor" : Added->GetClass()->GetName()));
    Added->OwningWorld = this;
    Added->SpawnIndex = NextSpawnIndex++;
    Added->Owner = Parameters.Owner;
    if (SceneComponent* Root = Added->GetRootComponent())
        Root->SetWorldTransform(Where);
    Actors.push_back(std::move(NewActor));
    NoteTickChange();
    // A deferred actor is already in the list and can be found by name, but it neither begins play
    // nor ticks until the caller runs FinishSpawning.
    if (!Parameters.bDeferConstruction)
        FinishSpawning(Added);
    return Added;
}

void World::FinishSpawning(Actor* Spawned)
{
    if (!Spawned || Spawned->bInitialized || Spawned->GetWorld() != this)
        return;
    // Set first, so that a second call, even from a callback below, does nothing.
    Spawned->bInitialized = true;
    Spawned->bTickEnabled = Spawned->PrimaryActorTick.bStartWithTickEnabled;
    NoteTickChange();
    for (ActorComponent* Component : std::vector<ActorComponent*>(Spawned->GetComponents()))
        Component->RegisterComponent();
    Spawned->PostInitializeComponents();
    // In a world already playing the actor starts now; otherwise BeginPlay starts it later.
    if (bBegunPlay)
        BeginActorPlay(*Spawned);
}

void World::BeginActorPlay(Actor& Target)
{
    Target.DispatchBeginPlay();
}

void World::BeginPlay()
{
    if (bBegunPlay)
        return;
    // Set before the loop: an actor spawned by another's BeginPlay is not in the copied list and
    // starts through FinishSpawning instead. The HasActorBegunPlay check keeps any actor from
    // starting twice.
    bBegunPlay = true;
    for (Actor* Each : GetActors())
        if (Each->bInitialized && !Each->HasActorBegunPlay() && !Each->IsActorBeingDestroyed())
            BeginActorPlay(*Each);
}

void World::AdvanceTime(float InDeltaSeconds, double RealDeltaSeconds)
{
    DeltaSeconds = InDeltaSeconds;
    TimeSeconds += InDeltaSeconds;
    RealTimeSeconds += RealDeltaSeconds;
    ++FrameNumber;
    // Moved on before the actors tick, so that a timer armed in a Tick counts its delay from this
    // frame's time and not the last one's.
    Timers.SetCurrentTime(TimeSeconds);
}

namespace
{
// Gathers the frame's time for a ticker; due once its interval has passed
// (every frame at 0), with all the time since its last tick as the delta.
bool TickIsDue(double& SecondsSinceTick, float Interval, float FrameSeconds, float& OutDelta)
{
    // With an Interval of 0.1 and frames of 0.04, the third frame is due with a delta of 0.12. The
    // sum then restarts at 0; the 0.02 beyond the interval is not carried over.
    SecondsSinceTick += FrameSeconds;
    if (Interval > 0.0f && SecondsSinceTick < Interval)
        return false;
    OutDelta = static_cast<float>(SecondsSinceTick);
    SecondsSinceTick = 0.0;
    return true;
}
}

void World::RunTickGroups()
{
    bTicking = true;
    std::optional<TickPlan> NestedPlan;
    // A run started from within a tick gets a plan of its own, because rebuilding FramePlan would
    // change the slots the outer loop is walking.
    TickPlan& Plan = TickDepth++ == 0 ? FramePlan : NestedPlan.emplace();
    Plan.BeginFrame(Actors);
    // Each actor's components are taken as they stand when its turn comes,
    // into one list that keeps its room from actor to actor.
    std::vector<ActorComponent*> Components = std::move(TickComponentsRoom);
    for (int GroupIndex = 0; GroupIndex < TickGroupCount; ++GroupIndex)
    {
        const TickGroup Group = static_cast<TickGroup>(GroupIndex);
        const auto TicksInGroup = [Group](const ActorComponent* Component)
        { return Component->PrimaryComponentTick.Group == Group && ComponentMayTick(*Component); };
        for (size_t Slot = Plan.NextInGroup(GroupIndex, 0); Slot < Plan.GetActorCount(); Slot = Plan.NextInGroup(GroupIndex, Slot + 1))
        {
            Actor* Each = Plan.GetActor(Slot);
            // An earlier tick in this run may have marked it. The pointer still holds, since
            // actors are freed only when destroyed ones are flushed.
            if (Each->IsActorBeingDestroyed())
                continue;
            float ActorDelta = 0.0f;
            // An actor is in a group's slots for its own tick or for a component's, so its own
            // group has to be checked here.
            if (Each->IsActorTickEnabled() && Each->PrimaryActorTick.Group == Group &&
                TickIsDue(Each->SecondsSinceTick, Each->PrimaryActorTick.TickInterval, DeltaSeconds, ActorDelta))
            {
                if (OnTicked)
                    OnTicked(*Each, Group);
                Each->Tick(ActorDelta);
            }
            size_t Place = Plan.NextComponent(Slot, GroupIndex, 0);
            if (Place == TickPlan::NoComponent)
                continue;
            Components.assign(Each->GetComponents().begin(), Each->GetComponents().end());
            for (; Place < Components.size(); Place = Plan.NextComponent(Slot, GroupIndex, Place + 1))
            {
                ActorComponent* Component = Components[Place];
                if (Each->IsActorBeingDestroyed())
                    break;
                // Asked again, as an earlier tick may have disabled, unregistered or destroyed
                // this component since the list was taken.
                if (!TicksInGroup(Component))
                    continue;
                float ComponentDelta = 0.0f;
                if (!TickIsDue(Component->SecondsSinceTick, Component->PrimaryComponentTick.TickInterval, DeltaSeconds, ComponentDelta))
                    continue;
                if (OnTicked)
                    OnTicked(*Component, Group);
                Component->TickComponent(ComponentDelta);
            }
        }
    }
    Components.clear();
    TickComponentsRoom = std::move(Components);
    --TickDepth;
    bTicking = false;
}

void World::RunTimers()
{
    Timers.Tick(TimeSeconds);
}

void World::Tick(float InDeltaSeconds, double RealDeltaSeconds)
{
    AdvanceTime(InDeltaSeconds, RealDeltaSeconds);
    RunTickGroups();
    // Timers run after all groups, so one set for the next tick from an actor's Tick still fires
    // in this same frame.
    RunTimers();
}

void World::FlushDestroyed()
{
    if (bHasDestroyedComponents)
    {
        // Lowered before the walk, so that a component destroyed during a release raises it again
        // for the next flush.
        bHasDestroyedComponents = false;
        for (const std::unique_ptr<Actor>& Each : Actors)
        {
            if (Each->IsActorBeingDestroyed())
                continue;
            for (ActorComponent* Component : std::vector<ActorComponent*>(Each->GetComponents()))
                if (Component->IsBeingDestroyed())
                    Each->ReleaseComponent(Component);
        }
    }
    // Marking an actor for destruction counts as a tick change: while the
    // count stands, no actor has been marked since the last look found none.
    const uint64_t Changes = TickChangeCount();
    if (Changes == FlushedTickChanges)
        return;
    // Erasing may run destructors that destroy more actors; collect first.
    std::vector<std::unique_ptr<Actor>> Doomed;
    for (std::unique_ptr<Actor>& Each : Actors)
        if (Each->IsActorBeingDestroyed())
            Doomed.push_back(std::move(Each));
    if (Doomed.empty())
    {
        // Stored only when nothing was found. After a flush that frees actors the next call looks
        // again, which catches any that their destructors marked.
        FlushedTickChanges = Changes;
        return;
    }
    // Moving left null entries behind, which other walks over Actors would dereference. They must
    // go before Doomed is cleared and destructors run.
    std::erase_if(Actors, [](const std::unique_ptr<Actor>& Each) { return !Each; });
    // Tick plans hold plain pointers to these actors; the noted change makes BeginFrame gather
    // them afresh.
    NoteTickChange();
    Doomed.clear();
}

void World::EndPlay(EndPlayReason Reason)
{
    // All actors end play before this function marks any, so each can still find the others while
    // it does.
    for (Actor* Each : GetActors())
        Each->DispatchEndPlay(Reason);
    for (const std::unique_ptr<Actor>& Each : Actors)
        Each->MarkDestroyed();
    bBegunPlay = false;
    FlushDestroyed();
}

std::vector<Actor*> World::GetActors() const
{
    std::vector<Actor*> Live;
    Live.reserve(Actors.size());
    for (const std::unique_ptr<Actor>& Each : Actors)
        if (!Each->IsActorBeingDestroyed())
            Live.push_back(Each.get());
    return Live;
}

Actor* World::FindActorByName(std::string_view Name) const
{
    for (const std::unique_ptr<Actor>& Each : Actors)
        if (!Each->IsActorBeingDestroyed() && Each->GetName() == Name)
            return Each.get();
    return nullptr;
}

AudioDevice* World::GetAudioDevice() const
{
    return Audio;
}

void World::PlaySound2D(const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime)
{
    if (Sound && Audio)
        Audio->PlaySound2D(Sound, Volume, Pitch, StartTime);
}

void World::SetGameMode(GameMode* Mode)
{
    CurrentGameMode = Mode;
}

PlayerController* World::GetFirstPlayerController() const
{
    // Handles of destroyed controllers stay in the list and read as null, so they are skipped here
    // and in GetPlayerControllers.
    for (const Handle<PlayerController>& Controller : PlayerControllers)
        if (Controller)
            return Controller.Get();
    return nullptr;
}

void World::AddPlayerController(PlayerController* Controller)
{
    PlayerControllers.push_back(Controller);
}

std::vector<PlayerController*> World::GetPlayerControllers() const
{
    std::vector<PlayerController*> Live;
    GetPlayerControllers(Live);
    return Live;
}

void World::GetPlayerControllers(std::vector<PlayerController*>& OutLive) const
{
    // Clears but keeps the vector's capacity, so a caller that reuses one avoids allocating each
    // time.
    OutLive.clear();
    for (const Handle<PlayerController>& Controller : PlayerControllers)
        if (Controller)
            OutLive.push_back(Controller.Get());
}
}
