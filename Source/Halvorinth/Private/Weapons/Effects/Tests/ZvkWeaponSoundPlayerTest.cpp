/*
 * Checks weapon sounds at two levels against audio devices that record each play as an event. One
 * group calls the sound player directly with a path, volume, pitch and optional place; the other
 * starts a game and lets the pawn's weapons turn numbered events into plays. Both fixtures put the
 * same in-memory waves into the shared asset registry and reset it afterwards, so a test must not
 * count on sounds left by another.
 */
#include "Game/Weapons/Public/ZvkWeaponSoundPlayer.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkNullAudio.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

namespace
{
const std::vector<std::string> WeaponSoundNames = {"S_weapon_rocket", "S_weapon_bounce", "S_weapon_blast"};

// An object path repeats the asset name after the dot: "S_weapon_blast" gives
// "/Game/Audio/S_weapon_blast.S_weapon_blast".
std::string PathOf(const std::string& Name)
{
    return "/Game/Audio/" + Name + "." + Name;
}

void AddSounds()
{
    for (const std::string& Name : WeaponSoundNames)
    {
        auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, Name);
        std::string Error;
        // 480 mono samples at 48000 a second make a wave of 10 ms. A failed assertion returns from
        // this helper only: the remaining names stay unregistered while the caller goes on.
        ASSERT_TRUE(Wave->SetPcm(hv::SoundPcm{48000, 1, std::vector<int16_t>(480, 1000)}, Error)) << Error;
        hv::AssetRegistry::Get().AddInMemory(PathOf(Name), Wave);
    }
}

class ZvkWeaponSoundPlayer : public testing::Test
{
protected:
    ZvkWeaponSoundPlayer()
    {
        AddSounds();
        Universe.SetAudioDevice(&Device);
    }
    ~ZvkWeaponSoundPlayer() override { hv::AssetRegistry::Get().Reset(); }

    // Declared before the world, so destroyed after it: the world holds a pointer to this device.
    hv::NullAudioDevice Device;
    hv::World Universe;
    FZvkWeaponSoundPlayer Player;
};

class ZvkPawnWeaponSounds : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        AddSounds();
        StartGame();
        LeaveMenu();
        // Drops whatever starting the game and leaving the menu played, so that the exact event
        // counts cover the test's own sounds only.
        Game->GetAudio().ClearEvents();
    }
    void TearDown() override
    {
        // The game is torn down while its sounds are still registered; the registry is emptied
        // last.
        FZvkGameTest::TearDown();
        hv::AssetRegistry::Get().Reset();
    }
};
}

TEST_F(ZvkWeaponSoundPlayer, EachSoundKeepsItsPitchAndPlacedOnesTheirPlace)
{
    Player.Play(Universe, PathOf("S_weapon_rocket"), 0.3f, 1.0f, nullptr, {});
    const hv::Vector3 Where{120.0, -40.0, 8.0};
    Player.Play(Universe, PathOf("S_weapon_bounce"), 0.22f, 0.94f, &Where, {{0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}});

    const std::vector<hv::AudioEvent> Flat = Device.GetEventsOfKind(hv::AudioEvent::Kind::Play2D);
    ASSERT_EQ(Flat.size(), 1u);
    EXPECT_EQ(Flat[0].SoundPath, PathOf("S_weapon_rocket"));
    EXPECT_FLOAT_EQ(Flat[0].Volume, 0.3f);
    EXPECT_FLOAT_EQ(Flat[0].Pitch, 1.0f);
    const std::vector<hv::AudioEvent> Placed = Device.GetEventsOfKind(hv::AudioEvent::Kind::PlayAtLocation);
    ASSERT_EQ(Placed.size(), 1u);
    EXPECT_EQ(Placed[0].SoundPath, PathOf("S_weapon_bounce"));
    EXPECT_FLOAT_EQ(Placed[0].Volume, 0.22f);
    EXPECT_FLOAT_EQ(Placed[0].Pitch, 0.94f);
    EXPECT_EQ(Placed[0].Location, Where);
}

TEST_F(ZvkWeaponSoundPlayer, ASilentOrMissingSoundPlaysNothing)
{
    const hv::Vector3 Where{1.0, 0.0, 0.0};
    Player.Play(Universe, PathOf("S_weapon_missing"), 0.5f, 1.0f, nullptr, {});
    Player.Play(Universe, PathOf("S_weapon_missing"), 0.5f, 1.0f, &Where, {});
    // This wave is registered, unlike the missing one above, so only the zero volume can keep it
    // silent.
    Player.Play(Universe, PathOf("S_weapon_rocket"), 0.0f, 1.0f, nullptr, {});
    Player.Play(Universe, "", 0.5f, 1.0f, nullptr, {});
    EXPECT_TRUE(Device.GetEvents().empty());
}

// The pawn's weapons reach the platform's audio with the event's pitch and,
// for a sound heard at a place, the place: a bounce at 600 or more plays at
// factor 0.38 and pitch 1.05999994, here 750 library units off, so at half.
TEST_F(ZvkPawnWeaponSounds, AnEventSoundIsHeardAtItsPlaceWithItsPitch)
{
    ASSERT_TRUE(Pawn->GameWeapons());
    const hv::Vector3 Camera = Pawn->Camera->GetComponentLocation();
    // WorldScale turns library units into world units; the offset starts at the camera because
    // loudness depends on the distance from it.
    const hv::Vector3 Bounce = Camera + hv::Vector3{750.0 * Pawn->WorldScale, 0.0, 0.0};
    ASSERT_TRUE(Pawn->GameWeapons()->PlayWeaponEventSound(5, 3, Bounce, 600.0f, false));
    // Expected as a 2D play at the full 0.3 although it is given a position too; the bounce above,
    // with false as its last argument, is expected at its place.
    ASSERT_TRUE(Pawn->GameWeapons()->PlayWeaponEventSound(1, 1, Camera, 0.0f, true));

    const std::vector<hv::AudioEvent> Placed = Game->GetAudio().GetEventsOfKind(hv::AudioEvent::Kind::PlayAtLocation);
    ASSERT_EQ(Placed.size(), 1u);
    EXPECT_EQ(Placed[0].SoundPath, PathOf("S_weapon_bounce"));
    // 0.38 x 0.5 = 0.19, with some tolerance for the distance computed from world positions.
    EXPECT_NEAR(Placed[0].Volume, 0.38f * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Placed[0].Pitch, 1.05999994f);
    EXPECT_NEAR((Placed[0].Location - Bounce).Length(), 0.0, 1e-9);
    const std::vector<hv::AudioEvent> Flat = Game->GetAudio().GetEventsOfKind(hv::AudioEvent::Kind::Play2D);
    ASSERT_EQ(Flat.size(), 1u);
    EXPECT_EQ(Flat[0].SoundPath, PathOf("S_weapon_rocket"));
    EXPECT_FLOAT_EQ(Flat[0].Volume, 0.3f);
    EXPECT_FLOAT_EQ(Flat[0].Pitch, 1.0f);
}
