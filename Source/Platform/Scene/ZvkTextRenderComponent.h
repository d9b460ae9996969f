#pragma once

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
// One line of text as 8-bit coverage, rows from the top, laid out at EmPixels
// pixels to the em.
struct TextRaster
{
    int32_t Width = 0;
    int32_t Height = 0;
    double EmPixels = 0.0;
    std::vector<uint8_t> Coverage;
};

// Turns a line of text into coverage; the render side brings one that
// knows the fonts.
class TextRasterizer
{
public:
    virtual ~TextRasterizer() = default;
    // False, leaving nothing to draw, for text it cannot lay out.
    virtual bool Rasterize(const std::string& Text, TextRaster& Out) const = 0;
};

enum class HorizontalTextAlignment : uint8_t
{
    Left,
    Center,
    Right,
};

enum class VerticalTextAlignment : uint8_t
{
    Top,
    Center,
    Bottom,
};

// A line of text standing in the world: one quad in the component's Y-Z
// plane, read along +Y by a camera looking along +X, WorldSize world units
// to the em. Its texture is white with the coverage as alpha; the text
// material (an unlit translucent one with a "Texture" and a "Color") takes
// the texture and the colour. Without a rasterizer, or for an empty text,
// it draws nothing and measures 0.
class TextRenderComponent : public ProceduralMeshComponent
{
    HV_CLASS(TextRenderComponent, ProceduralMeshComponent)

public:
    // Process-wide; null draws no text anywhere.
    static void SetRasterizer(std::shared_ptr<const TextRasterizer> Rasterizer);
    static const std::shared_ptr<const TextRasterizer>& GetRasterizer();
    // The width a component would measure for the text at the world size.
    static double MeasureWidth(const std::string& Text, double WorldSize);

    void SetText(std::string NewText);
    // 8-bit channels taken as linear, without gamma conversion.
    void SetTextRenderColor(uint8_t R, uint8_t G, uint8_t B, uint8_t A);
    void SetWorldSize(double Size);
    void SetHorizontalAlignment(HorizontalTextAlignment Alignment);
    void SetVerticalAlignment(VerticalTextAlignment Alignment);
    // The material the text draws with; its instance gets the texture.
    void SetTextMaterial(std::shared_ptr<MaterialInterface> Material);

    const std::string& GetText() const { return Text; }
    const LinearColor& GetTextColor() const { return Color; }
    // World units along the text at its world size.
    double GetTextWidth() const { return Width; }
    double GetTextHeight() const { return Height; }
    const std::shared_ptr<Texture2D>& GetTextTexture() const { return Texture; }

private:
    void Rebuild();
    void ApplyMaterial();

    std::string Text;
    LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    double WorldSize = 1.0;
    HorizontalTextAlignment Horizontal = HorizontalTextAlignment::Left;
    VerticalTextAlignment Vertical = VerticalTextAlignment::Top;
    std::shared_ptr<MaterialInterface> TextMaterial;
    std::shared_ptr<MaterialInstanceDynamic> Instance;
    std::shared_ptr<Texture2D> Texture;
    double Width = 0.0;
    double Height = 0.0;
};
}
