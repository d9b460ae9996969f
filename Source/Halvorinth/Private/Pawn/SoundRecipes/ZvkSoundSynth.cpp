/*
 * Renders a checked recipe into interleaved 16-bit samples. Each layer is built alone in the mono
 * buffer Voice, where its repeats are summed, then filtered, then echoed, before MixIn pans it
 * into the shared Mix. A loop is rendered longer than its duration, and CrossfadeTail folds the
 * extra frames back into the beginning. Gain and clipping come last, on the finished mix. The code
 * relies on the ranges that ZvkParseSoundRecipe enforces, such as positive frequencies and starts
 * before the end.
 */
#include "Game/Pawn/SoundRecipes/ZvkSoundSynth.h"

#include "Game/Pawn/SoundRecipes/ZvkSynthMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double TwoPi = 6.28318530717958647692;
// A swept low pass takes a new cut-off this often; finer steps are not heard.
constexpr int64_t CutoffStepFrames = 16;

// Rounds to the nearest frame, so a very short time can give 0: 0.0001 seconds at a rate of 1000
// is 0.1 frames. Callers that need at least one frame raise the result themselves.
int64_t FramesFor(double Seconds, int32_t SampleRate)
{
    return std::llround(Seconds * SampleRate);
}

// Steps a sweep's frequency sample by sample: linear by a fixed increment,
// exponential by a fixed ratio.
class FSweep
{
public:
    // Frames must be at least 1, and an exponential sweep needs both ends above zero. End is
    // reached after Frames steps, one past the last sample: from 400 to 100 in 2 frames the
    // exponential ratio is 0.5 and gives 400, 200, while the linear step is -150 and gives 400,
    // 250.
    FSweep(double Start, double End, EZvkPitchSweep Sweep, int64_t Frames)
        : Frequency(Start), bLinear(Sweep == EZvkPitchSweep::Linear)
    {
        Step = bLinear ? (End - Start) / double(Frames) : ZvkSynthExp(ZvkSynthLog(End / Start) / double(Frames));
    }
    // Returns the value from before the step, so the first sample has exactly the start frequency.
    double Next()
    {
        const double Now = Frequency;
        Frequency = bLinear ? Frequency + Step : Frequency * Step;
        return Now;
    }

private:
    double Frequency;
    double Step;
    bool bLinear;
};

// Adds every repeat of the layer's oscillator, under its envelope, into Voice.
void AddRepeats(const FZvkSoundLayer& Layer, int32_t SampleRate, FZvkSynthNoise& Noise, std::vector<double>& Voice)
{
    const int64_t LengthFrames = std::max<int64_t>(FramesFor(Layer.Length, SampleRate), 1);
    double PitchScale = 1.0;
    double Gain = Layer.Gain;
    for (int32_t Repeat = 0; Repeat < Layer.Repeat; ++Repeat)
    {
        // Worked out from the layer's start each time, so rounding errors do not add up over many
        // repeats.
        const int64_t First = FramesFor(Layer.Start + Repeat * Layer.Every, SampleRate);
        // Zero or negative for a repeat that begins at or past the end of Voice, and the loop
        // below then does nothing.
        const int64_t Count = std::min<int64_t>(LengthFrames, int64_t(Voice.size()) - First);
        double Phase = 0.0;
        // The sweep is spread over the full length even when the repeat is cut short, so the cut
        // does not change its pitch.
        FSweep Sweep(Layer.Frequency * PitchScale, Layer.FrequencyEnd * PitchScale, Layer.Sweep, LengthFrames);
        for (int64_t Index = 0; Index < Count; ++Index)
        {
            const double Seconds = double(Index) / SampleRate;
            const double Wave = Layer.Wave == EZvkOscillator::Noise ? Noise.Next() : ZvkOscillatorValue(Layer.Wave, Phase, Layer.Duty);
            // Added rather than assigned, because repeats overlap when Every is shorter than
            // Length.
            Voice[size_t(First + Index)] += Wave * ZvkEnvelopeLevel(Layer, Seconds) * Gain;
            // Phase counts cycles, and ZvkOscillatorValue expects it in [0, 1). The whole part is
            // taken off with floor because one step can exceed a cycle: 20000 hertz at a rate of
            // 1000 advances 20 cycles per sample.
            Phase += Sweep.Next() / SampleRate;
            Phase -= std::floor(Phase);
        }
        PitchScale *= Layer.PitchStep;
        Gain *= Layer.GainStep;
    }
}

