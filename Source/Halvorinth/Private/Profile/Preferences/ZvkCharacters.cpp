/*
 * Turns a character id into its roster spelling, ignoring case; an unknown or empty id gives the
 * first row.
 */
#include "Game/Profile/Public/ZvkCharacters.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
constexpr const char* Roster[] = {"relay", ZvkAndroidCharacterId};
}

std::string ZvkCanonicalCharacterId(std::string_view Id)
{
    for (const char* Row : Roster)
        if (hv::ZvkEqualsIgnoreCase(Id, Row))
            return Row;
    return Roster[0];
}
