#pragma once

#include <cstdint>
#include <string_view>

// A style name of 1 to 16 characters the library knows.
bool ZvkParseStyleName(std::string_view Text, uint32_t& OutStyle);
