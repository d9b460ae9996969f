/*
 * Owns the meshes, materials and light that show the state held by FZvkGunEffects. Ensure builds
 * everything once at full capacity; after that Update rewrites vertices and opacities and switches
 * visibility, while section layouts and index lists stay as they were. Shots are rewritten on each
 * update, marks when their seed changes, live puffs on each pass, and casings when the effects
 * flag them dirty. The shown flags mirror each component's visibility, so changes to it have to go
 * through the methods here. The flash light is driven separately from Update.
 */
#include "Game/Weapons/Effects/ZvkGunEffectSet.h"

#include "Game/Weapons/Effects/ZvkEffectComponents.h"
#include "Game/Weapons/Effects/ZvkEffectMesh.h"
#include "Game/Weapons/Guns/ZvkGunEffectCurves.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* EdgeMaterial = "/Game/Materials/MI_edge.MI_edge";
constexpr const char* WeaponFinish = "/Game/Materials/Weapons/M_WeaponFinish.M_WeaponFinish";
constexpr const char* MarkMaterial = "/Game/Materials/M_NeonGate.M_NeonGate";
// Our own brass finish while the weapon finish material is not there.
constexpr const char* BrassFallback = "/Game/Materials/WeaponEffects/M_GunBrass.M_GunBrass";

constexpr int32_t TracerQuads = static_cast<int32_t>(FZvkGunEffects::MaxShots);
// Ten quads a shot: 40 vertices in a slot, 4 to a quad.
constexpr int32_t ImpactQuads = TracerQuads * ZvkImpactSlotVertices / 4;
constexpr int32_t CasingSlots = static_cast<int32_t>(FZvkGunEffects::CasingSlots);

// Copies the buffers, which therefore live on as working storage for the next update. The texture
// coordinates are all zero, one for each vertex.
hv::ProceduralMeshSection MakeSection(const FZvkEffectBuffers& Buffers, const std::vector<int32_t>& Indices)
{
    hv::ProceduralMeshSection Section;
    Section.Vertices = Buffers.Vertices;
    Section.Normals = Buffers.Normals;
    Section.Triangles = Indices;
    Section.UV0.assign(Buffers.Vertices.size(), hv::Vector2{});
    return Section;
}

// The sRGB transfer curve, for colour values picked by eye: 0.7 becomes about 0.448 and 0.36 about
// 0.107.
float SrgbToLinear(float Value)
{
    return Value <= 0.04045f ? Value / 12.92f : std::pow((Value + 0.055f) / 1.055f, 2.4f);
}
}

// Returns null when no material could be made, and callers pass that on. The colour is written
// under both Color and LightColor, and the same set of parameters is applied whichever of the two
// materials was loaded.
std::shared_ptr<hv::MaterialInstanceDynamic> ZvkMakeGunLightMaterial(const hv::LinearColor& Colour, float Glow, hv::Object* Outer)
{
    std::shared_ptr<hv::MaterialInstanceDynamic> Made = ZvkMakeEffectMaterial(EdgeMaterial, WeaponFinish, Outer);
    if (!Made)
        return nullptr;
    Made->SetVectorParameterValue("Color", Colour);
    Made->SetScalarParameterValue("Glow", Glow);
    Made->SetScalarParameterValue("PulseBoost", 0.0f);
    Made->SetScalarParameterValue("PaletteAmount", 0.0f);
    Made->SetVectorParameterValue("LightColor", Colour);
    Made->SetVectorParameterValue("BaseColor", {0.0f, 0.0f, 0.0f, 1.0f});
    return Made;
}

