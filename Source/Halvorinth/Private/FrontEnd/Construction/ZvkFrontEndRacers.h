#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FZvkServerStatus;

// The listed server a racer's server name names: names compare without
// colour codes, blanks at the ends and case, with or without the product's
// name in front. False when no listed server has that name.
bool ZvkFindServerNamed(const std::vector<FZvkServerStatus>& Servers, std::string_view Name, std::string& OutHost, int32_t& OutPort);
