/*
 * Runs an actor's life: owning components, beginning and ending play, and being destroyed. Its
 * transform is that of RootComponent, so without a root the getters give defaults and the setters
 * do nothing. DispatchBeginPlay and DispatchEndPlay are guarded by flags and reach the components
 * too; Destroy ends play, broadcasts, then marks the actor and its components. Adopting or
 * releasing a component takes a new revision, which tells FirstCameraComponent that its cached
 * answer is stale.
 */
#include "Platform/Public/World/ZvkActor.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <atomic>

namespace hv
{
const char* TickGroupName(TickGroup Group)
{
    switch (Group)
    {
    case TickGroup::PrePhysics:
        return "PrePhysics";
    case TickGroup::DuringPhysics:
        return "DuringPhysics";
    case TickGroup::PostPhysics:
        return "PostPhysics";
    case TickGroup::PostUpdateWork:
        return "PostUpdateWork";
    }
    // Reached by a value that has no case above.
    return "Unknown";
}

const char* EndPlayReasonName(EndPlayReason Reason)
{
    switch (Reason)
    {
    case EndPlayReason::Destroyed:
        return "Destroyed";
    case EndPlayReason::LevelTransition:
        return "LevelTransition";
    case EndPlayReason::RemovedFromWorld:
        return "RemovedFromWorld";
    case EndPlayReason::Quit:
        return "Quit";
    }
    return "Unknown";
}

namespace
{
// One counter for all actors, so a revision is not shared between two of them. The first one
// handed out is 1.
std::atomic<uint64_t> GComponentsRevisions{0};

uint64_t NewComponentsRevision()
{
    return ++GComponentsRevisions;
}
}

Actor::Actor() : ComponentsRevision(NewComponentsRevision()) {}

Actor::~Actor()
{
    // Children first, so that no component outlives the parent it points to.
    while (!OwnedComponents.empty())
        OwnedComponents.pop_back();
}

// Takes ownership. ComponentList holds plain pointers in the order of adoption for walking and
// searching, while OwnedComponents keeps the components alive; the pointer is listed before the
// move empties Component.
void Actor::AdoptComponent(std::unique_ptr<ActorComponent> Component)
{
    Component->Owner = this;
    ComponentList.push_back(Component.get());
    ComponentsRevision = NewComponentsRevision();
    NoteTickChange();
    OwnedComponents.push_back(std::move(Component));
}

// Clears the plain pointers first, because the last line destroys the component. Component must
// not be used after this call.
void Actor::ReleaseComponent(ActorComponent* Component)
{
    if (RootComponent == Component)
        RootComponent = nullptr;
    std::erase(ComponentList, Component);
    ComponentsRevision = NewComponentsRevision();
    NoteTickChange();
    std::erase_if(OwnedComponents, [Component](const std::unique_ptr<ActorComponent>& Owned) { return Owned.get() == Component; });
}

ActorComponent* Actor::FindComponentByName(std::string_view ComponentName) const
{
    for (ActorComponent* Component : ComponentList)
        if (Component->GetName() == ComponentName)
            return Component;
    return nullptr;
}

void Actor::SetActorTickEnabled(bool bEnabled)
{
    // A tick turned on anew waits its whole interval.
    if (bEnabled && !bTickEnabled)
        SecondsSinceTick = 0.0;
    // Compared before the assignment below; afterwards the two would be equal and no change would
    // be noted.
    if (bEnabled != bTickEnabled)
        NoteTickChange();
    bTickEnabled = bEnabled;
}

void Actor::SetActorTickInterval(float Seconds)
{
    PrimaryActorTick.TickInterval = Seconds;
}

void Actor::SetRootComponent(SceneComponent* Component)
{
    // Null clears the root. A component that belongs to another actor is ignored and the old root
    // stays.
    if (!Component || Component->GetOwner() == this)
        RootComponent = Component;
}

Transform Actor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : Transform();
}

Vector3 Actor::GetActorLocation() const
{
    return RootComponent ? RootComponent->GetComponentLocation() : Vector3();
}

Rotator Actor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : Rotator();
}

Vector3 Actor::GetActorScale3D() const
{
    // Without a root the scale is one, not the zero vector, so multiplying by it changes nothing.
    return RootComponent ? RootComponent->GetComponentScale() : Vector3(1.0, 1.0, 1.0);
}

void Actor::SetActorLocation(const Vector3& Location)
{
    if (RootComponent)
        RootComponent->SetWorldLocation(Location);
}

void Actor::SetActorRotation(const Rotator& Rotation)
{
    if (RootComponent)
        RootComponent->SetWorldRotation(Rotation);
}

void Actor::SetActorLocationAndRotation(const Vector3& Location, const Rotator& Rotation)
{
    if (RootComponent)
        RootComponent->SetWorldLocationAndRotation(Location, Rotation);
}

