#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <memory>
#include <string>
#include <vector>

namespace hv
{
class Font;
class Texture;
struct SceneView;

// Measures text with real font data; the platform installs one when it has
// fonts. False when the font cannot be had, and the canvas falls back to its
// fixed-advance rule.
class CanvasTextMeasurer
{
public:
    virtual ~CanvasTextMeasurer() = default;
    // Width of the widest line and the height of all lines ('\n' breaks).
    virtual bool Measure(const std::string& Text, const std::string& FontPath, double PixelSize, double& OutWidth, double& OutHeight) const = 0;
};

// The part of a texture a tile shows, in texture coordinates (0 to 1 is the
// whole texture once).
struct CanvasUvRect
{
    double U = 0.0;
    double V = 0.0;
    double UL = 1.0;
    double VL = 1.0;
};

// A corner of a triangle batch: its screen position and its own colour,
// blended across the triangle.
struct CanvasCorner
{
    Vector2 Position;
    LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
};

// A thick line of a triangle batch: the square of side 2 HalfSize, edges
// along the axes, swept from From to To in one colour. Its triangles are
// the batch's CornerCount corners from FirstCorner on; a painter that can
// draw the swept square in one piece may draw it in their place.
struct CanvasSweptLine
{
    size_t FirstCorner = 0;
    size_t CornerCount = 0;
    Vector2 From;
    Vector2 To;
    double HalfSize = 0.0;
    LinearColor Color;
};

// One thing drawn on the canvas, in screen pixels.
struct CanvasItem
{
    enum class Kind : uint8_t
    {
        Text,
        Rect,
        Line,
        Texture,
        Triangle,
        // Plain triangles drawn as one, three corners to each.
        TriangleBatch,
    };
    Kind Type = Kind::Text;
    // The widget layer's z order, or -1 for the HUD.
    int32_t Layer = -1;
    // What owns storage comes first and together: a cleared frame's items
    // are let go every frame, and their destructors touch fewer lines.
    std::string Text;
    std::string FontPath;
    std::string TexturePath;
    std::shared_ptr<Texture> Image;
    std::vector<CanvasCorner> Corners;
    // Triangle batches: the lines among the corners, in corner order.
    std::vector<CanvasSweptLine> SweptLines;
    double X = 0.0;
    double Y = 0.0;
    // Width and height for rectangles and textures; the end point for lines.
    double W = 0.0;
    double H = 0.0;
    double Scale = 1.0;
    double Thickness = 1.0;
    Vector2 Points[3];
    LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Text: the font's pixel size before the scale, and an outline drawn
    // OutlineSize pixels around the glyphs when above 0.
    double FontSize = 16.0;
    double OutlineSize = 0.0;
    LinearColor OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Textures: the part shown, and a turn in degrees clockwise on screen
    // around the tile's centre.
    CanvasUvRect Uv;
    double Rotation = 0.0;
};

// Records what a frame draws in 2D; a renderer replays it, tests read it.
class Canvas
{
public:
    Canvas(int32_t InSizeX, int32_t InSizeY) : SizeX(InSizeX), SizeY(InSizeY) {}

    int32_t SizeX;
    int32_t SizeY;
    // Items drawn from now on carry this layer.
    int32_t CurrentLayer = -1;

    // X, Y is the top left of the first line.
    void DrawText(const std::string& Text, double X, double Y, const LinearColor& Color, double Scale = 1.0,
                  const std::shared_ptr<Font>& WithFont = nullptr);
    void DrawOutlinedText(const std::string& Text, double X, double Y, const LinearColor& Color, double OutlineSize, const LinearColor& OutlineColor,
                          double Scale = 1.0, const std::shared_ptr<Font>& WithFont = nullptr);
    void DrawRect(double X, double Y, double W, double H, const LinearColor& Color);
    void DrawLine(double X1, double Y1, double X2, double Y2, const LinearColor& Color, double Thickness = 1.0);
    void DrawTexture(const std::shared_ptr<Texture>& Image, double X, double Y, double W, double H, const LinearColor& Tint);
    void DrawTile(const std::shared_ptr<Texture>& Image, double X, double Y, double W, double H, const CanvasUvRect& Uv, const LinearColor& Tint,
                  double RotationDegrees = 0.0);
    void DrawTriangle(const Vector2& A, const Vector2& B, const Vector2& C, const LinearColor& Color);
    // Nothing for an empty batch; a count that is not a multiple of three
    // leaves the odd corners out, and a line whose corners are not all in
    // the batch is left to its triangles.
    void DrawTriangleBatch(std::vector<CanvasCorner> Corners, std::vector<CanvasSweptLine> SweptLines = {});
    // As DrawTriangleBatch, without a copy: the item takes the vectors'
    // storage, and they come back empty with the storage the cleared
    // frame's item in this place had, so that a caller keeping them gathers
    // its next batch without allocating.
    void TakeTriangleBatch(std::vector<CanvasCorner>& Corners, std::vector<CanvasSweptLine>& SweptLines);
    // With the installed measurer when it knows the font; without font data
    // every glyph is half the font size wide and the font size high (16
    // without a font), times the scale.
    void TextSize(const std::string& Text, double& OutWidth, double& OutHeight, double Scale = 1.0,
                  const std::shared_ptr<Font>& WithFont = nullptr) const;

    void SetTextMeasurer(std::shared_ptr<const CanvasTextMeasurer> Measurer) { TextMeasurer = std::move(Measurer); }
    const std::shared_ptr<const CanvasTextMeasurer>& GetTextMeasurer() const { return TextMeasurer; }

    // Where a world point appears on this canvas seen through View (the
    // field of view across the canvas's width, square pixels); false for a
    // point at or behind the eye.
    bool Project(const SceneView& View, const Vector3& World, Vector2& OutScreen) const;

    const std::vector<CanvasItem>& GetItems() const { return Items; }
    void Clear();

private:
    CanvasItem& Add(CanvasItem::Kind Type, double X, double Y, const LinearColor& Color);
    std::vector<CanvasItem> Items;
    // The items cleared last: the next frame's items take over their
    // strings' storage, so that a frame's texts and paths allocate nothing
    // once the canvas has drawn one like it.
    std::vector<CanvasItem> Cleared;
    size_t NextCleared = 0;
    // The cleared item whose place the item added last takes.
    CanvasItem* Replaced = nullptr;
    // The items that hold a texture, which clearing lets go.
    std::vector<size_t> ItemsWithImages;
    std::shared_ptr<const CanvasTextMeasurer> TextMeasurer;
};
}
