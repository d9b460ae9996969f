/*
 * Lays a shadow or ground mark on the surface below a position, as procedural meshes that share
 * one geometry and differ in material. UpdateShadow is the way in: it drops pieces made for
 * another runtime or mode, builds the mesh, makes pieces when there are none, then sets the
 * material parameters and uploads the section. Negative modes draw with the runtime's shader
 * materials, the others with a single ground mark material. When there is nothing to draw the
 * pieces are hidden but kept, so a later update can use them again.
 */
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"

namespace
{
const char* const GroundMarkPath = "/Game/Materials/M_PlayerGroundMark.M_PlayerGroundMark";
const char* const MarkShader = "markShadow";
constexpr int32_t FirstSortPriority = 100;
// The darkest the ground mark gets, right under a racer on the ground.
constexpr float GroundMarkOpacity = 0.6f;

hv::Vector3 Vector(const FZvkTreeVector& V)
{
    return {V[0], V[1], V[2]};
}
}

// Modes from 0 up need no runtime, so null is a normal answer here.
UZvkQ3Runtime* ZvkShadowRuntimeFor(int32_t Mode)
{
    if (Mode >= 0)
        return nullptr;
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    return Mode == ZvkShadowMarkerSkin ? ZvkGetMarkerSkinRuntime(Preferences) : ZvkQ3RuntimeGetOrCreate(Preferences);
}

void UZvkQ3ShadowComponent::DestroyPieces()
{
    // A piece may have gone, or be on its way out, before this component lets go of it, hence both
    // tests.
    for (const auto& Piece : Pieces)
        if (hv::ProceduralMeshComponent* Live = Piece.Get(); Live && !Live->IsBeingDestroyed())
            Live->DestroyComponent();
    Pieces.clear();
    IndexCache.clear();
}

void UZvkQ3ShadowComponent::EndPlay(hv::EndPlayReason Reason)
{
    // The pieces are created on the owning actor, not on this component, so they are taken down
    // here explicitly.
    DestroyPieces();
    hv::SceneComponent::EndPlay(Reason);
}

void UZvkQ3ShadowComponent::HideShadow()
{
    SetVisibility(false, true);
    for (const auto& Piece : Pieces)
        if (hv::ProceduralMeshComponent* Live = Piece.Get())
            Live->SetVisibility(false, true);
}

// Needs a runtime when Mode is negative, which UpdateShadow checks first. A failure leaves Pieces
// empty, so the next update with a mesh tries again.
bool UZvkQ3ShadowComponent::MakePieces(int32_t Mode, UZvkQ3Runtime* Runtime)
{
    std::vector<std::shared_ptr<hv::MaterialInterface>> Materials;
    if (Mode < 0)
        for (const auto& Instance : Runtime->MakeMaterials(MarkShader))
            Materials.push_back(Instance);
    else
    {
        const auto Master = hv::LoadAsset<hv::MaterialInterface>(GroundMarkPath);
        if (!Master)
            return false;
        GroundMark = hv::MaterialInstanceDynamic::Create(Master, this);
        Materials.push_back(GroundMark);
    }
    hv::Actor* Owner = GetOwner();
    if (!Owner || Materials.empty())
        return false;
    for (size_t Index = 0; Index < Materials.size(); ++Index)
    {
        auto* Piece = Owner->NewComponent<hv::ProceduralMeshComponent>(GetName() + "Piece" + std::to_string(Index));
        Piece->AttachToComponent(this);
        // The mesh vertices are already in world space. Absolute placement with an identity
        // transform keeps the parent's movement from being added to them a second time.
        Piece->SetUsingAbsoluteLocation(true);
        Piece->SetUsingAbsoluteRotation(true);
        Piece->SetUsingAbsoluteScale(true);
        Piece->SetWorldTransform({});
        Piece->SetCollisionEnabled(false);
        Piece->SetCastShadow(false);
        // Priorities rise with the material's index, 100, 101 and so on, which keeps the order of
        // the shader's passes.
        Piece->SetTranslucentSortPriority(FirstSortPriority + static_cast<int32_t>(Index));
        Piece->SetMaterial(0, Materials[Index]);
        Piece->RegisterComponent();
        Pieces.push_back(Piece);
    }
    return true;
}

void UZvkQ3ShadowComponent::UpdateShadow(const zvk_world* World, const FZvkSurfaceTree* Tree, const FZvkTreeVector& Position, float YawDegrees,
                                         float Scale, float Clock, int32_t Mode, UZvkQ3Runtime* Runtime)
{
    // Clearing an unused runtime keeps a change of it from forcing a rebuild below.
    if (Mode >= 0)
        Runtime = nullptr;
    // The pieces hold materials of the old runtime or mode. GroundMark goes with them, since its
    // presence picks the parameter branch further down.
    if (Runtime != PiecesRuntime || Mode != PiecesMode)
    {
        DestroyPieces();
        PiecesRuntime = Runtime;
        PiecesMode = Mode;
        GroundMark.reset();
    }
    if (Mode < 0 && (!Runtime || !Runtime->HasShader(MarkShader)))
        return HideShadow();
    const FZvkShadowMesh Mesh = ZvkBuildLandingShadowMesh(World, Tree, Position, YawDegrees, Scale);
    // The mesh is tested first, so no pieces are made until there is a surface to mark.
    if (Mesh.Triangles.empty() || (Pieces.empty() && !MakePieces(Mode, Runtime)))
        return HideShadow();
    if (GroundMark)
    {
        GroundMark->SetScalarParameterValue("Icon", Mode == ZvkShadowGroundIcon ? 1.0f : 0.0f);
        GroundMark->SetScalarParameterValue("Strength", Mesh.Strength);
        GroundMark->SetScalarParameterValue("Clock", Clock);
        // The mark is black and fades through alpha alone: a strength of 0.5 gives 0.3.
        GroundMark->SetVectorParameterValue("MarkColor", {0.0f, 0.0f, 0.0f, GroundMarkOpacity * Mesh.Strength});
    }
    else
        ZvkSetOriginalShaderParams(*Runtime, Clock, !(Mode == ZvkShadowMarkerSkin && ZvkQ3RuntimeGet(FZvkLocalProfile::Get().GetPreferences())));
    hv::ProceduralMeshSection Section;
    for (size_t Vertex = 0; Vertex < Mesh.Vertices.size(); ++Vertex)
    {
        Section.Vertices.push_back(Vector(Mesh.Vertices[Vertex]));
        Section.Normals.push_back(Vector(Mesh.Normals[Vertex]));
        Section.UV0.push_back({Mesh.UVs[Vertex][0], Mesh.UVs[Vertex][1]});
        // Here the strength fades the colour, while alpha stays 1.
        Section.VertexColors.push_back({Mesh.Strength, Mesh.Strength, Mesh.Strength, 1.0f});
    }
    Section.Triangles = Mesh.Triangles;
    // Our procedural sections are replaced whole; the count says how often
    // the triangles themselves changed.
    if (Section.Triangles != IndexCache)
        ++SectionRebuildCount;
    for (const auto& Piece : Pieces)
        if (hv::ProceduralMeshComponent* Live = Piece.Get())
        {
            Live->CreateMeshSection(0, Section);
            Live->SetVisibility(true, true);
        }
    // Stored only after the comparison above, which needs the previous triangles.
    IndexCache = Section.Triangles;
    SetVisibility(true, true);
}
