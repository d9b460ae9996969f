/*
 * Turns one line of text into a textured quad through a rasterizer shared by the whole process.
 * Setters that change the text, size or alignment go through Rebuild, which rasterizes again and
 * replaces the texture, the measured size and mesh section 0. Colour and material changes only
 * touch the material instance through ApplyMaterial, which Rebuild also calls last. A new
 * rasterizer does not rebuild existing components; each keeps what it has until its next Rebuild.
 */
#include "Platform/Scene/ZvkTextRenderComponent.h"

#include <cmath>
#include <utility>

namespace hv
{
namespace
{
std::shared_ptr<const TextRasterizer>& SharedRasterizer()
{
    static std::shared_ptr<const TextRasterizer> Held;
    return Held;
}
}

void TextRenderComponent::SetRasterizer(std::shared_ptr<const TextRasterizer> Rasterizer)
{
    SharedRasterizer() = std::move(Rasterizer);
}

const std::shared_ptr<const TextRasterizer>& TextRenderComponent::GetRasterizer()
{
    return SharedRasterizer();
}

double TextRenderComponent::MeasureWidth(const std::string& Text, double WorldSize)
{
    TextRaster Raster;
    const std::shared_ptr<const TextRasterizer>& Rasterizer = GetRasterizer();
    // EmPixels is the divisor below, so a raster without a positive one measures 0.
    if (Text.empty() || !Rasterizer || !Rasterizer->Rasterize(Text, Raster) || Raster.EmPixels <= 0.0)
        return 0.0;
    return Raster.Width * WorldSize / Raster.EmPixels;
}

void TextRenderComponent::SetText(std::string NewText)
{
    // The same text is tried again while there is no texture, so repeating SetText works once a
    // rasterizer has been set.
    if (NewText == Text && (Texture || Text.empty()))
        return;
    Text = std::move(NewText);
    Rebuild();
}

void TextRenderComponent::SetTextRenderColor(uint8_t R, uint8_t G, uint8_t B, uint8_t A)
{
    Color = {R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f};
    ApplyMaterial();
}

void TextRenderComponent::SetWorldSize(double Size)
{
    // NaN and infinity are turned away first, since they would spread into every vertex.
    if (!std::isfinite(Size) || Size <= 0.0 || Size == WorldSize)
        return;
    WorldSize = Size;
    Rebuild();
}

void TextRenderComponent::SetHorizontalAlignment(HorizontalTextAlignment Alignment)
{
    if (Alignment == Horizontal)
        return;
    Horizontal = Alignment;
    Rebuild();
}

void TextRenderComponent::SetVerticalAlignment(VerticalTextAlignment Alignment)
{
    if (Alignment == Vertical)
        return;
    Vertical = Alignment;
    Rebuild();
}

void TextRenderComponent::SetTextMaterial(std::shared_ptr<MaterialInterface> Material)
{
    TextMaterial = std::move(Material);
    // A null material also drops the instance, and slot 0 is then set to null.
    Instance = TextMaterial ? MaterialInstanceDynamic::Create(TextMaterial, GetOwner(), GetName() + "Text") : nullptr;
    SetMaterial(0, Instance);
    ApplyMaterial();
}

void TextRenderComponent::ApplyMaterial()
{
    if (!Instance)
        return;
    Instance->SetVectorParameterValue("Color", Color);
    if (Texture)
        Instance->SetTextureParameterValue("Texture", Texture);
}

void TextRenderComponent::Rebuild()
{
    // The old result goes first, so text that fails to rasterize leaves no stale quad and measures
    // 0.
    ClearAllMeshSections();
    Texture.reset();
    Width = Height = 0.0;
    TextRaster Raster;
    const std::shared_ptr<const TextRasterizer>& Rasterizer = GetRasterizer();
    // The coverage must hold exactly one byte a pixel, as the copy below relies on it; the casts
    // keep the product from overflowing 32 bits.
    if (Text.empty() || !Rasterizer || !Rasterizer->Rasterize(Text, Raster) || Raster.Width <= 0 || Raster.Height <= 0 || Raster.EmPixels <= 0.0 ||
        Raster.Coverage.size() != static_cast<size_t>(Raster.Width) * static_cast<size_t>(Raster.Height))
        return;
    // All channels start at 255, so only alpha needs writing to get white text.
    std::vector<uint8_t> Pixels(Raster.Coverage.size() * 4, 255);
    for (size_t Index = 0; Index < Raster.Coverage.size(); ++Index)
        Pixels[Index * 4 + 3] = Raster.Coverage[Index];
    Texture = Texture2D::CreateTransient(Raster.Width, Raster.Height, this, GetName() + "Texture");
    Texture->bClampAddress = true;
    Texture->WritePixels(std::move(Pixels));

    // With 64 pixels to the em and a WorldSize of 32, a pixel is 0.5 units and a raster 200 pixels
    // wide gives a Width of 100.
    const double PerPixel = WorldSize / Raster.EmPixels;
    Width = Raster.Width * PerPixel;
    Height = Raster.Height * PerPixel;
    // For a Width of 100, Left is 0, -50 or -100 for left, centre and right alignment.
    const double Left = Horizontal == HorizontalTextAlignment::Left ? 0.0 : Horizontal == HorizontalTextAlignment::Center ? -Width * 0.5 : -Width;
    const double Top = Vertical == VerticalTextAlignment::Top ? 0.0 : Vertical == VerticalTextAlignment::Center ? Height * 0.5 : Height;
    ProceduralMeshSection Quad;
    // Corners go round from the top left, matching UV0, where v = 0 is the raster's top row.
    Quad.Vertices = {{0.0, Left, Top}, {0.0, Left + Width, Top}, {0.0, Left + Width, Top - Height}, {0.0, Left, Top - Height}};
    Quad.Normals.assign(4, {-1.0, 0.0, 0.0});
    Quad.UV0 = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};
    Quad.Triangles = {0, 1, 2, 0, 2, 3};
    CreateMeshSection(0, std::move(Quad));
    ApplyMaterial();
}
}
