#pragma once

#include "Game/Weapons/Effects/ZvkGunEffectGeometry.h"
#include "Game/Weapons/Guns/ZvkGunEffects.h"
#include "Game/Weapons/Guns/ZvkWeaponsHost.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <array>
#include <memory>
#include <vector>

// A light material of the gun effects: colour and glow on the edge material.
std::shared_ptr<hv::MaterialInstanceDynamic> ZvkMakeGunLightMaterial(const hv::LinearColor& Colour, float Glow, hv::Object* Outer);

// What shows the gun effects of FZvkGunEffects: the tracer mesh (tracers,
// then impact flashes and sparks), the marks mesh (a section per scorch
// mark and per smoke puff), the casings mesh, their materials and the
// muzzle-flash light. Made once on first need; after that only updated, each
// slot keeping its vertices, an empty one collapsed onto the camera.
class FZvkGunEffectSet
{
public:
    static constexpr int32_t PuffSectionBase = static_cast<int32_t>(FZvkGunEffects::MarkSlots);
    static constexpr int32_t MarkSections = PuffSectionBase + static_cast<int32_t>(FZvkGunEffects::PuffSlots);

    // False without an owner root to hang the meshes from.
    bool Ensure(hv::Actor& Owner, double S);
    bool Exists() const { return Tracers != nullptr; }

    // After the effects' step: writes what changed and shows or hides each mesh.
    void Update(FZvkGunEffects& Effects, const FZvkWeaponsViewOnce& Camera, double S);
    // Every mesh hidden and the marks drawn as Effects hold them: while
    // Effects stay idle an update would change nothing.
    bool IsSettledFor(const FZvkGunEffects& Effects) const;
    // Places and lights the flash light at the muzzle; X the flash strength, 0 for none.
    void UpdateFlashLight(double X, const hv::Vector3& Muzzle);
    // The Quake III weapons' flash light: the slot's colour at full strength
    // and reach; the next UpdateFlashLight gives the light its own look back.
    void ShowSlotFlashLight(const hv::Vector3& At, const hv::LinearColor& Colour, double Radius);
    // Hides every mesh; the components and materials stay.
    void HideAll();
    void HideTracers();

    hv::ProceduralMeshComponent* GetTracers() const { return Tracers; }
    hv::ProceduralMeshComponent* GetMarks() const { return Marks; }
    hv::ProceduralMeshComponent* GetBrass() const { return Brass; }
    hv::PointLightComponent* GetFlashLight() const { return FlashLight; }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetTracerMaterial() const { return TracerMaterial; }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetSparkMaterial() const { return SparkMaterial; }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetBrassMaterial() const { return BrassMaterial; }
    const std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, MarkSections>& GetMarkMaterials() const { return MarkMaterials; }
    const std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, 2>& GetFlashMaterials() const { return FlashMaterials; }

private:
    void UpdateShots(const FZvkGunEffects& Effects, const FZvkWeaponsViewOnce& Camera, double S);
    void UpdateTracers(const std::vector<FZvkGunShot>& Shots, const FZvkWeaponsView& Camera, double S);
    void UpdateMarks(const FZvkGunEffects& Effects, const FZvkWeaponsViewOnce& Camera, double S);
    void UpdateCasings(FZvkGunEffects& Effects, const FZvkWeaponsViewOnce& Camera);
    void WriteMarkSection(int32_t Section, const FZvkMarkRingShape& Shape);
    void WriteOpacity(int32_t Section, const FZvkGunMark& Mark);
    static void Show(hv::ProceduralMeshComponent& Mesh, bool bShown, bool& bFlag);

    hv::ProceduralMeshComponent* Tracers = nullptr;
    hv::ProceduralMeshComponent* Marks = nullptr;
    hv::ProceduralMeshComponent* Brass = nullptr;
    hv::PointLightComponent* FlashLight = nullptr;
    hv::LinearColor FlashLightColour;
    float FlashLightRadius = 0.0f;
    std::shared_ptr<hv::MaterialInstanceDynamic> TracerMaterial;
    std::shared_ptr<hv::MaterialInstanceDynamic> SparkMaterial;
    std::shared_ptr<hv::MaterialInstanceDynamic> BrassMaterial;
    std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, MarkSections> MarkMaterials;
    std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, 2> FlashMaterials;

    FZvkEffectBuffers TracerBuffers;
    FZvkEffectBuffers ImpactBuffers;
    FZvkEffectBuffers MarkBuffers;
    FZvkEffectBuffers BrassBuffers;
    std::vector<int32_t> TracerIndices;
    std::vector<int32_t> ImpactIndices;
    std::vector<int32_t> MarkIndices;
    std::vector<int32_t> BrassIndices;
    // The seed each mark section was last built for, and the opacity its
    // material last got.
    std::array<int32_t, FZvkGunEffects::MarkSlots> BuiltMarkSeeds{};
    std::array<double, MarkSections> WrittenOpacity{};
    // The effects and their marks' revision of the last pass over the
    // marks, and whether it found them all dead.
    const FZvkGunEffects* DrawnMarks = nullptr;
    uint32_t DrawnMarksRevision = 0;
    bool bMarksSettled = false;

    bool bTracersShown = false;
    bool bMarksShown = false;
    bool bCasingsShown = false;
    bool bFlashLightShown = false;
};
