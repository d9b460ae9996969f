#pragma once

#include <cstdint>
#include <string>

namespace hv
{
// Number texts in the C locale's form whatever the process locale is.
// The same text as printf's "%.<Precision>g".
std::string ZvkFormatNumberG(double Value, int Precision = 6);
// The same text as printf's "%.<Decimals>f".
std::string ZvkFormatNumberFixed(double Value, int Decimals);
// The same text as printf's "%08x": keys that name a board are made every
// frame, and printf costs more than the rest of them.
std::string ZvkFormatHex8(uint32_t Value);
}  // namespace hv
