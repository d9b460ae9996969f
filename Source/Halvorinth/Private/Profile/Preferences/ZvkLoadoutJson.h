#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <string_view>
#include <vector>

// loadout.json: the forgiving half of the preferences. Its readers leave a
// field as it was for anything they cannot take; its writer starts from the
// object last read so that keys this program does not know survive.
// FZvkLocalProfile holds the readers and the writer.

// The ten classic strafe-helper lines; bit i of classicLines draws line i.
inline constexpr const char* ZvkClassicLineNames[] = {"W", "WA", "WD", "A", "D", "S", "SA", "SD", "Rear", "Center"};

// The first bind whose command equals the text ignoring case, or null.
const FZvkCommandBind* ZvkFindBindByCommand(const std::vector<FZvkCommandBind>& Binds, std::string_view Command);

// Whether every value loadout.json carries is the same in both: texts
// ignoring case, except the console's aliases, variables and binds.
bool ZvkLoadoutValuesEqual(const FZvkPreferences& A, const FZvkPreferences& B);
