#pragma once

#include "Game/Quake3/Effects/ZvkQ3EffectMesh.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkRandomStream.h"
#include "zvk.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UZvkQ3Runtime;

// The stages a Quake III material instance holds.
inline constexpr size_t ZvkQ3MaxStages = 8;

// Every parameter the shader translation writes, from one instance of the
// Quake III masters to another.
void ZvkCopyQ3MaterialParameters(const hv::MaterialInstanceDynamic& From, hv::MaterialInstanceDynamic& To);

// The weapon kinds of the effects: the movement library's projectile and
// explosion kinds. Kind 4 is not used.
enum class EZvkQ3EffectKind : int32_t
{
    Bullet = 0,
    Rocket = 1,
    Plasma = 2,
    Grenade = 3,
    Bfg = 5,
};

// A light of one frame, engine units.
struct FZvkQ3EffectLight
{
    hv::Vector3 Position;
    float Red = 0.0f, Green = 0.0f, Blue = 0.0f;
    float Alpha = 1.0f;
    float Radius = 0.0f;
    float Intensity = 1.0f;
};

struct FZvkQ3Impact
{
    hv::Vector3 Position;
    hv::Vector3 Normal;
    float StartTime = 0.0f;
    float Lifetime = 0.0f;
    int32_t Rotation = 0;
    int32_t Kind = 0;
    hv::Handle<hv::ProceduralMeshComponent> Mesh;
    FZvkQ3Materials CurrentMaterials;
    std::array<FZvkQ3Materials, 6> MaterialsByKind;
};

struct FZvkQ3Mark
{
    hv::Vector3 Position;
    hv::Vector3 AxisA, AxisB;
    hv::Vector3 Normal;
    float Time = 0.0f;
    // Engine units.
    float Size = 0.0f;
    int32_t Kind = 0;
};

struct FZvkQ3Tracer
{
    hv::Vector3 Start, End;
    bool bDrawn = false;
};

struct FZvkQ3Brass
{
    hv::Vector3 Position;
    // Engine units per second.
    hv::Vector3 Velocity;
    double Pitch = 0.0, Yaw = 0.0, Roll = 0.0;
    float StartTime = 0.0f;
    float Lifetime = 0.0f;
    bool bLanded = false;
    hv::Handle<hv::ProceduralMeshComponent> Mesh;
};

// A smoke puff or a water bubble.
struct FZvkQ3Puff
{
    hv::Vector3 Start;
    hv::Vector3 Velocity;
    float StartTime = 0.0f;
    float Lifetime = 0.0f;
    // Library units.
    float Radius = 0.0f;
    float Rotation = 0.0f;
    float KillRadius = 0.0f;
    bool bBubble = false;
};

// One live projectile of a player state, engine space.
struct FZvkQ3ProjectileInput
{
    int32_t SlotId = 0;
    int32_t Kind = 0;
    hv::Vector3 Position;
    hv::Vector3 Velocity;
    int32_t RemainingLifeMs = 0;
    // Another component draws it.
    bool bHidden = false;
};

struct FZvkQ3Projectile
{
    int32_t SlotId = -1;
    int32_t Kind = 0;
    int32_t RemainingLifeMs = 0;
    bool bSeen = false;
    bool bHidden = false;
    float NextTrailTime = 0.0f;
    hv::Vector3 LastPosition;
    hv::Vector3 FlightDirection{0.0, 0.0, 1.0};
    hv::Handle<hv::ProceduralMeshComponent> Mesh;
    hv::Handle<hv::AudioComponent> FlightSound;
};

// The Quake III look of weapon fire round a racer: tracers, casings,
// explosions, marks, smoke and bubble trails, flying projectiles, their
// sounds and lights, all from the player's Quake III assets. Lengths given
// to it are engine units; its own sizes are library units times the scale.
// Does not tick: its owner calls UpdateFromState once a frame.
class UZvkQ3Effects : public hv::ActorComponent
{
    HV_CLASS(UZvkQ3Effects, hv::ActorComponent)

public:
    static constexpr size_t MaxProjectiles = 64;
    static constexpr size_t MaxPuffs = 256;
    static constexpr size_t MaxImpacts = 32;
    static constexpr size_t MaxMarks = 64;
    static constexpr size_t MaxTracers = 32;
    static constexpr size_t MaxBrass = 64;
    static constexpr size_t MaxLights = 8;
    static constexpr size_t MaxFlightSounds = 8;

    using FRuntimeSource = std::function<UZvkQ3Runtime*()>;

    UZvkQ3Effects();
    // Where the runtime comes from; by default the profile's weapons
    // runtime while the Quake III look is on.
    void SetRuntimeSource(FRuntimeSource Source) { RuntimeSource = std::move(Source); }
    void SetTraceWorld(const zvk_world* World, const zvk_player_state* State);
    // From now on: tinted, without sounds, casings, marks or lights.
    void UseGhostLook(const hv::LinearColor& Tint);
    void ClearAll();
    void EndPlay(hv::EndPlayReason Reason) override;

