#pragma once

#include <cstdint>

// The synthesiser's own sine, exponential and logarithm, made of additions
// and multiplications only, so that one recipe gives the same samples on
// every build and C library.

// sin(2 pi Turns) for any finite number of turns.
double ZvkSynthSine(double Turns);
// e^X; 0 below -700 and a huge finite value above 700.
double ZvkSynthExp(double X);
// ln(X) for X > 0.
double ZvkSynthLog(double X);

// The noise oscillator's generator: State = State * 1664525 + 1013904223
// (mod 2^32), read as a signed 32-bit number over 2^31, so -1 <= value < 1.
class FZvkSynthNoise
{
public:
    explicit FZvkSynthNoise(uint32_t Seed) : State(Seed) {}
    double Next();

private:
    uint32_t State;
};
