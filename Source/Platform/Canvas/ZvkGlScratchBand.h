#pragma once

#include "Platform/Canvas/ZvkCoverageTexture.h"
#include "Platform/Canvas/ZvkGlyphAtlas.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace hv
{
// The rows of the glyph atlas's texture below the texts' images, for
// coverage composed anew every frame (a speed, a timer). Areas are taken
// in shelves, written on the CPU and uploaded together before the frame is
// drawn. A paint goes on from where the last one stopped, even in the same
// frame, so that it does not rewrite texels an earlier one drew. The band
// starts again at the top once it is full: when a paint found no room, or
// when what is left would not hold as much as the last paint took, which
// would otherwise leave a paint every few frames drawn item by item.
class GlScratchBand
{
public:
    static constexpr int32_t Width = GlyphAtlas::Size;
    static constexpr int32_t Rows = GlyphAtlas::ScratchRows;

    // A word of texels more than the rows, for writers that take whole words.
    GlScratchBand() : Texels(static_cast<size_t>(Width) * Rows + GlyphAtlas::WordSlack, 0) {}

    // Before the paint's first Reserve.
    void BeginPaint(GLuint AtlasTexture);
    // The cleared area of AreaWidth by AreaHeight texels, rows Width apart,
    // at OutX, OutY of the band; null when there is no room left.
    uint8_t* Reserve(int32_t AreaWidth, int32_t AreaHeight, int32_t& OutX, int32_t& OutY);
    // Uploads what the paint wrote, in one call, before anything is drawn.
    void Upload();
    // Changes whenever the band starts again at the top: areas reserved
    // before no longer hold.
    uint32_t GetGeneration() const { return Generation; }

    // Where the band's X, Y lies in the atlas's texture coordinates.
    static float U(int32_t X) { return static_cast<float>(X) / GlyphAtlas::Size; }
    static float V(int32_t Y) { return static_cast<float>(GlyphAtlas::ScratchTop + Y) / GlyphAtlas::TextureHeight; }

private:
    GLuint Texture = 0;
    // Empty texels between areas: nothing of a neighbour is ever sampled.
    CoverageShelves Shelves{Width, Rows, 1};
    bool bFull = false;
    uint32_t Generation = 0;
    int32_t PaintFirstRow = 0;
    int32_t LastPaintRows = 0;
    std::vector<uint8_t> Texels;
    // The texels written since the last upload: rows from FirstRow to
    // EndRow, columns from FirstColumn to EndColumn.
    int32_t FirstRow = Rows;
    int32_t EndRow = 0;
    int32_t FirstColumn = Width;
    int32_t EndColumn = 0;
};
}
