#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace hv::test
{
// A glyph as FreeType renders it from a font file at a pixel size, hinted
// as the painter's atlas renders it: its coverage rows and where they sit
// from the pen on the baseline, with the font's ascent (its ascender in
// font units, scaled and rounded to the pixel) and line height. Empty when
// the file or the glyph does not render.
struct RenderedGlyph
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Rows = 0;
    std::vector<uint8_t> Coverage;
    int32_t Ascent = 0;
    int32_t Line = 0;
    // The pen's step to the next glyph, hinted to whole pixels as the glyph is.
    int32_t Advance = 0;
    uint8_t At(int32_t Column, int32_t Row) const { return Coverage[static_cast<size_t>(Row * Width + Column)]; }
};

inline RenderedGlyph RenderGlyph(const std::string& File, char32_t Code, int32_t Pixels)
{
    RenderedGlyph Made;
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    if (FT_Init_FreeType(&Library) != 0)
        return Made;
    if (FT_New_Face(Library, File.c_str(), 0, &Face) == 0 && FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(Pixels)) == 0 &&
        FT_Load_Glyph(Face, FT_Get_Char_Index(Face, Code), FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(Face->glyph, FT_RENDER_MODE_NORMAL) == 0)
    {
        const FT_Bitmap& Bitmap = Face->glyph->bitmap;
        Made.Left = Face->glyph->bitmap_left;
        Made.Top = Face->glyph->bitmap_top;
        Made.Width = static_cast<int32_t>(Bitmap.width);
        Made.Rows = static_cast<int32_t>(Bitmap.rows);
        for (int32_t Row = 0; Row < Made.Rows; ++Row)
            Made.Coverage.insert(Made.Coverage.end(), Bitmap.buffer + Row * Bitmap.pitch, Bitmap.buffer + Row * Bitmap.pitch + Made.Width);
        Made.Ascent = static_cast<int32_t>(std::lround(static_cast<double>(Face->ascender) * Pixels / Face->units_per_EM));
        Made.Line = static_cast<int32_t>(Face->size->metrics.height >> 6);
        Made.Advance = static_cast<int32_t>((Face->glyph->advance.x + 32) >> 6);
    }
    if (Face)
        FT_Done_Face(Face);
    FT_Done_FreeType(Library);
    return Made;
}
}
