#pragma once

#include <cstdint>
#include <cstring>

// The engine stream's rule written out again, for tests that work the
// stream's values by hand: each draw steps the state and turns its top 23
// bits into a fraction in [0, 1).
struct FZvkPlainRandomStream
{
    uint32_t State = 0;

    double Next()
    {
        State = State * 196314165u + 907633515u;
        const uint32_t Bits = 0x3F800000u | (State >> 9);
        float Value;
        std::memcpy(&Value, &Bits, sizeof Value);
        return static_cast<double>(Value - 1.0f);
    }
};
