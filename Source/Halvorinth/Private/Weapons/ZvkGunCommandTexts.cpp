/*
 * Builds the short texts that name guns and their keys for the player, from the preferences and
 * the gun catalogue.
 */
#include "Weapons/ZvkGunCommandTexts.h"

#include "Preferences/ZvkPreferences.h"
#include "Weapons/ZvkGunCatalog.h"

std::string ZvkQuakeArsenalKeysText(const FZvkPreferences& Preferences)
{
    return "Livewire on " + Preferences.GetActionKeyText("Q3Gauntlet") + ", Machinegun on " +
           Preferences.GetActionKeyText("Q3Machinegun") + ". Change their keys in Settings > Controls.";
}

std::string ZvkUnknownGunText(std::string_view Arg)
{
    return "No gun called \"" + std::string(Arg) + "\". Guns: " + ZvkGunListText() + ".";
}

std::string ZvkGunLabel(int32_t GunIndex)
{
    // A negative index means no gun and is answered before the catalogue is asked.
    return GunIndex < 0 ? "No Weapon" : ZvkGunInfoAt(GunIndex).Name;
}
