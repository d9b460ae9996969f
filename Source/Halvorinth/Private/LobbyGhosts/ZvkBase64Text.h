#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Standard base64 (RFC 4648) with padding.
std::string ZvkEncodeBase64(const uint8_t* Bytes, size_t Length);
