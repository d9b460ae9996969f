/*
 * Maps weapon types and kinds to Quake III weapon slots, gives each slot its row of model and
 * sound paths, and folds shader names into keys.
 */
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
// The row position is the slot number, so the order must agree with the slots returned by the two
// functions below.
constexpr FZvkQ3WeaponAssetRow Rows[ZvkQ3WeaponSlotCount] = {
    {"Livewire", "models/weapons2/gauntlet/gauntlet.md3", "models/weapons2/gauntlet/gauntlet_hand.md3",
     "models/weapons2/gauntlet/gauntlet_flash.md3", "models/weapons2/gauntlet/gauntlet_barrel.md3", "sound/weapons/melee/fstrun.wav", "", ""},
    {"Machinegun", "models/weapons2/machinegun/machinegun.md3", "models/weapons2/machinegun/machinegun_hand.md3",
     "models/weapons2/machinegun/machinegun_flash.md3", "models/weapons2/machinegun/machinegun_barrel.md3",
     "sound/weapons/machinegun/machgf1b.wav", "", ""},
    {"Rocket launcher", "models/weapons2/rocketl/rocketl.md3", "models/weapons2/rocketl/rocketl_hand.md3",
     "models/weapons2/rocketl/rocketl_flash.md3", "", "sound/weapons/rocket/rocklf1a.wav", "models/ammo/rocket/rocket.md3",
     "sound/weapons/rocket/rockfly.wav"},
    {"Plasma gun", "models/weapons2/plasma/plasma.md3", "models/weapons2/plasma/plasma_hand.md3", "models/weapons2/plasma/plasma_flash.md3", "",
     "sound/weapons/plasma/hyprbf1a.wav", "", "sound/weapons/plasma/lasfly.wav"},
    {"Grenade launcher", "models/weapons2/grenadel/grenadel.md3", "models/weapons2/grenadel/grenadel_hand.md3",
     "models/weapons2/grenadel/grenadel_flash.md3", "", "sound/weapons/grenade/grenlf1a.wav", "models/ammo/grenade1.md3", ""},
    {"BFG", "models/weapons2/bfg/bfg.md3", "models/weapons2/bfg/bfg_hand.md3", "models/weapons2/bfg/bfg_flash.md3",
     "models/weapons2/bfg/bfg_barrel.md3", "sound/weapons/bfg/bfg_fire.wav", "models/weaphits/bfg.md3", "sound/weapons/rocket/rockfly.wav"},
};
}

// Slots out of range are clamped, so -1 for "no weapon" would give the first row; callers must
// test for it beforehand.
const FZvkQ3WeaponAssetRow& ZvkQ3WeaponAssets(int32_t Slot)
{
    return Rows[std::clamp(Slot, 0, ZvkQ3WeaponSlotCount - 1)];
}

// Gun matters only for type 0, where the pistol's index gives slot 0, other guns slot 1 and a
// negative one -1.
int32_t ZvkQ3WeaponSlot(int32_t Type, int32_t Gun, int32_t PistolGunIndex)
{
    switch (Type)
    {
    case 0:
        return Gun < 0 ? -1 : (Gun == PistolGunIndex ? 0 : 1);
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    case 5:
        return 5;
    default:
        return -1;
    }
}

int32_t ZvkQ3WeaponSlotForKind(int32_t Kind, int32_t PistolGunIndex)
{
    if (Kind == 0)
        return 1;
    if (Kind >= 1 && Kind <= 3)
        return Kind + 1;
    // Kinds 4 to 11 carry gun indexes 0 to 7: kind 6 is gun 2, which gives slot 0 if
    // PistolGunIndex is 2 and slot 1 otherwise.
    if (Kind >= 4 && Kind <= 11)
        return Kind - 4 == PistolGunIndex ? 0 : 1;
    return Kind == 12 ? 5 : -1;
}

std::string ZvkQ3ShaderKey(std::string_view Name)
{
    std::string Key = hv::ZvkLowerAscii(Name);
    for (const char* Ending : {".tga", ".jpg", ".png"})
        if (Key.ends_with(Ending))
        {
            // The 4 fits all three endings. Only one is removed, so "Wall.jpg.TGA" becomes
            // "wall.jpg".
            Key.resize(Key.size() - 4);
            break;
        }
    return Key;
}
