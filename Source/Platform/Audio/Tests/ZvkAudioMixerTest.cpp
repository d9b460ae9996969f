/*
 * Checks the audio mixer by rendering short, hand-computable sounds and comparing the samples that
 * come out. Rendered buffers are interleaved stereo, two samples per frame, and ZvkTestLeft
 * reduces them to one side where both are alike. Each render moves the voices on, so within a test
 * successive renders continue where the last one stopped and their order matters. Expected values
 * with fractions go through ExpectWithinOne, while whole results are compared exactly. The later
 * tests fill the mixer to its voice limit to see which voice gives way.
 */
#include "Platform/Audio/ZvkAudioMixer.h"
#include "ZvkAudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Allows a difference of one sample step, so a wanted 500.5 passes as 500 or 501 however the mixer
// rounds. The size check is an ASSERT because the loop indexes Got by Want's length; a failure
// leaves this helper only, and the calling test goes on.
void ExpectWithinOne(const std::vector<int16_t>& Got, const std::vector<double>& Want, const char* What)
{
    ASSERT_EQ(Got.size(), Want.size()) << What;
    for (size_t Index = 0; Index < Want.size(); ++Index)
        EXPECT_LE(std::abs(double(Got[Index]) - Want[Index]), 1.0) << What << ", sample " << Index << ": got " << Got[Index] << ", want " << Want[Index];
}

void ExpectSilence(const std::vector<int16_t>& Got, const char* What)
{
    ExpectWithinOne(Got, std::vector<double>(Got.size(), 0.0), What);
}

// Each case renders exactly as many frames as the sound has, so the voice must already count as
// ended after its last frame, not one render later. Mono input appears on both sides: sample 1001
// at volume 0.5 is wanted as 500.5 twice. The second render shows that nothing lingers.
TEST(AudioMixer, AOneShotPlaysItsSamplesTimesTheVolumeThenLeavesSilence)
{
    struct FCase
    {
        const char* Name;
        int32_t Channels;
        std::vector<int16_t> Samples;
        float Volume;
        std::vector<double> Stereo;
    };
    const FCase Cases[] = {
        {"constant mono at half volume", 1, {1000, 1000, 1000}, 0.5f, {500, 500, 500, 500, 500, 500}},
        {"ramp mono at half volume", 1, {-3000, -1000, 1001, 3001}, 0.5f, {-1500, -1500, -500, -500, 500.5, 500.5, 1500.5, 1500.5}},
        {"stereo keeps its sides", 2, {2000, -4000, 32767, -32768}, 0.25f, {500, -1000, 8191.75, -8192}},
    };
    for (const FCase& Case : Cases)
    {
        hv::AudioMixer Mixer(48000);
        hv::VoiceSettings Settings;
        Settings.Volume = Case.Volume;
        const hv::VoiceId Voice = Mixer.Play(ZvkTestPcm(48000, Case.Channels, Case.Samples), Settings);
        ASSERT_NE(Voice, hv::NoVoice) << Case.Name;
        const int32_t Frames = int32_t(Case.Stereo.size() / 2);
        ExpectWithinOne(ZvkTestRender(Mixer, Frames), Case.Stereo, Case.Name);
        EXPECT_FALSE(Mixer.IsPlaying(Voice)) << Case.Name << ": the one-shot has ended";
        EXPECT_EQ(Mixer.GetLiveVoiceCount(), 0) << Case.Name;
        ExpectSilence(ZvkTestRender(Mixer, 16), Case.Name);
    }
}

