#pragma once

// The ghost's own drawing of its replayed movement weapons: rockets and
// plasma balls as spindles, grenades as spheres (or, while the grenade
// trial is on, as the trial grenade), rocket explosions as growing rings of
// line and grenade explosions as flat annuli facing the viewer. All of it
// is in engine units.
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <span>

class UZvkQ3Runtime;

struct FZvkGhostExplosion
{
    // The movement weapon: 1 rocket, 3 grenade.
    int32_t Weapon = 0;
    hv::Vector3 Position;
    double Time = 0.0;
};

// The first player's view: where it is and its axes.
struct FZvkGhostViewer
{
    hv::Vector3 Location;
    hv::Vector3 Forward{1.0, 0.0, 0.0};
    hv::Vector3 Right{0.0, 1.0, 0.0};
    hv::Vector3 Up{0.0, 0.0, 1.0};
};

struct FZvkGhostProjectileLooks
{
    // Plasma balls go to the plasma-style effects while the trial is on.
    bool bPlasmaTrial = false;
    // The Quake III look draws every projectile with its own effects.
    bool bQuake3Runtime = false;
    // The runtime lending the held weapon its Quake III model; null without that look.
    UZvkQ3Runtime* Quake3Runtime = nullptr;
    // The Quake III BFG is there: its shots and blasts are that look's.
    bool bQuake3WeaponsLoaded = false;
    // The course arms the BFG as a movement weapon.
    bool bCourseGameplay = false;
    // Where energy shots find the surface they hit; null leaves them facing the viewer.
    const zvk_world* CollisionWorld = nullptr;
    // Grenades fly as the trial grenade, in sections of their own.
    bool bGrenadeTrial = false;
};

// One straight piece of line as a quad facing the viewer.
class FZvkGhostLineBuilder
{
public:
    FZvkGhostLineBuilder(hv::ProceduralMeshSection& InSection, float InScale, const hv::Vector3& InForward)
        : Section(InSection), Scale(InScale), Forward(InForward)
    {
    }
    void Add(const hv::Vector3& P, const hv::Vector3& Q, double Width);

private:
    hv::ProceduralMeshSection& Section;
    float Scale;
    hv::Vector3 Forward;
};

// The slots up to the last one in use: free slots show nothing, and a
// ghost that fires nothing has them all free.
std::span<const zvk_projectile> ZvkProjectileSlotsInUse(std::span<const zvk_projectile> Projectiles);
// Whether the ghost draws anything of its own this frame.
bool ZvkGhostDrawsProjectiles(std::span<const zvk_projectile> Projectiles, std::span<const FZvkGhostExplosion> Explosions,
                              const FZvkGhostProjectileLooks& Looks);
// The ghost's projectile mesh, section by section.
struct FZvkGhostProjectileSections
{
    // Every drawn projectile in slot order, then every explosion.
    hv::ProceduralMeshSection Own;
    // The trial grenades' dark shells and glowing cores.
    hv::ProceduralMeshSection GrenadeShell;
    hv::ProceduralMeshSection GrenadeCore;
};
FZvkGhostProjectileSections ZvkBuildGhostProjectileSections(std::span<const zvk_projectile> Projectiles,
                                                            std::span<const FZvkGhostExplosion> Explosions, double PlaybackTime, float Scale,
                                                            const FZvkGhostViewer& Viewer, const FZvkGhostProjectileLooks& Looks);

// One trial grenade at Position (engine units), turned along Velocity (a
// grenade at rest keeps the model's own axes) and spun by its flight time.
void ZvkBuildGrenadeTrialMesh(const hv::Vector3& Position, const hv::Vector3& Velocity, float Scale, double FlightSeconds,
                              hv::ProceduralMeshSection& OutShell, hv::ProceduralMeshSection& OutCore);

void ZvkAddGhostSphere(const hv::Vector3& Centre, float Scale, hv::ProceduralMeshSection& Section);
// A rocket (kind 1) or plasma ball (kind 2) as a spindle along its velocity.
void ZvkAddGhostSpindle(const hv::Vector3& Origin, const hv::Vector3& Velocity, int32_t Kind, float Scale, hv::ProceduralMeshSection& Section);
void ZvkAddGhostExplosionRing(int32_t Weapon, double Age, const FZvkGhostExplosion& Explosion, float Scale, const FZvkGhostViewer& Viewer,
                              FZvkGhostLineBuilder& Lines);
void ZvkAddGhostExplosionAnnulus(double Age, const FZvkGhostExplosion& Explosion, float Scale, const FZvkGhostViewer& Viewer,
                                 hv::ProceduralMeshSection& Section);
