#pragma once

#include <cstdint>
#include <string_view>

// A skeletal bone named for a relay prototype bone: the letter j (either
// case), then a number (an optional sign, digits with at most one decimal
// point). True with the number's integer part, which may be out of the
// skeleton's range; false for every other name.
bool ZvkRelayBoneNumber(std::string_view Name, int32_t& OutNumber);
