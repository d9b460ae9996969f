/*
 * Drives the music player through a real mixing device and world on a hand-moved clock, and checks
 * both its state and the samples that come out. The fixture gives sound to two tracks, one on each
 * stereo channel, so a channel's level tells how loud its track is. Each test calls InitWithSeed
 * before it uses the player, and Frame moves clock, device and world on together.
 */
#include "Game/Pawn/Public/ZvkMusicCatalog.h"
#include "Game/Pawn/Music/ZvkMusicPlayer.h"
#include "Platform/Audio/Tests/ZvkAudioTestSupport.h"
#include "Platform/Audio/ZvkMixingAudioDevice.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>

namespace
{
constexpr int32_t Rate = 48000;
constexpr int16_t Loudness = 8000;
constexpr float MusicVolume = 0.5f;
// Both components play at half the music volume.
constexpr double Gain = Loudness * MusicVolume * 0.5;

// Owns the objects the player works on. Both component pointers start null and no test sets them,
// yet the volume test reads through them once InitWithSeed has run.
class FMusicHost : public hv::Actor
{
    HV_CLASS(FMusicHost, hv::Actor)

public:
    FMusicHost() { SetRootComponent(CreateDefaultSubobject<hv::SceneComponent>("Root")); }
    hv::AudioComponent* MusicAudioA = nullptr;
    hv::AudioComponent* MusicAudioB = nullptr;
    std::vector<std::shared_ptr<hv::SoundWave>> MusicWaves;
};

// Ten seconds of one value on one channel (0 left, 1 right), silence on the other.
std::shared_ptr<hv::SoundWave> OneSidedTrack(int32_t Channel)
{
    // The low rate keeps the track small: ten seconds in stereo are 20000 samples.
    constexpr int32_t WaveRate = 1000;
    hv::SoundPcm Pcm{WaveRate, 2, std::vector<int16_t>(2 * 10 * WaveRate, 0)};
    // The samples are interleaved, so starting at the channel number and stepping by two touches
    // that channel alone.
    for (size_t Index = size_t(Channel); Index < Pcm.Samples.size(); Index += 2)
        Pcm.Samples[Index] = Loudness;
    auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "MUS_test");
    std::string Error;
    EXPECT_TRUE(Wave->SetPcm(std::move(Pcm), Error)) << Error;
    return Wave;
}

// The order of the members matters. Clock exists before Scoped takes it, and Player is declared
// after Device and Universe, so it is destroyed before the world and the device it plays through.
class MusicPlayer : public ::testing::Test
{
protected:
    MusicPlayer() : Scoped(Clock)
    {
        Universe.SetAudioDevice(&Device);
        // The world takes ownership of the actor; Host is only a borrowed pointer into it.
        Host = dynamic_cast<FMusicHost*>(Universe.AddActor(std::make_unique<FMusicHost>(), {}, {}));
        Universe.BeginPlay();
        // Only the first and third tracks have sound: every other one fails
        // to load and is left out of the shuffle.
        hv::AssetRegistry::Get().AddInMemory(ZvkMusicTrackAssetPath(0), OneSidedTrack(0));
        hv::AssetRegistry::Get().AddInMemory(ZvkMusicTrackAssetPath(2), OneSidedTrack(1));
        Player = std::make_unique<FZvkMusicPlayer>(FZvkMusicObjects{*Host, Host->MusicAudioA, Host->MusicAudioB, Host->MusicWaves});
    }
    // The registry is shared by the whole process, so its in-memory tracks are removed before
    // another test runs.
    ~MusicPlayer() override { hv::AssetRegistry::Get().Reset(); }

    // One frame of the engine loop, then the audio it leaves.
    std::vector<int16_t> Frame(double Seconds)
    {
        Clock.Advance(Seconds);
        Now += Seconds;
        Device.Update(Now);
        Universe.Tick(float(Seconds), Seconds);
        // The result is interleaved stereo: 0.1 s gives 4800 pairs, and channel C of pair N is at
        // 2 * N + C.
        return ZvkTestRender(Device, int32_t(Seconds * Rate));
    }

    hv::FakeClock Clock;
    hv::ScopedClockSource Scoped;
    hv::MixingAudioDevice Device{Rate};
    hv::World Universe;
    FMusicHost* Host = nullptr;
    std::unique_ptr<FZvkMusicPlayer> Player;
    FZvkTestFolder Folder;
    double Now = 0.0;
};

