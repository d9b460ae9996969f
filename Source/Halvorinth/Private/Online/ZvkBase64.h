#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Standard base64 with padding, nothing else allowed (no blanks, no URL
// alphabet). False for any other text.
bool ZvkDecodeBase64(std::string_view Text, std::vector<uint8_t>& OutBytes);
