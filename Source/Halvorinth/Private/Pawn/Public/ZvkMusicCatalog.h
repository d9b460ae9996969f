#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The soundtrack: a fixed catalogue whose row index is the track index.
inline constexpr int32_t ZvkMusicTrackCount = 58;

// The ids in catalogue order: the keys of the shuffle's state file and of
// the asset paths.
const std::vector<std::string>& ZvkMusicTrackIds();
// "/Game/Audio/Music/MUS_<id>.MUS_<id>"; empty outside the catalogue.
std::string ZvkMusicTrackAssetPath(int32_t Track);
// Seconds on the platform clock; 0 for a row whose length only its sound
// knows (the player then takes the sound's own length).
const std::vector<float>& ZvkMusicTrackDurations();
// The title; "Untitled track" for an id without one; empty outside 0..57.
std::string ZvkMusicTrackName(int32_t Track);
// The credit line; empty when the track has none.
std::string ZvkMusicTrackCredit(int32_t Track);
// The index of the track with this id, ignoring case; -1 for none.
int32_t ZvkFindMusicTrack(const std::string& Id);
