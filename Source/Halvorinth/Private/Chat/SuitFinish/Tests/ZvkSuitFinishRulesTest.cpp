// The picker's rules apart from its widgets: which regions a character has
// and what they are called, where the colour editor starts, and which
// picked colours count as a change.
#include "Game/Chat/SuitFinish/ZvkSuitFinishRules.h"

#include <gtest/gtest.h>

TEST(SuitFinishRules, RegionsFollowTheCharactersSurfaceMask)
{
    struct FCase
    {
        int32_t Mask;
        const char* Labels[3];
        bool bShown[3];
    };
    const FCase Cases[] = {
        {7, {"Suit", "Joints", "Glow"}, {true, true, true}},
        {3, {"Suit", "Glow", "Glow"}, {true, true, false}},
        {5, {"Suit", "Glow", "Glow"}, {true, false, true}},
        {0, {"Suit", "Glow", "Glow"}, {false, false, false}},
    };
    for (const FCase& Case : Cases)
        for (int32_t Region = 0; Region < 3; ++Region)
        {
            EXPECT_EQ(ZvkSuitRegionLabel(Case.Mask, Region), Case.Labels[Region]) << Case.Mask << " " << Region;
            EXPECT_EQ(ZvkSuitRegionShown(Case.Mask, Region), Case.bShown[Region]) << Case.Mask << " " << Region;
        }
}

TEST(SuitFinishRules, AMissingRegionFallsBackToTheFirstOneTheCharacterHas)
{
    struct FCase
    {
        int32_t Mask;
        int32_t Wanted;
        int32_t Region;
    };
    const FCase Cases[] = {
        {3, 2, 0}, {7, 2, 2}, {3, 1, 1}, {3, -4, 0}, {7, 9, 2}, {4, 0, 2}, {6, 0, 1}, {0, 5, 2}, {0, -1, 0},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkSuitRegionFor(Case.Mask, Case.Wanted), Case.Region) << Case.Mask << " wanting " << Case.Wanted;
}

TEST(SuitFinishRules, TheEditorStartsAtTheGlowTheMaterialsShowWhileItIsDefault)
{
    FZvkSurfaceColors Colors;
    struct FCase
    {
        int32_t Mask;
        int32_t Region;
        const char* Text;
        hv::LinearColor Linear;
        FZvkColor8 Bytes;
    };
    // Bytes by the sRGB encoding of the standard, worked by hand.
    const FCase Cases[] = {
        {3, 1, "default", {0.08f, 0.8f, 1.0f, 1.0f}, {80, 231, 255, 255}},
        {7, 2, "DEFAULT", {0.35f, 0.06f, 1.0f, 1.0f}, {160, 69, 255, 255}},
        // The android's armor and the relay's visor keep the surface defaults.
        {7, 1, "default", {0.0384f, 0.0416f, 0.0496f, 1.0f}, {55, 57, 63, 255}},
        {3, 2, "default", {0.005f, 0.006f, 0.008f, 1.0f}, {16, 18, 22, 255}},
        // A set colour is its own start, glow or not.
        {3, 1, "808080", {0.21586f, 0.21586f, 0.21586f, 1.0f}, {128, 128, 128, 255}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkSurfaceColors With = Colors;
        (Case.Region == 1 ? With.armor : With.visor) = Case.Text;
        const hv::LinearColor Start = ZvkSuitRegionStartColor(Case.Mask, Case.Region, With);
        EXPECT_NEAR(Start.R, Case.Linear.R, 1e-4) << Case.Mask << " " << Case.Region;
        EXPECT_NEAR(Start.G, Case.Linear.G, 1e-4) << Case.Mask << " " << Case.Region;
        EXPECT_NEAR(Start.B, Case.Linear.B, 1e-4) << Case.Mask << " " << Case.Region;
        EXPECT_EQ(ZvkSuitLinearToColor8(Start), Case.Bytes) << Case.Mask << " " << Case.Region;
    }
}

TEST(SuitFinishRules, APickedColourIsSixDigitsAndOnlyADifferentOneIsAChange)
{
    EXPECT_EQ(ZvkSuitColorText({0x1A, 0x2B, 0x3C, 0x80}), "1a2b3c") << "alpha is dropped";
    EXPECT_EQ(ZvkSuitColorText({0, 0, 0, 0}), "000000");

    FZvkSurfaceColors Current;
    Current.armor = "abcdef";
    struct FCase
    {
        int32_t Region;
        const char* Text;
        const char* Fabric; // null: no change
        const char* Armor;
    };
    const FCase Cases[] = {
        {0, "#ABC", "aabbcc", "abcdef"},
        {1, "ABCDEF", nullptr, nullptr},   // the same colour in capitals
        {1, "zz0000", nullptr, nullptr},   // no colour at all
        {1, "12345", nullptr, nullptr},    // five digits
        {1, "default", "default", "default"},
        {0, "default", nullptr, nullptr},  // already so
        {1, "123456", "default", "123456"},
    };
    for (const FCase& Case : Cases)
    {
        const auto Changed = ZvkSuitColorsWithRegion(Current, Case.Region, Case.Text);
        if (!Case.Fabric)
        {
            EXPECT_FALSE(Changed) << Case.Text;
            continue;
        }
        ASSERT_TRUE(Changed) << Case.Text;
        EXPECT_EQ(Changed->fabric, Case.Fabric) << Case.Text;
        EXPECT_EQ(Changed->armor, Case.Armor) << Case.Text;
        EXPECT_EQ(Changed->visor, "default") << Case.Text;
    }
}
