#pragma once

#include "Game/Weapons/Effects/ZvkEffectMesh.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>
#include <memory>
#include <vector>

// One rocket being shown.
struct FZvkRocketTrack
{
    // The sample's slot; -1 while the track is free.
    int32_t Slot = -1;
    int32_t Life = 0;
    hv::Vector3 LastPosition;
    float NextPuffTime = 0.0f;
    bool bSeen = false;
};

struct FZvkSmokePuff
{
    hv::Vector3 Position;
    float BirthTime = 0.0f;
    float Scale = 1.0f;
};

// Two crossed flames make the exhaust: one flame of four vertices behind the
// nozzle N along -D, spread along Side, flickering with T.
void ZvkAddRocketExhaust(FZvkEffectMesh& Mesh, const hv::Vector3& N, const hv::Vector3& D, const hv::Vector3& Side, double S, double T);
// One camera-facing smoke quad with half axes R and U.
void ZvkAddSmokePuff(FZvkEffectMesh& Mesh, const hv::Vector3& Centre, const hv::Vector3& R, const hv::Vector3& U, const hv::LinearColor& Colour);
// The rocket body until the built-in weapon model's rocket
// (ZvkBuildWeaponModel) lands: a capped cylinder with a pointed nose along
// +X, 12 units long.
std::shared_ptr<hv::StaticMesh> ZvkRocketBodyStandIn();

// The movement library's live rockets: a body per rocket, a flickering
// exhaust flame behind it and a trail of short-lived smoke puffs. Driven
// once a frame by its owner, never ticking by itself.
class UZvkRocketProjectileEffects : public hv::ActorComponent
{
    HV_CLASS(UZvkRocketProjectileEffects, hv::ActorComponent)

public:
    static constexpr float LongestStep = 0.25f;
    static constexpr size_t MaxSamples = 64;
    static constexpr size_t MaxTracks = 64;
    static constexpr float PuffInterval = 0.025f;
    static constexpr int32_t PuffsPerUpdate = 8;
    static constexpr size_t MaxPuffs = 384;
    static constexpr float PuffLife = 0.16f;
    static constexpr const char* SmokeMaterialPath = "/Game/Art/Weapons/OriginalRocketProjectile/M_RocketSmoke.M_RocketSmoke";

    UZvkRocketProjectileEffects();

    // Loads the body and both materials on the first call only; true when all three are there.
    bool EnsureAssets();
    void Update(const std::vector<FZvkProjectileSample>& Rockets, float DeltaSeconds, const hv::Vector3& ViewLocation, const hv::Vector3& ViewRight,
                const hv::Vector3& ViewUp, float WorldScale);
    void Clear();
    void EndPlay(hv::EndPlayReason Reason) override;

    const std::vector<FZvkRocketTrack>& GetTracks() const { return Tracks; }
    const std::vector<FZvkSmokePuff>& GetPuffs() const { return Puffs; }
    const std::vector<hv::StaticMeshComponent*>& GetBodies() const { return Bodies; }
    hv::ProceduralMeshComponent* GetEffects() const { return Effects; }
    const FZvkEffectMesh& GetFlames() const { return Flames; }
    const FZvkEffectMesh& GetSmoke() const { return Smoke; }
    float GetClock() const { return Clock; }

private:
    FZvkRocketTrack* TrackFor(int32_t Slot);
    void EmitSmoke(FZvkRocketTrack& Track, const FZvkProjectileSample& Rocket, const hv::Vector3& D, float Dt, double S);

    std::vector<FZvkRocketTrack> Tracks;
    std::vector<FZvkSmokePuff> Puffs;
    std::shared_ptr<hv::StaticMesh> BodyAsset;
    std::vector<hv::StaticMeshComponent*> Bodies;
    hv::ProceduralMeshComponent* Effects = nullptr;
    std::shared_ptr<hv::MaterialInstanceDynamic> ExhaustMaterial;
    std::shared_ptr<hv::MaterialInstanceDynamic> SmokeMaterial;
    FZvkEffectMesh Flames;
    FZvkEffectMesh Smoke;
    float Clock = 0.0f;
    bool bAssetsTried = false;
};
