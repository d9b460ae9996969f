/*
 * Checks that ZvkDemoCheckpointMask packs one integer per checkpoint into 64 bits, with bit i set
 * exactly when entry i is nonzero. The first test compares chosen patterns with literal masks, and
 * the second walks through every index with masks made by shifting.
 */
#include "Game/Demos/Store/ZvkDemoFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace
{
// Each index in Passed receives HitValue and the other entries stay zero.
struct FMaskCase
{
    const char* Name;
    std::initializer_list<int32_t> Passed;
    int32_t HitValue;
    uint64_t Expected;
};
}

// Entries 3, 4, 7 and 8 give 0x8 + 0x10 + 0x80 + 0x100 = 0x198. The negative values would be
// missed by a test for greater than zero.
TEST(ZvkDemoCheckpointMaskTest, EachNonzeroEntrySetsItsOwnBitAndNoOther)
{
    // The masks are written out by hand, bit by bit.
    const FMaskCase Cases[] = {
        {"none", {}, 1, 0},
        {"the first", {0}, 1, 0x1ull},
        {"the last", {63}, 1, 0x8000000000000000ull},
        {"either side of the words' edge", {31, 32}, 1, 0x0000000180000000ull},
        {"the ends of each group of four", {3, 4, 7, 8}, 1, 0x198ull},
        {"a negative entry counts as passed", {5, 60}, -1, 0x1000000000000020ull},
        {"an entry of only its top bit", {12}, INT32_MIN, 0x1000ull},
        {"a large entry", {40}, 0x7fffffff, 0x0000010000000000ull},
        {"every other one", {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30,
                             32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62}, 3, 0x5555555555555555ull},
    };
    for (const FMaskCase& Case : Cases)
    {
        // Zeroed anew for each case, so no hit carries over.
        int32_t Hit[ZVK_TIMER_MAX_CHECKPOINTS] = {};
        for (const int32_t Index : Case.Passed)
            Hit[Index] = Case.HitValue;
        EXPECT_EQ(ZvkDemoCheckpointMask(Hit), Case.Expected) << Case.Name;
    }
    int32_t All[ZVK_TIMER_MAX_CHECKPOINTS];
    for (int32_t& Entry : All)
        Entry = 1;
    EXPECT_EQ(ZvkDemoCheckpointMask(All), ~uint64_t(0)) << "all";
}

TEST(ZvkDemoCheckpointMaskTest, EveryCheckpointAloneAndAllButItGiveTheirMasks)
{
    for (int32_t Passed = 0; Passed < ZVK_TIMER_MAX_CHECKPOINTS; ++Passed)
    {
        int32_t Alone[ZVK_TIMER_MAX_CHECKPOINTS] = {};
        int32_t AllBut[ZVK_TIMER_MAX_CHECKPOINTS];
        // Adding 1 keeps entry 0 nonzero.
        for (int32_t Index = 0; Index < ZVK_TIMER_MAX_CHECKPOINTS; ++Index)
            AllBut[Index] = Index == Passed ? 0 : Index + 1;
        Alone[Passed] = Passed + 1;
        // The 1 must be 64 bits wide, since shifting a 32-bit value by 32 or more is undefined.
        EXPECT_EQ(ZvkDemoCheckpointMask(Alone), uint64_t(1) << Passed) << "checkpoint " << Passed;
        EXPECT_EQ(ZvkDemoCheckpointMask(AllBut), ~(uint64_t(1) << Passed)) << "all but checkpoint " << Passed;
    }
}
