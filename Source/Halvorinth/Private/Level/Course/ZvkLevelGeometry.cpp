/*
 * Hands built sections to the level's mesh component and keeps their materials in step with the
 * palette and the reflection settings. Level geometry comes first because it clears the mesh,
 * gates are numbered after it, and the material rebuild then wraps what is in the slots in dynamic
 * instances. Those instances are kept in a list, through which the plane height and the strength
 * can change later without another rebuild. With the original map look active no instances are
 * made.
 */
#include "Game/Level/Public/ZvkLevel.h"

#include "Game/Level/City/ZvkCitySurfaceParameters.h"
#include "Game/Level/Public/ZvkLevelGates.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <memory>

namespace
{
// Index in the city palette's Numbers of the factor that ReflectionScale multiplies by.
constexpr size_t ReflectionNumber = 6;

// Can be called for one section after another with the same corners. The first vertex sets both of
// them; until then bAny is false and Low and High hold nothing of use.
void IncludeBounds(const hv::ProceduralMeshSection& Section, hv::Vector3& Low, hv::Vector3& High, bool& bAny)
{
    for (const hv::Vector3& Vertex : Section.Vertices)
    {
        if (!bAny)
            Low = High = Vertex;
        bAny = true;
        Low = {std::min(Low.X, Vertex.X), std::min(Low.Y, Vertex.Y), std::min(Low.Z, Vertex.Z)};
        High = {std::max(High.X, Vertex.X), std::max(High.Y, Vertex.Y), std::max(High.Z, Vertex.Z)};
    }
}
}

// Moves the mesh out of Section, so whatever is needed from its vertices must be taken before this
// call.
void AZvkLevel::AddSection(FZvkGeometrySection& Section)
{
    Mesh->CreateMeshSection(Section.Index, std::move(Section.Mesh));
    Mesh->SetMaterial(Section.Index, ZvkLoadMaterialOr(Section.MaterialPath, DefaultMaterial, true));
}

void AZvkLevel::BuildLevelGeometry(const zvk_face_mesh& FaceMesh)
{
    Mesh->ClearAllMeshSections();
    WeaponDoorSections.clear();
    WeaponDoorBaseVertices.clear();
    WeaponDoorOffsets.clear();
    // The beam boxes stay empty unless map entities are loaded, as they are collected from those.
    FZvkGeometryOptions Options{WorldScale, MaterialPath, bCityStyle, {}};
    if (bHasMapEntities)
        Options.BeamBoxes = ZvkCollectBeamBoxes(MapEntities, LoadedCourse.world);
    FZvkLevelGeometry Built = ZvkBuildLevelGeometry(FaceMesh, Options);
    ShadowSurfaces = Built.ShadowSurfaces;
    CityBoundsMin = Built.CityMin;
    CityBoundsMax = Built.CityMax;
    bCityBoundsValid = Built.bCityBoundsValid;

    hv::Vector3 Low;
    hv::Vector3 High;
    bool bAny = false;
    for (FZvkGeometrySection& Section : Built.Sections)
    {
        // Bounds are in world units, because section vertices are already converted. Edge strips
        // are left out of them.
        IncludeBounds(Section.Mesh, Low, High, bAny);
        if (Section.WeaponDoor)
        {
            WeaponDoorSections[Section.Index] = *Section.WeaponDoor;
            // A copy of the vertices as built, the base for a door that is given an offset. It has
            // to be made before AddSection takes the mesh.
            WeaponDoorBaseVertices[Section.Index] = Section.Mesh.Vertices;
            WeaponDoorOffsets[Section.Index] = {};
        }
        // Remembered by section number, so that RebuildSectionMaterials can find the surface a
        // city material belongs to.
        if (bCityStyle && hv::ZvkLowerAscii(Section.Shader).starts_with("city/"))
            CitySectionShaders[Section.Index] = Section.Shader;
        AddSection(Section);
    }
    if (Built.EdgeStrips)
    {
        Mesh->CreateMeshSection(Built.EdgeStrips->Index, std::move(Built.EdgeStrips->Mesh));
        Mesh->SetMaterial(Built.EdgeStrips->Index, ZvkLoadMaterialOr(Built.EdgeStrips->MaterialPath, DefaultMaterial, false));
    }
    // Without a single vertex there are no bounds, and the sky is not built.
    if (bAny)
        Sky.Build(Low, High);
}

