#pragma once

#include <cstdint>
#include <span>

namespace hv
{
// The CRC-32 of zip, gzip and zlib's crc32, going on from Crc (0 to start):
// ZvkCrc32(ZvkCrc32(0, A), B) is the CRC of A then B.
uint32_t ZvkCrc32(uint32_t Crc, std::span<const uint8_t> Bytes);
}  // namespace hv
