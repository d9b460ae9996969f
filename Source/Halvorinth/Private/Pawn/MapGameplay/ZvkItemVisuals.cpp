/*
 * Decides how an item looks from its classname, with the item kind as a fallback, and how it moves
 * from the time and its index. ZvkItemVisualSpec lowers the name and tries exact names and
 * prefixes in a fixed order before it looks at the kind, so a specific row wins over a general
 * rule. The bob and spin are pure functions of their arguments and keep no state. Inline model
 * references of movers are parsed here too.
 */
#include "Game/Pawn/Public/ZvkItemVisuals.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace
{
struct FNamedItem
{
    const char* Classname;
    FZvkItemVisualSpec Spec;
};

// Searched before the prefixes, or weapon_grapplinghook would be taken for an ordinary weapon.
// Classnames in both tables must be lower case, as they are compared with a lowered name.
const FNamedItem NamedItems[] = {
    {"item_health_small", {EZvkItemShape::HealthCross, {0.45f, 1.6f, 0.6f, 1.0f}, 0.7f}},
    {"item_health", {EZvkItemShape::HealthCross, {0.35f, 1.7f, 0.55f, 1.0f}, 1.0f}},
    {"item_health_large", {EZvkItemShape::HealthCross, {1.9f, 1.2f, 0.3f, 1.0f}, 1.15f}},
    {"item_health_mega", {EZvkItemShape::HealthCross, {0.45f, 0.9f, 2.2f, 1.0f}, 1.35f}},
    {"item_armor_shard", {EZvkItemShape::Shard, {1.6f, 1.5f, 0.5f, 1.0f}, 0.8f}},
    {"item_armor_combat", {EZvkItemShape::Armour, {2.0f, 1.55f, 0.35f, 1.0f}, 1.0f}},
    {"item_armor_body", {EZvkItemShape::Armour, {2.1f, 0.45f, 0.35f, 1.0f}, 1.15f}},
    {"weapon_grapplinghook", {EZvkItemShape::Hook, {2.2f, 0.4f, 1.8f, 1.0f}, 1.0f}},
};

// Searched before the holdable_ prefix, so the teleporter keeps its own colour.
const FNamedItem NamedPowerups[] = {
    {"item_haste", {EZvkItemShape::Haste, {2.3f, 1.0f, 0.25f, 1.0f}, 1.0f}},
    {"item_flight", {EZvkItemShape::Flight, {1.3f, 0.6f, 2.3f, 1.0f}, 1.0f}},
    {"item_enviro", {EZvkItemShape::BattleSuit, {2.1f, 1.7f, 0.5f, 1.0f}, 1.0f}},
    {"item_quad", {EZvkItemShape::Powerup, {0.5f, 0.8f, 2.6f, 1.0f}, 1.0f}},
    {"item_regen", {EZvkItemShape::Powerup, {2.2f, 0.4f, 0.4f, 1.0f}, 1.0f}},
    {"item_invis", {EZvkItemShape::Powerup, {1.2f, 1.2f, 1.4f, 1.0f}, 1.0f}},
    {"holdable_teleporter", {EZvkItemShape::Holdable, {0.6f, 1.8f, 1.8f, 1.0f}, 1.0f}},
};

constexpr int32_t KindWeapon = 1;
constexpr int32_t KindAmmunition = 2;
constexpr int32_t KindArmour = 3;
constexpr int32_t KindHealth = 4;
constexpr int32_t KindPowerup = 5;

FZvkItemVisualSpec WeaponSpec(std::string_view Name, bool bArmsBfg)
{
    return {EZvkItemShape::Weapon, ZvkWeaponItemColor(Name, bArmsBfg), 1.0f};
}

FZvkItemVisualSpec AmmunitionSpec(std::string_view Name, bool bArmsBfg)
{
    const hv::LinearColor Weapon = ZvkWeaponItemColor(Name, bArmsBfg);
    // Alpha is dimmed along with the colour. Rocket ammunition comes out as (1.92, 0.6, 0.24,
    // 0.8).
    return {EZvkItemShape::Ammunition, {Weapon.R * 0.8f, Weapon.G * 0.8f, Weapon.B * 0.8f, Weapon.A * 0.8f}, 0.8f};
}

// Searches from First up to but not including Last. The result points into a static table, so it
// stays valid; null means no row matched.
const FZvkItemVisualSpec* FindNamed(const std::string& Lowered, const FNamedItem* First, const FNamedItem* Last)
{
    const FNamedItem* Found = std::find_if(First, Last, [&](const FNamedItem& Row) { return Lowered == Row.Classname; });
    return Found == Last ? nullptr : &Found->Spec;
}
}

