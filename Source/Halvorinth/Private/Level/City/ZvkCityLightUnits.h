#pragma once

#include <numbers>

// The city's lights are given in the units of the engine they were tuned
// in, whose lit surfaces take albedo / pi of a direct light (Lambert) and
// albedo x radiance of a sky light. Our renderer counts a direct light of
// intensity 1 as the whole albedo, so the city's sun and point lights reach
// it divided by pi; its sky light needs no change.
inline constexpr float ZvkCityDirectLight(float EngineIntensity)
{
    return EngineIntensity / std::numbers::pi_v<float>;
}
