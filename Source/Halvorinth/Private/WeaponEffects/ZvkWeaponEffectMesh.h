#pragma once

#include "Weapons/ZvkProjectileRecord.h"
#include "Weapons/ZvkShotFlashes.h"
#include "Weapons/ZvkWeaponsHost.h"

#include "ZvkActor.h"
#include "ZvkComponents.h"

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
// thinning ring for each explosion flash. Made on first use on the owner;
// used by the own weapons, demo playback and spectated racers alike.
class FZvkWeaponEffectMesh
{
public:
    static constexpr int32_t Sections = 3;

    explicit FZvkWeaponEffectMesh(std::string InName = {}) : Name(std::move(InName)) {}

    // Rebuilds the sections from the frame's projectiles and flashes; each
    // section whose counts change is made anew and counted in Rebuilds.
    void Build(hv::Actor& Owner, const std::vector<FZvkProjectileRecord>& Projectiles, const std::vector<FZvkShotFlash>& Flashes,
               const FZvkWeaponsView& Camera, double S, int32_t* Rebuilds = nullptr);
    // Clears every section that has geometry.
    void Clear();

    hv::ProceduralMeshComponent* GetMesh() const { return Mesh; }
    const std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, Sections>& GetMaterials() const { return Materials; }

private:
    bool Ensure(hv::Actor& Owner);

    std::string Name;
    hv::ProceduralMeshComponent* Mesh = nullptr;
    std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, Sections> Materials;
    std::array<hv::ProceduralMeshSection, Sections> Built;
};
