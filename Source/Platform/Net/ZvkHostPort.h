#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hv
{
// A host, or a host and port joined by the last colon; the default port
// when none is given (or the colon ends the text). False when the text is
// not a usable address: a host of 1 to 253 letters, digits, "-", "." and
// "_", a port of 1 to 65535.
bool ZvkParseHostPort(std::string_view Text, int32_t DefaultPort, std::string& OutHost, int32_t& OutPort);
}
