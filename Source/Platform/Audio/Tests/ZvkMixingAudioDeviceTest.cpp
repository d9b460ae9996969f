/*
 * Drives a mixing audio device through a world, a speaker actor's component and direct calls, then
 * renders a few frames and compares the samples with numbers worked out by hand. No output thread
 * takes part: the test pulls the frames itself, so playback moves on exactly as far as it renders.
 * The waves hold one constant value, so a sample shows directly the product of volume, fade,
 * distance and master gain. Device.Update stands for the game's frame and is called where a test
 * needs a frame time, a moved source or a finished voice to be noticed.
 */
#include "Platform/Audio/ZvkMixingAudioDevice.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkAudioOutput.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkAudioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
class FAudioSpeaker : public hv::Actor
{
    HV_CLASS(FAudioSpeaker, hv::Actor)

public:
    FAudioSpeaker() { Voice = CreateDefaultSubobject<hv::AudioComponent>("Voice"); }
    hv::AudioComponent* Voice;
};

// The samples are at 48000 Hz, the rate of the fixture's device, so at pitch 1 a wave of three
// frames fills exactly three output frames.
std::shared_ptr<hv::SoundWave> ConstantWave(int16_t Value, int32_t Frames, bool bLooping)
{
    auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_constant");
    Wave->SetPath("/Game/Audio/S_constant.S_constant");
    Wave->bLooping = bLooping;
    std::string Error;
    EXPECT_TRUE(Wave->SetPcm(*ZvkTestConstantPcm(Value, Frames), Error)) << Error;
    return Wave;
}

class MixingDevice : public ::testing::Test
{
protected:
    MixingDevice()
    {
        Universe.SetAudioDevice(&Device);
        Speaker = dynamic_cast<FAudioSpeaker*>(Universe.AddActor(std::make_unique<FAudioSpeaker>(), {}, {}));
        Universe.BeginPlay();
    }
    // Dropping the right channel suits sounds that are not panned; the tests with a listener
    // compare both channels instead.
    std::vector<int16_t> Left(int32_t Frames) { return ZvkTestLeft(ZvkTestRender(Device, Frames)); }

    // Members are destroyed in reverse order, so the world goes before the device whose address it
    // was given. Declaring the device after the world would leave the world with a dangling
    // pointer while it is torn down.
    hv::MixingAudioDevice Device{48000};
    hv::World Universe;
    FAudioSpeaker* Speaker = nullptr;
};

TEST_F(MixingDevice, A2DSoundPlaysOnceAtItsVolume)
{
    // 1000 at volume 0.5 gives 500 for three frames. The fourth frame lies past the wave's end,
    // where a loop would have started again with 500.
    Universe.PlaySound2D(ConstantWave(1000, 3, true), 0.5f, 1.0f);
    EXPECT_EQ(Left(4), (std::vector<int16_t>{500, 500, 500, 0})) << "a 2D sound is a one-shot even from a looping wave";
    EXPECT_EQ(Device.GetLiveVoiceCount(), 0);
}

TEST_F(MixingDevice, AComponentPlaysPausesAndStopsWithAShortFade)
{
    // The levels follow the volume multiplier: 2000 * 0.5 = 1000, silence while paused, then 2000
    // * 0.25 = 500. No Update call lies between a change and its render, so each change has to
    // reach the voice without waiting for the next frame.
    Speaker->Voice->SetSound(ConstantWave(2000, 100, true));
    Speaker->Voice->SetVolumeMultiplier(0.5f);
    Speaker->Voice->Play();
    EXPECT_EQ(Left(3), (std::vector<int16_t>(3, 1000)));
    Speaker->Voice->SetPaused(true);
    EXPECT_EQ(Left(3), (std::vector<int16_t>(3, 0)));
    Speaker->Voice->SetPaused(false);
    Speaker->Voice->SetVolumeMultiplier(0.25f);
    EXPECT_EQ(Left(3), (std::vector<int16_t>(3, 500)));

    Speaker->Voice->Stop();
    // 5 ms at 48 kHz: 240 frames from 500 down to nothing.
    const std::vector<int16_t> Tail = Left(250);
    // Frame 0 still has the full 500, frame 120 expects 250, and from frame 240 on nothing is
    // left. The tolerance of 1 leaves room for rounding. The ten frames past the fade make sure
    // the voice has ended before it is counted.
    for (int32_t Frame = 0; Frame < 250; ++Frame)
        EXPECT_NEAR(Tail[size_t(Frame)], 500.0 * std::max(0.0, 1.0 - Frame / 240.0), 1.0) << "frame " << Frame;
    EXPECT_EQ(Device.GetLiveVoiceCount(), 0);
}