// S matters only on the call that builds the set, where it fixes the light's radii; later calls
// return at once. A call that fails for want of a root component has created nothing and can be
// repeated.
bool FZvkGunEffectSet::Ensure(hv::Actor& Owner, double S)
{
    if (Exists())
        return true;
    if (!Owner.GetRootComponent())
        return false;
    Tracers = ZvkCreateEffectMesh(Owner, "GunTracers");
    Marks = ZvkCreateEffectMesh(Owner, "GunMarks");
    Brass = ZvkCreateEffectMesh(Owner, "GunBrass");

    TracerMaterial = ZvkMakeGunLightMaterial({1.0f, 0.8f, 0.46f, 1.0f}, 9.0f, &Owner);
    SparkMaterial = ZvkMakeGunLightMaterial({1.0f, 0.52f, 0.14f, 1.0f}, 10.0f, &Owner);
    // No mesh of this set wears the two flash materials; they are handed out through
    // GetFlashMaterials.
    FlashMaterials[0] = ZvkMakeGunLightMaterial({1.0f, 0.56f, 0.16f, 1.0f}, 6.0f, &Owner);
    FlashMaterials[1] = ZvkMakeGunLightMaterial({1.0f, 0.86f, 0.62f, 1.0f}, 14.0f, &Owner);

    // The geometry writers don't grow the buffers, so they get their final size here, for MaxShots
    // shots.
    TracerBuffers.Resize(static_cast<size_t>(TracerQuads) * ZvkTracerSlotVertices);
    ImpactBuffers.Resize(static_cast<size_t>(TracerQuads) * ZvkImpactSlotVertices);
    ZvkAddQuadIndices(TracerQuads, TracerIndices);
    ZvkAddQuadIndices(ImpactQuads, ImpactIndices);
    Tracers->CreateMeshSection(0, MakeSection(TracerBuffers, TracerIndices));
    Tracers->CreateMeshSection(1, MakeSection(ImpactBuffers, ImpactIndices));
    Tracers->SetMaterial(0, TracerMaterial);
    Tracers->SetMaterial(1, SparkMaterial);

    // Room for a single mark: this buffer is scratch space that every mark and puff section is
    // written through in turn.
    MarkBuffers.Resize(ZvkMarkVertices);
    MarkIndices = ZvkMarkRingIndices();
    for (int32_t Section = 0; Section < MarkSections; ++Section)
    {
        Marks->CreateMeshSection(Section, MakeSection(MarkBuffers, MarkIndices));
        std::shared_ptr<hv::MaterialInstanceDynamic> Material = ZvkMakeEffectMaterial(MarkMaterial, {}, &Owner);
        if (Material)
        {
            // Scorch marks take the sections below PuffSectionBase and are almost black; smoke
            // puffs take the rest and are grey.
            const bool bSmoke = Section >= PuffSectionBase;
            Material->SetVectorParameterValue("BaseColor", bSmoke ? hv::LinearColor{0.22f, 0.21f, 0.2f, 1.0f} : hv::LinearColor{0.004f, 0.004f, 0.005f, 1.0f});
            Material->SetScalarParameterValue("BaseGlow", 1.0f);
            Material->SetScalarParameterValue("LineGlow", 0.0f);
            Material->SetScalarParameterValue("LineOpacity", 0.0f);
            Material->SetScalarParameterValue("PaletteAmount", 0.0f);
            Material->SetScalarParameterValue("Opacity", 0.0f);
        }
        MarkMaterials[static_cast<size_t>(Section)] = Material;
        Marks->SetMaterial(Section, Material);
    }
    BuiltMarkSeeds.fill(0);
    // Matches the Opacity of 0 just given to the materials. WriteOpacity skips equal values, so a
    // different start here could leave a material with the wrong opacity.
    WrittenOpacity.fill(0.0);

    BrassBuffers.Resize(static_cast<size_t>(CasingSlots) * ZvkCasingVertices);
    BrassIndices.clear();
    // All casings share one section, so slot 1 refers to vertices 60 to 119.
    for (int32_t Slot = 0; Slot < CasingSlots; ++Slot)
        ZvkAddCasingIndices(Slot * ZvkCasingVertices, BrassIndices);
    Brass->CreateMeshSection(0, MakeSection(BrassBuffers, BrassIndices));
    BrassMaterial = ZvkMakeEffectMaterial(WeaponFinish, BrassFallback, &Owner);
    if (BrassMaterial)
    {
        BrassMaterial->SetVectorParameterValue("BaseColor", {0.62f, 0.43f, 0.15f, 1.0f});
        BrassMaterial->SetVectorParameterValue("LightColor", {0.0f, 0.0f, 0.0f, 1.0f});
        BrassMaterial->SetScalarParameterValue("Metallic", 0.9f);
        BrassMaterial->SetScalarParameterValue("Roughness", 0.3f);
        BrassMaterial->SetScalarParameterValue("Glow", 0.0f);
        BrassMaterial->SetScalarParameterValue("SurfacePattern", 0.0f);
    }
    Brass->SetMaterial(0, BrassMaterial);

    FlashLight = Owner.NewComponent<hv::PointLightComponent>("GunFlashLight");
    FlashLight->bCastShadows = false;
    FlashLight->AttenuationRadius = static_cast<float>(170.0 * S);
    FlashLight->SourceRadius = static_cast<float>(2.0 * S);
    FlashLight->SpecularScale = 0.15f;
    FlashLight->LightColor = {1.0f, SrgbToLinear(0.7f), SrgbToLinear(0.36f), 1.0f};
    FlashLight->Intensity = 0.0f;
    // Remembered because ShowSlotFlashLight overwrites the light's colour and reach, and
    // UpdateFlashLight has to restore them.
    FlashLightColour = FlashLight->LightColor;
    FlashLightRadius = FlashLight->AttenuationRadius;
    ZvkConfigureEffectComponent(*FlashLight, Owner);
    FlashLight->SetVisibility(false);
    return true;
}

