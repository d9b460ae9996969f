#pragma once

// Binds written and compared as [engine key name, command] pairs.

#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <string>
#include <utility>
#include <vector>

using FZvkBindPairs = std::vector<std::pair<std::string, std::string>>;

inline FZvkBindPairs ZvkTestBindPairs(const FZvkPreferences& Preferences)
{
    FZvkBindPairs Pairs;
    for (const FZvkCommandBind& Bind : Preferences.keyTable)
        Pairs.emplace_back(Bind.Key.GetName(), Bind.Command);
    return Pairs;
}

// A value whose binds are exactly these and in force, with the wheel set to
// do nothing so that no wheel bind joins them; the both-sides keys are
// registered first so that Shift, Ctrl and Alt are valid keys.
inline FZvkPreferences ZvkTestWithBinds(const FZvkBindPairs& Pairs)
{
    ZvkEnsureBothSidesKeys();
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    Preferences.scrollJump = Preferences.wheelWeapon = false;
    Preferences.keyTable.clear();
    for (const auto& [Key, Command] : Pairs)
        Preferences.keyTable.push_back({hv::FZvkKey(Key), Command});
    Preferences.UseKeyTable = true;
    return Preferences;
}

inline std::vector<std::string> ZvkTestKeyNames(const std::vector<hv::FZvkKey>& Keys)
{
    std::vector<std::string> Names;
    for (const hv::FZvkKey& Key : Keys)
        Names.push_back(Key.GetName());
    return Names;
}
