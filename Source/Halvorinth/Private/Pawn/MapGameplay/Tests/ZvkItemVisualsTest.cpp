/*
 * Checks how a map item's class name and kind pick its look, how its bobbing and spinning follow
 * from time and item index, and how inline model names are parsed.
 */
#include "Game/Pawn/Public/ZvkItemVisuals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// The class name decides where it is known, in either case; otherwise the kind does. So
// item_mystery is a power-up at kind 5 and a holdable at kind 0, and item_health_tiny gets the
// plain health colour at size 1.2. bArmsBfg changes only the colour of weapon_bfg here. Ammunition
// has its colour, alpha included, and its size at 0.8 of the usual: 1.2 x 0.8 = 0.96.
TEST(FZvkItemVisuals, ClassNamesAndKindsChooseShapeColourAndSize)
{
    struct FCase
    {
        const char* Classname;
        int32_t Kind;
        bool bArmsBfg;
        EZvkItemShape Shape;
        hv::LinearColor Color;
        float Size;
    };
    const FCase Cases[] = {
        {"item_health_small", 4, false, EZvkItemShape::HealthCross, {0.45f, 1.6f, 0.6f, 1}, 0.84f},
        {"item_health_mega", 4, false, EZvkItemShape::HealthCross, {0.45f, 0.9f, 2.2f, 1}, 1.62f},
        {"ITEM_QUAD", 5, false, EZvkItemShape::Powerup, {0.5f, 0.8f, 2.6f, 1}, 1.2f},
        {"weapon_bfg", 1, false, EZvkItemShape::Weapon, {1.5f, 1.5f, 1.9f, 1}, 1.2f},
        {"weapon_bfg", 1, true, EZvkItemShape::Weapon, {0.5f, 2.4f, 0.55f, 1}, 1.2f},
        {"weapon_grapplinghook", 1, false, EZvkItemShape::Hook, {2.2f, 0.4f, 1.8f, 1}, 1.2f},
        {"ammo_rockets", 2, false, EZvkItemShape::Ammunition, {2.4f * 0.8f, 0.75f * 0.8f, 0.3f * 0.8f, 0.8f}, 0.96f},
        {"ammo_cells", 2, false, EZvkItemShape::Ammunition, {0.35f * 0.8f, 1.5f * 0.8f, 2.4f * 0.8f, 0.8f}, 0.96f},
        {"holdable_medkit", 0, false, EZvkItemShape::Holdable, {2.0f, 0.5f, 0.5f, 1}, 1.2f},
        {"item_armor_jacket", 3, false, EZvkItemShape::Armour, {2.0f, 1.55f, 0.35f, 1}, 1.2f},
        {"item_health_tiny", 4, false, EZvkItemShape::HealthCross, {0.35f, 1.7f, 0.55f, 1}, 1.2f},
        {"item_mystery", 5, false, EZvkItemShape::Powerup, {1.4f, 1.4f, 1.8f, 1}, 1.2f},
        {"item_mystery", 0, false, EZvkItemShape::Holdable, {1.2f, 1.2f, 1.4f, 1}, 1.2f},
        {"rocketlauncher", 1, false, EZvkItemShape::Weapon, {2.4f, 0.75f, 0.3f, 1}, 1.2f},
    };
    for (const FCase& Each : Cases)
    {
        const FZvkItemVisualSpec Spec = ZvkItemVisualSpec(Each.Classname, Each.Kind, Each.bArmsBfg);
        const std::string What = std::string(Each.Classname) + " kind " + std::to_string(Each.Kind);
        EXPECT_EQ(Spec.Shape, Each.Shape) << What;
        EXPECT_FLOAT_EQ(Spec.Color.R, Each.Color.R) << What;
        EXPECT_FLOAT_EQ(Spec.Color.G, Each.Color.G) << What;
        EXPECT_FLOAT_EQ(Spec.Color.B, Each.Color.B) << What;
        EXPECT_FLOAT_EQ(Spec.Color.A, Each.Color.A) << What;
        EXPECT_FLOAT_EQ(ZvkItemShapeSize(Spec), Each.Size) << What;
    }
    // Sizes are held within 0.25 to 4, so a scale of 0 still leaves something to see.
    EXPECT_EQ(ZvkItemShapeSize({EZvkItemShape::Powerup, {}, 100.0f}), 4.0f);
    EXPECT_EQ(ZvkItemShapeSize({EZvkItemShape::Powerup, {}, 0.0f}), 0.25f);
}

// The bob is 4 sin(pi t + 1.7 index) + 4, which stays within 0 to 8: at 0.5 s item 0 is at the
// top, at 1.5 s at the bottom. The yaw is 47 degrees per index plus 110 a second, wrapped at 360:
// item 2 at 3 s has 94 + 330 = 424, so 64.
TEST(FZvkItemVisuals, ItemsBobWithinEightUnitsAndSpinOutOfStep)
{
    EXPECT_NEAR(ZvkItemBobOffset(0.5, 0), 8.0, 1e-12) << "sin of a half turn's quarter";
    EXPECT_NEAR(ZvkItemBobOffset(1.5, 0), 0.0, 1e-12);
    EXPECT_NEAR(ZvkItemBobOffset(0.0, 1), std::sin(1.7) * 4.0 + 4.0, 1e-12);
    EXPECT_NEAR(ZvkItemSpinYaw(0.0, 1), 47.0, 1e-12);
    EXPECT_NEAR(ZvkItemSpinYaw(3.0, 2), std::fmod(94.0 + 330.0, 360.0), 1e-9);
}

// Spaces around the text are ignored. -1 stands for no model, which no accepted text can yield, as
// a minus sign is not a digit.
TEST(FZvkItemVisuals, InlineModelNumbersNeedAnAsteriskAndUpToSixDigits)
{
    const std::pair<const char*, int32_t> Cases[] = {{"*12", 12}, {" *123456 ", 123456}, {"*", -1}, {"*12a", -1}, {"*1234567", -1}, {"12", -1}, {"", -1}, {"*-1", -1}};
    for (const auto& [Text, Number] : Cases)
        EXPECT_EQ(ZvkParseInlineModelNumber(Text), Number) << "'" << Text << "'";
}
