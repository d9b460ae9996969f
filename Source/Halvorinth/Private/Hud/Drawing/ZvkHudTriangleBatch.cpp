#include "Game/Hud/Drawing/ZvkHudTriangleBatch.h"

#include "Game/Hud/Drawing/ZvkHudColor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
bool SameChannelBits(const hv::LinearColor& A, const hv::LinearColor& B)
{
    return std::bit_cast<uint32_t>(A.R) == std::bit_cast<uint32_t>(B.R) && std::bit_cast<uint32_t>(A.G) == std::bit_cast<uint32_t>(B.G) &&
           std::bit_cast<uint32_t>(A.B) == std::bit_cast<uint32_t>(B.B);
}

struct FBatchStorage
{
    std::vector<hv::CanvasCorner> Corners;
    std::vector<hv::CanvasSweptLine> Lines;
};

// The storage of batches gone, for the next ones. Few batches live at
// once, so a few are kept; per thread, so that no batch takes a storage
// another thread's batch still fills.
constexpr size_t MostSpareStorages = 8;

std::vector<FBatchStorage>& SpareStorages()
{
    thread_local std::vector<FBatchStorage> Spare = [] {
        std::vector<FBatchStorage> Made;
        Made.reserve(MostSpareStorages);
        return Made;
    }();
    return Spare;
}
}

FZvkHudTriangleBatch::FZvkHudTriangleBatch()
{
    std::vector<FBatchStorage>& Spare = SpareStorages();
    if (Spare.empty())
        return;
    Corners.swap(Spare.back().Corners);
    Lines.swap(Spare.back().Lines);
    Spare.pop_back();
}

FZvkHudTriangleBatch::~FZvkHudTriangleBatch()
{
    std::vector<FBatchStorage>& Spare = SpareStorages();
    if (Spare.size() >= MostSpareStorages || Corners.capacity() == 0)
        return;
    Corners.clear();
    Lines.clear();
    Spare.push_back({std::move(Corners), std::move(Lines)});
}

void FZvkHudTriangleBatch::Clear()
{
    Corners.clear();
    Lines.clear();
    bHasBefore = false;
}

// Neighbouring corners mostly share their colour, or differ in alpha alone,
// which the encoding passes through: a colour is converted once for a run
// of corners. An equal colour takes the neighbour's encoding whole; the
// same channel bits under another alpha take its channels.
hv::LinearColor FZvkHudTriangleBatch::Shown(const hv::LinearColor& Linear)
{
    hv::LinearColor Display;
    if (bHasBefore && Linear == Before)
        Display = BeforeShown;
    else if (bHasBefore && SameChannelBits(Linear, Before))
        Display = {BeforeShown.R, BeforeShown.G, BeforeShown.B, Linear.A};
    else
        Display = ZvkHudToDisplay(Linear);
    Before = Linear;
    BeforeShown = Display;
    bHasBefore = true;
    return Display;
}

void FZvkHudTriangleBatch::AddTriangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0,
                                       const hv::LinearColor& C1, const hv::LinearColor& C2)
{
    Corners.push_back({P0, Shown(C0)});
    Corners.push_back({P1, Shown(C1)});
    Corners.push_back({P2, Shown(C2)});
}

void FZvkHudTriangleBatch::AddLine(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, double Thickness)
{
    const double T = std::max(std::abs(Thickness), 0.01);
    const double Hx = From.X <= To.X ? T / 2.0 : -T / 2.0;
    const double Hy = From.Y <= To.Y ? T / 2.0 : -T / 2.0;
    const hv::Vector2 P[6] = {{From.X - Hx, From.Y - Hy}, {From.X + Hx, From.Y - Hy}, {To.X + Hx, To.Y - Hy},
                              {To.X + Hx, To.Y + Hy},     {To.X - Hx, To.Y + Hy},     {From.X - Hx, From.Y + Hy}};
    const size_t First = Corners.size();
    // All twelve corners and the line share the colour: it is converted at
    // most once.
    const hv::LinearColor Display = Shown(Colour);
    for (int I = 1; I <= 4; ++I)
    {
        Corners.push_back({P[0], Display});
        Corners.push_back({P[I], Display});
        Corners.push_back({P[I + 1], Display});
    }
    Lines.push_back({First, Corners.size() - First, From, To, T / 2.0, Display});
}

void FZvkHudTriangleBatch::DrawOn(hv::Canvas& Canvas)
{
    Canvas.TakeTriangleBatch(Corners, Lines);
    bHasBefore = false;
}
