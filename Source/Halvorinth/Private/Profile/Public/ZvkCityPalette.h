#pragma once

#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int ZvkCityThemeNumberCount = 14;
inline constexpr int ZvkCitySurfaceCount = 6;
inline constexpr int ZvkCityPaletteColorCount = 14;
inline constexpr int ZvkCityPaletteNumberCount = 14;

// What a course description carries: a district name, four base colours and
// optional values, resolved into a palette before use. Numbers follow the
// theme number table (pattern, scale, sky, sky_light, emission, atmosphere,
// reflection, bloom, fog_density, lightning_min, lightning_max,
// lightning_strength, reset_field, detail); surfaces are road, wall, tower,
// ramp, landing and glass.
struct FZvkCityTheme
{
    std::string Name;
    hv::LinearColor Road;
    hv::LinearColor Accent;
    hv::LinearColor Secondary;
    hv::LinearColor Horizon;
    std::array<std::optional<float>, ZvkCityThemeNumberCount> Numbers;
    std::array<std::optional<hv::LinearColor>, ZvkCitySurfaceCount> Surfaces;
    std::optional<float> SkyScale;
};

// The catalogue's name for a course's theme.
using FZvkCourseNote = FZvkCityTheme;

// A resolved palette. Colours: road, wall, ramp, landing, tower, glass,
// accent, secondary accent, sky horizon, sky zenith, fog, traffic hull,
// traffic glass, lightning. Numbers: pattern, scale, detail, emission, sky,
// atmosphere, reflection, bloom, fog_density, lightning_min, lightning_max,
// lightning_strength, reset_field, sky_light.
struct FZvkCityPalette
{
    std::string Key;
    std::string Name;
    std::array<hv::LinearColor, ZvkCityPaletteColorCount> Colors;
    std::array<float, ZvkCityPaletteNumberCount> Numbers{};
};

// Base file name of a course id or path, lower-cased, '-' made '_', a
// leading "hv_" dropped: Maps/HV_Vector.map and hv-vector give "vector".
std::string ZvkCityPaletteKey(std::string_view CourseIdOrPath);

// The built-in palette of the course's key, or null.
const FZvkCityPalette* ZvkFindCityPalette(std::string_view CourseId);
const FZvkCityPalette& ZvkDefaultCityPalette();

// From towards To through hue (the shorter way round), saturation and value.
hv::LinearColor ZvkLerpCityColorInHsv(const hv::LinearColor& From, const hv::LinearColor& To, float Alpha);

FZvkCityPalette ZvkApplyCityPaletteOverride(std::string_view Key, const FZvkCityTheme& Theme);

// Legibility problems of a palette; empty when it is usable.
std::vector<std::string> ZvkCheckCityPalette(const FZvkCityPalette& Palette);

// Names exactly, colours by red, green and blue, optional values by presence
// and value.
bool ZvkCityPaletteEquals(const FZvkCityTheme& A, const FZvkCityTheme& B);

// The theme's JSON object. Reading stops at the first problem and leaves the
// default theme; parsing also resolves the theme under Key and checks it.
bool ZvkReadCityTheme(const hv::FZvkJson& Object, FZvkCityTheme& OutTheme, std::string& OutError);
bool ZvkParseCityPalette(const hv::FZvkJson& Object, std::string_view Key, FZvkCityTheme& OutTheme, std::string& OutError);
hv::FZvkJson ZvkCityPaletteToJson(const FZvkCityTheme& Theme);
