/*
 * Holds the sound paths named in code against the recipe files on disk, in both directions. Paths
 * come from the game's tables plus a hand-kept list, joined in sets so that a repeated path counts
 * once. Each path must load through the registered recipe decoder and give samples within limits
 * of length, loudness and ending, and each file in the three sound folders must be reached by some
 * path. The fixture sets the project directory and the decoder up before each test and undoes both
 * afterwards.
 */
#include "Game/Pawn/Public/ZvkSoundRecipeDecoder.h"

#include "Game/Pawn/Public/ZvkMapGameplay.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponEventSounds.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkGameTestPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace
{
std::string AudioPath(const std::string& Name)
{
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is the leaf.
    // "Plasma/S_x" becomes "/Game/Audio/Plasma/S_x.S_x".
    const std::string Leaf = Name.substr(Name.rfind('/') + 1);
    return "/Game/Audio/" + Name + "." + Leaf;
}

// The pawn's own sounds, the underwater bed, the rocket's flight and the
// chat chime have no table in code to read them from.
std::set<std::string> ListedPaths()
{
    std::set<std::string> Paths;
    for (const char* Name : {"S_land", "S_land_hard", "S_rail_on", "S_rail_off", "S_surf", "S_pb", "S_wr", "S_start", "S_checkpoint", "S_launch_pad",
                             "S_respawn", "S_finish_field", "S_jump_air", "S_jump_cloth", "S_jump_tick", "S_grind_scrape", "S_grind_sing",
                             "S_grind_rumble", "S_gp_underwater", "S_weapon_flight", "S_chat"})
        Paths.insert(AudioPath(Name));
    return Paths;
}

// The subset of ListedPaths judged as loops. A looping sound left out here would be held to the
// one-shot limits and to a faded end.
std::set<std::string> LoopPaths()
{
    std::set<std::string> Paths;
    for (const char* Name : {"S_surf", "S_finish_field", "S_grind_scrape", "S_grind_sing", "S_grind_rumble", "S_gp_underwater", "S_weapon_flight"})
        Paths.insert(AudioPath(Name));
    return Paths;
}

// Every path the game's sound tables name.
std::set<std::string> TablePaths()
{
    std::set<std::string> Paths;
    // A cue may have no path. An empty one must stay out, as it would count as a sound in the
    // set's size.
    for (int32_t Cue = 0; Cue < ZvkGameplayCueCount; ++Cue)
        if (std::string Path = ZvkGameplayCuePath(Cue); !Path.empty())
            Paths.insert(Path);
    // Tries 7 kinds, 7 weapons and both trial settings, 98 combinations. The lookup returns false
    // where there is no sound, and combinations that share a path fold into one entry.
    for (int32_t Kind = 0; Kind <= 6; ++Kind)
        for (int32_t Weapon = 0; Weapon <= 6; ++Weapon)
            for (bool bTrial : {false, true})
                if (FZvkWeaponEventSound Sound; ZvkWeaponEventSoundFor(Kind, Weapon, 300.0f, bTrial, Sound))
                    Paths.insert(Sound.Path);
    for (const FZvkUiSoundEvent& Event : ZvkGetUiSoundCatalog())
        for (const FZvkUiSoundPreset& Preset : Event.Presets)
            for (bool bFast : {false, true})
                Paths.insert(ZvkUiSoundAssetPath(Event, Preset.Key, bFast));
    return Paths;
}

class FZvkGameSoundSetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
        hv::AssetRegistry::Get().Reset();
        ZvkRegisterSoundRecipes();
    }
    void TearDown() override
    {
        // Registry, decoder and command line are shared by the whole process, so they are put back
        // for the tests that follow.
        hv::AssetRegistry::Get().Reset();
        hv::SoundWave::UnregisterDecoder(ZvkSoundRecipeExtension);
        hv::FZvkCommandLine::SetArguments({});
    }
};

int32_t Peak(const hv::SoundPcm& Pcm)
{
    int32_t Loudest = 0;
    // Widened before abs, so that -32768 has a magnitude that fits.
    for (int16_t Sample : Pcm.Samples)
        Loudest = std::max(Loudest, std::abs(int32_t(Sample)));
    return Loudest;
}

// The largest step between neighbouring frames of one channel.
int32_t LargestStep(const hv::SoundPcm& Pcm, int32_t Channel)
{
    int32_t Largest = 0;
    // Samples are interleaved, and the walk starts at the channel's second frame so that there is
    // one before it. For channel 1 of stereo it compares samples 3 and 1, then 5 and 3. A single
    // frame gives 0.
    for (size_t Index = size_t(Pcm.Channels + Channel); Index < Pcm.Samples.size(); Index += size_t(Pcm.Channels))
        Largest = std::max(Largest, std::abs(Pcm.Samples[Index] - Pcm.Samples[Index - size_t(Pcm.Channels)]));
    return Largest;
}
}

