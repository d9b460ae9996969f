#pragma once

#include "Platform/Audio/ZvkMixerVoice.h"

#include <array>
#include <cstdint>

namespace hv
{
// Mixes the live voices into the device's signed 16-bit stereo. Not
// thread-safe: whoever feeds a device from another thread holds a lock
// around every call.
//
// At most MaxVoices play at once. A further sound takes the place of the
// voice of lowest priority below its own, else of the oldest one-shot of
// its own priority; otherwise it is refused, since loops and sounds of
// higher priority (music) were started on purpose.
class AudioMixer
{
public:
    static constexpr int32_t MaxVoices = 48;

    explicit AudioMixer(int32_t DeviceSampleRate = 48000);

    int32_t GetSampleRate() const { return SampleRate; }

    // NoVoice when the sound cannot be played (no samples, a one-shot
    // started past its end, every voice a loop).
    VoiceId Play(std::shared_ptr<const SoundPcm> Sound, const VoiceSettings& Settings);
    void Stop(VoiceId Voice);
    void SetPaused(VoiceId Voice, bool bPause);
    void SetVolume(VoiceId Voice, float Volume);
    void SetPitch(VoiceId Voice, float Pitch);
    void SetChannelGains(VoiceId Voice, float Left, float Right);
    // Ramps the voice's fade level to Level over Seconds, one step per
    // output frame; a voice asked to stop ends when the ramp does.
    void FadeTo(VoiceId Voice, float Level, double Seconds, bool bStopAtEnd);
    bool IsPlaying(VoiceId Voice) const;
    int32_t GetLiveVoiceCount() const;

    void SetMasterVolume(float Volume);
    float GetMasterVolume() const { return MasterVolume; }
    // Over the master volume: what the window's focus leaves of it.
    void SetFocusGain(float Gain) { FocusGain = Gain > 0.0f ? Gain : 0.0f; }
    float GetFocusGain() const { return FocusGain; }
    // Silence without losing any voice's place, for a window that lost focus.
    void SetAllPaused(bool bPause) { bAllPaused = bPause; }
    bool AreAllPaused() const { return bAllPaused; }

    // Writes the next Frames frames, left and right interleaved, clipped to
    // the 16-bit range.
    void Render(int16_t* Out, int32_t Frames);

private:
    static constexpr int32_t ChunkFrames = 512;

    MixerVoice* Find(VoiceId Voice);
    const MixerVoice* Find(VoiceId Voice) const;
    MixerVoice* SlotForNewVoice(float Priority);
    void RenderChunk(int16_t* Out, int32_t Frames);

    std::array<MixerVoice, MaxVoices> Voices;
    std::array<float, 2 * ChunkFrames> Mix{};
    int32_t SampleRate;
    VoiceId NextId = 1;
    float MasterVolume = 1.0f;
    float FocusGain = 1.0f;
    bool bAllPaused = false;
};
}
