/*
 * Turns a weapon kind number into a finished procedural mesh. The kind's profile gives a style,
 * the style picks the base material and the parameter values of the material instances, and the
 * cached model supplies the geometry of each section. ZvkBuildHeldWeaponMesh first decides whether
 * the Quake runtime draws the kind and otherwise falls through to ZvkBuildWeaponMeshSections. The
 * caller's finish cache holds one run of ZvkWeaponModelSectionCount instances per kind, so later
 * builds of a kind reuse the instances of the first.
 */
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Meshes/ZvkWeaponModelCache.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"

#include <array>

namespace
{
hv::LinearColor Scaled(const hv::LinearColor& Color, float By)
{
    // Alpha is scaled with the colour, so an accent of alpha 1 scaled by 0.27 has alpha 0.27.
    return {Color.R * By, Color.G * By, Color.B * By, Color.A * By};
}

bool IsKind(int32_t Kind)
{
    return Kind >= 0 && Kind < ZvkWeaponModelKindCount;
}
}

FZvkWeaponStyle ZvkWeaponStyleForKind(int32_t Kind)
{
    const FZvkWeaponModelProfile Profile = ZvkWeaponModelProfile(Kind);
    FZvkWeaponStyle Style;
    Style.Accent = Profile.AccentColor;
    Style.Body = Profile.BodyColor;
    Style.Trim = Profile.MetalColor;
    // Kinds 0 and 4 to 11 are the ones whose profile sets UsesShardMaterial. Keep the two in step,
    // since bGun selects the shard material below.
    Style.bGun = Kind == 0 || (Kind >= 4 && Kind <= 11);
    Style.StripGlow = Profile.StripGlow;
    Style.EmitterGlow = Profile.EmitterGlow;
    Style.FlashLength = Profile.FlashLength;
    Style.FlashRadius = Profile.FlashRadius;
    return Style;
}

std::shared_ptr<hv::MaterialInterface> ZvkWeaponBaseMaterial(int32_t Kind)
{
    if (std::shared_ptr<hv::MaterialInterface> Base = hv::LoadAsset<hv::MaterialInterface>(ZvkWeaponStyleForKind(Kind).bGun ? ZvkWeaponShardMaterialPath : ZvkWeaponFinishMaterialPath))
        return Base;
    // Reached only when the preferred material did not load.
    return hv::LoadAsset<hv::MaterialInterface>(ZvkWeaponFallbackMaterialPath);
}

void ZvkApplyWeaponFinishes(std::span<const std::shared_ptr<hv::MaterialInstanceDynamic>> Slots, int32_t Kind)
{
    const FZvkWeaponStyle Style = ZvkWeaponStyleForKind(Kind);
    const bool G = Style.bGun;
    struct FFinish
    {
        hv::LinearColor Base;
        hv::LinearColor Light;
        float Metallic, Roughness, Glow, Pattern;
    };
    // One row per mesh section, in section order. For guns the metallic values drop and the
    // pattern is 0, except in the fourth row, which keeps pattern 2 for both. Only the last two
    // rows can glow, by StripGlow and EmitterGlow.
    const std::array<FFinish, 7> Finishes{{
        {{0.027f, 0.036f, 0.048f, 1}, Style.Accent, G ? 0.1f : 0.7f, 0.4f, 0.0f, G ? 0.0f : 1.0f},
        {Style.Body, Style.Accent, G ? 0.18f : 0.72f, 0.3f, 0.0f, G ? 0.0f : 1.0f},
        {Style.Trim, Style.Accent, G ? 0.9f : 0.95f, 0.22f, 0.0f, G ? 0.0f : 1.0f},
        {{0.017f, 0.023f, 0.029f, 1}, Style.Accent, G ? 0.02f : 0.05f, 0.86f, 0.0f, 2.0f},
        {Scaled(Style.Accent, 0.27f), Style.Accent, G ? 0.18f : 0.55f, 0.36f, 0.0f, 0.0f},
        {Style.Accent, Style.Accent, G ? 0.02f : 0.1f, 0.24f, Style.StripGlow, 0.0f},
        {{0.018f, 0.04f, 0.055f, 1}, G ? Style.Accent : hv::LinearColor{0.1f, 0.5f, 0.65f, 1}, G ? 0.02f : 0.85f, 0.08f, Style.EmitterGlow, 0.0f},
    }};
    // Stops at the shorter of the two lists, so a short span is painted only as far as it goes.
    for (size_t Slot = 0; Slot < Finishes.size() && Slot < Slots.size(); ++Slot)
    {
        hv::MaterialInstanceDynamic* Instance = Slots[Slot].get();
        if (!Instance)
            continue;
        const FFinish& Finish = Finishes[Slot];
        Instance->SetVectorParameterValue("BaseColor", Finish.Base);
        Instance->SetVectorParameterValue("LightColor", Finish.Light);
        Instance->SetScalarParameterValue("Metallic", Finish.Metallic);
        Instance->SetScalarParameterValue("Roughness", Finish.Roughness);
        Instance->SetScalarParameterValue("Glow", Finish.Glow);
        Instance->SetScalarParameterValue("SurfacePattern", Finish.Pattern);
        // The platform's lit surface has no glow input of its own: the glow
        // reaches it as light colour times glow on its emissive input.
        Instance->SetVectorParameterValue("EmissiveColor", Scaled(Finish.Light, Finish.Glow));
    }
}