void Actor::SetActorScale3D(const Vector3& Scale)
{
    if (RootComponent)
        RootComponent->SetWorldScale3D(Scale);
}

void Actor::SetActorTransform(const Transform& NewTransform)
{
    if (RootComponent)
        RootComponent->SetWorldTransform(NewTransform);
}

bool Actor::ActorHasTag(std::string_view Tag) const
{
    return std::any_of(Tags.begin(), Tags.end(), [&](const std::string& Each) { return hv::ZvkEqualsIgnoreCase(Each, Tag); });
}

void Actor::BeginPlay()
{
    // Walks a copy, since a component's BeginPlay may adopt others and so move the list's storage.
    // Those adopted meanwhile are not visited in this pass.
    for (ActorComponent* Component : std::vector<ActorComponent*>(ComponentList))
        if (Component->IsRegistered() && !Component->HasBegunPlay() && !Component->IsBeingDestroyed())
            Component->DispatchBeginPlay();
}

void Actor::EndPlay(EndPlayReason Reason)
{
    for (ActorComponent* Component : std::vector<ActorComponent*>(ComponentList))
        if (Component->HasBegunPlay())
            Component->DispatchEndPlay(Reason);
    OnEndPlay.Broadcast(this, Reason);
    // Cleared after the broadcast, so timers that a listener sets for this actor go as well.
    if (OwningWorld)
        OwningWorld->GetTimerManager().ClearAllTimersForObject(this);
}

void Actor::Tick(float)
{
}

CameraComponent* Actor::FirstCameraComponent() const
{
    // Searches again only after the component list has changed. A null answer is cached too, so an
    // actor without cameras does not search on each call.
    if (CameraSeenRevision != ComponentsRevision)
    {
        CameraSeenRevision = ComponentsRevision;
        FirstCamera = FindComponentByClass<CameraComponent>();
    }
    return FirstCamera;
}

void Actor::CalcCamera(float, MinimalViewInfo& OutResult)
{
    const auto Usable = [](const CameraComponent* Camera)
    { return Camera && Camera->IsActive() && Camera->IsRegistered() && !Camera->IsBeingDestroyed(); };
    // The first camera is nearly always the one in use; the others are
    // looked through only when it is not.
    const CameraComponent* Camera = FirstCameraComponent();
    // A null first camera means there is none at all, so only an unusable one starts the search.
    if (Camera && !Usable(Camera))
    {
        Camera = nullptr;
        for (ActorComponent* Component : ComponentList)
            if (const auto* Each = dynamic_cast<const CameraComponent*>(Component); Usable(Each))
            {
                Camera = Each;
                break;
            }
    }
    if (Camera)
    {
        const Transform Where = Camera->GetComponentTransform();
        OutResult.Location = Where.Location;
        OutResult.Rotation = Camera->RotatorOf(Where.Rotation);
        OutResult.FieldOfView = Camera->FieldOfView;
        OutResult.FirstPersonFieldOfView = Camera->FirstPersonFieldOfView;
        OutResult.FirstPersonScale = Camera->FirstPersonScale;
        return;
    }
    // Without a usable camera only the place and rotation are set; the fields of view keep what
    // the caller put in.
    OutResult.Location = GetActorLocation();
    OutResult.Rotation = GetActorRotation();
}

void Actor::DispatchBeginPlay()
{
    if (bBegunPlay || bBeingDestroyed)
        return;
    // Set before BeginPlay runs, so a nested call from there returns at once.
    bBegunPlay = true;
    NoteTickChange();
    BeginPlay();
    // A subclass that skipped the base call still gets its components going.
    Actor::BeginPlay();
}

void Actor::DispatchEndPlay(EndPlayReason Reason)
{
    if (!bBegunPlay || bEndedPlay)
        return;
    bEndedPlay = true;
    EndPlay(Reason);
    // Reaches the components when a subclass's EndPlay skipped the base call. The OnEndPlay
    // broadcast and the clearing of timers are not repeated here, so a subclass still has to call
    // the base for those.
    for (ActorComponent* Component : std::vector<ActorComponent*>(ComponentList))
        if (Component->HasBegunPlay())
            Component->DispatchEndPlay(Reason);
}

void Actor::Destroy()
{
    if (bBeingDestroyed)
        return;
    // Set before the callbacks, so a Destroy called from EndPlay or a listener returns at once. An
    // actor that never began play skips EndPlay but still broadcasts OnDestroyed.
    bBeingDestroyed = true;
    NoteTickChange();
    DispatchEndPlay(EndPlayReason::Destroyed);
    OnDestroyed.Broadcast(this);
    MarkDestroyed();
}

// Only marks: no EndPlay and no broadcast happen here. It sets the flag itself, so it also works
// when not reached through Destroy.
void Actor::MarkDestroyed()
{
    bBeingDestroyed = true;
    NoteTickChange();
    for (ActorComponent* Component : ComponentList)
        Component->MarkDestroyed();
    MarkPendingKill();
}
}
