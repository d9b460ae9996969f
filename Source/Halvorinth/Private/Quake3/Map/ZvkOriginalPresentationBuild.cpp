/*
 * Builds the visible form of a loaded map on its component: textures, then materials, then a draw
 * plan, then one procedural mesh per planned mesh. BuildPresentation drives the sequence and hands
 * the plan to BuildMeshes, which sorts the meshes into world, pass and inline-model groups and
 * sets up culling, deformation and sky. Meshes start hidden, and the world and pass meshes are
 * shown only after every step that can fail has succeeded. A failing step returns false with its
 * reason in OutError.
 */
#include "Game/Quake3/Map/ZvkOriginalDrawPlan.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Game/Quake3/Public/ZvkOriginalMirrors.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"

namespace
{
bool HasCaptureKeys(const FZvkOriginalManifest& Manifest)
{
    // Manifests below version 10 count as having no captures, even if the object is filled in. One
    // of the three keys is enough, whatever its value holds.
    if (Manifest.Version < 10 || !Manifest.Captures.is_object())
        return false;
    for (const char* Key : {"mirrors", "portals", "water"})
        if (ZvkFindJsonField(Manifest.Captures, Key))
            return true;
    return false;
}

// The images a capture surface may draw: colour images, "$white" too.
FZvkOriginalTextureMap ColourImagesOf(const FZvkOriginalManifest& Manifest, const FZvkOriginalTextureMap& Textures)
{
    FZvkOriginalTextureMap Colour;
    // An id that the manifest does not list is dropped, as are lighting and direction images.
    for (const auto& [Id, Texture] : Textures)
        if (const auto Found = Manifest.Textures.find(Id); Found != Manifest.Textures.end() && !Found->second.Lighting && !Found->second.Direction)
            Colour.emplace(Id, Texture);
    return Colour;
}
}

hv::ProceduralMeshComponent* UZvkOriginalMapComponent::CreateMeshComponent(int32_t SortPriority)
{
    hv::Actor* Owner = GetOwner();
    if (!Owner)
        return nullptr;
    // Not attached to the owner's root: the level hides its own mesh with
    // its children, and the map's look must stay.
    auto* Mesh = Owner->NewComponent<hv::ProceduralMeshComponent>("OriginalMesh" + std::to_string(MeshesMade++));
    Mesh->SetCollisionEnabled(false);
    Mesh->SetCastShadow(false);
    Mesh->SetTranslucentSortPriority(SortPriority);
    Mesh->SetVisibility(false, true);
    Mesh->RegisterComponent();
    return Mesh;
}

bool UZvkOriginalMapComponent::BuildMeshes(const FZvkOriginalManifest& Manifest, FZvkOriginalDrawPlan& Plan, std::string& OutError)
{
    std::map<int32_t, std::vector<hv::SceneComponent*>> MeshesOfModel;
    // Keeps the order of Plan.Meshes, because the deform plans further down refer to meshes by
    // that index.
    std::vector<hv::ProceduralMeshComponent*> Made;
    for (size_t Index = 0; Index < Plan.Meshes.size(); ++Index)
    {
        FZvkOriginalPlannedMesh& Planned = Plan.Meshes[Index];
        hv::ProceduralMeshComponent* Mesh = CreateMeshComponent(Planned.SortPriority);
        if (!Mesh)
        {
            // Index 0 is tested first, so a failed world mesh gets the first message even if it is
            // blended.
            OutError = Index == 0          ? "Could not create original mesh component."
                       : Planned.bBlended  ? "Could not create original pass component."
                                           : "Could not create original inline mesh.";
            return false;
        }
        for (size_t Section = 0; Section < Planned.Sections.size(); ++Section)
        {
            // The section is moved out of the plan, so from here on its geometry has to be read
            // from the mesh.
            Mesh->CreateMeshSection(static_cast<int32_t>(Section), std::move(Planned.Sections[Section]));
            Mesh->SetMaterial(static_cast<int32_t>(Section), Planned.SectionMaterials[Section]);
        }
        Made.push_back(Mesh);
        // Position decides first, then model number. With models 0, 0 and 3, the first mesh
        // becomes the world, the second a pass mesh, and the third an inline mesh filed under
        // model 3.
        if (Index == 0)
            OriginalMesh = Mesh;
        else if (Planned.Model != 0)
        {
            InlineMeshes.push_back(Mesh);
            MeshesOfModel[Planned.Model].push_back(Mesh);
        }
        else
            PassMeshes.push_back(Mesh);
    }
    // BuildPresentation must have filled PlannedInlineModels by now. A model may own several
    // meshes, but one with none fails the build.
    for (const auto& [Id, Rest] : PlannedInlineModels)
    {
        const auto Found = MeshesOfModel.find(Id);
        if (Found == MeshesOfModel.end())
        {
            OutError = "Original inline model has no drawn sections.";
            return false;
        }
        AddInlineModel(Id, Rest, Found->second);
    }
    Culling.Take(Plan, Made);
    for (FZvkOriginalDeformPlan& Deformed : Plan.Deformed)
    {
        hv::ProceduralMeshComponent* Mesh = Made[Deformed.Mesh];
        // The undeformed section is taken from the mesh as the rest shape, and a section the mesh
        // does not have is skipped.
        if (const hv::ProceduralMeshSection* Rest = Mesh->GetSection(Deformed.Section))
            DeformedSections.push_back({Mesh, Deformed.Section, Manifest.Materials[Deformed.MaterialIndex], *Rest, std::move(Deformed.Channels)});
    }
    // A map without sky points is complete here and gets no sky mesh.
    if (Plan.SkyPoints.empty())
        return true;
    hv::ProceduralMeshComponent* Sky = CreateMeshComponent(0);
    if (!Sky)
    {
        OutError = "Could not create original sky bounds mesh.";
        return false;
    }
    Sky->SetMaterial(0, Plan.SkyMaterial);
    SetSky(Sky, std::move(Plan.SkyPoints), OriginalMesh.Get(), std::move(Plan.SkySectionRows));
    return true;
}

