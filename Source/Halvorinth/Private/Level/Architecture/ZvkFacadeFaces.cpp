/*
 * Recovers flat wall polygons from a triangulated mesh and prepares them for a grid of cells.
 * Collecting rebuilds polygons from triangles, gives each one axes in its own plane and drops
 * those that are slanted, bent or of unfit size. Merging relies on the boxes and axes filled in
 * there, and joins aligned rectangles into longer strips. Cell counts follow from a face's box, so
 * they are worked out again after a merge.
 */
#include "Game/Level/Architecture/ZvkFacadeFaces.h"

#include "Game/Level/Architecture/ZvkCityMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace
{
// Bounds the Z part of a unit normal, which lets a wall lean about 8.6 degrees from the vertical.
constexpr double MostVerticalSlant = 0.15;
constexpr double OffPlaneTolerance = 0.1;
constexpr double NarrowestFace = 100.0;
constexpr double LowestFace = 72.0;
constexpr double LargestFaceSide = 100000.0;
// Compared with twice the area. A 100 by 72 rectangle gives 14400 and passes, while a triangle
// filling half of that box gives 7200 and fails.
constexpr double SmallestDoubleArea = 10000.0;
constexpr double CellWidth = 640.0;
constexpr double CellHeight = 240.0;
constexpr int32_t MostCells = 96;
constexpr double OnBoxEdge = 0.001;
constexpr double NormalsAgree = 0.0000001;
constexpr double StripsMeet = 0.002;

bool IsFacadeShader(const char* Shader)
{
    return std::strcmp(Shader, "city/wall") == 0 || std::strcmp(Shader, "city/tower") == 0 || std::strcmp(Shader, "city/landing_side") == 0;
}

hv::Vector3 Position(const zvk_mesh_vertex& Vertex)
{
    return {Vertex.position[0], Vertex.position[1], Vertex.position[2]};
}

bool IsFinite(const hv::Vector3& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}

bool SameCorner(const zvk_face_mesh& Mesh, int32_t A, int32_t B)
{
    // Positions are compared as well as indices, because two triangles may name separate vertices
    // at the same point. The match is exact, without a tolerance.
    return A == B || Position(Mesh.vertices[A]) == Position(Mesh.vertices[B]);
}

// The fans of the group put back together into their polygons.
std::vector<std::vector<int32_t>> RebuildPolygons(const zvk_face_mesh& Mesh, int32_t Group)
{
    std::vector<std::vector<int32_t>> Polygons;
    for (const int32_t* Triangle : ZvkFaceGroupTriangles(Mesh, Group))
    {
        // This has to come before SameCorner, which reads the vertices by these indices.
        if (!ZvkIsMeshTriangle(Mesh, Triangle))
            continue;
        // A triangle extends the latest polygon when it starts at that polygon's first corner and
        // continues from its last one. The triangles (0,1,2), (0,2,3), (0,3,4) become 0,1,2,3,4.
        // Only the latest polygon is compared, so the triangles of a fan must follow one another
        // in the group.
        if (!Polygons.empty() && SameCorner(Mesh, Triangle[0], Polygons.back().front()) &&
            SameCorner(Mesh, Triangle[1], Polygons.back().back()))
            Polygons.back().push_back(Triangle[2]);
        else
            Polygons.push_back({Triangle[0], Triangle[1], Triangle[2]});
    }
    return Polygons;
}

void SetBox(FZvkFacadeFace& Face)
{
    // The box grows from the first corner, so the face needs at least one.
    Face.UMin = Face.UMax = Face.Corners.front().U;
    Face.VMin = Face.VMax = Face.Corners.front().V;
    for (const FZvkFacadeCorner& Corner : Face.Corners)
    {
        Face.UMin = std::min(Face.UMin, Corner.U);
        Face.UMax = std::max(Face.UMax, Corner.U);
        Face.VMin = std::min(Face.VMin, Corner.V);
        Face.VMax = std::max(Face.VMax, Corner.V);
    }
}

double DoubleArea(const std::vector<FZvkFacadeCorner>& Corners)
{
    // Shoelace sum: positive for corners running counter-clockwise in (U, V), negative for
    // clockwise ones. A 640 by 240 rectangle gives 307200 or -307200.
    double Sum = 0.0;
    for (size_t Index = 0; Index < Corners.size(); ++Index)
    {
        const FZvkFacadeCorner& A = Corners[Index];
        const FZvkFacadeCorner& B = Corners[(Index + 1) % Corners.size()];
        Sum += A.U * B.V - B.U * A.V;
    }
    return Sum;
}

// Corners are appended, so Face must arrive without any. After a false return it is only partly
// filled and has to be discarded.
bool MakeFace(const zvk_face_mesh& Mesh, const std::vector<int32_t>& Polygon, FZvkFacadeFace& Face)
{
    const zvk_mesh_vertex& First = Mesh.vertices[Polygon.front()];
    // The first vertex's normal stands for the whole polygon; the loop below then checks that each
    // corner lies within 0.1 of that plane.
    Face.Normal = ZvkCityNormal({First.normal[0], First.normal[1], First.normal[2]});
    Face.Origin = Position(First);
    if (!IsFinite(Face.Normal) || !IsFinite(Face.Origin) || ZvkCityNearlyZero(Face.Normal) || std::abs(Face.Normal.Z) > MostVerticalSlant)
        return false;
    // The slant limit keeps the normal well away from Z, so this cross product cannot collapse. A
    // normal of (1, 0, 0) gives U = (0, 1, 0) and V = (0, 0, 1).
    Face.U = ZvkCityNormal(hv::Cross({0.0, 0.0, 1.0}, Face.Normal));
    Face.V = ZvkCityNormal(hv::Cross(Face.Normal, Face.U));
    for (int32_t Index : Polygon)
    {
        const hv::Vector3 Offset = Position(Mesh.vertices[Index]) - Face.Origin;
        if (!IsFinite(Offset) || std::abs(hv::Dot(Offset, Face.Normal)) > OffPlaneTolerance)
            return false;
        Face.Corners.push_back({hv::Dot(Offset, Face.U), hv::Dot(Offset, Face.V)});
    }
    SetBox(Face);
    const double Width = Face.UMax - Face.UMin;
    const double Height = Face.VMax - Face.VMin;
    const double Area = DoubleArea(Face.Corners);
    // One negated condition, so that a NaN width, height or area also rejects the face.
    if (!(Width >= NarrowestFace && Height >= LowestFace && Width <= LargestFaceSide && Height <= LargestFaceSide &&
          std::abs(Area) >= SmallestDoubleArea))
        return false;
    Face.Orientation = Area < 0.0 ? -1 : 1;
    ZvkSetFacadeCells(Face);
    return true;
}

bool Near(double A, double B, double Tolerance)
{
    return std::abs(A - B) <= Tolerance;
}

bool IsRectangle(const FZvkFacadeFace& Face)
{
    if (Face.Corners.size() != 4)
        return false;
    // Each corner must sit on a corner of the box. With corners (0,0), (640,0), (640,240), (0,200)
    // the last one has a V that is neither 0 nor 240, so a wall with a sloping top is not a
    // rectangle.
    return std::all_of(Face.Corners.begin(), Face.Corners.end(),
                       [&](const FZvkFacadeCorner& C)
                       {
                           return (Near(C.U, Face.UMin, OnBoxEdge) || Near(C.U, Face.UMax, OnBoxEdge)) &&
                                  (Near(C.V, Face.VMin, OnBoxEdge) || Near(C.V, Face.VMax, OnBoxEdge));
                       });
}

// The same face measured from the foot of the perpendicular from the map
// origin, so that the rectangles of one plane share their origin.
void MoveOriginToPlaneFoot(FZvkFacadeFace& Face)
{
    // Both shifts must be read before Origin is replaced. Since the axes are perpendicular unit
    // vectors, adding the shifts to the corners and the box cancels the move, and no point changes
    // its place in the map.
    const double ShiftU = hv::Dot(Face.Origin, Face.U);
    const double ShiftV = hv::Dot(Face.Origin, Face.V);
    Face.Origin = Face.Normal * hv::Dot(Face.Origin, Face.Normal);
    for (FZvkFacadeCorner& Corner : Face.Corners)
    {
        Corner.U += ShiftU;
        Corner.V += ShiftV;
    }
    Face.UMin += ShiftU;
    Face.UMax += ShiftU;
    Face.VMin += ShiftV;
    Face.VMax += ShiftV;
}

std::string StripKey(const FZvkFacadeFace& Face)
{
    char Key[256];
    // VMin and VMax can be compared between faces only after MoveOriginToPlaneFoot. The extent
    // along U is left out, so pieces of one strip share a key whether or not they touch; Joins
    // decides that.
    std::snprintf(Key, sizeof Key, "%.6f,%.6f,%.6f/%.3f/%.3f,%.3f", Face.Normal.X, Face.Normal.Y, Face.Normal.Z,
                  hv::Dot(Face.Origin, Face.Normal), Face.VMin, Face.VMax);
    return Key;
}

struct FCaselessLess
{
    bool operator()(const std::string& A, const std::string& B) const { return strcasecmp(A.c_str(), B.c_str()) < 0; }
};

bool Joins(const FZvkFacadeFace& Current, const FZvkFacadeFace& Next)
{
    const auto Agree = [](const hv::Vector3& A, const hv::Vector3& B, double Tolerance)
    { return Near(A.X, B.X, Tolerance) && Near(A.Y, B.Y, Tolerance) && Near(A.Z, B.Z, Tolerance); };
    // Next must begin where Current ends: after an end at 640, a start at 640.001 joins, but one
    // at 640.01 or 630 does not.
    return Agree(Current.Normal, Next.Normal, NormalsAgree) && Agree(Current.Origin, Next.Origin, StripsMeet) &&
           Near(Current.VMin, Next.VMin, StripsMeet) && Near(Current.VMax, Next.VMax, StripsMeet) && Near(Next.UMin, Current.UMax, StripsMeet);
}

FZvkFacadeFace Emitted(FZvkFacadeFace Face)
{
    // The old corners describe only the first piece of a strip. The new ones run counter-clockwise
    // round the box, which is why the orientation can be set without measuring.
    Face.Corners = {{Face.UMin, Face.VMin}, {Face.UMax, Face.VMin}, {Face.UMax, Face.VMax}, {Face.UMin, Face.VMax}};
    Face.Orientation = 1;
    ZvkSetFacadeCells(Face);
    return Face;
}
}

