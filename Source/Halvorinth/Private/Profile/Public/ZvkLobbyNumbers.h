#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <cstddef>
#include <string>
#include <string_view>

// A finite number, given as a JSON number or as a string holding one.
bool ZvkLobbyNumber(const hv::FZvkJson& Message, const char* Key, double& OutValue);
// The same, and only from Low to High; otherwise the output is kept.
bool ZvkLobbyNumberWithin(const hv::FZvkJson& Message, const char* Key, double Low, double High, double& OutValue);
// Characters as the game counts them: UTF-8 code points.
size_t ZvkCodePointCount(std::string_view Text);
