/*
 * Checks that the pawn's reflected weapon properties follow the live objects: a Quake effects
 * component appears only once it has been made, and a weapon sound only once it has been asked
 * for. The fixture reads a property by name as JSON, so each test compares the read-out before and
 * after one action on the pawn.
 */
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

namespace
{
class ZvkPawnWeaponObjects : public FZvkGameTest
{
protected:
    hv::FZvkJson Read(const char* Name) const
    {
        // A missing name fails the expectation but still returns a null value, so the test runs on
        // instead of dereferencing a null Property.
        const hv::PropertyInfo* Property = Pawn->GetClass()->FindProperty(Name);
        EXPECT_NE(Property, nullptr) << Name;
        return Property ? Property->GetAsJson(Pawn) : hv::FZvkJson();
    }
};

TEST_F(ZvkPawnWeaponObjects, TheQuakeEffectsAreReadWhereTheyLiveOnceMade)
{
    StartGame();
    EXPECT_TRUE(Read("Q3Effects").is_null()) << "made on first use";
    ASSERT_NE(ZvkPawnQ3EffectsOf(*Pawn), nullptr);
    ZvkPawnQ3EffectsOf(*Pawn)->Get(FZvkPawnQ3Effects::Remote);
    EXPECT_TRUE(Read("Q3Effects").is_null());
    EXPECT_EQ(Read("Q3RemoteEffects"), "Q3RemoteEffects") << "the component the effects made, found where it lives";
}

TEST_F(ZvkPawnWeaponObjects, TheWeaponSoundListsShowWhatTheWeaponsSoundPlayerHasAskedFor)
{
    StartGame();
    LeaveMenu();
    ASSERT_NE(Pawn->GameWeapons(), nullptr);
    EXPECT_EQ(Read("WeaponSounds"), hv::FZvkJson::array()) << "nothing asked for yet";
    EXPECT_EQ(Read("PlasmaSounds"), hv::FZvkJson::array());
    EXPECT_TRUE(Read("GunSounds").empty());

    // A rocket fired: the seven built-in sounds keep their places, the ones
    // not asked for stay empty.
    constexpr int32_t Fire = 1;
    constexpr int32_t Rocket = 1;
    Pawn->GameWeapons()->PlayWeaponEventSound(Fire, Rocket, {}, 0.0f, true);
    const hv::FZvkJson Sounds = Read("WeaponSounds");
    ASSERT_EQ(Sounds.size(), 7u);
    EXPECT_FALSE(Sounds[0].is_null()) << Sounds.dump();
    // Index 0 is the rocket sound, the first name in the fixed list; 1 to 6 must be null.
    for (size_t Index = 1; Index < Sounds.size(); ++Index)
        EXPECT_TRUE(Sounds[Index].is_null()) << Index;
    EXPECT_EQ(Read("PlasmaSounds"), hv::FZvkJson::array()) << "the plasma trial's sounds are a list of their own";
    EXPECT_TRUE(Read("GunSounds").empty()) << "a weapon sound is no gun sound";
}
}
