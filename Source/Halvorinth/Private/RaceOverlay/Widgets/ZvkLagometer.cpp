/*
 * Paints two bar graphs one above the other: signed time margins around an axis in the upper half,
 * ping times rising from the bottom in the lower. Samples and clock come from callbacks asked on
 * each paint, and the widget keeps no history of its own. Both graphs are aligned to the right
 * edge, with the newest sample last.
 */
#include "Game/RaceOverlay/Widgets/ZvkLagometer.h"

#include "Game/Profile/Public/ZvkUiColorMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// These are linear colours; Bar converts them for display, so they are passed to it as they stand.
constexpr hv::LinearColor Background{0.027f, 0.07f, 0.105f, 0.55f};
constexpr hv::LinearColor CentreLine{0.35f, 0.75f, 0.85f, 0.45f};
constexpr hv::LinearColor MarginAxis{0.35f, 0.75f, 0.85f, 0.2f};
constexpr hv::LinearColor Interpolating{0.1f, 0.62f, 1.0f, 0.95f};
constexpr hv::LinearColor Extrapolating{1.0f, 0.8f, 0.15f, 0.95f};
constexpr hv::LinearColor Stalled{1.0f, 0.22f, 0.22f, 0.95f};
constexpr hv::LinearColor LatePing{1.0f, 0.8f, 0.15f, 0.95f};
constexpr hv::LinearColor GoodPing{0.2f, 0.92f, 0.45f, 0.95f};
}

int32_t SZvkLagometer::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const float W = Geometry.Size.X;
    const float H = Geometry.Size.Y;
    const auto Bar = [&](float X, float Y, float Width, float Height, const hv::LinearColor& Color) {
        Context.Out.AddBox(Layer, Geometry.Child({X, Y}, {Width, Height}), Clip, hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}), Painted(Context, ZvkUiDisplayColor(Color)));
    };
    // A height of 65 gives halves of D = 32 and the axis at E = floor(16.5) = 16. The lower bound
    // keeps heights under 1 from giving negative sizes.
    const float D = std::max((H - 1.0f) * 0.5f, 0.0f);
    const float E = std::floor(0.5f * D + 0.5f);
    Bar(0.0f, 0.0f, W, D, Background);
    Bar(0.0f, D + 1.0f, W, D, Background);
    Bar(0.0f, D, W, 1.0f, CentreLine);
    Bar(0.0f, E, W, 1.0f, MarginAxis);

    const FZvkLagometerSamples* Samples = Stats ? Stats() : nullptr;
    if (!Samples)
        return Layer + 1;
    // 160 columns across: one pixel each at the desired width.
    const float Column = W * 0.00625f;

    const size_t MarginCount = Samples->Margins.size();
    for (size_t Index = 0; Index < MarginCount; ++Index)
    {
        const float Margin = Samples->Margins[Index];
        // A skipped sample still keeps its column, because the position comes from the index.
        if (Margin <= -5e8f)
            continue;
        // Full scale at 0.15 s; the shortest bar still shows.
        const float Length = std::max(std::min(std::fabs(Margin) * 6.666666666666667f, 1.0f), 0.06f) * E;
        const float X = W - static_cast<float>(MarginCount - Index) * Column;
        // A margin of exactly 0 counts as interpolating. Bars below the axis start one row past it
        // and are cut at D - E - 1, 15 at a height of 65, so they never reach the centre line.
        if (Margin >= 0.0f)
            Bar(X, E - Length, Column, Length, Interpolating);
        else
            Bar(X, E + 1.0f, Column, std::min(D - E - 1.0f, Length), Extrapolating);
    }

    // Without a clock, or with a negative pending time, nothing counts as waiting; a clock behind
    // the send time also gives 0.
    const double Waited = Clock && Samples->OldestPendingPing >= 0.0 ? std::max(Clock() - Samples->OldestPendingPing, 0.0) : 0.0;
    const bool bStalled = Waited >= 1.0;
    const size_t PingCount = Samples->Pings.size();
    for (size_t Index = 0; Index < PingCount; ++Index)
    {
        // A stall takes the newest column, so the answered pings move one to the left: the first
        // of two goes from 158 to 157 at a width of 160.
        const float X = W - static_cast<float>(PingCount + (bStalled ? 1 : 0) - Index) * Column;
        if (X < 0.0f)
            continue;
        const FZvkPingSample& Ping = Samples->Pings[Index];
        // Full scale at 300 ms.
        const float Length = std::clamp(Ping.Milliseconds * 0.0033333333333333335f, 0.06f, 1.0f) * D;
        // A widget without width or height gets no ping bars; kinds other than 1 and 2 are drawn
        // as good.
        if (Column > 0.0f && Length > 0.0f)
            Bar(X, 2.0f * D + 1.0f - Length, Column, Length, Ping.Kind == 2 ? Stalled : Ping.Kind == 1 ? LatePing : GoodPing);
    }
    if (bStalled)
    {
        // A stall starts at 1 s, and 1 * 3.33 is already over full scale, so this bar fills the
        // whole lower half.
        const float Length = std::clamp(static_cast<float>(Waited) * 3.3333333333333335f, 0.06f, 1.0f) * D;
        Bar(W - Column, 2.0f * D + 1.0f - Length, Column, Length, Stalled);
    }
    return Layer + 1;
}
