/*
 * Looks a page name up in a fixed list and returns its position plus one, so reordering the list
 * renumbers the pages.
 */
#include "Game/Pawn/Commands/ZvkQuickPages.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <iterator>

int32_t ZvkQuickPageNumber(std::string_view Name)
{
    static constexpr std::string_view Pages[] = {"move", "callvote", "newmap", "maps", "extend", "vote", "quit", "changemap"};
    for (size_t Index = 0; Index < std::size(Pages); ++Index)
        if (hv::ZvkEqualsIgnoreCase(Name, Pages[Index]))
            return static_cast<int32_t>(Index) + 1;
    return 0;
}
