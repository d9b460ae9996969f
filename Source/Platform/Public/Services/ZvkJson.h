#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace hv
{
// JSON values keep their keys in the order in which they were set or read.
using FZvkJson = nlohmann::ordered_json;

// Parses without throwing; false for invalid text, invalid UTF-8 inside
// strings, or nesting deeper than ZvkJsonMaxDepth.
bool ZvkParseJson(std::string_view Text, FZvkJson& OutValue);

inline constexpr int ZvkJsonMaxDepth = 256;

// UTF-8 text with a two-space indent; false when a string is not valid UTF-8.
bool ZvkSerializeJson(const FZvkJson& Value, std::string& OutText);
}  // namespace hv
