/*
 * Pins the random stream to its exact number sequence, so that a given seed yields the same draws
 * everywhere, and checks the ranges that must not consume a draw.
 */
#include "Platform/Public/World/ZvkRandomStream.h"

#include <gtest/gtest.h>

namespace
{
// Values worked out by hand from seed * 196314165 + 907633515 mod 2^32 and
// the float with the seed's top 23 bits as mantissa.
TEST(RandomStream, DrawsFollowTheGeneratorStepByStep)
{
    hv::RandomStream Stream(0);
    EXPECT_FLOAT_EQ(Stream.GetFraction(), 0.2113248109817505f);
    EXPECT_EQ(static_cast<uint32_t>(Stream.GetCurrentSeed()), 0x3619636Bu);
    EXPECT_FLOAT_EQ(Stream.GetFraction(), 0.6149771213531494f);
    EXPECT_EQ(Stream.GetUnsignedInt(), 0xF50D3DA5u);
    EXPECT_EQ(Stream.GetInitialSeed(), 0);

    Stream.Reset();
    EXPECT_EQ(Stream.RandHelper(10), 2) << "trunc(0.2113 * 10)";
    Stream.Reset();
    // The range holds 14 - 5 + 1 = 10 values, so the first draw gives 5 + trunc(0.2113 * 10) = 7.
    EXPECT_EQ(Stream.RandRange(5, 14), 7);
    Stream.Reset();
    EXPECT_FLOAT_EQ(Stream.FRandRange(10.0f, 20.0f), 12.113248f);
}

TEST(RandomStream, EmptyOrHugeRangesDrawNothing)
{
    hv::RandomStream Stream(42);
    EXPECT_EQ(Stream.RandHelper(0), 0);
    EXPECT_EQ(Stream.RandHelper(-5), 0);
    EXPECT_EQ(Stream.RandRange(3, 2), 3);
    // This range holds 2^32 values, more than an int32_t can count, so the lower end comes back.
    EXPECT_EQ(Stream.RandRange(INT32_MIN, INT32_MAX), INT32_MIN);
    EXPECT_EQ(Stream.GetCurrentSeed(), 42) << "none of these stepped the seed";
    for (int Draw = 0; Draw < 1000; ++Draw)
    {
        const int32_t Value = Stream.RandRange(1, 0x7fffffff);
        ASSERT_GE(Value, 1);
        ASSERT_LE(Value, 0x7fffffff);
    }
}
}
