#include "Canvas/ZvkGlCoverageRun.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace hv
{
namespace
{
static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

constexpr uint64_t LowSeven = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t HighBits = 0x8080808080808080ull;

// The high bit of every byte that is not zero.
uint64_t InkedBytes(uint64_t Word)
{
    return (((Word & LowSeven) + LowSeven) | Word) & HighBits;
}

uint64_t Load(const uint8_t* At)
{
    uint64_t Word = 0;
    std::memcpy(&Word, At, sizeof(Word));
    return Word;
}

void Store(uint8_t* At, uint64_t Word)
{
    std::memcpy(At, &Word, sizeof(Word));
}

// A row of full coverage as wide as a run may be, and a word more for the
// last word's reach.
const std::array<uint8_t, GlCoverageRun::MostWidth + 8> FullRow = [] {
    std::array<uint8_t, GlCoverageRun::MostWidth + 8> Row{};
    Row.fill(255);
    return Row;
}();

// Writes Width texels of From over To; false when a texel inked in From is
// inked already in To or in Under (when given), where blending the two in
// either order would differ. Whole words throughout: the last one reaches
// past Width, but only From's bytes within it count, and the bytes of To
// past Width are written back as they were. The atlas's and the band's
// texels hold a word more than their rows, so no word leaves them.
bool MergeRow(uint8_t* To, const uint8_t* From, int32_t Width, const uint8_t* Under)
{
    for (int32_t Column = 0; Column < Width; Column += 8)
    {
        const int32_t Left = Width - Column;
        const uint64_t Kept = Left >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * Left)) - 1;
        const uint64_t Ink = Load(From + Column) & Kept;
        if (Ink == 0)
            continue;
        const uint64_t Held = Load(To + Column);
        const uint64_t Inked = InkedBytes(Ink);
        if ((Inked & InkedBytes(Held)) != 0 || (Under && (Inked & InkedBytes(Load(Under + Column))) != 0))
            return false;
        Store(To + Column, Held | Ink);
    }
    return true;
}
}

bool PlainRectPixels(double X, double Y, double W, double H, CoveragePiece& Out)
{
    // Past 1/64 of a pixel, the float corners and the rasteriser's
    // sub-pixel steps cannot move an edge across a centre.
    constexpr double Margin = 1.0 / 64.0;
    constexpr double Farthest = 1 << 20;
    int32_t Pixels[4] = {};
    const double Edges[4] = {X, Y, X + W, Y + H};
    for (int32_t Each = 0; Each < 4; ++Each)
    {
        // The corners reach the GPU as floats.
        const double Edge = static_cast<float>(Edges[Each]);
        if (!(std::abs(Edge) < Farthest))
            return false;
        const double FromCentre = Edge - 0.5 - std::round(Edge - 0.5);
        if (std::abs(FromCentre) <= Margin)
            return false;
        // The first pixel whose centre lies past the edge.
        Pixels[Each] = static_cast<int32_t>(std::floor(Edge + 0.5));
    }
    if (Pixels[2] <= Pixels[0] || Pixels[3] <= Pixels[1])
        return false;
    Out = {Pixels[0], Pixels[1], Pixels[2], Pixels[3], nullptr};
    return true;
}

bool GlCoverageRun::Add(const CoverageInk& ItemInk, std::span<const CoveragePiece> Outline, std::span<const CoveragePiece> Fill)
{
    if (Outline.empty() && Fill.empty())
        return false;
    int32_t NewX0 = Count ? X0 : INT32_MAX;
    int32_t NewY0 = Count ? Y0 : INT32_MAX;
    int32_t NewX1 = Count ? X1 : INT32_MIN;
    int32_t NewY1 = Count ? Y1 : INT32_MIN;
    for (const std::span<const CoveragePiece> Part : {Outline, Fill})
    {
        for (const CoveragePiece& Piece : Part)
        {
            NewX0 = std::min(NewX0, Piece.X0);
            NewY0 = std::min(NewY0, Piece.Y0);
            NewX1 = std::max(NewX1, Piece.X1);
            NewY1 = std::max(NewY1, Piece.Y1);
        }
    }
    if (static_cast<int64_t>(NewX1) - NewX0 > MostWidth || static_cast<int64_t>(NewY1) - NewY0 > MostHeight)
        return false;
    const bool bItemOutlined = !Outline.empty();
    if (Count)
    {
        if (!(ItemInk.Fill == Ink.Fill))
            return false;
        if (bItemOutlined && bOutlined && !(ItemInk.Outline == Ink.Outline && ItemInk.OutlinePixels == Ink.OutlinePixels))
            return false;
    }
    if (!Count || (bItemOutlined && !bOutlined))
        Ink = ItemInk;
    bOutlined = bOutlined || bItemOutlined;
    X0 = NewX0;
    Y0 = NewY0;
    X1 = NewX1;
    Y1 = NewY1;
    Members.push_back({Pieces.size(), Outline.size(), Fill.size()});
    Pieces.insert(Pieces.end(), Outline.begin(), Outline.end());
    Pieces.insert(Pieces.end(), Fill.begin(), Fill.end());
    ++Count;
    return true;
}

void GlCoverageRun::Clear()
{
    Pieces.clear();
    Members.clear();
    Count = 0;
    bOutlined = false;
}

bool GlCoverageRun::Compose(GlScratchBand& Band, ComposedRun& Out) const
{
    if (!Count)
        return false;
    const int32_t W = X1 - X0;
    const int32_t H = Y1 - Y0;
    // The outlines' image above the fills', a row apart.
    const int32_t FillsRow = bOutlined ? H + 1 : 0;
    int32_t BandX = 0;
    int32_t BandY = 0;
    uint8_t* Area = Band.Reserve(W, FillsRow + H, BandX, BandY);
    if (!Area)
        return false;
    uint8_t* const Fills = Area + static_cast<ptrdiff_t>(FillsRow) * GlScratchBand::Width;
    const auto Merge = [&](const CoveragePiece& Piece, uint8_t* Image, const uint8_t* Under) {
        const int32_t Width = Piece.X1 - Piece.X0;
        for (int32_t Row = 0; Row < Piece.Y1 - Piece.Y0; ++Row)
        {
            const ptrdiff_t At = static_cast<ptrdiff_t>(Piece.Y0 - Y0 + Row) * GlScratchBand::Width + (Piece.X0 - X0);
            const uint8_t* From = Piece.Texels ? Piece.Texels + static_cast<ptrdiff_t>(Row) * GlyphAtlas::Size : FullRow.data();
            if (!MergeRow(Image + At, From, Width, Under ? Under + At : nullptr))
                return false;
        }
        return true;
    };
    for (const Member& Each : Members)
    {
        const CoveragePiece* Piece = Pieces.data() + Each.FirstPiece;
        for (size_t Outline = 0; Outline < Each.OutlinePieces; ++Outline)
        {
            if (!Merge(*Piece++, Area, Fills))
                return false;
        }
        for (size_t Fill = 0; Fill < Each.FillPieces; ++Fill)
        {
            if (!Merge(*Piece++, Fills, nullptr))
                return false;
        }
    }
    const auto Quad = [&](int32_t Row) {
        return TextBlockQuad{X0, Y0, X1, Y1, GlScratchBand::U(BandX), GlScratchBand::V(BandY + Row), GlScratchBand::U(BandX + W),
                             GlScratchBand::V(BandY + Row + H)};
    };
    Out.bOutlines = bOutlined;
    Out.Outlines = Quad(0);
    Out.Fills = Quad(FillsRow);
    return true;
}
}
