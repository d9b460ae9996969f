#pragma once

// The alternative relay body used under the command-line switch
// RelayPrototype: tables of a fixed record layout that replace the body,
// trim and visor sections of the code-built mesh. Our tables are made from
// the code-built figure itself, with its joints blended between two bones.
#include "Game/Figures/Body/ZvkRelayMesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One table vertex, 60 bytes little-endian.
struct FZvkRelayPrototypeVertex
{
    float Position[3];
    float Normal[3];
    float UV[2];
    uint8_t Color[4];
    uint8_t Bones[4];
    // Zero past the vertex's influences; the four sum to 1.
    float Weights[4];
    uint8_t Part;
    uint8_t Padding[3];
};
static_assert(sizeof(FZvkRelayPrototypeVertex) == 60);

struct FZvkRelayPrototypeTable
{
    std::vector<FZvkRelayPrototypeVertex> Vertices;
    std::vector<int32_t> Indices;
};

// A table from a code-built section; with bBlendJoints the vertices near a
// bone's joint share their weight with its parent bone.
FZvkRelayPrototypeTable ZvkMakeRelayPrototypeTable(const FZvkRelayMeshSection& Source, bool bBlendJoints);
// Replaces the section with the table's vertices and triangles: normals and
// weights renormalised, no bone-local positions, no shell offsets.
void ZvkAppendRelayTable(FZvkRelayMeshSection& Section, const FZvkRelayPrototypeVertex* Vertices, size_t VertexCount, const int32_t* Indices,
                         size_t IndexCount);
// Body, trim and visor from the tables; the outline, soles and head points stay.
void ZvkUseRelayPrototypeTables(FZvkRelayMesh& Mesh);