// bFlag holds the visibility last set, and the component is touched only when that changes.
void FZvkGunEffectSet::Show(hv::ProceduralMeshComponent& Mesh, bool bShown, bool& bFlag)
{
    if (bShown == bFlag)
        return;
    Mesh.SetVisibility(bShown);
    bFlag = bShown;
}

// Does nothing until Ensure has succeeded. The camera is passed on in its wrapper and dereferenced
// only in the branches that need a view.
void FZvkGunEffectSet::Update(FZvkGunEffects& Effects, const FZvkWeaponsViewOnce& Camera, double S)
{
    if (!Exists())
        return;
    UpdateShots(Effects, Camera, S);
    UpdateMarks(Effects, Camera, S);
    UpdateCasings(Effects, Camera);
}

// The effects are compared by address and revision, so another FZvkGunEffects object, or one whose
// marks have changed, counts as unsettled. Until a pass over the marks has found them all dead the
// answer is false.
bool FZvkGunEffectSet::IsSettledFor(const FZvkGunEffects& Effects) const
{
    return Exists() && !bTracersShown && !bCasingsShown && bMarksSettled && DrawnMarks == &Effects &&
           DrawnMarksRevision == Effects.GetMarksRevision();
}

void FZvkGunEffectSet::UpdateShots(const FZvkGunEffects& Effects, const FZvkWeaponsViewOnce& Camera, double S)
{
    const std::vector<FZvkGunShot>& Shots = Effects.GetShots();
    // The old vertices may stay in the buffers while the mesh is hidden, since UpdateTracers
    // rewrites every slot before showing it again.
    if (Shots.empty())
        return Show(*Tracers, false, bTracersShown);
    UpdateTracers(Shots, *Camera, S);
}

void FZvkGunEffectSet::UpdateTracers(const std::vector<FZvkGunShot>& Shots, const FZvkWeaponsView& Camera, double S)
{
    // A shot's slot is its place in the list, which may shift as the list changes; that does no
    // harm because all slots are written each time. Shots beyond MaxShots are not drawn.
    for (size_t Slot = 0; Slot < FZvkGunEffects::MaxShots; ++Slot)
    {
        if (Slot < Shots.size())
        {
            ZvkWriteShotTracer(Shots[Slot], Camera, S, TracerBuffers, Slot);
            ZvkWriteShotImpact(Shots[Slot], Camera, S, ImpactBuffers, Slot);
            continue;
        }
        TracerBuffers.Collapse(Slot * ZvkTracerSlotVertices, ZvkTracerSlotVertices, Camera.Location);
        ImpactBuffers.Collapse(Slot * ZvkImpactSlotVertices, ZvkImpactSlotVertices, Camera.Location);
    }
    ZvkPutEffectSection(*Tracers, 0, MakeSection(TracerBuffers, TracerIndices));
    ZvkPutEffectSection(*Tracers, 1, MakeSection(ImpactBuffers, ImpactIndices));
    Show(*Tracers, true, bTracersShown);
}

// Uploads at once, because the next mark overwrites the shared buffer.
void FZvkGunEffectSet::WriteMarkSection(int32_t Section, const FZvkMarkRingShape& Shape)
{
    ZvkBuildMarkRings(Shape, MarkBuffers, 0);
    ZvkPutEffectSection(*Marks, Section, MakeSection(MarkBuffers, MarkIndices));
}

void FZvkGunEffectSet::WriteOpacity(int32_t Section, const FZvkGunMark& Mark)
{
    const size_t Index = static_cast<size_t>(Section);
    // A negative opacity counts as not yet set and is left out. The exact comparison works because
    // the stored value is a plain copy, kept as a double before narrowing to float.
    if (Mark.LastOpacity < 0.0 || Mark.LastOpacity == WrittenOpacity[Index])
        return;
    WrittenOpacity[Index] = Mark.LastOpacity;
    if (MarkMaterials[Index])
        MarkMaterials[Index]->SetScalarParameterValue("Opacity", static_cast<float>(Mark.LastOpacity));
}

