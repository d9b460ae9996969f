#pragma once

#include <string>

// The console window's height as a share of the screen, kept under
// "consoleHeight" in the profile folder's ui.json.

inline constexpr float ZvkDefaultConsoleHeight = 16.0f / 27.0f;
inline constexpr float ZvkLowestConsoleHeight = 0.25f;
inline constexpr float ZvkHighestConsoleHeight = 0.9f;

// The stored height limited to 0.25 to 0.9; 16/27 when there is none.
float ZvkReadConsoleHeight(const std::string& ProfileDir);
// Keeps every other key of ui.json; never replaces a damaged file.
bool ZvkWriteConsoleHeight(const std::string& ProfileDir, float Height, std::string& OutError);
