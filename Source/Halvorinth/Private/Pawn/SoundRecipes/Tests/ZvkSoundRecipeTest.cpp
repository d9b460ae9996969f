/*
 * Checks how JSON sound recipes are read and refused, both through the parser alone and through
 * the decoder that turns a recipe's bytes into PCM. Small helpers build the texts and pass their
 * bytes on, so a case is mostly one JSON string. One test reads back fields and defaults, one
 * pairs bad texts with the sentence each must yield, and one takes extreme but legal recipes
 * through to a clip. The sentences are compared whole, so rewording an error in the parser means
 * changing it here too.
 */
#include "Game/Pawn/SoundRecipes/ZvkSoundRecipe.h"

#include "Game/Pawn/Public/ZvkSoundRecipeDecoder.h"

#include <gtest/gtest.h>

namespace
{
// The span only views Text and takes its length from size(), not from a terminator.
bool Decode(const std::string& Text, hv::SoundPcm& OutPcm, std::string& OutError)
{
    return ZvkDecodeSoundRecipe(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()), OutPcm, OutError);
}

// Layer is pasted in verbatim, so a caller can pass two objects with a comma between them, or
// something that is no object at all. The 0.1 s duration matters to the cases: a layer with a
// start of 0.1 begins exactly at the end.
std::string WithLayer(const std::string& Layer)
{
    return R"({"duration": 0.1, "layers": [)" + Layer + "]}";
}

// Every layer but the first gets a leading comma, and a Count of 0 gives an empty list. Callers
// use 64 and 65, the two sides of the layer limit.
std::string ManyLayers(int Count)
{
    std::string Layers;
    for (int Index = 0; Index < Count; ++Index)
        Layers += std::string(Index ? "," : "") + R"({"wave": "sine"})";
    return R"({"duration": 0.01, "layers": [)" + Layers + "]}";
}
}

// The first layer spells out its sweep, envelope, filters, delay and repeats but no length. The
// second gives just wave, duty and length, so whatever else is read from it is a default.
TEST(SoundRecipe, ReadsEveryFieldAndFillsTheDefaults)
{
    const std::string Text = R"({"sampleRate": 22050, "channels": 2, "duration": 0.5, "gain": 0.7, "seed": 4294967295, "loop": true, "crossfade": 0.1,
        "comment": "a test", "layers": [
        {"wave": "saw", "freq": 200, "freqEnd": 100, "sweep": "linear", "start": 0.1, "gain": 0.3, "pan": -0.5, "attack": 0.01, "decay": 0.02,
         "sustain": 0.4, "release": 0.05, "lowpass": 3000, "lowpassEnd": 500, "highpass": 80, "delay": 0.12, "feedback": 0.3, "delayMix": 0.25,
         "repeat": 3, "every": 0.1, "pitchStep": 1.5, "gainStep": 0.8},
        {"wave": "square", "duty": 0.25, "length": 0.2}]})";
    FZvkSoundRecipe Recipe;
    std::string Error;
    ASSERT_TRUE(ZvkParseSoundRecipe(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()), Recipe, Error)) << Error;
    EXPECT_EQ(Recipe.SampleRate, 22050);
    EXPECT_EQ(Recipe.Channels, 2);
    // 4294967295 is 2^32 - 1, the largest seed a uint32_t holds.
    EXPECT_EQ(Recipe.Seed, 4294967295u);
    EXPECT_TRUE(Recipe.bLoop);
    // A loop needs its crossfade on top of its duration: 0.5 + 0.1 = 0.6 s.
    EXPECT_DOUBLE_EQ(ZvkSoundRecipeSeconds(Recipe), 0.6);
    ASSERT_EQ(Recipe.Layers.size(), 2u);
    const FZvkSoundLayer& First = Recipe.Layers[0];
    EXPECT_EQ(First.Wave, EZvkOscillator::Saw);
    EXPECT_EQ(First.Sweep, EZvkPitchSweep::Linear);
    EXPECT_DOUBLE_EQ(First.FrequencyEnd, 100.0);
    // With no length given, the layer runs from its start to the end of those 0.6 s: 0.6 - 0.1 =
    // 0.5.
    EXPECT_DOUBLE_EQ(First.Length, 0.5) << "to the end of the loop's tail";
    EXPECT_DOUBLE_EQ(First.LowPassEnd, 500.0);
    EXPECT_EQ(First.Repeat, 3);
    EXPECT_DOUBLE_EQ(First.GainStep, 0.8);
    const FZvkSoundLayer& Second = Recipe.Layers[1];
    EXPECT_EQ(Second.Wave, EZvkOscillator::Square);
    EXPECT_DOUBLE_EQ(Second.Frequency, 440.0);
    EXPECT_DOUBLE_EQ(Second.FrequencyEnd, 440.0);
    EXPECT_DOUBLE_EQ(Second.Duty, 0.25);
    EXPECT_DOUBLE_EQ(Second.Every, 0.2) << "repeats follow each other by default";
    EXPECT_EQ(Second.Sweep, EZvkPitchSweep::Exponential);
}

