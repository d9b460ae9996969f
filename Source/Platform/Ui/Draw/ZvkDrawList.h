#pragma once

#include "Platform/Ui/Core/ZvkUiGeometry.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"
#include "Platform/Ui/Draw/ZvkUiFontSpec.h"

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace hv
{
enum class DrawKind : unsigned char
{
    Box,
    RoundedBox,
    Text,
    Lines,
    Vertices,
    Image,
};

struct UiVertex
{
    UiVec Position;
    UiVec Uv;
    LinearColor Color;
};

// Lines: a polyline of Points; Vertices: triangles, three indices each.
struct DrawShape
{
    std::vector<UiVec> Points;
    float Thickness = 1.0f;
    std::vector<UiVertex> Vertices;
    std::vector<uint32_t> Indices;
};

// One thing a widget painted: a rectangle in the widget's own space, the map
// from that space to the screen and the screen clip it is cut to.
struct DrawElement
{
    DrawKind Kind = DrawKind::Box;
    int32_t Layer = 0;
    UiAffine Transform;
    UiRect Rect;
    UiRect Clip;
    LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    UiBrush Brush;
    std::string Text;
    UiFontSpec Font;
    // Lines and Vertices only; the other elements, by far the most, keep
    // their slots small without it.
    const DrawShape* Shape = nullptr;
};

// What a frame painted, in the order painted; the GL painter draws it by
// layer, tests read its dump.
class DrawList
{
public:
    DrawList() = default;
    // Elements point into the list's own shapes.
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    // A moved deque keeps its shapes where they were.
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;

    // Keeps the elements' storage: the next frame fills the same slots
    // again without allocating.
    void Clear()
    {
        Used = 0;
        UsedShapes = 0;
    }
    DrawElement& Add(DrawKind Kind, int32_t Layer, const UiGeometry& Where, const UiRect& Clip);

    void AddBox(int32_t Layer, const UiGeometry& Where, const UiRect& Clip, const UiBrush& Brush, const LinearColor& Tint);
    void AddText(int32_t Layer, const UiGeometry& Where, const UiRect& Clip, const UiRect& Local, const std::string& Text, const UiFontSpec& Font,
                 const LinearColor& Color);
    void AddLines(int32_t Layer, const UiGeometry& Where, const UiRect& Clip, std::vector<UiVec> Points, const LinearColor& Color, float Thickness);
    // Triangles, three indices each into Vertices, textured by Brush's image
    // when it has one and tinted by Tint.
    void AddVertices(int32_t Layer, const UiGeometry& Where, const UiRect& Clip, std::vector<UiVertex> Vertices, std::vector<uint32_t> Indices,
                     const UiBrush& Brush, const LinearColor& Tint);

    std::span<const DrawElement> GetElements() const { return {Elements.data(), Used}; }
    // Elements in paint order by layer (stable within a layer).
    std::vector<const DrawElement*> InLayerOrder() const;
    // One line per element, in layer order: layer, kind, the snapped screen
    // rect, colour, text, brush and clip.
    std::string Dump() const;

private:
    // The next slot, as the frame before left it.
    DrawElement& Slot();
    static void Place(DrawElement& Made, DrawKind Kind, int32_t Layer, const UiGeometry& Where, const UiRect& Clip);
    DrawShape& AddShape(DrawElement& Made);

    std::vector<DrawElement> Elements;
    size_t Used = 0;
    // A deque: shapes stay where they are while more are added.
    std::deque<DrawShape> Shapes;
    size_t UsedShapes = 0;
};

// Floor of x + 0.5: the whole pixel an edge lands on.
int32_t SnapToPixel(float Value);
}
