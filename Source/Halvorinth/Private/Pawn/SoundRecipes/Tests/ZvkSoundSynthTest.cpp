/*
 * Checks the synthesised samples against values worked out by formula, with most sounds described
 * as JSON and sent through the recipe decoder. Oscillator shapes, envelope levels and the filter
 * coefficient are also tested by calling their functions directly. Many cases use a square wave
 * held at 1 as input, so that the output shows the envelope, filter, delay or panning by itself.
 * Where two floating-point routes may round differently, a sample may be off by 1; elsewhere it
 * must match exactly.
 */
#include "Game/Pawn/SoundRecipes/ZvkSoundSynth.h"

#include "Game/Pawn/Public/ZvkSoundRecipeDecoder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// EXPECT is used because gtest's ASSERT needs a function returning void. After a failed decode the
// caller still gets Pcm back, so tests check its size before they index it.
hv::SoundPcm Synthesize(const std::string& Json)
{
    hv::SoundPcm Pcm;
    std::string Error;
    const std::span<const uint8_t> Bytes(reinterpret_cast<const uint8_t*>(Json.data()), Json.size());
    EXPECT_TRUE(ZvkDecodeSoundRecipe(Bytes, Pcm, Error)) << Error;
    return Pcm;
}

// Full scale is 32767 on both sides, and halves round away from zero: 0.5 gives 16383.5, so 16384.
int16_t Expected(double Value)
{
    return int16_t(std::lround(Value * 32767.0));
}

// A square of 1 Hz with a duty of 0.99 is a constant 1 for its first 0.99 s:
// a step into whatever follows it.
const char* const StepLayer = R"("wave": "square", "freq": 1, "duty": 0.99, "attack": 0, "release": 0)";
}

// The layer's gain and the recipe's gain multiply: 0.5 x 0.8 peaks at 0.4 of full scale.
TEST(SoundSynth, SineSamplesAreTheAmplitudeTimesTheSineOfTheirPhase)
{
    struct FCase
    {
        int Rate;
        double Frequency;
        double Gain;
        double MasterGain;
    };
    const FCase Cases[] = {{8000, 1000.0, 0.4, 1.0}, {44100, 440.0, 0.5, 0.8}, {22050, 3150.0, 1.0, 0.25}, {48000, 17.5, 0.9, 1.0}};
    for (const FCase& Case : Cases)
    {
        const hv::SoundPcm Pcm = Synthesize("{\"sampleRate\": " + std::to_string(Case.Rate) + ", \"duration\": 0.05, \"gain\": " + std::to_string(Case.MasterGain)
                                            + ", \"layers\": [{\"wave\": \"sine\", \"freq\": " + std::to_string(Case.Frequency) + ", \"gain\": "
                                            + std::to_string(Case.Gain) + ", \"attack\": 0, \"release\": 0}]}");
        ASSERT_EQ(Pcm.SampleRate, Case.Rate);
        ASSERT_EQ(Pcm.Channels, 1);
        // Frame counts are rounded, not cut: 0.05 s at 22050 Hz is 1102.5 frames, so 1103.
        ASSERT_EQ(Pcm.GetFrameCount(), std::lround(0.05 * Case.Rate));
        for (size_t N = 0; N < Pcm.Samples.size(); ++N)
        {
            const double Amplitude = Case.Gain * Case.MasterGain;
            ASSERT_NEAR(Pcm.Samples[N], Expected(Amplitude * std::sin(2.0 * M_PI * Case.Frequency * double(N) / Case.Rate)), 1) << Case.Frequency << " Hz, sample " << N;
        }
    }
    // 1000 Hz at 8000 Hz is an eighth of a turn a sample: 0.4 sin(pi/4) of
    // full scale is 9268, 0.4 is 13107.
    const hv::SoundPcm Eighths = Synthesize(R"({"sampleRate": 8000, "duration": 0.001, "layers": [{"wave": "sine", "freq": 1000, "gain": 0.4, "attack": 0, "release": 0}]})");
    EXPECT_EQ(Eighths.Samples, (std::vector<int16_t>{0, 9268, 13107, 9268, 0, -9268, -13107, -9268}));
}

