/*
 * Covers city walls with raised panels and picks lamp anchors from their light bars. Faces are
 * collected and merged, panel candidates are enumerated and ordered, and each one that passes the
 * world check is added to a geometry of three sections until a cap is reached. The component step
 * then moves those sections behind the ones the component already has and gives each its material.
 * Geometry, sections and materials share one section order, so a change to it must be made in all
 * three.
 */
#include "Game/Level/Architecture/ZvkCityArchitecture.h"

#include "Game/Level/Architecture/ZvkCityProbe.h"
#include "Game/Level/Architecture/ZvkFacadePanels.h"
#include "Game/Level/City/ZvkCityColor.h"
#include "Game/Level/Public/ZvkLevelMeshBuild.h"

#include <cmath>
#include <set>
#include <tuple>

namespace
{
constexpr int32_t MostPanels = 1536;
constexpr int32_t MostTriangles = 50000;
constexpr int32_t LargestPanelTriangles = 30;
constexpr const char* SurfaceMaterial = "/Game/Materials/City/M_CitySurface.M_CitySurface";
constexpr const char* LightMaterial = "/Game/Materials/City/M_CityLight.M_CityLight";

enum : size_t
{
    RoadColor = 0,
    AccentColor = 6,
};

using FQuarterKey = std::tuple<int64_t, int64_t, int64_t>;

// Centres that round to the same quarter unit count as one place: x = 10.0 and x = 10.1 both give
// 40.
FQuarterKey QuarterUnits(const hv::Vector3& Point)
{
    return {ZvkCityRound(Point.X * 4.0), ZvkCityRound(Point.Y * 4.0), ZvkCityRound(Point.Z * 4.0)};
}

bool Reaches(const zvk_face_mesh& Mesh, float WorldScale)
{
    return Mesh.vertex_count > 0 && Mesh.index_count >= 3 && Mesh.material_count > 0 && std::isfinite(WorldScale) && WorldScale > 0.0f;
}

// Earlier by x, then y, then z: who wins a tie.
bool Before(const hv::Vector3& A, const hv::Vector3& B)
{
    return std::tie(A.X, A.Y, A.Z) < std::tie(B.X, B.Y, B.Z);
}

// A linear blend, not a sum: Factor 0 gives A, 1 gives B, and alpha is blended too.
hv::LinearColor Plus(const hv::LinearColor& A, const hv::LinearColor& B, float Factor)
{
    return {A.R + Factor * (B.R - A.R), A.G + Factor * (B.G - A.G), A.B + Factor * (B.B - A.B), A.A + Factor * (B.A - A.A)};
}

hv::LinearColor Times(const hv::LinearColor& A, float Factor)
{
    return {A.R * Factor, A.G * Factor, A.B * Factor, A.A * Factor};
}

std::shared_ptr<hv::MaterialInstanceDynamic> SurfaceInstance(const FZvkCityPalette& Palette, hv::Object* Outer, const hv::LinearColor& Base,
                                                             float Detail, float Metallic, float Sheen)
{
    const hv::LinearColor Accent = ZvkCityColor(Palette.Colors[AccentColor]);
    auto Material = hv::MaterialInstanceDynamic::Create(ZvkLoadMaterialOr(SurfaceMaterial, nullptr, true), Outer);
    Material->SetVectorParameterValue("BaseColor", Plus(Base, ZvkCityColor(Palette.Colors[RoadColor]), 0.2f));
    Material->SetVectorParameterValue("AccentColor", Accent);
    Material->SetVectorParameterValue("SecondaryColor", Times(Accent, 0.012f));
    Material->SetScalarParameterValue("PatternStyle", 0.0f);
    Material->SetScalarParameterValue("TextureScale", 0.45f);
    Material->SetScalarParameterValue("DetailStrength", Detail);
    Material->SetScalarParameterValue("EmissionStrength", 0.0f);
    Material->SetScalarParameterValue("FacadeAmount", 0.0f);
    Material->SetScalarParameterValue("Metallic", Metallic);
    Material->SetScalarParameterValue("GlassAmount", 0.0f);
    Material->SetScalarParameterValue("SheenStrength", Sheen);
    return Material;
}
}

FZvkCityArchitectureGeometry ZvkBuildCityArchitectureGeometry(const zvk_face_mesh& Mesh, const zvk_world& World, float WorldScale)
{
    FZvkCityArchitectureGeometry Geometry;
    Geometry.Sections.resize(ZvkCityArchitectureSectionCount);
    if (!Reaches(Mesh, WorldScale))
        return Geometry;
    const std::vector<FZvkFacadeFace> Faces = ZvkMergeFacadeFaces(ZvkCollectFacadeFaces(Mesh));
    std::set<FQuarterKey> Placed;
    for (const FZvkPanelCandidate& Candidate : ZvkOrderPanelCandidates(ZvkEnumeratePanelCandidates(Faces)))
    {
        // Room for 30 triangles is kept free before a panel is begun, so with panels of at most 30
        // the total stays within 50000; the last one can start at 49970.
        if (Geometry.PanelsPlaced >= MostPanels || Geometry.Triangles + LargestPanelTriangles > MostTriangles)
            break;
        const FQuarterKey Key = QuarterUnits(Candidate.Centre);
        if (Placed.contains(Key))
            continue;
        const FZvkFacadeFace& Face = Faces[static_cast<size_t>(Candidate.Face)];
        if (!ZvkCheckFacadePanel(Face, Candidate, World))
        {
            // The key is not stored for a rejected candidate, so a later one at the same centre is
            // still checked. Repeats of a placed centre are skipped above and do not count as
            // rejected.
            ++Geometry.Rejected;
            continue;
        }
        Placed.insert(Key);
        ZvkAddFacadePanel(Face, Candidate, WorldScale, Geometry);
        ++Geometry.PanelsPlaced;
    }
    return Geometry;
}