// Runs once over the summed repeats, so the filter state and the cut-off sweep carry on from one
// repeat to the next instead of restarting.
void ApplyFilters(const FZvkSoundLayer& Layer, int32_t SampleRate, int64_t First, std::vector<double>& Voice)
{
    // One end above zero is enough. A sweep up from 0 starts with a coefficient of 0, which is
    // silence, and opens from there.
    const bool bLowPass = Layer.LowPass > 0.0 || Layer.LowPassEnd > 0.0;
    const bool bHighPass = Layer.HighPass > 0.0;
    if (!bLowPass && !bHighPass)
        return;
    const int64_t SweepFrames = std::max<int64_t>(FramesFor(Layer.Length, SampleRate), 1);
    const double HighCoefficient = ZvkOnePoleCoefficient(Layer.HighPass, SampleRate);
    double LowCoefficient = ZvkOnePoleCoefficient(Layer.LowPass, SampleRate);
    double Low = 0.0;
    double HighState = 0.0;
    for (int64_t Frame = First; Frame < int64_t(Voice.size()); ++Frame)
    {
        double Sample = Voice[size_t(Frame)];
        if (bLowPass)
        {
            // After SweepFrames the last coefficient stays in force. With 100 sweep frames the
            // last update is at frame 96, so a sweep from 1000 to 2000 hertz holds 1960.
            if (Layer.LowPassEnd != Layer.LowPass && Frame - First <= SweepFrames && (Frame - First) % CutoffStepFrames == 0)
            {
                const double Progress = double(Frame - First) / double(SweepFrames);
                LowCoefficient = ZvkOnePoleCoefficient(Layer.LowPass + (Layer.LowPassEnd - Layer.LowPass) * Progress, SampleRate);
            }
            Low += LowCoefficient * (Sample - Low);
            Sample = Low;
        }
        if (bHighPass)
        {
            // HighState follows the slow part of the signal, and subtracting it leaves the high
            // part.
            HighState += HighCoefficient * (Sample - HighState);
            Sample -= HighState;
        }
        Voice[size_t(Frame)] = Sample;
    }
}

void ApplyDelay(const FZvkSoundLayer& Layer, int32_t SampleRate, int64_t First, std::vector<double>& Voice)
{
    const int64_t DelayFrames = FramesFor(Layer.DelaySeconds, SampleRate);
    // Also keeps Line from being empty, which the index and the modulo below could not handle.
    if (DelayFrames < 1)
        return;
    // Line holds the input plus the fed-back echo, DelayFrames behind.
    std::vector<double> Line(size_t(DelayFrames), 0.0);
    size_t Cursor = 0;
    for (int64_t Frame = First; Frame < int64_t(Voice.size()); ++Frame)
    {
        const double Input = Voice[size_t(Frame)];
        // The slot is read before it is overwritten, so it still holds the value from DelayFrames
        // ago. With Feedback and DelayMix at 0.5, a single 1 comes back as 0.5 and then 0.25.
        const double Echo = Line[Cursor];
        Line[Cursor] = Input + Layer.Feedback * Echo;
        Cursor = (Cursor + 1) % Line.size();
        Voice[size_t(Frame)] = Input + Layer.DelayMix * Echo;
    }
}

// The frames a layer can reach: filters and echoes ring on after its last
// repeat until the sound ends.
int64_t LayerEnd(const FZvkSoundLayer& Layer, int32_t SampleRate, int64_t Frames)
{
    if (Layer.LowPass > 0.0 || Layer.LowPassEnd > 0.0 || Layer.HighPass > 0.0 || Layer.DelaySeconds > 0.0)
        return Frames;
    const double LastRepeat = Layer.Start + (Layer.Repeat - 1) * Layer.Every;
    // Uses the same rounding as AddRepeats, so the last repeat fits exactly. A plain 0.1 second
    // layer at the start of a long sound at 44100 needs only 4410 frames.
    return std::min(Frames, FramesFor(LastRepeat, SampleRate) + std::max<int64_t>(FramesFor(Layer.Length, SampleRate), 1));
}

void MixIn(const FZvkSoundLayer& Layer, int32_t Channels, int64_t First, int64_t End, const std::vector<double>& Voice, std::vector<double>& Mix)
{
    // Panning only lowers the far side: 0.5 gives 0.5 left and 1 right, and 0 leaves both at full
    // level. Mono ignores Pan.
    const double Left = Channels == 1 ? 1.0 : std::min(1.0, 1.0 - Layer.Pan);
    const double Right = std::min(1.0, 1.0 + Layer.Pan);
    for (size_t Frame = size_t(First); Frame < size_t(End); ++Frame)
    {
        Mix[Frame * size_t(Channels)] += Voice[Frame] * Left;
        if (Channels == 2)
            Mix[Frame * 2 + 1] += Voice[Frame] * Right;
    }
}