TEST_F(MusicPlayer, ACrossFadeRampsTheOldTrackOutAndTheNewOneIn)
{
    Device.Update(Now);
    Player->InitWithSeed(4, MusicVolume, Folder.Path + "/music_shuffle.json");
    const int32_t First = Player->GetShuffle().Current;
    ASSERT_TRUE(First == 0 || First == 2) << "only two tracks can play";
    // Track 0 sounds on the left and track 2 on the right, so the two sides of the fade can be
    // measured apart.
    const size_t OldChannel = First == 0 ? 0 : 1;
    const size_t NewChannel = 1 - OldChannel;
    std::vector<int16_t> Audio = Frame(0.1);
    EXPECT_NEAR(Audio[OldChannel], Gain, 1.0) << "the first track starts at once, without a fade";
    EXPECT_NEAR(Audio[NewChannel], 0.0, 1.0);
    EXPECT_TRUE(std::filesystem::exists(Folder.Path + "/music_shuffle.json")) << "every start saves the order";

    // The player's track numbers count from 1.
    Player->Command(First == 0 ? "3" : "1");
    EXPECT_EQ(Player->GetShuffle().Current, First == 0 ? 2 : 0);
    // Each 0.1 s frame the device ramps the gain linearly to the
    // components' fade levels: out over 1.5 s, in over 1.0 s.
    for (int32_t Step = 1; Step <= 17; ++Step)
    {
        Audio = Frame(0.1);
        // Checks the middle and the last sample of each frame, so a gain that jumps once per frame
        // would be noticed.
        for (const int32_t Sample : {Rate / 20 - 1, Rate / 10 - 1})
        {
            // The first sample checked is 2399 of step 1, at 0.05 s: the old track is expected at
            // 2000 * (1 - 0.05 / 1.5) = 1933.3 and the new one at 2000 * 0.05 = 100.
            const double Seconds = (Step - 1) * 0.1 + (Sample + 1) / double(Rate);
            const size_t At = 2 * size_t(Sample);
            // The old track stops once its fade ends, and that stop's own 5 ms
            // fade cuts the last tenth of the ramp short.
            if (Step != 15 || Sample == Rate / 10 - 1)
            {
                EXPECT_NEAR(Audio[At + OldChannel], Gain * std::max(0.0, 1.0 - Seconds / 1.5), 2.0) << "fading out at " << Seconds << " s";
            }
            EXPECT_NEAR(Audio[At + NewChannel], Gain * std::min(1.0, Seconds / 1.0), 2.0) << "fading in at " << Seconds << " s";
        }
    }
    EXPECT_EQ(Device.GetLiveVoiceCount(), 1) << "the faded-out track stops";
}

TEST_F(MusicPlayer, TheMusicOutlastsABurstOfEffectsThatFillsEveryVoice)
{
    Device.Update(Now);
    Player->InitWithSeed(4, MusicVolume, Folder.Path + "/music_shuffle.json");
    Frame(0.1);
    const hv::AudioComponent* Active = Player->GetActiveComponent();
    ASSERT_NE(Active, nullptr);
    ASSERT_TRUE(Device.IsComponentVoicePlaying(*Active));
    EXPECT_TRUE(Active->bOverridePriority);
    EXPECT_FLOAT_EQ(Active->Priority, 100.0f);

    // Twice as many one-shots as there are voices, each ten seconds long.
    auto Shot = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_shot");
    std::string Error;
    ASSERT_TRUE(Shot->SetPcm(*ZvkTestConstantPcm(10, 10 * Rate), Error)) << Error;
    // Asking for twice the limit means that shots must compete for voices, which puts the music's
    // priority to the test.
    for (int32_t Index = 0; Index < 2 * hv::AudioMixer::MaxVoices; ++Index)
        Universe.PlaySound2D(Shot, 1.0f, 1.0f);
    EXPECT_EQ(Device.GetLiveVoiceCount(), hv::AudioMixer::MaxVoices);
    EXPECT_TRUE(Device.IsComponentVoicePlaying(*Active)) << "no effect took the music's voice";
}

TEST_F(MusicPlayer, TheVolumeIsClampedAndHalvedOnBothComponents)
{
    Player->InitWithSeed(4, 0.8f, Folder.Path + "/music_shuffle.json");
    struct FCase
    {
        float Volume;
        float Expected;
    };
    // The order helps the last row: the volume before it is 0, so the 0.5 for NaN cannot be a kept
    // old value. 3.0 is clamped to 1.0, which gives each component 0.5.
    for (const FCase& Case : {FCase{0.8f, 0.8f}, FCase{3.0f, 1.0f}, FCase{-1.0f, 0.0f}, FCase{std::nanf(""), 0.5f}})
    {
        Player->SetVolume(Case.Volume);
        EXPECT_FLOAT_EQ(Player->GetVolume(), Case.Expected) << Case.Volume;
        EXPECT_FLOAT_EQ(Host->MusicAudioA->GetVolumeMultiplier(), Case.Expected * 0.5f);
        EXPECT_FLOAT_EQ(Host->MusicAudioB->GetVolumeMultiplier(), Case.Expected * 0.5f);
    }
}

