/*
 * Turns a course's face mesh into what the preview draws: one section of brush faces with a grey
 * stored in each vertex, and a sky box sized to surround them. CreateComponents has to run first,
 * since Build and Clear use the component pointers it sets without checking them. Build clears
 * both meshes, converts the faces, measures their bounds and fills section 0 of each component.
 * The sun and the sky light are set up once and do not depend on the course.
 */
#include "Level/ZvkLevelPreviewMesh.h"

#include "Level/ZvkLevel.h"

#include <algorithm>
#include <array>

namespace
{
constexpr const char* SurfaceMaterial = "/Game/Materials/M_DefaultSurface.M_DefaultSurface";
constexpr const char* SkyMaterial = "/Game/Materials/M_Sky.M_Sky";
// Far enough that the course never reaches the sky, near enough for the
// depth buffer.
constexpr double SkyMargin = 65536.0;
// A late-morning sun from behind the start's left; the sky light keeps faces
// turned away from it readable.
const hv::Rotator SunRotation{-55.0, 35.0, 0.0};
constexpr float SunIntensity = 1.0f;
constexpr hv::LinearColor SunColor{1.0f, 0.95f, 0.85f, 1.0f};
constexpr float SkyLightIntensity = 0.35f;
constexpr hv::LinearColor SkyLightColor{0.75f, 0.85f, 1.0f, 1.0f};

// Positions pass the world scale and normals pass 1, so that normals keep their length. The point
// (64, 48, 32) at 2.5 becomes (160, -120, 80).
hv::Vector3 Mirrored(const float Value[3], double Scale)
{
    return {Value[0] * Scale, -Value[1] * Scale, Value[2] * Scale};
}

// A grey for each way a face can turn, so that edges read even where the
// scene is drawn unlit: up 0.95, down 0.45, and the four sides apart.
float FacingShade(const hv::Vector3& Normal)
{
    // Takes the mirrored normal. The sides come out as +x 0.8, -x 0.6, +y 0.75 and -y 0.65; a unit
    // normal stays between about 0.43 and 0.97, so no clamp is needed.
    return static_cast<float>(0.7 + 0.25 * Normal.Z + 0.1 * Normal.X + 0.05 * Normal.Y);
}
}

hv::ProceduralMeshSection ZvkBrushFacesSection(const zvk_face_mesh& Faces, float WorldScale)
{
    hv::ProceduralMeshSection Section;
    Section.Vertices.reserve(static_cast<size_t>(Faces.vertex_count));
    Section.Normals.reserve(static_cast<size_t>(Faces.vertex_count));
    Section.UV0.reserve(static_cast<size_t>(Faces.vertex_count));
    Section.VertexColors.reserve(static_cast<size_t>(Faces.vertex_count));
    // Vertices keep the library's order and none is merged or dropped, which is why the library's
    // indices can be used for the section unchanged.
    for (int32_t Index = 0; Index < Faces.vertex_count; ++Index)
    {
        const zvk_mesh_vertex& Vertex = Faces.vertices[Index];
        Section.Vertices.push_back(Mirrored(Vertex.position, WorldScale));
        Section.Normals.push_back(Mirrored(Vertex.normal, 1.0));
        const float Shade = FacingShade(Section.Normals.back());
        Section.VertexColors.push_back({Shade, Shade, Shade, 1.0f});
        Section.UV0.push_back({Vertex.u, Vertex.v});
    }
    Section.Triangles.reserve(static_cast<size_t>(Faces.index_count));
    // Indices left over after the last whole triangle are skipped: with 7 of them the loop runs at
    // 0 and 3 and stops at 6.
    for (int32_t Index = 0; Index + 2 < Faces.index_count; Index += 3)
        Section.Triangles.insert(Section.Triangles.end(), {Faces.indices[Index], Faces.indices[Index + 2], Faces.indices[Index + 1]});
    return Section;
}

