#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <cstdint>
#include <vector>

// A corner of a facade face in its own plane: along U and up V.
struct FZvkFacadeCorner
{
    double U = 0.0;
    double V = 0.0;
};

// A near-vertical wall polygon of the course, map units and axes. Origin
// lies on the plane; U = normalised Z x Normal runs along it, V =
// normalised Normal x U up it.
struct FZvkFacadeFace
{
    hv::Vector3 Origin;
    hv::Vector3 Normal;
    hv::Vector3 U;
    hv::Vector3 V;
    std::vector<FZvkFacadeCorner> Corners;
    double UMin = 0.0;
    double VMin = 0.0;
    double UMax = 0.0;
    double VMax = 0.0;
    // The sign of the polygon's area in (u, v).
    int32_t Orientation = 1;
    int32_t Columns = 1;
    int32_t Rows = 1;

    hv::Vector3 At(double FaceU, double FaceV, double Height) const { return Origin + U * FaceU + V * FaceV + Normal * Height; }
};

// The polygons of "city/wall", "city/tower" and "city/landing_side" groups
// large enough to carry panels, group by group in mesh order.
std::vector<FZvkFacadeFace> ZvkCollectFacadeFaces(const zvk_face_mesh& Mesh);

// Coplanar rectangles side by side with the same bottom and top become one
// long face, so that the cells run across the brushes a wall is made of.
std::vector<FZvkFacadeFace> ZvkMergeFacadeFaces(std::vector<FZvkFacadeFace> Faces);

// ceil(width / 640) columns and ceil(height / 240) rows, each 1..96.
void ZvkSetFacadeCells(FZvkFacadeFace& Face);

// The face group's triangles as index triples, in mesh order.
std::vector<const int32_t*> ZvkFaceGroupTriangles(const zvk_face_mesh& Mesh, int32_t Group);
// All three corners name vertices of the mesh.
bool ZvkIsMeshTriangle(const zvk_face_mesh& Mesh, const int32_t* Triangle);
