// Quake III models as mesh sections: frames blended, axes turned into the
// engine's (y negated), and one section per material pass.
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3Tags.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <algorithm>
#include <cmath>

namespace
{
// A fixed light from above and a little aside shades the models without
// any light in the scene.
const hv::Vector3 ModelLight{-0.35 / std::sqrt(0.9906), 0.2 / std::sqrt(0.9906), 0.91 / std::sqrt(0.9906)};
constexpr float AmbientShade = 0.4f;
constexpr float DiffuseShade = 0.6f;
constexpr int32_t BfgSlot = 5;

// Blends two frames, T = 0 giving A and T = 1 giving B, and negates y. It serves positions and
// normals alike.
hv::Vector3 Engine(const std::array<float, 3>& A, const std::array<float, 3>& B, double T)
{
    return {A[0] + (B[0] - A[0]) * T, -(A[1] + (B[1] - A[1]) * T), A[2] + (B[2] - A[2]) * T};
}

// Vectors shorter than 0.0001 become zero instead of being divided by almost nothing. A zero
// normal then gets the ambient shade, 0.4.
hv::Vector3 Normalised(const hv::Vector3& N)
{
    const double LengthSquared = N.X * N.X + N.Y * N.Y + N.Z * N.Z;
    if (LengthSquared == 1.0)
        return N;
    return LengthSquared < 1e-8 ? hv::Vector3{} : N * (1.0 / std::sqrt(LengthSquared));
}

// Opaque and masked passes are drawn by the stack masters.
bool CastsShadow(const hv::MaterialInstanceDynamic& Instance)
{
    // The name test also accepts the masked and two-sided stack masters, as their names begin the
    // same way.
    const auto& Parent = Instance.GetParent();
    return Parent && Parent->GetPath().find("/M_OriginalStack") != std::string::npos;
}
}

// Adds one section per surface and material pass, with the blend and Placement worked into the
// vertices. A missing model returns before anything is cleared, so the mesh keeps its old
// sections.
bool UZvkQ3Runtime::BuildModelMesh(hv::ProceduralMeshComponent* Mesh, const std::string& ModelPath, double Frame, const hv::Transform& Placement,
                                   bool bAppend)
{
    const std::shared_ptr<const FZvkMd3Model> Model = LoadModel(ModelPath);
    if (!Model || !Mesh)
        return false;
    // Appending starts from the mesh's present shadow flag, so a barrel without shadow passes
    // doesn't switch off the weapon's shadow.
    bool bShadow = bAppend && Mesh->GetCastShadow();
    if (!bAppend)
    {
        Mesh->ClearAllMeshSections();
        bShadow = false;
    }
    for (const FZvkMd3Surface& Surface : Model->Surfaces)
    {
        if (Surface.FrameVertices.empty() || Surface.Shaders.empty())
            continue;
        const double Last = static_cast<double>(Surface.FrameVertices.size() - 1);
        // With 10 frames, 2.25 blends frames 2 and 3 at T = 0.25, and 12 is held at frame 9. A
        // frame that isn't finite becomes 0, since converting it to an index would be undefined.
        const double Clamped = std::isfinite(Frame) ? std::clamp(Frame, 0.0, Last) : 0.0;
        const auto From = static_cast<size_t>(std::floor(Clamped));
        // On the last frame To equals From, which avoids reading past the end.
        const size_t To = std::min(From + 1, Surface.FrameVertices.size() - 1);
        const double T = Clamped - static_cast<double>(From);
        const FZvkMd3FrameVertices& A = Surface.FrameVertices[From];
        const FZvkMd3FrameVertices& B = Surface.FrameVertices[To];
        hv::ProceduralMeshSection Section;
        for (size_t Vertex = 0; Vertex < A.Positions.size(); ++Vertex)
        {
            Section.Vertices.push_back(Placement.TransformPosition(Engine(A.Positions[Vertex], B.Positions[Vertex], T)));
            // Normals are rotated but not moved, and normalised again because blending two unit
            // vectors shortens them.
            const hv::Vector3 Normal = Normalised(Placement.Rotation.Rotate(Engine(A.Normals[Vertex], B.Normals[Vertex], T)));
            Section.Normals.push_back(Normal);
            const auto& St = Surface.TexCoords[Vertex];
            Section.UV0.push_back({St[0], St[1]});
            const double Facing = std::max(0.0, Normal.X * ModelLight.X + Normal.Y * ModelLight.Y + Normal.Z * ModelLight.Z);
            // Runs from 0.4 for a normal facing away from the light to 1.0 for one facing it.
            const auto Shade = static_cast<float>(AmbientShade + DiffuseShade * Facing);
            Section.VertexColors.push_back({Shade, Shade, Shade, 1.0f});
        }
        // Negating y mirrors the model, which turns its winding round, unless
        // the shader draws only back faces.
        const FZvkQ3Shader* Shader = FindShader(ZvkQ3ShaderKey(Surface.Shaders.front()));
        const bool bKeepOrder = Shader && hv::ZvkEqualsIgnoreCase(Shader->Cull, "back");
        Section.Triangles = Surface.Indices;
        // Swapping the last two corners turns triangle 0, 1, 2 into 0, 2, 1.
        if (!bKeepOrder)
            for (size_t Corner = 0; Corner + 2 < Section.Triangles.size(); Corner += 3)
                std::swap(Section.Triangles[Corner + 1], Section.Triangles[Corner + 2]);
        // Each pass gets its own section with the same geometry, in the order MakeMaterials
        // returns them.
        for (const auto& Instance : MakeMaterials(Surface.Shaders.front()))
        {
            const int32_t Index = Mesh->GetNumSections();
            Mesh->CreateMeshSection(Index, Section);
            Mesh->SetMaterial(Index, Instance);
            bShadow = bShadow || CastsShadow(*Instance);
        }
    }
    Mesh->SetCastShadow(bShadow);
    // When appending, sections from earlier calls count too, so true doesn't prove that this model
    // added any.
    return Mesh->GetNumSections() > 0;
}

bool UZvkQ3Runtime::BuildWeaponMesh(hv::ProceduralMeshComponent* Mesh, int32_t Slot)
{
    if (Slot == BfgSlot && !bHasBfg)
        return false;
    const FZvkQ3WeaponAssetRow& Row = ZvkQ3WeaponAssets(Slot);
    if (!BuildModelMesh(Mesh, Row.WeaponModel, 0.0, {}, false))
        return false;
    // An empty barrel path means the weapon is a single model and already complete.
    if (!*Row.BarrelModel)
        return true;
    const std::shared_ptr<const FZvkMd3Model> Weapon = LoadModel(Row.WeaponModel);
    if (!Weapon)
        return true;
    // The barrel is placed by the weapon's "tag_barrel" at frame 0. Its result is ignored, so a
    // weapon whose barrel fails to load is still shown.
    BuildModelMesh(Mesh, Row.BarrelModel, 0.0, ZvkQ3TagTransform(*Weapon, "tag_barrel", 0), true);
    return true;
}
