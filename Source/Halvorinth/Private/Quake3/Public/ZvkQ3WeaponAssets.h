#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Quake III files of one weapon slot (0 Livewire ... 5 BFG); an empty
// text means the weapon has none.
struct FZvkQ3WeaponAssetRow
{
    const char* DisplayName;
    const char* WeaponModel;
    const char* HandModel;
    const char* FlashModel;
    const char* BarrelModel;
    const char* FireSound;
    const char* ProjectileModel;
    const char* FlySound;
};

inline constexpr int32_t ZvkQ3WeaponSlotCount = 6;

// The row of the slot clamped to 0..5.
const FZvkQ3WeaponAssetRow& ZvkQ3WeaponAssets(int32_t Slot);
// The slot of a movement-library weapon type; type 0 (the gun) is the
// Livewire when Gun is the pistol's catalogue index. -1 for no slot.
int32_t ZvkQ3WeaponSlot(int32_t Type, int32_t Gun, int32_t PistolGunIndex);
// The slot of a held-weapon kind 0..12 (kinds 4..11 are catalogue guns).
int32_t ZvkQ3WeaponSlotForKind(int32_t Kind, int32_t PistolGunIndex);
// The shader table's key: lower case, one trailing .tga, .jpg or .png removed.
std::string ZvkQ3ShaderKey(std::string_view Name);
