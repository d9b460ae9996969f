/*
 * Turns a map's entities, timer volumes and mesh edges into four coloured mesh sections, and sorts
 * out which glass would wall in a launch beam. The build gathers quads into one
 * FZvkTraversalSection per kind, then commits each to the component under its enum value. Reset
 * volumes are read before the edges, because an edge earns a strip only if ZvkProbeResetEdge finds
 * a fall from it into one of the collected boxes. The beam functions stand apart from that build:
 * ZvkCollectBeamBoxes makes the list that ZvkIsHiddenBeamGlass takes for each triangle.
 */
#include "Game/Level/Course/ZvkLevelTraversal.h"

#include "Game/Level/Public/ZvkLevelMeshBuild.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>

namespace
{
// Keeps the field quad off the plane of the volume's own top, where the two would flicker against
// each other.
constexpr float FieldLift = 0.75f;
// Counts edges that got at least one strip, not strips: a long edge carries several and still
// counts once.
constexpr int32_t MostEdgesDrawn = 2048;
// 128 map units squared, so the length test needs no square root.
constexpr double ShortestEdgeSquared = 16384.0;
// Where along a strip the fall is probed; the ends themselves are left out.
constexpr std::array<double, 3> ProbeFractions{0.2, 0.5, 0.8};
constexpr const char* TraversalMaterialFolder = "/Game/Materials/Traversal/";

hv::Vector3 Vec(const float V[3])
{
    return {V[0], V[1], V[2]};
}

hv::Vector3 Scaled(const hv::Vector3& V, double S)
{
    return {V.X * S, V.Y * S, V.Z * S};
}

double Length(const hv::Vector3& V)
{
    return std::sqrt(hv::Dot(V, V));
}

// Map-unit point trace against solid brushes.
zvk_trace_result TracePoint(const zvk_world* World, const hv::Vector3& From, const hv::Vector3& To)
{
    const float Start[3] = {static_cast<float>(From.X), static_cast<float>(From.Y), static_cast<float>(From.Z)};
    const float End[3] = {static_cast<float>(To.X), static_cast<float>(To.Y), static_cast<float>(To.Z)};
    // Zero extents shrink the box trace to a point.
    const float Zero[3] = {0.0f, 0.0f, 0.0f};
    zvk_trace_result Result{};
    zvk_trace_box(World, &Result, Start, End, Zero, Zero, ZVK_MASK_PLAYER);
    return Result;
}

// A trace that began inside a brush says nothing useful about a floor or a free path, so callers
// check this before reading the fraction or the normal.
bool IsClear(const zvk_trace_result& Trace)
{
    return !Trace.startsolid && !Trace.allsolid;
}

struct FBrushBox
{
    hv::Vector3 Min;
    hv::Vector3 Max;
    int32_t Contents = 0;
    double Width(int Axis) const { return Axis == 0 ? Max.X - Min.X : Axis == 1 ? Max.Y - Min.Y : Max.Z - Min.Z; }
};

// Brushes the world can't return are skipped, so a position in the result is not an offset from
// first_brush.
std::vector<FBrushBox> EntityBrushes(const zvk_world* World, const zvk_map_entity& Entity)
{
    std::vector<FBrushBox> Boxes;
    for (int32_t Brush = Entity.first_brush; Brush < Entity.first_brush + Entity.brush_count; ++Brush)
    {
        float Mins[3];
        float Maxs[3];
        int32_t Contents = 0;
        if (zvk_world_brush_get(World, Brush, Mins, Maxs, &Contents))
            Boxes.push_back({Vec(Mins), Vec(Maxs), Contents});
    }
    return Boxes;
}

bool IsLaunchTrigger(std::string_view Classname)
{
    return Classname == "trigger_launch_directed" || Classname == "trigger_launch";
}

// A flat quad over the box's x/y rectangle at height Z.
void AddTopQuad(FZvkTraversalSection& Section, const hv::Vector3& Min, const hv::Vector3& Max, double Z, double Scale)
{
    Section.AddQuad({Min.X, Min.Y, Z}, {Max.X, Min.Y, Z}, {Max.X, Max.Y, Z}, {Min.X, Max.Y, Z}, Max.X - Min.X, Max.Y - Min.Y, Scale);
}

// The deck lies on the floor under the pad when one is close below it.
double DeckHeight(const zvk_world* World, const FBrushBox& Pad)
{
    const double CentreX = (Pad.Min.X + Pad.Max.X) * 0.5;
    const double CentreY = (Pad.Min.Y + Pad.Max.Y) * 0.5;
    // Starts a little above the pad's bottom, so that a floor level with it or slightly higher is
    // still met. With the bottom at 100 the trace runs from 105 to 5: a floor at 96 puts the deck
    // at 97.5, and no floor puts it at 101.
    const zvk_trace_result Down = TracePoint(World, {CentreX, CentreY, Pad.Min.Z + 5.0}, {CentreX, CentreY, Pad.Min.Z - 95.0});
    // The normal test turns down walls and steep slopes, on which a flat deck would not lie.
    if (IsClear(Down) && Down.fraction < 1.0f && Down.plane_normal[2] > 0.7f)
        return Down.endpos[2] + 1.5;
    return Pad.Min.Z + 1.0;
}

// Adds one deck quad and two upright lift quads, all starting from the same height. A pad 100 wide
// in X and 200 in Y, with its low X at 0, gets walls at X = 8 and X = 92, each 200 long.
void AddLaunchPad(FZvkTraversalSection& Deck, FZvkTraversalSection& Lifts, const zvk_world* World, const FBrushBox& Pad, double Scale)
{
    const double Z = DeckHeight(World, Pad);
    AddTopQuad(Deck, Pad.Min, Pad.Max, Z, Scale);
    // A thin trigger still gets walls that can be seen, and a tall one doesn't send them up
    // without end: a height of 16 gives 72, a height of 1000 gives 384.
    const double Lift = std::clamp(Pad.Width(2), 72.0, 384.0);
    // The walls stand across the pad's longer side.
    for (const double Fraction : {0.08, 0.92})
    {
        if (Pad.Width(0) <= Pad.Width(1))
        {
            const double X = Pad.Min.X + Pad.Width(0) * Fraction;
            Lifts.AddQuad({X, Pad.Min.Y, Z}, {X, Pad.Max.Y, Z}, {X, Pad.Max.Y, Z + Lift}, {X, Pad.Min.Y, Z + Lift}, Pad.Width(1), Lift, Scale);
        }
        else
        {
            const double Y = Pad.Min.Y + Pad.Width(1) * Fraction;
            Lifts.AddQuad({Pad.Min.X, Y, Z}, {Pad.Max.X, Y, Z}, {Pad.Max.X, Y, Z + Lift}, {Pad.Min.X, Y, Z + Lift}, Pad.Width(0), Lift, Scale);
        }
    }
}

bool IsEdgeTopShader(std::string_view Shader)
{
    return Shader == "city/floor" || Shader == "city/landing" || Shader == "city/ramp" || Shader == "surf/ramp";
}

// An edge counts only where a walkable top meets a nearly upright side. The two limits leave out
// the seam between two floor faces, since there the other normal points up as well.
bool IsTopFace(const char* Shader, const float Normal[3], const float OtherNormal[3])
{
    return IsEdgeTopShader(Shader) && Normal[2] > 0.65f && std::abs(OtherNormal[2]) < 0.45f;
}

// Strips along one edge; true when at least one was drawn.
bool AddResetEdge(FZvkTraversalSection& Strips, const zvk_world* World, const zvk_mesh_edge& Edge, const std::vector<FZvkMapBox>& ResetBoxes,
                  std::set<std::string>& SeenKeys, double Scale)
{
    // The mesh may list the two faces either way round, so both are tried as the top.
    hv::Vector3 Top;
    hv::Vector3 Side;
    if (IsTopFace(Edge.shader_first, Edge.normal_first, Edge.normal_second))
    {
        Top = Vec(Edge.normal_first);
        Side = Vec(Edge.normal_second);
    }
    else if (IsTopFace(Edge.shader_second, Edge.normal_second, Edge.normal_first))
    {
        Top = Vec(Edge.normal_second);
        Side = Vec(Edge.normal_first);
    }
    else
        return false;
    const hv::Vector3 A = Vec(Edge.start);
    const hv::Vector3 B = Vec(Edge.end);
    const hv::Vector3 Along = B - A;
    if (hv::Dot(Along, Along) < ShortestEdgeSquared)
        return false;
    const double L = Length(Along);
    // The side normal with its part along Top taken out: the direction in the plane of the top
    // face that leads off the edge. It stays level with a ramp's surface even where the side
    // leans.
    const hv::Vector3 Out = ZvkUnitOrZero(Side - Scaled(Top, hv::Dot(Side, Top)));
    if (!ZvkHasDirection(Out))
        return false;
    // The same edge comes once for each face order.
    char Key[160];
    // The sum of the ends is the same whichever end comes first, so an edge and its reverse share
    // a key. The factors make the rounding work in quarter units of midpoint and length. The key
    // is stored before probing, so a copy of an edge that failed is not traced again.
    std::snprintf(Key, sizeof Key, "%.0f/%.0f/%.0f/%.0f", 2.0 * (A.X + B.X), 2.0 * (A.Y + B.Y), 2.0 * (A.Z + B.Z), 4.0 * L);
    if (!SeenKeys.insert(Key).second)
        return false;

    const hv::Vector3 D = Scaled(Along, 1.0 / L);
    bool bDrawn = false;
    // Strips of up to 160 units start every 384 and keep 16 units clear of both ends. An edge of
    // 600 gets 16 to 176 and 400 to 560; one of 128 gets a single strip from 16 to 112. The loop's
    // limit keeps the last strip longer than 16.
    for (double Start = 16.0; Start < L - 32.0; Start += 384.0)
    {
        const double End = std::min(Start + 160.0, L - 16.0);
        // AddQuad drops quads silently once the section is full, so without this check the edge
        // would be reported as drawn with nothing added.
        if (Strips.IsFull())
            break;
        // One probe that misses drops the whole strip, so a strip doesn't reach over a stretch
        // where the fall ends on solid ground.
        const bool bLands = std::all_of(ProbeFractions.begin(), ProbeFractions.end(), [&](double Fraction) {
            return ZvkProbeResetEdge(World, A + Scaled(D, Start + Fraction * (End - Start)), Top, Out, ResetBoxes);
        });
        if (!bLands)
            continue;
        // The strip lies 0.9 above the top face, from 8 to 22 units in from the edge.
        const hv::Vector3 P1 = A + Scaled(D, Start) + Scaled(Top, 0.9) - Scaled(Out, 8.0);
        const hv::Vector3 P2 = A + Scaled(D, End) + Scaled(Top, 0.9) - Scaled(Out, 8.0);
        Strips.AddQuad(P1, P2, P2 - Scaled(Out, 14.0), P1 - Scaled(Out, 14.0), End - Start, 14.0, Scale);
        bDrawn = true;
    }
    return bDrawn;
}

// Mostly the fixed cyan, with 15 percent of the palette colour mixed in, so launch pads look alike
// from one palette to the next.
hv::LinearColor LaunchAccent(const FZvkCityPalette& Palette)
{
    const hv::LinearColor& Secondary = Palette.Colors[7];
    const hv::LinearColor Base{0.34f, 0.92f, 1.0f, 1.0f};
    return {Base.R + 0.15f * (Secondary.R - Base.R), Base.G + 0.15f * (Secondary.G - Base.G), Base.B + 0.15f * (Secondary.B - Base.B),
            Base.A + 0.15f * (Secondary.A - Base.A)};
}

// Limits are inclusive, and bValid is not looked at. Passing the same point as Inner and InnerMax
// tests a single point.
bool Within(const hv::Vector3& Inner, const hv::Vector3& InnerMax, const FZvkMapBox& Outer)
{
    return Inner.X >= Outer.Min.X && Inner.Y >= Outer.Min.Y && Inner.Z >= Outer.Min.Z && InnerMax.X <= Outer.Max.X && InnerMax.Y <= Outer.Max.Y &&
           InnerMax.Z <= Outer.Max.Z;
}
}

