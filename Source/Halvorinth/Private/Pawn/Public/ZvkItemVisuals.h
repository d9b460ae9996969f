#pragma once
// How a map item looks without the original game's models: a glowing shape
// of a kind, a colour (above 1 glows) and a size.
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string_view>

enum class EZvkItemShape : uint8_t
{
    HealthCross = 0,
    Armour = 1,
    Shard = 2,
    Weapon = 3,
    Ammunition = 4,
    Hook = 5,
    Haste = 6,
    Flight = 7,
    BattleSuit = 8,
    Powerup = 9,
    Holdable = 10,
};

struct FZvkItemVisualSpec
{
    EZvkItemShape Shape = EZvkItemShape::Holdable;
    hv::LinearColor Color{1.2f, 1.2f, 1.4f, 1.0f};
    float Scale = 1.0f;
};

// By class name (any case), else by the library's item kind (1 weapon,
// 2 ammunition, 3 armour, 4 health, 5 power-up).
FZvkItemVisualSpec ZvkItemVisualSpec(std::string_view Classname, int32_t ItemKind, bool bArmsBfg);
// A weapon's colour by the words in its class name; the BFG only when the
// map arms it.
hv::LinearColor ZvkWeaponItemColor(std::string_view Classname, bool bArmsBfg);
// The size a shape is built at: the item's listed scale times 1.2, kept in 0.25..4.
float ZvkItemShapeSize(const FZvkItemVisualSpec& Spec);

// Present items bob 0..8 units and spin, each item out of step with the next.
double ZvkItemBobOffset(double Seconds, int32_t Item);
double ZvkItemSpinYaw(double Seconds, int32_t Item);

// "*12" gives 12; anything but an asterisk and one to six digits gives -1.
int32_t ZvkParseInlineModelNumber(std::string_view Text);
