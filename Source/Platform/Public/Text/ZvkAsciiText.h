#pragma once

#include <string>
#include <string_view>

namespace hv
{
// Comparisons that fold the case of ASCII letters only, as ids, names and
// paths are compared; every other byte compares as it is.
char ZvkLowerAsciiChar(char C);
std::string ZvkLowerAscii(std::string_view Text);
bool ZvkEqualsIgnoreCase(std::string_view A, std::string_view B);
// Negative, zero or positive as A sorts before, with or after B.
int ZvkCompareIgnoreCase(std::string_view A, std::string_view B);
bool ZvkStartsWithIgnoreCase(std::string_view Text, std::string_view Prefix);
}  // namespace hv
