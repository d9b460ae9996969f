#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Signed 16-bit PCM ready for a procedural sound.
struct FZvkPcmSound
{
    int32_t SampleRate = 0;
    int32_t Channels = 0;
    // Interleaved in file order: left, right, left, right for stereo.
    std::vector<int16_t> Samples;
};

// Reads an uncompressed PCM RIFF WAVE file of 8- or 16-bit samples, at most
// 60 seconds long. On failure the sound stays empty and OutError holds one
// sentence.
bool ZvkParseRiffSound(std::span<const uint8_t> Bytes, FZvkPcmSound& OutSound, std::string& OutError);
