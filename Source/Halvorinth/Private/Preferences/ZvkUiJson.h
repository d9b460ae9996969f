#pragma once

#include "ZvkJson.h"

#include <cstdint>
#include <memory>
#include <string>

// The profile folder's ui.json: interface values kept apart from the
// preferences. Each writer changes only its own keys and keeps the rest.

// The values the console's Quake III names read.
struct FZvkUiConsoleValues
{
    bool bFovAspectAdjust = true;
    bool bConsoleTimestamps = false;
    // -1 when not stored, else 0 or 1.
    int32_t MuteWhenUnfocused = -1;
};

// The JSON object of ui.json; null when it is missing, damaged or no object.
std::shared_ptr<FZvkJson> ZvkReadUiJson(const std::string& ProfileDir);
FZvkUiConsoleValues ZvkReadUiConsoleValues(const std::string& ProfileDir);
// "muteWhenUnfocused" of a ui.json object: -1 when absent, else 0 or 1.
// Stored as a boolean; the integers 0 and 1 of older files read alike.
int32_t ZvkUiMuteWhenUnfocused(const FZvkJson& UiJson);
// Sets every key of the Changes object (a null value removes its key); a
// damaged file is never replaced.
bool ZvkWriteUiValues(const std::string& ProfileDir, const FZvkJson& Changes, std::string& OutError);
