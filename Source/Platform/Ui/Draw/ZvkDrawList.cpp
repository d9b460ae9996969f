/*
 * Records what a frame paints as a flat list of elements, and hands it back sorted by layer or as
 * text. Each adding call claims the next slot of a vector whose first Used entries are live. Clear
 * only resets the counts, so a claimed slot still holds old content and every field has to be
 * written again. Points and meshes live in a separate pool of shapes, reused the same way, which
 * elements point into.
 */
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hv
{
namespace
{
const char* KindName(DrawKind Kind)
{
    switch (Kind)
    {
    case DrawKind::Box:
        return "box";
    case DrawKind::RoundedBox:
        return "rounded";
    case DrawKind::Text:
        return "text";
    case DrawKind::Lines:
        return "lines";
    case DrawKind::Vertices:
        return "vertices";
    case DrawKind::Image:
        return "image";
    }
    return "?";
}

// Clamps before scaling, so out-of-range channels stay within two hex digits: 0.5 becomes 127.5,
// rounds to 128 and prints as 80, while 1.7 prints as ff.
int32_t Byte(float Channel) { return static_cast<int32_t>(std::lround(std::clamp(Channel, 0.0f, 1.0f) * 255.0f)); }

std::string ColorText(const LinearColor& Color)
{
    char Text[16];
    std::snprintf(Text, sizeof(Text), "#%02x%02x%02x%02x", Byte(Color.R), Byte(Color.G), Byte(Color.B), Byte(Color.A));
    return Text;
}

std::string RectText(const UiRect& Rect)
{
    // Both edges are snapped and the size is their difference, so rectangles that touch still
    // touch in the dump. X 0.4 with width 10.2 runs from 0 to 11 and prints a width of 11, not 10.
    const int32_t L = SnapToPixel(Rect.X);
    const int32_t T = SnapToPixel(Rect.Y);
    return "[" + std::to_string(L) + "," + std::to_string(T) + " " + std::to_string(SnapToPixel(Rect.Right()) - L) + "x" +
           std::to_string(SnapToPixel(Rect.Bottom()) - T) + "]";
}

UiRect ScreenRectOf(const DrawElement& Element)
{
    // A geometry starts at its own origin, so the rectangle's offset moves into the transform,
    // where it applies before the map to the screen.
    const UiGeometry Placed{{Element.Rect.W, Element.Rect.H}, Element.Transform.Then(UiAffine::Translation({Element.Rect.X, Element.Rect.Y}))};
    return Placed.ScreenRect();
}

// Copied from constants: a slot keeps its strings' storage.
const UiBrush DefaultBrush;
const UiFontSpec DefaultFont;

// A frame mostly paints what the frame before painted, slot by slot: what
// equals the slot's own is left in place rather than copied over itself.
template <class T>
void CopyUnlessEqual(T& Slot, const T& Value)
{
    if (!(Slot == Value))
        Slot = Value;
}
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where lround would give -3.
int32_t SnapToPixel(float Value) { return static_cast<int32_t>(std::floor(Value + 0.5f)); }

DrawElement& DrawList::Add(DrawKind Kind, int32_t Layer, const UiGeometry& Where, const UiRect& Clip)
{
    // The returned reference holds only until the next element is added, as growing the vector may
    // move the slots.
    DrawElement& Made = Slot();
    Made.Color = {1.0f, 1.0f, 1.0f, 1.0f};
    Made.Brush = DefaultBrush;
    Made.Text.clear();
    Made.Font = DefaultFont;
    Place(Made, Kind, Layer, Where, Clip);
    return Made;
}

DrawElement& DrawList::Slot()
{
    // Grows only when every slot is in use; otherwise an old slot is handed out with its contents
    // untouched.
    if (Used == Elements.size())
        Elements.emplace_back();
    return Elements[Used++];
}

void DrawList::Place(DrawElement& Made, DrawKind Kind, int32_t Layer, const UiGeometry& Where, const UiRect& Clip)
{
    Made.Kind = Kind;
    Made.Layer = Layer;
    // A reused slot may still point to a shape from before. AddShape therefore has to come after
    // Place.
    Made.Shape = nullptr;
    Made.Transform = Where.ToScreen;
    Made.Rect = {0.0f, 0.0f, Where.Size.X, Where.Size.Y};
    Made.Clip = Clip;
}

DrawShape& DrawList::AddShape(DrawElement& Made)
{
    if (UsedShapes == Shapes.size())
        Shapes.emplace_back();
    // The shape also keeps its old contents: callers set or clear all four members.
    DrawShape& Shape = Shapes[UsedShapes++];
    Made.Shape = &Shape;
    return Shape;
}

void DrawList::AddBox(int32_t Layer, const UiGeometry& Where, const UiRect& Clip, const UiBrush& Brush, const LinearColor& Tint)
{
    // Leaves before claiming a slot, so a brush that draws nothing adds no element.
    if (Brush.DrawAs == BrushDrawAs::None)
        return;
    const bool bRounded = Brush.DrawAs == BrushDrawAs::RoundedBox;
    // An Image brush that has no image falls back to a plain Box.
    const bool bImage = Brush.DrawAs == BrushDrawAs::Image && Brush.Image;
    // The most painted elements: each field is written once, and the slot
    // keeps its strings' storage from the frame before.
    DrawElement& Made = Slot();
    Place(Made, bRounded ? DrawKind::RoundedBox : bImage ? DrawKind::Image : DrawKind::Box, Layer, Where, Clip);
    Made.Brush = Brush;
    // Color already includes the brush's own tint here, whereas AddVertices stores its Tint alone.
    Made.Color = MultiplyColor(Brush.Tint, Tint);
    Made.Text.clear();
    Made.Font = DefaultFont;
}

void DrawList::AddText(int32_t Layer, const UiGeometry& Where, const UiRect& Clip, const UiRect& Local, const std::string& Text,
                       const UiFontSpec& Font, const LinearColor& Color)
{
    DrawElement& Made = Slot();
    Place(Made, DrawKind::Text, Layer, Where, Clip);
    // Replaces the whole-widget rectangle set by Place with the text's own, still in the widget's
    // space.
    Made.Rect = Local;
    CopyUnlessEqual(Made.Text, Text);
    CopyUnlessEqual(Made.Font, Font);
    Made.Color = Color;
    Made.Brush = DefaultBrush;
}

void DrawList::AddLines(int32_t Layer, const UiGeometry& Where, const UiRect& Clip, std::vector<UiVec> Points, const LinearColor& Color,
                        float Thickness)
{
    DrawElement& Made = Add(DrawKind::Lines, Layer, Where, Clip);
    DrawShape& Shape = AddShape(Made);
    Shape.Points = std::move(Points);
    Shape.Thickness = Thickness;
    // This shape may have held a mesh before; its leftovers must not stay beside the new points.
    Shape.Vertices.clear();
    Shape.Indices.clear();
    Made.Color = Color;
}

void DrawList::AddVertices(int32_t Layer, const UiGeometry& Where, const UiRect& Clip, std::vector<UiVertex> Vertices, std::vector<uint32_t> Indices,
                           const UiBrush& Brush, const LinearColor& Tint)
{
    DrawElement& Made = Add(DrawKind::Vertices, Layer, Where, Clip);
    DrawShape& Shape = AddShape(Made);
    Shape.Points.clear();
    Shape.Thickness = 1.0f;
    Shape.Vertices = std::move(Vertices);
    Shape.Indices = std::move(Indices);
    Made.Brush = Brush;
    Made.Color = Tint;
}

std::vector<const DrawElement*> DrawList::InLayerOrder() const
{
    std::vector<const DrawElement*> Ordered;
    Ordered.reserve(Used);
    for (const DrawElement& Element : GetElements())
        Ordered.push_back(&Element);
    // Stability keeps paint order among equals: layers 2, 0, 2, 1 come out as the second, fourth,
    // first and third elements.
    std::stable_sort(Ordered.begin(), Ordered.end(), [](const DrawElement* X, const DrawElement* Y) { return X->Layer < Y->Layer; });
    return Ordered;
}

std::string DrawList::Dump() const
{
    std::string Out;
    for (const DrawElement* Element : InLayerOrder())
    {
        // A plain box gives a line such as: 3 box [10,20 100x30] #ffffffff clip=[0,0 800x600].
        // Text and brush parts appear only where they apply.
        Out += std::to_string(Element->Layer) + " " + KindName(Element->Kind) + " " + RectText(ScreenRectOf(*Element)) + " " +
               ColorText(Element->Color);
        if (Element->Kind == DrawKind::Text)
            Out += " \"" + Element->Text + "\" " + Element->Font.Family + "/" + Element->Font.Typeface + "/" +
                   std::to_string(SnapToPixel(Element->Font.Size));
        if (!Element->Brush.Name.empty())
            Out += " brush=" + Element->Brush.Name;
        Out += " clip=" + RectText(Element->Clip) + "\n";
    }
    return Out;
}
}
