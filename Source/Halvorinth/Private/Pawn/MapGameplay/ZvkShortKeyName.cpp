/*
 * Looks the key up in a fixed table first; other keys get their display name without whitespace,
 * cut to length.
 */
#include "Game/Pawn/MapGameplay/ZvkShortKeyName.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace
{
struct FShortName
{
    const char* Key;
    const char* Short;
};

constexpr FShortName FixedNames[] = {
    {"LeftMouseButton", "M1"}, {"RightMouseButton", "M2"}, {"MiddleMouseButton", "M3"}, {"ThumbMouseButton", "M4"},
    {"ThumbMouseButton2", "M5"}, {"SpaceBar", "SPACE"},   {"LeftShift", "SHIFT"},      {"RightShift", "SHIFT"},
    {"LeftControl", "CTRL"},     {"RightControl", "CTRL"}, {"LeftAlt", "ALT"},          {"RightAlt", "ALT"},
};

constexpr size_t LongestShortName = 6;
}

std::string ZvkShortKeyName(const hv::FZvkKey& Key)
{
    if (!Key.IsValid())
        return "?";
    for (const FShortName& Fixed : FixedNames)
        if (Key == hv::FZvkKey(Fixed.Key))
            return Fixed.Short;
    std::string Name = Key.GetDisplayName();
    // The unsigned char parameter keeps isspace defined for bytes above 127, which would be
    // negative as plain char.
    std::erase_if(Name, [](unsigned char C) { return std::isspace(C) != 0; });
    // A display name of nothing but whitespace ends up empty here.
    if (Name.empty())
        Name = Key.GetName();
    return Name.substr(0, LongestShortName);
}
