/*
 * Turns a line of label text into a raster of 8-bit coverage for text components standing in the
 * world. ZvkEnsureLabelText makes the rasterizer when none is set and installs it in the one place
 * that text components share. Rasterize then lays the line out with a cached font face and renders
 * and merges its glyphs one at a time. The layout buffer sits in FFonts and is used again by the
 * next call, so calls on one rasterizer must not overlap.
 */
#include "Game/Weapons/Tools/ZvkLabelText.h"

#include "Platform/Canvas/ZvkFontFaces.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double EmPixels = 64.0;
}

struct FZvkLabelTextRasterizer::FFonts
{
    std::shared_ptr<hv::FontFaceCache> Cache;
    std::vector<hv::PlacedGlyph> Laid;
};

std::shared_ptr<FZvkLabelTextRasterizer> FZvkLabelTextRasterizer::Create(std::string& OutError)
{
    std::shared_ptr<hv::FontFaceCache> Cache = hv::FontFaceCache::Create(OutError);
    if (!Cache)
        return nullptr;
    auto Fonts = std::make_shared<FFonts>();
    Fonts->Cache = std::move(Cache);
    return std::shared_ptr<FZvkLabelTextRasterizer>(new FZvkLabelTextRasterizer(std::move(Fonts)));
}

bool FZvkLabelTextRasterizer::Rasterize(const std::string& Text, hv::TextRaster& Out) const
{
    hv::FontFace* Face = Fonts->Cache->FaceFor("", EmPixels);
    if (!Face || Text.empty())
        return false;
    const FT_Pos Advance = Face->LayOutLine(Text, Fonts->Laid);
    // The advance is in 64ths of a pixel, and a spare column stands on each side: 650 gives 11 + 2
    // = 13 columns. A line with no advance gives 2 and is refused below.
    Out.Width = static_cast<int32_t>(std::ceil(Advance / 64.0)) + 2;
    Out.Height = Face->LineHeight();
    Out.EmPixels = EmPixels;
    if (Out.Width <= 2 || Out.Height <= 0)
        return false;
    Out.Coverage.assign(static_cast<size_t>(Out.Width) * static_cast<size_t>(Out.Height), 0);
    const int32_t Ascender = Face->Ascender();
    for (const hv::PlacedGlyph& Glyph : Fonts->Laid)
    {
        if (FT_Load_Glyph(Face->Get(), Glyph.Index, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot Slot = Face->Get()->glyph;
        const FT_Bitmap& Bitmap = Slot->bitmap;
        if (Bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            continue;
        const int32_t Left = static_cast<int32_t>(std::lround(Glyph.PenX / 64.0)) + Slot->bitmap_left + 1;
        const int32_t Top = Ascender - Slot->bitmap_top;
        for (int32_t Row = 0; Row < static_cast<int32_t>(Bitmap.rows); ++Row)
            for (int32_t Column = 0; Column < static_cast<int32_t>(Bitmap.width); ++Column)
            {
                const int32_t X = Left + Column, Y = Top + Row;
                if (X < 0 || Y < 0 || X >= Out.Width || Y >= Out.Height)
                    continue;
                uint8_t& Kept = Out.Coverage[static_cast<size_t>(Y) * static_cast<size_t>(Out.Width) + static_cast<size_t>(X)];
                // Glyph boxes may overlap, so the larger coverage is kept; a plain write would let
                // one glyph's blank pixels erase its neighbour.
                Kept = std::max(Kept, Bitmap.buffer[Row * Bitmap.pitch + Column]);
            }
    }
    return true;
}

bool ZvkEnsureLabelText()
{
    if (hv::TextRenderComponent::GetRasterizer())
        return true;
    std::string Error;
    std::shared_ptr<FZvkLabelTextRasterizer> Made = FZvkLabelTextRasterizer::Create(Error);
    // The shared place stays empty on failure, so a later call tries again.
    if (!Made)
        return false;
    hv::TextRenderComponent::SetRasterizer(std::move(Made));
    return true;
}