// At 1024 Hz the start 2.0 / 1024.0 is exact in binary, so it lands on frame 2 without rounding.
// Seven frames of a three-frame loop cover two full wraps and the first frame of a third pass.
TEST(AudioMixer, ALoopWrapsAroundAndStartsWhereAsked)
{
    hv::AudioMixer Mixer(1024);
    hv::VoiceSettings Settings;
    Settings.bLooping = true;
    const hv::VoiceId FromStart = Mixer.Play(ZvkTestPcm(1024, 1, {10, 20, 30}), Settings);
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 7)), (std::vector<int16_t>{10, 20, 30, 10, 20, 30, 10}));
    EXPECT_TRUE(Mixer.IsPlaying(FromStart));
    Mixer.Stop(FromStart);
    EXPECT_FALSE(Mixer.IsPlaying(FromStart));

    // Two frames in; five seconds, 5120 frames, wrap to the same place (5120 = 3 x 1706 + 2).
    for (const double Start : {2.0 / 1024.0, 5.0})
    {
        Settings.StartSeconds = Start;
        const hv::VoiceId Late = Mixer.Play(ZvkTestPcm(1024, 1, {10, 20, 30}), Settings);
        EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 4)), (std::vector<int16_t>{30, 10, 20, 30})) << "start " << Start;
        Mixer.Stop(Late);
    }
}

// The ramp is 480 frames, 10 ms at 48 kHz. Frame 0 is silent, frame 240 has gain 0.5 and gives
// 5000, and from frame 480 on the level holds at 10000. The source has just 100 frames, so the
// fade also has to run on across loop wraps.
TEST(AudioMixer, AFadeRampsTheGainOneStepPerFrame)
{
    constexpr int32_t Ramp = 480;
    constexpr double Level = 10000.0;
    hv::AudioMixer Mixer(48000);
    hv::VoiceSettings Settings;
    Settings.bLooping = true;
    Settings.FadeInSeconds = double(Ramp) / 48000.0;
    const hv::VoiceId Voice = Mixer.Play(ZvkTestConstantPcm(int16_t(Level), 100), Settings);
    std::vector<double> Rising;
    for (int32_t Frame = 0; Frame < Ramp + 20; ++Frame)
        Rising.push_back(Level * std::min(1.0, double(Frame) / Ramp));
    ExpectWithinOne(ZvkTestLeft(ZvkTestRender(Mixer, Ramp + 20)), Rising, "fade in: frame k of N has gain k/N");

    // The fade out begins with the next rendered frame at full gain and reaches zero at frame 480.
    // The last argument asks for the voice to stop there, which the extra 20 frames give it time
    // to do although it loops.
    Mixer.FadeTo(Voice, 0.0f, double(Ramp) / 48000.0, true);
    std::vector<double> Falling;
    for (int32_t Frame = 0; Frame < Ramp + 20; ++Frame)
        Falling.push_back(Level * std::max(0.0, 1.0 - double(Frame) / Ramp));
    ExpectWithinOne(ZvkTestLeft(ZvkTestRender(Mixer, Ramp + 20)), Falling, "fade out to silence");
    EXPECT_FALSE(Mixer.IsPlaying(Voice)) << "a fade that stops ends the voice";
}

TEST(AudioMixer, AFadeThatDoesNotStopHoldsItsLevel)
{
    hv::AudioMixer Mixer(48000);
    hv::VoiceSettings Settings;
    Settings.bLooping = true;
    Settings.Volume = 0.5f;
    const hv::VoiceId Voice = Mixer.Play(ZvkTestConstantPcm(8000, 64), Settings);
    Mixer.FadeTo(Voice, 0.25f, 4.0 / 48000.0, false);
    // Gain 0.5 x (1, 0.8125, 0.625, 0.4375, then 0.25).
    ExpectWithinOne(ZvkTestLeft(ZvkTestRender(Mixer, 6)), {4000, 3250, 2500, 1750, 1000, 1000}, "fade to a quarter");
    EXPECT_TRUE(Mixer.IsPlaying(Voice));
}