TEST_F(FZvkGameSoundSetTest, TheTablesNameEverySoundOfTheGame)
{
    const std::set<std::string> Paths = TablePaths();
    // 12 gameplay cues, 9 weapon sounds, 35 interface presets and the two
    // boot chimes with classic chat, pb and wr.
    EXPECT_EQ(Paths.size(), 12u + 9u + 38u + 3u);
    for (const char* Expected : {"/Game/Audio/S_gp_haste.S_gp_haste", "/Game/Audio/Plasma/S_PlasmaCoilImpact.S_PlasmaCoilImpact", "/Game/Audio/S_weapon_bounce.S_weapon_bounce",
                                 "/Game/UI/Sounds/S_ui_boot_chime_fast", "/Game/UI/Sounds/S_ui_boot_chime_full", "/Game/UI/Sounds/S_ui_click_glass", "/Game/Audio/S_wr.S_wr"})
        EXPECT_EQ(Paths.count(Expected), 1u) << Expected;
}

TEST_F(FZvkGameSoundSetTest, EverySoundTheGameLoadsSynthesisesCleanly)
{
    std::set<std::string> Paths = TablePaths();
    // merge leaves out paths already present, such as S_wr, which the tables name too.
    Paths.merge(ListedPaths());
    const std::set<std::string> Loops = LoopPaths();
    for (const std::string& Path : Paths)
    {
        const std::string File = hv::AssetRegistry::ContentFileFor(Path);
        EXPECT_EQ(std::filesystem::path(File).extension(), ZvkSoundRecipeExtension) << Path;
        const std::shared_ptr<hv::SoundWave> Wave = hv::LoadAsset<hv::SoundWave>(Path);
        // Fatal, since the wave is dereferenced next; one missing file therefore ends the run
        // through the remaining paths.
        ASSERT_NE(Wave, nullptr) << Path << " has no content file";
        std::string Error;
        const std::shared_ptr<const hv::SoundPcm> Pcm = Wave->GetPcm(Error);
        ASSERT_NE(Pcm, nullptr) << Error;
        const bool bLoop = Loops.count(Path) != 0;
        // Short one-shots, loops long enough not to drone, never full scale.
        EXPECT_GT(Wave->Duration, bLoop ? 1.0f : 0.01f) << Path;
        EXPECT_LE(Wave->Duration, bLoop ? 8.0f : 4.5f) << Path;
        // Samples are 16 bit with a top of 32767, so the peak must lie between roughly 9 and 90
        // percent of it.
        EXPECT_LT(Peak(*Pcm), 29500) << Path << " peaks too close to full scale";
        EXPECT_GT(Peak(*Pcm), 3000) << Path << " is barely audible";
        // Every sound ends in silence, or a loop's end runs into its start
        // in no larger a step than any other in the sound.
        for (int32_t Channel = 0; Channel < Pcm->Channels; ++Channel)
        {
            // This channel's sample in the last frame: with 8 stereo samples, channel 1 reads
            // index 8 - 2 + 1 = 7.
            const int32_t Last = Pcm->Samples[Pcm->Samples.size() - size_t(Pcm->Channels) + size_t(Channel)];
            if (bLoop)
                EXPECT_LE(std::abs(Last - Pcm->Samples[size_t(Channel)]), LargestStep(*Pcm, Channel)) << Path << " clicks where it loops";
            else
                EXPECT_LE(std::abs(Last), 200) << Path << " stops before it has faded out";
        }
    }
}

TEST_F(FZvkGameSoundSetTest, EveryRecipeInTheSoundFoldersIsOneTheGameLoads)
{
    std::set<std::string> Paths = TablePaths();
    Paths.merge(ListedPaths());
    std::set<std::string> Files;
    for (const std::string& Path : Paths)
        Files.insert(hv::AssetRegistry::ContentFileFor(Path));
    const std::string Content = hv::ZvkProjectContentDir();
    // The iterator does not descend into subfolders, which is why Audio/Plasma is listed beside
    // Audio.
    for (const char* Folder : {"Audio", "Audio/Plasma", "UI/Sounds"})
        for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(Content) / Folder))
        {
            // Passes over directories, such as Plasma inside Audio.
            if (Entry.is_regular_file())
            {
                // Compared as text: both sides must spell the content folder and its separators
                // alike, or a file in use counts as unloaded.
                EXPECT_EQ(Files.count(Entry.path().string()), 1u) << Entry.path() << " is loaded by no path of the game";
            }
        }
}