// The pointers lead into the mesh's own index array, so they are valid only as long as that array
// is.
std::vector<const int32_t*> ZvkFaceGroupTriangles(const zvk_face_mesh& Mesh, int32_t Group)
{
    std::vector<const int32_t*> Triangles;
    if (Mesh.sorted)
    {
        const zvk_mesh_material& Material = Mesh.materials[Group];
        // In a sorted mesh a group is one run of indices. Incomplete triples at its end are left
        // out: 7 indices give two triangles.
        for (int32_t First = Material.first_index; First + 2 < Material.first_index + Material.index_count && First + 2 < Mesh.index_count;
             First += 3)
            Triangles.push_back(Mesh.indices + First);
        return Triangles;
    }
    for (int32_t Triangle = 0; Triangle < Mesh.triangle_count && Triangle * 3 + 2 < Mesh.index_count; ++Triangle)
        if (Mesh.triangle_materials[Triangle] == Group)
            Triangles.push_back(Mesh.indices + Triangle * 3);
    return Triangles;
}

bool ZvkIsMeshTriangle(const zvk_face_mesh& Mesh, const int32_t* Triangle)
{
    return Triangle[0] >= 0 && Triangle[1] >= 0 && Triangle[2] >= 0 && Triangle[0] < Mesh.vertex_count && Triangle[1] < Mesh.vertex_count &&
           Triangle[2] < Mesh.vertex_count;
}

