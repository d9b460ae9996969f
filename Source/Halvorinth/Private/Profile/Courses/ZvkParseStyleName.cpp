/*
 * Parses a style name of 1 to 16 characters through a zero-terminated copy for the library.
 */
#include "Game/Profile/Public/ZvkParseStyleName.h"

#include "zvk.h"

#include <string>

namespace
{
constexpr size_t LongestStyleName = 16;
}

bool ZvkParseStyleName(std::string_view Text, uint32_t& OutStyle)
{
    if (Text.empty() || Text.size() > LongestStyleName)
        return false;
    return zvk_style_parse(std::string(Text).c_str(), &OutStyle) != 0;
}
