#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace hv
{
using FZvkSha1Digest = std::array<uint8_t, 20>;

bool ZvkSha1(const void* Data, size_t Size, FZvkSha1Digest& OutDigest);

// Bytes from the operating system's secure random source.
bool ZvkSecureRandomBytes(void* Out, size_t Size);

// Two hexadecimal digits per byte, in byte order.
std::string ZvkHexText(const uint8_t* Bytes, size_t Size, bool bUpperCase);
}  // namespace hv
