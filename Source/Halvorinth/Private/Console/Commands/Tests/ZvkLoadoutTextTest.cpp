/*
 * Checks how typed loadout words turn into a bit mask: case, separators and order do not matter,
 * while a repeated or unknown word refuses the whole text.
 */
#include "Game/Console/Public/ZvkLoadoutText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The masks are the sums of the modifiers' bits: RL 1, PG 2, FJ 4, HS 8.
TEST(FZvkLoadoutTextTest, TypedSetsGiveTheirModifiers)
{
    // The literal with the dot is split in two because a hex escape would otherwise swallow the f
    // of "fj" as another digit.
    const std::vector<std::pair<std::string, uint32_t>> Cases = {
        {"RL+PG", 3}, {"rl pg", 3}, {"pg/rl", 3}, {"both", 3}, {"3", 3}, {"rlpg", 3}, {"PGRL", 3},
        {"rlfj1", 5}, {"RL FJ1", 5}, {"fjhaste", 12}, {"forcejump", 4}, {"  Haste ", 8}, {"hs", 8},
        {"rocket", 1}, {"plasma", 2}, {"rocketplasma", 3}, {"rl\xC2\xB7" "fj", 5}, {"rl,pg&fj", 7},
        {"RLPGFJHS", 15}, {"off", 0}, {"none", 0}, {"0", 0},
    };
    for (const auto& [Text, Expected] : Cases)
    {
        // 99 is none of the expected masks, so an untouched value is noticed.
        uint32_t Mask = 99;
        EXPECT_TRUE(ZvkParseLoadout(Text, Mask)) << Text;
        EXPECT_EQ(Mask, Expected) << Text;
    }
}

TEST(FZvkLoadoutTextTest, RepeatsUnknownWordsAndLongTextsAreNotUnderstood)
{
    for (const std::string Text : {"rlrl", "fjfj1", "xyz", "", "   ", "rlpgfjhsrl", "rocketrocket", "rlx"})
    {
        uint32_t Mask = 99;
        EXPECT_FALSE(ZvkParseLoadout(Text, Mask)) << Text;
        EXPECT_EQ(Mask, 99u) << "the mask stays as it was: " << Text;
    }
    uint32_t Mask = 99;
    EXPECT_FALSE(ZvkParseLoadout(std::string(17, 'r'), Mask)) << "17 characters are too many";
}
}
