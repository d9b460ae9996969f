#pragma once

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <memory>
#include <vector>

// Normalise as the energy effects do: a unit vector stays as it is, one
// shorter than 1e-4 becomes zero, any other is divided by its length.
hv::Vector3 ZvkEffectNormalise(const hv::Vector3& V);
// Every component within 1e-4 of zero.
bool ZvkIsNearlyZero(const hv::Vector3& V);
bool ZvkIsFiniteVector(const hv::Vector3& V);

// One mesh section of the energy effects, built from triangles that each
// have vertices of their own. The arrays are emptied between updates but
// keep their room.
struct FZvkEffectMesh
{
    std::vector<hv::Vector3> Vertices;
    std::vector<hv::Vector3> Normals;
    std::vector<hv::Vector2> UV0;
    std::vector<hv::LinearColor> Colors;
    std::vector<int32_t> Triangles;

    void Reset();
    void AddVertex(const hv::Vector3& Position, const hv::Vector3& Normal, const hv::Vector2& Uv, const hv::LinearColor& Colour);
    void AddTriangle(const hv::Vector3& P1, const hv::Vector3& P2, const hv::Vector3& P3, const hv::LinearColor& C1, const hv::LinearColor& C2,
                     const hv::LinearColor& C3);
    // A strip from Start to End, HalfWidth to each side along Side.
    void AddRibbon(const hv::Vector3& Start, const hv::Vector3& End, const hv::Vector3& Side, double HalfWidth, const hv::LinearColor& StartColour,
                   const hv::LinearColor& EndColour);
    // A 16-segment disc in the plane of U and V.
    void AddDisc(const hv::Vector3& Centre, const hv::Vector3& U, const hv::Vector3& V, double Radius, const hv::LinearColor& CentreColour,
                 const hv::LinearColor& RimColour);
    // A ring of Count ribbons whose radius wobbles a little by the seed.
    void AddRing(const hv::Vector3& Centre, const hv::Vector3& U, const hv::Vector3& V, double Radius, double HalfWidth, const hv::LinearColor& Colour,
                 uint32_t Seed, int32_t Count);
};

// Writes Section into the mesh's section Index in place where that one has
// the same triangles and the same arrays, so that the renderer rewrites the
// buffers it has; otherwise the section is made anew. True when made anew.
bool ZvkPutEffectSection(hv::ProceduralMeshComponent& Mesh, int32_t Index, const hv::ProceduralMeshSection& Section);

// Puts the buffers into a section of the mesh with the material and shows
// it; a section without vertices is hidden instead.
void ZvkUploadEffectSection(hv::ProceduralMeshComponent& Mesh, int32_t Section, const FZvkEffectMesh& Buffers,
                            const std::shared_ptr<hv::MaterialInterface>& Material);
