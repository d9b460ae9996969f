#pragma once
// A key as a short hint of at most six characters ("M1", "SPACE", "E").
#include "Platform/Public/World/ZvkKeyNames.h"

#include <string>

std::string ZvkShortKeyName(const hv::FZvkKey& Key);
