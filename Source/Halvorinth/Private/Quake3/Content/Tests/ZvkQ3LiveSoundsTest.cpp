#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include "Game/Pawn/Public/Tests/ZvkWavTestFiles.h"
#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkZipFixture.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkNullAudio.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

namespace
{
// 8 kHz mono: 4000 samples play for half a second.
std::string Wav(uint32_t Samples)
{
    FZvkWavFields Fields;
    Fields.SampleCount = Samples;
    const std::vector<uint8_t> Bytes = ZvkMakeWav(Fields);
    return std::string(Bytes.begin(), Bytes.end());
}

class FZvkQ3LiveSoundsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        Universe.SetAudioDevice(&Device);
        Universe.BeginPlay();
        BuildZipFixture({{"sound/half.wav", Wav(4000), 8}, {"sound/hum.wav", Wav(800), 0}}).Write(Folder.Sub("q3/baseq3/pak0.pk3"));
        ASSERT_TRUE(Runtime.GetArchives().Mount(Folder.Sub("q3"), true, Error)) << Error;
    }

    hv::AudioComponent* Play(const std::string& Path, float Volume = 1.0f, bool bLoop = false, bool bTwoD = true)
    {
        return Runtime.PlaySound(Universe, Path, hv::Vector3{100.0, 200.0, 300.0}, Volume, bTwoD, bLoop);
    }

    FContentTempFolder Folder;
    hv::NullAudioDevice Device;
    hv::World Universe;
    UZvkQ3Runtime Runtime;
};
}

// The end time is 0.5 s of samples after the clock it started at, plus 0.1 s.
TEST_F(FZvkQ3LiveSoundsTest, AOneShotEndsAtItsEndTime)
{
    Runtime.AdvanceShaderTime(10.0);
    hv::AudioComponent* Sound = Play("SOUND/Half.wav", 0.8f);
    ASSERT_NE(Sound, nullptr);
    EXPECT_FLOAT_EQ(Sound->GetVolumeMultiplier(), 0.8f * 0.125f);
    EXPECT_EQ(Device.GetPlayingComponents().size(), 1u);
    Runtime.AdvanceShaderTime(10.59);
    EXPECT_EQ(Runtime.LiveSoundCount(), 1u);
    Runtime.AdvanceShaderTime(10.6);
    EXPECT_EQ(Runtime.LiveSoundCount(), 0u);
    EXPECT_TRUE(Device.GetPlayingComponents().empty());
}

TEST_F(FZvkQ3LiveSoundsTest, ALoopPlaysOnUntilItIsStopped)
{
    ASSERT_NE(Play("sound/hum.wav", 1.0f, true), nullptr);
    Runtime.AdvanceShaderTime(60.0);
    EXPECT_EQ(Runtime.LiveSoundCount(), 1u);
    Runtime.StopSounds();
    EXPECT_EQ(Runtime.LiveSoundCount(), 0u);
    EXPECT_TRUE(Device.GetPlayingComponents().empty());
}

TEST_F(FZvkQ3LiveSoundsTest, AClockThatGoesBackStopsEverySound)
{
    Runtime.AdvanceShaderTime(5.0);
    ASSERT_NE(Play("sound/hum.wav", 1.0f, true), nullptr);
    ASSERT_NE(Play("sound/half.wav"), nullptr);
    Runtime.AdvanceShaderTime(3.0);
    EXPECT_EQ(Runtime.LiveSoundCount(), 0u);
    EXPECT_EQ(Runtime.GetSoundClock(), 3.0);
}

TEST_F(FZvkQ3LiveSoundsTest, FortyEightAtOnceAndNothingForSilenceOrAMissingFile)
{
    for (size_t Index = 0; Index < UZvkQ3Runtime::MaxLiveSounds; ++Index)
        ASSERT_NE(Play("sound/hum.wav", 1.0f, true), nullptr) << Index;
    EXPECT_EQ(Play("sound/half.wav"), nullptr) << "the 49th";
    Runtime.StopSounds();
    EXPECT_EQ(Play("sound/half.wav", 0.0f), nullptr);
    EXPECT_EQ(Play("sound/half.wav", -1.0f), nullptr);
    EXPECT_EQ(Play("sound/none.wav"), nullptr);
    EXPECT_EQ(Play(""), nullptr);
    EXPECT_EQ(Runtime.LiveSoundCount(), 0u);
}

TEST_F(FZvkQ3LiveSoundsTest, ALocatedSoundIsPlacedAndTurnsWithTheListener)
{
    hv::AudioComponent* Sound = Play("sound/half.wav", 1.0f, false, false);
    ASSERT_NE(Sound, nullptr);
    EXPECT_TRUE(Sound->bAllowSpatialization);
    const hv::Vector3 Where = Sound->GetComponentLocation();
    EXPECT_EQ(Where.X, 100.0);
    EXPECT_EQ(Where.Y, 200.0);
    EXPECT_EQ(Where.Z, 300.0);
    EXPECT_FALSE(Play("sound/half.wav")->bAllowSpatialization) << "a 2D sound";
}

TEST_F(FZvkQ3LiveSoundsTest, AResetStopsTheSounds)
{
    ASSERT_NE(Play("sound/hum.wav", 1.0f, true), nullptr);
    Runtime.Reset();
    EXPECT_EQ(Runtime.LiveSoundCount(), 0u);
    EXPECT_TRUE(Device.GetPlayingComponents().empty());
}
