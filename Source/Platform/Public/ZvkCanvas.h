#pragma once

#include "ZvkMath.h"

#include <memory>
#include <string>
#include <vector>

namespace hv
{
class Font;
class Texture;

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
    };
    Kind Type = Kind::Text;
    std::string Text;
    std::string FontPath;
    std::string TexturePath;
    double X = 0.0;
    double Y = 0.0;
    // Width and height for rectangles and textures; the end point for lines.
    double W = 0.0;
    double H = 0.0;
    double Scale = 1.0;
    double Thickness = 1.0;
    Vector2 Points[3];
    LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    // The widget layer's z order, or -1 for the HUD.
    int32_t Layer = -1;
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

    void DrawText(const std::string& Text, double X, double Y, const LinearColor& Color, double Scale = 1.0,
                  const std::shared_ptr<Font>& WithFont = nullptr);
    void DrawRect(double X, double Y, double W, double H, const LinearColor& Color);
    void DrawLine(double X1, double Y1, double X2, double Y2, const LinearColor& Color, double Thickness = 1.0);
    void DrawTexture(const std::shared_ptr<Texture>& Image, double X, double Y, double W, double H, const LinearColor& Tint);
    void DrawTriangle(const Vector2& A, const Vector2& B, const Vector2& C, const LinearColor& Color);
    // Without font data every glyph is half the font size wide and the
    // font size high (16 without a font), times the scale.
    void TextSize(const std::string& Text, double& OutWidth, double& OutHeight, double Scale = 1.0,
                  const std::shared_ptr<Font>& WithFont = nullptr) const;

    const std::vector<CanvasItem>& GetItems() const { return Items; }
    void Clear() { Items.clear(); }

private:
    CanvasItem& Add(CanvasItem::Kind Type, double X, double Y, const LinearColor& Color);
    std::vector<CanvasItem> Items;
};
}