void AZvkLevel::BuildGates(const zvk_face_mesh& FaceMesh)
{
    std::vector<FZvkGateEntry> Entries = ZvkDrawnGates(FaceMesh);
    const bool bOriginal = OriginalMapLook->IsActive();
    // Timer gates belong to the city and original looks; a plain brush course shows just the gates
    // drawn in its faces.
    if ((bCityStyle || bOriginal) && LoadedCourse.world && bHasMapEntities)
    {
        // The context holds a bare pointer to this timer, so it must live until ZvkTimerGates
        // returns. The entries are values and outlast it.
        auto Timer = std::make_unique<zvk_timer>();
        zvk_timer_load_map(Timer.get(), &LoadedCourse, &MapEntities);
        FZvkTimerGateContext Context;
        Context.Timer = Timer.get();
        Context.bOriginalPresentation = bOriginal;
        std::copy(std::begin(StartOrigin), std::end(StartOrigin), std::begin(Context.StartOrigin));
        Context.StartYaw = StartYaw;
        std::vector<FZvkGateEntry> FromTimer = ZvkTimerGates(Context);
        Entries.insert(Entries.end(), FromTimer.begin(), FromTimer.end());
    }
    // Numbering starts at the current section count, so gates are added behind the level's own
    // sections and must be built after them.
    for (FZvkGeometrySection& Section : ZvkBuildGateSections(Entries, Mesh->GetNumSections(), {WorldScale, MaterialPath, bCityStyle, {}}))
    {
        Mesh->CreateMeshSection(Section.Index, std::move(Section.Mesh));
        Mesh->SetMaterial(Section.Index, ZvkLoadMaterialOr(Section.MaterialPath, DefaultMaterial, false));
    }
}

// Outside the city look the factor is 1. In it, a strength of 0.5 with a palette number of 2 gives
// 1.
float AZvkLevel::ReflectionScale() const
{
    return ReflectionStrength * (bCityStyle ? CityPalette.Numbers[ReflectionNumber] : 1.0f);
}

// Scale acts on the three colour channels; alpha stays 1 and the palette amount is passed on
// unscaled.
void AZvkLevel::ApplyPaletteToMaterial(hv::MaterialInstanceDynamic* Material, float Scale) const
{
    if (!Material)
        return;
    float Color[3] = {0.0f, 0.0f, 0.0f};
    float Intensity = 0.0f;
    zvk_palette_color(PaletteIndex, Color, &Intensity);
    Material->SetVectorParameterValue("PaletteColor", {Color[0] * Scale, Color[1] * Scale, Color[2] * Scale, 1.0f});
    Material->SetScalarParameterValue("PaletteAmount", Intensity);
}

void AZvkLevel::RebuildSectionMaterials()
{
    // Emptied before the early return, so that the setters below find no instances left over from
    // an earlier look.
    SectionMids.clear();
    if (!Mesh || OriginalMapLook->IsActive())
        return;
    for (int32_t Index = 0; Index < Mesh->GetNumSections(); ++Index)
    {
        std::shared_ptr<hv::MaterialInterface> Slot = Mesh->GetMaterial(Index);
        if (!Slot)
            continue;
        // A rebuild starts again from the section's own material.
        if (const auto* Earlier = dynamic_cast<const hv::MaterialInstanceDynamic*>(Slot.get()))
            Slot = Earlier->GetParent();
        std::shared_ptr<hv::MaterialInstanceDynamic> Instance = hv::MaterialInstanceDynamic::Create(Slot, this);
        if (ReflectionRT)
        {
            Instance->SetTextureParameterValue("ReflectionRT", ReflectionRT);
            Instance->SetScalarParameterValue("PlaneZ", ReflectionPlaneZ);
        }
        ApplyPaletteToMaterial(Instance.get(), 1.0f);
        if (const auto City = CitySectionShaders.find(Index); bCityStyle && City != CitySectionShaders.end())
            ZvkApplyCitySurfaceParameters(*Instance, City->second, CityPalette);
        // Set after the city parameters, so this value stands even if they write the same name.
        Instance->SetScalarParameterValue("ReflStrength", ReflectionScale());
        Mesh->SetMaterial(Index, Instance);
        // Empty slots are skipped, so a position in this list is not a section number.
        SectionMids.push_back(std::move(Instance));
    }
}

// Acts only under the original look, where the mesh carries the trigger markers; brush courses
// ignore the call.
void AZvkLevel::SetOwnMeshVisible(bool bVisible)
{
    if (OriginalMapLook->IsActive())
        Mesh->SetVisibility(bVisible, true);
}

// A full rebuild is needed because new instances start from the parent material. After a null
// texture they carry neither ReflectionRT nor PlaneZ.
void AZvkLevel::SetReflectionTexture(std::shared_ptr<hv::Texture> Texture)
{
    ReflectionRT = std::move(Texture);
    RebuildSectionMaterials();
}

void AZvkLevel::SetReflectionPlaneZ(float Z)
{
    // An unchanged height costs no material updates, and NaN is never stored.
    if (Z == ReflectionPlaneZ || std::isnan(Z) || std::isnan(ReflectionPlaneZ))
        return;
    ReflectionPlaneZ = Z;
    for (const std::shared_ptr<hv::MaterialInstanceDynamic>& Instance : SectionMids)
        Instance->SetScalarParameterValue("PlaneZ", Z);
}

void AZvkLevel::SetReflectionStrength(float Strength)
{
    // The plain strength is stored and the palette factor applied on each use, so repeated calls
    // do not multiply it up.
    ReflectionStrength = Strength;
    for (const std::shared_ptr<hv::MaterialInstanceDynamic>& Instance : SectionMids)
        Instance->SetScalarParameterValue("ReflStrength", ReflectionScale());
}
