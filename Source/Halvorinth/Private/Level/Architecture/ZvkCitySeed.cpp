/*
 * Hashes a text key into a 32-bit seed through a table built at compile time.
 */
#include "Game/Level/Architecture/ZvkCitySeed.h"

#include "Game/Profile/Public/ZvkUtf16Text.h"

#include <array>

namespace
{
constexpr uint32_t Polynomial = 0x04C11DB7u;
constexpr uint32_t SeedMask = 0x487e21a3u;

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> Table{};
    for (uint32_t Index = 0; Index < 256; ++Index)
    {
        // The index starts in the top byte, so eight shifts carry each of its bits past the tested
        // top bit. Index 1 is shifted seven times to 0x80000000, and the eighth step leaves the
        // polynomial itself.
        uint32_t Value = Index << 24;
        for (int Bit = 0; Bit < 8; ++Bit)
            Value = (Value & 0x80000000u) ? (Value << 1) ^ Polynomial : Value << 1;
        Table[Index] = Value;
    }
    return Table;
}

constexpr std::array<uint32_t, 256> Table = MakeTable();

// Each UTF-16 code unit feeds its low byte, then its high byte.
uint32_t Feed(uint32_t Hash, uint32_t Unit)
{
    Hash = (Hash >> 8) ^ Table[(Hash ^ Unit) & 255u];
    return (Hash >> 8) ^ Table[(Hash ^ (Unit >> 8)) & 255u];
}
}

uint32_t ZvkCitySeedFromKey(std::string_view Key)
{
    uint32_t Hash = 0;
    for (char16_t Unit : ZvkUtf8ToUtf16(Key))
    {
        // Folding happens before the unit is fed, so keys that differ only in ASCII case share a
        // seed.
        if (Unit >= u'a' && Unit <= u'z')
            Unit = static_cast<char16_t>(Unit - (u'a' - u'A'));
        Hash = Feed(Hash, Unit);
    }
    return Hash ^ SeedMask;
}
