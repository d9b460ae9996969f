#pragma once

#include "Game/Weapons/Guns/ZvkProjectileRecord.h"
#include "Game/Weapons/Guns/ZvkWeaponsHost.h"
#include "Game/Weapons/Public/ZvkShotFlashes.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// A camera-facing beam from A to B of half width W (before world scale)
// appended to the section: corners A - d, A + d, B + d, B - d with d across
// the beam and the view.
void ZvkAddBeam(hv::ProceduralMeshSection& Section, const hv::Vector3& A, const hv::Vector3& B, double W, const FZvkWeaponsView& Camera, double S);

// The movement weapons' effect mesh: section 0 rockets, 1 plasma bolts and
// 2 grenades, each glowing streaks for what is in flight and a growing,
// thinning ring for each explosion flash; while the grenade trial look is
// on, grenades in flight are its models instead, their shells in section 3
// and cores in section 4. Made on first use on the owner; used by the own
// weapons, demo playback and spectated racers alike.
class FZvkWeaponEffectMesh
{
public:
    static constexpr int32_t Sections = 3;
    static constexpr int32_t GrenadeShellSection = 3;
    static constexpr int32_t GrenadeCoreSection = 4;

    explicit FZvkWeaponEffectMesh(std::string InName = {}) : Name(std::move(InName)) {}

    // Rebuilds the sections from the frame's projectiles and flashes; each
    // section whose counts change is made anew and counted in Rebuilds.
    // bGrenadeModels draws grenades as the grenade trial's models.
    void Build(hv::Actor& Owner, const std::vector<FZvkProjectileRecord>& Projectiles, const std::vector<FZvkShotFlash>& Flashes,
               const FZvkWeaponsView& Camera, double S, int32_t* Rebuilds = nullptr, bool bGrenadeModels = false);
    // Clears every section that has geometry.
    void Clear();

    hv::ProceduralMeshComponent* GetMesh() const { return Mesh; }
    const std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, Sections>& GetMaterials() const { return Materials; }
    // The grenade models' shell and core finishes, made with the first model.
    const std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, 2>& GetGrenadeFinishes() const { return GrenadeFinishes; }

private:
    bool Ensure(hv::Actor& Owner);
    void BuildGrenadeModels(hv::Actor& Owner, const hv::ProceduralMeshSection& Shell, const hv::ProceduralMeshSection& Core, int32_t* Rebuilds);

    std::string Name;
    hv::ProceduralMeshComponent* Mesh = nullptr;
    std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, Sections> Materials;
    std::array<hv::ProceduralMeshSection, Sections> Built;
    std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, 2> GrenadeFinishes;
    bool bGrenadeFinishesMade = false;
};
