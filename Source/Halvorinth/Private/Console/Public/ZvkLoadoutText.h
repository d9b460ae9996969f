#pragma once

#include <cstdint>
#include <string_view>

// A typed set of movement modifiers as a loadout mask (RL 1, PG 2, FJ 4,
// HS 8). False when the text is not understood; the mask is then untouched.
bool ZvkParseLoadout(std::string_view Text, uint32_t& OutMask);
