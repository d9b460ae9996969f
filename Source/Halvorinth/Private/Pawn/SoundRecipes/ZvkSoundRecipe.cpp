/*
 * Turns the bytes of a JSON recipe into a checked FZvkSoundRecipe, or refuses them with one
 * sentence in OutError. ZvkParseSoundRecipe checks the size and syntax, then ReadSoundFields fills
 * the sound's own fields, and only then does ReadLayers run, because a layer's defaults and limits
 * depend on the duration, loop and crossfade. The field readers treat an absent key as success and
 * leave the target alone, so a default must be in place before the call. The first refusal ends
 * the parse, and OutRecipe is assigned only once everything has passed.
 */
#include "Game/Pawn/SoundRecipes/ZvkSoundRecipe.h"

#include "Platform/Public/Services/ZvkJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace
{
// Upper bound in hertz for both oscillator frequencies and filter cut-offs.
constexpr double HighestFrequency = 20000.0;
// Bounds the echo buffer of the synthesizer: 2 seconds at the highest accepted rate of 48000 is
// 96000 frames.
constexpr double LongestDelay = 2.0;

// Reads the fields of one JSON object, each at most once, and names the
// object in every refusal.
class FRecipeFields
{
public:
    // InObject is kept by reference and must outlive the reader. InOwner must not be empty, since
    // FieldPrefix lowers its first letter to fit it into the middle of a sentence.
    FRecipeFields(const hv::FZvkJson& InObject, std::string InOwner) : Object(InObject), Owner(std::move(InOwner)) {}

    // The other readers cannot tell a misspelt key from an absent one, so without this check
    // "frequency" in place of "freq" would quietly give the default pitch.
    bool OnlyKnownKeys(std::initializer_list<std::string_view> Known, std::string& OutError) const
    {
        for (const auto& [Key, Value] : Object.items())
        {
            bool bKnown = false;
            for (std::string_view Name : Known)
                bKnown = bKnown || Key == Name;
            if (!bKnown)
            {
                OutError = Owner + " has the unknown key \"" + Key + "\".";
                return false;
            }
        }
        return true;
    }

    // Number reports success for an absent key, so a required key has to be tested here first.
    bool Has(const char* Key) const { return Object.contains(Key); }

    // Keeps OutValue when the key is absent.
    bool Number(const char* Key, double Lowest, double Highest, double& OutValue, std::string& OutError) const
    {
        const auto Found = Object.find(Key);
        if (Found == Object.end())
            return true;
        // Anything that is not a number becomes NaN, so the isfinite test below refuses wrong
        // types and non-finite values together. The range comparisons alone would let NaN through,
        // as they are both false for it.
        const double Value = Found->is_number() ? Found->get<double>() : std::nan("");
        if (!std::isfinite(Value) || Value < Lowest || Value > Highest)
        {
            OutError = FieldPrefix() + "\"" + Key + "\" must be a number from " + Text(Lowest) + " to " + Text(Highest) + ".";
            return false;
        }
        OutValue = Value;
        return true;
    }

    // Like Number, keeps OutValue when the key is absent, but accepts only values stored as
    // integers.
    bool Whole(const char* Key, int64_t Lowest, int64_t Highest, int64_t& OutValue, std::string& OutError) const
    {
        const auto Found = Object.find(Key);
        if (Found == Object.end())
            return true;
        const bool bWhole = Found->is_number_integer();
        // An unsigned value above INT64_MAX is capped before the cast, which would otherwise turn
        // it negative. The callers' upper limits are far below the cap, so such a value is still
        // refused as too large.
        const int64_t Value = !bWhole ? 0 : Found->is_number_unsigned() ? int64_t(std::min<uint64_t>(Found->get<uint64_t>(), uint64_t(INT64_MAX))) : Found->get<int64_t>();
        if (!bWhole || Value < Lowest || Value > Highest)
        {
            OutError = FieldPrefix() + "\"" + Key + "\" must be a whole number from " + std::to_string(Lowest) + " to " + std::to_string(Highest) + ".";
            return false;
        }
        OutValue = Value;
        return true;
    }

    bool Flag(const char* Key, bool& OutValue, std::string& OutError) const
    {
        const auto Found = Object.find(Key);
        if (Found == Object.end())
            return true;
        if (!Found->is_boolean())
        {
            OutError = FieldPrefix() + "\"" + Key + "\" must be true or false.";
            return false;
        }
        OutValue = Found->get<bool>();
        return true;
    }

    const std::string& GetOwner() const { return Owner; }
    // "In layer 2 of the sound recipe, ".
    std::string FieldPrefix() const { return "In " + std::string(1, char(std::tolower(static_cast<unsigned char>(Owner[0])))) + Owner.substr(1) + ", "; }

private:
    // std::to_string writes six decimals, so 20000 arrives as "20000.000000", loses its zeros to
    // become "20000." and then its point. The point stops the erasing before the zeros of the
    // whole part; 0.0625 stays "0.0625".
    static std::string Text(double Value)
    {
        std::string Written = std::to_string(Value);
        Written.erase(Written.find_last_not_of('0') + 1);
        if (Written.back() == '.')
            Written.pop_back();
        return Written;
    }

    const hv::FZvkJson& Object;
    std::string Owner;
};

// The wave is the one layer field without a usable default: a missing key is refused. Names are
// matched exactly, including case.
bool ReadOscillator(const hv::FZvkJson& Layer, const std::string& Owner, EZvkOscillator& OutWave, std::string& OutError)
{
    static constexpr std::pair<std::string_view, EZvkOscillator> Names[] = {
        {"sine", EZvkOscillator::Sine}, {"square", EZvkOscillator::Square}, {"saw", EZvkOscillator::Saw},
        {"triangle", EZvkOscillator::Triangle}, {"noise", EZvkOscillator::Noise},
    };
    const auto Found = Layer.find("wave");
    if (Found == Layer.end() || !Found->is_string())
    {
        OutError = Owner + " needs a \"wave\": sine, square, saw, triangle or noise.";
        return false;
    }
    // get_ref needs the stored type to be a string, which the check above has settled.
    const std::string& Name = Found->get_ref<const std::string&>();
    for (const auto& [Known, Wave] : Names)
        if (Name == Known)
        {
            OutWave = Wave;
            return true;
        }
    OutError = Owner + " has the unknown oscillator \"" + Name + "\"; the oscillators are sine, square, saw, triangle and noise.";
    return false;
}

// Without the key, OutSweep keeps the value the layer was built with.
bool ReadSweep(const hv::FZvkJson& Layer, const FRecipeFields& Fields, EZvkPitchSweep& OutSweep, std::string& OutError)
{
    const auto Found = Layer.find("sweep");
    if (Found == Layer.end())
        return true;
    if (Found->is_string() && *Found == "exp")
        OutSweep = EZvkPitchSweep::Exponential;
    else if (Found->is_string() && *Found == "linear")
        OutSweep = EZvkPitchSweep::Linear;
    else
    {
        OutError = Fields.FieldPrefix() + "\"sweep\" must be \"exp\" or \"linear\".";
        return false;
    }
    return true;
}

// The order of reading matters: the default length needs the start, and the default spacing needs
// the final length. Span includes a loop's crossfaded tail while Duration does not. For a loop of
// 2 seconds with a 0.5 second crossfade, a layer starting at 0.5 gets a length of 2 and repeats
// every 2 seconds.
bool ReadLayerTiming(const FRecipeFields& Fields, double Duration, double Span, FZvkSoundLayer& Layer, std::string& OutError)
{
    if (!Fields.Number("start", 0.0, ZvkSoundRecipeLongestSeconds, Layer.Start, OutError))
        return false;
    // Compared with Duration, not Span, so no layer may begin inside a loop's tail. It also keeps
    // the default length below positive.
    if (Layer.Start >= Duration)
    {
        OutError = Fields.GetOwner() + " starts at or after the end of the sound.";
        return false;
    }
    // Only a default: a written length may run past the end of the sound, where SoundingSeconds
    // and the synthesizer cut it off.
    Layer.Length = Span - Layer.Start;
    int64_t Repeat = 1;
    if (!Fields.Number("length", 0.0001, ZvkSoundRecipeLongestSeconds, Layer.Length, OutError)
        || !Fields.Whole("repeat", 1, ZvkSoundRecipeMostRepeats, Repeat, OutError))
        return false;
    Layer.Repeat = int32_t(Repeat);
    // Unless "every" says otherwise, each repeat begins as the one before ends.
    Layer.Every = Layer.Length;
    return Fields.Number("every", 0.0001, ZvkSoundRecipeLongestSeconds, Layer.Every, OutError)
        && Fields.Number("pitchStep", 0.0625, 16.0, Layer.PitchStep, OutError)
        && Fields.Number("gainStep", 0.0, 4.0, Layer.GainStep, OutError);
}

// Each end value is preset from its start value just before it is read, so a recipe that gives
// only "freq" or "lowpass" gets no sweep.
bool ReadLayerShape(const FRecipeFields& Fields, FZvkSoundLayer& Layer, std::string& OutError)
{
    const double Longest = ZvkSoundRecipeLongestSeconds;
    // The lower limit of 1 keeps both ends of the sweep above zero, which the exponential sweep
    // needs for its ratio and logarithm.
    if (!Fields.Number("freq", 1.0, HighestFrequency, Layer.Frequency, OutError))
        return false;
    Layer.FrequencyEnd = Layer.Frequency;
    if (!Fields.Number("freqEnd", 1.0, HighestFrequency, Layer.FrequencyEnd, OutError)
        || !Fields.Number("lowpass", 0.0, HighestFrequency, Layer.LowPass, OutError))
        return false;
    Layer.LowPassEnd = Layer.LowPass;
    // The chain stops at the first refusal, so OutError names the first bad field in this order.
    // Feedback stays below 1 so that echoes die away.
    return Fields.Number("lowpassEnd", 0.0, HighestFrequency, Layer.LowPassEnd, OutError)
        && Fields.Number("highpass", 0.0, HighestFrequency, Layer.HighPass, OutError)
        && Fields.Number("duty", 0.01, 0.99, Layer.Duty, OutError)
        && Fields.Number("gain", 0.0, 4.0, Layer.Gain, OutError)
        && Fields.Number("pan", -1.0, 1.0, Layer.Pan, OutError)
        && Fields.Number("attack", 0.0, Longest, Layer.Attack, OutError)
        && Fields.Number("decay", 0.0, Longest, Layer.Decay, OutError)
        && Fields.Number("sustain", 0.0, 1.0, Layer.Sustain, OutError)
        && Fields.Number("release", 0.0, Longest, Layer.Release, OutError)
        && Fields.Number("delay", 0.0, LongestDelay, Layer.DelaySeconds, OutError)
        && Fields.Number("feedback", 0.0, 0.95, Layer.Feedback, OutError)
        && Fields.Number("delayMix", 0.0, 1.0, Layer.DelayMix, OutError);
}

// Layers are counted from 1 in messages, so Index 1 is reported as "Layer 2 of the sound recipe".
bool ReadLayer(const hv::FZvkJson& Value, size_t Index, const FZvkSoundRecipe& Recipe, FZvkSoundLayer& OutLayer, std::string& OutError)
{
    const std::string Owner = "Layer " + std::to_string(Index + 1) + " of the sound recipe";
    if (!Value.is_object())
    {
        OutError = Owner + " must be a JSON object.";
        return false;
    }
    const FRecipeFields Fields(Value, Owner);
    // Unknown keys are refused before any value is read. "comment" is accepted here but never
    // read, so it may hold any JSON value.
    return Fields.OnlyKnownKeys({"wave", "freq", "freqEnd", "sweep", "duty", "start", "length", "gain", "pan", "attack", "decay", "sustain",
                                 "release", "lowpass", "lowpassEnd", "highpass", "delay", "feedback", "delayMix", "repeat", "every",
                                 "pitchStep", "gainStep", "comment"},
                                OutError)
        && ReadOscillator(Value, Owner, OutLayer.Wave, OutError) && ReadSweep(Value, Fields, OutLayer.Sweep, OutError)
        && ReadLayerTiming(Fields, Recipe.Duration, ZvkSoundRecipeSeconds(Recipe), OutLayer, OutError) && ReadLayerShape(Fields, OutLayer, OutError);
}

bool ReadSoundFields(const FRecipeFields& Fields, FZvkSoundRecipe& Recipe, std::string& OutError)
{
    // Whole writes 64-bit values, so the narrower fields pass through copies that start with their
    // defaults. The ranges below make the casts back lossless.
    int64_t Rate = Recipe.SampleRate;
    int64_t Channels = Recipe.Channels;
    int64_t Seed = Recipe.Seed;
    if (!Fields.OnlyKnownKeys({"sampleRate", "channels", "duration", "gain", "seed", "loop", "crossfade", "layers", "comment"}, OutError)
        || !Fields.Whole("sampleRate", 1000, 48000, Rate, OutError) || !Fields.Whole("channels", 1, 2, Channels, OutError)
        || !Fields.Whole("seed", 0, UINT32_MAX, Seed, OutError) || !Fields.Number("gain", 0.0, 4.0, Recipe.Gain, OutError)
        || !Fields.Flag("loop", Recipe.bLoop, OutError))
        return false;
    Recipe.SampleRate = int32_t(Rate);
    Recipe.Channels = int32_t(Channels);
    Recipe.Seed = uint32_t(Seed);
    Recipe.Duration = -1.0;
    // The very wide range leaves the real limits to the tests beside it, so a missing, mistyped,
    // zero or overlong duration ends in the same sentence, which replaces whatever Number wrote.
    if (!Fields.Has("duration") || !Fields.Number("duration", -1.0e300, 1.0e300, Recipe.Duration, OutError) || Recipe.Duration <= 0.0
        || Recipe.Duration > ZvkSoundRecipeLongestSeconds)
    {
        // The limit is spelled out in the text, so it has to change together with
        // ZvkSoundRecipeLongestSeconds.
        OutError = "A sound recipe needs a \"duration\" of more than 0 and at most 30 seconds.";
        return false;
    }
    if (!Fields.Number("crossfade", 0.001, ZvkSoundRecipeLongestSeconds, Recipe.Crossfade, OutError))
        return false;
    // The default crossfade counts too: a loop of 0.05 seconds without a "crossfade" is refused.
    // Sounds that do not loop ignore the value.
    if (Recipe.bLoop && Recipe.Crossfade >= Recipe.Duration)
    {
        OutError = "A looping sound recipe's \"crossfade\" must be shorter than its \"duration\".";
        return false;
    }
    return true;
}

// Repeats past the end of the sound cost nothing.
double SoundingSeconds(const FZvkSoundLayer& Layer, double Span)
{
    double Seconds = 0.0;
    // Each repeat adds the part of it that lies before Span. With a span of 1, a start of 0,
    // length and spacing of 0.4 and four repeats, the parts are 0.4, 0.4, 0.2 and 0.
    for (int32_t Repeat = 0; Repeat < Layer.Repeat; ++Repeat)
        Seconds += std::clamp(Span - (Layer.Start + Repeat * Layer.Every), 0.0, Layer.Length);
    return Seconds;
}

// Recipe must already hold its duration, loop, crossfade, rate and channels, which both the layer
// checks and the work sum use.
bool ReadLayers(const hv::FZvkJson& Root, FZvkSoundRecipe& Recipe, std::string& OutError)
{
    const auto Layers = Root.find("layers");
    if (Layers == Root.end() || !Layers->is_array() || Layers->empty() || Layers->size() > ZvkSoundRecipeMostLayers)
    {
        OutError = "A sound recipe needs \"layers\": a list of 1 to " + std::to_string(ZvkSoundRecipeMostLayers) + " layers.";
        return false;
    }
    double Work = 0.0;
    for (size_t Index = 0; Index < Layers->size(); ++Index)
    {
        // A new layer each time, so that fields left out fall back to the defaults and not to the
        // previous layer's values.
        FZvkSoundLayer Layer;
        if (!ReadLayer((*Layers)[Index], Index, Recipe, Layer, OutError))
            return false;
        // A mono layer sounding for 30 seconds at 44100 counts 1,323,000 samples, so 37 of them
        // fit under the limit and 38 do not.
        Work += SoundingSeconds(Layer, ZvkSoundRecipeSeconds(Recipe)) * Recipe.SampleRate * Recipe.Channels;
        Recipe.Layers.push_back(Layer);
    }
    if (Work > ZvkSoundRecipeMostWork)
    {
        OutError = "A sound recipe asks for more than 50 million oscillator samples.";
        return false;
    }
    return true;
}
}

