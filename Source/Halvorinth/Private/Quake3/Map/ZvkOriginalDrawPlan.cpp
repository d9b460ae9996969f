/*
 * Turns a manifest's sections into the meshes to draw, along with the side lists that deforms,
 * culling, the sky and landing shadows need. ZvkPlanOriginalDraws copies each section into local
 * vertices, lets FPlanner append that copy once for each material pass, and uses the returned
 * place to record sprite channels and visible runs. Opaque passes gather by mesh and instance,
 * while blended ones go to meshes with rising sort priorities. Sky points are gathered after the
 * last section is placed, because they are read from the finished world mesh. The plan is built in
 * a local and handed out at the very end, so a failure leaves the caller's plan as it was.
 */
#include "Game/Quake3/Map/ZvkOriginalDrawPlan.h"

#include "Game/Quake3/Look/ZvkOriginalLookOperations.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace
{
// These passes mix with what is already on the screen, so their order matters and they need sort
// priorities. Every other pass goes to an opaque mesh.
bool IsBlended(EZvkOriginalPass Pass)
{
    return Pass == EZvkOriginalPass::Composite || Pass == EZvkOriginalPass::Multiply || Pass == EZvkOriginalPass::Add;
}

// A section's vertices numbered in the order its indices first meet them.
struct FLocalSection
{
    hv::ProceduralMeshSection Data;
    // The manifest's vertex number for each local vertex; its size is also the next free local
    // number.
    std::vector<uint32_t> SourceOf;
    // The way back, from manifest number to local number. SpriteChannelsOf passes it on, since the
    // sprite builder is given the manifest's own indices.
    std::map<uint32_t, int32_t> LocalOf;
};

// Copies just the vertices the section uses and renumbers its indices to match. Manifest indices
// 7, 9, 7, 12 give SourceOf 7, 9, 12 and local indices 0, 1, 0, 2.
FLocalSection LocalSection(const FZvkOriginalManifest& Manifest, const FZvkOriginalSection& Section, bool bTurnWinding)
{
    FLocalSection Local;
    std::map<uint32_t, int32_t>& LocalOf = Local.LocalOf;
    for (int32_t Offset = 0; Offset < Section.IndexCount; ++Offset)
    {
        const uint32_t Source = Manifest.Indices[static_cast<size_t>(Section.FirstIndex + Offset)];
        // An index met before keeps its old number, because emplace does not overwrite. For a new
        // one the size is read before the push below, so it equals the position the vertex is
        // about to take.
        const auto [Found, bNew] = LocalOf.emplace(Source, static_cast<int32_t>(Local.SourceOf.size()));
        if (bNew)
        {
            const FZvkOriginalVertex& Vertex = Manifest.Vertices[Source];
            Local.SourceOf.push_back(Source);
            Local.Data.Vertices.push_back({Vertex.Position[0], Vertex.Position[1], Vertex.Position[2]});
            Local.Data.Normals.push_back({Vertex.Normal[0], Vertex.Normal[1], Vertex.Normal[2]});
            Local.Data.UV0.push_back({Vertex.UV0[0], Vertex.UV0[1]});
            Local.Data.UV1.push_back({Vertex.UV1[0], Vertex.UV1[1]});
            // Colour bytes become fractions: 255 gives 1.0 and 51 gives 0.2.
            Local.Data.VertexColors.push_back(
                {Vertex.Colour[0] / 255.0f, Vertex.Colour[1] / 255.0f, Vertex.Colour[2] / 255.0f, Vertex.Colour[3] / 255.0f});
        }
        Local.Data.Triangles.push_back(Found->second);
    }
    // The y mirror of map to engine axes turns every triangle round.
    if (bTurnWinding)
        for (size_t First = 0; First + 2 < Local.Data.Triangles.size(); First += 3)
            std::swap(Local.Data.Triangles[First + 1], Local.Data.Triangles[First + 2]);
    return Local;
}

// Undoes the engine scale and the y mirror. With Scale 2 the engine point (20, -40, 6) becomes
// (10, 20, 3) in map units.
FZvkTreeVector MapUnits(const std::array<double, 3>& Engine, double Scale)
{
    return {Engine[0] / Scale, -Engine[1] / Scale, Engine[2] / Scale};
}

// Adds the section's triangles to the shadow tree in map units, reading the manifest directly
// instead of the local copy, so neither turned winding nor sprite changes reach the tree.
void AddShadowTriangles(const FZvkOriginalManifest& Manifest, const FZvkOriginalSection& Section, int32_t SectionNumber, double Scale,
                        FZvkSurfaceTree& Tree)
{
    // The bound leaves out one or two indices left over after the last full triangle.
    for (int32_t First = 0; First + 2 < Section.IndexCount; First += 3)
    {
        const FZvkOriginalVertex* Corners[3];
        for (int32_t Corner = 0; Corner < 3; ++Corner)
            Corners[Corner] = &Manifest.Vertices[Manifest.Indices[static_cast<size_t>(Section.FirstIndex + First + Corner)]];
        FZvkSurfaceTriangle Triangle;
        Triangle.A = MapUnits(Corners[0]->Position, Scale);
        Triangle.B = MapUnits(Corners[1]->Position, Scale);
        Triangle.C = MapUnits(Corners[2]->Position, Scale);
        for (const FZvkOriginalVertex* Corner : Corners)
        {
            // The corner normals are summed, not averaged, so the result is not of unit length.
            // The y part is subtracted to mirror it back to map axes, as MapUnits does for
            // positions.
            Triangle.Normal[0] += Corner->Normal[0];
            Triangle.Normal[1] -= Corner->Normal[1];
            Triangle.Normal[2] += Corner->Normal[2];
        }
        // For unit normals a dot product of 0.9999 is an angle of about 0.8 degrees. Corners 1 and
        // 2 are each compared with corner 0, and a larger turn at either marks the triangle as
        // smooth.
        const bool bFlat =
            ZvkTreeDot(Corners[1]->Normal, Corners[0]->Normal) >= 0.9999 && ZvkTreeDot(Corners[2]->Normal, Corners[0]->Normal) >= 0.9999;
        Triangle.bSmooth = bFlat ? 0 : 1;
        // The tag is the section's number in the manifest, not its row in a planned mesh.
        Triangle.Tag = SectionNumber;
        Tree.AddTriangle(Triangle);
    }
}

// Where a local section went: its planned mesh, section and first vertex.
struct FPlacedSection
{
    size_t Mesh = 0;
    size_t Section = 0;
    // Offset of the local vertices within the planned section; sprite channels are written from
    // here.
    size_t FirstVertex = 0;
    // Offset of the local indices within the planned section; visible runs are shifted by it.
    size_t FirstIndex = 0;
};

// Adds Local behind what Into already holds and returns the number of its first vertex there. With
// 100 vertices present, local index 3 is stored as 103. The vertex streams grow together so that
// one index stays good for all of them.
size_t Append(hv::ProceduralMeshSection& Into, const hv::ProceduralMeshSection& Local)
{
    const auto Base = static_cast<int32_t>(Into.Vertices.size());
    Into.Vertices.insert(Into.Vertices.end(), Local.Vertices.begin(), Local.Vertices.end());
    Into.Normals.insert(Into.Normals.end(), Local.Normals.begin(), Local.Normals.end());
    Into.UV0.insert(Into.UV0.end(), Local.UV0.begin(), Local.UV0.end());
    Into.UV1.insert(Into.UV1.end(), Local.UV1.begin(), Local.UV1.end());
    Into.VertexColors.insert(Into.VertexColors.end(), Local.VertexColors.begin(), Local.VertexColors.end());
    for (const int32_t Index : Local.Triangles)
        Into.Triangles.push_back(Index + Base);
    return static_cast<size_t>(Base);
}

// Decides which planned mesh and section a piece of geometry joins, and reports where it landed.
// It writes straight into the plan it was given, which must outlive it.
class FPlanner
{
public:
    // Mesh 0 is made at once, even for a map without opaque geometry, because OpaqueMeshOf and
    // GatherSky count on the world being first.
    explicit FPlanner(FZvkOriginalDrawPlan& InPlan) : Plan(InPlan) { Plan.Meshes.push_back({}); }

    bool Add(const hv::ProceduralMeshSection& Local, int32_t Model, EZvkOriginalPass Pass,
             const std::shared_ptr<hv::MaterialInstanceDynamic>& Instance, FPlacedSection& OutPlace, std::string& OutError)
    {
        if (IsBlended(Pass))
        {
            if (!(LastBlended && LastBlended->first == Model && LastBlended->second == Instance.get()))
            {
                // Checked before a mesh is made. Both ends of the range can be used, so there are
                // 60,001 slots, and the next new blended mesh after that fails the whole plan.
                if (NextSortPriority > ZvkLastBlendedSortPriority)
                {
                    OutError = "Original map has more blended passes than draw-order slots.";
                    return false;
                }
                // The first blended mesh takes -30000, the next -29999 and so on, which turns the
                // manifest's order into draw order.
                Plan.Meshes.push_back({Model, true, NextSortPriority++, {{}}, {Instance}, {Pass}});
                LastBlended = {Model, Instance.get()};
            }
            hv::ProceduralMeshSection& Into = Plan.Meshes.back().Sections.front();
            // Read before Append, which makes the triangle list longer.
            const size_t FirstIndex = Into.Triangles.size();
            OutPlace = {Plan.Meshes.size() - 1, 0, Append(Into, Local), FirstIndex};
            return true;
        }
        const size_t Mesh = OpaqueMeshOf(Model);
        // The current section count is the number a new section will get. The pass is not part of
        // the key, so geometry that shares an instance shares the section and the pass noted when
        // it was made.
        const auto [Found, bNew] = SectionOf.emplace(std::make_pair(Mesh, Instance.get()), Plan.Meshes[Mesh].Sections.size());
        // Taken after OpaqueMeshOf, which may grow Plan.Meshes and so move its elements.
        FZvkOriginalPlannedMesh& Into = Plan.Meshes[Mesh];
        if (bNew)
        {
            // Sections, materials and passes are read by the same row number, so the three lists
            // must grow together.
            Into.Sections.emplace_back();
            Into.SectionMaterials.push_back(Instance);
            Into.SectionPasses.push_back(Pass);
        }
        const size_t FirstIndex = Into.Sections[Found->second].Triangles.size();
        OutPlace = {Mesh, Found->second, Append(Into.Sections[Found->second], Local), FirstIndex};
        return true;
    }

private:
    // The world uses mesh 0. An inline model gets its mesh at its first opaque draw, so one with
    // blended passes alone has no opaque mesh.
    size_t OpaqueMeshOf(int32_t Model)
    {
        if (Model == 0)
            return 0;
        const auto [Found, bNew] = OpaqueOfModel.emplace(Model, Plan.Meshes.size());
        if (bNew)
            Plan.Meshes.push_back({Model, false, 0, {}, {}, {}});
        return Found->second;
    }

    FZvkOriginalDrawPlan& Plan;
    // Keyed by mesh and raw instance pointer. The shared pointer kept in SectionMaterials holds
    // the instance alive, so an address cannot be reused while planning.
    std::map<std::pair<size_t, const hv::MaterialInstanceDynamic*>, size_t> SectionOf;
    std::map<int32_t, size_t> OpaqueOfModel;
    std::optional<std::pair<int32_t, const hv::MaterialInstanceDynamic*>> LastBlended;
    int32_t NextSortPriority = ZvkFirstBlendedSortPriority;
};

// Fills the sprite channels for a material with a vertex mode. UV0 is copied into the builder's
// channel type and copied back afterwards, because the builder may change it too. On failure the
// material's name is added to the builder's sentence.
bool SpriteChannelsOf(const FZvkOriginalManifest& Manifest, const FZvkOriginalSection& Section, const FZvkOriginalMaterial& Material,
                      FLocalSection& Local, FZvkOriginalSpriteChannels& OutChannels, std::string& OutError)
{
    const size_t Count = Local.Data.Vertices.size();
    FZvkUvChannel UV0(Count);
    for (size_t Vertex = 0; Vertex < Count; ++Vertex)
        UV0[Vertex] = {Local.Data.UV0[Vertex].X, Local.Data.UV0[Vertex].Y};
    OutChannels.UV1.assign(Count, {});
    OutChannels.UV2.assign(Count, {});
    OutChannels.UV3.assign(Count, {});
    if (!ZvkBuildAutoSpriteVertices(Material.VertexMode, Manifest.Indices, Section.FirstIndex, Section.IndexCount, Local.LocalOf,
                                    Local.Data.Vertices, UV0, OutChannels.UV1, OutChannels.UV2, OutChannels.UV3, OutError))
    {
        OutError += ": " + Material.Name;
        return false;
    }
    for (size_t Vertex = 0; Vertex < Count; ++Vertex)
        Local.Data.UV0[Vertex] = {UV0[Vertex][0], UV0[Vertex][1]};
    return true;
}

// Writes Local at FirstVertex and ends the channel right behind it. Callers place pieces at rising
// offsets, so the resize does not cut off earlier data.
void CopyAt(FZvkUvChannel& Into, size_t FirstVertex, const FZvkUvChannel& Local)
{
    Into.resize(FirstVertex + Local.size());
    std::copy(Local.begin(), Local.end(), Into.begin() + static_cast<std::ptrdiff_t>(FirstVertex));
}

// Keeps one entry for each planned section: the first piece creates it with its material, and
// later pieces extend its channels at their own first vertex.
void NoteDeformed(FZvkOriginalDrawPlan& Plan, const FPlacedSection& Placed, size_t MaterialIndex, size_t VertexCount,
                  const FZvkOriginalSpriteChannels& Local)
{
    auto Found = std::find_if(Plan.Deformed.begin(), Plan.Deformed.end(), [&Placed](const FZvkOriginalDeformPlan& Deformed) {
        return Deformed.Mesh == Placed.Mesh && Deformed.Section == static_cast<int32_t>(Placed.Section);
    });
    if (Found == Plan.Deformed.end())
        Found = Plan.Deformed.insert(Plan.Deformed.end(), FZvkOriginalDeformPlan{Placed.Mesh, static_cast<int32_t>(Placed.Section), MaterialIndex, {}});
    // Channels of non-sprite deforms stay zero, one pair per vertex.
    const FZvkUvChannel Zero(VertexCount);
    CopyAt(Found->Channels.UV1, Placed.FirstVertex, Local.UV1.empty() ? Zero : Local.UV1);
    CopyAt(Found->Channels.UV2, Placed.FirstVertex, Local.UV2.empty() ? Zero : Local.UV2);
    CopyAt(Found->Channels.UV3, Placed.FirstVertex, Local.UV3.empty() ? Zero : Local.UV3);
}

// The runs of the planned sections the manifest's sections went into; a
// planned section takes none once any part of it must be drawn whole.
class FCullingPlanner
{
public:
    void Add(const FPlacedSection& Place, const std::vector<FZvkOriginalVisibleRun>* Runs)
    {
        // The entry is made even when there are no runs, so that the whole mark is remembered. It
        // is never cleared, and runs added before or after it are then ignored.
        const auto [Found, bNew] = Entries.try_emplace({Place.Mesh, Place.Section});
        if (!Runs || Runs->empty())
        {
            Found->second.bWhole = true;
            return;
        }
        for (const FZvkOriginalVisibleRun& Run : *Runs)
        {
            FZvkOriginalVisibleRun Moved = Run;
            // Runs count from the start of their own section. A run at index 6 in a section placed
            // at 300 starts at 306 in the planned one.
            Moved.FirstIndex += static_cast<int32_t>(Place.FirstIndex);
            Found->second.Runs.push_back(std::move(Moved));
        }
    }

    // Moves the runs out, so it is meant to be called once, after the last Add.
    void HandOver(FZvkOriginalDrawPlan& Plan)
    {
        for (auto& [Key, Entry] : Entries)
            if (!Entry.bWhole)
                Plan.Culled.push_back({Key.first, static_cast<int32_t>(Key.second), std::move(Entry.Runs)});
    }

private:
    struct FEntry
    {
        bool bWhole = false;
        std::vector<FZvkOriginalVisibleRun> Runs;
    };
    std::map<std::pair<size_t, size_t>, FEntry> Entries;
};

// Collects the sky's corner points from the world mesh, one for each index, so two triangles
// sharing an edge still give six points. Sky in inline models is not looked at.
bool GatherSky(FZvkOriginalDrawPlan& Plan, std::string& OutError)
{
    const FZvkOriginalPlannedMesh& World = Plan.Meshes.front();
    for (size_t Row = 0; Row < World.Sections.size(); ++Row)
    {
        if (World.SectionPasses[Row] != EZvkOriginalPass::Sky)
            continue;
        const hv::ProceduralMeshSection& Section = World.Sections[Row];
        // Tested before copying, so the list never passes the limit; reaching it exactly is
        // accepted.
        if (Plan.SkyPoints.size() + Section.Triangles.size() > ZvkMaxSkyPoints)
        {
            OutError = "Original sky exceeds the bounded projection budget.";
            return false;
        }
        for (const int32_t Index : Section.Triangles)
            Plan.SkyPoints.push_back(Section.Vertices[static_cast<size_t>(Index)]);
        Plan.SkySectionRows.push_back(static_cast<int32_t>(Row));
        // The first sky section in row order supplies the material for the whole sky.
        if (!Plan.SkyMaterial)
            Plan.SkyMaterial = World.SectionMaterials[Row];
    }
    return true;
}
}

