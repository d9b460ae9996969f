// Reading course files and formatting what the tools print about them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zvkcourse {

// The whole file as text, cut at its first zero byte the way the map reader
// reads it; nothing when the file cannot be opened or read.
std::optional<std::string> ReadCourseText(const std::string &path);

// Numbers in a fixed, locale-independent form: the shortest decimal that
// reads back as the same float, no exponent, "-0" printed as "0".
std::string FormatFloat(float value);
std::string FormatPoint(const float point[3]);
std::string FormatHex8(uint32_t value);

} // namespace zvkcourse