hv::ProceduralMeshSection ZvkSkyBoxSection(const hv::Vector3& Center, double HalfSize)
{
    hv::ProceduralMeshSection Section;
    for (int32_t Corner = 0; Corner < 8; ++Corner)
    {
        // The bits of the corner number choose the side on each axis: bit 0 for x, bit 1 for y,
        // bit 2 for z. Corner 5 is at +x, -y, +z.
        const hv::Vector3 Offset{Corner & 1 ? HalfSize : -HalfSize, Corner & 2 ? HalfSize : -HalfSize, Corner & 4 ? HalfSize : -HalfSize};
        Section.Vertices.push_back(Center + Offset);
        // One diagonal normal serves the three sides that meet at a corner. HalfSize must not be
        // 0, or the length divided by here would be 0 too.
        Section.Normals.push_back(Offset * (-1.0 / Offset.Length()));
    }
    // Each side's four corners in order round it.
    constexpr std::array<std::array<int32_t, 4>, 6> Sides{{{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}}};
    // Each side is cut along its first and third corners: {0, 2, 6, 4} gives 0, 2, 6 and 0, 6, 4.
    // The corner orders make the cross product of each triangle's edges point into the box, so
    // reversing one list would turn that side over.
    for (const std::array<int32_t, 4>& Side : Sides)
        Section.Triangles.insert(Section.Triangles.end(), {Side[0], Side[1], Side[2], Side[0], Side[2], Side[3]});
    return Section;
}

void FZvkLevelPreview::CreateComponents(AZvkLevel& Level, hv::SceneComponent* Root)
{
    Brushes = Level.CreateDefaultSubobject<hv::ProceduralMeshComponent>("PreviewBrushes");
    Sky = Level.CreateDefaultSubobject<hv::ProceduralMeshComponent>("PreviewSky");
    Sun = Level.CreateDefaultSubobject<hv::DirectionalLightComponent>("PreviewSun");
    SkyLight = Level.CreateDefaultSubobject<hv::SkyLightComponent>("PreviewSkyLight");
    for (hv::SceneComponent* Component : std::initializer_list<hv::SceneComponent*>{Brushes, Sky, Sun, SkyLight})
        Component->SetupAttachment(Root);
    Brushes->SetCollisionEnabled(false);
    Sky->SetCollisionEnabled(false);
    // The box encloses the whole course, so as a caster it would stand between the sun and the
    // brushes.
    Sky->SetCastShadow(false);
    Sun->SetRelativeRotation(SunRotation);
    Sun->Intensity = SunIntensity;
    Sun->LightColor = SunColor;
    SkyLight->Intensity = SkyLightIntensity;
    SkyLight->LightColor = SkyLightColor;
}

void FZvkLevelPreview::Build(const zvk_face_mesh& Faces, float WorldScale)
{
    // Cleared before the early return, so a mesh without vertices leaves nothing of the previous
    // course on show.
    Clear();
    hv::ProceduralMeshSection Section = ZvkBrushFacesSection(Faces, WorldScale);
    if (Section.Vertices.empty())
        return;
    // The bounds start from a real vertex rather than zero, so a course far from the origin is not
    // stretched to include it.
    hv::Vector3 Low = Section.Vertices.front();
    hv::Vector3 High = Low;
    for (const hv::Vector3& Vertex : Section.Vertices)
    {
        Low = {std::min(Low.X, Vertex.X), std::min(Low.Y, Vertex.Y), std::min(Low.Z, Vertex.Z)};
        High = {std::max(High.X, Vertex.X), std::max(High.Y, Vertex.Y), std::max(High.Z, Vertex.Z)};
    }
    const hv::Vector3 Extent = High - Low;
    // The section is moved away here, so the bounds must be taken before this line.
    Brushes->CreateMeshSection(0, std::move(Section));
    Brushes->SetMaterial(0, hv::LoadAsset<hv::MaterialInterface>(SurfaceMaterial));
    // The largest full extent is used as the half size, so the box clears the course on each axis
    // by more than the margin. Extents of 64, 32 and 32 give 64 + 65536 = 65600.
    Sky->CreateMeshSection(0, ZvkSkyBoxSection((Low + High) * 0.5, std::max({Extent.X, Extent.Y, Extent.Z}) + SkyMargin));
    Sky->SetMaterial(0, hv::LoadAsset<hv::MaterialInterface>(SkyMaterial));
}

void FZvkLevelPreview::Clear()
{
    Brushes->ClearAllMeshSections();
    Sky->ClearAllMeshSections();
}