TEST_F(MusicPlayer, CommandsPickTracksByNumberOrIdAndIgnoreTheRest)
{
    Player->InitWithSeed(4, MusicVolume, Folder.Path + "/music_shuffle.json");
    struct FCase
    {
        const char* Arg;
        int32_t Expected;
    };
    // The rows build on each other. "1" selects index 0, the id moves to index 2, and the padded
    // number has to move back to 0, which shows that spaces around it are accepted. The rows after
    // it must leave Current where it is.
    const FCase Cases[] = {
        {"1", 0}, {"AMEN_BREAKS", 2}, {"  1  ", 0}, {"0", 0}, {"59", 0}, {"nothing_by_that_name", 0}, {"", 0}, {"seek ten", 0},
    };
    for (const FCase& Case : Cases)
    {
        Player->Command(Case.Arg);
        EXPECT_EQ(Player->GetShuffle().Current, Case.Expected) << "\"" << Case.Arg << "\"";
    }
    EXPECT_EQ(Player->GetTrackTitle(), "A Thousand Little Reasons");
}

// Track 1 has no catalogue length, and a sound read from its content file
// learns its length only when decoded: starting it decodes it, and the
// shuffle takes the 7 s the decoder gives.
TEST_F(MusicPlayer, ATrackWithoutACatalogueLengthTakesTheLengthOfItsDecodedSound)
{
    FZvkTestFolder Project;
    // The text in the file is arbitrary, as the decoder below ignores its input.
    ZvkTestWriteFile(Project / "Content/Audio/Music/MUS_all_the_colours.testmusic", "seven seconds");
    hv::SoundWave::RegisterDecoder(".testmusic", [](std::span<const uint8_t>, hv::SoundPcm& Out, std::string&) {
        // 14000 samples over 2 channels at 1000 Hz make 7 s.
        Out = hv::SoundPcm{1000, 2, std::vector<int16_t>(2 * 7 * 1000, 100)};
        return true;
    });
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
    std::string Error;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    Player->InitWithSeed(4, MusicVolume, Folder.Path + "/music_shuffle.json");
    // Number 2 is index 1, which the fixture gives no in-memory sound, so it has to come from the
    // file.
    Player->Command("2");
    EXPECT_EQ(Player->GetShuffle().Current, 1);
    EXPECT_FLOAT_EQ(Player->GetShuffle().Durations[1], 7.0f);
    // Decoder and command line are global to the process, so both are put back for the tests that
    // follow.
    hv::SoundWave::UnregisterDecoder(".testmusic");
    hv::FZvkCommandLine::SetArguments({});
}

TEST_F(MusicPlayer, TheRadioFollowsTheClockThroughPauseSeekAndTheTrackEnd)
{
    Device.Update(Now);
    Player->InitWithSeed(4, MusicVolume, Folder.Path + "/music_shuffle.json");
    Player->Command("1");
    Frame(2.0);
    Player->Command("pause");
    EXPECT_TRUE(Player->GetActiveComponent()->IsPaused());
    // Five seconds pass during the pause and must not count as played.
    Frame(5.0);
    // The seek goes far past the end and is held 0.01 s short of the track's 283.92 s.
    Player->Command("seek 99999");
    EXPECT_TRUE(Player->GetActiveComponent()->IsPaused()) << "a seek keeps the pause";
    EXPECT_NEAR(Player->GetShuffle().GetPlayedSeconds(ZvkPlatformSeconds()), 283.92 - 0.01, 1e-3);
    Player->Command("resume");
    Player->Tick();
    EXPECT_EQ(Player->GetShuffle().Current, 0) << "0.01 s remain";
    // The history is compared because its length shows a new start whatever track comes next.
    const size_t Started = Player->GetShuffle().History.size();
    // 0.02 s is more than the 0.01 s left, so the next Tick finds the track over.
    Frame(0.02);
    Player->Tick();
    EXPECT_GT(Player->GetShuffle().History.size(), Started) << "the clock ran past the end: the next track";
    // The clock has not moved since that Tick, so the new track stands at exactly 0.
    EXPECT_DOUBLE_EQ(Player->GetShuffle().GetPlayedSeconds(ZvkPlatformSeconds()), 0.0);
}
}
