#pragma once

#include "Platform/Public/Objects/ZvkDelegates.h"
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkMath.h"
#include "Platform/Public/World/ZvkTickChanges.h"

#include <memory>
#include <string>
#include <vector>

namespace hv
{
class ActorComponent;
class CameraComponent;
class SceneComponent;
class World;

// Tick groups run in this order every frame.
enum class TickGroup : uint8_t
{
    PrePhysics,
    DuringPhysics,
    PostPhysics,
    PostUpdateWork,
};
inline constexpr int TickGroupCount = 4;
const char* TickGroupName(TickGroup Group);

struct TickSettings
{
    TickSetting<bool> bCanEverTick = false;
    bool bStartWithTickEnabled = true;
    TickSetting<TickGroup> Group = TickGroup::PrePhysics;
    // Seconds between ticks: a tick comes once this much has passed, with
    // all of that time as its delta. 0 ticks every frame.
    float TickInterval = 0.0f;
};

enum class EndPlayReason : uint8_t
{
    Destroyed,
    LevelTransition,
    RemovedFromWorld,
    Quit,
};
const char* EndPlayReasonName(EndPlayReason Reason);

// Where a view looks from; a near clip plane below 0 is the renderer's own.
struct MinimalViewInfo
{
    Vector3 Location;
    Rotator Rotation;
    float FieldOfView = 90.0f;
    float PerspectiveNearClipPlane = -1.0f;
    float FirstPersonFieldOfView = 90.0f;
    float FirstPersonScale = 1.0f;
};

class Actor : public Object
{
    HV_CLASS(Actor, Object)

public:
    Actor();
    ~Actor() override;

    World* GetWorld() const { return OwningWorld; }

    // In a constructor: makes a component owned by this actor.
    template <class T>
    T* CreateDefaultSubobject(std::string ComponentName)
    {
        std::unique_ptr<T> Component = NewObject<T>(this, std::move(ComponentName));
        T* Raw = Component.get();
        AdoptComponent(std::move(Component));
        return Raw;
    }
    // After construction: a component owned by this actor, not registered
    // until RegisterComponent.
    template <class T>
    T* NewComponent(std::string ComponentName)
    {
        return CreateDefaultSubobject<T>(std::move(ComponentName));
    }
    const std::vector<ActorComponent*>& GetComponents() const { return ComponentList; }
    // Changes whenever a component joins or leaves the list, to a number no
    // actor has had before: a lookup kept for one list is never taken for
    // another's.
    uint64_t GetComponentsRevision() const { return ComponentsRevision; }
    template <class T>
    T* FindComponentByClass() const
    {
        for (ActorComponent* Component : ComponentList)
            if (T* Found = dynamic_cast<T*>(Component))
                return Found;
        return nullptr;
    }
    ActorComponent* FindComponentByName(std::string_view ComponentName) const;

    SceneComponent* GetRootComponent() const { return RootComponent; }
    void SetRootComponent(SceneComponent* Component);

    Transform GetActorTransform() const;
    Vector3 GetActorLocation() const;
    Rotator GetActorRotation() const;
    Vector3 GetActorScale3D() const;
    // Moves the root component; there is no engine collision, so a sweep
    // never stops.
    void SetActorLocation(const Vector3& Location);
    void SetActorRotation(const Rotator& Rotation);
    void SetActorLocationAndRotation(const Vector3& Location, const Rotator& Rotation);
    void SetActorScale3D(const Vector3& Scale);
    void SetActorTransform(const Transform& NewTransform);

    void SetActorHiddenInGame(bool bHidden) { bHiddenInGame = bHidden; }
    bool IsHidden() const { return bHiddenInGame; }

    Actor* GetOwner() const { return Owner.Get(); }
    void SetOwner(Actor* NewOwner) { Owner = NewOwner; }

    virtual void BeginPlay();
    virtual void EndPlay(EndPlayReason Reason);
    virtual void Tick(float DeltaSeconds);
    bool HasActorBegunPlay() const { return bBegunPlay; }
    // The view through this actor: its first active camera component, else
    // its own place and rotation.
    virtual void CalcCamera(float DeltaSeconds, MinimalViewInfo& OutResult);

    // Ends play at once; the memory goes at the end of the frame.
    void Destroy();
    bool IsActorBeingDestroyed() const { return bBeingDestroyed; }

    TickSettings PrimaryActorTick;
    void SetActorTickEnabled(bool bEnabled);
    bool IsActorTickEnabled() const { return bTickEnabled && PrimaryActorTick.bCanEverTick; }
    void SetActorTickInterval(float Seconds);
    float GetActorTickInterval() const { return PrimaryActorTick.TickInterval; }

    std::vector<std::string> Tags;
    bool ActorHasTag(std::string_view Tag) const;

    MulticastDelegate<Actor*> OnDestroyed;
    MulticastDelegate<Actor*, EndPlayReason> OnEndPlay;

protected:
    // Called once the actor is in its world, before properties from a
    // start-up map are applied and before BeginPlay.
    virtual void PostInitializeComponents() {}
    // The first camera component in the list, kept while the list stays as
    // it was: the view is worked out every frame.
    CameraComponent* FirstCameraComponent() const;

private:
    friend class World;
    friend class ActorComponent;
    void AdoptComponent(std::unique_ptr<ActorComponent> Component);
    void ReleaseComponent(ActorComponent* Component);
    void DispatchBeginPlay();
    void DispatchEndPlay(EndPlayReason Reason);
    void MarkDestroyed();

    World* OwningWorld = nullptr;
    Handle<Actor> Owner;
    SceneComponent* RootComponent = nullptr;
    std::vector<std::unique_ptr<ActorComponent>> OwnedComponents;
    std::vector<ActorComponent*> ComponentList;
    uint64_t ComponentsRevision = 0;
    // No actor's revision is 0.
    mutable uint64_t CameraSeenRevision = 0;
    mutable CameraComponent* FirstCamera = nullptr;
    bool bBegunPlay = false;
    bool bEndedPlay = false;
    bool bBeingDestroyed = false;
    bool bHiddenInGame = false;
    bool bTickEnabled = true;
    bool bInitialized = false;
    uint64_t SpawnIndex = 0;
    // Time gathered towards the next tick of an actor with a tick interval.
    double SecondsSinceTick = 0.0;
};
}
