// The CRC-32 gives the standard check values and, for every length and cut,
// what the plain bit-at-a-time definition gives.

#include "Platform/Public/Services/ZvkCrc32.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

namespace
{
// The span only views the characters, so the text must outlive it. The length comes from the view,
// so no terminating zero is counted.
std::span<const uint8_t> BytesOf(std::string_view Text)
{
    return {reinterpret_cast<const uint8_t*>(Text.data()), Text.size()};
}

// The reflected polynomial 0xEDB88320, one bit at a time.
uint32_t BitwiseCrc32(std::span<const uint8_t> Bytes)
{
    // Starting from all ones makes leading zero bytes count; the result is inverted at the end.
    uint32_t Crc = 0xFFFFFFFFu;
    for (const uint8_t Byte : Bytes)
    {
        Crc ^= Byte;
        // 0 - (Crc & 1) is either 0 or all ones, so the polynomial is mixed in only when the bit
        // shifted out is 1.
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    }
    return ~Crc;
}
}

TEST(ZvkCrc32, GivesTheStandardCheckValues)
{
    // Zero is both the starting value and the CRC of no bytes.
    EXPECT_EQ(hv::ZvkCrc32(0, {}), 0u);
    EXPECT_EQ(hv::ZvkCrc32(0, BytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(hv::ZvkCrc32(0, BytesOf("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

TEST(ZvkCrc32, MatchesTheBitwiseDefinitionForEveryLengthAndGoesOnAcrossCuts)
{
    std::vector<uint8_t> Bytes(1 << 20);
    // A fixed seed makes a failure repeatable.
    std::mt19937 Random(7);
    for (uint8_t& Byte : Bytes)
        Byte = static_cast<uint8_t>(Random());
    const std::span<const uint8_t> All(Bytes);
    for (size_t Length = 0; Length <= 600; ++Length)
        ASSERT_EQ(hv::ZvkCrc32(0, All.first(Length)), BitwiseCrc32(All.first(Length))) << Length << " bytes";
    const uint32_t Whole = BitwiseCrc32(All);
    EXPECT_EQ(hv::ZvkCrc32(0, All), Whole);
    // Passing the first part's CRC as the start of the second must equal one pass over the whole.
    for (const size_t Cut : {size_t{1}, size_t{15}, size_t{64}, size_t{4097}, Bytes.size() - 1})
        EXPECT_EQ(hv::ZvkCrc32(hv::ZvkCrc32(0, All.first(Cut)), All.subspan(Cut)), Whole) << "cut at " << Cut;
}