hv::LinearColor ZvkWeaponItemColor(std::string_view Classname, bool bArmsBfg)
{
    const std::string Lowered = hv::ZvkLowerAscii(std::string(Classname));
    // Matches anywhere in the name, so weapons and their ammunition share one rule: ammo_cells
    // gets the plasma colour.
    const auto Has = [&](const char* Word) { return Lowered.find(Word) != std::string::npos; };
    // Without bArmsBfg a name such as weapon_bfg matches none of the words below either and gets
    // the neutral colour at the end.
    if (bArmsBfg && Has("bfg"))
        return {0.5f, 2.4f, 0.55f, 1.0f};
    if (Has("rocket"))
        return {2.4f, 0.75f, 0.3f, 1.0f};
    if (Has("plasma") || Has("cells"))
        return {0.35f, 1.5f, 2.4f, 1.0f};
    if (Has("grenade"))
        return {0.7f, 2.0f, 0.4f, 1.0f};
    return {1.5f, 1.5f, 1.9f, 1.0f};
}

FZvkItemVisualSpec ZvkItemVisualSpec(std::string_view Classname, int32_t ItemKind, bool bArmsBfg)
{
    const std::string Lowered = hv::ZvkLowerAscii(std::string(Classname));
    if (const FZvkItemVisualSpec* Named = FindNamed(Lowered, std::begin(NamedItems), std::end(NamedItems)))
        return *Named;
    if (Lowered.starts_with("weapon_"))
        return WeaponSpec(Lowered, bArmsBfg);
    if (Lowered.starts_with("ammo_"))
        return AmmunitionSpec(Lowered, bArmsBfg);
    if (const FZvkItemVisualSpec* Named = FindNamed(Lowered, std::begin(NamedPowerups), std::end(NamedPowerups)))
        return *Named;
    if (Lowered.starts_with("holdable_"))
        return {EZvkItemShape::Holdable, {2.0f, 0.5f, 0.5f, 1.0f}, 1.0f};
    // Reached only by names that no table row or prefix claimed.
    switch (ItemKind)
    {
    case KindWeapon:
        return WeaponSpec(Lowered, bArmsBfg);
    case KindAmmunition:
        return AmmunitionSpec(Lowered, bArmsBfg);
    case KindArmour:
        // Dereferenced without a check, so this name and item_health below must keep their rows in
        // NamedItems.
        return *FindNamed("item_armor_combat", std::begin(NamedItems), std::end(NamedItems));
    case KindHealth:
        return *FindNamed("item_health", std::begin(NamedItems), std::end(NamedItems));
    case KindPowerup:
        return {EZvkItemShape::Powerup, {1.4f, 1.4f, 1.8f, 1.0f}, 1.0f};
    default:
        return {};
    }
}

float ZvkItemShapeSize(const FZvkItemVisualSpec& Spec)
{
    // The limits are those ZvkBuildItemShape applies. The mega health's 1.35 becomes 1.62.
    return std::clamp(Spec.Scale * 1.2f, 0.25f, 4.0f);
}

double ZvkItemBobOffset(double Seconds, int32_t Item)
{
    // One rise and fall takes 2 s and stays within 0 to 8. The 1.7 radians per index keep
    // neighbouring items out of step.
    return std::sin(Seconds * std::numbers::pi + 1.7 * Item) * 4.0 + 4.0;
}

double ZvkItemSpinYaw(double Seconds, int32_t Item)
{
    // Item 1 after 3 s is at 47 + 330 = 377, hence 17 degrees. The remainder keeps the sign of its
    // input, so a negative time needs a full turn added.
    const double Yaw = std::fmod(47.0 * Item + 110.0 * Seconds, 360.0);
    return Yaw < 0.0 ? Yaw + 360.0 : Yaw;
}

// Accepts a star and one to six digits with blanks around them: " *12 " gives 12, while "*" and
// "12" give -1.
int32_t ZvkParseInlineModelNumber(std::string_view Text)
{
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold.
    const auto IsBlank = [](char C) { return std::isspace(static_cast<unsigned char>(C)) != 0; };
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    if (Text.size() < 2 || Text.size() > 7 || Text.front() != '*')
        return -1;
    const std::string_view Digits = Text.substr(1);
    if (!std::all_of(Digits.begin(), Digits.end(), [](char C) { return C >= '0' && C <= '9'; }))
        return -1;
    // The length limit caps the value at 999999, so the conversion neither throws nor overflows.
    return static_cast<int32_t>(std::stol(std::string(Digits)));
}
