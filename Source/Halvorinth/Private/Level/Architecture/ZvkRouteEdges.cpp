/*
 * Turns qualifying edges of a face mesh into thin strips lying along the rims of walkable floors.
 * Candidates are first picked by shader, normals and length, then ordered so that no region uses
 * up the budget before the others get a turn. In that order each edge is checked with rays against
 * the collision world, and the accepted ones add quads to one shared mesh section until a cap is
 * reached. Building the geometry needs no component; the last function moves it into a new section
 * and sets the material.
 */
#include "Game/Level/Architecture/ZvkRouteEdges.h"

#include "Game/Level/Architecture/ZvkCityMeshBuilder.h"
#include "Game/Level/Architecture/ZvkCityProbe.h"
#include "Game/Level/Public/ZvkLevelMeshBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace
{
constexpr double WalkableNormalZ = 0.45;
// A normal with Z from 0.4 up to 0.45 counts neither as floor nor as drop, so an edge needs a
// clear break between its two faces.
constexpr double SteepNormalZ = 0.4;
// 192 squared; lengths are compared squared. The upper limit below is 1,000,000 squared.
constexpr double ShortestSquared = 36864.0;
constexpr double LongestSquared = 1000000000000.0;
constexpr double BucketWidth = 2048.0;
constexpr double BucketHeight = 1024.0;
constexpr int32_t MostTrimmedEdges = 4096;
constexpr int32_t MostStrips = 12000;
constexpr double LongEdge = 420.0;
constexpr double LongStrip = 224.0;
constexpr double StripGap = 72.0;
constexpr double EndMargin = 10.0;
constexpr double ShortestStrip = 24.0;
constexpr double Lift = 0.65;
constexpr double StripWidth = 3.5;
constexpr double FloorAgreement = 0.9;
constexpr double FloorTolerance = 2.0;
constexpr const char* TrimMaterial = "/Game/Materials/City/MI_city_trim.MI_city_trim";

struct FRouteEdge
{
    int32_t Index = 0;
    hv::Vector3 A;
    hv::Vector3 B;
    hv::Vector3 Floor;
    hv::Vector3 Other;
    double Length = 0.0;
};

hv::Vector3 Of(const float V[3])
{
    return {V[0], V[1], V[2]};
}

// Either face may be the floor, so both ways round are tried and the walkable one is stored in
// Floor. Out may have been written even when the result is false, so use it only on true.
bool Qualifies(const zvk_mesh_edge& Edge, int32_t Index, FRouteEdge& Out)
{
    const hv::Vector3 First = Of(Edge.normal_first);
    const hv::Vector3 Second = Of(Edge.normal_second);
    if (ZvkIsCityWalkableShader(Edge.shader_first) && First.Z >= WalkableNormalZ && Second.Z < SteepNormalZ)
        Out = {Index, Of(Edge.start), Of(Edge.end), First, Second, 0.0};
    else if (ZvkIsCityWalkableShader(Edge.shader_second) && Second.Z >= WalkableNormalZ && First.Z < SteepNormalZ)
        Out = {Index, Of(Edge.start), Of(Edge.end), Second, First, 0.0};
    else
        return false;
    const hv::Vector3 Span = Out.B - Out.A;
    const double Squared = hv::Dot(Span, Span);
    const bool bFinite = std::isfinite(Out.A.X) && std::isfinite(Out.A.Y) && std::isfinite(Out.A.Z) && std::isfinite(Out.B.X) &&
                         std::isfinite(Out.B.Y) && std::isfinite(Out.B.Z);
    Out.Length = std::sqrt(Squared);
    // Lets through finite ends 192 to 1,000,000 apart. A NaN must not get further, as it would
    // break the ordering of the bucket keys in OrderedEdges.
    return bFinite && Squared >= ShortestSquared && Squared <= LongestSquared;
}

// Groups edges by the cell of their midpoint, then takes the longest of every cell, then the
// second longest, and so on. When the caller stops at a cap, what is lost is thus mostly the
// shorter edges of crowded cells.
std::vector<FRouteEdge> OrderedEdges(const zvk_face_mesh& Mesh)
{
    std::map<std::tuple<double, double, double>, std::vector<FRouteEdge>> Buckets;
    size_t Count = 0;
    for (int32_t Index = 0; Index < Mesh.edge_count; ++Index)
        if (FRouteEdge Edge; Qualifies(Mesh.edges[Index], Index, Edge))
        {
            const hv::Vector3 Middle = (Edge.A + Edge.B) * 0.5;
            Buckets[{std::floor(Middle.X / BucketWidth), std::floor(Middle.Y / BucketWidth), std::floor(Middle.Z / BucketHeight)}].push_back(Edge);
            ++Count;
        }
    for (auto& [Cell, Bucket] : Buckets)
        std::sort(Bucket.begin(), Bucket.end(), [](const FRouteEdge& L, const FRouteEdge& R)
                  { return L.Length != R.Length ? L.Length > R.Length : L.Index < R.Index; });
    std::vector<FRouteEdge> Ordered;
    for (size_t Round = 0; Ordered.size() < Count; ++Round)
        for (const auto& [Cell, Bucket] : Buckets)
            if (Round < Bucket.size())
                Ordered.push_back(Bucket[Round]);
    return Ordered;
}

// Both end points to quarter units, the smaller (by x, y, z) first.
std::string EdgeKey(const hv::Vector3& A, const hv::Vector3& B)
{
    using FPoint = std::tuple<int64_t, int64_t, int64_t>;
    const auto Quarter = [](const hv::Vector3& P) -> FPoint
    { return {ZvkCityRound(P.X * 4.0), ZvkCityRound(P.Y * 4.0), ZvkCityRound(P.Z * 4.0)}; };
    FPoint Low = Quarter(A);
    FPoint High = Quarter(B);
    // An edge stored from B to A gets the same key as one stored from A to B.
    if (High < Low)
        std::swap(Low, High);
    // Room enough for the longest case: six 64-bit numbers of up to 20 characters, five separators
    // and the terminator make 126.
    char Key[160];
    std::snprintf(Key, sizeof Key, "%lld,%lld,%lld/%lld,%lld,%lld", static_cast<long long>(std::get<0>(Low)),
                  static_cast<long long>(std::get<1>(Low)), static_cast<long long>(std::get<2>(Low)), static_cast<long long>(std::get<0>(High)),
                  static_cast<long long>(std::get<1>(High)), static_cast<long long>(std::get<2>(High)));
    return Key;
}

// A floor facing along Up found within 2 of Q along Up.
bool FloorNear(const FZvkCityProbe& Probe, const hv::Vector3& Q, const hv::Vector3& Up)
{
    return Probe.bHit && hv::Dot(Probe.Normal, Up) >= FloorAgreement && std::abs(hv::Dot(Probe.End - Q, Up)) <= FloorTolerance;
}

// The ray runs 20 units, from 8 above Q to 12 below it, so it can also hit a floor that FloorNear
// then rejects as too far from Q.
FZvkCityProbe ProbeAcross(const zvk_world& World, const hv::Vector3& Q, const hv::Vector3& Up)
{
    return ZvkCityProbe(World, Q + Up * 8.0, Q - Up * 12.0);
}

// Floor 8 and 48 inside the rim, none 8 outside it, at a quarter, half and
// three quarters along.
bool CheckRouteEdge(const zvk_world& World, const FRouteEdge& Edge, const hv::Vector3& Up, const hv::Vector3& Out)
{
    for (double T : {0.25, 0.5, 0.75})
    {
        const hv::Vector3 P = Edge.A + (Edge.B - Edge.A) * T;
        for (double Inside : {8.0, 48.0})
        {
            const hv::Vector3 Q = P - Out * Inside;
            if (!FloorNear(ProbeAcross(World, Q, Up), Q, Up))
                return false;
        }
        const hv::Vector3 Beyond = P + Out * 8.0;
        const FZvkCityProbe Past = ProbeAcross(World, Beyond, Up);
        // Solid past the rim or floor going on at the same height means no drop. A floor 10 lower
        // is within the ray's reach but outside the tolerance of 2, so it still counts as a drop.
        if (Past.bInSolid || FloorNear(Past, Beyond, Up))
            return false;
    }
    return true;
}

void AddStrip(hv::ProceduralMeshSection& Section, const FRouteEdge& Edge, const hv::Vector3& Along, const hv::Vector3& Up,
              const hv::Vector3& Out, double From, double To, float WorldScale)
{
    // Lifts the strip 0.65 off the floor, so the two don't flicker in one plane, and pulls it 1
    // inside the rim. With its width of 3.5 it covers 1 to 4.5 inside.
    const hv::Vector3 Raise = Up * Lift - Out;
    const hv::Vector3 Start = Edge.A + Along * From + Raise;
    const hv::Vector3 End = Edge.A + Along * To + Raise;
    // Taken before the corners are added, since the indices below count from this strip's first
    // vertex.
    const int32_t First = static_cast<int32_t>(Section.Vertices.size());
    const double Length = To - From;
    for (const auto& [Corner, Coordinate] :
         {std::pair{Start, hv::Vector2{0.0, 0.0}}, std::pair{End, hv::Vector2{Length, 0.0}},
          std::pair{End - Out * StripWidth, hv::Vector2{Length, 1.0}}, std::pair{Start - Out * StripWidth, hv::Vector2{0.0, 1.0}}})
    {
        Section.Vertices.push_back(ZvkCityEnginePoint(Corner, WorldScale));
        Section.Normals.push_back(ZvkCityEngineDirection(Up));
        Section.UV0.push_back(Coordinate);
    }
    // Two triangles, then the same two wound the other way, so the strip shows from both sides
    // with back faces culled.
    for (int32_t Corner : {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0})
        Section.Triangles.push_back(First + Corner);
}

// The strips of one edge; how many were laid.
int32_t LayStrips(FZvkRouteEdgeGeometry& Into, const FRouteEdge& Edge, const hv::Vector3& Up, const hv::Vector3& Out, float WorldScale)
{
    const double Length = Edge.Length;
    const double Strip = Length > LongEdge ? LongStrip : Length;
    const hv::Vector3 Along = ZvkCityNormal(Edge.B - Edge.A);
    int32_t Laid = 0;
    // An edge of 620 gets strips at 10 to 234 and 306 to 530; the rest, 602 to 610, is under 24
    // and is dropped. An edge of 300 gets a single strip, 10 to 290.
    for (double From = EndMargin; From < Length - EndMargin && Into.StripCount < MostStrips; From += Strip + StripGap)
    {
        const double To = std::min(From + Strip, Length - EndMargin);
        if (To - From < ShortestStrip)
            continue;
        AddStrip(Into.Strips, Edge, Along, Up, Out, From, To, WorldScale);
        ++Into.StripCount;
        ++Laid;
    }
    return Laid;
}
}

