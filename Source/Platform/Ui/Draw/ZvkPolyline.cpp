/*
 * Turns a polyline into a triangle mesh with soft edges and adds it to a draw list. Each kept
 * point yields four vertices across the line, clear at the rims and coloured in the core, and
 * neighbouring points are joined by three bands of triangles. The fade is one screen pixel wide,
 * converted to the widget's own units.
 */
#include "Platform/Ui/Draw/ZvkPolyline.h"

#include <algorithm>
#include <cmath>

namespace hv
{
namespace
{
// The direction turned by a quarter: from 0,0 to 10,0 gives 0,1. The points must differ, or the
// length divided by is zero; the filtering of Path sees to that.
UiVec LeftNormal(UiVec From, UiVec To)
{
    const float Dx = To.X - From.X;
    const float Dy = To.Y - From.Y;
    const float Length = std::hypot(Dx, Dy);
    return {-Dy / Length, Dx / Length};
}
}

PolylineMesh BuildAntialiasedPolyline(std::span<const UiVec> Points, float Thickness, const LinearColor& Color, float Feather)
{
    PolylineMesh Mesh;
    // Written as a negation so that NaN is refused too.
    if (!(Thickness > 0.0f) || !std::isfinite(Thickness))
        return Mesh;
    // Points that are not finite are dropped and their neighbours joined directly. Repeats are
    // measured against the last point kept.
    std::vector<UiVec> Path;
    for (const UiVec& Each : Points)
        if (std::isfinite(Each.X) && std::isfinite(Each.Y) && (Path.empty() || std::hypot(Each.X - Path.back().X, Each.Y - Path.back().Y) > 1e-6f))
            Path.push_back(Each);
    if (Path.size() < 2)
        return Mesh;

    const float Fade = std::max(Feather, 0.0f);
    // A line thinner than the fade draws as wide as the fade at its thickness's share of the colour.
    const float Solid = std::max(0.5f * (Thickness - Fade), 0.0f);
    // Thickness 3 with fade 1 gives Solid 1 and Edge 2. Thickness 0.5 gives Solid 0, Edge 1 and
    // half the alpha.
    const float Edge = std::max(0.5f * (Thickness + Fade), Fade);
    LinearColor Core = Color;
    if (Thickness < Fade)
        Core.A *= Thickness / std::max(Fade, 1e-6f);
    // Same colour with no alpha, so only the opacity changes across the fringe.
    LinearColor Clear = Core;
    Clear.A = 0.0f;

    for (size_t At = 0; At < Path.size(); ++At)
    {
        UiVec Normal;
        float Stretch = 1.0f;
        if (At == 0)
            Normal = LeftNormal(Path[0], Path[1]);
        else if (At + 1 == Path.size())
            Normal = LeftNormal(Path[At - 1], Path[At]);
        else
        {
            const UiVec In = LeftNormal(Path[At - 1], Path[At]);
            const UiVec Out = LeftNormal(Path[At], Path[At + 1]);
            UiVec Sum{In.X + Out.X, In.Y + Out.Y};
            const float Length = std::hypot(Sum.X, Sum.Y);
            if (Length < 1e-6f)
                Normal = In; // the line turns straight back
            else
            {
                Normal = {Sum.X / Length, Sum.Y / Length};
                const float Cos = Normal.X * Out.X + Normal.Y * Out.Y;
                // Lengthens the offset at a corner so the line keeps its width: a right angle has
                // Cos 0.707 and asks for 1.414. The limit stops sharp corners from shooting far
                // out.
                Stretch = std::min(1.0f / std::max(Cos, 1e-6f), PolylineMiterLimit);
            }
        }
        const UiVec P = Path[At];
        const UiVec N = Normal * Stretch;
        // Left fringe, left core, right core, right fringe.
        Mesh.Vertices.push_back({P + N * Edge, {0.5f, 0.5f}, Clear});
        Mesh.Vertices.push_back({P + N * Solid, {0.5f, 0.5f}, Core});
        Mesh.Vertices.push_back({P - N * Solid, {0.5f, 0.5f}, Core});
        Mesh.Vertices.push_back({P - N * Edge, {0.5f, 0.5f}, Clear});
    }
    for (uint32_t Segment = 0; Segment + 1 < Path.size(); ++Segment)
        for (uint32_t Band = 0; Band < 3; ++Band)
        {
            // Segment 1, band 2 gives A 6 and B 10, hence triangles 6, 10, 11 and 6, 11, 7.
            const uint32_t A = Segment * 4 + Band;
            const uint32_t B = A + 4;
            Mesh.Indices.insert(Mesh.Indices.end(), {A, B, B + 1, A, B + 1, A + 1});
        }
    return Mesh;
}

void AddAntialiasedLines(DrawList& Out, int32_t Layer, const UiGeometry& Where, const UiRect& Clip, std::span<const UiVec> Points,
                         const LinearColor& Color, float Thickness)
{
    const float Scale = Where.ToScreen.ScaleX();
    // At scale 2 a pixel is 0.5 local units. A zero, negative or non-finite scale falls back to 1.
    const float Pixel = Scale > 1e-6f && std::isfinite(Scale) ? 1.0f / Scale : 1.0f;
    PolylineMesh Mesh = BuildAntialiasedPolyline(Points, Thickness, Color, Pixel);
    if (Mesh.Indices.empty())
        return;
    // Brush and tint are white because the vertices already carry the colour.
    Out.AddVertices(Layer, Where, Clip, std::move(Mesh.Vertices), std::move(Mesh.Indices), UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}),
                    {1.0f, 1.0f, 1.0f, 1.0f});
}
}
