/*
 * Compares and copies names in the plain form ZvkPlainName gives, with letter case ignored in the
 * comparison only.
 */
#include "Game/Profile/Public/ZvkPlayerNames.h"

#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

bool ZvkSameName(std::string_view A, std::string_view B)
{
    return hv::ZvkEqualsIgnoreCase(ZvkPlainName(A), ZvkPlainName(B));
}

std::string ZvkPlainNameCopy(std::string_view Name)
{
    return ZvkPlainName(Name);
}
