#pragma once

#include <bit>
#include <cstdint>
#include <span>

namespace hv
{
// Little-endian fields of file formats read from bytes in memory. The caller
// has checked that the field lies inside the bytes.

inline uint16_t ZvkReadLeU16(std::span<const uint8_t> Bytes, uint64_t Offset)
{
    return static_cast<uint16_t>(Bytes[Offset] | Bytes[Offset + 1] << 8);
}

inline uint32_t ZvkReadLeU32(std::span<const uint8_t> Bytes, uint64_t Offset)
{
    return uint32_t(ZvkReadLeU16(Bytes, Offset)) | uint32_t(ZvkReadLeU16(Bytes, Offset + 2)) << 16;
}

inline int16_t ZvkReadLeI16(std::span<const uint8_t> Bytes, uint64_t Offset)
{
    return std::bit_cast<int16_t>(ZvkReadLeU16(Bytes, Offset));
}

inline int32_t ZvkReadLeI32(std::span<const uint8_t> Bytes, uint64_t Offset)
{
    return std::bit_cast<int32_t>(ZvkReadLeU32(Bytes, Offset));
}

inline float ZvkReadLeF32(std::span<const uint8_t> Bytes, uint64_t Offset)
{
    return std::bit_cast<float>(ZvkReadLeU32(Bytes, Offset));
}
}  // namespace hv
