#pragma once

#include "Platform/Public/World/ZvkAssets.h"

// Line segments turned into flat quads of one procedural mesh section.
struct FZvkRibbonBuilder
{
    // The quad A - O w, A + O w, B - O w, B + O w facing up, coloured C.
    void AppendRibbon(const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& Offset, float HalfWidth, const hv::LinearColor& Colour);

    hv::ProceduralMeshSection Section;
};
