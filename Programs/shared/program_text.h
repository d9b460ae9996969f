// Printed lines and option values that the programs read and write alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvkprogram {

// One line on standard output, flushed so that it interleaves with a
// parent's reading in order.
void PrintLine(const std::string &line);

// Milliseconds as seconds with 3 decimals, rounded to the nearest millisecond.
std::string Seconds(double ms);

inline constexpr int64_t kLongestFrameMs = 60000;

// Frame times in milliseconds, "8" or "0,3,8,17.5", as whole microseconds:
// each 0 to 60000 ms, at least one above 0; nothing otherwise.
std::optional<std::vector<int64_t>> ParseFrames(std::string_view text);

} // namespace zvkprogram