bool ZvkPlanOriginalDraws(const FZvkOriginalManifest& Manifest, const FZvkOriginalMaterialSet& Materials, float WorldScale, FZvkOriginalDrawPlan& OutPlan,
                          std::string& OutError)
{
    FZvkOriginalDrawPlan Plan;
    Plan.ShadowSurfaces = std::make_shared<FZvkSurfaceTree>();
    FPlanner Planner(Plan);
    FCullingPlanner Culling;
    // The runs are looked up by section number, so visibility is used only if it has one entry for
    // each section. Otherwise the map is drawn without culling.
    const FZvkOriginalVisibility* Visibility =
        Manifest.Visibility && Manifest.Visibility->SectionRuns.size() == Manifest.Sections.size() ? Manifest.Visibility.get() : nullptr;
    for (size_t Number = 0; Number < Manifest.Sections.size(); ++Number)
    {
        const FZvkOriginalSection& Section = Manifest.Sections[Number];
        // A negative index turns into a huge unsigned number and fails the range check below.
        const auto MaterialIndex = static_cast<size_t>(Section.MaterialIndex);
        if (MaterialIndex >= Manifest.Materials.size() || MaterialIndex >= Materials.InstancesOf.size())
        {
            OutError = "Original section references an absent material.";
            return false;
        }
        const FZvkOriginalMaterial& Material = Manifest.Materials[MaterialIndex];
        const auto& Instances = Materials.InstancesOf[MaterialIndex];
        // Shadow receivers are fixed world surfaces. Inline models can be moved after planning,
        // and the tree would not follow them.
        if (Section.Model == 0 && !Material.Sky && Material.VertexMode == 0 && !Material.FirstStageWritesDepth && ZvkIsShadowReceivingShader(Material.Name))
            AddShadowTriangles(Manifest, Section, static_cast<int32_t>(Number), WorldScale, *Plan.ShadowSurfaces);
        FLocalSection Local = LocalSection(Manifest, Section, !Material.CullBack);
        FZvkOriginalSpriteChannels Channels;
        if (Material.VertexMode != 0 && !SpriteChannelsOf(Manifest, Section, Material, Local, Channels, OutError))
            return false;
        // Each pass appends its own copy of the same geometry. The shorter of the two lists sets
        // the number of passes drawn.
        for (size_t Pass = 0; Pass < Material.Passes.size() && Pass < Instances.size(); ++Pass)
        {
            FPlacedSection Place;
            if (!Planner.Add(Local.Data, Section.Model, Material.Passes[Pass], Instances[Pass], Place, OutError))
                return false;
            if (!Material.DeformA.empty())
                NoteDeformed(Plan, Place, MaterialIndex, Local.Data.Vertices.size(), Channels);
            // Deforms remake their sections from the whole rest shape.
            if (Visibility)
                Culling.Add(Place, Material.DeformA.empty() && Material.VertexMode == 0 && !Material.Sky ? &Visibility->SectionRuns[Number]
                                                                                                         : nullptr);
        }
    }
    if (Visibility)
    {
        Culling.HandOver(Plan);
        Plan.Visibility = Manifest.Visibility;
    }
    // Runs after the loop, since later sections may still add triangles to a sky section.
    if (!GatherSky(Plan, OutError))
        return false;
    Plan.ShadowSurfaces->Build();
    OutPlan = std::move(Plan);
    return true;
}
