#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A sound made from a recipe: a few layers of oscillators, each shaped by a
// pitch sweep, an envelope, one-pole filters and a delay, mixed and scaled.
// Recipes are small JSON files (".hvsound") in the content folder.

enum class EZvkOscillator : uint8_t
{
    Sine,
    Square,
    Saw,
    Triangle,
    Noise,
};

enum class EZvkPitchSweep : uint8_t
{
    // Equal ratios in equal times: sounds even to the ear.
    Exponential,
    Linear,
};

struct FZvkSoundLayer
{
    EZvkOscillator Wave = EZvkOscillator::Sine;
    // Hertz at the layer's start and end; the noise oscillator has none.
    double Frequency = 440.0;
    double FrequencyEnd = 440.0;
    EZvkPitchSweep Sweep = EZvkPitchSweep::Exponential;
    // The square wave's high part of each cycle.
    double Duty = 0.5;
    // Seconds into the sound, and how long the layer sounds: by default to
    // the end of the sound (of a loop, to the end of its crossfaded tail).
    double Start = 0.0;
    double Length = 0.0;
    double Gain = 1.0;
    // -1 left only, 0 both, 1 right only; stereo sounds only.
    double Pan = 0.0;
    // Linear attack to 1, decay to Sustain, and a release that ends with
    // the layer's length; seconds.
    double Attack = 0.002;
    double Decay = 0.0;
    double Sustain = 1.0;
    double Release = 0.01;
    // Cut-off frequencies in hertz, 0 for no filter; the low pass sweeps
    // linearly from LowPass to LowPassEnd over the layer's length.
    double LowPass = 0.0;
    double LowPassEnd = 0.0;
    double HighPass = 0.0;
    // An echo of the layer after DelaySeconds (0 for none), fed back by
    // Feedback and mixed in at DelayMix.
    double DelaySeconds = 0.0;
    double Feedback = 0.0;
    double DelayMix = 0.5;
    // The layer sounds Repeat times, Every seconds apart, each time at
    // PitchStep times the frequency and GainStep times the gain of the one
    // before.
    int32_t Repeat = 1;
    double Every = 0.0;
    double PitchStep = 1.0;
    double GainStep = 1.0;
};

struct FZvkSoundRecipe
{
    int32_t SampleRate = 44100;
    int32_t Channels = 1;
    double Duration = 0.0;
    double Gain = 1.0;
    // Each layer's noise starts from Seed plus the layer's index.
    uint32_t Seed = 1;
    // A loop's tail is crossfaded into its head over Crossfade seconds, so
    // that the end runs into the start without a click.
    bool bLoop = false;
    double Crossfade = 0.05;
    std::vector<FZvkSoundLayer> Layers;
};

// Limits that keep a hostile recipe from taking the game's memory or time.
inline constexpr double ZvkSoundRecipeLongestSeconds = 30.0;
inline constexpr size_t ZvkSoundRecipeLargestBytes = 256 * 1024;
inline constexpr size_t ZvkSoundRecipeMostLayers = 64;
inline constexpr int32_t ZvkSoundRecipeMostRepeats = 512;
// Oscillator samples summed over every layer and repeat.
inline constexpr double ZvkSoundRecipeMostWork = 50.0e6;

// The seconds a recipe renders: a loop's crossfaded tail comes after its
// duration.
double ZvkSoundRecipeSeconds(const FZvkSoundRecipe& Recipe);

// False with one sentence when the text is no recipe or breaks a limit.
bool ZvkParseSoundRecipe(std::span<const uint8_t> Bytes, FZvkSoundRecipe& OutRecipe, std::string& OutError);
