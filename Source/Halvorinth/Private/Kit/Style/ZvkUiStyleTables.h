#pragma once

#include <array>

// The style set's source tables: colour texts as the designers wrote them,
// parsed when the set is built.

struct FZvkNamedCss
{
    const char* Name;
    const char* Css;
};

struct FZvkNameToneRow
{
    const char* Id;
    const char* Label;
    // Base, Stripe, Selection, Header, Muted.
    std::array<const char*, 5> Colors;
};

const std::array<FZvkNamedCss, 78>& ZvkUiPaletteTable();
const std::array<FZvkNamedCss, 21>& ZvkUiGradientTable();
const std::array<FZvkNameToneRow, 2>& ZvkUiNameToneTable();
const std::array<const char*, 22>& ZvkUiSkinPreloadList();
