#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkInput.h"

#include <string>
#include <string_view>
#include <vector>

// The player input's mappings made from the profile's binds and named keys.
// Only the managed names are the pawn's: a rebuild removes and re-adds
// those and leaves every other mapping of the player input alone.

struct FZvkInputMappings
{
    std::vector<hv::InputAxisKeyMapping> Axes;
    std::vector<hv::InputActionKeyMapping> Actions;
};

// The action a bind maps to when it runs no bindable action: the pawn runs
// the bound command text.
inline constexpr const char* ZvkKeyCommandAction = "KeyCommand";

bool ZvkIsManagedActionName(std::string_view Name);
bool ZvkIsManagedAxisName(std::string_view Name);

// Binds first, in the profile's order, then the named keys. The named
// weapon keys count only outside the Quake III weapon style, where the
// Quake III weapon binds count only inside it; Reload only when the game
// has more than the Quake III arsenal.
FZvkInputMappings ZvkBuildInputMappings(const FZvkPreferences& Preferences, bool bQuakeWeaponStyle, bool bQuakeArsenalOnly);

// Replaces the managed mappings of Input with Mappings. With bDeferHeldKeys,
// a key held now (under an old or a new mapping) keeps its old mappings and
// gets no new one; those keys are returned so that the rebuild can be run
// again once they are up.
std::vector<std::string> ZvkApplyInputMappings(hv::PlayerInput& Input, const FZvkInputMappings& Mappings, bool bDeferHeldKeys);

bool ZvkAreKeysUp(const hv::PlayerInput& Input, const std::vector<std::string>& Keys);
