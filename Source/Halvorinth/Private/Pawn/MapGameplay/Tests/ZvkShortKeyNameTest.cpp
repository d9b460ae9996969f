#include "Game/Pawn/MapGameplay/ZvkShortKeyName.h"

#include <gtest/gtest.h>

TEST(FZvkShortKeyName, KeysBecomeHintsOfAtMostSixCharacters)
{
    struct FCase
    {
        const char* Key;
        const char* Short;
    };
    // Fixed names first; else the display name without blanks, cut to six
    // ("Page Up" is "PageUp", "Mouse Wheel Up" "MouseW").
    const FCase Cases[] = {
        {"LeftMouseButton", "M1"}, {"ThumbMouseButton2", "M5"}, {"SpaceBar", "SPACE"}, {"RightShift", "SHIFT"}, {"LeftControl", "CTRL"},
        {"RightAlt", "ALT"},       {"E", "E"},                  {"PageUp", "PageUp"},  {"MouseScrollUp", "MouseW"}, {"NoSuchKey", "?"},
        {"", "?"},
    };
    for (const FCase& Each : Cases)
        EXPECT_EQ(ZvkShortKeyName(hv::FZvkKey(Each.Key)), Each.Short) << Each.Key;
}
