/*
 * Renders glyphs through FreeType on first use and packs them into two textures, one for coverage
 * and one for colour pictures. Find and FindColor ask their maps first, and only on a miss render,
 * reserve room on the shelves, upload and remember the place. A failed reservation sets that
 * page's full flag, which stops new glyphs until BeginFrame empties the page, so places handed out
 * earlier in the frame stay good. BeginFrame must run before the first Find, because it creates
 * the coverage texture and gives Texels its size.
 */
#include "Platform/Canvas/ZvkGlyphAtlas.h"

#include FT_GLYPH_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace hv
{
namespace
{
// A solid square larger than the filter's reach round its centre texel.
constexpr int32_t SolidSize = 5;
}

GlyphAtlas::~GlyphAtlas()
{
    // The stroker is made with the first outlined glyph, so it is still null when none was drawn.
    if (Stroker)
        FT_Stroker_Done(Stroker);
    // OpenGL ignores the texture name 0, so textures never made need no check, but the context
    // must still be current here.
    glDeleteTextures(1, &Texture);
    glDeleteTextures(1, &ColorTexture);
}

void GlyphAtlas::Clear()
{
    Texels.assign(static_cast<size_t>(Size) * Size + WordSlack, 0);
    // Texels 0 to 4 are filled both ways, so the point 2.5 that SolidTexelU and SolidTexelV name
    // has full coverage on every side and filtering there still reads 255.
    for (int32_t Row = 0; Row < SolidSize; ++Row)
        std::fill_n(Texels.begin() + static_cast<ptrdiff_t>(Row) * Size, SolidSize, uint8_t{255});
    if (!Texture)
        Texture = MakeCoverageTexture(Size, TextureHeight);
    // Only the top Size rows are uploaded; the text images and the scratch band further down the
    // texture are left as they are.
    WriteCoverage(Texture, 0, 0, Size, Size, Texels.data(), Size);
    Glyphs.clear();
    // The first shelf starts right of the solid square.
    Shelves.Reset(SolidSize);
    bFull = false;
    ++Generation;
}

// The texture is kept, and its old pixels stay until new pictures overwrite them. Remembered
// misses go too, so a glyph without a picture is tried once more.
void GlyphAtlas::ClearColor()
{
    ColorGlyphs.clear();
    ColorShelves.Reset(0);
    bColorFull = false;
}

void GlyphAtlas::BeginFrame()
{
    // Emptying waits for the start of a frame, since glyphs already handed out in the running one
    // still point at their places. The missing texture covers the very first call.
    if (!Texture || bFull)
        Clear();
    if (bColorFull)
        ClearColor();
}

// On true the caller owns OutBitmap and must release it with FT_Done_Glyph; on false there is
// nothing to release.
bool GlyphAtlas::Render(FontFace& Face, FT_UInt Glyph, int32_t OutlinePixels, FT_BitmapGlyph& OutBitmap)
{
    FT_Glyph Shape = nullptr;
    if (FT_Load_Glyph(Face.Get(), Glyph, FT_LOAD_DEFAULT) != 0 || FT_Get_Glyph(Face.Get()->glyph, &Shape) != 0)
        return false;
    // Only outlines can be stroked; a glyph that comes as a bitmap goes on without its ring.
    if (OutlinePixels > 0 && Shape->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        if (!Stroker)
            FT_Stroker_New(Shape->library, &Stroker);
        // The stroker takes its radius in 64ths of a pixel: an outline of 2 pixels is passed as
        // 128.
        FT_Stroker_Set(Stroker, OutlinePixels * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&Shape, Stroker, 1);
    }
    // The last argument frees the source shape on success and puts the bitmap in Shape; on failure
    // Shape is still the old glyph, which has to be freed here.
    if (FT_Glyph_To_Bitmap(&Shape, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
    {
        FT_Done_Glyph(Shape);
        return false;
    }
    OutBitmap = reinterpret_cast<FT_BitmapGlyph>(Shape);
    return true;
}

bool GlyphAtlas::Place(const FT_Bitmap& Bitmap, AtlasGlyph& OutGlyph)
{
    const int32_t Width = static_cast<int32_t>(Bitmap.width);
    const int32_t Height = static_cast<int32_t>(Bitmap.rows);
    int32_t X = 0;
    int32_t Y = 0;
    if (!Shelves.Reserve(Width, Height, X, Y))
        return false;
    // Rows are copied one at a time because the bitmap's pitch differs from the atlas's row
    // length. The copy goes into Texels first, as the upload reads from there.
    for (int32_t Row = 0; Row < Height; ++Row)
        std::copy_n(Bitmap.buffer + static_cast<ptrdiff_t>(Row) * Bitmap.pitch, Width, Texels.begin() + static_cast<ptrdiff_t>(Y + Row) * Size + X);
    WriteCoverage(Texture, X, Y, Width, Height, &Texels[static_cast<size_t>(Y) * Size + X], Size);
    OutGlyph.Width = Width;
    OutGlyph.Height = Height;
    OutGlyph.U0 = static_cast<float>(X) / Size;
    // U and V have different divisors because the texture is taller than wide: column 512 gives
    // 512 / 1024 = 0.5, row 512 gives 512 / 2560 = 0.2.
    OutGlyph.V0 = static_cast<float>(Y) / TextureHeight;
    OutGlyph.U1 = static_cast<float>(X + Width) / Size;
    OutGlyph.V1 = static_cast<float>(Y + Height) / TextureHeight;
    return true;
}

const AtlasGlyph* GlyphAtlas::Find(FontFace& Face, FT_UInt Glyph, int32_t OutlinePixels)
{
    const GlyphKey Key{Face.GetId(), Glyph, OutlinePixels};
    const auto Known = Glyphs.find(Key);
    if (Known != Glyphs.end())
        return &Known->second;
    if (bFull)
        return nullptr;
    FT_BitmapGlyph Bitmap = nullptr;
    if (!Render(Face, Glyph, OutlinePixels, Bitmap))
        return nullptr;
    AtlasGlyph Placed;
    Placed.Left = Bitmap->left;
    Placed.Top = Bitmap->top;
    // A glyph without ink reserves nothing and counts as placed, so it is remembered with zero
    // size and not rendered again.
    const bool bPlaced = Bitmap->bitmap.width == 0 || Bitmap->bitmap.rows == 0 || Place(Bitmap->bitmap, Placed);
    FT_Done_Glyph(reinterpret_cast<FT_Glyph>(Bitmap));
    if (!bPlaced)
    {
        // From here on even a smaller glyph that might still fit is refused, which also keeps the
        // problem from being noted more than once per filling.
        bFull = true;
        Problems.push_back("The glyph atlas is full; some text is left out for a frame.");
        return nullptr;
    }
    return &Glyphs.emplace(Key, Placed).first->second;
}

bool GlyphAtlas::RenderColor(FontFace& Face, FT_UInt Glyph, Image& OutPicture, int32_t& OutLeft, int32_t& OutTop)
{
    const FT_Face Loaded = Face.Get();
    if (!FT_HAS_COLOR(Loaded) || FT_Load_Glyph(Loaded, Glyph, FT_LOAD_COLOR) != 0)
        return false;
    // Bitmaps come as they are; colour layers over outlines are rendered.
    const FT_GlyphSlot Slot = Loaded->glyph;
    if (Slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(Slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    // A face with colour may still give a plain grey bitmap for some glyphs; those are left to be
    // drawn as coverage.
    if (Slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        return false;
    const double Scale = Face.GetBitmapScale();
    OutPicture = ScaleColorBitmap(Slot->bitmap.buffer, static_cast<int32_t>(Slot->bitmap.width), static_cast<int32_t>(Slot->bitmap.rows), Slot->bitmap.pitch, Scale);
    // The bearings shrink with the picture: at a scale of 0.25, a left bearing of 10 becomes 2.5
    // and rounds to 3.
    OutLeft = static_cast<int32_t>(std::lround(Slot->bitmap_left * Scale));
    OutTop = static_cast<int32_t>(std::lround(Slot->bitmap_top * Scale));
    return true;
}

const AtlasGlyph* GlyphAtlas::FindColor(FontFace& Face, FT_UInt Glyph)
{
    const GlyphKey Key{Face.GetId(), Glyph, 0};
    // An entry with bColor false is a remembered miss and is answered with null without rendering
    // again.
    if (const auto Known = ColorGlyphs.find(Key); Known != ColorGlyphs.end())
        return Known->second.bColor ? &Known->second : nullptr;
    if (bColorFull)
        return nullptr;
    Image Picture;
    int32_t Left = 0;
    int32_t Top = 0;
    if (!RenderColor(Face, Glyph, Picture, Left, Top))
    {
        ColorGlyphs.emplace(Key, AtlasGlyph{});
        return nullptr;
    }
    return AddColor(Key.Face, Glyph, Picture, Left, Top);
}

const AtlasGlyph* GlyphAtlas::AddColor(uint32_t FaceId, FT_UInt Glyph, const Image& Picture, int32_t Left, int32_t Top)
{
    AtlasGlyph Placed;
    Placed.Left = Left;
    Placed.Top = Top;
    Placed.bColor = true;
    // The pixel data must be exactly four bytes per pixel; otherwise the glyph is kept with zero
    // size and nothing is uploaded.
    const bool bInk = Picture.Width > 0 && Picture.Height > 0 && Picture.Rgba.size() == static_cast<size_t>(Picture.Width) * Picture.Height * 4;
    if (bInk)
    {
        int32_t X = 0;
        int32_t Y = 0;
        if (!ColorShelves.Reserve(Picture.Width, Picture.Height, X, Y))
        {
            bColorFull = true;
            Problems.push_back("The colour glyph page is full; some emoji are left out for a frame.");
            return nullptr;
        }
        if (!ColorTexture)
            ColorTexture = MakeColorTexture(ColorSize, ColorSize);
        WriteColor(ColorTexture, X, Y, Picture.Width, Picture.Height, Picture.Rgba.data());
        Placed.Width = Picture.Width;
        Placed.Height = Picture.Height;
        Placed.U0 = static_cast<float>(X) / ColorSize;
        Placed.V0 = static_cast<float>(Y) / ColorSize;
        Placed.U1 = static_cast<float>(X + Picture.Width) / ColorSize;
        Placed.V1 = static_cast<float>(Y + Picture.Height) / ColorSize;
    }
    // Assigning rather than emplacing lets a picture added from outside replace an entry already
    // there, a remembered miss included.
    return &(ColorGlyphs[GlyphKey{FaceId, Glyph, 0}] = Placed);
}
}
