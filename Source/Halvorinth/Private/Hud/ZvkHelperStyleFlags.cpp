/*
 * Packs the classic helper's line choices into one byte of flags; other styles get 0.
 */
#include "Hud/ZvkHelperClassic.h"

namespace
{
constexpr uint32_t RearBit = 1u << 8;
constexpr uint32_t BackBit = 1u << 5;
}

uint32_t ZvkHelperStyleFlags(int32_t Style, const FZvkPreferences& Design)
{
    if (Style != ZvkHelperStyleClassic)
        return 0;
    const uint32_t Lines = static_cast<uint32_t>(Design.classicLines);
    // 0x101 gives 0x21: bit 8 lands on bit 5.
    return (Lines & 0xffu) | ((Lines & RearBit) != 0 ? BackBit : 0u);
}