// A refusal must return false, give the expected sentence word for word and leave no samples
// behind. Messages count layers from 1, so a bad second object is reported as layer 2.
TEST(SoundRecipe, HostileRecipesAreRefusedWithOneSentence)
{
    // Some cases sit exactly on a bound: a crossfade equal to the duration and a start equal to
    // the end are both refused. 1e400 is too large for a double and fails as JSON, not as a
    // duration out of range. The 300 nested arrays are well formed, so their refusal holds the
    // reader to a nesting limit. A null gain is refused, not taken as missing. The 50 million
    // sample case has every key within its own range; its 20 repeats of nearly 30 s are what add
    // up.
    const std::pair<std::string, std::string> Cases[] = {
        {"", "A sound recipe is not valid JSON."},
        {"\x52\x49\x46\x46\x24\x00\x00\x00WAVEfmt ", "A sound recipe is not valid JSON."},
        {R"({"duration": 0.1, "layers": [{"wave": "sine", "comment": "\xff\xfe"}]})", "A sound recipe is not valid JSON."},
        {std::string(300, '[') + std::string(300, ']'), "A sound recipe is not valid JSON."},
        {"[]", "A sound recipe must be a JSON object."},
        {"null", "A sound recipe must be a JSON object."},
        {R"({"layers": [{"wave": "sine"}]})", "A sound recipe needs a \"duration\" of more than 0 and at most 30 seconds."},
        {R"({"duration": -1, "layers": [{"wave": "sine"}]})", "A sound recipe needs a \"duration\" of more than 0 and at most 30 seconds."},
        {R"({"duration": 0, "layers": [{"wave": "sine"}]})", "A sound recipe needs a \"duration\" of more than 0 and at most 30 seconds."},
        {R"({"duration": 3600, "layers": [{"wave": "sine"}]})", "A sound recipe needs a \"duration\" of more than 0 and at most 30 seconds."},
        {R"({"duration": "1", "layers": [{"wave": "sine"}]})", "A sound recipe needs a \"duration\" of more than 0 and at most 30 seconds."},
        {R"({"duration": 1e400, "layers": [{"wave": "sine"}]})", "A sound recipe is not valid JSON."},
        {R"({"duration": 0.1, "layers": []})", "A sound recipe needs \"layers\": a list of 1 to 64 layers."},
        {R"({"duration": 0.1, "layers": {"wave": "sine"}})", "A sound recipe needs \"layers\": a list of 1 to 64 layers."},
        {ManyLayers(65), "A sound recipe needs \"layers\": a list of 1 to 64 layers."},
        {R"({"duration": 0.1, "lenght": 2, "layers": [{"wave": "sine"}]})", "The sound recipe has the unknown key \"lenght\"."},
        {R"({"duration": 0.1, "sampleRate": 1000000000, "layers": [{"wave": "sine"}]})", "In the sound recipe, \"sampleRate\" must be a whole number from 1000 to 48000."},
        {R"({"duration": 0.1, "sampleRate": 44100.5, "layers": [{"wave": "sine"}]})", "In the sound recipe, \"sampleRate\" must be a whole number from 1000 to 48000."},
        {R"({"duration": 0.1, "channels": 3, "layers": [{"wave": "sine"}]})", "In the sound recipe, \"channels\" must be a whole number from 1 to 2."},
        {R"({"duration": 0.1, "seed": -1, "layers": [{"wave": "sine"}]})", "In the sound recipe, \"seed\" must be a whole number from 0 to 4294967295."},
        {R"({"duration": 0.1, "seed": 18446744073709551615, "layers": [{"wave": "sine"}]})", "In the sound recipe, \"seed\" must be a whole number from 0 to 4294967295."},
        {R"({"duration": 0.1, "gain": 100, "layers": [{"wave": "sine"}]})", "In the sound recipe, \"gain\" must be a number from 0 to 4."},
        {R"({"duration": 0.1, "loop": 1, "layers": [{"wave": "sine"}]})", "In the sound recipe, \"loop\" must be true or false."},
        {R"({"duration": 0.1, "loop": true, "crossfade": 0.1, "layers": [{"wave": "sine"}]})", "A looping sound recipe's \"crossfade\" must be shorter than its \"duration\"."},
        {WithLayer(R"({"wave": "sinus"})"), "Layer 1 of the sound recipe has the unknown oscillator \"sinus\"; the oscillators are sine, square, saw, triangle and noise."},
        {WithLayer(R"({"wave": 3})"), "Layer 1 of the sound recipe needs a \"wave\": sine, square, saw, triangle or noise."},
        {WithLayer(R"({"freq": 440})"), "Layer 1 of the sound recipe needs a \"wave\": sine, square, saw, triangle or noise."},
        {WithLayer(R"("sine")"), "Layer 1 of the sound recipe must be a JSON object."},
        {WithLayer(R"({"wave": "sine"}, {"wave": "sine", "frequency": 3})"), "Layer 2 of the sound recipe has the unknown key \"frequency\"."},
        {WithLayer(R"({"wave": "sine", "freq": 0})"), "In layer 1 of the sound recipe, \"freq\" must be a number from 1 to 20000."},
        {WithLayer(R"({"wave": "sine", "freqEnd": 1e30})"), "In layer 1 of the sound recipe, \"freqEnd\" must be a number from 1 to 20000."},
        {WithLayer(R"({"wave": "sine", "sweep": "log"})"), "In layer 1 of the sound recipe, \"sweep\" must be \"exp\" or \"linear\"."},
        {WithLayer(R"({"wave": "sine", "start": 0.1})"), "Layer 1 of the sound recipe starts at or after the end of the sound."},
        {WithLayer(R"({"wave": "sine", "start": -0.5})"), "In layer 1 of the sound recipe, \"start\" must be a number from 0 to 30."},
        {WithLayer(R"({"wave": "sine", "length": -1})"), "In layer 1 of the sound recipe, \"length\" must be a number from 0.0001 to 30."},
        {WithLayer(R"({"wave": "sine", "attack": -0.1})"), "In layer 1 of the sound recipe, \"attack\" must be a number from 0 to 30."},
        {WithLayer(R"({"wave": "sine", "sustain": 2})"), "In layer 1 of the sound recipe, \"sustain\" must be a number from 0 to 1."},
        {WithLayer(R"({"wave": "square", "duty": 1})"), "In layer 1 of the sound recipe, \"duty\" must be a number from 0.01 to 0.99."},
        {WithLayer(R"({"wave": "sine", "feedback": 1})"), "In layer 1 of the sound recipe, \"feedback\" must be a number from 0 to 0.95."},
        {WithLayer(R"({"wave": "sine", "delay": 60})"), "In layer 1 of the sound recipe, \"delay\" must be a number from 0 to 2."},
        {WithLayer(R"({"wave": "sine", "repeat": 1000000})"), "In layer 1 of the sound recipe, \"repeat\" must be a whole number from 1 to 512."},
        {WithLayer(R"({"wave": "sine", "repeat": 0})"), "In layer 1 of the sound recipe, \"repeat\" must be a whole number from 1 to 512."},
        {WithLayer(R"({"wave": "sine", "every": 0})"), "In layer 1 of the sound recipe, \"every\" must be a number from 0.0001 to 30."},
        {WithLayer(R"({"wave": "sine", "gain": null})"), "In layer 1 of the sound recipe, \"gain\" must be a number from 0 to 4."},
        {R"({"duration": 30, "sampleRate": 48000, "channels": 2, "layers": [{"wave": "noise", "repeat": 20, "every": 0.01}]})", "A sound recipe asks for more than 50 million oscillator samples."},
        {"{\"duration\": 0.1, \"comment\": \"" + std::string(300 * 1024, 'x') + "\", \"layers\": [{\"wave\": \"sine\"}]}", "A sound recipe is larger than 256 KiB."},
    };
    for (const auto& [Text, Sentence] : Cases)
    {
        // Fresh for each case, so samples or a message from an earlier one cannot pass for this
        // one's.
        hv::SoundPcm Pcm;
        std::string Error;
        EXPECT_FALSE(Decode(Text, Pcm, Error)) << Text.substr(0, 120);
        EXPECT_EQ(Error, Sentence) << Text.substr(0, 120);
        EXPECT_TRUE(Pcm.Samples.empty());
    }
}

