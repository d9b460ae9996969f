#pragma once

#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Speedometer layouts.
inline constexpr int32_t ZvkSpeedometerSignal = 0;
inline constexpr int32_t ZvkSpeedometerFocus = 1;
inline constexpr int32_t ZvkSpeedometerCorner = 2;

// The push a size setting above 100 % gives: Unit x 0.06 x (size - 100)
// with the size clamped to 50..250, never below 0; 0 for a size that is
// not finite.
double ZvkHudSizeOffset(double Unit, double Size);
// Unit x clamp(size / 100, 0.8, 1.25).
double ZvkHudSizeScale(double Unit, double Size);
// The speed number's height: 28 (Focus), 64 (Corner) or 88 (Signal) units
// at the size in per cent.
double ZvkSpeedFontSize(int32_t Layout, double Unit, double Size);
// Half up, at most 99999; -1 for a negative or non-finite speed.
int32_t ZvkRoundSpeed(double Speed);
FZvkJumpSpeedRow ZvkLayoutJumpSpeedRow(int32_t Layout, double Width, double Height, double Size, const FZvkHudBox& NumberBox, double CellWidth,
                                       int32_t Count);

// "%02d:%06.3f" of minutes and seconds; minutes count on past an hour.
std::string ZvkFormatRunTimer(float Seconds);
// The speedometer's number: "%.0f" of the speed, at least 0, cut to 31
// characters.
std::string ZvkFormatSpeedReadout(float Speed);
// The status line's right part: NOCLIP, or TAS / PRACTICE with the TAS text.
std::string ZvkStatusDetail(const FZvkHudFrame& Frame);

// Chip bits RL 1, PG 2, FJ 4, GL 8, HOOK 16, HS 32 when the name is made of
// chips only, else 0.
uint8_t ZvkBuildLoadoutChips(std::string_view LoadoutText);
// Skin texture names of the set bits in the order HS, RL, PG, FJ, GL, HOOK.
std::vector<std::string> ZvkModifierIconNames(uint32_t ChipMask);
bool ZvkContainsNoCase(std::string_view Text, std::string_view Part);
bool ZvkEqualsNoCase(std::string_view A, std::string_view B);

// How many speed lines a speed draws at a strength (0 below 220 u/s), at
// most ZvkMostSpeedLines.
inline constexpr int32_t ZvkMostSpeedLines = 48;
int32_t ZvkSpeedLineCount(float Speed, float Strength);
