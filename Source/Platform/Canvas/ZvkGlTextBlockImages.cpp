/*
 * Joins the glyph coverage of a whole text into one image on the CPU, then writes it to a shelf in
 * the atlas's texture and returns a single quad for it. BeginFrame has to run before the frame's
 * Compose calls, as it alone empties a full square or follows a new atlas texture. Once a
 * reservation fails, Compose refuses everything until then.
 */
#include "Platform/Canvas/ZvkGlTextBlockImages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hv
{
namespace
{
// Taller texts are rare and would use up shelves fast.
constexpr int32_t TallestImage = 256;

int32_t AtlasTexel(float Coordinate, int32_t Extent)
{
    // The product may land just under a whole texel, as floats are inexact: 36.9999 has to give
    // 37, not 36.
    return static_cast<int32_t>(std::lround(Coordinate * Extent));
}
}

void GlTextBlockImages::Clear(GLuint AtlasTexture)
{
    // Later images write only their own W by H texels, so the gaps between them are empty only
    // because of this write.
    const std::vector<uint8_t> Empty(static_cast<size_t>(Size) * Size, 0);
    Texture = AtlasTexture;
    WriteCoverage(Texture, 0, GlyphAtlas::ImagesTop, Size, Size, Empty.data(), Size);
    Shelves.Reset(0);
    bFull = false;
    ++Generation;
}

void GlTextBlockImages::BeginFrame(const GlyphAtlas& Glyphs)
{
    if (Texture != Glyphs.GetTexture() || bFull)
        Clear(Glyphs.GetTexture());
}

bool GlTextBlockImages::Compose(const std::vector<TextBlockQuad>& Quads, const GlyphAtlas& Glyphs, TextBlockQuad& OutImage)
{
    if (bFull || Quads.empty())
        return false;
    int32_t X0 = std::numeric_limits<int32_t>::max();
    int32_t Y0 = X0;
    int32_t X1 = std::numeric_limits<int32_t>::min();
    int32_t Y1 = X1;
    for (const TextBlockQuad& Quad : Quads)
    {
        X0 = std::min(X0, Quad.X0);
        Y0 = std::min(Y0, Quad.Y0);
        X1 = std::max(X1, Quad.X1);
        Y1 = std::max(Y1, Quad.Y1);
    }
    const int64_t Width = static_cast<int64_t>(X1) - X0;
    const int64_t Height = static_cast<int64_t>(Y1) - Y0;
    // A height of 256 still passes, while a width equal to Size does not. The 64-bit differences
    // cannot overflow, whatever the corners are.
    if (Width <= 0 || Height <= 0 || Width >= Size || Height > TallestImage)
        return false;
    const int32_t W = static_cast<int32_t>(Width);
    const int32_t H = static_cast<int32_t>(Height);
    Composed.assign(static_cast<size_t>(W) * H, 0);
    const uint8_t* Source = Glyphs.GetTexels();
    for (const TextBlockQuad& Quad : Quads)
    {
        const int32_t FromX = AtlasTexel(Quad.U0, GlyphAtlas::Size);
        const int32_t FromY = AtlasTexel(Quad.V0, GlyphAtlas::TextureHeight);
        for (int32_t Row = 0; Row < Quad.Y1 - Quad.Y0; ++Row)
        {
            const uint8_t* From = Source + static_cast<ptrdiff_t>(FromY + Row) * GlyphAtlas::Size + FromX;
            uint8_t* To = Composed.data() + static_cast<ptrdiff_t>(Quad.Y0 - Y0 + Row) * W + (Quad.X0 - X0);
            for (int32_t Column = 0; Column < Quad.X1 - Quad.X0; ++Column)
            {
                if (From[Column] == 0)
                    continue;
                // Found before a shelf is reserved, so a refused text takes no room in the square.
                if (To[Column] != 0)
                    return false;
                To[Column] = From[Column];
            }
        }
    }
    int32_t X = 0;
    int32_t Y = 0;
    if (!Shelves.Reserve(W, H, X, Y))
    {
        bFull = true;
        return false;
    }
    const int32_t Row = GlyphAtlas::ImagesTop + Y;
    WriteCoverage(Texture, X, Row, W, H, Composed.data(), W);
    constexpr float Rows = GlyphAtlas::TextureHeight;
    OutImage = {X0, Y0, X1, Y1, static_cast<float>(X) / Size, static_cast<float>(Row) / Rows, static_cast<float>(X + W) / Size,
                static_cast<float>(Row + H) / Rows};
    return true;
}
}
