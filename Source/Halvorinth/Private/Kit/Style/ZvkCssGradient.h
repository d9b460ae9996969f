#pragma once

#include "Game/Kit/Public/Slots/ZvkUiGradients.h"

#include <string_view>
#include <vector>

// A CSS stop list such as "#464c58 0,#383d48 30%,#2d313b 100%": a colour
// and an optional position ("30%", or a bare 0) per stop. Stops without a
// position are spread evenly between their neighbours, the first at 0 and
// the last at 1. OutStops is emptied first; false for a colour that does
// not parse, a bare non-zero position, a missing ")" or fewer than two stops.
bool ZvkParseCssGradient(std::string_view Text, std::vector<FZvkGradientStop>& OutStops);
