#pragma once

#include <cstdint>

// The integer hash behind every random-looking gun effect value, so that the
// same shot counters always look and sound the same.
uint32_t ZvkHashBits(uint32_t Seed);
// 0..1.
double ZvkHashUnit(uint32_t Seed);
// -1..1.
double ZvkHashSigned(uint32_t Seed);
