#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class UZvkQ3Runtime;

inline constexpr const char* ZvkWeaponShardMaterialPath = "/Game/Materials/Weapons/M_WeaponShard.M_WeaponShard";
inline constexpr const char* ZvkWeaponFinishMaterialPath = "/Game/Materials/Weapons/M_WeaponFinish.M_WeaponFinish";
inline constexpr const char* ZvkWeaponFallbackMaterialPath = "/Game/Materials/City/MI_city_white.MI_city_white";

// What the finishes read of a kind: its colours, whether it is a gun (kind
// 0 and the catalogue guns) and the glow of sections 5 and 6.
struct FZvkWeaponStyle
{
    hv::LinearColor Accent;
    hv::LinearColor Body;
    hv::LinearColor Trim;
    bool bGun = false;
    float StripGlow = 0.0f;
    float EmitterGlow = 0.0f;
    float FlashLength = 0.0f;
    float FlashRadius = 0.0f;
};
FZvkWeaponStyle ZvkWeaponStyleForKind(int32_t Kind);

// The kind's base material: the shard one for guns, else the finish one,
// the plain city white when neither loads.
std::shared_ptr<hv::MaterialInterface> ZvkWeaponBaseMaterial(int32_t Kind);

// Slot (kind, i) of an owner's cache is kind x 7 + i.
using FZvkWeaponFinishCache = std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>>;
inline constexpr size_t ZvkWeaponFinishCacheSize = 91;

// Sets the seven slots' parameters from the kind's style.
void ZvkApplyWeaponFinishes(std::span<const std::shared_ptr<hv::MaterialInstanceDynamic>> Slots, int32_t Kind);

// A weapon mesh on the parent: no collision, no shadow.
hv::ProceduralMeshComponent* ZvkCreateProceduralMesh(hv::Actor& Owner, hv::SceneComponent* Parent, const std::string& Name);

// Replaces the mesh's sections by the kind's built-in model, drawn with
// the owner's cached finishes; false for no mesh or a kind outside 0..12.
bool ZvkBuildWeaponMeshSections(hv::ProceduralMeshComponent* Mesh, int32_t Kind, hv::Object* Outer, FZvkWeaponFinishCache& Cache);

// The player's Quake III weapon model when a runtime is given and has it
// (for the BFG only when it found the BFG files), else the built-in model.
bool ZvkBuildHeldWeaponMesh(hv::ProceduralMeshComponent* Mesh, int32_t Kind, hv::Object* Outer, FZvkWeaponFinishCache& Cache, UZvkQ3Runtime* Runtime);

// Whether a held weapon of the kind shows the Quake III model of the runtime.
bool ZvkShowsQuakeWeapon(const UZvkQ3Runtime* Runtime, int32_t Kind);