void FZvkGunEffectSet::UpdateMarks(const FZvkGunEffects& Effects, const FZvkWeaponsViewOnce& Camera, double S)
{
    // After a pass that found every slot dead, with its opacity written and
    // the mesh hidden, nothing is left to draw until the effects change one.
    if (bMarksSettled && DrawnMarks == &Effects && DrawnMarksRevision == Effects.GetMarksRevision())
        return;
    bool bAnyAlive = false;
    for (size_t Slot = 0; Slot < FZvkGunEffects::MarkSlots; ++Slot)
    {
        const FZvkGunMark& Mark = Effects.GetMarks()[Slot];
        const int32_t Section = static_cast<int32_t>(Slot);
        // A mark's rings are laid once, when it appears.
        if (Mark.bAlive && BuiltMarkSeeds[Slot] != Mark.Seed)
        {
            WriteMarkSection(Section, ZvkMarkShape(Mark, S));
            BuiltMarkSeeds[Slot] = Mark.Seed;
        }
        // Dead slots are included, so that the final opacity of a mark that has just died still
        // reaches its material before the pass can count as settled.
        WriteOpacity(Section, Mark);
        bAnyAlive = bAnyAlive || Mark.bAlive;
    }
    for (size_t Slot = 0; Slot < FZvkGunEffects::PuffSlots; ++Slot)
    {
        const FZvkGunMark& Puff = Effects.GetPuffs()[Slot];
        const int32_t Section = PuffSectionBase + static_cast<int32_t>(Slot);
        if (Puff.bAlive)
        {
            const double Growth = ZvkPuffGrowth(Puff.Age, Effects.PuffLife(Puff));
            // Puffs face the camera and grow with age, so unlike marks their rings are built anew
            // on each pass while they live.
            WriteMarkSection(Section, ZvkPuffShape(Puff, Effects.PuffCentre(Puff), Growth, *Camera));
        }
        WriteOpacity(Section, Puff);
        bAnyAlive = bAnyAlive || Puff.bAlive;
    }
    Show(*Marks, bAnyAlive, bMarksShown);
    DrawnMarks = &Effects;
    DrawnMarksRevision = Effects.GetMarksRevision();
    // One live mark or puff keeps the passes going, even if the revision stays the same.
    bMarksSettled = !bAnyAlive;
}

// Takes the effects by non-const reference because it clears their dirty flag once the vertices
// are uploaded. With no live casing it returns earlier and leaves the flag as it is, so pending
// changes are still built when a casing lives again.
void FZvkGunEffectSet::UpdateCasings(FZvkGunEffects& Effects, const FZvkWeaponsViewOnce& Camera)
{
    if (!Effects.HasLiveCasings())
        return Show(*Brass, false, bCasingsShown);
    const auto& Casings = Effects.GetCasings();
    if (Effects.bCasingsDirty)
    {
        for (size_t Slot = 0; Slot < Casings.size(); ++Slot)
        {
            const size_t At = Slot * ZvkCasingVertices;
            if (Casings[Slot].bAlive)
                Casings[Slot].BuildVertices(FZvkGunEffects::CasingFadeScale(Casings[Slot]), BrassBuffers, At);
            else
                BrassBuffers.Collapse(At, ZvkCasingVertices, Camera->Location);
        }
        ZvkPutEffectSection(*Brass, 0, MakeSection(BrassBuffers, BrassIndices));
        Effects.bCasingsDirty = false;
    }
    Show(*Brass, true, bCasingsShown);
}

// An X of zero or less only hides the light and ignores Muzzle. Intensity follows X up to 1.5, so
// 0.5 gives 1.5 and the maximum is 4.5.
void FZvkGunEffectSet::UpdateFlashLight(double X, const hv::Vector3& Muzzle)
{
    if (!FlashLight)
        return;
    if (X > 0.0)
    {
        FlashLight->SetWorldLocation(Muzzle);
        FlashLight->Intensity = static_cast<float>(3.0 * std::clamp(X, 0.0, 1.5));
        // Undoes any colour and radius left by ShowSlotFlashLight.
        FlashLight->LightColor = FlashLightColour;
        FlashLight->AttenuationRadius = FlashLightRadius;
    }
    const bool bShown = X > 0.0;
    if (bShown != bFlashLightShown)
        FlashLight->SetVisibility(bShown);
    bFlashLightShown = bShown;
}

// Radius is used as given, without the world scale. Setting the shown flag lets the next
// UpdateFlashLight with an X of 0 switch the light off again.
void FZvkGunEffectSet::ShowSlotFlashLight(const hv::Vector3& At, const hv::LinearColor& Colour, double Radius)
{
    if (!FlashLight)
        return;
    FlashLight->SetWorldLocation(At);
    FlashLight->LightColor = Colour;
    FlashLight->Intensity = 3.0f;
    FlashLight->AttenuationRadius = static_cast<float>(Radius);
    if (!bFlashLightShown)
        FlashLight->SetVisibility(true);
    bFlashLightShown = true;
}

// Covers impact flashes and sparks too, as they are a section of the same mesh.
void FZvkGunEffectSet::HideTracers()
{
    if (Exists())
        Show(*Tracers, false, bTracersShown);
}

// Live marks come back on the next Update: bMarksSettled is true only when none were alive, so
// UpdateMarks won't skip them.
void FZvkGunEffectSet::HideAll()
{
    if (!Exists())
        return;
    Show(*Tracers, false, bTracersShown);
    Show(*Marks, false, bMarksShown);
    Show(*Brass, false, bCasingsShown);
    UpdateFlashLight(0.0, {});
}