TEST_F(MixingDevice, AComponentFadeBecomesARampOverTheFrame)
{
    Speaker->Voice->SetSound(ConstantWave(2000, 100, true));
    // Update takes a clock time, so these two calls are 10 ms apart. At 48 kHz that gives the 480
    // frames over which the ramp below climbs.
    Device.Update(0.0);
    Device.Update(0.01);
    Speaker->Voice->FadeIn(1.0f);
    EXPECT_EQ(Left(2), (std::vector<int16_t>{0, 0})) << "a fade starts silent";
    // Half a second into a one-second fade the level is 0.5, so the ramp's target is 2000 * 0.5 =
    // 1000. Without the ramp the output would jump there from 0 in a single frame.
    Universe.Tick(0.5f, 0.5);
    ASSERT_FLOAT_EQ(Speaker->Voice->GetFadeLevel(), 0.5f);
    // The last frame took 10 ms: the level climbs to 0.5 over 480 frames.
    const std::vector<int16_t> Rising = Left(500);
    for (int32_t Frame = 0; Frame < 500; ++Frame)
        EXPECT_NEAR(Rising[size_t(Frame)], 1000.0 * std::min(1.0, Frame / 480.0), 1.0) << "frame " << Frame;
    EXPECT_TRUE(Device.IsComponentVoicePlaying(*Speaker->Voice));
}

TEST_F(MixingDevice, AOneShotComponentEndsOnItsOwnAndTheDeviceForgetsIt)
{
    Speaker->Voice->SetSound(ConstantWave(700, 4, false));
    Speaker->Voice->SetPitchMultiplier(2.0f);
    Speaker->Voice->Play();
    // At double pitch each output frame moves two source frames on, so the four frames are used up
    // after two and the third is silent.
    EXPECT_EQ(Left(3), (std::vector<int16_t>{700, 700, 0})) << "double pitch plays four frames in two";
    Device.Update(0.0);
    EXPECT_FALSE(Device.IsComponentVoicePlaying(*Speaker->Voice));
}

TEST_F(MixingDevice, MasterVolumeAndPauseAllCoverEverySound)
{
    Speaker->Voice->SetSound(ConstantWave(4000, 100, true));
    Speaker->Voice->Play();
    // The two voices add up before the master volume is applied: (4000 + 2000) * 0.25 = 1500. The
    // one-shot is long enough to be still sounding after the pause.
    Universe.PlaySound2D(ConstantWave(2000, 100, false), 1.0f, 1.0f);
    Device.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(Device.GetMasterVolume(), 0.25f);
    EXPECT_EQ(Left(1), (std::vector<int16_t>{1500}));
    Device.SetAllPaused(true);
    EXPECT_EQ(Left(2), (std::vector<int16_t>{0, 0}));
    Device.SetAllPaused(false);
    EXPECT_EQ(Left(1), (std::vector<int16_t>{1500}));
}

TEST_F(MixingDevice, ASoundWithoutSamplesIsReportedAndNothingPlays)
{
    // This wave never had samples set and its path has no content file, so there is nothing to
    // decode. The second half covers the other cause, an asset of a type that cannot hold samples
    // at all.
    auto Empty = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_empty");
    Empty->SetPath("/Game/Audio/S_empty.S_empty");
    Universe.PlaySound2D(Empty, 1.0f, 1.0f);
    EXPECT_EQ(Device.GetLiveVoiceCount(), 0);
    EXPECT_NE(Device.GetLastProblem().find("The sound /Game/Audio/S_empty.S_empty cannot be played"), std::string::npos) << Device.GetLastProblem();

    auto NotAWave = hv::NewSharedObject<hv::SoundBase>(nullptr, "S_cue");
    NotAWave->SetPath("/Game/Audio/S_cue.S_cue");
    Speaker->Voice->SetSound(NotAWave);
    Speaker->Voice->Play();
    EXPECT_FALSE(Device.IsComponentVoicePlaying(*Speaker->Voice));
    EXPECT_EQ(Device.GetLastProblem(), "The sound /Game/Audio/S_cue.S_cue is no sound wave, so there are no samples to play.");
    EXPECT_EQ(Left(2), (std::vector<int16_t>{0, 0}));
}
}

