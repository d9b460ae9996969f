#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct FZvkPreferences;

// The keys of the Quake III gauntlet and machine gun, which stand in for the
// catalogue guns while the Quake III arsenal is on.
std::string ZvkQuakeArsenalKeysText(const FZvkPreferences& Preferences);
// The answer to a gun argument that names no gun.
std::string ZvkUnknownGunText(std::string_view Arg);
// A gun index's display name: "No Weapon" for none.
std::string ZvkGunLabel(int32_t GunIndex);