// Phase is counted in turns. The saw starts at 0 and reaches 0.5 at a quarter turn, so its jump
// falls at half a turn and not at the start.
TEST(SoundSynth, PeriodicOscillatorsTakeTheirShapeFromThePhase)
{
    const struct
    {
        EZvkOscillator Wave;
        double Phase;
        double Value;
    } Cases[] = {
        {EZvkOscillator::Square, 0.1, 1.0},   {EZvkOscillator::Square, 0.6, -1.0},   {EZvkOscillator::Saw, 0.0, 0.0},
        {EZvkOscillator::Saw, 0.25, 0.5},     {EZvkOscillator::Saw, 0.75, -0.5},     {EZvkOscillator::Triangle, 0.0, 0.0},
        {EZvkOscillator::Triangle, 0.25, 1.0}, {EZvkOscillator::Triangle, 0.5, 0.0}, {EZvkOscillator::Triangle, 0.875, -0.5},
        {EZvkOscillator::Sine, 0.25, 1.0},
    };
    for (const auto& Case : Cases)
        EXPECT_NEAR(ZvkOscillatorValue(Case.Wave, Case.Phase, 0.5), Case.Value, 1e-12) << int(Case.Wave) << " at " << Case.Phase;
    // Duty is the part of the turn spent at 1: with 0.25, phase 0.2 is still high and 0.3 is low.
    EXPECT_EQ(ZvkOscillatorValue(EZvkOscillator::Square, 0.2, 0.25), 1.0);
    EXPECT_EQ(ZvkOscillatorValue(EZvkOscillator::Square, 0.3, 0.25), -1.0);
}

// The release scales the level it finds: it starts at 1.0 - 0.1 = 0.9 s from the sustain of 0.5,
// so 0.95 s gives 0.5 x 0.5 = 0.25. Past the length the level stays 0.
TEST(SoundSynth, EnvelopeRisesDecaysHoldsAndReleasesLinearly)
{
    FZvkSoundLayer Layer;
    Layer.Attack = 0.1;
    Layer.Decay = 0.2;
    Layer.Sustain = 0.5;
    Layer.Release = 0.1;
    Layer.Length = 1.0;
    // Attack t/0.1; decay 1 - 0.5 (t - 0.1)/0.2; release (1 - t)/0.1.
    const std::pair<double, double> Levels[] = {{0.0, 0.0}, {0.05, 0.5}, {0.1, 1.0}, {0.2, 0.75}, {0.3, 0.5}, {0.6, 0.5}, {0.95, 0.25}, {1.0, 0.0}, {1.2, 0.0}};
    for (const auto& [Seconds, Level] : Levels)
        EXPECT_NEAR(ZvkEnvelopeLevel(Layer, Seconds), Level, 1e-12) << Seconds;

    // Through the synthesiser, on a constant 1 at 1000 Hz: attack 0.01 s,
    // decay 0.01 s to 0.5, release 0.01 s of 0.04 s, gain 0.8.
    const hv::SoundPcm Pcm = Synthesize(std::string(R"({"sampleRate": 1000, "duration": 0.04, "layers": [{)") + StepLayer
                                        + R"(, "gain": 0.8, "attack": 0.01, "decay": 0.01, "sustain": 0.5, "release": 0.01}]})");
    ASSERT_EQ(Pcm.Samples.size(), 40u);
    // At 1000 Hz the index is the time in milliseconds: frame 15 is 0.8 x 0.75 = 0.6 and frame 39
    // is 0.8 x 0.5 x 0.1 = 0.04. Attack and release appear twice in the layer, first from
    // StepLayer, so these values hold only if the last of two equal keys wins.
    const std::pair<int, double> Samples[] = {{0, 0.0}, {5, 0.4}, {10, 0.8}, {15, 0.6}, {25, 0.4}, {35, 0.2}, {39, 0.04}};
    for (const auto& [Index, Value] : Samples)
        EXPECT_EQ(Pcm.Samples[size_t(Index)], Expected(Value)) << Index;
}