bool ZvkIsCityWalkableShader(std::string_view Shader)
{
    return Shader == "city/floor" || Shader == "city/landing" || Shader == "city/ramp" || Shader == "surf/ramp";
}

FZvkRouteEdgeGeometry ZvkBuildRouteEdgeGeometry(const zvk_face_mesh& Mesh, const zvk_world& World, float WorldScale)
{
    FZvkRouteEdgeGeometry Geometry;
    // Written as a negated comparison so that NaN would fail it too; a bad scale gives empty
    // geometry.
    if (!Mesh.edges || Mesh.edge_count <= 0 || !std::isfinite(WorldScale) || !(WorldScale > 0.0f))
        return Geometry;
    std::set<std::string> Accepted;
    for (const FRouteEdge& Edge : OrderedEdges(Mesh))
    {
        if (Geometry.TrimmedEdges >= MostTrimmedEdges || Geometry.StripCount >= MostStrips)
            break;
        const hv::Vector3 Up = ZvkCityNormal(Edge.Floor);
        // The other face's normal without its part along Up, leaving the direction in the floor's
        // plane that leads off the rim. With Up (0, 0, 1) and Other (0.96, 0, 0.28) this is (0.96,
        // 0, 0). An underside facing straight down leaves nothing, so such an edge is skipped.
        const hv::Vector3 Off = Edge.Other - Up * hv::Dot(Edge.Other, Up);
        if (ZvkCityNearlyZero(Off))
            continue;
        const hv::Vector3 Out = ZvkCityNormal(Off);
        const std::string Key = EdgeKey(Edge.A, Edge.B);
        // The key is looked up first because the check can cost nine rays. Only accepted edges are
        // remembered, so a twin with other faces still gets its chance after a failure.
        if (Accepted.contains(Key) || !CheckRouteEdge(World, Edge, Up, Out))
            continue;
        Accepted.insert(Key);
        if (LayStrips(Geometry, Edge, Up, Out, WorldScale) > 0)
            ++Geometry.TrimmedEdges;
    }
    return Geometry;
}

FZvkRouteEdgeResult ZvkBuildRouteEdges(const zvk_face_mesh& Mesh, const zvk_world* World, hv::ProceduralMeshComponent* Component,
                                       float WorldScale)
{
    FZvkRouteEdgeResult Result;
    if (!World || !Component)
        return Result;
    FZvkRouteEdgeGeometry Geometry = ZvkBuildRouteEdgeGeometry(Mesh, *World, WorldScale);
    Result.TrimmedEdges = Geometry.TrimmedEdges;
    // No strips, no section: Section stays -1 and the component is left untouched.
    if (Geometry.StripCount == 0)
        return Result;
    // The current count is the next free index, so it must be read before the section is created.
    Result.Section = Component->GetNumSections();
    Component->CreateMeshSection(Result.Section, std::move(Geometry.Strips));
    Component->SetMaterial(Result.Section, ZvkLoadMaterialOr(TrimMaterial, nullptr, true));
    return Result;
}