// The tail after the loop's end fades out over its head as the head fades
// in, so the last frame runs on into the first.
void CrossfadeTail(int64_t Frames, int64_t TailFrames, int32_t Channels, std::vector<double>& Mix)
{
    for (int64_t Index = 0; Index < TailFrames; ++Index)
    {
        // With 4 tail frames the head's weights are 0, 0.25, 0.5 and 0.75. Frame 0 is thus purely
        // the first tail frame, the one rendered right after the loop's last frame.
        const double Head = double(Index) / double(TailFrames);
        for (int32_t Channel = 0; Channel < Channels; ++Channel)
        {
            double& Sample = Mix[size_t(Index * Channels + Channel)];
            Sample = Sample * Head + Mix[size_t((Frames + Index) * Channels + Channel)] * (1.0 - Head);
        }
    }
    Mix.resize(size_t(Frames * Channels));
}

int16_t Quantized(double Sample)
{
    // Clamped before the cast, since a louder mix would not fit 16 bits. The result lies between
    // -32767 and 32767.
    return int16_t(std::lround(std::clamp(Sample, -1.0, 1.0) * 32767.0));
}
}

double ZvkOscillatorValue(EZvkOscillator Wave, double Phase, double Duty)
{
    switch (Wave)
    {
    case EZvkOscillator::Sine:
        return ZvkSynthSine(Phase);
    case EZvkOscillator::Square:
        return Phase < Duty ? 1.0 : -1.0;
    case EZvkOscillator::Saw:
        return Phase < 0.5 ? 2.0 * Phase : 2.0 * Phase - 2.0;
    case EZvkOscillator::Triangle:
        return Phase < 0.25 ? 4.0 * Phase : Phase < 0.75 ? 2.0 - 4.0 * Phase : 4.0 * Phase - 4.0;
    case EZvkOscillator::Noise:
        // Noise yields 0 here; AddRepeats draws its samples from the layer's generator instead.
        break;
    }
    return 0.0;
}

double ZvkEnvelopeLevel(const FZvkSoundLayer& Layer, double Seconds)
{
    double Level = Layer.Sustain;
    // The strict comparisons skip a stage of zero length, so neither division can be by zero. With
    // Attack 0.1, Decay 0.2 and Sustain 0.5, the level at 0.2 seconds is 0.75.
    if (Seconds < Layer.Attack)
        Level = Seconds / Layer.Attack;
    else if (Seconds < Layer.Attack + Layer.Decay)
        Level = 1.0 - (1.0 - Layer.Sustain) * (Seconds - Layer.Attack) / Layer.Decay;
    // Multiplied in, so the release also fades a layer that ends during its attack or decay.
    if (Layer.Release > 0.0)
        Level *= std::clamp((Layer.Length - Seconds) / Layer.Release, 0.0, 1.0);
    return Level;
}

double ZvkOnePoleCoefficient(double Cutoff, int32_t SampleRate)
{
    return 1.0 - ZvkSynthExp(-TwoPi * Cutoff / SampleRate);
}

hv::SoundPcm ZvkSynthesizeSound(const FZvkSoundRecipe& Recipe)
{
    const int64_t Frames = std::max<int64_t>(FramesFor(Recipe.Duration, Recipe.SampleRate), 1);
    // Never longer than the loop itself, so the head and the tail stay separate frames in
    // CrossfadeTail.
    const int64_t TailFrames = Recipe.bLoop ? std::min(FramesFor(Recipe.Crossfade, Recipe.SampleRate), Frames) : 0;
    std::vector<double> Mix(size_t((Frames + TailFrames) * Recipe.Channels), 0.0);
    std::vector<double> Voice;
    for (size_t Index = 0; Index < Recipe.Layers.size(); ++Index)
    {
        const FZvkSoundLayer& Layer = Recipe.Layers[Index];
        // A generator per layer keeps one layer's noise independent of how many samples the others
        // draw.
        FZvkSynthNoise Noise(Recipe.Seed + uint32_t(Index));
        const int64_t First = FramesFor(Layer.Start, Recipe.SampleRate);
        // The tail frames are included, or the crossfade would have nothing to blend in.
        const int64_t End = LayerEnd(Layer, Recipe.SampleRate, Frames + TailFrames);
        Voice.assign(size_t(End), 0.0);
        AddRepeats(Layer, Recipe.SampleRate, Noise, Voice);
        ApplyFilters(Layer, Recipe.SampleRate, First, Voice);
        ApplyDelay(Layer, Recipe.SampleRate, First, Voice);
        MixIn(Layer, Recipe.Channels, First, End, Voice, Mix);
    }
    if (TailFrames > 0)
        CrossfadeTail(Frames, TailFrames, Recipe.Channels, Mix);
    hv::SoundPcm Pcm;
    Pcm.SampleRate = Recipe.SampleRate;
    Pcm.Channels = Recipe.Channels;
    Pcm.Samples.reserve(Mix.size());
    for (double Sample : Mix)
        Pcm.Samples.push_back(Quantized(Sample * Recipe.Gain));
    return Pcm;
}
