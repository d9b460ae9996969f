#include "course_file.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>

namespace zvkcourse {

std::optional<std::string> ReadCourseText(const std::string &path)
{
    // stdio rather than streams: a directory or a read error is just "cannot open".
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, got);
    if (std::ferror(file.get()))
        return std::nullopt;
    // The reader stops at the first zero byte; so does the text hash.
    if (std::string::size_type nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    return text;
}

std::string FormatFloat(float value)
{
    value += 0.0f; // -0 becomes 0
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return "?";
    return std::string(buffer, end);
}

std::string FormatPoint(const float point[3])
{
    return "(" + FormatFloat(point[0]) + " " + FormatFloat(point[1]) + " " + FormatFloat(point[2]) + ")";
}

std::string FormatHex8(uint32_t value)
{
    char buffer[8];
    std::string out(8, '0');
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    (void)ec; // eight digits always fit
    std::size_t digits = static_cast<std::size_t>(end - buffer);
    out.replace(8 - digits, digits, buffer, digits);
    return out;
}

} // namespace zvkcourse
