#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <cstdint>
#include <functional>
#include <vector>

// One answered ping: its round trip in milliseconds; kind 2 took a second
// or more, 1 was late, 0 on time.
struct FZvkPingSample
{
    float Milliseconds = 0.0f;
    uint8_t Kind = 0;
};

// What the graph draws, oldest first.
struct FZvkLagometerSamples
{
    // One per 20 ms: the racers' interpolation margin in seconds, negative
    // while extrapolating; NoSample where a tick had none.
    static constexpr float NoSample = -1e9f;
    std::vector<float> Margins;
    std::vector<FZvkPingSample> Pings;
    // Monotonic seconds the oldest unanswered ping was sent; -1 for none.
    double OldestPendingPing = -1.0;
};

// The network graph: margins above its middle line, round trips below,
// and a red bar in the newest column while a ping waits a second or more.
// Its colours are linear; the widget layer gets their display values.
class SZvkLagometer : public hv::Widget
{
public:
    // Null for no statistics: the background only.
    std::function<const FZvkLagometerSamples*()> Stats;
    std::function<double()> Clock;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {160.0f, 65.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};
