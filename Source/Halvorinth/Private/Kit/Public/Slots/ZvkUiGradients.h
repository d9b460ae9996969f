#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <string>
#include <vector>

// The style set's named gradients as plain values.

// One colour stop of a vertical gradient: Position 0 is the top edge, 1 the
// bottom edge. Positions are kept as written; the painters clamp them.
struct FZvkGradientStop
{
    hv::LinearColor Color;
    float Position = 0.0f;
};

struct FZvkNamedGradient
{
    std::string Name;
    // At least two.
    std::vector<FZvkGradientStop> Stops;
    std::string SourceText;
};
