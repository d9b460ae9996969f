/*
 * Checks the gun catalog against a second, hand-typed copy of its data, so a value changed in one
 * place fails until the other agrees. The first test walks both tables by index, which makes row
 * order count as much as content. The later tests rely on that order: lookups by id and by console
 * argument must give these same zero-based rows, with -1 for unknown text and -2 for no gun.
 */
#include "Game/Weapons/Public/ZvkGunCatalog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
struct FCatalogRow
{
    const char* Id;
    const char* Name;
    const char* ShortName;
    int32_t ModelKind;
    const char* FireSound;
    const char* ReadySound;
    // Sixteen values in the order TuningOf lists the fields, so the two must change together. For
    // rifle_auto the first, 0.22, is FireVolume and the last, 0.72, is CasingNeck.
    std::array<float, 16> Tuning;
};

// The gun table as the game's design gives it, typed in column by column.
const FCatalogRow Expected[] = {
    {"rifle_auto", "Assault rifle", "AR", 4, "S_gun_rifle_auto", "S_gun_ready",
     {0.22f, 1, 0.34f, 0.9f, 2.2f, 3.2f, 1.2f, 12, 1, 0.05f, 0.35f, 0.9f, 1, 1.1f, 0.125f, 0.72f}},
    {"rifle_ak", "Battle rifle", "BR", 5, "S_gun_rifle_ak", "S_gun_ready",
     {0.24f, 1, 0.42f, 1, 2.6f, 3.8f, 1.6f, 10, 1.15f, 0.055f, 0.45f, 1, 1.15f, 1, 0.145f, 0.7f}},
    {"rifle_hammer", "Hammer rifle", "HR", 6, "S_gun_rifle_hammer", "S_gun_ready",
     {0.26f, 1, 0.8f, 1.1f, 3.4f, 5, 1, 9, 1.3f, 0.06f, 0, 1.2f, 1.3f, 1.3f, 0.145f, 0.7f}},
    {"pistol_heavy", "Hand cannon", "HC", 7, "S_gun_pistol_heavy", "S_gun_ready",
     {0.28f, 1, 1.1f, 1.3f, 2.6f, 6.5f, 2.5f, 8, 1.6f, 0.07f, 0, 1.1f, 0.95f, 0.78f, 0.16f, 0.94f}},
    {"pistol_9mm", "Service pistol", "SP", 8, "S_gun_pistol_9mm", "S_gun_ready",
     {0.2f, 1, 0.5f, 1, 2, 5, 1.5f, 13, 1.1f, 0.045f, 0.2f, 0.8f, 0.7f, 0.52f, 0.125f, 0.95f}},
    {"pistol_burst", "Burst pistol", "BP", 9, "S_gun_pistol_burst", "S_gun_ready",
     {0.18f, 1, 0.36f, 0.9f, 1.8f, 4, 1.2f, 14, 1, 0.04f, 0.3f, 0.8f, 0.7f, 0.52f, 0.125f, 0.95f}},
    {"sniper_semi", "Marksman rifle", "MR", 10, "S_gun_sniper_semi", "S_gun_ready",
     {0.28f, 1, 0.9f, 1.2f, 3.2f, 4, 0.8f, 8, 1.5f, 0.06f, 0, 1.3f, 1.3f, 1.55f, 0.145f, 0.66f}},
    {"sniper_heavy", "Heavy sniper", "HS", 11, "S_gun_sniper_heavy", "S_gun_bolt",
     {0.32f, 1, 1.4f, 1.4f, 3.4f, 3.6f, 1.5f, 5, 2.2f, 0.09f, 0, 1.8f, 1.8f, 2.45f, 0.23f, 0.62f}},
};

// Packs the floats into one array so that a single EXPECT_EQ compares them all, exactly and with
// no tolerance.
std::array<float, 16> TuningOf(const FZvkGunInfo& Row)
{
    return {Row.FireVolume, Row.FirePitch, Row.KickPerShot, Row.KickMax, Row.ViewKickPitch, Row.ViewKickBack,
            Row.SideKickStep, Row.KickRecovery, Row.FlashScale, Row.FlashTime, Row.SpreadDegrees, Row.TracerWidth,
            Row.ImpactSize, Row.CasingLength, Row.CasingRadius, Row.CasingNeck};
}
}

TEST(GunCatalog, EveryRowMatchesTheDesignTable)
{
    // Ends the test on a different count, because the loop runs to the catalog's count and a ninth
    // row would index past Expected.
    ASSERT_EQ(ZvkGunCount(), 8);
    for (int32_t i = 0; i < ZvkGunCount(); ++i)
    {
        const FZvkGunInfo& Row = ZvkGunInfoAt(i);
        const FCatalogRow& Want = Expected[i];
        SCOPED_TRACE(Want.Id);
        EXPECT_STREQ(Row.Id, Want.Id);
        EXPECT_STREQ(Row.Name, Want.Name);
        EXPECT_STREQ(Row.ShortName, Want.ShortName);
        EXPECT_EQ(Row.ModelKind, Want.ModelKind);
        EXPECT_EQ(Row.ModelKind, i + 4) << "a gun's model kind is its row + 4";
        EXPECT_STREQ(Row.FireSound, Want.FireSound);
        EXPECT_STREQ(Row.ReadySound, Want.ReadySound);
        EXPECT_EQ(TuningOf(Row), Want.Tuning);
    }
}

TEST(GunCatalog, LookupsOfIdsAndConsoleArguments)
{
    struct FCase
    {
        const char* Text;
        int32_t FromId;
        int32_t FromArg;
    };
    // Ids must match exactly, while arguments ignore case and outer spaces and also accept short
    // names and numbers counted from 1. "3.9" is cut to 3 and gives row 2; "9" lies beyond the
    // eight rows and gives -1.
    const FCase Cases[] = {
        {"rifle_auto", 0, 0}, {"Rifle_Auto", -1, 0}, {"sniper_heavy", 7, 7}, {" hs ", -1, 7}, {"none", -2, -2},
        {"off", -1, -2},      {"OFF", -1, -2},       {"3", -1, 2},           {"3.9", -1, 2},  {"0", -1, -1},
        {"9", -1, -1},        {"", -1, -1},          {"-1", -1, -1},         {"1.2.3", -1, -1}, {"br", -1, 1},
        {"8", -1, 7},         {"+4", -1, 3},         {"4x", -1, -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::string("text \"") + Case.Text + "\"");
        EXPECT_EQ(ZvkGunIndexFromId(Case.Text), Case.FromId);
        EXPECT_EQ(ZvkGunIndexFromArg(Case.Text), Case.FromArg);
    }
}

TEST(GunCatalog, ClampedRowsDefaultGunAndListText)
{
    EXPECT_EQ(ZvkServicePistolIndex(), 4) << "the fifth row of the design table";
    // The lookups use -2 for no gun, but as a row number it clamps to the first row.
    EXPECT_STREQ(ZvkGunInfoAt(-2).Id, "rifle_auto");
    EXPECT_STREQ(ZvkGunInfoAt(42).Id, "sniper_heavy");
    EXPECT_EQ(ZvkDefaultGunIndex(), 0);
    // The printed numbers are row + 1, the same ones ZvkGunIndexFromArg accepts.
    EXPECT_EQ(ZvkGunListText(), "none No Weapon, 1 AR Assault rifle, 2 BR Battle rifle, 3 HR Hammer rifle, 4 HC Hand cannon, "
                                "5 SP Service pistol, 6 BP Burst pistol, 7 MR Marksman rifle, 8 HS Heavy sniper");
}
