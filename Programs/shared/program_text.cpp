/*
 * Writes whole lines to standard output and converts between times in milliseconds and their text
 * or microsecond forms, with no influence from the process locale.
 */
#include "program_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace zvkprogram {

void PrintLine(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Integer arithmetic only, so no locale reaches it.
std::string Seconds(double ms)
{
    // Negative times count as 0. Rounding comes before the split, so 1999.6 becomes 2000 and
    // prints as "2.000".
    const long long rounded = std::llround(ms < 0 ? 0 : ms);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%03lld", rounded / 1000, rounded % 1000);
    return buffer;
}

std::optional<std::vector<int64_t>> ParseFrames(std::string_view text)
{
    std::vector<int64_t> frames;
    bool moving = false;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        double ms = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), ms, std::chars_format::fixed);
        // The negated comparison also refuses NaN; the empty test catches "8,".
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || !(ms >= 0) ||
            ms > kLongestFrameMs)
            return std::nullopt;
        const int64_t us = std::llround(ms * 1000.0);
        // Judged after rounding: "0.0004" becomes 0 microseconds, so alone it gives nothing.
        moving = moving || us > 0;
        frames.push_back(us);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (!moving)
        return std::nullopt;
    return frames;
}

} // namespace zvkprogram