// Clipping has to come after the sum and the master volume. In the 20000 + 20000 case the sum of
// 40000 is halved to 20000; clipping it to 32767 first would give about 16383.
TEST(AudioMixer, VoicesAddUpAndClipAtTheSixteenBitLimits)
{
    struct FCase
    {
        int16_t First;
        int16_t Second;
        float Master;
        int16_t Want;
    };
    const FCase Cases[] = {
        {1000, 2500, 1.0f, 3500},
        {-1000, 2500, 1.0f, 1500},
        {30000, 10000, 1.0f, 32767},
        {-30000, -10000, 1.0f, -32768},
        {20000, 20000, 0.5f, 20000},
        {1000, 3000, 0.25f, 1000},
    };
    for (const FCase& Case : Cases)
    {
        hv::AudioMixer Mixer(48000);
        Mixer.SetMasterVolume(Case.Master);
        Mixer.Play(ZvkTestConstantPcm(Case.First, 8), {});
        Mixer.Play(ZvkTestConstantPcm(Case.Second, 8), {});
        const std::vector<int16_t> Out = ZvkTestRender(Mixer, 8);
        EXPECT_EQ(Out, std::vector<int16_t>(16, Case.Want)) << Case.First << " + " << Case.Second << " at master " << Case.Master;
    }
}

// The source position moves by source rate x pitch / mixer rate for each output frame. At 32 kHz
// that is 2/3, so the positions are 0, 2/3, 4/3, 2, 8/3 and 10/3; position 8/3 lies two thirds of
// the way from 3000 to -1000 and gives 333.3. Past the last source frame a loop blends towards its
// first frame (-1000 to 0 gives -500), where a one-shot has nothing to blend with.
TEST(AudioMixer, ResamplingInterpolatesBetweenSourceFrames)
{
    struct FCase
    {
        const char* Name;
        int32_t SourceRate;
        float Pitch;
        bool bLooping;
        std::vector<double> Want;
    };
    const std::vector<int16_t> Source = {0, 1000, 3000, -1000};
    const FCase Cases[] = {
        // Twice the frames, the midpoints between; past the end a one-shot holds its last frame.
        {"24 kHz one-shot", 24000, 1.0f, false, {0, 500, 1000, 2000, 3000, 1000, -1000, -1000, 0, 0}},
        {"24 kHz loop", 24000, 1.0f, true, {0, 500, 1000, 2000, 3000, 1000, -1000, -500, 0, 500}},
        {"48 kHz at double pitch", 48000, 2.0f, false, {0, 3000, 0, 0}},
        {"96 kHz", 96000, 1.0f, false, {0, 3000, 0, 0}},
        {"32 kHz", 32000, 1.0f, false, {0, 1000.0 * 2 / 3, 1000.0 + 2000.0 / 3, 3000, 3000.0 - 8000.0 / 3, -1000}},
    };
    for (const FCase& Case : Cases)
    {
        hv::AudioMixer Mixer(48000);
        hv::VoiceSettings Settings;
        Settings.Pitch = Case.Pitch;
        Settings.bLooping = Case.bLooping;
        Mixer.Play(ZvkTestPcm(Case.SourceRate, 1, Source), Settings);
        ExpectWithinOne(ZvkTestLeft(ZvkTestRender(Mixer, int32_t(Case.Want.size()))), Case.Want, Case.Name);
    }
}

// Both kinds of pause give silence without moving the position: playback resumes at 300 after
// pausing the voice and at 500 after pausing everything. The final 0 is the sound's end, not a
// pause.
TEST(AudioMixer, APausedVoiceKeepsItsPlace)
{
    hv::AudioMixer Mixer(48000);
    const hv::VoiceId Voice = Mixer.Play(ZvkTestPcm(48000, 1, {100, 200, 300, 400, 500, 600}), {});
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 2)), (std::vector<int16_t>{100, 200}));
    Mixer.SetPaused(Voice, true);
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 3)), (std::vector<int16_t>{0, 0, 0}));
    Mixer.SetPaused(Voice, false);
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 2)), (std::vector<int16_t>{300, 400}));

    Mixer.SetAllPaused(true);
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 3)), (std::vector<int16_t>{0, 0, 0})) << "everything paused";
    Mixer.SetAllPaused(false);
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 3)), (std::vector<int16_t>{500, 600, 0}));
}

