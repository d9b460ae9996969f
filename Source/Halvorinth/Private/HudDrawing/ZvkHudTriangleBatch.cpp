/*
 * Gathers triangles and lines in linear colour and makes display copies for the canvas. A line is
 * stored twice: as a fan of triangles among the corners, and as a record that points at those
 * corners by index. Corner order must therefore survive the conversion, and both lists have to be
 * cleared together.
 */
#include "HudDrawing/ZvkHudTriangleBatch.h"

#include "HudDrawing/ZvkHudColor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
// Unlike a float comparison, comparing bits tells 0.0 from -0.0 and lets a NaN match itself.
bool SameChannelBits(const hv::LinearColor& A, const hv::LinearColor& B)
{
    return std::bit_cast<uint32_t>(A.R) == std::bit_cast<uint32_t>(B.R) && std::bit_cast<uint32_t>(A.G) == std::bit_cast<uint32_t>(B.G) &&
           std::bit_cast<uint32_t>(A.B) == std::bit_cast<uint32_t>(B.B);
}
}

void FZvkHudTriangleBatch::AddTriangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0,
                                       const hv::LinearColor& C1, const hv::LinearColor& C2)
{
    Corners.insert(Corners.end(), {{P0, C0}, {P1, C1}, {P2, C2}});
}

void FZvkHudTriangleBatch::AddLine(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, double Thickness)
{
    const double T = std::max(std::abs(Thickness), 0.01);
    // The signs follow the line's direction, so P[0] is the square's trailing corner at From and
    // P[3] its leading corner at To. From (30, 20) to (20, 20) at thickness 2, Hx is -1 and Hy is
    // 1, which puts P[0] at (31, 19) and P[3] at (19, 21).
    const double Hx = From.X <= To.X ? T / 2.0 : -T / 2.0;
    const double Hy = From.Y <= To.Y ? T / 2.0 : -T / 2.0;
    const hv::Vector2 P[6] = {{From.X - Hx, From.Y - Hy}, {From.X + Hx, From.Y - Hy}, {To.X + Hx, To.Y - Hy},
                              {To.X + Hx, To.Y + Hy},     {To.X - Hx, To.Y + Hy},     {From.X - Hx, From.Y + Hy}};
    // Read before the fan is appended; the count below then comes to 4 x 3 = 12.
    const size_t First = Corners.size();
    for (int I = 1; I <= 4; ++I)
        AddTriangle(P[0], P[I], P[I + 1], Colour, Colour, Colour);
    Lines.push_back({First, Corners.size() - First, From, To, T / 2.0, Colour});
}

std::vector<hv::CanvasCorner> FZvkHudTriangleBatch::ToDisplay() const
{
    // A copy, so the batch stays linear and can be converted again.
    std::vector<hv::CanvasCorner> Shown(Corners);
    // Neighbouring corners mostly share their colour, or differ in alpha
    // alone, which the encoding passes through: a colour is converted once
    // for a run of corners. An equal colour takes the neighbour's encoding
    // whole; the same channel bits under another alpha take its channels.
    hv::LinearColor Before;
    hv::LinearColor BeforeShown;
    // Keeps the first corner from matching Before's default, which was never encoded.
    bool bFirst = true;
    for (hv::CanvasCorner& Corner : Shown)
    {
        // Saved before the corner is overwritten: the next corner has to be compared with the
        // linear colour, not the encoded one.
        const hv::LinearColor Linear = Corner.Color;
        if (!bFirst && Linear == Before)
            Corner.Color = BeforeShown;
        else if (!bFirst && SameChannelBits(Linear, Before))
            Corner.Color = {BeforeShown.R, BeforeShown.G, BeforeShown.B, Linear.A};
        else
            Corner.Color = ZvkHudToDisplay(Linear);
        Before = Linear;
        BeforeShown = Corner.Color;
        bFirst = false;
    }
    return Shown;
}

std::vector<hv::CanvasSweptLine> FZvkHudTriangleBatch::LinesToDisplay() const
{
    std::vector<hv::CanvasSweptLine> Shown(Lines);
    for (hv::CanvasSweptLine& Line : Shown)
        Line.Color = ZvkHudToDisplay(Line.Color);
    return Shown;
}
