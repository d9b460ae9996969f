/*
 * Holds the hand-written hexadecimal formatter to the output of printf's %08x, with leading zeros,
 * the sign bit and the largest value included.
 */
#include "Platform/Public/Text/ZvkNumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

TEST(ZvkNumberText, Hex8IsPrintfsEightDigitLowerCaseHex)
{
    for (const uint32_t Value : {0u, 1u, 0xau, 0x10u, 0xdeadbeefu, 0x00ff00ffu, 0x7fffffffu, 0x80000000u, 0xffffffffu, 0x5eed1234u})
    {
        char Expected[16];
        std::snprintf(Expected, sizeof Expected, "%08x", Value);
        EXPECT_EQ(hv::ZvkFormatHex8(Value), Expected) << Value;
    }
}