void ZvkSetFacadeCells(FZvkFacadeFace& Face)
{
    // A width of 1300 gives ceil(2.03) = 3 columns. The clamp works on doubles, before the cast,
    // so a huge length cannot overflow the integer.
    const auto Cells = [](double Length, double Cell)
    { return static_cast<int32_t>(std::clamp(std::ceil(Length / Cell), 1.0, static_cast<double>(MostCells))); };
    Face.Columns = Cells(Face.UMax - Face.UMin, CellWidth);
    Face.Rows = Cells(Face.VMax - Face.VMin, CellHeight);
}

std::vector<FZvkFacadeFace> ZvkCollectFacadeFaces(const zvk_face_mesh& Mesh)
{
    std::vector<FZvkFacadeFace> Faces;
    if (!Mesh.vertices || !Mesh.indices || !Mesh.materials)
        return Faces;
    for (int32_t Group = 0; Group < Mesh.material_count; ++Group)
    {
        if (!IsFacadeShader(Mesh.materials[Group].shader))
            continue;
        for (const std::vector<int32_t>& Polygon : RebuildPolygons(Mesh, Group))
            if (FZvkFacadeFace Face; MakeFace(Mesh, Polygon, Face))
                Faces.push_back(std::move(Face));
    }
    return Faces;
}

std::vector<FZvkFacadeFace> ZvkMergeFacadeFaces(std::vector<FZvkFacadeFace> Faces)
{
    std::vector<FZvkFacadeFace> Result;
    std::map<std::string, std::vector<FZvkFacadeFace>, FCaselessLess> Strips;
    for (FZvkFacadeFace& Face : Faces)
    {
        // Other shapes pass through unchanged and come first in the result; the strips follow in
        // the order of their keys, not in mesh order.
        if (!IsRectangle(Face))
        {
            Result.push_back(std::move(Face));
            continue;
        }
        MoveOriginToPlaneFoot(Face);
        Strips[StripKey(Face)].push_back(std::move(Face));
    }
    for (auto& [Key, Group] : Strips)
    {
        // Sorting by the left edge lets one pass find neighbours, since each piece then needs
        // comparing only with the strip built so far.
        std::stable_sort(Group.begin(), Group.end(), [](const FZvkFacadeFace& A, const FZvkFacadeFace& B)
                         { return A.UMin != B.UMin ? A.UMin < B.UMin : A.UMax < B.UMax; });
        FZvkFacadeFace Current = Group.front();
        for (size_t Index = 1; Index < Group.size(); ++Index)
        {
            if (Joins(Current, Group[Index]))
            {
                // Only the right edge moves: pieces 0..300, 300..700 and 700..1200 end as 0..1200,
                // which gets two columns where the pieces had one each.
                Current.UMax = Group[Index].UMax;
                continue;
            }
            Result.push_back(Emitted(std::move(Current)));
            Current = Group[Index];
        }
        Result.push_back(Emitted(std::move(Current)));
    }
    return Result;
}