TEST_F(MixingDevice, ASpatialisedComponentIsHeardFromTheListener)
{
    Speaker->Voice->SetSound(ConstantWave(2000, 100, true));
    Speaker->Voice->bAllowSpatialization = true;
    Speaker->Voice->AttenuationSettings = {100.0f, 200.0f};
    Speaker->Voice->SetWorldLocation({0.0, 150.0, 0.0});
    // The first vector is the listener's position, the second its right-hand direction. The
    // distance gain is 1 - (150 - 100) / 200 = 0.75, so 2000 becomes 1500.
    Device.SetListener({0.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    Speaker->Voice->Play();
    // 150 to the listener's right: faded to 0.75 and only in the right channel.
    std::vector<int16_t> Stereo = ZvkTestRender(Device, 2);
    EXPECT_EQ(Stereo, (std::vector<int16_t>{0, 1500, 0, 1500}));

    // The listener turns round: the sound is now on its left.
    Device.SetListener({0.0, 0.0, 0.0}, {0.0, -1.0, 0.0});
    // Turning the listener reaches a voice that is already playing without an Update, unlike the
    // move of the component below.
    Stereo = ZvkTestRender(Device, 1);
    EXPECT_EQ(Stereo, (std::vector<int16_t>{1500, 0}));

    // The sound moves 250 away straight ahead; the next frame's update places it.
    Speaker->Voice->SetWorldLocation({250.0, 0.0, 0.0});
    // The gain is now 1 - (250 - 100) / 200 = 0.25. Straight ahead neither channel is reduced by
    // panning, so both carry the full 500.
    Device.Update(1.0);
    Stereo = ZvkTestRender(Device, 1);
    EXPECT_EQ(Stereo, (std::vector<int16_t>{500, 500})) << "faded to 0.25 on both sides";

    // With placing switched off, neither distance nor direction counts any more, and 2000 * 0.5 =
    // 1000 comes out on both sides although the component is still 250 away.
    Speaker->Voice->bAllowSpatialization = false;
    Speaker->Voice->SetVolumeMultiplier(0.5f);
    Stereo = ZvkTestRender(Device, 1);
    EXPECT_EQ(Stereo, (std::vector<int16_t>{1000, 1000})) << "no longer placed: whole on both sides";
}

// A one-shot heard from a place keeps the loudness it was given at any
// distance (the game fades it itself) and is panned as the listener hears it
// when it starts: off to the right only the right channel sounds, straight
// ahead both do whole.
TEST_F(MixingDevice, APlacedOneShotIsPannedAgainstTheListener)
{
    // At 5000 units the sound keeps its 2000 * 0.5 = 1000, as no attenuation settings are passed
    // with it.
    Device.SetListener({0.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    Device.PlaySoundAtLocation(ConstantWave(2000, 2, false), {0.0, 5000.0, 0.0}, 0.5f, 1.0f);
    EXPECT_EQ(ZvkTestRender(Device, 2), (std::vector<int16_t>{0, 1000, 0, 1000}));
    EXPECT_EQ(Device.GetLiveVoiceCount(), 0) << "played through once";

    Device.PlaySoundAtLocation(ConstantWave(2000, 1, false), {3000.0, 0.0, 0.0}, 0.25f, 1.0f);
    EXPECT_EQ(ZvkTestRender(Device, 1), (std::vector<int16_t>{500, 500}));

    // To the left of a listener turned round.
    Device.SetListener({100.0, 0.0, 0.0}, {0.0, -1.0, 0.0});
    // The direction is taken from the listener, not from the world's origin: the offset is (0, 40,
    // 0) while right points along -y, so the source lies fully to the left.
    Device.PlaySoundAtLocation(ConstantWave(2000, 1, false), {100.0, 40.0, 0.0}, 1.0f, 1.0f);
    EXPECT_EQ(ZvkTestRender(Device, 1), (std::vector<int16_t>{2000, 0}));
}

TEST_F(MixingDevice, APlacedOneShotWithoutSamplesSaysWhy)
{
    auto NotAWave = hv::NewSharedObject<hv::SoundBase>(nullptr, "S_cue");
    NotAWave->SetPath("/Game/Audio/S_cue.S_cue");
    Device.PlaySoundAtLocation(NotAWave, {1.0, 0.0, 0.0}, 1.0f, 1.0f);
    EXPECT_EQ(Device.GetLiveVoiceCount(), 0);
    EXPECT_EQ(Device.GetLastProblem(), "The sound /Game/Audio/S_cue.S_cue is no sound wave, so there are no samples to play.");
}

TEST_F(MixingDevice, AnUnfocusedWindowPlaysAtItsMultiplierOverTheMasterVolume)
{
    Speaker->Voice->SetSound(ConstantWave(2000, 1000, true));
    Speaker->Voice->Play();
    Device.SetMasterVolume(0.5f);
    // The cases run in order on one device and one looping voice, so a later case also shows that
    // the state of the one before leaves no trace. The master volume gives 2000 * 0.5 = 1000, and
    // the unfocused quarter makes that 250.
    const struct
    {
        const char* What;
        float Multiplier;
        bool bFocused;
        int16_t Level;
    } Cases[] = {
        {"focused, whatever the multiplier", 0.0f, true, 1000},
        {"unfocused, kept playing", 1.0f, false, 1000},
        {"unfocused, muted", 0.0f, false, 0},
        {"unfocused at a quarter", 0.25f, false, 250},
        {"focused again", 0.25f, true, 1000},
    };
    for (const auto& Case : Cases)
    {
        Device.SetUnfocusedVolumeMultiplier(Case.Multiplier);
        Device.SetWindowFocused(Case.bFocused);
        EXPECT_EQ(Left(3), (std::vector<int16_t>(3, Case.Level))) << Case.What;
    }
    EXPECT_TRUE(Device.IsComponentVoicePlaying(*Speaker->Voice)) << "muted, the sound went on unheard";
}

TEST(AudioDeviceFocus, TheUnfocusedMultiplierIsKeptFromZeroToOne)
{
    const struct
    {
        float Asked;
        // Values outside the range go to the nearer end, while NaN, which has no nearer end,
        // becomes 1 and so plays at full volume.
        float Kept;
    } Cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 1.0f}};
    for (const auto& Case : Cases)
    {
        // A fresh device starts out focused, which is why its gain is 1 until the focus is taken
        // away, whatever multiplier was set.
        hv::MixingAudioDevice Device(48000);
        Device.SetUnfocusedVolumeMultiplier(Case.Asked);
        EXPECT_EQ(Device.GetUnfocusedVolumeMultiplier(), Case.Kept) << Case.Asked;
        EXPECT_EQ(Device.GetFocusGain(), 1.0f) << "a focused window plays at its full volume";
        Device.SetWindowFocused(false);
        EXPECT_EQ(Device.GetFocusGain(), Case.Kept) << Case.Asked;
    }
}

TEST_F(MixingDevice, TheNewestOutputCanBeReadBackOldestFirst)
{
    EXPECT_TRUE(Device.CopyRecentOutput(8).empty()) << "nothing rendered yet";
    // Lengths are asked for in frames but come back as interleaved stereo, so four frames make
    // eight samples: three pairs of 500 and one silent pair.
    Universe.PlaySound2D(ConstantWave(1000, 3, false), 0.5f, 1.0f);
    ZvkTestRender(Device, 4);
    EXPECT_EQ(Device.CopyRecentOutput(10), (std::vector<int16_t>{500, 500, 500, 500, 500, 500, 0, 0})) << "only the four frames there are";
    EXPECT_EQ(Device.CopyRecentOutput(2), (std::vector<int16_t>{500, 500, 0, 0})) << "the newest two";

    // Past a full ring the oldest frames are gone.
    ZvkTestRender(Device, hv::MixingAudioDevice::RecentOutputFrames - 2);
    // Four frames and then RecentOutputFrames - 2 more make two too many for the ring. The first
    // two of the three sounding frames are overwritten, and the third is left as the oldest.
    // Asking for five frames more than the ring holds gives just the full ring.
    const std::vector<int16_t> Ring = Device.CopyRecentOutput(hv::MixingAudioDevice::RecentOutputFrames + 5);
    ASSERT_EQ(Ring.size(), 2u * hv::MixingAudioDevice::RecentOutputFrames);
    EXPECT_EQ(std::vector<int16_t>(Ring.begin(), Ring.begin() + 2), (std::vector<int16_t>{500, 500})) << "the last sounding frame is now the oldest";
    // The two samples are the left and right of that one remaining frame.
    EXPECT_EQ(std::count(Ring.begin(), Ring.end(), int16_t(500)), 2);
}

TEST_F(MixingDevice, TheProcessReadsTheNewestDevicesOutputUntilItGoes)
{
    Universe.PlaySound2D(ConstantWave(1000, 2, false), 0.5f, 1.0f);
    ZvkTestRender(Device, 2);
    EXPECT_EQ(hv::CopyRecentAudioOutput(4), (std::vector<int16_t>{500, 500, 500, 500}));
    {
        // The inner scope ends the newer device's life before the last check, while the fixture's
        // device and its rendered frames are still there.
        hv::MixingAudioDevice Newer{48000};
        EXPECT_TRUE(hv::CopyRecentAudioOutput(4).empty()) << "the newest device has mixed nothing yet";
    }
    EXPECT_TRUE(hv::CopyRecentAudioOutput(4).empty()) << "a device that went takes its output along, and the older one had handed over";
}
