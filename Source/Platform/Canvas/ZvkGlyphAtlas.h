#pragma once

#include "Platform/Canvas/ZvkColorGlyphs.h"
#include "Platform/Canvas/ZvkCoverageTexture.h"
#include "Platform/Canvas/ZvkFontFaces.h"

#include <epoxy/gl.h>
#include FT_STROKER_H

#include <string>
#include <unordered_map>
#include <vector>

namespace hv
{
// Where a glyph's coverage lies in the atlas and how it sits on the pen:
// Left and Top from the pen position on the baseline, in pixels (Top up).
struct AtlasGlyph
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    float U0 = 0.0f;
    float V0 = 0.0f;
    float U1 = 0.0f;
    float V1 = 0.0f;
    // In the colour page (GetColorTexture), drawn untinted.
    bool bColor = false;
};

// The top square of a single-channel texture of rendered glyphs (coverage
// in red), filled in shelves as glyphs are first drawn; an outlined glyph
// is the ring the FreeType stroker draws around the outline. When it fills
// up, further glyphs are left out for the frame and it starts empty the
// next one. The square below is the texts' images' (GlTextBlockImages),
// and the band below that holds the runs of items composed anew each frame
// (GlScratchBand): glyphs, whole texts and runs read one texture, and so
// share draw calls.
class GlyphAtlas
{
public:
    static constexpr int32_t Size = 1024;
    static constexpr int32_t ColorSize = 1024;
    // The first row of the texts' images.
    static constexpr int32_t ImagesTop = Size;
    // The first row of the scratch band, and its rows.
    static constexpr int32_t ScratchTop = 2 * Size;
    static constexpr int32_t ScratchRows = 512;
    static constexpr int32_t TextureHeight = ScratchTop + ScratchRows;
    // The centre of the solid block in the atlas's top left corner.
    static constexpr float SolidTexelU = 2.5f / Size;
    static constexpr float SolidTexelV = 2.5f / TextureHeight;
    static constexpr size_t WordSlack = 8;

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void BeginFrame();
    // Null when the glyph cannot be rendered or no longer fits; a glyph
    // without ink (a space) has a zero size.
    const AtlasGlyph* Find(FontFace& Face, FT_UInt Glyph, int32_t OutlinePixels);
    GLuint GetTexture() const { return Texture; }
    // The glyph's colour picture, scaled by its face's bitmap scale, in the
    // colour page; null when the glyph has none (it is drawn as coverage),
    // cannot be rendered or no longer fits.
    const AtlasGlyph* FindColor(FontFace& Face, FT_UInt Glyph);
    // What FindColor keeps once a glyph is rendered: Picture placed for the
    // face's glyph, Left and Top as for Find. Null when it no longer fits.
    const AtlasGlyph* AddColor(uint32_t FaceId, FT_UInt Glyph, const Image& Picture, int32_t Left, int32_t Top);
    // 0 until a colour glyph is placed.
    GLuint GetColorTexture() const { return ColorTexture; }
    // A texel of full coverage: plain shapes drawn through it share the
    // glyphs' batch instead of breaking it.
    float SolidU() const { return SolidTexelU; }
    float SolidV() const { return SolidTexelV; }
    // The texture's coverage as uploaded, Size texels a row: texts compose
    // their images from it without reading the texture back. A word of
    // texels more follows the last row, for readers that take whole words.
    const uint8_t* GetTexels() const { return Texels.data(); }
    const std::vector<std::string>& GetProblems() const { return Problems; }
    // Changes whenever the atlas starts empty: places remembered from before
    // no longer hold.
    uint32_t GetGeneration() const { return Generation; }

private:
    bool Render(FontFace& Face, FT_UInt Glyph, int32_t OutlinePixels, FT_BitmapGlyph& OutBitmap);
    bool Place(const FT_Bitmap& Bitmap, AtlasGlyph& OutGlyph);
    void Clear();
    bool RenderColor(FontFace& Face, FT_UInt Glyph, Image& OutPicture, int32_t& OutLeft, int32_t& OutTop);
    void ClearColor();

    GLuint Texture = 0;
    FT_Stroker Stroker = nullptr;
    struct GlyphKey
    {
        uint32_t Face = 0;
        FT_UInt Glyph = 0;
        int32_t OutlinePixels = 0;
        friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
    };
    struct GlyphKeyHash
    {
        size_t operator()(const GlyphKey& Key) const
        {
            return std::hash<uint64_t>()((static_cast<uint64_t>(Key.Face) << 32 | Key.Glyph) * 31u + static_cast<uint32_t>(Key.OutlinePixels));
        }
    };
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> Glyphs;
    std::vector<uint8_t> Texels;
    CoverageShelves Shelves{Size, 1};
    bool bFull = false;
    // Glyphs looked for in colour, those without a picture among them
    // (bColor false), so that each is rendered once.
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> ColorGlyphs;
    GLuint ColorTexture = 0;
    CoverageShelves ColorShelves{ColorSize, 1};
    bool bColorFull = false;
    uint32_t Generation = 0;
    std::vector<std::string> Problems;
};
}
