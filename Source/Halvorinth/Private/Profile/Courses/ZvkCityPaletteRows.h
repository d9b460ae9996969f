/*
 * Tables that give each optional theme value its JSON key, its limits and its place in the
 * palette.
 */
#pragma once

// Rows shared by the palette resolver and the theme's JSON form.

struct FZvkCityThemeNumberRow
{
    const char* Key;
    double Minimum;
    double Maximum;
    bool bWhole;
    bool bRequired;
    // Index into the palette's numbers, which are ordered differently from these rows.
    int PaletteSlot;
};

// Rows 9 and 10 are also addressed by position in ZvkCheckCityPalette. The slots 0 to 13 each
// appear once, so no row overwrites another's number.
inline constexpr FZvkCityThemeNumberRow ZvkCityThemeNumberRows[14] = {
    {"pattern", 0, 3, true, true, 0},
    {"scale", 0.25, 4, false, true, 1},
    {"sky", 0, 3, true, true, 4},
    {"sky_light", 0.5, 8, false, false, 13},
    {"emission", 0, 1.5, false, false, 3},
    {"atmosphere", 0, 2, false, false, 5},
    {"reflection", 0, 0.75, false, false, 6},
    {"bloom", 0, 2, false, false, 7},
    {"fog_density", 0, 0.01, false, false, 8},
    {"lightning_min", 10, 240, false, false, 9},
    {"lightning_max", 10, 240, false, false, 10},
    {"lightning_strength", 0, 1, false, false, 11},
    {"reset_field", 0, 1, false, false, 12},
    {"detail", 0, 1.5, false, false, 2},
};

inline constexpr const char* ZvkCitySurfaceKeys[6] = {"road", "wall", "tower", "ramp", "landing", "glass"};

// Palette colour slot of each surface, in the surface order above.
inline constexpr int ZvkCitySurfaceSlots[6] = {0, 1, 4, 2, 3, 5};

inline constexpr double ZvkCitySkyScaleMinimum = 0.25;
inline constexpr double ZvkCitySkyScaleMaximum = 2.0;