TEST(SoundSynth, OnePoleFiltersAnswerAStepAsTheirFormulaSays)
{
    // a = 1 - e^(-2 pi 1000 / 8000); low pass y[n] = 1 - (1 - a)^(n + 1),
    // high pass the rest, (1 - a)^(n + 1); both at half gain.
    const double Keep = std::exp(-2.0 * M_PI * 1000.0 / 8000.0);
    EXPECT_NEAR(ZvkOnePoleCoefficient(1000.0, 8000), 1.0 - Keep, 1e-15);
    const struct
    {
        const char* Filter;
        bool bLowPass;
    } Cases[] = {{R"("lowpass": 1000)", true}, {R"("highpass": 1000)", false}};
    for (const auto& Case : Cases)
    {
        const hv::SoundPcm Pcm = Synthesize(std::string(R"({"sampleRate": 8000, "duration": 0.004, "layers": [{)") + StepLayer + ", \"gain\": 0.5, "
                                            + Case.Filter + "}]}");
        ASSERT_EQ(Pcm.Samples.size(), 32u);
        for (size_t N = 0; N < Pcm.Samples.size(); ++N)
        {
            // N + 1, because the first sample already passes through the filter once. Keep is
            // about 0.456, so at half gain the low pass starts near 0.272 and the high pass near
            // 0.228; the two add up to the input.
            const double Rest = std::pow(Keep, double(N + 1));
            EXPECT_NEAR(Pcm.Samples[N], Expected(0.5 * (Case.bLowPass ? 1.0 - Rest : Rest)), 1) << Case.Filter << ", sample " << N;
        }
    }
}

// 0.000125 s at 8000 Hz is one frame and 0.001 s is eight. The echoes fall long after the layer's
// own length has ended, so the delay must keep running past it. The mix scales the echoes, while
// the direct sample stays at 0.5.
TEST(SoundSynth, DelayEchoesOneSampleAtItsTimeWithFeedback)
{
    // One frame of 0.5, then echoes every 8 frames: 0.5 x mix 1, x 0.5 feedback.
    const hv::SoundPcm Pcm = Synthesize(std::string(R"({"sampleRate": 8000, "duration": 0.004, "layers": [{)") + StepLayer
                                        + R"(, "gain": 0.5, "length": 0.000125, "delay": 0.001, "feedback": 0.5, "delayMix": 1}]})");
    std::vector<int16_t> Wanted(32, 0);
    Wanted[0] = Expected(0.5);
    Wanted[8] = Expected(0.5);
    Wanted[16] = Expected(0.25);
    Wanted[24] = Expected(0.125);
    EXPECT_EQ(Pcm.Samples, Wanted);
}

// Full panning to opposite sides gives each channel one generator to itself, so the first frame
// shows both first values. Inserting a layer ahead of a noise layer shifts its index and therefore
// changes its noise.
TEST(SoundSynth, NoiseLayersStartFromTheSeedPlusTheirIndex)
{
    // Seeds 5 and 6: first states 1022226848 and 1023891373, over 2^31.
    const hv::SoundPcm Pcm = Synthesize(R"({"sampleRate": 8000, "duration": 0.001, "seed": 5, "channels": 2, "layers": [
        {"wave": "noise", "gain": 0.5, "attack": 0, "release": 0, "pan": -1},
        {"wave": "noise", "gain": 0.25, "attack": 0, "release": 0, "pan": 1}]})");
    ASSERT_EQ(Pcm.Channels, 2);
    ASSERT_EQ(Pcm.Samples.size(), 16u);
    EXPECT_EQ(Pcm.Samples[0], Expected(0.5 * 1022226848.0 / 2147483648.0));
    EXPECT_EQ(Pcm.Samples[1], Expected(0.25 * 1023891373.0 / 2147483648.0));
    EXPECT_EQ(Pcm.Samples, Synthesize(R"({"sampleRate": 8000, "duration": 0.001, "seed": 5, "channels": 2, "layers": [
        {"wave": "noise", "gain": 0.5, "attack": 0, "release": 0, "pan": -1},
        {"wave": "noise", "gain": 0.25, "attack": 0, "release": 0, "pan": 1}]})").Samples)
        << "one recipe, one sound";
}

