#pragma once
// The course editor's preview of the piece under the cursor: plain boxes,
// wedges, beams and panels for every kind but arcs and trims.
#include "Platform/Public/World/ZvkMath.h"
#include "zvk_course_doc.h"

#include <cstdint>
#include <vector>

struct FZvkPreviewBuffers
{
    std::vector<hv::Vector3> Vertices;
    std::vector<int32_t> Triangles;
};

// Four corners in turn round the face: 4 vertices and 2 triangles.
void ZvkAddPreviewQuad(FZvkPreviewBuffers& Buffers, const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& C, const hv::Vector3& D);
// An axis-aligned box: 6 quads.
void ZvkAddPreviewBox(FZvkPreviewBuffers& Buffers, const hv::Vector3& Min, const hv::Vector3& Max);

// The preview of one piece, in engine units (library units times Scale,
// y negated); nothing for arcs, trims and unknown kinds.
void ZvkAddPiecePreview(FZvkPreviewBuffers& Buffers, const zvk_piece& Piece, double Scale);
