#pragma once

#include "Platform/Ui/Core/ZvkUiGeometry.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace hv
{
enum class UiNavigation : unsigned char
{
    None,
    Up,
    Down,
    Left,
    Right,
};

// The direction a key moves keyboard focus in: the arrow keys and a game
// controller's D-pad; None for every other key.
UiNavigation NavigationOfKey(std::string_view Key);

// The candidate focus goes to from From in Direction, as an index into
// Candidates (screen rectangles), or -1 when none lies that way. A
// candidate lies that way when its near edge is at or past From's far edge.
// Those that share some of From's extent across the direction come first,
// the nearest along it winning, then the one best centred on From; without
// any, the nearest by distance between the two rectangles, with the
// distance across counting twice. Equal candidates keep the earlier.
int32_t FindNavigationTarget(const UiRect& From, UiNavigation Direction, std::span<const UiRect> Candidates);
}
