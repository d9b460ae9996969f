#pragma once

#include "Platform/Canvas/ZvkGlScratchBand.h"
#include "Platform/Canvas/ZvkGlTextBlockImages.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <span>
#include <vector>

namespace hv
{
// Ink of a canvas item on whole screen pixels: the texels of a glyph in the
// atlas (rows GlyphAtlas::Size apart), or, when Texels is null, full
// coverage (a rectangle whose pixels are plain).
struct CoveragePiece
{
    int32_t X0 = 0;
    int32_t Y0 = 0;
    int32_t X1 = 0;
    int32_t Y1 = 0;
    const uint8_t* Texels = nullptr;
};

// The pixels of the rectangle from X, Y of W by H, as the GL canvas draws
// it, when each of its edges lies well away from pixel centres: then its
// pixels are exactly those whose centres lie inside, whatever the
// rasteriser's rule for a centre on an edge. False when an edge is near a
// centre, or the rectangle is empty, turned inside out or far off screen.
bool PlainRectPixels(double X, double Y, double W, double H, CoveragePiece& Out);

// The colours an item inks with; an item without outline pieces has no
// outline to match.
struct CoverageInk
{
    LinearColor Fill;
    LinearColor Outline;
    int32_t OutlinePixels = 0;
};

// The two quads a composed run draws in place of its items': every outline,
// then every fill, in the scratch band, over the run's box from its top
// left.
struct ComposedRun
{
    bool bOutlines = false;
    TextBlockQuad Outlines;
    TextBlockQuad Fills;
};

enum class RunComposing : uint8_t
{
    Composed,
    // Composed, some pixel would blend otherwise than item by item.
    Inexact,
    NoRoom,
};

// Consecutive canvas items of one ink, drawn as coverage, composed on the
// CPU into one image of their outlines and one of their fills. Drawn item by
// item, each item blends its outline and then its fill; composed, all
// outlines blend before all fills. That gives the same pixels only while no
// pixel gets outline ink twice, none gets fill ink twice, and no outline
// falls on the fill of an earlier item: Compose refuses otherwise, and the
// run is drawn item by item.
class GlCoverageRun
{
public:
    // A run's box stays small: its quads' fragments cover all of it.
    static constexpr int32_t MostWidth = 512;
    static constexpr int32_t MostHeight = 128;

    // False, with the run unchanged, when the item's ink differs from the
    // run's or the run's box would grow past the limits.
    bool Add(const CoverageInk& Ink, std::span<const CoveragePiece> Outline, std::span<const CoveragePiece> Fill);
    const CoverageInk& GetInk() const { return Ink; }
    RunComposing Compose(GlScratchBand& Band, ComposedRun& Out) const;
    void Clear();
    int32_t GetLeft() const { return X0; }
    int32_t GetTop() const { return Y0; }
    // What the composed images depend on: the items' outline and fill
    // pieces in order, from the box's top left, and the texels they read.
    void WriteShape(std::vector<int64_t>& Out) const;

private:
    struct Member
    {
        size_t FirstPiece = 0;
        size_t OutlinePieces = 0;
        size_t FillPieces = 0;
    };

    std::vector<CoveragePiece> Pieces;
    std::vector<Member> Members;
    CoverageInk Ink;
    bool bOutlined = false;
    int32_t X0 = 0;
    int32_t Y0 = 0;
    int32_t X1 = 0;
    int32_t Y1 = 0;
};
}
