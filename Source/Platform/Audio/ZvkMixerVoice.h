#pragma once

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkAudioDevice.h"

#include <cstdint>
#include <memory>

namespace hv
{
// Ids are never reused, so a call for a voice that ended does nothing.
using VoiceId = uint64_t;
constexpr VoiceId NoVoice = 0;

struct VoiceSettings
{
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool bLooping = false;
    // Where in the sound to begin; a loop wraps it into the sound.
    double StartSeconds = 0.0;
    // Above zero the voice starts silent and its fade level rises to 1.
    double FadeInSeconds = 0.0;
    // When every voice is taken, a new sound may only take the place of a
    // voice of lower priority, or of a one-shot of the same priority.
    float Priority = DefaultSoundPriority;
};

// Output frames in a duration; below zero, not a number or past an hour
// counts as none or an hour.
int64_t FramesIn(double Seconds, int32_t SampleRate);

// One sound playing: its place in the samples, read at its own rate times
// the pitch and interpolated linearly between frames, and its gain, the
// volume times a fade level that ramps per output frame.
class MixerVoice
{
public:
    // False when the settings leave nothing to play (a one-shot started past its end).
    bool Start(VoiceId NewId, std::shared_ptr<const SoundPcm> Sound, const VoiceSettings& Settings, int32_t DeviceRate);
    void Release();

    bool IsActive() const { return Sound != nullptr; }
    VoiceId GetId() const { return Id; }
    bool IsLooping() const { return bLooping; }
    float GetPriority() const { return Priority; }

    void SetPaused(bool bPause) { bPaused = bPause; }
    void SetVolume(float NewVolume);
    void SetPitch(float NewPitch);
    // Per-channel gains on top of the volume, for a sound placed in the world.
    void SetChannelGains(float NewLeft, float NewRight);
    // Ramps the fade level linearly to Level over Frames output frames; at
    // the end the voice stops when asked to. Zero frames sets it at once.
    void FadeTo(float Level, int64_t Frames, bool bStopAtEnd);

    // Adds the voice's next frames into interleaved stereo; ends the voice
    // when a one-shot runs out or a fade that stops reaches its end.
    void MixInto(float* Stereo, int32_t Frames);

private:
    float CurrentFade() const;
    void AdvanceFade();
    void ReadFrame(float& OutLeft, float& OutRight) const;
    void AdvancePosition();

    std::shared_ptr<const SoundPcm> Sound;
    VoiceId Id = NoVoice;
    int64_t FrameCount = 0;
    double Position = 0.0;
    double BaseStep = 1.0;
    double Step = 1.0;
    float Volume = 1.0f;
    float Priority = DefaultSoundPriority;
    float LeftGain = 1.0f;
    float RightGain = 1.0f;
    float FadeFrom = 1.0f;
    float FadeTarget = 1.0f;
    int64_t FadeFrames = 0;
    int64_t FadeDone = 0;
    bool bStopAtFadeEnd = false;
    bool bLooping = false;
    bool bPaused = false;
};
}
