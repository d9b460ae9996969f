#pragma once

#include <cstddef>
#include <cstdint>

// Brackets of one inbound line nest at most this deep outside strings.
inline constexpr int ZvkLobbyMaxLineDepth = 16;

// Well-formed UTF-8 without zero bytes, brackets balanced and at most 16
// deep outside JSON strings, and no string left open. An empty line passes.
bool ZvkCheckUtf8(const uint8_t* Bytes, size_t Length);
bool ZvkIsValidUtf8(const uint8_t* Bytes, size_t Length);
