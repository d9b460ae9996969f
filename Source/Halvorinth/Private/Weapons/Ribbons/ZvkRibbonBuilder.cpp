/*
 * Appends each line segment as four vertices and two triangles to one growing mesh section, so
 * many ribbons share a single draw section.
 */
#include "Game/Weapons/Ribbons/ZvkRibbonBuilder.h"

#include <cstdint>

void FZvkRibbonBuilder::AppendRibbon(const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& Offset, float HalfWidth,
                                     const hv::LinearColor& Colour)
{
    // Offset isn't normalised, so HalfWidth is the true half width only for a unit vector.
    const hv::Vector3 Side = Offset * static_cast<double>(HalfWidth);
    // Must be read before the corners are added, since the triangle indices count from it.
    const int32_t First = static_cast<int32_t>(Section.Vertices.size());
    for (const hv::Vector3& Corner : {A - Side, A + Side, B - Side, B + Side})
    {
        Section.Vertices.push_back(Corner);
        Section.Normals.push_back({0.0, 0.0, 1.0});
        Section.UV0.push_back({0.0, 0.0});
        Section.VertexColors.push_back(Colour);
    }
    Section.Triangles.insert(Section.Triangles.end(), {First, First + 1, First + 2, First + 1, First + 3, First + 2});
}
