#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <string>
#include <string_view>
#include <vector>

// Whole seconds left, as every count-down shows them: the ceiling, never
// below 0.
long long ZvkCountdownSeconds(double Seconds);

// 0:59, 1:00:00; the ceiling of the seconds, nothing below 0:00.
std::string ZvkFormatClock(double Seconds);
// "Mar 7, 2026" of an ISO 8601 date-time; "—" for anything else.
std::string ZvkFormatBoardDate(std::string_view Text);
// 59m, 1h 00m of whole minutes; 0m for no time.
std::string ZvkFormatHoursMinutes(double Seconds);
// 1,234,567 rounded to a whole number; "—" for no number.
std::string ZvkFormatBoardNumber(double Value);
// 9.500 below a minute, 1:01.500 from one; minutes are not capped.
std::string ZvkFormatBoardTime(double Seconds);

// The map clock's colour by the seconds left (unrounded): red under a
// minute, orange under five, else the main text colour.
hv::LinearColor ZvkMapClockColor(double Seconds);

// "RL+PG", "pg·rl", "rlpg": the chip keys rl, pg, fj, hs, gl, hook in that
// order; none when any part of the text is not a modifier.
std::vector<std::string> ZvkModifierChipKeys(std::string_view ModifierText);
