/*
 * Checks how a weapon event becomes a sound path, a volume factor and a pitch, and how much gain
 * is left at a distance. The rows run through ZvkWeaponEventSoundFor, which returns false for an
 * event without a sound. ZvkWeaponSoundGain is checked apart from it, since
 * FZvkGameWeapons::PlayEventSound multiplies the factor by the gain itself.
 */
#include "Game/Weapons/Public/ZvkWeaponEventSounds.h"

#include <gtest/gtest.h>

TEST(WeaponEventSounds, EachEventMapsToItsSound)
{
    struct FCase
    {
        int32_t Event;
        int32_t Weapon;
        // The speed of a bounce: 330 gives x = 270 / 540 = 0.5, while 30 and 900 are held at x = 0
        // and 1. The other rows leave it 0.
        float Value;
        // Turns the plasma fire event from S_weapon_plasma at 0.12 to S_PlasmaCoilFire at 0.14.
        bool bPlasmaTrial;
        const char* Path;
        float Factor;
        float Pitch;
    };
    // Bounce: x = (speed - 60) / 540 within 0..1; factor 0.22 + 0.16 sqrt x,
    // pitch 0.94 + 0.12 x.
    const FCase Cases[] = {
        {1, 1, 0, false, "/Game/Audio/S_weapon_rocket.S_weapon_rocket", 0.3f, 1.0f},
        {1, 2, 0, false, "/Game/Audio/S_weapon_plasma.S_weapon_plasma", 0.12f, 1.0f},
        {1, 3, 0, false, "/Game/Audio/S_weapon_grenade.S_weapon_grenade", 0.3f, 1.0f},
        {1, 5, 0, false, "/Game/Audio/Plasma/S_PlasmaCoilFire.S_PlasmaCoilFire", 0.3f, 0.55f},
        {2, 1, 0, false, "/Game/Audio/S_weapon_blast.S_weapon_blast", 0.3f, 1.0f},
        {2, 2, 0, false, "/Game/Audio/S_weapon_blast.S_weapon_blast", 0.06f, 1.6f},
        {2, 3, 0, false, "/Game/Audio/S_weapon_blast.S_weapon_blast", 0.3f, 1.0f},
        {2, 5, 0, false, "/Game/Audio/S_weapon_blast.S_weapon_blast", 0.34f, 0.8f},
        {3, 1, 0, false, "/Game/Audio/S_weapon_refill.S_weapon_refill", 0.18f, 1.0f},
        {4, 0, 0, false, "/Game/Audio/S_weapon_gate.S_weapon_gate", 0.18f, 1.0f},
        {5, 3, 30, false, "/Game/Audio/S_weapon_bounce.S_weapon_bounce", 0.22f, 0.94f},
        {5, 3, 330, false, "/Game/Audio/S_weapon_bounce.S_weapon_bounce", 0.22f + 0.16f * 0.70710678f, 1.0f},
        {5, 3, 900, false, "/Game/Audio/S_weapon_bounce.S_weapon_bounce", 0.38f, 1.05999994f},
        {1, 2, 0, true, "/Game/Audio/Plasma/S_PlasmaCoilFire.S_PlasmaCoilFire", 0.14f, 1.0f},
        {2, 2, 0, true, "/Game/Audio/Plasma/S_PlasmaCoilImpact.S_PlasmaCoilImpact", 0.1f, 1.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "event " << Case.Event << " weapon " << Case.Weapon << " value " << Case.Value);
        // Made anew for each row, so that no value left from the row before can satisfy a check.
        FZvkWeaponEventSound Sound;
        ASSERT_TRUE(ZvkWeaponEventSoundFor(Case.Event, Case.Weapon, Case.Value, Case.bPlasmaTrial, Sound));
        EXPECT_EQ(Sound.Path, Case.Path);
        EXPECT_NEAR(Sound.Factor, Case.Factor, 1e-5f);
        EXPECT_NEAR(Sound.Pitch, Case.Pitch, 1e-5f);
    }

    FZvkWeaponEventSound Sound;
    EXPECT_FALSE(ZvkWeaponEventSoundFor(1, 0, 0, false, Sound)) << "a fire event of no weapon";
    EXPECT_FALSE(ZvkWeaponEventSoundFor(1, 4, 0, false, Sound)) << "the hook has no fire sound";
    EXPECT_FALSE(ZvkWeaponEventSoundFor(9, 1, 0, false, Sound)) << "an unknown event kind";
}

TEST(WeaponEventSounds, DistanceFadesToSilenceAt1500)
{
    EXPECT_FLOAT_EQ(ZvkWeaponSoundGain(0), 1.0f);
    EXPECT_NEAR(ZvkWeaponSoundGain(750), 0.5f, 1e-6f);
    EXPECT_NEAR(ZvkWeaponSoundGain(1500), 0.0f, 1e-6f);
    // 1 - 4000 / 1500 would be negative, so the gain has to stop at 0. PlayEventSound already
    // stays silent at 0.01 or less, from about 1485 units on.
    EXPECT_FLOAT_EQ(ZvkWeaponSoundGain(4000), 0.0f);
}
