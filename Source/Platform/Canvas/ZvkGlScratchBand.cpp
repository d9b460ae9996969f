/*
 * Hands out zeroed areas in a CPU copy of the band and tracks one rectangle around all of them,
 * which goes to the texture in a single call. A paint runs BeginPaint, then its Reserve calls,
 * then Upload.
 */
#include "Platform/Canvas/ZvkGlScratchBand.h"

#include <algorithm>
#include <cstring>

namespace hv
{
void GlScratchBand::BeginPaint(GLuint AtlasTexture)
{
    const int32_t Used = Shelves.GetUsedRows();
    LastPaintRows = Used - PaintFirstRow;
    // If the last paint took 100 rows and 80 are left, the band starts again now, before this
    // paint holds areas in it.
    if (Texture != AtlasTexture || bFull || Rows - Used < LastPaintRows)
    {
        Texture = AtlasTexture;
        Shelves.Reset(0);
        bFull = false;
        ++Generation;
    }
    PaintFirstRow = Shelves.GetUsedRows();
}

uint8_t* GlScratchBand::Reserve(int32_t AreaWidth, int32_t AreaHeight, int32_t& OutX, int32_t& OutY)
{
    if (bFull || AreaWidth <= 0 || AreaHeight <= 0)
        return nullptr;
    if (!Shelves.Reserve(AreaWidth, AreaHeight, OutX, OutY))
    {
        // Later areas are refused too, even ones that would fit, until BeginPaint resets the
        // shelves.
        bFull = true;
        return nullptr;
    }
    uint8_t* Area = Texels.data() + static_cast<ptrdiff_t>(OutY) * Width + OutX;
    for (int32_t Row = 0; Row < AreaHeight; ++Row)
        std::memset(Area + static_cast<ptrdiff_t>(Row) * Width, 0, static_cast<size_t>(AreaWidth));
    FirstRow = std::min(FirstRow, OutY);
    EndRow = std::max(EndRow, OutY + AreaHeight);
    FirstColumn = std::min(FirstColumn, OutX);
    EndColumn = std::max(EndColumn, OutX + AreaWidth);
    return Area;
}

void GlScratchBand::Upload()
{
    if (EndRow <= FirstRow)
        return;
    WriteCoverage(Texture, FirstColumn, GlyphAtlas::ScratchTop + FirstRow, EndColumn - FirstColumn, EndRow - FirstRow,
                  Texels.data() + static_cast<ptrdiff_t>(FirstRow) * Width + FirstColumn, Width);
    FirstRow = Rows;
    FirstColumn = Width;
    EndRow = EndColumn = 0;
}
}