hv::ProceduralMeshComponent* ZvkCreateProceduralMesh(hv::Actor& Owner, hv::SceneComponent* Parent, const std::string& Name)
{
    hv::ProceduralMeshComponent* Mesh = Owner.NewComponent<hv::ProceduralMeshComponent>(Name);
    Mesh->SetCollisionEnabled(false);
    Mesh->SetCastShadow(false);
    Mesh->SetVisibleInReflectionCaptures(false);
    // Without a parent the component is still registered, just not attached to anything.
    if (Parent)
        Mesh->AttachToComponent(Parent);
    Mesh->RegisterComponent();
    return Mesh;
}

bool ZvkBuildWeaponMeshSections(hv::ProceduralMeshComponent* Mesh, int32_t Kind, hv::Object* Outer, FZvkWeaponFinishCache& Cache)
{
    if (!Mesh || !IsKind(Kind))
        return false;
    // The cache only ever grows here, so instances already made for other kinds survive.
    if (Cache.size() < ZvkWeaponFinishCacheSize)
        Cache.resize(ZvkWeaponFinishCacheSize);
    // Kind 2, for example, starts at twice ZvkWeaponModelSectionCount.
    const size_t First = static_cast<size_t>(Kind) * ZvkWeaponModelSectionCount;
    // Must be read before the loop below fills the slot, or new instances would never be painted.
    const bool bNewFinishes = !Cache[First];
    for (size_t Slot = First; Slot < First + ZvkWeaponModelSectionCount; ++Slot)
        if (!Cache[Slot])
            Cache[Slot] = hv::MaterialInstanceDynamic::Create(ZvkWeaponBaseMaterial(Kind), Outer);
    const std::span<const std::shared_ptr<hv::MaterialInstanceDynamic>> Slots(Cache.data() + First, ZvkWeaponModelSectionCount);
    if (bNewFinishes)
        ZvkApplyWeaponFinishes(Slots, Kind);
    const FZvkWeaponModel& Model = ZvkCachedWeaponModel(Kind);
    Mesh->ClearAllMeshSections();
    for (int32_t Section = 0; Section < ZvkWeaponModelSectionCount; ++Section)
    {
        const FZvkWeaponMeshSection& Built = Model.Sections[static_cast<size_t>(Section)];
        // The cached model is shared and const, so its arrays are copied and only the copy is
        // moved into the mesh.
        hv::ProceduralMeshSection Made;
        Made.Vertices = Built.Vertices;
        Made.Triangles = Built.Triangles;
        Made.Normals = Built.Normals;
        Made.UV0 = Built.UV0;
        Mesh->CreateMeshSection(Section, std::move(Made));
        Mesh->SetMaterial(Section, Slots[static_cast<size_t>(Section)]);
    }
    return true;
}

bool ZvkShowsQuakeWeapon(const UZvkQ3Runtime* Runtime, int32_t Kind)
{
    if (!Runtime)
        return false;
    // With a runtime present, kinds other than 12 go to it whether or not it is ready. Kind 12
    // needs a ready runtime that has the BFG, and otherwise gets the procedural mesh.
    return Kind != 12 || (Runtime->IsReady() && Runtime->HasBfg());
}

bool ZvkBuildHeldWeaponMesh(hv::ProceduralMeshComponent* Mesh, int32_t Kind, hv::Object* Outer, FZvkWeaponFinishCache& Cache, UZvkQ3Runtime* Runtime)
{
    if (!Mesh || !IsKind(Kind))
        return false;
    // The runtime's result is returned as it is: a failure there does not fall back to the
    // procedural sections.
    if (ZvkShowsQuakeWeapon(Runtime, Kind))
        return Runtime->BuildWeaponMesh(Mesh, ZvkQ3WeaponSlotForKind(Kind, ZvkGunIndexFromId("pistol_9mm")));
    return ZvkBuildWeaponMeshSections(Mesh, Kind, Outer, Cache);
}
