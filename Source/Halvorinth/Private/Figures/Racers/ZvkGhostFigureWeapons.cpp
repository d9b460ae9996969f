// The ghost's replayed movement weapons: the events of each replay tick
// played once, the explosions they leave for 0.32 s, and the projectiles
// of the weapon record drawn in the ghost's own look.
#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "Game/Weapons/Public/ZvkMeshBuilder.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"

#include <algorithm>
#include <span>

namespace
{
constexpr int32_t ShotFired = 1;
constexpr int32_t ProjectileExploded = 2;
// The button a replay command carries when the gun fires.
constexpr uint32_t GunFireButton = ZVK_BUTTON_USE;
constexpr double ExplosionSeconds = 0.32;
constexpr float ProjectileOpacity = 0.4f;

// Bolts from the grenade launcher explode as grenades.
int32_t ShownWeapon(int32_t Value)
{
    return Value == 8 || Value == 9 ? 3 : Value;
}

// The Quake III weapon slot of a movement weapon: rocket 2, plasma 3,
// grenade 4, BFG 5.
int32_t SlotOfMovementWeapon(int32_t Weapon)
{
    return Weapon == 5 ? 5 : Weapon + 1;
}

hv::Vector3 EngineOf(const float Point[3], double Scale)
{
    return {Point[0] * Scale, -Point[1] * Scale, Point[2] * Scale};
}
}

void AZvkGhostFigure::ResetWeaponEvents()
{
    FiredSlot = -1;
    FiredTime = -1.0;
    if (MuzzleFlashMesh)
        MuzzleFlashMesh->SetVisibility(false);
    Explosions.clear();
    LastEventTick = -1;
    PlaybackTime = 0.0;
    PlasmaTime = 0.0;
    BfgTime = 0.0;
    Q3Time = -1.0;
    bPlasmaDrawn = false;
    if (PlasmaEffects)
        PlasmaEffects->Clear();
    if (BfgEffects)
        BfgEffects->Clear();
    if (UZvkQ3Effects* Held = FindQ3Effects())
        Held->ClearAll();
}

void AZvkGhostFigure::PlayTickEvents(const zvk_player_state& State, int32_t Tick, double TickSeconds, uint32_t Buttons)
{
    if (Tick == LastEventTick)
        return;
    if (LastEventTick >= 0 && Tick < LastEventTick)
        ResetWeaponEvents();
    LastEventTick = Tick;
    const double Time = Tick * TickSeconds;
    if (Buttons & GunFireButton)
    {
        FiredSlot = 1;
        FiredTime = Time;
    }
    const zvk_weapon_section& Section = State.weapon_section;
    const int32_t Count = std::clamp(Section.shot_count, 0, ZVK_MAX_SHOT_EVENTS);
    for (const zvk_shot_event& Event : std::span(Section.shots, static_cast<size_t>(Count)))
    {
        const int32_t Weapon = ShownWeapon(Event.value);
        if (Event.kind == ShotFired && ((Weapon >= 1 && Weapon <= 3) || Weapon == 5))
        {
            FiredSlot = SlotOfMovementWeapon(Weapon);
            FiredTime = Time;
        }
        if (Event.kind != ProjectileExploded)
            continue;
        // The Quake III look's blasts are its effects', which the ghost's
        // owner feeds tick by tick; the ghost's own look draws rocket and
        // grenade blasts as rings.
        if (Weapon == 5)
        {
            if (!ProjectileLooks.bQuake3WeaponsLoaded)
                AddEnergyShot(*GetBfgEffects(), EngineOf(Event.point, LookScale), State);
            continue;
        }
        if (Weapon == 2 && ProjectileLooks.bPlasmaTrial)
        {
            AddEnergyShot(*GetPlasmaEffects(), EngineOf(Event.point, LookScale), State);
            continue;
        }
        if ((Weapon != 1 && Weapon != 3) || ProjectileLooks.bQuake3Runtime)
            continue;
        if (Explosions.size() >= MostExplosions)
            Explosions.erase(Explosions.begin());
        Explosions.push_back({Weapon, EngineOf(Event.point, LookScale), Time});
    }
}

void AZvkGhostFigure::SeekWeaponEvents(double Seconds)
{
    if (Seconds < PlaybackTime)
        ResetWeaponEvents();
    PlaybackTime = Seconds;
    std::erase_if(Explosions, [Seconds](const FZvkGhostExplosion& Explosion) { return Seconds - Explosion.Time > ExplosionSeconds; });
}

void AZvkGhostFigure::UpdateProjectiles()
{
    const std::span<const zvk_projectile> Projectiles = ZvkProjectileSlotsInUse(std::span(WeaponBlock.projectiles));
    UpdateEnergyEffects(Projectiles);
    if (ProjectileLooks.bQuake3Runtime)
    {
        if (ProjectileMesh)
            ProjectileMesh->SetVisibility(false);
        return;
    }
    if (UZvkQ3Effects* Held = FindQ3Effects())
        Held->ClearAll();
    Q3Time = -1.0;
    if (!ZvkGhostDrawsProjectiles(Projectiles, Explosions, ProjectileLooks))
    {
        if (ProjectileMesh && ProjectileMesh->GetNumSections() > 0)
            ProjectileMesh->ClearAllMeshSections();
        return;
    }
    if (!ProjectileMesh)
    {
        ProjectileMesh = NewComponent<hv::ProceduralMeshComponent>("ProjectileMesh");
        ProjectileMesh->SetupAttachment(GetRootComponent());
        // Its geometry is in world units: it stays at the world's origin.
        ProjectileMesh->SetUsingAbsoluteLocation(true);
        ProjectileMesh->SetUsingAbsoluteRotation(true);
        ProjectileMesh->SetCollisionEnabled(false);
        ProjectileMesh->SetCastShadow(false);
        ProjectileMesh->RegisterComponent();
        ProjectileMaterial = MakeGhostMaterial();
        if (ProjectileMaterial)
        {
            ProjectileMaterial->SetScalarParameterValue("Opacity", ProjectileOpacity);
            ProjectileMesh->SetMaterial(0, ProjectileMaterial);
        }
    }
    ProjectileMesh->SetVisibility(true);
    FZvkGhostProjectileSections Built =
        ZvkBuildGhostProjectileSections(Projectiles, Explosions, PlaybackTime, LookScale, CurrentViewer(), ProjectileLooks);
    // Its pieces change from frame to frame: it is made afresh each time.
    ProjectileMesh->CreateMeshSection(0, std::move(Built.Own));
    // Grenades keep their shape: only their vertices move.
    ZvkSetMeshSection(*ProjectileMesh, 1, std::move(Built.GrenadeShell), ProjectileMaterial);
    ZvkSetMeshSection(*ProjectileMesh, 2, std::move(Built.GrenadeCore), ProjectileMaterial);
}
