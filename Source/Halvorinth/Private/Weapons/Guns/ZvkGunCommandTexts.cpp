/*
 * Builds the player-facing sentences and labels about guns, taking names from the catalogue and
 * key names from the preferences.
 */
#include "Game/Weapons/Public/ZvkGunCommandTexts.h"

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"

std::string ZvkQuakeArsenalKeysText(const FZvkPreferences& Preferences)
{
    return "Livewire on " + Preferences.GetActionKeyText("Q3Gauntlet") + ", Machinegun on " +
           Preferences.GetActionKeyText("Q3Machinegun") + ". Change their keys in Settings > Controls.";
}

std::string ZvkUnknownGunText(std::string_view Arg)
{
    return "No gun called \"" + std::string(Arg) + "\". Guns: " + ZvkGunListText() + ".";
}

// The sign test must come first, because the catalogue clamps negatives to row 0, "Assault rifle".
std::string ZvkGunLabel(int32_t GunIndex)
{
    return GunIndex < 0 ? "No Weapon" : ZvkGunInfoAt(GunIndex).Name;
}