// A centred layer reaches both channels at its full gain, with no loss for being in the middle.
// Samples are interleaved, left first.
TEST(SoundSynth, PanningAndRepeatsPlaceEachLayer)
{
    // Left: 0.5 from a centred layer; right: 0.5 plus 0.25 from one panned
    // right. The second repeat, 0.002 s on, is at twice the pitch and 0.5 gain.
    const hv::SoundPcm Pcm = Synthesize(std::string(R"({"sampleRate": 1000, "duration": 0.004, "channels": 2, "layers": [{)") + StepLayer
                                        + R"(, "gain": 0.5}, {)" + StepLayer + R"(, "gain": 0.25, "pan": 1}]})");
    ASSERT_EQ(Pcm.Samples.size(), 8u);
    for (size_t Frame = 0; Frame < 4; ++Frame)
    {
        EXPECT_EQ(Pcm.Samples[Frame * 2], Expected(0.5));
        EXPECT_EQ(Pcm.Samples[Frame * 2 + 1], Expected(0.75));
    }
    // 0.002 s at 8000 Hz is 16 frames, so the second repeat starts at frame 16, with its phase
    // back at zero.
    const hv::SoundPcm Repeated = Synthesize(R"({"sampleRate": 8000, "duration": 0.004, "layers": [
        {"wave": "sine", "freq": 1000, "attack": 0, "release": 0, "length": 0.002, "repeat": 2, "every": 0.002, "pitchStep": 2, "gainStep": 0.5}]})");
    ASSERT_EQ(Repeated.Samples.size(), 32u);
    for (size_t N = 0; N < 16; ++N)
        EXPECT_NEAR(Repeated.Samples[N], Expected(std::sin(2.0 * M_PI * 1000.0 * double(N) / 8000.0)), 1) << N;
    for (size_t N = 0; N < 16; ++N)
        EXPECT_NEAR(Repeated.Samples[16 + N], Expected(0.5 * std::sin(2.0 * M_PI * 2000.0 * double(N) / 8000.0)), 1) << 16 + N;
}

// 110 frames are rendered and 100 returned. Frame 0 is all tail, x(100), which is what follows the
// last frame x(99), so the loop closes without a jump.
TEST(SoundSynth, LoopTailIsCrossfadedIntoItsHead)
{
    // 100 frames of a 30 Hz sine at 1000 Hz with a 10-frame crossfade: frame
    // i < 10 is x(i) i/10 + x(100 + i) (1 - i/10), x(n) = 0.5 sin(2 pi 30 n / 1000).
    const hv::SoundPcm Pcm = Synthesize(R"({"sampleRate": 1000, "duration": 0.1, "loop": true, "crossfade": 0.01,
        "layers": [{"wave": "sine", "freq": 30, "gain": 0.5, "attack": 0, "release": 0}]})");
    ASSERT_EQ(Pcm.Samples.size(), 100u);
    const auto X = [](int N) { return 0.5 * std::sin(2.0 * M_PI * 30.0 * N / 1000.0); };
    for (int I = 0; I < 10; ++I)
        EXPECT_NEAR(Pcm.Samples[size_t(I)], Expected(X(I) * I / 10.0 + X(100 + I) * (1.0 - I / 10.0)), 1) << I;
    for (int I = 10; I < 100; ++I)
        EXPECT_NEAR(Pcm.Samples[size_t(I)], Expected(X(I)), 1) << I;
}

// 2 x 3 asks for six times full scale; the value must be limited before it is narrowed, or it
// would wrap round in 16 bits.
TEST(SoundSynth, LoudLayersAreClippedAtFullScale)
{
    const hv::SoundPcm Pcm = Synthesize(std::string(R"({"sampleRate": 8000, "duration": 0.001, "gain": 2, "layers": [{)") + StepLayer + R"(, "gain": 3}]})");
    for (int16_t Sample : Pcm.Samples)
        EXPECT_EQ(Sample, 32767);
}
