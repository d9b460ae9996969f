/*
 * Compares and copies player names in the form ZvkPlainName gives, ignoring case when comparing.
 */
#include "Profile/ZvkPlayerNames.h"

#include "ZvkAsciiText.h"
#include "Profile/ZvkProfileFields.h"

bool ZvkSameName(std::string_view A, std::string_view B)
{
    return ZvkEqualsIgnoreCase(ZvkPlainName(A), ZvkPlainName(B));
}

std::string ZvkPlainNameCopy(std::string_view Name)
{
    return ZvkPlainName(Name);
}
