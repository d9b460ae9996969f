/*
 * Paints a podium medal from small polygons and line strokes given in the badge's own units. For a
 * valid place, OnPaint picks three medal colours, has the polygons built back to front, and
 * gathers them as triangle fans in one shared vertex and index list. The numeral's strokes then go
 * one layer higher. Colours stay in linear light until a vertex or stroke is written, where they
 * are converted for display and tinted.
 */
#include "Game/Kit/Names/ZvkPodiumBadge.h"

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
constexpr float BadgeHeight = 30.0f;
constexpr float NumeralThickness = 1.6f;

// Returns linear colour. The narrowing casts keep the low byte of each shift: 0xBF7741 >> 8 is
// 0xBF77, of which 0x77 remains.
hv::LinearColor Hex(uint32_t Rgb)
{
    return ZvkSrgbToLinear(static_cast<uint8_t>(Rgb >> 16), static_cast<uint8_t>(Rgb >> 8), static_cast<uint8_t>(Rgb));
}

struct FMedalColors
{
    hv::LinearColor Light, Mid, Dark;
};

FMedalColors MedalColors(int32_t Place)
{
    switch (Place)
    {
    case 1:
        return {Hex(0xFFEEA6), Hex(0xF1B83D), Hex(0x8B5B1D)};
    case 2:
        return {Hex(0xEDF7FF), Hex(0xA4BECF), Hex(0x486276)};
    // Stands for place 3, since OnPaint has turned away places outside 1 to 3 before asking.
    default:
        return {Hex(0xF4BC85), Hex(0xBF7741), Hex(0x65361E)};
    }
}

struct FBadgePolygon
{
    std::vector<hv::UiVec> Points;
    hv::LinearColor Top, Bottom;
};

// The order is the paint order: ribbons and leaves come first so that the medal covers their inner
// ends, and the crown comes last, over the rim. Corners go round the outline, and the shapes must
// stay convex because they are filled as fans from the first corner.
std::vector<FBadgePolygon> BadgePolygons(int32_t Place, const FMedalColors& C)
{
    const hv::LinearColor Face = Hex(0x12202B);
    const hv::LinearColor Shade{C.Dark.R * 0.32f, C.Dark.G * 0.32f, C.Dark.B * 0.32f, 0.32f};
    std::vector<FBadgePolygon> Polygons;
    // The ribbons.
    Polygons.push_back({{{7, 19}, {13, 20}, {10, 29}, {6, 26}}, C.Mid, C.Dark});
    Polygons.push_back({{{15, 20}, {21, 19}, {22, 26}, {18, 29}}, C.Light, C.Dark});
    if (Place == 2)
    {
        // Laurel leaves.
        Polygons.push_back({{{1, 9}, {7, 11}, {8, 20}, {3, 17}}, C.Light, C.Dark});
        Polygons.push_back({{{21, 11}, {27, 9}, {25, 17}, {20, 20}}, C.Light, C.Dark});
    }
    Polygons.push_back({{{10, 3}, {18, 3}, {24, 9}, {24, 18}, {18, 24}, {10, 24}, {4, 18}, {4, 9}}, C.Light, C.Dark});
    Polygons.push_back({{{11, 5}, {17, 5}, {22, 10}, {22, 17}, {17, 22}, {11, 22}, {6, 17}, {6, 10}}, C.Mid, C.Mid});
    // The blend is measured over the badge's full height, not the polygon's. This face spans y 7
    // to 20, so it runs from 0.23 to 0.67 of the way and shows neither end colour in full.
    Polygons.push_back({{{11, 7}, {17, 7}, {20, 10}, {20, 17}, {17, 20}, {11, 20}, {8, 17}, {8, 10}}, Face, Shade});
    if (Place == 1)
    {
        // The crown.
        Polygons.push_back({{{7, 6}, {7, 1}, {12, 6}}, C.Light, C.Mid});
        Polygons.push_back({{{10, 6}, {14, 0}, {18, 6}}, C.Light, C.Mid});
        Polygons.push_back({{{16, 6}, {21, 1}, {21, 6}}, C.Light, C.Mid});
        Polygons.push_back({{{7, 6}, {21, 6}, {20, 8}, {8, 8}}, C.Mid, C.Dark});
    }
    return Polygons;
}

hv::LinearColor Mix(const hv::LinearColor& From, const hv::LinearColor& To, float T)
{
    return {From.R + (To.R - From.R) * T, From.G + (To.G - From.G) * T, From.B + (To.B - From.B) * T, From.A + (To.A - From.A) * T};
}

// A fan from the first corner; the colour runs from top to bottom of the
// badge, blended in linear light.
void FillBadgePolygon(const FBadgePolygon& Polygon, const hv::LinearColor& Tint, std::vector<hv::UiVertex>& Vertices,
                      std::vector<uint32_t>& Indices)
{
    // Taken before the corners are added, so the indices point at this polygon's part of the
    // shared list. With First at 8, four corners give the triangles 8, 9, 10 and 8, 10, 11.
    const auto First = static_cast<uint32_t>(Vertices.size());
    for (const hv::UiVec& Point : Polygon.Points)
    {
        const float T = std::clamp(Point.Y / BadgeHeight, 0.0f, 1.0f);
        Vertices.push_back({Point, {0.5f, 0.5f}, hv::MultiplyColor(ZvkUiDisplayColor(Mix(Polygon.Top, Polygon.Bottom, T)), Tint)});
    }
    for (uint32_t Corner = 1; Corner + 1 < Polygon.Points.size(); ++Corner)
        Indices.insert(Indices.end(), {First, First + Corner, First + Corner + 1});
}

struct FNumeralStroke
{
    std::vector<hv::UiVec> Points;
};

std::vector<FNumeralStroke> NumeralStrokes(int32_t Place)
{
    switch (Place)
    {
    case 1:
        // The 1 needs two strokes because its foot extends to both sides of the stem; the other
        // numerals are drawn in one line.
        return {{{{12, 12}, {14, 10}, {14, 18}}}, {{{11, 18}, {17, 18}}}};
    case 2:
        return {{{{11, 11}, {16, 11}, {17, 12}, {17, 14}, {11, 18}, {17, 18}}}};
    default:
        return {{{{11, 11}, {17, 11}, {15, 14}, {17, 15}, {17, 17}, {16, 18}, {11, 18}}}};
    }
}
}

int32_t SZvkPodiumBadge::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    if (!ZvkIsPodiumPlace(Place))
        return Layer;
    const FMedalColors Colors = MedalColors(Place);
    const hv::LinearColor Tint = Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f});
    std::vector<hv::UiVertex> Vertices;
    std::vector<uint32_t> Indices;
    for (const FBadgePolygon& Polygon : BadgePolygons(Place, Colors))
        FillBadgePolygon(Polygon, Tint, Vertices, Indices);
    // The tint is already in the vertex colours, so brush and colour are white here; passing it
    // again would apply it twice.
    Context.Out.AddVertices(Layer, Geometry, Clip, std::move(Vertices), std::move(Indices), hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}), {1.0f, 1.0f, 1.0f, 1.0f});
    // The first place's numeral is red; the others' are the medal's light colour.
    const hv::LinearColor Numeral = hv::MultiplyColor(ZvkUiDisplayColor(Place == 1 ? Hex(0xFF655B) : Colors.Light), Tint);
    for (FNumeralStroke& Stroke : NumeralStrokes(Place))
        Context.Out.AddLines(Layer + 1, Geometry, Clip, std::move(Stroke.Points), Numeral, NumeralThickness);
    // Reports the numeral's layer as the highest one used, while the early return gives back the
    // layer it was handed.
    return Layer + 1;
}
