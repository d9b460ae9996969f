/*
 * Small comparisons and checks for board keys, record ids, loadout names and identity keys, each
 * depending only on its arguments.
 */
#include "Game/Profile/Public/ZvkGhostInfo.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include "zvk.h"

#include <algorithm>

// Course and mode ignore case, but both hashes must be equal.
bool FZvkBoardKey::SameBoard(const FZvkBoardKey& Other) const
{
    return hv::ZvkEqualsIgnoreCase(Course, Other.Course) && hv::ZvkEqualsIgnoreCase(Mode, Other.Mode) && MapHash == Other.MapHash &&
           RulesHash == Other.RulesHash;
}

// Takes 1 to 64 printable ASCII characters; a space is refused.
bool ZvkIsValidRecordId(std::string_view Text)
{
    return !Text.empty() && Text.size() <= 64 && std::all_of(Text.begin(), Text.end(), [](char C) { return C >= 33 && C <= 126; });
}

// Empty text is 0, a name of sets 1 to 15 gives its number, and anything else gives -1.
int32_t ZvkLoadoutId(std::string_view Text)
{
    if (Text.empty())
        return 0;
    for (uint32_t Set = 1; Set <= 15; ++Set)
        if (Text == zvk_loadout_name(Set))
            return static_cast<int32_t>(Set);
    return -1;
}

namespace
{
std::string WithoutDashes(std::string_view Text)
{
    std::string Kept;
    for (const char C : Text)
        if (C != '-')
            Kept += C;
    return Kept;
}
}

bool ZvkSameIdentityKey(std::string_view A, std::string_view B)
{
    const std::string First = WithoutDashes(A);
    // Without the first test, two keys that are empty or all dashes would count as the same.
    return !First.empty() && hv::ZvkEqualsIgnoreCase(First, WithoutDashes(B));
}
