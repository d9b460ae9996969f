#pragma once

#include "Game/Weapons/Public/ZvkEffectTrace.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <vector>

struct zvk_gun;
struct FZvkEffectBuffers;

// One gun shot's tracer and impact.
struct FZvkGunShot
{
    hv::Vector3 Start;
    hv::Vector3 End;
    hv::Vector3 Normal;
    // Units before world scale; 0 when the end is not beyond the muzzle.
    double Distance = 0.0;
    double Age = 0.0;
    double Width = 1.0;
    double ImpactSize = 1.0;
    int32_t Seed = 0;
    bool bHit = false;
    bool bImpactSpawned = false;
};

// An impact mark or a smoke puff.
struct FZvkGunMark
{
    hv::Vector3 Position;
    hv::Vector3 Normal;
    double Age = 0.0;
    double Size = 0.0;
    int32_t Seed = 0;
    bool bAlive = false;
    // The opacity last handed to the drawing; -1 before the first.
    double LastOpacity = -1.0;
};

struct FZvkGunCasing
{
    hv::Vector3 Position;
    hv::Vector3 Velocity;
    hv::Quat Orientation;
    hv::Vector3 AngularVelocity;
    double Length = 1.0;
    double Radius = 0.15;
    double Neck = 0.75;
    double Age = 0.0;
    double RestTime = -1.0;
    int32_t Bounces = 0;
    int32_t Seed = 0;
    bool bAlive = false;

    // Its 60 vertices at vertex At, shrunk towards the centre by Fade.
    void BuildVertices(double Fade, FZvkEffectBuffers& Out, size_t At) const;
};

// What a local shot does to the weapon in the hand.
struct FZvkGunKick
{
    double Kick = 0.0;
    double SideKick = 0.0;
    double FlashTimeLeft = 0.0;
    double FlashRoll = 0.0;
    double FlashSize = 1.0;
    double FlashAspect = 1.0;
    bool bFired = false;
};

// Where a local shot starts: the eye, the aim before spread and the muzzle.
struct FZvkLocalShotView
{
    hv::Vector3 Eye;
    double Yaw = 0.0;
    double Pitch = 0.0;
    hv::Vector3 Muzzle;
};

// Where a casing leaves the gun, in world space.
struct FZvkCasingFrame
{
    hv::Vector3 Position;
    hv::Vector3 Forward;
    hv::Vector3 Up;
    hv::Vector3 Right;
    // The gun's forward, the casing's axis.
    hv::Vector3 GunForward;
    hv::Vector3 PlayerVelocity;
};

struct FZvkGunSoundRequest
{
    const char* Name = nullptr;
    double Volume = 0.0;
    double Pitch = 1.0;
};

// The traces the catalogue guns leave: tracers, marks, puffs and casings,
// all as records stepped once a frame. Every random-looking value comes from
// the hash of a counter, so a replayed sequence of shots looks the same.
class FZvkGunEffects
{
public:
    static constexpr size_t MaxShots = 16;
    static constexpr size_t MarkSlots = 32;
    static constexpr size_t PuffSlots = 8;
    static constexpr size_t CasingSlots = 24;

    explicit FZvkGunEffects(double InWorldScale = 1.0);
    void SetWorldScale(double InWorldScale) { S = InWorldScale > 0.0001 ? InWorldScale : 0.0001; }

    // A local shot of the gun along the view, traced through the course.
    // Returns the fire sound to play; ejects a casing through Frame unless
    // the gun is bolt action or no frame is given.
    FZvkGunSoundRequest FireLocalShot(const FZvkGunInfo& Gun, const zvk_gun* Row, const FZvkLocalShotView& View,
                                      const FZvkEffectTrace& Trace, const FZvkCasingFrame* Frame);
    // A shot of another racer or a replay, seeded apart from local shots.
    // Returns the fire sound before distance and the player's volume.
    FZvkGunSoundRequest AddRemoteShot(int32_t GunIndex, const hv::Vector3& Start, const hv::Vector3& End,
                                      const hv::Vector3& Normal, bool bHit);
    void SpawnCasing(const FZvkGunInfo& Gun, const zvk_gun* Row, const FZvkCasingFrame& Frame);

    // One frame; a frozen pose steps with no time.
    void Tick(double DeltaSeconds, const FZvkEffectTrace& Trace, bool bFrozen);
    void Reset();
    // Drops the tracers only: the fire button was let go.
    void CancelShots() { Shots.clear(); }

    // The puff's centre and ring scale at its age.
    hv::Vector3 PuffCentre(const FZvkGunMark& Puff) const;
    double PuffLife(const FZvkGunMark& Puff) const;
    // A casing shrinks away after it came to rest.
    static double CasingFadeScale(const FZvkGunCasing& Casing);

    const std::vector<FZvkGunShot>& GetShots() const { return Shots; }
    const std::array<FZvkGunMark, MarkSlots>& GetMarks() const { return Marks; }
    const std::array<FZvkGunMark, PuffSlots>& GetPuffs() const { return Puffs; }
    const std::array<FZvkGunCasing, CasingSlots>& GetCasings() const { return Casings; }
    // Whether any casing lives: casings die only in their step, which
    // counts them again, and come to life only at a spawn.
    bool HasLiveCasings() const { return bCasingsLive; }
    // Nothing lives: a step would change nothing until a shot or a spawn.
    bool IsIdle() const { return Shots.empty() && !bMarksLive && !bCasingsLive; }
    // Moves whenever a mark or a puff may have changed; dead ones stand
    // still until a spawn or a reset.
    uint32_t GetMarksRevision() const { return MarksRevision; }
    const FZvkGunKick& GetKick() const { return Kick; }
    FZvkGunKick& GetKick() { return Kick; }
    // Set when a casing changed so that its drawing is rebuilt; the drawing
    // clears it.
    bool bCasingsDirty = false;

private:
    void AddShotRecord(const FZvkGunShot& Shot);
    template <size_t N>
    void SpawnMark(std::array<FZvkGunMark, N>& Slots, const hv::Vector3& Position, const hv::Vector3& Normal, double Size);
    void TickShots(double Dt);
    void TickMarks(double Dt);
    void TickCasings(double Dt, const FZvkEffectTrace& Trace);
    void StepCasing(FZvkGunCasing& Casing, double Dt, const FZvkEffectTrace& Trace);

    double S = 1.0;
    std::vector<FZvkGunShot> Shots;
    std::array<FZvkGunMark, MarkSlots> Marks{};
    std::array<FZvkGunMark, PuffSlots> Puffs{};
    std::array<FZvkGunCasing, CasingSlots> Casings{};
    FZvkGunKick Kick;
    uint32_t ShotCounter = 0;
    uint32_t MarkCounter = 0;
    uint32_t CasingCounter = 0;
    uint32_t RemoteShotSerial = 0;
    uint32_t MarksRevision = 0;
    // Down only while every mark and puff is dead.
    bool bMarksLive = false;
    bool bCasingsLive = false;
};

// The unit direction of a yaw and pitch in degrees (x forward, z up).
hv::Vector3 ZvkDirectionFromAngles(double YawDegrees, double PitchDegrees);
// The rotation whose X axis is X and whose Z axis is as near Z as it can be.
hv::Quat ZvkQuatFromXZ(const hv::Vector3& X, const hv::Vector3& Z);