    // One machine-gun bullet from the muzzle to where it stopped.
    void SpawnBrass(const hv::Vector3& Muzzle, const hv::Vector3& End, const hv::Vector3& Normal, bool bHit, float Volume, bool bQuiet);
    // An explosion and its mark; a zero normal takes the surface from the
    // nearest projectile of the kind.
    void SpawnImpact(int32_t Kind, const hv::Vector3& Point, const hv::Vector3& Normal, bool bSkip);
    void SpawnMark(int32_t Kind, const hv::Vector3& Point, const hv::Vector3& Normal);
    // The frame: projectiles from the player state, then every other effect.
    void UpdateFromState(const std::vector<FZvkQ3ProjectileInput>& Inputs, float Dt, const hv::Vector3& ViewLocation, const hv::Vector3& ViewRight,
                         const hv::Vector3& ViewUp, float Scale, float Volume);

    bool EnsureRuntime();
    // A point trace through solid; false without a hit.
    bool TraceWorld(const hv::Vector3& Start, const hv::Vector3& End, hv::Vector3& OutHit, hv::Vector3& OutNormal, int32_t& OutSurfaceFlags) const;
    uint32_t PointContents(const hv::Vector3& Position) const;
    hv::ProceduralMeshComponent* CreateMeshComponent(const std::string& Name);
    FZvkQ3Materials GetShaderMaterials(const std::string& ShaderName, bool bFresh);
    void UpdateLights(std::vector<FZvkQ3EffectLight> Records);

    const std::vector<FZvkQ3Impact>& GetImpacts() const { return Impacts; }
    const std::vector<FZvkQ3Mark>& GetMarks() const { return Marks; }
    const std::vector<FZvkQ3Tracer>& GetTracers() const { return Tracers; }
    const std::vector<FZvkQ3Brass>& GetBrass() const { return Brass; }
    const std::vector<FZvkQ3Puff>& GetPuffs() const { return Puffs; }
    const std::vector<FZvkQ3Projectile>& GetProjectiles() const { return Projectiles; }
    const std::vector<hv::Handle<hv::PointLightComponent>>& GetLights() const { return Lights; }
    const std::vector<hv::Handle<hv::ProceduralMeshComponent>>& GetCreatedMeshes() const { return CreatedMeshes; }
    hv::ProceduralMeshComponent* GetMarkMesh(int32_t Kind) const;
    hv::ProceduralMeshComponent* GetTracerMesh() const { return TracerMesh.Get(); }
    hv::ProceduralMeshComponent* GetSmokeMesh() const { return SmokeMesh.Get(); }
    hv::ProceduralMeshComponent* GetBubbleMesh() const { return BubbleMesh.Get(); }
    float GetClock() const { return Clock; }
    float GetScale() const { return Scale; }
    bool IsGhostLook() const { return bGhost; }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetGhostMaterial() const { return GhostMaterial; }

private:
    bool IsDrawnKind(int32_t Kind) const;
    float DrawB() { return SeedB.GetFraction(); }
    hv::Vector3 Listener() const;
    void PlayOnce(const std::string& Path, const hv::Vector3& Position, float Volume);
    void StopFlightSound(FZvkQ3Projectile& Record);
    void ForgetEverything();
    bool FindImpactSurface(int32_t Kind, const hv::Vector3& Point, const hv::Vector3& Normal, hv::Vector3& OutNormal);
    void AddMark(int32_t Kind, const hv::Vector3& Point, const hv::Vector3& Normal);
    void AddPuff(const FZvkQ3Puff& Puff);
    void UpdateProjectile(const FZvkQ3ProjectileInput& Input, float Step, std::vector<FZvkQ3EffectLight>& Lights);
    void UpdateFlightSounds(float Volume);
    void UpdateSmoke();
    void UpdateImpacts(std::vector<FZvkQ3EffectLight>& Lights);
    void UpdateMarks();
    void UpdateTracers();
    void UpdateBrass(float Dt);
    void ApplyCached(hv::Handle<hv::ProceduralMeshComponent>& Slot, const char* Name, const FZvkQ3EffectMesh& Mesh, const std::string& Shader);

    std::vector<FZvkQ3Projectile> Projectiles;
    std::vector<FZvkQ3Puff> Puffs;
    std::vector<FZvkQ3Impact> Impacts;
    std::vector<FZvkQ3Mark> Marks;
    std::vector<FZvkQ3Tracer> Tracers;
    std::vector<FZvkQ3Brass> Brass;
    std::map<std::string, FZvkQ3Materials> MaterialCache;
    std::vector<hv::Handle<hv::ProceduralMeshComponent>> CreatedMeshes;
    FZvkQ3Materials CreatedMaterials;
    std::vector<hv::Handle<hv::PointLightComponent>> Lights;
    UZvkQ3Runtime* Runtime = nullptr;
    FRuntimeSource RuntimeSource;
    hv::Handle<hv::ProceduralMeshComponent> SmokeMesh, BubbleMesh, TracerMesh;
    std::array<hv::Handle<hv::ProceduralMeshComponent>, 6> MarkMeshes;
    std::shared_ptr<hv::MaterialInstanceDynamic> GhostMaterial;
    const zvk_world* TraceWorldPtr = nullptr;
    const zvk_player_state* TraceState = nullptr;
    hv::Vector3 ViewLocation;
    hv::Vector3 ViewRight{0.0, 1.0, 0.0};
    hv::Vector3 ViewUp{0.0, 0.0, 1.0};
    float Clock = 0.0f;
    float Scale = 3.2f;
    bool bGhost = false;
    hv::LinearColor GhostTint{1.0f, 1.0f, 1.0f, 1.0f};
    hv::RandomStream SeedA{0x5133A51};
    hv::RandomStream SeedB{0x5133A51};
};
