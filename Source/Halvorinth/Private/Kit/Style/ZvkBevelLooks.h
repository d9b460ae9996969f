#pragma once

#include <cstdint>
#include <vector>

// One one-pixel-grade ring of a look, written as a CSS box-shadow is.
struct FZvkBevelRing
{
    // 1: drawn inside the box; 0: outside it.
    uint8_t Inset = 0;
    int8_t Dx = 0;
    int8_t Dy = 0;
    uint8_t Spread = 0;
    // Pixels the box shrinks on every side before an inset ring is placed.
    uint8_t InnerOffset = 0;
    const char* Color = "";
};

struct FZvkBevelLook
{
    // The CSS rule the look renders; a label only.
    const char* Selector = "";
    // The first ring ends on top.
    std::vector<FZvkBevelRing> Rings;
};

inline constexpr uint8_t ZvkBevelLookCount = 32;

// The look of an id; ids above 31 are 31. Look 0 draws nothing.
const FZvkBevelLook& ZvkGetBevelStyle(uint8_t Id);
