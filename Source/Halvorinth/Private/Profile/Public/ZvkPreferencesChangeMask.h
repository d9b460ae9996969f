#pragma once

#include <cstdint>

struct FZvkPreferences;

// What applying a changed preferences value must touch, one bit per part of
// the running game; nothing outside the mask is touched.
namespace ZvkPreferenceCategory
{
inline constexpr uint32_t Display = 0x1;
inline constexpr uint32_t Look = 0x2;
inline constexpr uint32_t Volume = 0x4;
inline constexpr uint32_t Movement = 0x8;
inline constexpr uint32_t Hud = 0x10;
inline constexpr uint32_t Camera = 0x20;
inline constexpr uint32_t Racers = 0x40;
inline constexpr uint32_t Ghosts = 0x80;
inline constexpr uint32_t Gun = 0x100;
inline constexpr uint32_t Binds = 0x200;
inline constexpr uint32_t Graphics = 0x400;
inline constexpr uint32_t Reflections = 0x800;
inline constexpr uint32_t RaceTriggerMarkers = 0x1000;
inline constexpr uint32_t Appearance = 0x2000;
inline constexpr uint32_t All = 0x3FFF;
}

// The categories in which the two values differ: texts ignoring case (the
// player name with case), floats by value; 0 when nothing needs applying.
uint32_t ZvkPreferencesChangeMask(const FZvkPreferences& Old, const FZvkPreferences& New);
