/*
 * Checks the table from quick page names to page numbers, where upper and lower case are equal and
 * 0 stands for the first page.
 */
#include "Game/Pawn/Commands/ZvkQuickPages.h"

#include <gtest/gtest.h>

TEST(ZvkQuickPages, NamesGiveTheirPagesInAnyCaseAndAnythingElseTheFirst)
{
    // Names must match whole: "map", "maps " with its trailing space and the digit "9" all fall
    // back to 0.
    const std::pair<const char*, int32_t> Cases[] = {
        {"move", 1},   {"callvote", 2}, {"newmap", 3},    {"maps", 4}, {"MAPS", 4},  {"extend", 5}, {"vote", 6},
        {"quit", 7},   {"changemap", 8}, {"ChangeMap", 8}, {"", 0},     {"map", 0},   {"maps ", 0},  {"9", 0},
    };
    for (const auto& [Name, Page] : Cases)
        EXPECT_EQ(ZvkQuickPageNumber(Name), Page) << "'" << Name << "'";
}
