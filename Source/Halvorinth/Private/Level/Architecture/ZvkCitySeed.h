#pragma once

#include <cstdint>
#include <string_view>

// The seed of a course's city: a CRC-32 (polynomial 0x04C11DB7, most
// significant bit first) over the key's UTF-16 code units, lower-case ASCII
// made upper-case, each unit fed low byte then high byte, xor 0x487e21a3.
// The same key seeds the same skyline everywhere.
uint32_t ZvkCitySeedFromKey(std::string_view Key);
