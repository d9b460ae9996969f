#pragma once

#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <span>
#include <vector>

namespace hv
{
// The triangles of a polyline Thickness wide whose long edges fade to clear
// over Feather, so slanted and curved lines show no stairs. Inner corners
// meet in a mitre, held to MiterLimit half-widths so a sharp turn does not
// shoot out a spike. The ends are cut square at the end points.
struct PolylineMesh
{
    std::vector<UiVertex> Vertices;
    std::vector<uint32_t> Indices;
};

inline constexpr float PolylineMiterLimit = 4.0f;

// Points repeated one after another count once; fewer than two distinct
// points, or a thickness not above 0, give no triangles. Lines thinner than
// the feather keep the feather's width and fade by their thickness instead.
PolylineMesh BuildAntialiasedPolyline(std::span<const UiVec> Points, float Thickness, const LinearColor& Color, float Feather = 1.0f);

// The polyline in Where's space as triangles of Out, its fade one screen
// pixel at Where's scale; nothing for a polyline that gives none.
void AddAntialiasedLines(DrawList& Out, int32_t Layer, const UiGeometry& Where, const UiRect& Clip, std::span<const UiVec> Points,
                         const LinearColor& Color, float Thickness);
}
