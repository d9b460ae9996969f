#pragma once

#include "Game/Weapons/Effects/ZvkEffectMesh.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <memory>
#include <vector>

struct zvk_world;
struct zvk_player_state;

// A live projectile as the energy effects take it, in engine units.
struct FZvkProjectileSample
{
    // Its slot in the player state's projectile table.
    int32_t Slot = 0;
    // Milliseconds of flight left.
    int32_t Life = 0;
    hv::Vector3 Position;
    hv::Vector3 Velocity;
};

// One burst where a plasma shot hit.
struct FZvkPlasmaShot
{
    hv::Vector3 Position;
    // The surface it faces; zero when none is known.
    hv::Vector3 Normal;
    // The component's clock when it was added.
    float Time = 0.0f;
    float Size = 1.0f;
    int32_t Serial = 0;
};

inline constexpr const char* ZvkPlasmaEnergyMaterialPath = "/Game/Art/Weapons/MeshyPlasmaTrial/M_PlasmaEnergy.M_PlasmaEnergy";
inline const hv::LinearColor ZvkPlasmaEnergyColour{0.0034f, 0.9463f, 0.9638f, 0.72f};

// The surface a shot without a normal hit: the nearest within 12 units
// (times the scale) along the three axes. OutSky when that is the sky.
void ZvkFindPlasmaImpactSurface(const zvk_world* World, const zvk_player_state* State, const hv::Vector3& P, double S, hv::Vector3& OutPosition,
                                hv::Vector3& OutNormal, bool& bOutSky);
// A bolt in flight: a tail along its path, a flickering glow and a hot core.
void ZvkDrawPlasmaBolt(FZvkEffectMesh& Mesh, const FZvkProjectileSample& Bolt, const hv::Vector3& A, const hv::Vector3& B, double S, double T);
// A burst: a shock ring, a flash and five sparks flying outwards.
void ZvkDrawPlasmaBurst(FZvkEffectMesh& Mesh, const FZvkPlasmaShot& Shot, const hv::Vector3& Facing, const hv::Vector3& A, const hv::Vector3& B,
                        double S, double Age, uint32_t Seed);

// The plasma energy material, or null when it does not load.
std::shared_ptr<hv::MaterialInstanceDynamic> ZvkLoadPlasmaEnergyMaterial(hv::Object* Outer);
// The plasma muzzle flash in the gun's model space; false without a mesh or material.
bool ZvkBuildPlasmaFlashMesh(hv::ProceduralMeshComponent* Mesh, const std::shared_ptr<hv::MaterialInterface>& Material);
// Where the plasma trial model is held.
hv::Vector3 ZvkPlasmaTrialGripOffset();

// The plasma gun's bolts in flight and the bursts where they hit, as one
// mesh rebuilt at every update. Its owner calls Update once a frame with
// the frame's bolts and AddShot for each hit; it never ticks by itself.
// Also the BFG's look (SetLook) and the replay ghosts' (SetShotColor).
class UZvkPlasmaEffects : public hv::ActorComponent
{
    HV_CLASS(UZvkPlasmaEffects, hv::ActorComponent)

public:
    static constexpr float ShotLife = 0.28f;
    static constexpr float LongestStep = 0.25f;
    static constexpr size_t MaxBolts = 64;
    static constexpr size_t MaxShots = 32;

    UZvkPlasmaEffects();

    void AddShot(const hv::Vector3& Position, const hv::Vector3& Normal, float WorldScale);
    void Update(const std::vector<FZvkProjectileSample>& Projectiles, float DeltaSeconds, const hv::Vector3& ViewLocation,
                const hv::Vector3& ViewRight, const hv::Vector3& ViewUp, float WorldScale);
    // Forgets the bursts, the clock and the collision; hides the mesh.
    void Clear();
    void SetLook(const hv::LinearColor& Colour, float ProjectileSize, float BurstSize);
    void SetShotColor(const hv::LinearColor& Colour);
    void SetShotSize(float ProjectileSize, float BurstSize);
    // Set by whoever fetches the component, each time: Clear forgets them.
    void SetCollision(const zvk_world* World, const zvk_player_state* State);
    void EndPlay(hv::EndPlayReason Reason) override;

    const std::vector<FZvkPlasmaShot>& GetShots() const { return Shots; }
    const FZvkEffectMesh& GetBuffers() const { return Buffers; }
    float GetClock() const { return Clock; }
    float GetProjectileSize() const { return ProjectileSize; }
    float GetBurstSize() const { return BurstSize; }
    hv::ProceduralMeshComponent* GetMesh() const { return Mesh; }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetMaterial() const { return Material; }

private:
    bool EnsureMesh();
    void ApplyLook();
    void HideMesh();

    std::vector<FZvkPlasmaShot> Shots;
    FZvkEffectMesh Buffers;
    const zvk_world* CollisionWorld = nullptr;
    const zvk_player_state* CollisionState = nullptr;
    hv::ProceduralMeshComponent* Mesh = nullptr;
    std::shared_ptr<hv::MaterialInstanceDynamic> Material;
    hv::LinearColor ShotColour{1.0f, 1.0f, 1.0f, 1.0f};
    float ProjectileSize = 1.0f;
    float BurstSize = 1.0f;
    bool bCustomLook = false;
    bool bGhost = false;
    float Clock = 0.0f;
    int32_t Serial = 0;
    bool bMeshVisible = false;
};