double ZvkSoundRecipeSeconds(const FZvkSoundRecipe& Recipe)
{
    // Crossfade holds a default even in a sound that does not loop, so it is added only for loops.
    return Recipe.Duration + (Recipe.bLoop ? Recipe.Crossfade : 0.0);
}

bool ZvkParseSoundRecipe(std::span<const uint8_t> Bytes, FZvkSoundRecipe& OutRecipe, std::string& OutError)
{
    // Checked before parsing, so that an oversized text costs no parsing time or memory.
    if (Bytes.size() > ZvkSoundRecipeLargestBytes)
    {
        OutError = "A sound recipe is larger than " + std::to_string(ZvkSoundRecipeLargestBytes / 1024) + " KiB.";
        return false;
    }
    hv::FZvkJson Root;
    if (!hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Root))
    {
        OutError = "A sound recipe is not valid JSON.";
        return false;
    }
    // A bare list or number is valid JSON as well, but the field readers work on an object's keys.
    if (!Root.is_object())
    {
        OutError = "A sound recipe must be a JSON object.";
        return false;
    }
    FZvkSoundRecipe Recipe;
    if (!ReadSoundFields(FRecipeFields(Root, "The sound recipe"), Recipe, OutError) || !ReadLayers(Root, Recipe, OutError))
        return false;
    OutRecipe = std::move(Recipe);
    return true;
}