// Two frames at normal pitch leave the position at 2, and the changes apply from there without a
// restart. After frames 2, 4, 6 and 0 the next is frame 2 again: 2000 x 0.5 x 0.5 = 500, the
// master volume multiplying the voice's.
TEST(AudioMixer, VolumeAndPitchChangeWhilePlaying)
{
    hv::AudioMixer Mixer(48000);
    hv::VoiceSettings Settings;
    Settings.bLooping = true;
    const hv::VoiceId Voice = Mixer.Play(ZvkTestPcm(48000, 1, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000}), Settings);
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 2)), (std::vector<int16_t>{0, 1000}));
    Mixer.SetVolume(Voice, 0.5f);
    Mixer.SetPitch(Voice, 2.0f);
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 4)), (std::vector<int16_t>{1000, 2000, 3000, 0})) << "frames 2, 4, 6, 0 at half volume";
    Mixer.SetMasterVolume(0.5f);
    EXPECT_EQ(ZvkTestLeft(ZvkTestRender(Mixer, 1)), (std::vector<int16_t>{500}));
}

// Each filling voice adds 1 to the output, so the mixed sample counts the voices still sounding.
// With 1000 frames each, none ends by itself before the check.
TEST(AudioMixer, TheFortyNinthSoundTakesTheOldestOneShotsPlace)
{
    hv::AudioMixer Mixer(48000);
    std::vector<hv::VoiceId> Voices;
    for (int32_t Index = 0; Index < hv::AudioMixer::MaxVoices; ++Index)
        Voices.push_back(Mixer.Play(ZvkTestConstantPcm(1, 1000), {}));
    EXPECT_EQ(Mixer.GetLiveVoiceCount(), 48);
    const hv::VoiceId Newest = Mixer.Play(ZvkTestConstantPcm(100, 1000), {});
    ASSERT_NE(Newest, hv::NoVoice);
    EXPECT_EQ(Mixer.GetLiveVoiceCount(), 48);
    EXPECT_FALSE(Mixer.IsPlaying(Voices[0])) << "the oldest one-shot was dropped";
    EXPECT_TRUE(Mixer.IsPlaying(Voices[1]));
    EXPECT_TRUE(Mixer.IsPlaying(Newest));
    EXPECT_EQ(ZvkTestRender(Mixer, 1), (std::vector<int16_t>{147, 147})) << "47 x 1 + 100";
}

// With priorities equal, a loop is not given up for a one-shot or for another loop. The output of
// 48 shows that the refused sounds left the voices already playing untouched.
TEST(AudioMixer, WhenEveryVoiceIsALoopANewSoundIsRefused)
{
    hv::AudioMixer Mixer(48000);
    hv::VoiceSettings Looping;
    Looping.bLooping = true;
    for (int32_t Index = 0; Index < hv::AudioMixer::MaxVoices; ++Index)
        ASSERT_NE(Mixer.Play(ZvkTestConstantPcm(1, 10), Looping), hv::NoVoice);
    EXPECT_EQ(Mixer.Play(ZvkTestConstantPcm(1, 10), {}), hv::NoVoice);
    EXPECT_EQ(Mixer.Play(ZvkTestConstantPcm(1, 10), Looping), hv::NoVoice);
    EXPECT_EQ(ZvkTestRender(Mixer, 1), (std::vector<int16_t>{48, 48}));
}

