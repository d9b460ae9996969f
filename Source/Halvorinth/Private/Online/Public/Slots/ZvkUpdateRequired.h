#pragma once

#include <string_view>

// What a game server's refusal tells the update check, for the lobby client
// that hears it before the update state exists for it to include.

// A game server's refusal that names this version as too old: it begins
// "Update required." or is exactly "Update required", in that letter case.
bool ZvkIsUpdateRequiredMessage(std::string_view Text);
// Marks the game's update state as needing a newer release, so the update
// layer shows "Update required" until the player closes it.
void ZvkMarkUpdateRequired();
