/*
 * Turns a country code into display text through a small table matched without regard to letter
 * case, giving the name alone or the name with a city. An unlisted code comes back exactly as it
 * was passed.
 */
#include "Game/MainMenu/Public/ZvkCountryFlag.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
struct FCountry
{
    std::string_view Code;
    std::string_view Name;
    // Where the game's official server of that country stands.
    std::string_view OfficialCity;
};

constexpr FCountry Countries[] = {
    {"DE", "Germany", "Frankfurt"},
    {"US", "United States", "Chicago"},
};

// The result points into the constant table, so it stays valid; null means no match.
const FCountry* FindCountry(std::string_view Code)
{
    for (const FCountry& Each : Countries)
        if (hv::ZvkEqualsIgnoreCase(Code, Each.Code))
            return &Each;
    return nullptr;
}
}

std::string ZvkCountryName(std::string_view Code)
{
    if (Code.empty())
        return "\xE2\x80\x94";
    const FCountry* Found = FindCountry(Code);
    return std::string(Found ? Found->Name : Code);
}

std::string ZvkServerLocationLabel(std::string_view Code)
{
    // Tested before the lookup, because an empty code would otherwise come back as an empty label.
    if (Code.empty())
        return "Location not given";
    const FCountry* Found = FindCountry(Code);
    return Found ? std::string(Found->Name) + " \xC2\xB7 " + std::string(Found->OfficialCity) : std::string(Code);
}
