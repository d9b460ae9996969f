#pragma once

#include <string>

namespace hv
{
// Number texts in the C locale's form whatever the process locale is.
// The same text as printf's "%.<Precision>g".
std::string ZvkFormatNumberG(double Value, int Precision = 6);
// The same text as printf's "%.<Decimals>f".
std::string ZvkFormatNumberFixed(double Value, int Decimals);
}  // namespace hv