bool UZvkOriginalMapComponent::BuildPresentation(const FZvkOriginalManifest& Manifest, float Scale, std::string& OutError)
{
    ShaderParameters = hv::LoadAsset<hv::MaterialParameterCollection>("/Game/Materials/Original/MPC_OriginalShader.MPC_OriginalShader");
    if (!ShaderParameters)
    {
        OutError = "Original shader parameter collection is missing; run make_original_materials.py and cook it.";
        return false;
    }
    FZvkOriginalTextureMap Made = ZvkMakeOriginalTextures(Manifest);
    FZvkOriginalMaterialSet Set;
    FZvkOriginalDrawPlan Plan;
    // The order matters: the draw plan reads the material set, which the first call fills.
    if (!ZvkMakeOriginalMaterialInstances(Manifest, Made, Set, OutError) || !ZvkPlanOriginalDraws(Manifest, Set, Scale, Plan, OutError))
        return false;
    for (const auto& [Id, Texture] : Made)
        Textures.push_back(Texture);
    const auto White = Made.find("$white");
    // The set is given away here, so this must follow the planning. Without a "$white" texture,
    // null is passed.
    SetMaterials(std::move(Set), White == Made.end() ? nullptr : White->second);
    WorldScale = Scale;
    PlannedInlineModels = Manifest.InlineModels;
    ShadowSurfaces = Plan.ShadowSurfaces;
    if (!BuildMeshes(Manifest, Plan, OutError))
        return false;
    PlannedInlineModels.clear();
    // Needs the inline models that BuildMeshes has just registered.
    PlaceInlineModelsAtRest();
    // The capture component is created only when the manifest names a capture kind, so other maps
    // do without one.
    if (HasCaptureKeys(Manifest))
    {
        hv::Actor* Owner = GetOwner();
        UZvkOriginalMirrors* Captures = Owner ? Owner->NewComponent<UZvkOriginalMirrors>("OriginalMirrors") : nullptr;
        if (!Captures)
        {
            OutError = "Original planar captures need an owner to stand in.";
            return false;
        }
        Captures->RegisterComponent();
        Mirrors = Captures;
        const FZvkOriginalTextureMap Colour = ColourImagesOf(Manifest, Made);
        if (!Captures->LoadFromManifest(Manifest.Captures, Scale, OutError, &Colour))
            return false;
    }
    // The last step that can fail, kept ahead of the visibility changes so that a failure leaves
    // the world and pass meshes hidden.
    if (!Override.Apply(GetOwner(), GammaMultiplier, OutError))
        return false;
    if (hv::ProceduralMeshComponent* World = OriginalMesh.Get())
        World->SetVisibility(true, true);
    for (const auto& Mesh : PassMeshes)
        if (hv::ProceduralMeshComponent* Live = Mesh.Get())
            Live->SetVisibility(true, true);
    return true;
}
