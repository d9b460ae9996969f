#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkTickPlan.h"
#include "Platform/Public/World/ZvkTimers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
class AudioDevice;
class ClassInfo;
class Engine;
class GameMode;
class MaterialParameterCollection;
class MaterialParameterCollectionInstance;
class PlayerController;
class SoundBase;

struct SpawnParameters
{
    // Empty: the class name and a number ("ZvkGhostFigure_0").
    std::string Name;
    Actor* Owner = nullptr;
    // The caller sets properties, then calls World::FinishSpawning.
    bool bDeferConstruction = false;
};

// Owns the actors in spawn order and runs their frame.
//
// Actors spawned while a frame ticks start ticking on the next frame.
// A destroyed actor ends play at once, skips the rest of the frame and is
// freed at its end, after drawing.
class World
{
public:
    explicit World(Engine* InEngine = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    template <class T>
    T* SpawnActor(const SpawnParameters& Parameters = {}, const Transform& Where = {})
    {
        std::string Error;
        return dynamic_cast<T*>(SpawnActor(T::StaticClass(), Parameters, Where, Error));
    }
    // Null with a sentence when the class is no registered, constructible actor.
    Actor* SpawnActor(const ClassInfo* Class, const SpawnParameters& Parameters, const Transform& Where, std::string& OutError);
    // Spawns an actor the caller has made (classes without a registered
    // factory, tests).
    Actor* AddActor(std::unique_ptr<Actor> NewActor, const SpawnParameters& Parameters, const Transform& Where);
    void FinishSpawning(Actor* Spawned);

    // Every actor spawned so far begins play, in spawn order.
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }

    // One frame: time, tick groups, timers. Engine frames call the parts.
    void Tick(float DeltaSeconds, double RealDeltaSeconds);
    void AdvanceTime(float DeltaSeconds, double RealDeltaSeconds);
    void RunTickGroups();
    void RunTimers();
    // Frees the actors and components destroyed during the frame.
    void FlushDestroyed();

    // Every actor ends play with the reason, then all are freed.
    void EndPlay(EndPlayReason Reason);

    // Live actors (not being destroyed) in spawn order.
    std::vector<Actor*> GetActors() const;
    template <class T>
    std::vector<T*> GetActorsOf() const
    {
        std::vector<T*> Found;
        for (Actor* Each : GetActors())
            if (T* Typed = dynamic_cast<T*>(Each))
                Found.push_back(Typed);
        return Found;
    }
    template <class T>
    T* FindActor() const
    {
        for (Actor* Each : GetActors())
            if (T* Typed = dynamic_cast<T*>(Each))
                return Typed;
        return nullptr;
    }
    Actor* FindActorByName(std::string_view Name) const;
    size_t GetAllocatedActorCount() const { return Actors.size(); }

    double GetTimeSeconds() const { return TimeSeconds; }
    double GetRealTimeSeconds() const { return RealTimeSeconds; }
    float GetDeltaSeconds() const { return DeltaSeconds; }
    uint64_t GetFrameNumber() const { return FrameNumber; }
    bool IsTicking() const { return bTicking; }
    TimerManager& GetTimerManager() { return Timers; }

    Engine* GetEngine() const { return OwningEngine; }
    AudioDevice* GetAudioDevice() const;
    void SetAudioDevice(AudioDevice* Device) { Audio = Device; }
    void PlaySound2D(const std::shared_ptr<SoundBase>& Sound, float Volume = 1.0f, float Pitch = 1.0f, float StartTime = 0.0f);

    GameMode* GetGameMode() const { return CurrentGameMode.Get(); }
    void SetGameMode(GameMode* Mode);
    PlayerController* GetFirstPlayerController() const;
    void AddPlayerController(PlayerController* Controller);
    std::vector<PlayerController*> GetPlayerControllers() const;
    // The same into a list the caller keeps, emptied first: the engine asks
    // every frame.
    void GetPlayerControllers(std::vector<PlayerController*>& OutLive) const;
    // Each player live when its turn comes, in the order they were added,
    // without a list made for it; one added meanwhile waits for the next walk.
    template <class FVisit>
    void ForEachPlayerController(FVisit&& Visit) const
    {
        const size_t Count = PlayerControllers.size();
        for (size_t Index = 0; Index < Count; ++Index)
            if (PlayerController* Controller = PlayerControllers[Index].Get())
                Visit(*Controller);
    }

    // This world's values of a collection, made at its defaults on first use;
    // null without a collection.
    MaterialParameterCollectionInstance* GetParameterCollectionInstance(const std::shared_ptr<MaterialParameterCollection>& Collection);
    const std::vector<std::unique_ptr<MaterialParameterCollectionInstance>>& GetParameterCollectionInstances() const { return ParameterCollections; }

    // Called for every tick, in order, so tests can see the frame's order.
    std::function<void(const Object& Ticked, TickGroup Group)> OnTicked;

private:
    friend class Actor;
    friend class ActorComponent;
    void BeginActorPlay(Actor& Target);
    std::string UniqueName(const std::string& Base);
    void NoteComponentDestroyed() { bHasDestroyedComponents = true; }

    Engine* OwningEngine = nullptr;
    AudioDevice* Audio = nullptr;
    std::vector<std::unique_ptr<Actor>> Actors;
    std::vector<std::pair<std::string, uint64_t>> NameCounters;
    Handle<GameMode> CurrentGameMode;
    std::vector<Handle<PlayerController>> PlayerControllers;
    TimerManager Timers;
    std::vector<std::unique_ptr<MaterialParameterCollectionInstance>> ParameterCollections;
    double TimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    float DeltaSeconds = 0.0f;
    uint64_t FrameNumber = 0;
    uint64_t NextSpawnIndex = 0;
    bool bBegunPlay = false;
    bool bTicking = false;
    bool bHasDestroyedComponents = false;
    // The tick change count at the last flush that found no actor to free;
    // 0 before one, a count it never has.
    uint64_t FlushedTickChanges = 0;
    // The tick's plan and list are kept from frame to frame; a tick run from
    // inside a tick starts with empty ones of its own.
    TickPlan FramePlan;
    std::vector<ActorComponent*> TickComponentsRoom;
    int32_t TickDepth = 0;
};
}
