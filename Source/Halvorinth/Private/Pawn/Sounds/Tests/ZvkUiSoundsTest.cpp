/*
 * Plays interface sounds through ZvkPlayUiSound into a null audio device and checks the events it
 * records. Before a test the fixture points the profile at a temporary folder, empties the WAV
 * cache and begins a world on that device. Presets are put in the asset registry in memory and
 * custom sounds are written as WAV files under the profile. Presets are then looked for among the
 * Play2D events and custom files among the component plays. The sound player and the WAV cache
 * outlive a test, so TearDown has to empty both.
 */
#include "Game/Pawn/Public/Tests/ZvkWavTestFiles.h"
#include "Game/Pawn/Public/ZvkCustomWav.h"
#include "Game/Pawn/Public/ZvkUiSounds.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkNullAudio.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class UiSounds : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({"-ZvkProfileDir=" + Profile.Path});
        // The cache is static, so entries from an earlier test would otherwise still be there.
        ZvkClearCustomWavCache();
        Universe.SetAudioDevice(&Device);
        Universe.BeginPlay();
    }

    void TearDown() override
    {
        // The player is shared by the whole process, while the world and device belong to the
        // fixture. Custom sounds have to stop here, before those members are destroyed.
        FZvkUiSounds::Get().StopCustomSounds();
        ZvkClearCustomWavCache();
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }

    // Registers 80 samples at 8 kHz, a 10 ms sound. A failed ASSERT in this helper leaves only the
    // helper, not the test that called it.
    static void AddPreset(const std::string& Path)
    {
        auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "Preset");
        std::string Error;
        ASSERT_TRUE(Wave->SetPcm({8000, 1, std::vector<int16_t>(80, 100)}, Error)) << Error;
        hv::AssetRegistry::Get().AddInMemory(Path, Wave);
    }

    void WriteCustom(const std::string& Name, uint32_t Samples) const
    {
        FZvkWavFields Fields;
        Fields.SampleCount = Samples;
        const std::vector<uint8_t> Bytes = ZvkMakeWav(Fields);
        ZvkTestWriteFile(Profile / ("Sounds/Custom/" + Name), std::string(Bytes.begin(), Bytes.end()));
    }

    // Changes one event and leaves the others at the defaults of the settings type.
    static FZvkUiSoundSettings Custom(uint8_t Event, int32_t Volume, const std::string& File)
    {
        FZvkUiSoundSettings Settings;
        Settings.Events[Event] = {"custom", Volume, File};
        return Settings;
    }

    std::vector<hv::AudioEvent> Played2D() const { return Device.GetEventsOfKind(hv::AudioEvent::Kind::Play2D); }
    std::vector<hv::AudioEvent> ComponentPlays() const { return Device.GetEventsOfKind(hv::AudioEvent::Kind::ComponentPlay); }

    FZvkTestFolder Profile;
    hv::NullAudioDevice Device;
    hv::World Universe;
    FZvkUiSounds& Sounds = FZvkUiSounds::Get();
};
}

TEST_F(UiSounds, PresetsPlayAsTwoDimensionalSoundsAtTheirGain)
{
    EXPECT_FALSE(ZvkPlayUiSound(&Universe, 0, {}, {})) << "no asset yet";
    AddPreset("/Game/UI/Sounds/S_ui_pm_bell");
    EXPECT_TRUE(ZvkPlayUiSound(&Universe, 0, {}, {})) << "a failed load is tried again";
    EXPECT_FALSE(ZvkPlayUiSound(nullptr, 0, {}, {}));
    EXPECT_FALSE(ZvkPlayUiSound(&Universe, 3, {}, {})) << "connect is silent by default";
    // One event in all, so the three refused calls above and below the successful one recorded
    // nothing.
    ASSERT_EQ(Played2D().size(), 1u);
    EXPECT_EQ(Played2D()[0].SoundPath, "/Game/UI/Sounds/S_ui_pm_bell");
    EXPECT_FLOAT_EQ(Played2D()[0].Volume, 1.0f);
}

