#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Music tracks made from a few words: a ".hvmusic" content file names the
// track's id and its length, and the id chooses the tempo, key, chords and
// which drums, bass, pads and arpeggios play in each section.

inline constexpr const char* ZvkMusicRecipeExtension = ".hvmusic";
// Mono at half the effect rate: a five-minute track stays near 13 MB.
inline constexpr int32_t ZvkMusicSampleRate = 22050;
inline constexpr double ZvkMusicLongestSeconds = 600.0;

struct FZvkMusicStyle
{
    double BeatsPerMinute = 120.0;
    // MIDI note of the key's root, in the bass octave.
    int32_t RootNote = 45;
    bool bMinor = true;
    // Four scale degrees (0 based), two bars each.
    int32_t Progression[4] = {0, 5, 3, 4};
    // Calm tracks have no kick or snare, only pads, bass and arpeggios.
    bool bDrums = true;
    // Breakbeat tracks put a second snare and ghost kicks in every bar.
    bool bBreakbeat = false;
    uint32_t Seed = 1;
};

// The same id gives the same style on every build; words of the id lead it
// ("ambience" is slow and calm, "jungle" fast with breakbeats).
FZvkMusicStyle ZvkChooseMusicStyle(std::string_view TrackId);

// Synthesises Seconds of the style's music; 0 < Seconds <= 600.
hv::SoundPcm ZvkSynthesizeMusic(const FZvkMusicStyle& Style, double Seconds);

struct FZvkMusicRecipe
{
    std::string Id;
    double Seconds = 0.0;
};

// Reads {"id": ..., "duration": ...}; false with one sentence when the file
// is refused.
bool ZvkParseMusicRecipe(std::span<const uint8_t> Bytes, FZvkMusicRecipe& OutRecipe, std::string& OutError);
// Parses and synthesises the track.
bool ZvkDecodeMusicRecipe(std::span<const uint8_t> Bytes, hv::SoundPcm& OutPcm, std::string& OutError);
// The frames the track synthesises to, at ZvkMusicSampleRate, from the recipe
// alone.
bool ZvkReadMusicRecipeLength(std::span<const uint8_t> Bytes, int64_t& OutFrames, int32_t& OutSampleRate, std::string& OutError);
