#include "HudDrawing/ZvkHudTriangleBatch.h"

#include "HudDrawing/ZvkHudColor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
bool SameChannelBits(const hv::LinearColor& A, const hv::LinearColor& B)
{
    return std::bit_cast<uint32_t>(A.R) == std::bit_cast<uint32_t>(B.R) && std::bit_cast<uint32_t>(A.G) == std::bit_cast<uint32_t>(B.G) &&
           std::bit_cast<uint32_t>(A.B) == std::bit_cast<uint32_t>(B.B);
}
}

void FZvkHudTriangleBatch::AddTriangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0,
                                       const hv::LinearColor& C1, const hv::LinearColor& C2)
{
    // Most batches hold a few dozen triangles: they start with room for
    // that many rather than growing by doubling from one.
    constexpr size_t FirstRoom = 48 * 3;
    if (Corners.capacity() == 0)
        Corners.reserve(FirstRoom);
    Corners.insert(Corners.end(), {{P0, C0}, {P1, C1}, {P2, C2}});
}

void FZvkHudTriangleBatch::AddLine(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, double Thickness)
{
    const double T = std::max(std::abs(Thickness), 0.01);
    const double Hx = From.X <= To.X ? T / 2.0 : -T / 2.0;
    const double Hy = From.Y <= To.Y ? T / 2.0 : -T / 2.0;
    const hv::Vector2 P[6] = {{From.X - Hx, From.Y - Hy}, {From.X + Hx, From.Y - Hy}, {To.X + Hx, To.Y - Hy},
                              {To.X + Hx, To.Y + Hy},     {To.X - Hx, To.Y + Hy},     {From.X - Hx, From.Y + Hy}};
    const size_t First = Corners.size();
    for (int I = 1; I <= 4; ++I)
        AddTriangle(P[0], P[I], P[I + 1], Colour, Colour, Colour);
    Lines.push_back({First, Corners.size() - First, From, To, T / 2.0, Colour});
}

std::vector<hv::CanvasCorner> FZvkHudTriangleBatch::ToDisplay() const
{
    std::vector<hv::CanvasCorner> Shown;
    Shown.reserve(Corners.size());
    // Neighbouring corners mostly share their colour, or differ in alpha
    // alone, which the encoding passes through: a colour is converted once
    // for a run of corners. Equal as numbers takes the neighbour's whole
    // colour; the same channel bits with another alpha take its encoding.
    const hv::LinearColor* Before = nullptr;
    for (const hv::CanvasCorner& Corner : Corners)
    {
        const hv::LinearColor& Linear = Corner.Color;
        if (Before && Linear.R == Before->R && Linear.G == Before->G && Linear.B == Before->B && Linear.A == Before->A)
            Shown.push_back({Corner.Position, Shown.back().Color});
        else if (Before && SameChannelBits(Linear, *Before))
        {
            const hv::LinearColor& Encoded = Shown.back().Color;
            Shown.push_back({Corner.Position, {Encoded.R, Encoded.G, Encoded.B, Linear.A}});
        }
        else
            Shown.push_back({Corner.Position, ZvkHudToDisplay(Linear)});
        Before = &Linear;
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
