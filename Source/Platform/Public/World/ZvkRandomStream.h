#pragma once

#include <cstdint>

namespace hv
{
// The repeatable random stream of the game's pictures and choices. Each
// draw first steps the seed (seed * 196314165 + 907633515, modulo 2^32),
// then reads it: the fraction is the float whose mantissa is the seed's top
// 23 bits and whose exponent is that of 1.0, minus 1, in [0, 1).
class RandomStream
{
public:
    RandomStream() = default;
    explicit RandomStream(int32_t InSeed) { Initialize(InSeed); }

    void Initialize(int32_t InSeed)
    {
        InitialSeed = InSeed;
        Seed = static_cast<uint32_t>(InSeed);
    }
    // Back to the initial seed.
    void Reset() { Seed = static_cast<uint32_t>(InitialSeed); }
    int32_t GetInitialSeed() const { return InitialSeed; }
    int32_t GetCurrentSeed() const { return static_cast<int32_t>(Seed); }

    float GetFraction();
    uint32_t GetUnsignedInt();
    // trunc(fraction * Count) in single precision, in [0, Count); 0 without
    // a draw when Count is 0 or less.
    int32_t RandHelper(int32_t Count);
    // Minimum + RandHelper(Maximum - Minimum + 1); Minimum without a draw
    // when the span is empty or wider than 2^31 - 1.
    int32_t RandRange(int32_t Minimum, int32_t Maximum);
    float FRandRange(float Minimum, float Maximum);

private:
    void Step() { Seed = Seed * 196314165u + 907633515u; }
    int32_t InitialSeed = 0;
    uint32_t Seed = 0;
};
}
