#pragma once

#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"

#include <cstdint>
#include <vector>

// 32-bit FNV-1a worked here, apart from the game's own.
inline uint32_t ZvkTestFnv1aBytes(const std::vector<uint8_t>& Bytes)
{
    uint32_t Hash = 2166136261u;
    for (const uint8_t Byte : Bytes)
        Hash = (Hash ^ Byte) * 16777619u;
    return Hash;
}

// The bundled first course, a real course file of more than one piece.
inline std::vector<uint8_t> ZvkTestFirstStepsBytes()
{
    const std::string Text = ZvkTestReadFile(ZvkFirstStepsMap);
    return {Text.begin(), Text.end()};
}
