#pragma once

#include "Platform/Audio/ZvkAudioMixer.h"
#include "Platform/Public/World/ZvkAudioDevice.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace hv
{
class SoundWave;

// Plays the game's sound calls on a mixer: 2D sounds as one-shots, each
// playing audio component as one voice whose fade level follows the
// component's, ramped over a frame so that fades have no steps. The game
// thread calls in, the output thread calls Render; a lock keeps them apart.
class MixingAudioDevice : public AudioDevice
{
public:
    // The newest device made is the one whose output CopyRecentAudioOutput reads.
    explicit MixingAudioDevice(int32_t SampleRate = 48000);
    ~MixingAudioDevice() override;

    void PlaySound2D(const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime) override;
    // Panned once, as it starts: a one-shot is short beside the listener's turns.
    void PlaySoundAtLocation(const std::shared_ptr<SoundBase>& Sound, const Vector3& Location, float Volume, float Pitch) override;
    void OnComponentPlay(const AudioComponent& Component, float StartTime) override;
    void OnComponentStop(const AudioComponent& Component) override;
    void OnComponentPause(const AudioComponent& Component, bool bPaused) override;
    void OnComponentParameters(const AudioComponent& Component) override;
    void Update(double WorldSeconds) override;
    // Spatialised components are placed against the listener at play, at
    // every parameter change, at every frame's update and when it moves.
    void SetListener(const Vector3& Location, const Vector3& Right) override;

    void SetMasterVolume(float Volume);
    float GetMasterVolume() const;
    // For a window without focus: everything falls silent and resumes where it was.
    void SetAllPaused(bool bPause);

    void Render(int16_t* Out, int32_t Frames);
    // The newest mixed output, left and right interleaved, oldest first: up
    // to Frames frames, as many as there are.
    std::vector<int16_t> CopyRecentOutput(int32_t Frames) const;
    // How much of the output CopyRecentOutput can give back.
    static constexpr int32_t RecentOutputFrames = 4096;
    int32_t GetSampleRate() const { return Mixer.GetSampleRate(); }
    int32_t GetLiveVoiceCount() const;
    bool IsComponentVoicePlaying(const AudioComponent& Component) const;
    // The last sound that could not be played, as a sentence; empty when none failed.
    std::string GetLastProblem() const;

    // A stopped voice fades out this fast instead of cutting off with a click.
    static constexpr double StopFadeSeconds = 0.005;

protected:
    void OnFocusGainChanged(float Gain) override;

private:
    std::shared_ptr<const SoundPcm> PcmOf(const std::shared_ptr<SoundBase>& Sound, SoundWave*& OutWave);
    // Placed when given a location, else the same on both sides.
    void PlayOneShot(const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime, const Vector3* Location);
    void StopComponentVoice(const AudioComponent& Component);
    VoiceId VoiceOf(const AudioComponent& Component) const;
    void PlaceVoice(const AudioComponent& Component, VoiceId Voice);

    mutable std::mutex Lock;
    AudioMixer Mixer;
    std::map<const AudioComponent*, VoiceId> ComponentVoices;
    double LastUpdateSeconds = -1.0;
    double FrameSeconds = 1.0 / 60.0;
    Vector3 ListenerLocation;
    Vector3 ListenerRight{0.0, 1.0, 0.0};
    std::string LastProblem;
    // A ring of the newest output frames, for whoever shows the sound.
    std::vector<int16_t> Recent = std::vector<int16_t>(2 * size_t(RecentOutputFrames), 0);
    size_t RecentNext = 0;
    size_t RecentFilled = 0;
};
}