// Greedy farthest-point picking. With scale 1 and candidates at x = 0, 700 and 1400, the mean is
// 700, so 700 comes first; the other two tie at distance 700, so 0 wins by position and 1400
// follows.
std::vector<FZvkCityLampAnchor> ZvkPickCityLamps(const std::vector<FZvkCityLampAnchor>& Candidates, float WorldScale)
{
    std::vector<FZvkCityLampAnchor> Anchors;
    if (Candidates.empty())
        return Anchors;
    hv::Vector3 Mean;
    for (const FZvkCityLampAnchor& Candidate : Candidates)
        Mean = Mean + Candidate.Position;
    Mean = Mean * (1.0 / static_cast<double>(Candidates.size()));
    size_t Best = 0;
    for (size_t Index = 1; Index < Candidates.size(); ++Index)
    {
        const double Distance = (Candidates[Index].Position - Mean).Length();
        const double BestDistance = (Candidates[Best].Position - Mean).Length();
        if (Distance < BestDistance || (Distance == BestDistance && Before(Candidates[Index].Position, Candidates[Best].Position)))
            Best = Index;
    }
    // Holds each candidate's distance to its closest anchor. Comparing with the newest anchor is
    // enough, because the earlier ones are already in the minimum. A picked candidate drops to 0
    // and so fails a positive spacing.
    std::vector<double> Nearest(Candidates.size(), INFINITY);
    const double Spacing = 640.0 * WorldScale;
    while (true)
    {
        Anchors.push_back(Candidates[Best]);
        if (Anchors.size() >= ZvkMostCityLampAnchors)
            break;
        bool bFound = false;
        for (size_t Index = 0; Index < Candidates.size(); ++Index)
            Nearest[Index] = std::min(Nearest[Index], (Candidates[Index].Position - Candidates[Best].Position).Length());
        size_t Next = 0;
        for (size_t Index = 0; Index < Candidates.size(); ++Index)
        {
            // Written as a negation so that a NaN distance is skipped as well.
            if (!(Nearest[Index] >= Spacing))
                continue;
            if (!bFound || Nearest[Index] > Nearest[Next] ||
                (Nearest[Index] == Nearest[Next] && Before(Candidates[Index].Position, Candidates[Next].Position)))
                Next = Index;
            bFound = true;
        }
        if (!bFound)
            break;
        Best = Next;
    }
    return Anchors;
}

std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> ZvkMakeCityArchitectureMaterials(const FZvkCityPalette& Palette, hv::Object* Outer)
{
    const hv::LinearColor Accent = ZvkCityColor(Palette.Colors[AccentColor]);
    auto Light = hv::MaterialInstanceDynamic::Create(ZvkLoadMaterialOr(LightMaterial, nullptr, true), Outer);
    // Blending comes before brightening: an accent red of 0 becomes 0.42 * 0.5 * 5.4 = 1.134,
    // above 1.
    Light->SetVectorParameterValue("LightColor", Times(Plus(Accent, {0.5f, 0.84f, 1.0f, 1.0f}, 0.42f), 5.4f));
    return {SurfaceInstance(Palette, Outer, {0.04f, 0.057f, 0.08f, 1.0f}, 0.28f, 0.1f, 0.02f),
            SurfaceInstance(Palette, Outer, {0.08f, 0.11f, 0.15f, 1.0f}, 0.1f, 0.8f, 0.06f), Light};
}

FZvkCityArchitectureResult ZvkBuildCityArchitecture(const zvk_face_mesh& Mesh, const zvk_world* World, hv::ProceduralMeshComponent* Component,
                                                    float WorldScale, const FZvkCityPalette& Palette)
{
    FZvkCityArchitectureResult Result;
    if (!World || !Component || !Reaches(Mesh, WorldScale))
        return Result;
    FZvkCityArchitectureGeometry Geometry = ZvkBuildCityArchitectureGeometry(Mesh, *World, WorldScale);
    Result.PanelsPlaced = Geometry.PanelsPlaced;
    Result.Triangles = Geometry.Triangles;
    Result.Rejected = Geometry.Rejected;
    // With no panels the first section stays -1 and the component is left untouched, but the
    // rejected count is still reported.
    if (Geometry.PanelsPlaced == 0)
        return Result;
    Result.LampAnchors = ZvkPickCityLamps(Geometry.LampCandidates, WorldScale);
    // Must be read before the loop creates sections; the new ones take this index and the two
    // after it.
    Result.FirstSection = Component->GetNumSections();
    Result.SectionsMade = ZvkCityArchitectureSectionCount;
    const std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> Materials = ZvkMakeCityArchitectureMaterials(Palette, Component);
    for (int32_t Section = 0; Section < ZvkCityArchitectureSectionCount; ++Section)
    {
        Component->CreateMeshSection(Result.FirstSection + Section, std::move(Geometry.Sections[static_cast<size_t>(Section)]));
        Component->SetMaterial(Result.FirstSection + Section, Materials[static_cast<size_t>(Section)]);
    }
    // This and the shadow setting act on the whole component, including sections it had before.
    Component->SetCollisionEnabled(false);
    Component->SetCastShadow(true);
    return Result;
}
