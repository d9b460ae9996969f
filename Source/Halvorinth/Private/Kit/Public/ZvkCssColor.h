#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string_view>

// CSS colour texts of the interface ("#e8ecf2", "#fff", "rgba(0,0,0,.6)",
// "transparent") as linear colours. The texts are sRGB; the alpha is kept
// as written.

// False, with OutColor left as it was, for anything else: rgb() without
// alpha, colour words, a hash of 4 or 8 digits.
bool ZvkParseCssColor(std::string_view Text, hv::LinearColor& OutColor);

// Parsed once per text (letter case ignored) and kept for the process; a
// text that does not parse gives opaque white. For colours drawn every frame.
hv::LinearColor ZvkCachedCssColor(std::string_view Text);
// How many texts the cache has parsed so far.
uint64_t ZvkCachedCssColorParseCount();