void FZvkTraversalSection::AddQuad(const hv::Vector3& P1, const hv::Vector3& P2, const hv::Vector3& P3, const hv::Vector3& P4, double Width,
                                   double Height, double Scale)
{
    if (IsFull())
        return;
    const int32_t First = static_cast<int32_t>(Vertices.size());
    for (const hv::Vector3* Corner : {&P1, &P2, &P3, &P4})
        Vertices.push_back(ZvkMapToWorld(*Corner, Scale));
    // Taken from the converted corners, so the normal agrees with the stored winding whatever the
    // conversion does to the axes. A quad with no area keeps its vertices and gets a zero normal
    // instead of a division by zero.
    const hv::Vector3 Cross = hv::Cross(Vertices[First + 1] - Vertices[First], Vertices[First + 2] - Vertices[First]);
    const double CrossLength = Length(Cross);
    const hv::Vector3 Normal = CrossLength < 1e-4 ? hv::Vector3{} : Scaled(Cross, 1.0 / CrossLength);
    Normals.insert(Normals.end(), 4, Normal);
    UV0.insert(UV0.end(), {{0.0, 0.0}, {Width, 0.0}, {Width, Height}, {0.0, Height}});
    // The same value at all four corners stays constant across the quad, so a material can work
    // out distances to the border from UV0 and UV1.
    UV1.insert(UV1.end(), 4, hv::Vector2{Width, Height});
    Triangles.insert(Triangles.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
}

void FZvkTraversalSection::Commit(hv::ProceduralMeshComponent& Component, int32_t Index, const std::string& MaterialName, const hv::LinearColor& Accent) const
{
    if (Vertices.empty())
        return;
    // Looked up before the section is made, so a missing material leaves no section behind.
    std::shared_ptr<hv::MaterialInterface> Material =
        hv::LoadAsset<hv::MaterialInterface>(TraversalMaterialFolder + MaterialName + "." + MaterialName);
    if (!Material)
        return;
    hv::ProceduralMeshSection Section;
    Section.Vertices = Vertices;
    Section.Triangles = Triangles;
    Section.Normals = Normals;
    Section.UV0 = UV0;
    Section.UV1 = UV1;
    Component.CreateMeshSection(Index, std::move(Section));
    // Each section has its own instance, so setting its accent does not change the shared material
    // or the other sections.
    std::shared_ptr<hv::MaterialInstanceDynamic> Instance = hv::MaterialInstanceDynamic::Create(Material, &Component);
    Instance->SetVectorParameterValue("AccentColor", Accent);
    Component.SetMaterial(Index, Instance);
}

FZvkTraversalStats ZvkBuildTraversalVisuals(const zvk_map& Entities, const zvk_course* Course, const zvk_face_mesh& Faces,
                                            hv::ProceduralMeshComponent* Component, float WorldScale, const FZvkCityPalette& Palette)
{
    const zvk_world* World = Course ? Course->world : nullptr;
    FZvkTraversalStats Stats;
    if (!Component)
        return Stats;
    // Comes before the remaining checks, so a call without a usable world also removes what an
    // earlier build drew.
    Component->ClearAllMeshSections();
    // Written as a negated comparison, like the volume checks below, so that NaN fails it too.
    if (!World || !std::isfinite(WorldScale) || !(WorldScale > 0.0f))
        return Stats;
    const double Scale = WorldScale;
    std::array<FZvkTraversalSection, 4> Sections;

    std::vector<FZvkMapBox> ResetBoxes;
    // The timer is loaded only to learn which volumes reset the racer; it is not run, and it goes
    // away when the function returns.
    auto Timer = std::make_unique<zvk_timer>();
    zvk_timer_clear(Timer.get());
    zvk_timer_load_map(Timer.get(), Course, &Entities);
    for (int32_t Index = 0; Index < Timer->volume_count; ++Index)
    {
        const zvk_timer_volume& Volume = Timer->volumes[Index];
        if (Volume.kind != ZVK_TIMER_VOLUME_RESET || !(Volume.maxs[0] - Volume.mins[0] > 1.0f) || !(Volume.maxs[1] - Volume.mins[1] > 1.0f))
            continue;
        // The box serves twice: its top is drawn here, and the edge pass below tests falls against
        // it.
        ResetBoxes.push_back({Vec(Volume.mins), Vec(Volume.maxs), true});
        AddTopQuad(Sections[ZvkResetFieldSection], Vec(Volume.mins), Vec(Volume.maxs), Volume.maxs[2] + FieldLift, Scale);
        ++Stats.ResetVolumes;
    }

    const bool bWeaponCourse = zvk_course_weapon_rules(Course) != nullptr;
    for (int32_t Index = 0; Index < Entities.entity_count; ++Index)
    {
        const zvk_map_entity& Entity = Entities.entities[Index];
        const std::string_view Classname = Entity.classname;
        // These pads are drawn like reset fields but are neither counted in ResetVolumes nor added
        // to ResetBoxes, so edges above them get no warning strips from them.
        if (bWeaponCourse && Classname == "trigger_teleport")
            for (const FBrushBox& Pad : EntityBrushes(World, Entity))
                if (Pad.Width(2) <= 64.0 && Pad.Width(0) > 48.0 && Pad.Width(1) > 48.0)
                    AddTopQuad(Sections[ZvkResetFieldSection], Pad.Min, Pad.Max, Pad.Max.Z + FieldLift, Scale);
        if (IsLaunchTrigger(Classname))
            for (const FBrushBox& Pad : EntityBrushes(World, Entity))
                if (Pad.Width(0) > 1.0 && Pad.Width(1) > 1.0 && Pad.Width(2) > 1.0)
                {
                    AddLaunchPad(Sections[ZvkLaunchDeckSection], Sections[ZvkLaunchLiftSection], World, Pad, Scale);
                    ++Stats.LaunchPads;
                }
    }

    std::set<std::string> SeenKeys;
    for (int32_t Index = 0; Index < Faces.edge_count && Stats.ResetEdges < MostEdgesDrawn; ++Index)
        if (AddResetEdge(Sections[ZvkResetEdgeSection], World, Faces.edges[Index], ResetBoxes, SeenKeys, Scale))
            ++Stats.ResetEdges;

    const hv::LinearColor Launch = LaunchAccent(Palette);
    // Scales the field's colour and its alpha together: 0.5 gives {0.5, 0.0225, 0.05, 0.5}.
    const float Field = Palette.Numbers[12];
    Sections[ZvkLaunchDeckSection].Commit(*Component, ZvkLaunchDeckSection, "M_LaunchDeck", Launch);
    Sections[ZvkLaunchLiftSection].Commit(*Component, ZvkLaunchLiftSection, "M_LaunchLift", Launch);
    Sections[ZvkResetFieldSection].Commit(*Component, ZvkResetFieldSection, "M_ResetField", {Field, 0.045f * Field, 0.1f * Field, Field});
    Sections[ZvkResetEdgeSection].Commit(*Component, ZvkResetEdgeSection, "M_ResetEdge", {1.0f, 0.045f, 0.1f, 1.0f});
    // Counts what was gathered, including a section that Commit left out for want of its material.
    for (const FZvkTraversalSection& Section : Sections)
        Stats.Vertices += static_cast<int32_t>(Section.Vertices.size());
    return Stats;
}

// Point is in map units on the edge; TopNormal and Out are unit vectors. First it makes sure there
// is real floor behind the edge, then it looks for a clear straight drop in front of it. The drop
// is vertical and takes no account of a racer's speed.
bool ZvkProbeResetEdge(const zvk_world* World, const hv::Vector3& Point, const hv::Vector3& TopNormal, const hv::Vector3& Out,
                       const std::vector<FZvkMapBox>& ResetBoxes)
{
    const hv::Vector3 Inside = Point - Scaled(Out, 20.0);
    const zvk_trace_result Floor = TracePoint(World, Inside + Scaled(TopNormal, 6.0), Inside - Scaled(TopNormal, 10.0));
    // The floor found must face nearly the same way as the top face, within about 26 degrees, so a
    // different surface close by doesn't pass for it.
    if (!IsClear(Floor) || Floor.fraction == 1.0f || hv::Dot(Vec(Floor.plane_normal), TopNormal) < 0.9)
        return false;
    const hv::Vector3 Beyond = Point + Scaled(Out, 28.0) + Scaled(TopNormal, 4.0);
    for (const FZvkMapBox& Box : ResetBoxes)
    {
        const bool bAbove = Beyond.X > Box.Min.X && Beyond.X < Box.Max.X && Beyond.Y > Box.Min.Y && Beyond.Y < Box.Max.Y;
        // The box's top has to be 8 to 5000 units below the point. With Point.Z at 500, tops from
        // -4500 to 492 are tried; a higher one would be no fall.
        if (!bAbove || Box.Max.Z < Point.Z - 5000.0 || Box.Max.Z > Point.Z - 8.0)
            continue;
        // Stops 1 unit above the box, so a floor at or under its top does not block the fall. If
        // something is in the way, the next box is still tried.
        const zvk_trace_result Fall = TracePoint(World, Beyond, {Beyond.X, Beyond.Y, Box.Max.Z + 1.0});
        if (IsClear(Fall) && Fall.fraction == 1.0f)
            return true;
    }
    return false;
}

std::vector<FZvkMapBox> ZvkCollectBeamBoxes(const zvk_map& Entities, const zvk_world* World)
{
    std::vector<FZvkMapBox> Beams;
    if (!World)
        return Beams;
    // Collected in a pass of its own, because a beam entity may come before its launch trigger in
    // the map.
    std::vector<FZvkMapBox> LaunchBoxes;
    // A quarter unit of slack, so a beam brush flush with the trigger's side still counts as
    // inside.
    const hv::Vector3 Grow{0.25, 0.25, 0.25};
    for (int32_t Index = 0; Index < Entities.entity_count; ++Index)
        if (IsLaunchTrigger(Entities.entities[Index].classname))
            for (const FBrushBox& Box : EntityBrushes(World, Entities.entities[Index]))
                LaunchBoxes.push_back({Box.Min - Grow, Box.Max + Grow, true});
    for (int32_t Index = 0; Index < Entities.entity_count; ++Index)
    {
        const zvk_map_entity& Entity = Entities.entities[Index];
        const char* Source = zvk_entity_value(&Entity, "source_shader");
        if (std::strcmp(Entity.classname, "trigger_source_visual") != 0 || !Source || !std::strstr(Source, "/beam_"))
            continue;
        for (const FBrushBox& Box : EntityBrushes(World, Entity))
        {
            // A brush that stops the racer is a real obstacle, so its glass must stay visible.
            if (Box.Contents & (ZVK_CONTENTS_SOLID | ZVK_CONTENTS_PLAYERCLIP))
                continue;
            if (std::any_of(LaunchBoxes.begin(), LaunchBoxes.end(), [&](const FZvkMapBox& Launch) { return Within(Box.Min, Box.Max, Launch); }))
                Beams.push_back({Box.Min, Box.Max, true});
        }
    }
    return Beams;
}

// Both tests are needed. Lying inside the grown box keeps out triangles elsewhere on the same
// plane, and lying on one face keeps glass that cuts through the middle of the beam.
bool ZvkIsHiddenBeamGlass(const std::vector<FZvkMapBox>& BeamBoxes, const std::string& Shader, const float A[3], const float B[3], const float C[3])
{
    if (Shader != "city/glass")
        return false;
    const std::array<const float*, 3> Corners{A, B, C};
    for (const FZvkMapBox& Box : BeamBoxes)
    {
        const hv::Vector3 Grow{0.25, 0.25, 0.25};
        const FZvkMapBox Grown{Box.Min - Grow, Box.Max + Grow, true};
        if (!std::all_of(Corners.begin(), Corners.end(), [&](const float* P) { return Within(Vec(P), Vec(P), Grown); }))
            continue;
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            const double Low = Axis == 0 ? Box.Min.X : Axis == 1 ? Box.Min.Y : Box.Min.Z;
            const double High = Axis == 0 ? Box.Max.X : Axis == 1 ? Box.Max.Y : Box.Max.Z;
            // All three corners must be near the same bound. With X from 0 to 64, corners at X =
            // 64.1 match the high side, while corners split between 0 and 64 match neither.
            for (const double Bound : {Low, High})
                if (std::all_of(Corners.begin(), Corners.end(), [&](const float* P) { return std::abs(P[Axis] - Bound) < 0.25; }))
                    return true;
        }
    }
    return false;
}
