#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Standard base64 with padding, nothing else allowed (no blanks, no URL
// alphabet). False for any other text.
bool ZvkDecodeBase64(std::string_view Text, std::vector<uint8_t>& OutBytes);

// Standard base64 (RFC 4648) with padding.
std::string ZvkEncodeBase64(const uint8_t* Bytes, size_t Length);
