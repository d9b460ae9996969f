#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <string>
#include <string_view>

// The player's skin choice for each Quake III weapon kind (0 gauntlet,
// 1 machinegun, 3 rocket, 4 grenade, 5 plasma, 6 BFG).

// The preference key of the kind's skin; the empty text for other kinds.
std::string ZvkSkinKeyForKind(int Kind);
// The text when it has 1 to 40 characters of a-z, 0-9 and '-'; else empty.
std::string ZvkSanitizeSkinId(std::string_view Text);
// Any other kind gives the gauntlet's field.
std::string& ZvkProfileSkinField(FZvkPreferences& Preferences, int Kind);
const std::string& ZvkProfileSkinId(const FZvkPreferences& Preferences, int Kind);
bool ZvkProfileSkinsEqual(const FZvkPreferences& A, const FZvkPreferences& B);

// The six kinds in the order loadout.json writes their keys.
inline constexpr int ZvkQuakeSkinKinds[] = {0, 1, 3, 4, 5, 6};
