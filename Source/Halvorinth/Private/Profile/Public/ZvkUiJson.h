#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <memory>
#include <string>

// The profile folder's ui.json: interface values kept apart from the
// preferences. Each writer changes only its own keys and keeps the rest.

// The JSON object of ui.json; null when it is missing, damaged or no object.
std::shared_ptr<hv::FZvkJson> ZvkReadUiJson(const std::string& ProfileDir);
// Sets every key of the Changes object (a null value removes its key); a
// damaged file is never replaced.
bool ZvkWriteUiValues(const std::string& ProfileDir, const hv::FZvkJson& Changes, std::string& OutError);
