#pragma once

#include "Platform/Audio/ZvkAudioMixer.h"

#include <memory>
#include <vector>

inline std::shared_ptr<const hv::SoundPcm> ZvkTestPcm(int32_t SampleRate, int32_t Channels, std::vector<int16_t> Samples)
{
    return std::make_shared<const hv::SoundPcm>(hv::SoundPcm{SampleRate, Channels, std::move(Samples)});
}

// Mono samples all of one value.
inline std::shared_ptr<const hv::SoundPcm> ZvkTestConstantPcm(int16_t Value, int32_t Frames, int32_t SampleRate = 48000)
{
    return ZvkTestPcm(SampleRate, 1, std::vector<int16_t>(size_t(Frames), Value));
}

// Interleaved stereo frames, as the device takes them.
template <class Target>
std::vector<int16_t> ZvkTestRender(Target& Mixer, int32_t Frames)
{
    std::vector<int16_t> Out(2 * size_t(Frames), int16_t(0x5555));
    Mixer.Render(Out.data(), Frames);
    return Out;
}

// The left channel of rendered frames.
inline std::vector<int16_t> ZvkTestLeft(const std::vector<int16_t>& Stereo)
{
    std::vector<int16_t> Left;
    for (size_t Index = 0; Index < Stereo.size(); Index += 2)
        Left.push_back(Stereo[Index]);
    return Left;
}