TEST_F(UiSounds, CustomFilesPlayAsComponentsAtFourFifthsOfTheirGain)
{
    WriteCustom("beep.wav", 8000);
    ASSERT_TRUE(ZvkPlayUiSound(&Universe, 10, Custom(10, 50, "beep.wav"), {}));
    ASSERT_TRUE(ZvkPlayUiSound(&Universe, 10, Custom(10, 100, "beep.wav"), {}));
    const std::vector<hv::AudioEvent> Plays = ComponentPlays();
    ASSERT_EQ(Plays.size(), 2u);
    // 50 x 0.0125 x 0.8 and 100 x 0.0125 x 0.8, the latter held at 1.
    EXPECT_FLOAT_EQ(Plays[0].Volume, 0.5f);
    EXPECT_FLOAT_EQ(Plays[1].Volume, 1.0f);
    // The second play does not cut off the first: both still count as active.
    EXPECT_EQ(Sounds.GetActiveCustomSoundCount(), 2u);
    EXPECT_TRUE(Played2D().empty());
}

TEST_F(UiSounds, AFailedCustomFilePlaysTheFallbackPreset)
{
    AddPreset("/Game/UI/Sounds/S_ui_leave_shut");
    AddPreset("/Game/Audio/S_chat.S_chat");
    EXPECT_TRUE(ZvkPlayUiSound(&Universe, 5, Custom(5, 80, "missing.wav"), {}));
    EXPECT_TRUE(ZvkPlayUiSound(&Universe, 2, Custom(2, 80, "missing.wav"), {}));
    const std::vector<hv::AudioEvent> Plays = Played2D();
    ASSERT_EQ(Plays.size(), 2u);
    EXPECT_EQ(Plays[0].SoundPath, "/Game/UI/Sounds/S_ui_leave_shut");
    EXPECT_FLOAT_EQ(Plays[0].Volume, 1.0f);
    EXPECT_EQ(Plays[1].SoundPath, "/Game/Audio/S_chat.S_chat");
    EXPECT_FLOAT_EQ(Plays[1].Volume, 0.55f) << "a classic fallback keeps the classic gain";
    EXPECT_TRUE(ComponentPlays().empty());
}

TEST_F(UiSounds, AtMostThirtyTwoCustomSoundsAndAPreviewCutsThemOff)
{
    // 40000 samples last five seconds at 8 kHz, which is under the six that decoding keeps. The
    // world is not ticked here, so none of these sounds runs out while the limit is being filled.
    WriteCustom("long.wav", 8000 * 5);
    // With no preset registered, the check below that nothing played in 2D would hold even if a
    // fallback had been tried.
    AddPreset("/Game/UI/Sounds/S_ui_click_tick");
    for (size_t Index = 0; Index < FZvkUiSounds::MaxCustomSounds; ++Index)
        ASSERT_TRUE(ZvkPlayUiSound(&Universe, 10, Custom(10, 80, "long.wav"), {})) << Index;
    EXPECT_FALSE(ZvkPlayUiSound(&Universe, 10, Custom(10, 80, "long.wav"), {})) << "the 33rd is dropped";
    EXPECT_TRUE(Played2D().empty()) << "a dropped custom sound has no fallback";
    EXPECT_EQ(Sounds.GetActiveCustomSoundCount(), 32u);

    FZvkUiSoundRequest Preview;
    Preview.bPreview = true;
    ASSERT_TRUE(ZvkPlayUiSound(&Universe, 10, Custom(10, 80, "long.wav"), Preview));
    // The preview stops the 32 running sounds before its own starts, hence one and not 33. The
    // device is asked as well, to show that the components really stopped and were not just
    // dropped from the count.
    EXPECT_EQ(Sounds.GetActiveCustomSoundCount(), 1u);
    EXPECT_EQ(Device.GetPlayingComponents().size(), 1u);
}

TEST_F(UiSounds, CustomSoundsAreReleasedOnceTheyHavePlayedThrough)
{
    // 8000 samples of mono at 8 kHz: one second.
    WriteCustom("second.wav", 8000);
    ASSERT_TRUE(ZvkPlayUiSound(&Universe, 10, Custom(10, 80, "second.wav"), {}));
    Universe.Tick(0.5f, 0.5);
    Sounds.Tick(Universe);
    EXPECT_EQ(Sounds.GetActiveCustomSoundCount(), 1u);
    // The two steps add up to 1.1 s, just past the one-second sound, where the first left it half
    // played.
    Universe.Tick(0.6f, 0.6);
    Sounds.Tick(Universe);
    EXPECT_EQ(Sounds.GetActiveCustomSoundCount(), 0u);
    EXPECT_TRUE(Device.GetPlayingComponents().empty());
}