// Values that are legal one by one but extreme together must still give a usable clip. At 8000 Hz
// a duration of 0.0001 s is 0.8 of a frame, and a 20000 Hz tone lies far above half the rate.
TEST(SoundRecipe, RecipesAtTheLimitsStillSynthesise)
{
    // In the fourth recipe the default 440 Hz grows 16 times a repeat, so 440 x 16^n leaves the
    // range of a double at n = 254, well before the last repeat. In the fifth, 0.2 + 0.199 - 0.19
    // leaves the layer 0.209 s, far less than its 30 s attack, decay and release.
    const std::string Cases[] = {
        R"({"duration": 0.0001, "sampleRate": 8000, "layers": [{"wave": "noise"}]})",
        R"({"duration": 30, "sampleRate": 8000, "layers": [{"wave": "sine", "freq": 20000, "freqEnd": 1, "lowpass": 20000, "lowpassEnd": 0, "delay": 2, "feedback": 0.95}]})",
        ManyLayers(64),
        R"({"duration": 1, "sampleRate": 8000, "layers": [{"wave": "triangle", "length": 0.9, "repeat": 512, "every": 0.0001, "pitchStep": 16, "gainStep": 4}]})",
        R"({"duration": 0.2, "loop": true, "crossfade": 0.199, "layers": [{"wave": "saw", "start": 0.19, "attack": 30, "release": 30, "decay": 30}]})",
    };
    for (const std::string& Text : Cases)
    {
        hv::SoundPcm Pcm;
        std::string Error;
        EXPECT_TRUE(Decode(Text, Pcm, Error)) << Error;
        EXPECT_EQ(Pcm.Check(), "") << Text.substr(0, 120);
    }
}
