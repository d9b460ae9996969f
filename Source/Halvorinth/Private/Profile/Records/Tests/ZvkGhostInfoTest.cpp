/*
 * Pins how loadout names become numbers, which record ids are well formed, and when identity keys
 * and boards count as equal.
 */
#include "Game/Profile/Public/ZvkGhostInfo.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZvkGhostInfo, SetNamesRecordIdsAndIdentityKeys)
{
    // RLPG gives 3 and FJHS 12, and together they make 15. The order is fixed, so PGRL is -1 and
    // not 3.
    EXPECT_EQ(ZvkLoadoutId(""), 0);
    EXPECT_EQ(ZvkLoadoutId("RL"), 1);
    EXPECT_EQ(ZvkLoadoutId("RLPG"), 3);
    EXPECT_EQ(ZvkLoadoutId("FJHS"), 12);
    EXPECT_EQ(ZvkLoadoutId("RLPGFJHS"), 15);
    EXPECT_EQ(ZvkLoadoutId("rlpgfjhs"), -1) << "case counts";
    EXPECT_EQ(ZvkLoadoutId("PGRL"), -1);

    EXPECT_FALSE(ZvkIsValidRecordId(""));
    EXPECT_TRUE(ZvkIsValidRecordId("r-17/abc~"));
    EXPECT_FALSE(ZvkIsValidRecordId("r 17"));
    EXPECT_TRUE(ZvkIsValidRecordId(std::string(64, 'x')));
    EXPECT_FALSE(ZvkIsValidRecordId(std::string(65, 'x')));
    EXPECT_FALSE(ZvkIsValidRecordId("caf\xC3\xA9"));

    // Case and hyphens are ignored, but a key with nothing left after that equals no other, not
    // even itself.
    EXPECT_TRUE(ZvkSameIdentityKey("ab-cd", "ABCD"));
    EXPECT_TRUE(ZvkSameIdentityKey("1A2B-3C4D", "1a2b3c4d"));
    EXPECT_FALSE(ZvkSameIdentityKey("", ""));
    EXPECT_FALSE(ZvkSameIdentityKey("--", ""));
    EXPECT_FALSE(ZvkSameIdentityKey("ABCD", "ABCE"));
}

TEST(ZvkGhostInfo, BoardsCompareCourseAndModeIgnoringCaseAndNotTheSet)
{
    // Both numbers must match exactly; the last field, the set, may differ.
    const FZvkBoardKey Board{"hv_aperture", "CPM", 0x1234, 0xBEEF, "RL"};
    EXPECT_TRUE(Board.SameBoard({"HV_APERTURE", "cpm", 0x1234, 0xBEEF, ""}));
    EXPECT_FALSE(Board.SameBoard({"hv_aperture", "CPM", 0x1235, 0xBEEF, "RL"}));
    EXPECT_FALSE(Board.SameBoard({"hv_aperture", "CPM", 0x1234, 0xBEEE, "RL"}));
    EXPECT_FALSE(Board.SameBoard({"hv_aperture", "VQ3", 0x1234, 0xBEEF, "RL"}));
}
