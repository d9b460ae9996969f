#pragma once

#include "Game/Pawn/Public/ZvkRiffSound.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The player's own short WAV files that stand in for interface sounds:
// bare file names in one folder (the name rule is the sound settings',
// ZvkIsValidCustomWavName), 16-bit PCM mono or stereo, cut to 6 seconds.
// Refusals are short texts the sounds settings page shows.

// The profile folder's Sounds/Custom, absolute.
std::string ZvkGetCustomSoundsDir();
// Decoded once per change of the file's time or size; failures are kept too.
bool ZvkLoadCustomWav(std::string_view FileName, FZvkPcmSound& OutSound, std::string& OutError);
// Checks and decodes bytes already read.
bool ZvkDecodeCustomWav(std::span<const uint8_t> Bytes, FZvkPcmSound& OutSound, std::string& OutError);
// For a file the player has just chosen: read it again even if unchanged.
void ZvkClearCustomWavCache();
// Entries held now, at most 48.
size_t ZvkCustomWavCacheSize();
