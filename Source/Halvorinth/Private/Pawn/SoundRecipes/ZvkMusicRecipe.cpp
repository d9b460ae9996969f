/*
 * Turns a short JSON recipe, an id and a duration, into a whole piece of music. The id is hashed
 * into a seed, and the seed with some words in the id settles tempo, key, chords and drums, so one
 * id gives one style. Each kind of section is written as a list of sound layers and synthesised
 * once, then the sections are strung together, cut at the wanted length and faded at both ends.
 * The length can also be read without synthesising anything, through the same rounding, so that
 * both answers agree.
 */
#include "Game/Pawn/Public/ZvkMusicRecipe.h"

#include "Game/Pawn/SoundRecipes/ZvkSoundSynth.h"
#include "Game/Pawn/SoundRecipes/ZvkSynthMath.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace
{
constexpr double Ln2 = 0.69314718055994530942;
constexpr int32_t BeatsPerChord = 8;
constexpr int32_t ChordsPerSection = 4;
constexpr double FadeInSeconds = 2.0;
constexpr double FadeOutSeconds = 6.0;
constexpr size_t LongestId = 64;
constexpr size_t LargestMusicRecipeBytes = 4096;

// Semitones above the root for the seven degrees of the scale.
constexpr std::array<int32_t, 7> MajorScale{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int32_t, 7> MinorScale{0, 2, 3, 5, 7, 8, 10};
// Each row holds four chord roots as scale degrees counted from 0. With up to 4 added for the
// chord's top tone, the highest degree asked for is 9.
constexpr int32_t Progressions[][4] = {{0, 5, 3, 4}, {0, 3, 4, 3}, {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 2, 5, 4}, {0, 5, 2, 3}};

enum class ESection : uint8_t
{
    Intro,
    Groove,
    Lift,
    Break,
};
// After the intro the sections go round in this order.
constexpr ESection SectionCycle[] = {ESection::Groove, ESection::Lift, ESection::Groove, ESection::Lift, ESection::Break};

// FNV-1a over the bytes, wrapping at 32 bits. The cast keeps the result the same whether char is
// signed or not. Changing it changes the seed, and with it the music, of existing ids.
uint32_t HashId(std::string_view Id)
{
    uint32_t Hash = 2166136261u;
    for (char C : Id)
        Hash = (Hash ^ uint8_t(C)) * 16777619u;
    return Hash;
}

// Matches anywhere in the id, not just whole words: "crush" contains "rush".
bool HasWord(std::string_view Id, std::initializer_list<std::string_view> Words)
{
    for (std::string_view Word : Words)
        if (Id.find(Word) != std::string_view::npos)
            return true;
    return false;
}

// Whole numbers from 0 to Count - 1, from the style's own generator.
uint32_t Pick(FZvkSynthNoise& Choice, uint32_t Count)
{
    // Next() lies in [-1, 1), which is mapped to [0, 1) and then scaled: 0.0 with a Count of 12
    // gives 6. Count must not be 0.
    return uint32_t((Choice.Next() + 1.0) * 0.5 * Count) % Count;
}

// Note 69 is 440 Hz and twelve notes make an octave, so 57 gives 220 Hz and 81 gives 880 Hz.
double NoteFrequency(int32_t Note)
{
    return 440.0 * ZvkSynthExp(double(Note - 69) / 12.0 * Ln2);
}

// Degrees from 7 up continue in the next octave: 9 in major is 12 + 4 = 16 semitones above the
// root. Degree must not be negative, as the remainder would then index outside the scale.
int32_t ScaleNote(const FZvkMusicStyle& Style, int32_t Degree)
{
    const auto& Scale = Style.bMinor ? MinorScale : MajorScale;
    return Style.RootNote + 12 * (Degree / 7) + Scale[size_t(Degree % 7)];
}

// A plucked note by default: it decays to silence over its whole length. Callers overwrite the
// envelope for sounds that must hold.
FZvkSoundLayer Note(EZvkOscillator Wave, double Frequency, double Start, double Length, double Gain)
{
    FZvkSoundLayer Layer;
    Layer.Wave = Wave;
    Layer.Frequency = Frequency;
    Layer.FrequencyEnd = Frequency;
    Layer.Start = Start;
    Layer.Length = Length;
    Layer.Every = Length;
    Layer.Gain = Gain;
    Layer.Attack = 0.003;
    Layer.Decay = Length;
    Layer.Sustain = 0.0;
    Layer.Release = 0.01;
    return Layer;
}

// Works on its own copy, so AddDrums can still derive further hits from Kick and Snare after
// repeating them.
FZvkSoundLayer Repeated(FZvkSoundLayer Layer, double Every, int32_t Count)
{
    Layer.Every = Every;
    Layer.Repeat = Count;
    return Layer;
}

void AddPads(const FZvkMusicStyle& Style, double Beat, std::vector<FZvkSoundLayer>& Layers)
{
    for (int32_t Chord = 0; Chord < ChordsPerSection; ++Chord)
        for (int32_t Tone = 0; Tone < 3; ++Tone)
        {
            const double Start = Chord * BeatsPerChord * Beat;
            // Every second scale degree makes a three-note chord: a root at degree 5 gives degrees
            // 5, 7 and 9.
            FZvkSoundLayer Pad = Note(EZvkOscillator::Triangle, NoteFrequency(ScaleNote(Style, Style.Progression[Chord] + 2 * Tone) + 12), Start, BeatsPerChord * Beat, 0.1);
            Pad.Attack = std::min(1.5, 2.0 * Beat);
            Pad.Sustain = 1.0;
            Pad.Decay = 0.0;
            Pad.Release = 2.0 * Beat;
            Layers.push_back(Pad);
        }
}

void AddBass(const FZvkMusicStyle& Style, double Beat, std::vector<FZvkSoundLayer>& Layers)
{
    for (int32_t Chord = 0; Chord < ChordsPerSection; ++Chord)
    {
        FZvkSoundLayer Bass = Note(EZvkOscillator::Saw, NoteFrequency(ScaleNote(Style, Style.Progression[Chord])), Chord * BeatsPerChord * Beat, 0.45 * Beat, 0.3);
        Bass.Decay = 0.2 * Beat;
        Bass.Sustain = 0.6;
        Bass.Release = 0.03;
        Bass.LowPass = 700.0;
        // 16 notes half a beat apart fill the chord's 8 beats; at 0.45 of a beat each leaves a
        // small gap before the next.
        Layers.push_back(Repeated(Bass, 0.5 * Beat, 2 * BeatsPerChord));
    }
}

void AddDrums(const FZvkMusicStyle& Style, double Beat, std::vector<FZvkSoundLayer>& Layers)
{
    const int32_t Beats = BeatsPerChord * ChordsPerSection;
    FZvkSoundLayer Kick = Note(EZvkOscillator::Sine, 150.0, 0.0, 0.25, 0.55);
    Kick.FrequencyEnd = 45.0;
    Layers.push_back(Repeated(Kick, Beat, Beats));
    FZvkSoundLayer Snare = Note(EZvkOscillator::Noise, 440.0, Beat, 0.15, 0.22);
    Snare.HighPass = 1200.0;
    // Starts on the second beat and falls on every other one.
    Layers.push_back(Repeated(Snare, 2.0 * Beat, Beats / 2));
    Layers.push_back(Repeated(Note(EZvkOscillator::Triangle, 190.0, Beat, 0.08, 0.15), 2.0 * Beat, Beats / 2));
    FZvkSoundLayer Hat = Note(EZvkOscillator::Noise, 440.0, 0.5 * Beat, 0.03, 0.08);
    Hat.HighPass = 7000.0;
    Layers.push_back(Repeated(Hat, Beat, Beats));
    if (!Style.bBreakbeat)
        return;
    FZvkSoundLayer Ghost = Kick;
    Ghost.Start = 2.5 * Beat;
    Layers.push_back(Repeated(Ghost, 4.0 * Beat, Beats / 4));
    FZvkSoundLayer Roll = Snare;
    // A quarter of a beat before the next group of four.
    Roll.Start = 3.75 * Beat;
    Roll.Gain = 0.12;
    Layers.push_back(Repeated(Roll, 4.0 * Beat, Beats / 4));
}

void AddArpeggio(const FZvkMusicStyle& Style, double Beat, std::vector<FZvkSoundLayer>& Layers)
{
    const double Step = 0.25 * Beat;
    // Three notes a quarter beat apart make a round of 0.75 beats, and 8 / 0.75 is cut to 10
    // rounds, 7.5 beats. An eleventh would run into the next chord.
    const int32_t Count = int32_t(BeatsPerChord / 0.75);
    for (int32_t Chord = 0; Chord < ChordsPerSection; ++Chord)
        for (int32_t Tone = 0; Tone < 3; ++Tone)
        {
            const double Start = Chord * BeatsPerChord * Beat + Tone * Step;
            FZvkSoundLayer Pluck = Note(EZvkOscillator::Sine, NoteFrequency(ScaleNote(Style, Style.Progression[Chord] + 2 * Tone) + 24), Start, Step, 0.07);
            Layers.push_back(Repeated(Pluck, 3.0 * Step, Count));
        }
}

// A section is 4 chords of 8 beats, so at 120 beats a minute it lasts 16 s. Noise is seeded by
// layer index, so putting layers ahead of the drums alters how they sound.
hv::SoundPcm SynthesizeSection(const FZvkMusicStyle& Style, ESection Section)
{
    const double Beat = 60.0 / Style.BeatsPerMinute;
    FZvkSoundRecipe Recipe;
    Recipe.SampleRate = ZvkMusicSampleRate;
    Recipe.Duration = BeatsPerChord * ChordsPerSection * Beat;
    Recipe.Gain = Style.bDrums ? 0.6 : 1.5;
    Recipe.Seed = Style.Seed;
    AddPads(Style, Beat, Recipe.Layers);
    // The intro is pads alone and the break adds the arpeggio; the lift has everything the style
    // allows.
    if (Section == ESection::Groove || Section == ESection::Lift)
    {
        AddBass(Style, Beat, Recipe.Layers);
        if (Style.bDrums)
            AddDrums(Style, Beat, Recipe.Layers);
    }
    if (Section == ESection::Lift || Section == ESection::Break)
        AddArpeggio(Style, Beat, Recipe.Layers);
    return ZvkSynthesizeSound(Recipe);
}

bool ValidId(const std::string& Id)
{
    return !Id.empty() && Id.size() <= LongestId
        && std::all_of(Id.begin(), Id.end(), [](char C) { return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_'; });
}
}

// The order of the Pick calls is part of the result: each one advances the generator, so adding or
// moving one changes the later choices for existing ids.
FZvkMusicStyle ZvkChooseMusicStyle(std::string_view TrackId)
{
    FZvkMusicStyle Style;
    Style.Seed = HashId(TrackId);
    FZvkSynthNoise Choice(Style.Seed);
    const bool bCalm = HasWord(TrackId, {"ambience", "weightless", "dreamlike", "haze", "vocalise", "echoes", "afterglow"});
    const bool bFast = HasWord(TrackId, {"jungle", "breaks", "amen", "rush", "racing", "velocity", "frenetic", "faster"});
    // Calm words win over fast ones, for the tempo as well as for the drums. Each branch draws
    // once, which keeps the picks below in step. The ranges are 72 to 88, 160 to 174 and 96 to
    // 128.
    if (bCalm)
        Style.BeatsPerMinute = 72.0 + 4.0 * Pick(Choice, 5);
    else if (bFast)
        Style.BeatsPerMinute = 160.0 + 2.0 * Pick(Choice, 8);
    else
        Style.BeatsPerMinute = 96.0 + 4.0 * Pick(Choice, 9);
    Style.RootNote = 40 + int32_t(Pick(Choice, 12));
    Style.bMinor = Pick(Choice, 3) != 0;
    const auto& Progression = Progressions[Pick(Choice, uint32_t(std::size(Progressions)))];
    std::copy(std::begin(Progression), std::end(Progression), Style.Progression);
    Style.bDrums = !bCalm;
    Style.bBreakbeat = bFast;
    return Style;
}

namespace
{
// The synthesis and the length reader agree on a track's frames.
int64_t ZvkMusicFrames(double Seconds)
{
    // At least one frame, however short the duration, so callers never divide by an empty track.
    return std::max<int64_t>(std::llround(Seconds * ZvkMusicSampleRate), 1);
}
}

hv::SoundPcm ZvkSynthesizeMusic(const FZvkMusicStyle& Style, double Seconds)
{
    // Sections repeat many times in a long track, so each kind is synthesised when first needed
    // and then reused.
    std::map<ESection, hv::SoundPcm> Sections;
    hv::SoundPcm Music;
    Music.SampleRate = ZvkMusicSampleRate;
    Music.Channels = 1;
    const int64_t Frames = ZvkMusicFrames(Seconds);
    Music.Samples.resize(size_t(Frames));
    const double FadeIn = FadeInSeconds * ZvkMusicSampleRate;
    // Held to half the track, so a 4 s piece fades out over 2 s.
    const double FadeOut = std::min(FadeOutSeconds * ZvkMusicSampleRate, double(Frames) * 0.5);
    int64_t Written = 0;
    // Ends only as Written grows, so a section must hold at least one frame.
    for (size_t Index = 0; Written < Frames; ++Index)
    {
        const ESection Kind = Index == 0 ? ESection::Intro : SectionCycle[(Index - 1) % std::size(SectionCycle)];
        if (!Sections.count(Kind))
            Sections.emplace(Kind, SynthesizeSection(Style, Kind));
        const std::vector<int16_t>& Section = Sections.at(Kind).Samples;
        for (size_t Frame = 0; Frame < Section.size() && Written < Frames; ++Frame, ++Written)
        {
            // The lowest of full level, fade in and fade out. The first and last frames are both
            // 0.
            const double Level = std::min({1.0, double(Written) / FadeIn, double(Frames - 1 - Written) / FadeOut});
            Music.Samples[size_t(Written)] = int16_t(std::lround(Section[Frame] * std::max(Level, 0.0)));
        }
    }
    return Music;
}

bool ZvkParseMusicRecipe(std::span<const uint8_t> Bytes, FZvkMusicRecipe& OutRecipe, std::string& OutError)
{
    hv::FZvkJson Root;
    // Size is tested first, so an oversized recipe is not parsed at all.
    if (Bytes.size() > LargestMusicRecipeBytes || !hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Root)
        || !Root.is_object())
    {
        OutError = "A music recipe must be a JSON object of at most 4 KiB.";
        return false;
    }
    for (const auto& [Key, Value] : Root.items())
        if (Key != "id" && Key != "duration" && Key != "comment")
        {
            OutError = "The music recipe has the unknown key \"" + Key + "\".";
            return false;
        }
    const auto Id = Root.find("id");
    if (Id == Root.end() || !Id->is_string() || !ValidId(Id->get_ref<const std::string&>()))
    {
        OutError = "A music recipe needs an \"id\" of 1 to 64 lower-case letters, digits and underscores.";
        return false;
    }
    const auto Duration = Root.find("duration");
    // A missing or non-numeric duration becomes -1 and falls under the same error as one out of
    // range.
    const double Seconds = Duration != Root.end() && Duration->is_number() ? Duration->get<double>() : -1.0;
    if (!(Seconds > 0.0 && Seconds <= ZvkMusicLongestSeconds))
    {
        OutError = "A music recipe needs a \"duration\" of more than 0 and at most 600 seconds.";
        return false;
    }
    OutRecipe = {Id->get_ref<const std::string&>(), Seconds};
    return true;
}

// OutPcm is left as it was when the recipe is refused.
bool ZvkDecodeMusicRecipe(std::span<const uint8_t> Bytes, hv::SoundPcm& OutPcm, std::string& OutError)
{
    FZvkMusicRecipe Recipe;
    if (!ZvkParseMusicRecipe(Bytes, Recipe, OutError))
        return false;
    OutPcm = ZvkSynthesizeMusic(ZvkChooseMusicStyle(Recipe.Id), Recipe.Seconds);
    return true;
}

bool ZvkReadMusicRecipeLength(std::span<const uint8_t> Bytes, int64_t& OutFrames, int32_t& OutSampleRate, std::string& OutError)
{
    FZvkMusicRecipe Recipe;
    if (!ZvkParseMusicRecipe(Bytes, Recipe, OutError))
        return false;
    OutFrames = ZvkMusicFrames(Recipe.Seconds);
    OutSampleRate = ZvkMusicSampleRate;
    return true;
}