// The voice to give up is chosen by priority first; among equals a one-shot may go but a loop may
// not, and the oldest candidate goes. With an ambience loop as voice 0 and effects after it, a new
// effect therefore replaces voice 1. The NaN case expects the same result as priority 1, since
// every ordered comparison with NaN is false and would otherwise decide the outcome by accident.
TEST(AudioMixer, AFullMixerGivesUpOnlyAVoiceOfLowerPriorityOrAOneShotOfTheSame)
{
    constexpr float Music = 100.0f;
    struct FVoice
    {
        float Priority;
        bool bLooping;
    };
    struct FCase
    {
        const char* Name;
        FVoice Oldest;
        // Every voice started after the oldest.
        FVoice Rest;
        FVoice Newcomer;
        // Which voice the newcomer replaces: 0 the oldest, 1 the next, -1 none.
        int32_t Replaced;
    };
    const FVoice Effect{1.0f, false};
    const FVoice Ambience{1.0f, true};
    const FCase Cases[] = {
        {"music outlasts a burst of effects", {Music, false}, Effect, Effect, 1},
        {"music takes the place of the oldest effect", Effect, Effect, {Music, false}, 0},
        {"a higher priority may end a loop of lower priority", Ambience, Ambience, {Music, false}, 0},
        {"an equal priority takes the oldest one-shot, never a loop", Ambience, Effect, Effect, 1},
        {"a lower priority is refused", Effect, Effect, {0.5f, false}, -1},
        {"a priority that is no number counts as the default", Effect, Effect, {std::nanf(""), false}, 0},
    };
    const auto Settings = [](const FVoice& Voice) {
        hv::VoiceSettings Out;
        Out.Priority = Voice.Priority;
        Out.bLooping = Voice.bLooping;
        return Out;
    };
    for (const FCase& Case : Cases)
    {
        hv::AudioMixer Mixer(48000);
        // Filling order sets the ages: index 0 is the oldest voice and index 1 the next. The
        // newcomer must come only once the mixer is full, or it would take a free place and
        // replace nothing.
        std::vector<hv::VoiceId> Voices{Mixer.Play(ZvkTestConstantPcm(1, 1000), Settings(Case.Oldest))};
        while (Voices.size() < size_t(hv::AudioMixer::MaxVoices))
            Voices.push_back(Mixer.Play(ZvkTestConstantPcm(1, 1000), Settings(Case.Rest)));
        const hv::VoiceId Newcomer = Mixer.Play(ZvkTestConstantPcm(1, 1000), Settings(Case.Newcomer));
        EXPECT_EQ(Newcomer != hv::NoVoice, Case.Replaced >= 0) << Case.Name;
        for (int32_t Index = 0; Index < 2; ++Index)
            EXPECT_EQ(Mixer.IsPlaying(Voices[size_t(Index)]), Index != Case.Replaced) << Case.Name << ", voice " << Index;
        EXPECT_EQ(Mixer.GetLiveVoiceCount(), hv::AudioMixer::MaxVoices) << Case.Name;
    }
}

// Refused in turn are no samples at all, an empty sound, three samples that do not divide into
// stereo frames, a rate of zero, and a one-shot started past its end. Only loops wrap a late
// start.
TEST(AudioMixer, NothingPlaysFromUnusableSamples)
{
    hv::AudioMixer Mixer(48000);
    hv::VoiceSettings PastTheEnd;
    PastTheEnd.StartSeconds = 1.0;
    EXPECT_EQ(Mixer.Play(nullptr, {}), hv::NoVoice);
    EXPECT_EQ(Mixer.Play(ZvkTestPcm(48000, 1, {}), {}), hv::NoVoice);
    EXPECT_EQ(Mixer.Play(ZvkTestPcm(48000, 2, {1, 2, 3}), {}), hv::NoVoice);
    EXPECT_EQ(Mixer.Play(ZvkTestPcm(0, 1, {1, 2, 3}), {}), hv::NoVoice);
    EXPECT_EQ(Mixer.Play(ZvkTestConstantPcm(1, 480), PastTheEnd), hv::NoVoice);
    EXPECT_EQ(Mixer.GetLiveVoiceCount(), 0);
    // Calls for voices that never were or have ended do nothing.
    Mixer.Stop(hv::NoVoice);
    // No sound has been accepted by this mixer, so 12345 cannot be the id of one of its voices.
    Mixer.SetVolume(12345, 1.0f);
    ExpectSilence(ZvkTestRender(Mixer, 4), "no voice");
}
}
