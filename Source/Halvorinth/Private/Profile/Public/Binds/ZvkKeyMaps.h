#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkKeyNames.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

// Keeping the action-key maps and the command binds of a preferences value
// in step (the edits themselves are FZvkPreferences members). Once the binds
// are in force they decide, and the maps are derived from them after every
// change; edits of the maps are carried into the binds first.

// The keys an action without a usable key may get, in the order tried.
std::span<const char* const> ZvkSpareKeys();

// The binds of the default preferences.
const std::vector<FZvkCommandBind>& ZvkDefaultCommandBinds();

// Removes the key's binds; a both-sides key takes its side keys' binds
// along, and a side key under a both-sides bind leaves that bind to the
// other side.
void ZvkRemoveKeyBinds(std::vector<FZvkCommandBind>& Binds, const hv::FZvkKey& Key);
// A both-sides bind whose side keys both have binds of their own goes; with
// one side bound it moves to the other side, in place.
void ZvkNormalizeBothSidesBinds(std::vector<FZvkCommandBind>& Binds);

using FZvkKeyTest = std::function<bool(const hv::FZvkKey&)>;
// The present key when free, else the default key when free, else the first
// free spare key, else the present key.
hv::FZvkKey ZvkChooseFreeKey(const hv::FZvkKey& Present, const hv::FZvkKey& Default, const FZvkKeyTest& IsFree);

// The controls page's edit of the maps: the key moves to the action and the
// action that had it takes the action's old key.
void ZvkProfileBindKey(FZvkPreferences& Preferences, std::string_view Action, const hv::FZvkKey& NewKey);
// Gives the six Quake III weapon actions keys that no other action holds.
void ZvkProfileAddQ3WeaponKeys(FZvkPreferences& Preferences);
