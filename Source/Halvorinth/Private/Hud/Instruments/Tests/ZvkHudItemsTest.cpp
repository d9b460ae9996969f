/*
 * Checks the text, fill and colour derived from plain status values, with no canvas involved. The
 * powerup helpers are tested alone, then one status record goes through the row builder three
 * times, each build keeping the settings of the one before. The last test turns a fill fraction
 * into a count of lit segments.
 */
#include "Game/Hud/Instruments/ZvkHudItems.h"

#include <gtest/gtest.h>

TEST(ZvkHudPowerups, TimesFractionsAndLabels)
{
    struct FTime
    {
        int32_t Ms;
        const char* Text;
    };
    // Part seconds round up: 99000 ms stays "99", but 99001 ms counts as 100 s and reads "1:40".
    for (const FTime& Case : std::vector<FTime>{{1, "1"}, {99000, "99"}, {99001, "1:40"}, {3600000, "1:00:00"}, {0, ""}, {-5, ""}, {ZvkPowerupWholeRun, "all run"}, {3599000, "59:59"}})
        EXPECT_EQ(ZvkFormatPowerupTime(Case.Ms), Case.Text) << Case.Ms;
    // Half at 30000 ms puts the full time of kind 1 at 60 s, against 30 s for kinds 0 and 2.
    EXPECT_FLOAT_EQ(ZvkPowerupFraction(1, 30000), 0.5f);
    EXPECT_FLOAT_EQ(ZvkPowerupFraction(0, 30000), 1.0f);
    EXPECT_FLOAT_EQ(ZvkPowerupFraction(2, 15000), 0.5f);
    EXPECT_FLOAT_EQ(ZvkPowerupFraction(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(ZvkPowerupFraction(1, ZvkPowerupWholeRun), 1.0f);
    EXPECT_EQ(ZvkPowerupLabel(0), "HASTE");
    EXPECT_EQ(ZvkPowerupLabel(2), "SUIT");
    EXPECT_EQ(ZvkPowerupLabel(3), "");
}

TEST(ZvkHudDeck, RowsInDisplayOrder)
{
    FZvkDeckStatus Status;
    Status.bShowVitals = true;
    Status.Health = 25;
    Status.Armor = 50;
    Status.Weapon = 2;
    Status.Ammo = 12;
    Status.RefireMs = 800;
    Status.Grenades = 3;
    Status.bHasHook = true;
    Status.HookKey = "E";
    Status.PowerupMs = 61500;
    const std::vector<FZvkDeckRow> Rows = ZvkBuildDeckRows(Status);
    // Asserted because the checks below index up to row 5.
    ASSERT_EQ(Rows.size(), 6u);
    const std::vector<std::string> Labels = {"HEALTH", "ARMOR", "ROCKET", "GRENADE", "HOOK", "\xE2\x9A\xA1"};
    const std::vector<std::string> Values = {"25", "50", "12", "3", "E", "1:02"};
    for (size_t I = 0; I < Rows.size(); ++I)
    {
        EXPECT_EQ(Rows[I].Label, Labels[I]);
        EXPECT_EQ(Rows[I].Value, Values[I]);
    }
    EXPECT_FLOAT_EQ(Rows[0].Color.G, 0.16202937f) << "health 25 is red";
    EXPECT_FLOAT_EQ(Rows[2].Fill, 0.0f) << "a rocket just fired";
    EXPECT_FLOAT_EQ(Rows[5].Fill, 1.0f) << "61.5 s over 30 s, clamped";

    Status.Health = 26;
    Status.bVitalsKnown = false;
    Status.bUnlimitedAmmo = true;
    Status.PowerupMs = ZvkPowerupWholeRun;
    const std::vector<FZvkDeckRow> Unknown = ZvkBuildDeckRows(Status);
    EXPECT_EQ(Unknown[0].Value, "\xE2\x80\x94");
    EXPECT_FLOAT_EQ(Unknown[0].Fill, 0.0f);
    EXPECT_FLOAT_EQ(Unknown[0].Color.G, 0.7991027f) << "unknown vitals stay cyan";
    EXPECT_EQ(Unknown[2].Value, "\xE2\x88\x9E");
    EXPECT_EQ(Unknown[5].Value, "\xE2\x88\x9E");

    // Ammo, grenades, hook and powerup are still set from above, so noclip must drop their rows
    // too.
    Status.bNoclip = true;
    Status.bShowVitals = false;
    EXPECT_TRUE(ZvkBuildDeckRows(Status).empty()) << "noclip on a course without items builds no row";
}

// Lit segments are half of n, rounded down: 0.55 gives 5, so two. Fills above 1 stop at five, and
// NaN lights none.
TEST(ZvkHudDeck, LitSegments)
{
    struct FCase
    {
        float Fill;
        int32_t Lit;
    };
    // n = 10 fill - 0.5 rounded to even: 0.15 gives 1 (none lit), 0.25 gives
    // 2 (one), 0.95 gives 9 (four), 1 gives 10 (five).
    for (const FCase& Case : std::vector<FCase>{{0.0f, 0}, {0.15f, 0}, {0.25f, 1}, {0.55f, 2}, {0.95f, 4}, {1.0f, 5}, {3.0f, 5}, {NAN, 0}})
        EXPECT_EQ(ZvkDeckLitSegments(Case.Fill), Case.Lit) << Case.Fill;
}
