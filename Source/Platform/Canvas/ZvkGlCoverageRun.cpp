#include "Platform/Canvas/ZvkGlCoverageRun.h"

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
    constexpr float Margin = 1.0f / 64.0f;
    constexpr float Farthest = 1 << 20;
    int32_t Pixels[4] = {};
    const double Edges[4] = {X, Y, X + W, Y + H};
    for (int32_t Each = 0; Each < 4; ++Each)
    {
        // The corners reach the GPU as floats; past a centre by Fraction.
        const float Edge = static_cast<float>(Edges[Each]);
        if (!(std::abs(Edge) < Farthest))
            return false;
        const float FromCentre = Edge - 0.5f;
        const int32_t Truncated = static_cast<int32_t>(FromCentre);
        const int32_t Below = Truncated - (FromCentre < static_cast<float>(Truncated) ? 1 : 0);
        const float Fraction = FromCentre - static_cast<float>(Below);
        if (Fraction <= Margin || Fraction >= 1.0f - Margin)
            return false;
        // The first pixel whose centre lies past the edge.
        Pixels[Each] = Below + 1;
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
    const bool bFirst = Members.empty();
    int32_t NewX0 = bFirst ? INT32_MAX : X0;
    int32_t NewY0 = bFirst ? INT32_MAX : Y0;
    int32_t NewX1 = bFirst ? INT32_MIN : X1;
    int32_t NewY1 = bFirst ? INT32_MIN : Y1;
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
    if (!bFirst)
    {
        if (!(ItemInk.Fill == Ink.Fill))
            return false;
        if (bItemOutlined && bOutlined && !(ItemInk.Outline == Ink.Outline && ItemInk.OutlinePixels == Ink.OutlinePixels))
            return false;
    }
    if (bFirst || (bItemOutlined && !bOutlined))
        Ink = ItemInk;
    bOutlined = bOutlined || bItemOutlined;
    X0 = NewX0;
    Y0 = NewY0;
    X1 = NewX1;
    Y1 = NewY1;
    Members.push_back({Pieces.size(), Outline.size(), Fill.size()});
    Pieces.insert(Pieces.end(), Outline.begin(), Outline.end());
    Pieces.insert(Pieces.end(), Fill.begin(), Fill.end());
    return true;
}

void GlCoverageRun::Clear()
{
    Pieces.clear();
    Members.clear();
    bOutlined = false;
}

void GlCoverageRun::WriteShape(std::vector<int64_t>& Out) const
{
    Out.clear();
    for (const Member& Each : Members)
    {
        Out.push_back(static_cast<int64_t>(Each.OutlinePieces) << 32 | static_cast<int64_t>(Each.FillPieces));
        for (size_t Index = Each.FirstPiece; Index < Each.FirstPiece + Each.OutlinePieces + Each.FillPieces; ++Index)
        {
            const CoveragePiece& Piece = Pieces[Index];
            // Offsets within a box fit 16 bits each.
            Out.push_back(static_cast<int64_t>(Piece.X0 - X0) << 48 | static_cast<int64_t>(Piece.Y0 - Y0) << 32 | static_cast<int64_t>(Piece.X1 - X0) << 16 |
                          static_cast<int64_t>(Piece.Y1 - Y0));
            Out.push_back(static_cast<int64_t>(reinterpret_cast<uintptr_t>(Piece.Texels)));
        }
    }
}

RunComposing GlCoverageRun::Compose(GlScratchBand& Band, ComposedRun& Out) const
{
    if (Members.empty())
        return RunComposing::Inexact;
    const int32_t W = X1 - X0;
    const int32_t H = Y1 - Y0;
    // The outlines' image above the fills', a row apart.
    const int32_t FillsRow = bOutlined ? H + 1 : 0;
    int32_t BandX = 0;
    int32_t BandY = 0;
    uint8_t* Area = Band.Reserve(W, FillsRow + H, BandX, BandY);
    if (!Area)
        return RunComposing::NoRoom;
    uint8_t* const Fills = Area + static_cast<ptrdiff_t>(FillsRow) * GlScratchBand::Width;
    // A piece whose rectangle meets none that could share a pixel with it
    // is copied as it is; the others are checked texel by texel.
    const auto Merge = [&](const CoveragePiece& Piece, uint8_t* Image, const uint8_t* Under, bool bAlone) {
        const int32_t Width = Piece.X1 - Piece.X0;
        for (int32_t Row = 0; Row < Piece.Y1 - Piece.Y0; ++Row)
        {
            const ptrdiff_t At = static_cast<ptrdiff_t>(Piece.Y0 - Y0 + Row) * GlScratchBand::Width + (Piece.X0 - X0);
            const uint8_t* From = Piece.Texels ? Piece.Texels + static_cast<ptrdiff_t>(Row) * GlyphAtlas::Size : FullRow.data();
            if (bAlone)
                std::memcpy(Image + At, From, static_cast<size_t>(Width));
            else if (!MergeRow(Image + At, From, Width, Under ? Under + At : nullptr))
                return false;
        }
        return true;
    };
    const auto Meet = [](const CoveragePiece& A, const CoveragePiece& B) { return A.X0 < B.X1 && B.X0 < A.X1 && A.Y0 < B.Y1 && B.Y0 < A.Y1; };
    // Whether Piece meets an outline (bOutlines) or a fill among the pieces
    // of the members before Last, and of Last's before Piece.
    const auto MeetsEarlier = [&](const CoveragePiece& Piece, size_t Last, bool bOutlines) {
        for (size_t Index = 0; Index <= Last; ++Index)
        {
            const Member& Earlier = Members[Index];
            const size_t First = Earlier.FirstPiece + (bOutlines ? 0 : Earlier.OutlinePieces);
            const size_t End = bOutlines ? Earlier.FirstPiece + Earlier.OutlinePieces : Earlier.FirstPiece + Earlier.OutlinePieces + Earlier.FillPieces;
            for (size_t Other = First; Other < End && &Pieces[Other] != &Piece; ++Other)
            {
                if (Meet(Piece, Pieces[Other]))
                    return true;
            }
        }
        return false;
    };
    for (size_t Index = 0; Index < Members.size(); ++Index)
    {
        const Member& Each = Members[Index];
        const CoveragePiece* Piece = Pieces.data() + Each.FirstPiece;
        for (size_t Outline = 0; Outline < Each.OutlinePieces; ++Outline, ++Piece)
        {
            // Under the fills of the members before this one.
            const bool bAlone = !MeetsEarlier(*Piece, Index, true) && (Index == 0 || !MeetsEarlier(*Piece, Index - 1, false));
            if (!Merge(*Piece, Area, Fills, bAlone))
                return RunComposing::Inexact;
        }
        for (size_t Fill = 0; Fill < Each.FillPieces; ++Fill, ++Piece)
        {
            if (!Merge(*Piece, Fills, nullptr, !MeetsEarlier(*Piece, Index, false)))
                return RunComposing::Inexact;
        }
    }
    const auto Quad = [&](int32_t Row) {
        return TextBlockQuad{0, 0, W, H, GlScratchBand::U(BandX), GlScratchBand::V(BandY + Row), GlScratchBand::U(BandX + W),
                             GlScratchBand::V(BandY + Row + H)};
    };
    Out.bOutlines = bOutlined;
    Out.Outlines = Quad(0);
    Out.Fills = Quad(FillsRow);
    return RunComposing::Composed;
}
}
